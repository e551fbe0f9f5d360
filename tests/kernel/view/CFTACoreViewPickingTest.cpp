/*
 * Checks which object, handle or guideline a mouse press lands on, how the selection changes, and
 * which answer bits come back. Most tests send presses, drags, releases and double clicks through
 * a CanvasHarness; the others call the view's picking and selection methods directly. The
 * selection, the operation mode and the operated object live in the view and carry over from one
 * step to the next, so the order of steps within a test matters. Objects added later lie on top of
 * earlier ones, and expected selections are compared in order, not as sets.
 */
#include "ViewTestObjects.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kShift = CFTACoreView::kShiftKey;
constexpr int kCommand = CFTACoreView::kCommandKey;

using List = std::vector<CFTComponent*>;

// Two objects side by side and a third apart.
class PressTest : public ::testing::Test {
protected:
    // The 20-unit gaps keep a point beside one object well away from its neighbour, which the zoom
    // test relies on when it presses 8 units off the frame of a.
    PressTest()
    {
        a = canvas.add(new ViewComponent(0, 0, 20, 20));
        b = canvas.add(new ViewComponent(40, 0, 20, 20));
        c = canvas.add(new ViewComponent(80, 0, 20, 20));
    }
    CFTCDView& view() { return canvas.view; }

    CanvasHarness canvas;
    ViewComponent* a;
    ViewComponent* b;
    ViewComponent* c;
};

} // namespace

TEST_F(PressTest, ClickOnAnUnselectedObjectSelectsOnlyItAndShiftAddsIt)
{
    view().select(a);
    EXPECT_EQ(canvas.press(50, 10), 4);
    EXPECT_EQ(view().getSelection(), List { b });
    EXPECT_EQ(view().getOperMode(), omPressedObject);
    // The old selection is redrawn as well as the new one.
    EXPECT_EQ(canvas.lastInval, (List { a, b }));
    // Completes the click, so the Shift press that follows starts from a finished operation with b
    // alone selected.
    canvas.release(50, 10);

    EXPECT_EQ(canvas.press(90, 10, kShift), 4);
    EXPECT_EQ(view().getSelection(), (List { b, c }));
    // A Shift release keeps the selection as it is.
    EXPECT_EQ(canvas.release(90, 10, kShift), 0x44);
    EXPECT_EQ(view().getSelection(), (List { b, c }));
}

TEST_F(PressTest, ShiftClickOnASelectedObjectDeselectsIt)
{
    view().select(a);
    view().select(b);
    // Deselecting happens on the press itself, without waiting for a release, and only the object
    // that left the selection is redrawn.
    EXPECT_EQ(canvas.press(10, 10, kShift), 4);
    EXPECT_EQ(view().getSelection(), List { b });
    EXPECT_EQ(canvas.lastInval, List { a });
}

// The press cannot yet tell a click from the start of a drag. Reducing the selection at once would
// make it impossible to drag several selected objects by grabbing one, so it shrinks to the
// clicked object only on a release without a drag.
TEST_F(PressTest, PlainClickOnASelectedObjectKeepsTheSelectionUntilTheRelease)
{
    view().select(a);
    view().select(b);
    EXPECT_EQ(canvas.press(10, 10), 0);
    EXPECT_EQ(view().getSelection(), (List { a, b }));
    EXPECT_EQ(canvas.release(10, 10), 0x44);
    EXPECT_EQ(view().getSelection(), List { a });
}

TEST_F(PressTest, ClickOnEmptySpaceStartsABandAndTheReleaseDeselectsAll)
{
    view().select(a);
    view().select(c);
    EXPECT_EQ(canvas.press(200, 200), 0);
    EXPECT_EQ(view().getOperMode(), omPressedEmpty);
    // The press leaves the old selection alone; it is the release without a drag that clears it,
    // and both dropped objects are then redrawn.
    EXPECT_EQ(view().getSelection(), (List { a, c }));
    EXPECT_EQ(canvas.release(200, 200), 0x44);
    EXPECT_TRUE(view().getSelection().empty());
    EXPECT_EQ(canvas.lastInval, (List { a, c }));

    // Shift does not keep anything on an empty spot.
    view().select(b);
    canvas.press(200, 200, kShift);
    EXPECT_EQ(canvas.release(200, 200, kShift), 0x44);
    EXPECT_TRUE(view().getSelection().empty());
}

