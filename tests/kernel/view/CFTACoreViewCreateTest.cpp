/*
 * The tests play mouse gestures on a canvas view and check three things after each step: the
 * answer of the call, the operation mode, and the components on the first page. A press prepares
 * an operation, a drag past its threshold usually makes the object, and the release ends the
 * operation and gives the tool back unless it is bound; some text tools act at the press already.
 * Answers are combinations of flags and are mostly compared whole, so an additional flag fails a
 * test too. Later groups call the view directly for guidelines and stacking order.
 */
#include "ViewTestObjects.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/model/CFTAAddressText.h"

#include <gtest/gtest.h>

namespace {

using List = std::vector<CFTComponent*>;

// The result is a reference and not a copy, so code that deletes components while walking the page
// has to copy the list first.
const List& page(CanvasHarness& canvas)
{
    return canvas.element->GetComponents(0, false, false, 0);
}

} // namespace

// The press creates nothing. The first drag makes a shape of 1 x 1 at the press point and grabs
// one of its handles, later drags resize it, and the release returns to the selection tool.
TEST(Create, RectangleToolDragsOutAFilledShapeFromTheDefaults)
{
    CanvasHarness canvas;
    CFTCDView& view = canvas.view;
    view.setToolMode(tmRectangle);
    EXPECT_EQ(canvas.press(10, 10), 0);
    EXPECT_EQ(view.getOperMode(), omPressedCreate);
    EXPECT_EQ(canvas.drag(20, 20), 4 | 1);
    EXPECT_EQ(view.getOperMode(), omCreating);
    EXPECT_EQ(view.getOperDot(), 15);
    EXPECT_EQ(canvas.drag(60, 40), 1);
    EXPECT_EQ(canvas.release(60, 40), 0x42);
    EXPECT_EQ(view.getOperMode(), omCreating);
    EXPECT_EQ(view.getToolMode(), tmSelection);

    ASSERT_EQ(page(canvas).size(), 1u);
    CFTComponent* shape = page(canvas).front();
    EXPECT_EQ(view.getOperObject(), shape);
    EXPECT_EQ(view.getSelection(), List { shape });
    EXPECT_EQ(shape->getType(), ctRectangle);
    EXPECT_EQ(shape->getClassID(), 20);
    EXPECT_DOUBLE_EQ(shape->GetOriginX(), 10);
    EXPECT_DOUBLE_EQ(shape->GetOriginY(), 10);
    // The shape is 1 x 1 after the drag to (20, 20), and only the movement after that counts: 1 +
    // (60 - 20) = 41 wide and 1 + (40 - 20) = 21 high.
    EXPECT_DOUBLE_EQ(shape->GetSizeX(), 41);
    EXPECT_DOUBLE_EQ(shape->GetSizeY(), 21);
    EXPECT_TRUE(shape->IsFilled());
    ASSERT_NE(shape->GetFillColor(), nullptr);
    EXPECT_EQ(*shape->GetFillColor(), CDDColor(0.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_FALSE(shape->IsStroked());

    // The canvas's undo of the creation deletes the shape again.
    EXPECT_EQ(canvas.undoManager.undoActionName(), QStringLiteral("CREATE_OBJECT"));
    // One undo step must cover the whole gesture, the resizing included, and leave the page empty.
    ASSERT_TRUE(canvas.undo());
    EXPECT_TRUE(page(canvas).empty());
}

TEST(Create, ShapeToolsGrabTheCornerTheDragHeadsFor)
{
    struct Case {
        toolMode tool;
        double toX, toY;
        int dot;
        compType type;
    };
    // For rectangles and circles the handle follows the direction of the first movement: 5 for
    // smaller x and y, 7 for smaller x and larger y, 13 for larger x and smaller y, 15 for both
    // larger. The line answers 5 even though both grow.
    const Case cases[] = {
        { tmRectangle, 5, 5, 5, ctRectangle },
        { tmRectangle, 5, 15, 7, ctRectangle },
        { tmCircle, 15, 5, 13, compType(17) },
        { tmCircle, 15, 15, 15, compType(17) },
        { tmLine, 15, 15, 5, ctLeftDiagonalLine },
    };
    // Each case gets its own canvas, so handles, tools and components of one gesture cannot reach
    // the next.
    for (const Case& c : cases) {
        CanvasHarness canvas;
        canvas.view.setToolMode(c.tool);
        canvas.press(10, 10);
        canvas.drag(c.toX, c.toY);
        EXPECT_EQ(canvas.view.getOperDot(), c.dot) << c.toX << "," << c.toY;
        ASSERT_EQ(page(canvas).size(), 1u);
        // The seed lies at the smaller corner and measures 1 x 1.
        EXPECT_DOUBLE_EQ(page(canvas).front()->GetOriginX(), std::min(10.0, c.toX));
        EXPECT_DOUBLE_EQ(page(canvas).front()->GetSizeX(), 1);
        EXPECT_EQ(page(canvas).front()->getType(), c.type);
        EXPECT_EQ(canvas.release(c.toX, c.toY), 0x42);
    }
}

TEST(Create, PicturesAreMadeForTheCanvasToPlace)
{
    CanvasHarness canvas;
    const CDDPicture picture;
    // The picture is not put on the page, so the test holds it in a unique_ptr and frees it. The
    // empty page checked below confirms this for the background as well.
    std::unique_ptr<CFTComponent> made(canvas.view.CreatePicture(picture));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getType(), ctPicture);
    EXPECT_EQ(made->GetNSBoundRect().origin.x, 1);
    EXPECT_EQ(made->GetSizeX(), 1);
    std::unique_ptr<CFTComponent> background(canvas.view.CreateBackground(picture));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetOriginX(), 0);
    // The background starts at 0 and measures 120 x 120, the full element, while an ordinary
    // picture starts as 1 x 1 and waits to be placed.
    EXPECT_EQ(background->GetSizeX(), 120);
    EXPECT_EQ(background->GetSizeY(), 120);
    EXPECT_TRUE(page(canvas).empty());
    EXPECT_EQ(canvas.view.CreateBarcodeWithMousePos(), nullptr);
}

