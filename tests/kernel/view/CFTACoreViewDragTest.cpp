#include "ViewTestObjects.h"

#include <gtest/gtest.h>

namespace {

constexpr int kShift = CFTACoreView::kShiftKey;
constexpr int kCommand = CFTACoreView::kCommandKey;

using List = std::vector<CFTComponent*>;

// A component that offers a chosen number of snap values per axis.
class ValuesComponent : public ViewComponent {
public:
    ValuesComponent(double x, int count)
        : ViewComponent(x, 0, 1, 1)
        , mCount(count)
    {
    }
    int getXSnapArrayFrom(float* values) const override
    {
        for (int i = 0; values && i < mCount; ++i)
            values[i] = float(mdOriginX + i);
        return mCount;
    }
    int getYSnapArrayFrom(float* values) const override { return getXSnapArrayFrom(values); }
    int mCount;
};

// A dragged object A and a target B to its right, on a disc label (which
// offers no snap lines of its own).
class SnapTest : public ::testing::Test {
protected:
    SnapTest()
    {
        a = canvas.add(new ViewComponent(0, 200, 48, 20));
        b = canvas.add(new ViewComponent(100, 0, 50, 50));
        canvas.view.setScale(2.0);
    }
    // Grabs A and starts the move (the first step moves nothing).
    void grabA()
    {
        canvas.press(10, 210);
        EXPECT_EQ(canvas.drag(10, 210), 0);
        EXPECT_EQ(a->GetOriginX(), 0);
    }

    CanvasHarness canvas;
    ViewComponent* a;
    ViewComponent* b;
};

} // namespace

TEST(Snap, GetSnapTakesTheNearestTargetAndTheFirstOfEqualOnes)
{
    const float two[] = { 101.5f, 99.0f };
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, two, 2, 2.25f, nullptr, nullptr), -1.0f);
    const float tie[] = { 101.0f, 99.0f };
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, tie, 2, 2.25f, nullptr, nullptr), 1.0f);
    const float tieReversed[] = { 99.0f, 101.0f };
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, tieReversed, 2, 2.25f, nullptr, nullptr), -1.0f);
    // The window is open at both ends; a target on the value is no snap.
    const float edge[] = { 102.25f, 100.0f };
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, edge, 2, 2.25f, nullptr, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, two, 0, 2.25f, nullptr, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, two, 2, 0.0f, nullptr, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, nullptr, 2, 2.25f, nullptr, nullptr), 0.0f);

    // The run that holds the winning index names the target.
    ViewComponent first(0, 0, 1, 1), second(0, 0, 1, 1);
    const float table[] = { 50.0f, 60.0f, 99.5f };
    const CFTACoreView::ftSnapRun runs[] = { { &first, 2 }, { &second, 1 }, { nullptr, 0 } };
    CFTSnapObject* target = nullptr;
    EXPECT_FLOAT_EQ(CFTACoreView::getSnap(100, table, 3, 2.25f, runs, &target), -0.5f);
    EXPECT_EQ(target, &second);
}

TEST_F(SnapTest, AnEdgeWithinTheThresholdSnapsAndShowsTheLine)
{
    grabA();
    // Right edge 48 + 50 = 98, 2.0 left of B's edge 100: snaps by +2.0.
    EXPECT_EQ(canvas.drag(60, 210), 0x41);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 52);
    EXPECT_DOUBLE_EQ(a->GetOriginY(), 200);
    ASSERT_TRUE(canvas.view.isXSnapLineShown());
    EXPECT_FALSE(canvas.view.isYSnapLineShown());
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[0], 100);
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[1], 0);
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[2], 220);

    // The next step is measured from the snapped position: a pointer that
    // stays within the threshold keeps the object on the line.
    EXPECT_EQ(canvas.drag(61, 210), 0x41);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 52);

    EXPECT_EQ(canvas.release(61, 210), 0x41);
    EXPECT_FALSE(canvas.view.isXSnapLineShown());
    EXPECT_TRUE(canvas.view.wasXSnapLineShown());
    EXPECT_EQ(a->ended, std::vector<operMode> { omMoving });

    // The canvas's undo puts A back where the move started.
    EXPECT_EQ(canvas.undoManager.undoActionName(), QStringLiteral("MOVE_OBJECT"));
    ASSERT_TRUE(canvas.undo());
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 0);
}