TEST_F(PressTest, PickToleranceFollowsTheZoom)
{
    // 4.5 screen points: at zoom 0.5 a point 8 units off the frame still
    // hits, at zoom 2 one 3 units off does not.
    view().setScale(0.5);
    // The reach in document units is 4.5 divided by the zoom: 4.5 / 0.5 = 9. Point 28 is 8 from
    // the right edge of a at 20, so it hits, but 12 from the left edge of b at 40, so only a is in
    // reach.
    EXPECT_EQ(canvas.press(28, 10), 4);
    canvas.release(28, 10);
    view().setScale(2.0);
    // The first press left a selected; clearing it keeps that leftover from influencing the second
    // pick.
    view().deselectAll();
    // At zoom 2 the reach is 4.5 / 2 = 2.25, and 23 is 3 units from the edge at 20, so the press
    // counts as one on empty space.
    EXPECT_EQ(canvas.press(23, 10), 0);
    EXPECT_EQ(view().getOperMode(), omPressedEmpty);
}

TEST(Picking, CommandClickCyclesDownThroughStackedObjects)
{
    CanvasHarness canvas;
    // The three frames cover 0 to 50, 10 to 60 and 20 to 70 on both axes, so the point (30, 30)
    // lies inside all of them.
    auto* bottom = canvas.add(new ViewComponent(0, 0, 50, 50));
    auto* middle = canvas.add(new ViewComponent(10, 10, 50, 50));
    auto* top = canvas.add(new ViewComponent(20, 20, 50, 50));
    CFTACoreView& view = canvas.view;
    bool selected = false;
    actionType action = atPick;

    view.select(middle);
    EXPECT_EQ(view.PickObject(30, 30, selected, action, kCommand), bottom);
    EXPECT_EQ(action, atCycle);

    view.deselectAll();
    view.select(bottom);
    // PickObject writes the action back through the reference, so it is reset before the next
    // call; otherwise atCycle left from the previous call would satisfy the check.
    action = atPick;
    // The selected object is the lowest one, so the cycle wraps round to the top.
    EXPECT_EQ(view.PickObject(30, 30, selected, action, kCommand), top);
    EXPECT_EQ(action, atCycle);

    // With nothing selected there, the top one.
    view.deselectAll();
    action = atPick;
    EXPECT_EQ(view.PickObject(30, 30, selected, action, kCommand), top);
    EXPECT_EQ(action, atCycle);

    // Without Command the top one whatever is selected.
    view.select(middle);
    EXPECT_EQ(view.PickObject(30, 30, selected, action, 0), top);

    // The press selects the next one below.
    EXPECT_EQ(canvas.press(30, 30, kCommand), 4);
    EXPECT_EQ(view.getSelection(), List { bottom });
}

TEST(Picking, MultiSelectionHandleWinsOverTheObjectUnderIt)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 100, 100));
    auto* b = canvas.add(new ViewComponent(100, 0, 100, 100));
    canvas.view.select(a);
    canvas.view.select(b);
    // The common frame runs from (0, 0) to (200, 100), so this is its corner with the largest x
    // and y, handle 15. The same point is also the corner of b, yet the press neither picks b nor
    // reduces the selection to it.
    EXPECT_EQ(canvas.press(200, 100), 0);
    EXPECT_EQ(canvas.view.getOperMode(), omPressedHandle);
    EXPECT_EQ(canvas.view.getOperDot(), 15);
    EXPECT_EQ(canvas.view.getSelection(), (List { a, b }));
}