// Shapes and guidelines come from the first drag step, so a press and release at one point must
// leave no object behind, yet still use up the tool.
TEST(Create, AClickWithADraggingToolMakesNothing)
{
    for (toolMode tool : { tmRectangle, tmLine, tmCircle, tmHorizontalGuideline, tmVerticalGuideline }) {
        CanvasHarness canvas;
        canvas.view.setToolMode(tool);
        canvas.press(10, 10);
        EXPECT_EQ(canvas.release(10, 10), 0x40) << tool;
        EXPECT_TRUE(page(canvas).empty());
        EXPECT_TRUE(canvas.view.GetLayoutGuidelines().empty());
        EXPECT_EQ(canvas.view.getToolMode(), tmSelection);
        // A later drag step meets the left-over operation under tool 0
        // and reports nothing.
        EXPECT_EQ(canvas.view.MouseMove(30, 30, 0), 0);
        EXPECT_TRUE(page(canvas).empty());
    }

    // A bound tool stays after the release.
    CanvasHarness canvas;
    canvas.view.bindToolMode(tmRectangle);
    canvas.click(10, 10);
    EXPECT_TRUE(canvas.view.isBindToolMode(tmRectangle));
    // Choosing a tool in the ordinary way ends the binding, also for the newly chosen tool.
    canvas.view.setToolMode(tmCircle);
    EXPECT_FALSE(canvas.view.isBindToolMode(tmCircle));
}

TEST(Create, LinkedTextClickMakesAFrameAndStartsEditing)
{
    CanvasHarness canvas;
    canvas.view.setToolMode(tmLinkedText);
    canvas.press(10, 10);
    // 3 units stay below the 5-point threshold: nothing yet.
    EXPECT_EQ(canvas.drag(13, 10), 0);
    EXPECT_TRUE(page(canvas).empty());
    EXPECT_EQ(canvas.release(13, 10), 0x62);
    EXPECT_EQ(canvas.view.getOperMode(), omTextEditing);
    ASSERT_EQ(page(canvas).size(), 1u);
    auto* linked = dynamic_cast<CFTTextExt*>(page(canvas).front());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(canvas.view.getOperObject(), linked);
    ASSERT_EQ(linked->textBlocks().size(), 1u);
    // The frame starts at the press point (10, 10), not at the release point (13, 10), and gets
    // the default size of 100 x 50.
    EXPECT_EQ(linked->textBlocks()[0]->GetNSBoundRect().origin.x, 10);
    EXPECT_EQ(linked->textBlocks()[0]->GetNSBoundRect().origin.y, 10);
    EXPECT_EQ(linked->textBlocks()[0]->GetSizeX(), 100);
    EXPECT_EQ(linked->textBlocks()[0]->GetSizeY(), 50);
    // The new frame is selected once, current, and no longer new.
    EXPECT_EQ(linked->getSelectedBlocks().size(), 1u);
    EXPECT_EQ(linked->currentBlock(), linked->textBlocks()[0]);
}