TEST_F(SnapTest, AnEdgeBeyondTheThresholdDoesNotSnap)
{
    grabA();
    // 48 + 49.7 = 97.7, 2.3 from 100; the threshold at zoom 2 is 2.25.
    EXPECT_EQ(canvas.drag(59.7, 210), 0x1);
    EXPECT_NEAR(a->GetOriginX(), 49.7, 1e-9);
    EXPECT_FALSE(canvas.view.isXSnapLineShown());
}

TEST_F(SnapTest, CommandOrSnappingOffGivesNoSnapAndHidesTheLines)
{
    grabA();
    EXPECT_EQ(canvas.drag(60, 210), 0x41);
    EXPECT_TRUE(canvas.view.isXSnapLineShown());
    // Measured from the snapped position, the object follows the pointer
    // again once it is let go of the line.
    EXPECT_EQ(canvas.drag(60.5, 210, kCommand), 0x1);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 50.5);
    EXPECT_FALSE(canvas.view.isXSnapLineShown());
    EXPECT_TRUE(canvas.view.wasXSnapLineShown());
    canvas.release(60.5, 210);

    // The snap setting off: the canvas adds Command to every drag step.
    Setting snapOff("FTSnap", false);
    a->SetOrigin(0, 200);
    grabA();
    EXPECT_EQ(canvas.drag(60, 210), 0x1);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 50);
    EXPECT_FALSE(canvas.view.isXSnapLineShown());
}

TEST_F(SnapTest, HandleDragSnapsTheHandleAndNegativeOffsetsCount)
{
    canvas.view.select(a);
    // Handle 15 of A at (48, 220); dragging it to 101.5 puts it 1.5 right
    // of B's edge: the snap pulls it back by -1.5.
    EXPECT_EQ(canvas.press(48, 220), 0);
    EXPECT_EQ(canvas.view.getOperMode(), omPressedHandle);
    EXPECT_EQ(canvas.drag(101.5, 220), 0x41);
    EXPECT_EQ(canvas.view.getOperMode(), omResizing);
    EXPECT_DOUBLE_EQ(a->GetSizeX(), 100);
    EXPECT_DOUBLE_EQ(a->GetSizeY(), 20);
    EXPECT_TRUE(canvas.view.isXSnapLineShown());
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[0], 100);
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[1], 0);
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[2], 220);
    EXPECT_EQ(canvas.release(101.5, 220), 0x41);
    EXPECT_EQ(canvas.view.getOperMode(), omResizing);
    EXPECT_EQ(a->ended, std::vector<operMode> { omResizing });
    EXPECT_EQ(canvas.undoManager.undoActionName(), QStringLiteral("CHANGE_BOUND"));
    ASSERT_TRUE(canvas.undo());
    EXPECT_DOUBLE_EQ(a->GetSizeX(), 48);
}

TEST(Snap, MultiSelectionCornersKeepProportionsUnlessShiftIsHeld)
{
    struct Case {
        double pressX, pressY, toX, flags;
        double x, y, w, h;
    };
    const Case cases[] = {
        { 200, 100, 210, 0, 0, 0, 210, 105 },
        { 200, 100, 210, kShift, 0, 0, 210, 100 },
        { 0, 100, -10, 0, -10, 0, 210, 105 },
    };
    for (const Case& c : cases) {
        CanvasHarness canvas;
        auto* left = canvas.add(new ViewComponent(0, 0, 100, 100));
        auto* right = canvas.add(new ViewComponent(100, 0, 100, 100));
        canvas.view.select(left);
        canvas.view.select(right);
        const int flags = int(c.flags);
        EXPECT_EQ(canvas.press(c.pressX, c.pressY, flags), 0);
        EXPECT_EQ(canvas.view.getOperMode(), omPressedHandle);
        canvas.drag(c.pressX, c.pressY, flags);
        // Multi-selection handles never snap.
        EXPECT_EQ(canvas.drag(c.toX, c.pressY, flags), 0x1);
        double x = 0, y = 0, w = 0, h = 0;
        canvas.view.getSelObjectsRect(&x, &y, &w, &h);
        EXPECT_DOUBLE_EQ(x, c.x) << c.toX;
        EXPECT_DOUBLE_EQ(y, c.y) << c.toX;
        EXPECT_DOUBLE_EQ(w, c.w) << c.toX;
        EXPECT_DOUBLE_EQ(h, c.h) << c.toX;
        EXPECT_EQ(canvas.release(c.toX, c.pressY, flags), 0x41);
    }
}

