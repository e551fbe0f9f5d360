// Gestures on the canvas view: each is one undo step that Undo and Redo
// replay exactly.
#include "DocViewTestSupport.h"

#include "../kernel/view/ViewTestObjects.h"
#include "kernel/model/CFTLayoutGuideline.h"

#include <cmath>
#include <optional>

namespace {

NSRect frameOf(const CFTComponent* c)
{
    return NSMakeRect(c->GetOriginX(), c->GetOriginY(), c->GetSizeX(), c->GetSizeY());
}

// A failed check reports a line of this helper, not of the caller; the text in when tells which
// step of the test it was.
void expectFrame(const CFTComponent* c, NSRect r, const char* when)
{
    EXPECT_NEAR(c->GetOriginX(), r.origin.x, 1e-6) << when;
    EXPECT_NEAR(c->GetOriginY(), r.origin.y, 1e-6) << when;
    EXPECT_NEAR(c->GetSizeX(), r.size.width, 1e-6) << when;
    EXPECT_NEAR(c->GetSizeY(), r.size.height, 1e-6) << when;
}

} // namespace

TEST_F(DocViewTest, MovingThreeSelectedObjectsIsOneStepThatUndoAndRedoReplay)
{
    // Snapping could shift the objects a little, so it is off here and the distances of the drag
    // can be checked exactly.
    Setting snap("FTSnap", false);
    bind();
    CFTFilledBasicShape* a = box(10, 10, 20, 20);
    CFTFilledBasicShape* b = box(50, 10, 20, 20);
    CFTFilledBasicShape* c = box(10, 60, 20, 20);
    for (CFTComponent* shape : { (CFTComponent*)a, (CFTComponent*)b, (CFTComponent*)c })
        view().select(shape);
    const NSRect before[] = { frameOf(a), frameOf(b), frameOf(c) };
    // The grab lies inside the first shape, and the whole selection follows by (13, 7): x goes
    // from 10 to 23, and the third shape's y from 60 to 67.
    drag(QPointF(20, 20), QPointF(33, 27));
    const NSRect after[] = { frameOf(a), frameOf(b), frameOf(c) };
    ASSERT_NEAR(a->GetOriginX(), 23, 1e-6);
    ASSERT_NEAR(c->GetOriginY(), 67, 1e-6);

    ASSERT_TRUE(undo().canUndo());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("MOVE_OBJECT"));
    // The step holds six actions for the three objects, yet one undo() has to take all of them
    // back.
    EXPECT_EQ(undo().undoActionCount(), 6);
    const CFTComponent* shapes[] = { a, b, c };
    // The second round shows that a redo registers a full undo again, and that no error builds up
    // from one round to the next.
    for (int round = 0; round < 2; ++round) {
        undo().undo();
        for (int i = 0; i < 3; ++i)
            expectFrame(shapes[i], before[i], "undone");
        ASSERT_TRUE(undo().canRedo());
        EXPECT_EQ(undo().redoActionName(), QStringLiteral("MOVE_OBJECT"));
        undo().redo();
        for (int i = 0; i < 3; ++i)
            expectFrame(shapes[i], after[i], "redone");
    }
    EXPECT_FALSE(undo().canRedo());
}

TEST_F(DocViewTest, AResizeIsChangeBoundAndUndoesAndRedoes)
{
    bind();
    CFTFilledBasicShape* shape = box(20, 20, 40, 40);
    view().select(shape);
    const NSRect before = frameOf(shape);
    // The lower-right handle.
    drag(QPointF(60, 60), QPointF(80, 70));
    const NSRect after = frameOf(shape);
    // Snapping isn't switched off here, so only the growth is checked, and the redo is compared
    // with the frame that was reached.
    ASSERT_GT(after.size.width, before.size.width);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CHANGE_BOUND"));
    undo().undo();
    expectFrame(shape, before, "undone");
    undo().redo();
    expectFrame(shape, after, "redone");
    undo().undo();
    expectFrame(shape, before, "undone again");
}

TEST_F(DocViewTest, ARectangleDrawnWithTheMouseIsOneCreateStepThatUndoRemoves)
{
    bind();
    command("fieldMode:");
    drag(QPointF(10, 10), QPointF(50, 40));
    const auto& list = element()->GetComponents(0, false, false, 0);
    ASSERT_EQ(list.size(), 1u);
    // Kept as plain numbers, since the object leaves the document with the undo. After the redo
    // the list is asked again and the old pointer isn't used.
    const NSRect made = frameOf(list.front());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CREATE_OBJECT"));
    // The rectangle tool serves for one object; then the view is back at selection.
    EXPECT_EQ(view().getToolMode(), tmSelection);
    undo().undo();
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).empty());
    undo().redo();
    ASSERT_EQ(element()->GetComponents(0, false, false, 0).size(), 1u);
    expectFrame(element()->GetComponents(0, false, false, 0).front(), made, "redone");
    undo().undo();
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).empty());
}