TEST(Create, LinkedTextDragNeedsBothTotalsAndTheyStartAtEveryPress)
{
    CanvasHarness canvas;
    canvas.view.setToolMode(tmLinkedText);
    canvas.press(10, 10);
    // The movement is 4 on each axis, below the threshold of 5, so the drag makes nothing yet.
    EXPECT_EQ(canvas.drag(14, 14), 0);
    canvas.view.MouseUp(14, 14, 0);
    // The loop walks a copy because DeleteObject changes the page's own list.
    for (CFTComponent* c : List(page(canvas)))
        canvas.element->DeleteObject(c, 0, false, false, 0);

    // The totals of the earlier press (8, 8) are gone: the first step of a
    // new press does not reach the threshold on its own.
    canvas.view.setToolMode(tmLinkedText);
    canvas.press(50, 50);
    EXPECT_EQ(canvas.drag(52, 52), 0);
    EXPECT_TRUE(page(canvas).empty());
    // Dragged only horizontally it never reaches it on y.
    EXPECT_EQ(canvas.drag(80, 52), 0);
    // Until the frame exists, each step adds its distance from the press point, not from the step
    // before. On y that is 2, then 2, then 10: the total is 4 after the second step and 14 now,
    // which passes the threshold.
    EXPECT_EQ(canvas.drag(90, 60), 4 | 1);
    ASSERT_EQ(page(canvas).size(), 1u);
    auto* linked = dynamic_cast<CFTTextExt*>(page(canvas).front());
    ASSERT_NE(linked, nullptr);
    ASSERT_EQ(linked->textBlocks().size(), 1u);
    // The frame at the press point, as large as the totals (2+30+40, 2+2+10).
    EXPECT_EQ(linked->textBlocks()[0]->GetOriginX(), 50);
    // The width is the sum 2 + 30 + 40, so it is greater than the 40 units between the press and
    // the pointer.
    EXPECT_EQ(linked->textBlocks()[0]->GetSizeX(), 72);
    EXPECT_EQ(linked->textBlocks()[0]->GetSizeY(), 14);
    EXPECT_EQ(canvas.release(90, 60), 0x63);
    EXPECT_EQ(canvas.view.getOperMode(), omTextEditing);
}

