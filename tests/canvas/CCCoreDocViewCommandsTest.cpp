// Insertion, deletion, layers and stacking order through the canvas.
#include "CanvasTestSupport.h"

#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"

namespace {

// Makes a text with a single 100 by 40 frame at x. It is neither linked to another text nor part
// of an element yet; each test does that itself.
CFTTextExt* linkedText(double x)
{
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(x, 0, 100, 40, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
    return text;
}

} // namespace

TEST_F(CanvasTest, UndoneDeletionReturnsBelowItsUpperNeighbourSelectedOnlyIfItWas)
{
    CFTFilledBasicShape* a = box(0, 0, 10, 10);
    CFTFilledBasicShape* b = box(10, 0, 10, 10);
    CFTFilledBasicShape* c = box(20, 0, 10, 10);
    // A reference to the element's live list, so the checks after each command, undo and redo read
    // the current order without fetching it again.
    const auto& list = element()->GetComponents(0, false, false, 0);
    // The middle one of three is deleted, so an undo that merely appended it would give a, c, b
    // and fail.
    view().select(b);
    command("delete:");
    EXPECT_EQ(list, (std::vector<CFTComponent*> { a, c }));
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("DELETE_OBJECT"));
    undo().undo();
    EXPECT_EQ(list, (std::vector<CFTComponent*> { a, b, c }));
    EXPECT_TRUE(view().isSelected(b));
    undo().redo();
    EXPECT_EQ(list.size(), 2u);

    // Deleted while unselected: comes back unselected.
    view().deselectAll();
    {
        // The canvas is called directly here, not through a command, so the test opens the undo
        // scope itself. The block closes it before undo() is called.
        UndoScope scope(&undo());
        canvas->deleteObjectDeselectWithSubComponents(a, false, true);
    }
    undo().undo();
    EXPECT_EQ(list.front(), a);
    EXPECT_FALSE(view().isSelected(a));

    // Nothing selected: nothing named, nothing recorded.
    view().deselectAll();
    const QString before = undo().undoActionName();
    command("delete:");
    EXPECT_EQ(undo().undoActionName(), before);
}

TEST_F(CanvasTest, DeletingSomeFramesOfALinkedTextTakesOnlyThoseAndRedoTakesExactlyThem)
{
    CFTTextExt* text = linkedText(0);
    CFTTextBlock* b = nullptr;
    CFTTextBlock* c = nullptr;
    text->pushTextBlock(0, 150, 0, 100, 40, &b);
    text->pushTextBlock(0, 300, 0, 100, 40, &c);
    // The frame the text was made with stays at position 0; the two pushed ones follow it, giving
    // a, b, c.
    CFTTextBlock* a = text->getBlockAtPos(0);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    text->deselectAll();
    text->selectTextBlock(a);
    text->selectTextBlock(b);
    view().select(text);
    command("delete:");
    ASSERT_EQ(text->blockCount(), 1);
    EXPECT_EQ(text->getBlockAtPos(0), c);
    // The text itself stays in the element, since it still has a frame.
    EXPECT_EQ(element()->GetComponents(0, false, false, 0).size(), 1u);
    undo().undo();
    ASSERT_EQ(text->blockCount(), 3);
    EXPECT_EQ(text->getBlockAtPos(0), a);
    EXPECT_EQ(text->getBlockAtPos(1), b);
    EXPECT_EQ(text->getBlockAtPos(2), c);
    // Whatever is selected now, redo takes out a and b.
    text->deselectAll();
    // A redo that went by the current selection would take c and leave two frames, a and b; the
    // one recorded must leave c alone.
    text->selectTextBlock(c);
    undo().redo();
    ASSERT_EQ(text->blockCount(), 1);
    EXPECT_EQ(text->getBlockAtPos(0), c);
}

TEST_F(CanvasTest, DeletingAWholeLinkedTextLinksItsNeighboursAndUndoRelinksIt)
{
    CFTTextExt* first = linkedText(0);
    CFTTextExt* middle = linkedText(150);
    CFTTextExt* last = linkedText(300);
    // The chain is first, middle, last. Each link is set in both directions, which is why both
    // ends are checked after the deletion and again after the undo.
    first->setNextTextExt(middle);
    middle->setPrevTextExt(first);
    middle->setNextTextExt(last);
    last->setPrevTextExt(middle);
    for (CFTTextExt* t : { first, middle, last })
        element()->AddObject(t, 0, false, false, 0, nullptr);
    // Selects the text's only frame, so the command takes the whole text and not just some of its
    // frames.
    middle->selectAll();
    view().select(middle);
    command("delete:");
    EXPECT_EQ(first->getNextTextExt(), last);
    EXPECT_EQ(last->getPrevTextExt(), first);
    undo().undo();
    EXPECT_EQ(first->getNextTextExt(), middle);
    EXPECT_EQ(last->getPrevTextExt(), middle);
    EXPECT_TRUE(view().isSelected(middle));
    // The frame selection inside the text comes back as well, not only the text's own selection in
    // the view.
    EXPECT_EQ(middle->getSelectedBlocks().size(), 1u);
}