TEST(Picking, GuidelinesArePickedOnlyWhileVisible)
{
    CanvasHarness canvas;
    auto* guideline = new CFTLayoutGuideline(gtVertical, 30);
    ASSERT_TRUE(canvas.view.AddLayoutGuideline(guideline, 0));
    bool selected = false;
    actionType action = atPick;
    canvas.view.SetLayoutGuidelinesVisible(false);
    EXPECT_EQ(canvas.view.PickLayoutGuideline(31, 5, selected, action, 0), nullptr);
    canvas.view.SetLayoutGuidelinesVisible(true);
    EXPECT_EQ(canvas.view.PickLayoutGuideline(31, 5, selected, action, 0), guideline);

    // A press grabs it; a drag moves it and the release answers 0x10000.
    EXPECT_EQ(canvas.press(31, 5), 0);
    EXPECT_EQ(canvas.view.getOperMode(), omPressedGuideline);
    // The guideline keeps its distance from the pointer: it was grabbed at 31 while standing at
    // 30, so a pointer at 41 gives 40 and one at 45 gives 44. Unlike an object drag, the first
    // step already moves it.
    canvas.drag(41, 5);
    EXPECT_EQ(guideline->getPosition(), 40);
    canvas.drag(45, 5);
    EXPECT_EQ(guideline->getPosition(), 44);
    // 0x10040 is the guideline answer 0x10000 combined with the 0x40 of a release.
    EXPECT_EQ(canvas.release(45, 5), 0x10040);
    EXPECT_EQ(canvas.view.getOperMode(), omIdle);
}

TEST(Picking, RightPress)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 20, 20));
    auto* b = canvas.add(new ViewComponent(40, 0, 20, 20));
    CFTACoreView& view = canvas.view;

    // These calls go straight to the view and no release follows, so each selection change checked
    // below is made by the right press itself.
    EXPECT_EQ(view.MouseRDown(50, 10, 0), 4);
    EXPECT_EQ(view.getSelection(), List { b });
    EXPECT_EQ(view.MouseRDown(10, 10, kShift), 4);
    EXPECT_EQ(view.getSelection(), (List { b, a }));
    // A selected object that takes no highlighting keeps the selection.
    EXPECT_EQ(view.MouseRDown(10, 10, 0), 0);
    EXPECT_EQ(view.getSelection(), (List { b, a }));

    // On a guideline: no operated object, the guideline grabbed, all
    // deselected.
    auto* guideline = new CFTLayoutGuideline(gtHorizontal, 100);
    view.AddLayoutGuideline(guideline, 0);
    // Sets an operated object beforehand, so that the null check below proves the press cleared
    // it.
    view.setOperObject(a);
    EXPECT_EQ(view.MouseRDown(300, 101, 0), 4);
    EXPECT_EQ(view.getOperObject(), nullptr);
    EXPECT_EQ(view.getOperGuideline(), guideline);
    EXPECT_TRUE(view.getSelection().empty());

    view.select(a);
    // A right press on an empty spot deselects at once, whereas a left press there waits for the
    // release.
    EXPECT_EQ(view.MouseRDown(300, 300, 0), 4);
    EXPECT_TRUE(view.getSelection().empty());
}