TEST(Create, NextFrameLinkHandleAndTheFramesItAdds)
{
    CanvasHarness canvas;
    auto* linked = canvas.add(new CFTTextExt());
    linked->InitWithOneTextBlockHavingOrigin(10, 10, 50, 30, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    canvas.view.select(linked);

    // The next-frame handle: the right edge, five sixths down.
    EXPECT_EQ(canvas.press(60, 35), 0);
    EXPECT_EQ(canvas.view.getOperMode(), omPressedNextLink);
    EXPECT_EQ(canvas.release(60, 35), 0x440);
    EXPECT_EQ(canvas.view.getOperMode(), omPressedNextLink);
    // The mode and the link origin survive the release. The next-frame tool depends on them to
    // know which text its new frame belongs to.
    EXPECT_EQ(canvas.view.getLinkOrigin(), linked);

    // No frame at the release point: the canvas switches to tool 7. A click
    // makes a frame across the page from the click to the bottom margin.
    canvas.view.setToolMode(tmNextFrame);
    canvas.press(15, 40);
    EXPECT_EQ(canvas.release(15, 40), 0x2062);
    ASSERT_EQ(linked->textBlocks().size(), 2u);
    const CFTTextBlock* next = linked->textBlocks().back();
    EXPECT_EQ(next->GetOriginX(), 15);
    EXPECT_EQ(next->GetOriginY(), 40);
    // From the click at (15, 40) the frame reaches x = 105 and y = 95 on an element of 120 x 120.
    EXPECT_EQ(next->GetSizeX(), 90);
    EXPECT_EQ(next->GetSizeY(), 55);
    EXPECT_EQ(canvas.view.getOperObject(), linked);

    // A previous frame dragged only horizontally is made during the drag.
    canvas.view.setToolMode(tmPreviousFrame);
    canvas.press(20, 80);
    // Movement on x alone is enough here, unlike for a new linked text, which needs both totals.
    // That is why the frame can be 10 wide and 0 high.
    EXPECT_EQ(canvas.drag(30, 80) & 0x8000, 0x8000);
    ASSERT_EQ(linked->textBlocks().size(), 3u);
    // A previous frame goes in front of the existing ones, so it is the first in the list, while a
    // next frame is added at the back.
    const CFTTextBlock* previous = linked->textBlocks().front();
    EXPECT_EQ(previous->GetSizeX(), 10);
    EXPECT_EQ(previous->GetSizeY(), 0);
    EXPECT_EQ(canvas.release(30, 80), 0x8063);

    // The previous-frame handle of the first frame: the release answers
    // 0x800.
    canvas.view.deselectAll();
    canvas.view.select(linked);
    linked->deselectAll();
    // The handle belongs to the selected frame, so the selection is reduced to the first one
    // before the press.
    linked->selectTextBlock(linked->textBlocks().front());
    // The previous-frame handle mirrors the next-frame one: left edge, one sixth down. It is
    // worked out from the frame's present size, since that frame was made by dragging.
    const double x = previous->GetOriginX(), y = previous->GetOriginY() + previous->GetSizeY() / 6;
    canvas.press(x, y);
    EXPECT_EQ(canvas.view.getOperMode(), omPressedPrevLink);
    EXPECT_EQ(canvas.release(x, y), 0x840);
}

TEST(Create, FramesAreAddedOnlyToALinkedTextOfTheCurrentElement)
{
    CanvasHarness canvas;
    auto* linked = canvas.add(new CFTTextExt());
    linked->InitWithOneTextBlockHavingOrigin(10, 10, 50, 30, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    canvas.view.select(linked);
    // The click on the next-frame handle makes this text the link origin. The origin stays set
    // while another element becomes current, which is the situation under test.
    canvas.click(60, 35);
    // Another element becomes current.
    canvas.project.AddDocument(new CFTCDDocument());
    canvas.project.setCurrentIndex(1);
    canvas.view.setToolMode(tmNextFrame);
    canvas.press(15, 40);
    // Nothing was made, and nothing is reported made.
    EXPECT_EQ(canvas.release(15, 40), 0x40);
    EXPECT_EQ(linked->textBlocks().size(), 1u);
    EXPECT_NE(canvas.view.getOperMode(), omTextEditing);
}

TEST(Create, CircleTextAroundTheElementCentre)
{
    // The double is declared before the canvas, so it is destroyed after it and stays available as
    // long as the view can ask for texts.
    TextServicesDouble texts;
    CanvasHarness canvas;
    canvas.view.setToolMode(tmCircleText);
    // The centre lies one unit right of the element's centre: (61, 60).
    EXPECT_EQ(canvas.press(61, 20), 1);
    EXPECT_EQ(canvas.view.getOperMode(), omCreating);
    ASSERT_EQ(page(canvas).size(), 1u);
    CFTComponent* circle = page(canvas).front();
    EXPECT_EQ(canvas.view.getSelection(), List { circle });
    // The circle passes through the pointer. The press at (61, 20) is 40 above the centre (61,
    // 60), so the diameter is 80 and the left edge lies at 61 - 40 = 21.
    EXPECT_DOUBLE_EQ(circle->GetOriginX(), 21);
    EXPECT_DOUBLE_EQ(circle->GetOriginY(), 20);
    EXPECT_DOUBLE_EQ(circle->GetSizeX(), 80);
    EXPECT_TRUE(texts.lastDirection);
    EXPECT_EQ(texts.lastDefaults, canvas.element->getDefComponentText());

    EXPECT_EQ(canvas.drag(61, 110), 1);
    // The pointer is now 50 below the centre, which gives a diameter of 100. Crossing to the lower
    // side also turns the text direction from true to false.
    EXPECT_DOUBLE_EQ(circle->GetSizeX(), 100);
    EXPECT_FALSE(texts.lastDirection);
    EXPECT_EQ(canvas.release(61, 110), 0x63);
    EXPECT_EQ(canvas.view.getOperMode(), omTextEditing);

    canvas.view.setToolMode(tmCircleText);
    canvas.press(61, 60);
    // A press exactly on the centre gives a radius of 0; the circle is still made, with no size.
    EXPECT_DOUBLE_EQ(canvas.view.getOperObject()->GetSizeX(), 0);
}

TEST(Create, SimpleTextSmartFieldAndClickTools)
{
    TextServicesDouble texts;
    CanvasHarness canvas;
    CFTCDView& view = canvas.view;

    view.setToolMode(tmSimpleText);
    // The text is made and opened for editing at the press; the release that follows adds nothing
    // to it.
    EXPECT_EQ(canvas.press(30, 30), 0x22);
    ASSERT_EQ(page(canvas).size(), 1u);
    CFTComponent* text = page(canvas).front();
    EXPECT_EQ(text->getClassID(), 10);
    EXPECT_EQ(texts.lastCategory, tcSimpleText);
    EXPECT_EQ(view.getSelection(), List { text });
    EXPECT_EQ(view.getOperMode(), omTextEditing);
    canvas.release(30, 30);

    // On a text the tool edits it; on empty space while editing it ends.
    view.setToolMode(tmSimpleText);
    EXPECT_EQ(canvas.press(45, 38), 0x20);
    EXPECT_EQ(view.getOperObject(), text);
    view.setToolMode(tmSimpleText);
    // While a text is being edited, a press on empty space only ends the editing. The page still
    // holds one text, so no second one was made by the same press.
    EXPECT_EQ(canvas.press(100, 100), 0);
    EXPECT_EQ(view.getOperMode(), omIdle);
    EXPECT_EQ(page(canvas).size(), 1u);

    view.setToolMode(tmSmartField);
    view.select(text);
    EXPECT_EQ(canvas.press(80, 80), 0x10002);
    // The press of the smart-field tool also drops the selection made just before it.
    EXPECT_TRUE(view.getSelection().empty());

    auto* shape = canvas.add(new ViewComponent(50, 50, 10, 10));
    view.setToolMode(tmSelectClick);
    // The shape covers 50 to 60 on both axes, so (55, 55) hits its middle.
    EXPECT_EQ(canvas.press(55, 55), 2);
    EXPECT_EQ(view.getSelection(), List { shape });

    view.setToolMode(tmTool12);
    EXPECT_EQ(canvas.press(55, 55), 0x20000);
}

TEST(Create, TheModelsOwnTextServicesMakeTheRealTexts)
{
    // Without services installed the model's own make the texts: a click
    // of the text tool places an address text labelled "Simple text" in
    // grey; the circle-text tool makes a circle text (class 4).
    CanvasHarness canvas;
    canvas.view.setToolMode(tmSimpleText);
    EXPECT_EQ(canvas.press(30, 30), 0x22);
    ASSERT_EQ(page(canvas).size(), 1u);
    auto* field = dynamic_cast<CFTAAddressText*>(page(canvas).front());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getClassID(), 10);
    EXPECT_EQ(field->GetTextCategory(), tcSimpleText);
    EXPECT_EQ(field->getLabel().getString(), QStringLiteral("Simple text"));
    EXPECT_EQ(*field->getLabel().getTextColor(), CDDColor(0.48f, 0.48f, 0.48f, 1.0f));
    EXPECT_DOUBLE_EQ(field->GetOriginX(), 30);
    // The component is as wide as its label's text. The cast is there because the label is handed
    // out as const while its width is asked through a method that is not.
    EXPECT_NEAR(field->GetSizeX(), const_cast<CDDText&>(field->getLabel()).getContSizeX(), 1e-4);
    EXPECT_GT(field->GetSizeX(), 20);
    canvas.release(30, 30);
    // Editing is ended before the text is deleted, so the view is not left editing an object that
    // is gone.
    canvas.view.endEditText();
    canvas.element->DeleteObject(field, 0, false, false, 0);

    canvas.view.setToolMode(tmLinkedText);
    canvas.press(30, 30);
    EXPECT_EQ(canvas.release(30, 30), 0x62);
    ASSERT_EQ(page(canvas).size(), 1u);
    EXPECT_EQ(page(canvas).front()->getClassID(), 16);
    canvas.view.endEditText();
    canvas.element->DeleteObject(page(canvas).front(), 0, false, false, 0);
    canvas.view.setToolMode(tmCircleText);
    // The circle tool already creates its text at the press and stays in creation, since dragging
    // still sets the size.
    EXPECT_EQ(canvas.press(30, 30), 1);
    EXPECT_EQ(canvas.view.getOperMode(), omCreating);
    ASSERT_EQ(page(canvas).size(), 1u);
    EXPECT_EQ(page(canvas).front()->getClassID(), 4);
}

TEST(Create, AMergeTextShowsItsColumnAndTellsIt)
{
    CanvasHarness canvas;
    CFTComponent* merge = canvas.view.CreateMergeTextWithBounds(5, 6, 70, 999, 2);
    auto* text = dynamic_cast<CFTAText*>(merge);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getClassID(), 3);
    // The column index counts from 0 but the label from 1, so index 2 reads "Merge Field 3".
    EXPECT_EQ(text->GetText()->getString(), QStringLiteral("Merge Field 3"));
    EXPECT_EQ(text->getMergeFieldIndex(), 2);
    // Unlike CreatePicture, this call puts the component on the page itself, so the test must not
    // delete it.
    EXPECT_EQ(page(canvas), List { merge });
}

