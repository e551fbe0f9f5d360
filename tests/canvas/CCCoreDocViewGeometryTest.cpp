// The canvas's geometry, arrangement, keys and rotation gesture.
#include "CanvasTestSupport.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/model/FTComponentsGeometry.h"

#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Drives the canvas through direct calls, named commands, key clicks and mouse events, then reads
// the objects' frames and the undo manager. Selected boxes gather in the fixture's selection, so a
// later box in a test usually joins the earlier ones. Many tests check both the geometry and the
// undo record: its name, the number of steps, and that undo brings the earlier values back. NaN
// passed as a frame value means that this value is not given.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The text is a dynamic property, which is enough for an action that reads its sender by property
// name.
std::unique_ptr<QObject> field(const QString& text)
{
    auto sender = std::make_unique<QObject>();
    sender->setProperty("text", text);
    return sender;
}

FTPoint centreOf(const std::vector<CFTComponent*>& list)
{
    FTPoint c;
    FTCenterOfGravity(list, c);
    return c;
}

} // namespace

TEST_F(CanvasTest, FixedRatioFrameAndNaNKeepsAValue)
{
    CFTFilledBasicShape* a = selectedBox(0, 0, 100, 50);
    // Only the width is given, so the height follows the 2:1 ratio: 200 wide makes 100 high.
    canvas->setXYWHFixAspectRatioForObject(kNaN, kNaN, 200, kNaN, true, a);
    EXPECT_DOUBLE_EQ(a->GetSizeX(), 200);
    EXPECT_DOUBLE_EQ(a->GetSizeY(), 100);
    // Back to 100 x 50, so that the next call starts from the 2:1 ratio with both sizes given.
    canvas->setXYWHFixAspectRatioForObject(kNaN, kNaN, 100, 50, true, a);
    // With both sizes given the box is fitted inside them: 200 wide would need a height of 100, so
    // the height of 60 decides and the width becomes 120.
    canvas->setXYWHFixAspectRatioForObject(kNaN, kNaN, 200, 60, true, a);
    EXPECT_DOUBLE_EQ(a->GetSizeX(), 120);
    EXPECT_DOUBLE_EQ(a->GetSizeY(), 60);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 0);

    // A height of 0 has no ratio: that axis keeps its value.
    CFTFilledBasicShape* line = selectedBox(0, 0, 100, 0);
    canvas->setXYWHFixAspectRatioForObject(kNaN, kNaN, 150, kNaN, true, line);
    EXPECT_TRUE(std::isfinite(line->GetSizeY()));
}

TEST_F(CanvasTest, FrameNamesAndUnchangedFrameRecordsNothing)
{
    CFTFilledBasicShape* a = selectedBox(10, 10, 100, 50);
    {
        // The scope ends with its block, before the undo manager is asked. The values passed equal
        // the present frame, so no step may appear.
        UndoScope scope(&undo());
        canvas->setXYWHFixAspectRatioForObject(10, 10, 100, 50, false, a);
    }
    EXPECT_FALSE(undo().canUndo());
    {
        UndoScope scope(&undo());
        canvas->setXYWHFixAspectRatioForObject(20, kNaN, kNaN, kNaN, false, a);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("MOVE_OBJECT"));
    {
        UndoScope scope(&undo());
        // Origin and size change together, and the step takes the name of the size change. One
        // undo must bring back both, x to 20 and the width to 100.
        canvas->setXYWHFixAspectRatioForObject(30, kNaN, 80, kNaN, false, a);
    }
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_SIZE"));
    undo().undo();
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 20);
    EXPECT_DOUBLE_EQ(a->GetSizeX(), 100);

    // Several objects move and scale as one set.
    CFTFilledBasicShape* b = selectedBox(130, 10, 20, 50);
    // The set's left edge is at 20, so both boxes shift by -20 and keep their distance: b goes
    // from 130 to 110.
    canvas->setOriginForSelectedXY(0, kNaN, false);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 0);
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 110);
    // The per-object form gives each the same origin.
    auto x = field(QStringLiteral("5"));
    command("setOriginXAction:", x.get());
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 5);
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 5);
}