TEST_F(DocViewTest, ADraggedOutGuidelineIsUndoneAndRedone)
{
    bind();
    // The guideline comes from a tool and a drag, as a shape does, but it is kept in the view's
    // own list, so undo has to reach that list too.
    view().setToolMode(tmHorizontalGuideline);
    drag(QPointF(10, 30), QPointF(10, 50));
    ASSERT_EQ(view().GetLayoutGuidelines().size(), 1u);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("CREATE_OBJECT"));
    undo().undo();
    EXPECT_TRUE(view().GetLayoutGuidelines().empty());
    undo().redo();
    EXPECT_EQ(view().GetLayoutGuidelines().size(), 1u);
}

TEST_F(DocViewTest, WithSnappingOffEveryDragStepIsUnsnapped)
{
    bind();
    box(100, 10, 10, 10);
    CFTFilledBasicShape* moved = box(10, 10, 10, 10);
    {
        // Snapping on: the left edge 1.5 from the other's snaps onto it.
        drag(QPointF(15, 15), QPointF(106.5, 15));
        // The drag of 91.5 would put the left edge at 101.5; the other shape's edge at 100 is near
        // enough to catch it.
        EXPECT_NEAR(moved->GetOriginX(), 100.0, 1e-6);
    }
    // Puts the shape back to 10, so the same drag can be repeated and only the setting differs.
    undo().undo();
    Setting snap("FTSnap", false);
    drag(QPointF(15, 15), QPointF(106.5, 15));
    EXPECT_NEAR(moved->GetOriginX(), 101.5, 1e-6);
}

// No release is ever sent. The deactivated window has to end the tracking by itself and leave a
// complete undo step behind.
TEST_F(DocViewTest, ADragWhoseGrabIsLostEndsAsARelease)
{
    Setting snap("FTSnap", false);
    bind();
    CFTFilledBasicShape* shape = box(10, 10, 20, 20);
    press(at(20, 20));
    move(at(20, 20));
    move(at(25, 20));
    move(at(30, 20));
    ASSERT_TRUE(canvas->isTracking());
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(canvas, &deactivate);
    EXPECT_FALSE(canvas->isTracking());
    // The last move went to x = 30 from a press at 20, so the shape keeps the 10 it was dragged:
    // 10 + 10 = 20.
    EXPECT_NEAR(shape->GetOriginX(), 20, 1e-6);
    ASSERT_TRUE(undo().canUndo());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("MOVE_OBJECT"));
    undo().undo();
    EXPECT_NEAR(shape->GetOriginX(), 10, 1e-6);
}

TEST_F(DocViewTest, APressUnderARotationCursorTurnsTheSelection)
{
    bind();
    CFTFilledBasicShape* shape = box(20, 20, 40, 40);
    view().select(shape);
    // A point of a rotation cursor's rectangle near the lower-right corner.
    std::optional<QPointF> handle;
    // Looks in steps of half a unit over 12 by 12 units outside the corner at (60, 60) and stops
    // at the first hit, so the test doesn't fix the exact place of the handle.
    for (double d = 0; d <= 12 && !handle; d += 0.5)
        for (double e = 0; e <= 12 && !handle; e += 0.5) {
            const int type = canvas->cursorTypeAt(at(60 + d, 60 + e));
            // The comparison takes the rotation cursors as one unbroken range of values from
            // cuRotateN to cuRotateNW.
            if (type >= cuRotateN && type <= cuRotateNW)
                handle = QPointF(60 + d, 60 + e);
        }
    ASSERT_TRUE(handle);
    // The pointer has to hover there without a button first, because that is what puts the canvas
    // into its rotate state; the press then starts a turn and not a resize.
    send(QEvent::MouseMove, at(handle->x(), handle->y()), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(canvas->isRotateState());
    // A quarter turn about the centre (40, 40).
    const QPointF centre(40, 40);
    const QPointF from = *handle - centre;
    // A quarter turn takes (x, y) to (-y, x).
    const QPointF to(-from.y(), from.x());
    press(at(handle->x(), handle->y()));
    // Six moves of 15 degrees each keep the pointer on a circle about the centre, so the angle
    // grows in small steps up to 90 degrees.
    for (int i = 1; i <= 6; ++i) {
        const double a = M_PI / 2 * i / 6;
        const QPointF p(from.x() * std::cos(a) - from.y() * std::sin(a), from.x() * std::sin(a) + from.y() * std::cos(a));
        move(at(centre.x() + p.x(), centre.y() + p.y()));
    }
    release(at(centre.x() + to.x(), centre.y() + to.y()));
    // Only the size of the angle is checked, not its sign. The origin below stays at 20, since a
    // turn about the centre changes the angle alone.
    EXPECT_NEAR(std::fabs(shape->GetAngle()), M_PI / 2, 1e-3);
    EXPECT_DOUBLE_EQ(shape->GetOriginX(), 20.0);
    ASSERT_TRUE(undo().canUndo());
    undo().undo();
    EXPECT_NEAR(shape->GetAngle(), 0.0, 1e-9);
    undo().redo();
    EXPECT_NEAR(std::fabs(shape->GetAngle()), M_PI / 2, 1e-3);
}