TEST(Picking, DoubleClickAnswers)
{
    // Declared before the canvas, so it is destroyed after the canvas and is still there while the
    // text objects are in use.
    TextServicesDouble texts;
    CanvasHarness canvas;
    auto* picture = canvas.add(new CFTPicture());
    picture->SetNSBoundRect(NSMakeRect(0, 0, 20, 20));
    CDDPicture linkedPicture;
    linkedPicture.setLiveLinkData({ { QStringLiteral("item"), QStringLiteral("42") } });
    // Differs from the first picture only in its live link data and position; the link data turns
    // the answer from 0x80 into 0x100000.
    auto* livePicture = canvas.add(new CFTPicture(linkedPicture));
    livePicture->SetNSBoundRect(NSMakeRect(30, 0, 20, 20));
    auto* pictureShape = canvas.add(new CFTFilledBasicShape(60, 0, 20, 20, canvas.element->getDefComponentBox()));
    pictureShape->SetFillingType(fiPicture);
    canvas.add(new ViewComponent(90, 0, 20, 20, 19, ctSmartField));
    auto* shape = canvas.add(new ViewComponent(120, 0, 20, 20, 20, ctRectangle));
    auto* other = canvas.add(new ViewComponent(150, 0, 20, 20, 20, ctRectangle));

    struct Case {
        double x;
        int flags;
        toolMode tool;
        int answer;
    };
    // The objects are 20 wide and start 30 apart, so x = 10, 40, 70, 100 and 130 hit their centres
    // in the order they were added, and 300 hits nothing. Command suppresses the picture answer,
    // for a picture as well as for a shape filled with one, and a drawing tool keeps an ordinary
    // object from being edited.
    const Case cases[] = {
        { 10, 0, tmSelection, 0x80 },
        { 10, kCommand, tmSelection, 0 },
        { 40, 0, tmSelection, 0x100000 },
        { 70, 0, tmSelection, 0x80 },
        { 70, kCommand, tmSelection, 0 },
        { 100, 0, tmSelection, 0x10000 },
        { 130, 0, tmRectangle, 0 },
        { 300, 0, tmSelection, 0 },
    };
    for (const Case& c : cases) {
        canvas.view.setToolMode(c.tool);
        EXPECT_EQ(canvas.doubleClick(c.x, 10, c.flags), c.answer) << "at " << c.x;
    }

    // An ordinary object with tool 0 or 1 starts editing it alone.
    for (toolMode tool : { tmSelection, tmSimpleText }) {
        canvas.view.setToolMode(tool);
        // Another object is selected first, so the test shows that the double click replaces the
        // selection instead of adding to it. In the second round shape is still selected from the
        // first.
        canvas.view.select(other);
        EXPECT_EQ(canvas.doubleClick(130, 10), 0x20);
        EXPECT_EQ(canvas.view.getOperMode(), omTextEditing);
        EXPECT_EQ(canvas.view.getOperObject(), shape);
        EXPECT_EQ(canvas.view.getSelection(), List { shape });
    }
}

TEST(Selection, SelectAllInReadingOrderSkippingHiddenObjects)
{
    TextServicesDouble texts;
    CanvasHarness canvas;
    auto* low = canvas.add(new ViewComponent(0, 30, 5, 5));
    auto* high = canvas.add(new ViewComponent(10, 10, 5, 5));
    auto* hidden = canvas.add(new ViewComponent(0, 0, 5, 5));
    hidden->mHidden = true;
    auto* linked = canvas.add(new CFTTextExt());
    // The frames start unselected, so the two selected blocks counted below come from selectAll
    // alone.
    addFrame(linked, 50, 50, 10, 10, false);
    addFrame(linked, 70, 50, 10, 10, false);

    canvas.view.selectAll();
    // The linked text has no origin of its own: it counts as (0, 0) and
    // comes first.
    EXPECT_EQ(canvas.view.getSelection(), (List { linked, high, low }));
    EXPECT_EQ(linked->getSelectedBlocks().size(), 2u);
    EXPECT_TRUE(canvas.view.isSmartSelectionMode());
    // The same three objects, now from the bottom of the stack to the top, which is the order they
    // were added in.
    EXPECT_EQ(canvas.view.getSelComponentsWithDocZOrder(), (List { low, high, linked }));
}

TEST(Selection, SmartSelectionModeAndCommonFrame)
{
    TextServicesDouble texts;
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(10, 20, 30, 40));
    auto* b = canvas.add(new ViewComponent(50, 0, 10, 10));
    auto* linked = canvas.add(new CFTTextExt());
    CFTACoreView& view = canvas.view;

    double x = 0, y = 0, w = 0, h = 0;
    // With nothing selected the result is an inverted rectangle: its origin is 1e6 and its far
    // edge 1e6 - 2e6 = -1e6. Callers must expect a negative size here, not zeros.
    view.getSelObjectsRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 1e6);
    EXPECT_EQ(y, 1e6);
    EXPECT_EQ(w, -2e6);
    EXPECT_EQ(h, -2e6);

    view.select(a);
    EXPECT_FALSE(view.isSmartSelectionMode());
    view.select(b);
    EXPECT_TRUE(view.isSmartSelectionMode());
    // The union of both frames: x runs from 10 to 60 and y from 0 to 60, hence a width of 50 and a
    // height of 60.
    view.getSelObjectsRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 60);

    // A linked text alone is a multi-selection with two selected frames.
    view.deselectAll();
    addFrame(linked, 0, 0, 10, 10, true);
    view.select(linked);
    EXPECT_FALSE(view.isSmartSelectionMode());
    // No further select call is needed: the mode follows the number of selected frames in the text
    // already selected.
    addFrame(linked, 20, 0, 10, 10, true);
    EXPECT_TRUE(view.isSmartSelectionMode());

    // Null objects are ignored; the invalidate list holds each once.
    view.select(nullptr);
    view.deselect(nullptr);
    view.addInvalObject(nullptr);
    view.addInvalObject(a);
    view.addInvalObject(a);
    // The list holds a alone although b and linked were selected above, so calling select directly
    // does not queue an object for redrawing.
    EXPECT_EQ(view.getInvalObjects(), List { a });
}