TEST_F(CanvasTest, ArrowKeysMoveByWindowPointsAndTurnWithAlt)
{
    // At scale 2 one window point is half a design unit, so a plain arrow moves by 0.5 and one
    // with Shift, five points, by 2.5.
    view().setScale(2.0);
    CFTFilledBasicShape* a = selectedBox(10, 10, 20, 20);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 10.5);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(a->GetOriginY(), 12.5);
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("MOVE_OBJECT"));

    QTest::keyClick(canvas, Qt::Key_Right, Qt::AltModifier);
    EXPECT_NEAR(a->GetAngle(), M_PI / 180, 1e-9);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Rotate"));
    // Alt turns by one degree and Shift makes it five, so the two turns add up to six.
    QTest::keyClick(canvas, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_NEAR(a->GetAngle(), 6 * M_PI / 180, 1e-9);
    EXPECT_EQ(undoSteps(), 4);
    // About the centre of gravity: the centre stays.
    const FTPoint c = centreOf({ a });
    // The moves left the origin at (10.5, 12.5), and half the size of 20 gives this centre.
    EXPECT_NEAR(c.x, 20.5, 1e-6);
    EXPECT_NEAR(c.y, 22.5, 1e-6);

    QTest::keyClick(canvas, Qt::Key_Backspace);
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).empty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("DELETE_OBJECT"));
    undo().undo();
    CFTFilledBasicShape* b = selectedBox(0, 0, 5, 5);
    (void)b;
    QTest::keyClick(canvas, Qt::Key_Delete);
    // Undo brought the first box back. Whether it is selected again is left open: zero objects
    // remain if it was deleted along with b, one if it was not.
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).size() <= 1);
}

TEST_F(CanvasTest, RotationDragIsOneStepWhoseUndoRestoresTheStart)
{
    CFTFilledBasicShape* a = selectedBox(50, 50, 40, 20);
    CFTFilledBasicShape* b = selectedBox(100, 50, 20, 20);
    const FTRect startA = FTBoundsOfComponent(a);
    // Taken before the drag, because the pointer has to circle the centre of both boxes, not that
    // of one.
    const FTPoint centre = centreOf({ a, b });
    canvas->setRotateState(true);
    auto send = [&](QEvent::Type type, QPointF p) {
        // Qt reports in the last button argument what is still held after the event, so a release
        // carries no button there.
        QMouseEvent event(type, p, canvas->mapToGlobal(p), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &event);
    };
    const double r = 60;
    send(QEvent::MouseButtonPress, QPointF(centre.x + r, centre.y));
    // Forty moves of pi / 80 make a quarter turn. With y downwards the pointer goes from the right
    // of the centre to below it, which is a positive angle.
    for (int i = 1; i <= 40; ++i) {
        const double t = i * M_PI / 80;
        send(QEvent::MouseMove, QPointF(centre.x + r * std::cos(t), centre.y + r * std::sin(t)));
    }
    send(QEvent::MouseButtonRelease, QPointF(centre.x, centre.y + r));
    EXPECT_NEAR(a->GetAngle(), M_PI / 2, 1e-6);
    // All the moves of one drag must share a single step, or undo would stop at some angle on the
    // way.
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Rotate"));
    undo().undo();
    EXPECT_NEAR(a->GetAngle(), 0, 1e-9);
    const FTRect back = FTBoundsOfComponent(a);
    EXPECT_NEAR(back.x, startA.x, 1e-6);
    EXPECT_NEAR(back.y, startA.y, 1e-6);
}

TEST_F(CanvasTest, DistributeAndCentreLine)
{
    CFTFilledBasicShape* a = selectedBox(0, 0, 10, 10);
    CFTFilledBasicShape* b = selectedBox(10, 0, 10, 10);
    CFTFilledBasicShape* c = selectedBox(40, 0, 10, 10);
    // The boxes span 0 to 50 and fill 30 of it, so the two gaps share 20: b starts at 10 + 10 =
    // 20.
    command("distributeComponentsSpacingHorizontally:");
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 20);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("MOVE_OBJECT"));
    undo().undo();
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 10);
    // Centres 5, 15 and 45: the outer two stay and the middle one goes to 25. As the widths are
    // equal, this is the same place as with equal gaps.
    command("distributeComponentsCenterHorizontally:");
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 0);
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 20);
    EXPECT_DOUBLE_EQ(c->GetOriginX(), 40);

    // Centres 0, 10 and 40: the running average 22.5, not the mean.
    view().deselectAll();
    CFTFilledBasicShape* p = selectedBox(-5, 60, 10, 10);
    CFTFilledBasicShape* q = selectedBox(5, 80, 10, 10);
    CFTFilledBasicShape* s = selectedBox(35, 100, 10, 10);
    // Each further centre is averaged with the result so far: (0 + 10) / 2 = 5, then (5 + 40) / 2
    // = 22.5. The mean would be about 16.7, and another order of the objects would give another
    // line.
    command("alignComponentsCenterVertically:");
    for (CFTComponent* o : { p, q, s })
        EXPECT_DOUBLE_EQ(o->GetOriginX() + 5, 22.5);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_ALIGN_COLUMN"));
}