TEST(Guidelines, MadeWithTheMouseAndUndoneOneByOne)
{
    CanvasHarness canvas;
    CFTCDView& view = canvas.view;
    view.SetLayoutGuidelinesVisible(false);
    // The press only sets the pointer position that the two calls below read: the vertical
    // guideline takes its x, 30, and the horizontal one its y, 40.
    canvas.press(30, 40);
    CFTLayoutGuideline* vertical = view.CreateLayoutGuidelineWithMouse(gtVertical);
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->getPosition(), 30);
    // Making a guideline turns the display of guidelines on again, or the user would not see the
    // new one.
    EXPECT_TRUE(view.LayoutGuidelinesVisible());
    CFTLayoutGuideline* horizontal = view.CreateLayoutGuidelineWithMouse(gtHorizontal);
    EXPECT_EQ(horizontal->getPosition(), 40);
    canvas.release(30, 40);

    // A guideline dragged out follows the pointer from where it was made.
    view.setToolMode(tmVerticalGuideline);
    canvas.press(70, 10);
    // The first drag step makes the guideline at the pointer, at 75 and not at the press position
    // 70, and answers 0. The later steps move it and answer 1.
    EXPECT_EQ(canvas.drag(75, 10), 0);
    ASSERT_EQ(view.GetLayoutGuidelines().size(), 3u);
    CFTLayoutGuideline* made = view.GetLayoutGuidelines().back();
    EXPECT_EQ(view.getOperGuideline(), made);
    EXPECT_EQ(made->getPosition(), 75);
    EXPECT_EQ(canvas.drag(90, 12), 1);
    EXPECT_EQ(made->getPosition(), 90);
    EXPECT_EQ(canvas.release(90, 12), 0x42);
    EXPECT_EQ(view.getOperMode(), omIdle);

    // The undo of the creation removes exactly that guideline.
    ASSERT_TRUE(canvas.undo());
    EXPECT_EQ(view.GetLayoutGuidelines(), (std::vector<CFTLayoutGuideline*> { vertical, horizontal }));

    CFTLayoutGuideline stranger(gtVertical, 5);
    // A guideline that is not in the element's list is refused. This one lives on the stack, so
    // the view must not try to free it.
    EXPECT_FALSE(view.DeleteLayoutGuideline(&stranger, 0));
    EXPECT_TRUE(view.DeleteLayoutGuideline(vertical, 0));
    // After the single deletion the horizontal guideline is still there, and this call removes it.
    view.DeleteCurrentLayoutGuidelines();
    EXPECT_TRUE(view.GetLayoutGuidelines().empty());

    CFTLayoutGuideline* byOrigin = view.CreateLayoutGuidelineWithOrigin(gtHorizontal, 12, 0);
    EXPECT_EQ(view.GetLayoutGuidelines(), std::vector<CFTLayoutGuideline*> { byOrigin });
}

TEST(ZOrder, CommandsOnTheGivenElementList)
{
    CanvasHarness canvas;
    auto* a = canvas.add(new ViewComponent(0, 0, 1, 1));
    auto* b = canvas.add(new ViewComponent(0, 0, 1, 1));
    auto* c = canvas.add(new ViewComponent(0, 0, 1, 1));
    CFTCDView& view = canvas.view;
    // The list runs from back to front. Here a is already at the back and c already in front, so
    // neither command may change the order.
    view.SendToBack(0, false, a, 0, false);
    view.StepToFront(0, false, c, 0);
    EXPECT_EQ(page(canvas), (List { a, b, c }));
    view.SendToFront(0, false, a, 0, false);
    EXPECT_EQ(page(canvas), (List { b, c, a }));
    // A step changes places with one neighbour only: a moves from behind c in the list to before
    // it and does not reach the start.
    view.StepToBack(0, false, a, 0);
    EXPECT_EQ(page(canvas), (List { b, a, c }));
    // An element index outside the project changes nothing.
    view.SendToBack(0, false, c, 5, false);
    EXPECT_EQ(page(canvas), (List { b, a, c }));
}