TEST(Selection, HighlightingPassesOverObjectsThatRefuseIt)
{
    CanvasHarness canvas;
    auto* lower = canvas.add(new ViewComponent(0, 0, 50, 50));
    lower->mHighlightable = true;
    canvas.add(new ViewComponent(0, 0, 50, 50));
    CFTACoreView& view = canvas.view;
    // The return value tells whether the highlighted object changed: true on reaching lower
    // through the object covering it, false while the pointer stays on lower, and true again when
    // it leaves for empty space.
    EXPECT_TRUE(view.UpdateHighlightedObject(10, 10));
    EXPECT_EQ(view.getHighlighted(), lower);
    EXPECT_EQ(view.getInvalObjects(), List { lower });
    EXPECT_FALSE(view.UpdateHighlightedObject(12, 12));
    EXPECT_TRUE(view.UpdateHighlightedObject(200, 200));
    EXPECT_EQ(view.getHighlighted(), nullptr);
}

TEST(Selection, TestObjectAsksTheRestylingStandIns)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 50, 50));
    auto* b = canvas.add(new ViewComponent(10, 10, 50, 50));
    // Starts as true so that the check below proves the call writes false for an unselected hit.
    bool selected = true;
    EXPECT_EQ(canvas.view.TestObject(20, 20, selected, false), b);
    EXPECT_FALSE(selected);
    canvas.view.select(a);
    // Now the selected a is returned although b lies above it at this point.
    EXPECT_EQ(canvas.view.TestObject(20, 20, selected, true), a);
    EXPECT_EQ(canvas.view.TestObject(200, 200, selected, false), nullptr);
}

TEST(Picking, AddressPanelPresses)
{
    CanvasHarness canvas;
    auto* panel = canvas.add(new ViewComponent(0, 0, 50, 50, 8, ctAddressPanel));
    CFTACoreView& view = canvas.view;
    view.select(panel);
    // Its own actions on a selected panel answer at once.
    panel->pickAction = atAddressPanel4;
    EXPECT_EQ(canvas.press(25, 25), 0x100);
    panel->pickAction = atAddressPanel5;
    EXPECT_EQ(canvas.press(25, 25), 0x200);
    // A press on its text edits it; so does a release on it.
    panel->pickAction = atPick;
    panel->textHit = true;
    EXPECT_EQ(canvas.press(25, 25), 0x20);
    EXPECT_EQ(view.getOperMode(), omTextEditing);
    view.deselectAll();
    // An unselected panel is only selected by the press, even on its text. The release then starts
    // the editing and answers 0x64, which is 0x40, 0x20 and 4 together.
    EXPECT_EQ(canvas.press(25, 25), 4);
    EXPECT_EQ(canvas.release(25, 25), 0x64);
    EXPECT_EQ(view.getOperMode(), omTextEditing);

    // A selection-margin hit counts only on a selected object, and a double
    // click on a panel's margin edits nothing.
    panel->pickAction = atSelectionMargin;
    // The panel is still selected from the text editing above; without this the margin hit would
    // count. Unselected, the press behaves as on empty space, even though textHit is still set.
    view.deselectAll();
    EXPECT_EQ(canvas.press(25, 25), 0);
    EXPECT_EQ(view.getOperObject(), nullptr);
    EXPECT_EQ(view.getOperMode(), omPressedEmpty);
    EXPECT_EQ(canvas.doubleClick(25, 25), 0);
    EXPECT_EQ(view.getOperObject(), nullptr);
}