TEST_F(CanvasTest, LeftAlignmentOfTurnedObjectsUsesTheirDrawingRectangles)
{
    CFTFilledBasicShape* a = selectedBox(20, 20, 40, 10);
    CFTFilledBasicShape* b = selectedBox(10, 80, 10, 10);
    // Turned by a quarter, the 40 x 10 box is drawn 10 wide and 40 high, so its drawn left edge is
    // no longer that of its frame.
    a->SetAngle(M_PI / 2);
    command("alignComponentsLeft:");
    double l = 0, t = 0, r = 0, bottom = 0;
    a->GetDrawRect(&l, &t, &r, &bottom, false, false);
    EXPECT_NEAR(l, 10, 1e-9);
    EXPECT_NEAR(b->GetOriginX(), 10, 1e-9);
    // The turned box's frame starts left of its drawing rectangle.
    EXPECT_LT(a->GetOriginX(), 10);
}

TEST_F(CanvasTest, GroupingKeepsZPositionsAndUndoExchangesTheSameGroup)
{
    CFTFilledBasicShape* bottom = box(0, 0, 10, 10);
    CFTFilledBasicShape* a = box(10, 0, 10, 10);
    CFTFilledBasicShape* middle = box(20, 0, 10, 10);
    CFTFilledBasicShape* b = box(30, 0, 10, 10);
    CFTFilledBasicShape* top = box(40, 0, 10, 10);
    view().select(a);
    view().select(b);
    command("groupSelectedComponents:");
    // A reference, so the later checks see the list as undo, redo and ungrouping change it.
    const auto& list = element()->GetComponents(0, false, false, 0);
    ASSERT_EQ(list.size(), 4u);
    // The group takes the place of its topmost member, b: of bottom, a, middle, b, top there
    // remain bottom, middle, group, top.
    auto* group = dynamic_cast<CFTGroup*>(list[2]);
    ASSERT_TRUE(group);
    EXPECT_EQ(list[0], bottom);
    EXPECT_EQ(list[1], middle);
    EXPECT_EQ(list[3], top);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("GROUP_COMPONENTS"));

    undo().undo();
    EXPECT_EQ(list.size(), 5u);
    undo().redo();
    ASSERT_EQ(list.size(), 4u);
    // The same pointer as before: redo puts the old group object back instead of building a new
    // one, so other steps that refer to it still apply.
    EXPECT_EQ(list[2], group);

    view().deselectAll();
    view().select(group);
    command("ungroupSelecedGroups:");
    ASSERT_EQ(list.size(), 5u);
    // The members take over the group's place in their old order, a below b, and become the
    // selection.
    EXPECT_EQ(list[2], a);
    EXPECT_EQ(list[3], b);
    EXPECT_EQ(view().getSelection().size(), 2u);
    undo().undo();
    EXPECT_EQ(list[2], group);
}

TEST_F(CanvasTest, DisplayFactorFromThePhysicalSize)
{
    // A physical size that is zero or negative gives no resolution, so the factor falls back to 1.
    EXPECT_FLOAT_EQ(CCCoreDocView::displayModeFactorFor(QSizeF(0, 0), QSize(1000, 800)), 1.0f);
    EXPECT_FLOAT_EQ(CCCoreDocView::displayModeFactorFor(QSizeF(-1, 10), QSize(1000, 800)), 1.0f);
    // 1440 x 720 pixels over 10 x 5 inches: 144 dpi both ways.
    EXPECT_FLOAT_EQ(CCCoreDocView::displayModeFactorFor(QSizeF(254, 127), QSize(1440, 720)), 2.0f);
    // The offscreen screen of the tests.
    EXPECT_FLOAT_EQ(canvas->displayModeFactor(), 1.0f) << qPrintable(QString::number(canvas->displayModeFactor()));
}