TEST(Snap, TablesNeverOverflow)
{
    CanvasHarness canvas;
    canvas.element->setDocumentType(dtMireltorCover);
    std::vector<ViewComponent*> rectangles;
    for (int i = 0; i < 300; ++i)
        rectangles.push_back(canvas.add(new ViewComponent(i, i, 10, 10)));
    canvas.view.FillSnapArrays(false);

    // The first 255 rectangles give 510 values per axis; neither the other
    // rectangles nor the element's own values find room.
    EXPECT_EQ(CFTACoreView::xFilledCountTo, 510);
    EXPECT_EQ(CFTACoreView::yFilledCountTo, 510);
    EXPECT_EQ(CFTACoreView::xFilledCountFrom, 0);
    EXPECT_EQ(CFTACoreView::xObjectSnapsTo[254].object, rectangles[254]);
    EXPECT_EQ(CFTACoreView::xObjectSnapsTo[254].count, 2);
    EXPECT_EQ(CFTACoreView::xObjectSnapsTo[255].object, nullptr);
    EXPECT_FLOAT_EQ(CFTACoreView::xSnapArrayTo[509], 264.0f);

    // Objects of one value each run out of runs before they run out of
    // values: 256 runs, 256 values.
    CanvasHarness single;
    for (int i = 0; i < 300; ++i)
        single.add(new ValuesComponent(i, 1));
    single.view.FillSnapArrays(false);
    EXPECT_EQ(CFTACoreView::xFilledCountTo, 256);
    EXPECT_EQ(CFTACoreView::yFilledCountTo, 256);

    // A selected object is a source, the others and a cover are targets.
    CanvasHarness cover;
    cover.element->setDocumentType(dtMireltorCover);
    auto* moved = cover.add(new ViewComponent(10, 20, 30, 40));
    cover.add(new ViewComponent(50, 0, 5, 5));
    cover.view.select(moved);
    cover.view.FillSnapArrays(false);
    EXPECT_EQ(CFTACoreView::xFilledCountFrom, 2);
    EXPECT_EQ(CFTACoreView::xFilledCountTo, 2 + 2);
    EXPECT_EQ(CFTACoreView::xObjectSnapsTo[1].object, static_cast<CFTSnapObject*>(cover.element));
    // Resizing fills the targets only.
    cover.view.FillSnapArrays(true);
    EXPECT_EQ(CFTACoreView::xFilledCountFrom, 0);
    EXPECT_EQ(CFTACoreView::xFilledCountTo, 4);
}

TEST(Snap, EveryReleaseAnswersTheSnapFlag)
{
    // Whatever the operation, a release answers 0x40 and hides the lines.
    for (operMode start : { omIdle, omPressedEmpty, omPressedObject, omBand, omTextEditing }) {
        CanvasHarness canvas;
        canvas.add(new ViewComponent(0, 0, 20, 20));
        if (start == omPressedObject)
            canvas.press(10, 10);
        else if (start == omPressedEmpty || start == omBand)
            canvas.press(100, 100);
        if (start == omBand)
            canvas.drag(110, 110);
        EXPECT_EQ(canvas.release(110, 110) & 0x40, 0x40) << start;
        EXPECT_FALSE(canvas.view.isXSnapLineShown());
        EXPECT_FALSE(canvas.view.isYSnapLineShown());
    }
}