TEST_F(CanvasTest, SendToOtherLayerIsOneStepOnTopOfTheOtherLayerUnselected)
{
    CFTFilledBasicShape* back = box(0, 0, 10, 10, true);
    CFTFilledBasicShape* a = box(0, 0, 10, 10);
    CFTFilledBasicShape* b = box(10, 0, 10, 10);
    // Selected in the reverse of their stacking order: the result back, a, b shows that the move
    // keeps the stacking order and ignores the order of selection.
    view().select(b);
    view().select(a);
    command("sendToOtherLayer:");
    const auto& background = element()->GetComponents(0, true, false, 0);
    EXPECT_EQ(background, (std::vector<CFTComponent*> { back, a, b }));
    EXPECT_TRUE(element()->GetComponents(0, false, false, 0).empty());
    EXPECT_TRUE(view().getSelection().empty());
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("SEND_TO_BACKGROUND"));
    EXPECT_EQ(undoSteps(), 1);
    undo().undo();
    EXPECT_EQ(background, (std::vector<CFTComponent*> { back }));
    EXPECT_EQ(element()->GetComponents(0, false, false, 0), (std::vector<CFTComponent*> { a, b }));

    // From the background the name is the other one.
    view().deselectAll();
    // Makes the background the layer being edited, so that its object can be selected and the
    // command works in the other direction.
    view().setIsBack(true);
    view().select(back);
    command("sendToOtherLayer:");
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("SEND_TO_FOREGROUND"));
}

TEST_F(CanvasTest, LinkedTextMovedToTheOtherLayerIsNotSelectedThereAndDeletesCleanly)
{
    CFTTextExt* text = linkedText(0);
    element()->AddObject(text, 0, false, false, 0, nullptr);
    text->selectAll();
    view().select(text);
    command("sendToOtherLayer:");
    EXPECT_TRUE(view().getSelection().empty());
    // Deleting it from the list being edited does nothing (it is not there)
    // and records nothing.
    const int steps = undoSteps();
    {
        // The view still edits the foreground, as setIsBack was not called, while the text now
        // lies in the background.
        UndoScope scope(&undo());
        canvas->deleteObjectDeselectWithSubComponents(text, true, true);
    }
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(element()->GetComponents(0, true, false, 0).size(), 1u);
}

TEST_F(CanvasTest, OrderBackOrdersAndUndoRestoresTheOldPlace)
{
    CFTFilledBasicShape* x = box(0, 0, 10, 10);
    CFTFilledBasicShape* a = box(0, 0, 10, 10);
    CFTFilledBasicShape* b = box(0, 0, 10, 10);
    const auto& list = element()->GetComponents(0, false, false, 0);
    view().select(a);
    view().select(b);
    command("orderBack:");
    // The front of the list is the bottom of the stack. Sending a and then b to the back, in the
    // order they were selected, leaves b lowest.
    EXPECT_EQ(list.front(), b);
    EXPECT_EQ(undo().undoActionName(), QStringLiteral("SEND_BACK"));
    undo().undo();
    EXPECT_EQ(list, (std::vector<CFTComponent*> { x, a, b }));
    command("orderBackwithDND:");
    // With the same two objects, this command leaves a lowest instead of b.
    EXPECT_EQ(list.front(), a);
    undo().undo();

    // The middle object sent back and undone returns to the middle.
    view().deselectAll();
    // From x, a, b the middle one is the telling case: an undo that put it at either end would
    // give a, x, b or x, b, a.
    view().select(a);
    command("orderBack:");
    undo().undo();
    EXPECT_EQ(list, (std::vector<CFTComponent*> { x, a, b }));
    // No new selection is made: a must still be selected after the undo for this command to move
    // it.
    command("orderFront:");
    EXPECT_EQ(list.back(), a);
    undo().undo();
    EXPECT_EQ(list, (std::vector<CFTComponent*> { x, a, b }));
    // A move that changes nothing records nothing.
    view().deselectAll();
    // As b is already topmost, neither orderFront nor stepFront can move it, and the number of
    // undo steps must stay the same.
    view().select(b);
    const int steps = undoSteps();
    command("orderFront:");
    command("stepFront:");
    EXPECT_EQ(undoSteps(), steps);
    // One step down swaps b with its neighbour a only; going all the way back would give b, x, a.
    command("stepBack:");
    EXPECT_EQ(list, (std::vector<CFTComponent*> { x, b, a }));
    undo().undo();
    EXPECT_EQ(list, (std::vector<CFTComponent*> { x, a, b }));
}