TEST(Band, SelectsWhatItTouchesInEitherDirection)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(10, 10, 10, 10));
    auto* b = canvas.add(new ViewComponent(30, 10, 10, 10));
    auto* outside = canvas.add(new ViewComponent(100, 100, 10, 10));

    canvas.press(5, 5);
    EXPECT_EQ(canvas.drag(35, 15), 8 | 4);
    EXPECT_EQ(canvas.view.getOperMode(), omBand);
    EXPECT_EQ(canvas.view.getSelection(), (List { a, b }));
    EXPECT_EQ(canvas.release(35, 15), 0x48);
    EXPECT_EQ(canvas.view.getOperMode(), omIdle);

    canvas.view.deselectAll();
    canvas.press(45, 25);
    canvas.drag(5, 5);
    EXPECT_EQ(canvas.view.getSelection(), (List { a, b }));
    NSRect band = canvas.view.getNSSBRect();
    EXPECT_FLOAT_EQ(band.origin.x, 5);
    EXPECT_FLOAT_EQ(band.origin.y, 5);
    EXPECT_FLOAT_EQ(band.size.width, 40);
    EXPECT_FLOAT_EQ(band.size.height, 20);
    canvas.release(5, 5);

    // Shrinking the band gives back what it no longer touches...
    canvas.press(5, 5);
    canvas.drag(35, 15);
    EXPECT_EQ(canvas.drag(15, 15), 8 | 4);
    EXPECT_EQ(canvas.view.getSelection(), List { a });
    canvas.release(15, 15);

    // ...but with Shift objects outside it stay selected.
    canvas.view.select(outside);
    canvas.press(25, 5, kShift);
    EXPECT_EQ(canvas.drag(35, 15, kShift), 8 | 4);
    EXPECT_EQ(canvas.view.getSelection(), (List { a, outside, b }));
    canvas.release(35, 15, kShift);
}

TEST(Drag, AnUnselectedObjectBecomesTheSelectionThenMoves)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 10, 10));
    auto* b = canvas.add(new ViewComponent(50, 50, 10, 10));
    canvas.view.select(b);
    // A Shift press on an unselected object adds it; the drag makes the
    // grabbed object part of a selection and moves all selected.
    canvas.press(5, 5, kShift);
    EXPECT_EQ(canvas.view.getSelection(), (List { b, a }));
    EXPECT_EQ(canvas.drag(7, 7, kShift), 0);
    EXPECT_EQ(a->started, std::vector<operMode> { omPressedObject });
    EXPECT_EQ(canvas.drag(17, 27, kCommand), 0x1);
    EXPECT_DOUBLE_EQ(a->GetOriginX(), 10);
    EXPECT_DOUBLE_EQ(a->GetOriginY(), 20);
    EXPECT_DOUBLE_EQ(b->GetOriginX(), 60);
    EXPECT_EQ(canvas.release(17, 27), 0x41);
    // In a multi-selection every selected object ends the move.
    EXPECT_EQ(b->ended, std::vector<operMode> { omMoving });
}

TEST(Snap, ATurnedObjectsEdgeHandleSnapsOnBothAxes)
{
    CanvasHarness canvas;
    auto* turned = canvas.add(new ViewComponent(0, 0, 100, 50));
    turned->SetAngle(M_PI / 2);
    double px = 0, py = 0;
    turned->GetDotCoord(14, &px, &py);
    // A target 1 unit beyond the handle's new x and 1.5 beyond its new y.
    canvas.add(new ViewComponent(px + 4, py + 5.5, 5, 5));
    canvas.view.select(turned);
    // The base picks the handles of the unturned frame.
    EXPECT_EQ(canvas.press(100, 25), 0);
    ASSERT_EQ(canvas.view.getOperDot(), 14);
    EXPECT_EQ(canvas.drag(103, 29), 0x41);
    EXPECT_TRUE(canvas.view.isXSnapLineShown());
    EXPECT_TRUE(canvas.view.isYSnapLineShown());
    EXPECT_FLOAT_EQ(canvas.view.getXSnapLine()[0], float(px + 4));
    EXPECT_FLOAT_EQ(canvas.view.getYSnapLine()[0], float(py + 5.5));
}
