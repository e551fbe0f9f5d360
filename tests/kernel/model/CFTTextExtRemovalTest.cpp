/*
 * Checks that frames and whole linked texts can be deleted, restored and deleted again without
 * disturbing the order of the flow or of the layout manager's text containers. A small driver
 * plays the canvas: it removes a frame or the whole text and registers the action that reverses
 * the step, and that action registers its own reverse, so undo and redo can alternate. The tests
 * take a chain of three frames through the driver or call the removal methods directly, then
 * compare flow, containers, shown text, selection and removal records.
 */
#include "LinkedTextTestObjects.h"
#include "kernel/model/CFTTextExt.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace LinkedTextTestObjects;

namespace {

using Frames = std::vector<CFTTextBlock*>;

// The canvas's part in deleting and re-inserting linked texts and their
// frames, recording into a document's undo manager: a page list, the
// delete command and the undo actions it registers.
class CanvasDriver {
public:
    // Plain pointers, owned elsewhere. The undo actions hold the same pointers and the driver's
    // own address, so the texts must be declared before the driver, which is then destroyed first,
    // and the driver must not be copied or moved.
    std::vector<CFTComponent*> page;
    UndoManager undo;
    // Filled by insertFrame, so that a test can see in which order undo brought the frames back.
    std::vector<CFTComponent*> restoredOrder;

    // The delete command on a linked text of the page.
    void deleteSelection(CFTTextExt* text)
    {
        undo.beginUndoGrouping();
        // An empty list has a meaning of its own: it comes back both when no frame is selected and
        // when all are, and then the text goes as a whole. The list is taken before the loop
        // because each removal changes the selection.
        const std::vector<CFTComponent*> frames = text->deleteSubComponents();
        if (frames.empty())
            deleteWhole(text);
        else
            for (CFTComponent* frame : frames)
                deleteFrame(text, frame);
        undo.endUndoGrouping();
    }

    // A frame added with the linked-box tools, and its undo.
    void addFrame(CFTTextExt* text, int mode, double x, double y, double w, double h)
    {
        undo.beginUndoGrouping();
        text->pushTextBlock(mode, x, y, w, h, nullptr);
        registerFrameRemoval(text, mode);
        undo.endUndoGrouping();
    }

private:
    void deleteFrame(CFTTextExt* text, CFTComponent* frame)
    {
        undo.registerUndo([this, text, frame] { insertFrame(text, frame); });
        text->removeBlock(frame);
    }
    void insertFrame(CFTTextExt* text, CFTComponent* frame)
    {
        restoredOrder.push_back(frame);
        text->restoreBlock(frame);
        undo.registerUndo([this, text, frame] { deleteFrame(text, frame); });
    }
    void deleteWhole(CFTTextExt* text)
    {
        // Called first, while the text is still linked and its containers are in the layout
        // manager. The neighbours are then captured for undo, which links the text back between
        // them.
        text->onDelete();
        CFTTextExt* prev = text->getPrevTextExt();
        CFTTextExt* next = text->getNextTextExt();
        // Joins the two sides over the gap; one of them is null at an end of the chain. The frames
        // leave the layout manager but stay in the text's own flow, where undo finds them. A text
        // without neighbours just leaves the page list.
        if (prev || next) {
            if (prev)
                prev->setNextTextExt(next);
            if (next)
                next->setPrevTextExt(prev);
            for (CFTTextBlock* frame : text->getSelectedBlocks())
                text->removeBlockFromLayoutManager(frame);
        }
        page.erase(std::remove(page.begin(), page.end(), text), page.end());
        undo.registerUndo([this, text, prev, next] { insertWhole(text, prev, next); });
    }
    void insertWhole(CFTTextExt* text, CFTTextExt* prev, CFTTextExt* next)
    {
        page.push_back(text);
        text->relinkBetween(prev, next);
        // A redo runs deleteWhole, which takes only selected frames out of the layout manager, so
        // all of them must be selected here.
        text->selectAll();
        undo.registerUndo([this, text] { deleteWhole(text); });
    }
    void registerFrameRemoval(CFTTextExt* text, int mode)
    {
        // The outer action is the undo and takes the frame off the end that mode names. It
        // registers the inner one, the redo, which makes a frame there again and starts the pair
        // anew. If no frame could be made, nothing is registered, since there would be nothing to
        // undo.
        undo.registerUndo([this, text, mode] {
            text->removeBlockWithMode(mode);
            undo.registerUndo([this, text, mode] {
                if (text->pushTextBlockWithUndo(mode) == 0)
                    registerFrameRemoval(text, mode);
            });
        });
    }
};

} // namespace

TEST(CFTTextExtRemoval, DeletedFrameHandsItsTextOnAndUndoPutsItBack)
{
    ThreeFrames chain;
    const QString shownByB = shown(chain.b);
    const QString shownByA = shown(chain.a);
    ASSERT_FALSE(shownByB.isEmpty());
    const std::vector<TextContainer*> containers = chain.containers();
    CanvasDriver canvas;
    canvas.page = { &chain.text };
    chain.text.selectTextBlock(chain.b);

    canvas.deleteSelection(&chain.text);
    EXPECT_EQ(chain.flow(), (Frames { chain.a, chain.c }));
    EXPECT_EQ(shown(chain.a), shownByA) << "A keeps its text";
    EXPECT_TRUE(shown(chain.c).startsWith(shownByB)) << "B's text continues in C";
    EXPECT_EQ(chain.text.getLayoutManager()->textContainers().size(), 2u);
    EXPECT_EQ(chain.text.currentBlock(), chain.a);
    EXPECT_EQ(chain.text.newBlock(), nullptr);
    // B has index 1 in the flow A, B, C and its container index 1 among the containers; the record
    // keeps both and is gone once B is back.
    ASSERT_EQ(chain.text.removalRecords().size(), 1u);
    EXPECT_EQ(chain.text.removalRecords()[0].position, 1);
    EXPECT_EQ(chain.text.removalRecords()[0].containerIndex, 1);
    EXPECT_EQ(canvas.page, std::vector<CFTComponent*> { &chain.text }) << "the text itself stays";

    // Undo restores B at its place, its container between A's and C's.
    canvas.undo.undo();
    EXPECT_EQ(chain.flow(), (Frames { chain.a, chain.b, chain.c }));
    EXPECT_EQ(chain.containers(), containers);
    EXPECT_EQ(shown(chain.b), shownByB);
    EXPECT_TRUE(chain.text.removalRecords().empty());
    EXPECT_EQ(canvas.restoredOrder, std::vector<CFTComponent*> { chain.b });

    // Redo deletes it again.
    canvas.undo.redo();
    EXPECT_EQ(chain.flow(), (Frames { chain.a, chain.c }));
    canvas.undo.undo();
    EXPECT_EQ(chain.containers(), containers);
}

TEST(CFTTextExtRemoval, OtherSelectedFramesStaySelected)
{
    ThreeFrames chain;
    chain.text.selectTextBlock(chain.a);
    chain.text.selectTextBlock(chain.b);
    EXPECT_TRUE(chain.text.removeBlock(chain.b));
    EXPECT_EQ(chain.text.getSelectedBlocks(), Frames { chain.a });
    EXPECT_FALSE(chain.text.removeBlock(chain.b)) << "no longer in the flow";
    EXPECT_FALSE(chain.text.restoreBlock(chain.a)) << "no record";
    EXPECT_EQ(chain.text.blockCount(), 2);

    // Restoring leaves the selection, the current and the new frame alone.
    chain.text.PickMyDot(0, 40.0 / 6, 4);
    CFTTextBlock* current = chain.text.currentBlock();
    EXPECT_TRUE(chain.text.restoreBlock(chain.b));
    EXPECT_EQ(chain.text.getSelectedBlocks(), Frames { chain.a });
    EXPECT_EQ(chain.text.currentBlock(), current);
    EXPECT_EQ(chain.text.newBlock(), nullptr);
}

TEST(CFTTextExtRemoval, DeletingBThenCAndUndoingRestoresCThenB)
{
    ThreeFrames chain;
    const std::vector<TextContainer*> containers = chain.containers();
    CanvasDriver canvas;
    canvas.page = { &chain.text };
    chain.text.selectTextBlock(chain.b);
    chain.text.selectTextBlock(chain.c);
    canvas.deleteSelection(&chain.text);
    EXPECT_EQ(chain.flow(), Frames { chain.a });
    canvas.undo.undo();
    // The reverse order matters because an index fits only the flow it was taken from. B has index
    // 1 in A, B, C; with B gone, C has index 1 in A, C. Putting C back at 1 and then B at 1 gives
    // A, B, C, while B first and C second would give A, C, B.
    EXPECT_EQ(canvas.restoredOrder, (std::vector<CFTComponent*> { chain.c, chain.b }));
    EXPECT_EQ(chain.flow(), (Frames { chain.a, chain.b, chain.c }));
    EXPECT_EQ(chain.containers(), containers);
}

TEST(CFTTextExtRemoval, AllOrNoneSelectedDeletesTheWholeText)
{
    ThreeFrames chain;
    EXPECT_TRUE(chain.text.deleteSubComponents().empty()) << "none selected";
    chain.text.selectAll();
    EXPECT_TRUE(chain.text.deleteSubComponents().empty()) << "all selected";
    chain.text.deselectBlock(chain.c);
    EXPECT_EQ(chain.text.deleteSubComponents(), (std::vector<CFTComponent*> { chain.a, chain.b }));

    // A text between two others: deleting it joins them, undo links it back
    // and its frames flow again through the saved containers.
    ThreeFrames before;
    ThreeFrames after;
    before.text.setNextTextExt(&chain.text);
    chain.text.setPrevTextExt(&before.text);
    chain.text.setNextTextExt(&after.text);
    after.text.setPrevTextExt(&chain.text);
    const std::vector<TextContainer*> containers = chain.containers();
    const QString shownByB = shown(chain.b);

    CanvasDriver canvas;
    canvas.page = { &before.text, &chain.text, &after.text };
    chain.text.selectAll();
    canvas.deleteSelection(&chain.text);
    EXPECT_EQ(canvas.page, (std::vector<CFTComponent*> { &before.text, &after.text }));
    EXPECT_EQ(before.text.getNextTextExt(), &after.text);
    EXPECT_EQ(after.text.getPrevTextExt(), &before.text);
    EXPECT_EQ(chain.text.savedContainers(), containers);
    EXPECT_TRUE(chain.text.getLayoutManager()->textContainers().empty());

    canvas.undo.undo();
    EXPECT_EQ(canvas.page.back(), &chain.text);
    EXPECT_EQ(before.text.getNextTextExt(), &chain.text);
    EXPECT_EQ(after.text.getPrevTextExt(), &chain.text);
    EXPECT_EQ(chain.containers(), containers);
    EXPECT_EQ(shown(chain.b), shownByB);
    EXPECT_EQ(chain.text.getSelectedBlocks(), chain.flow());

    // The texts are destroyed one after another at the end of the test, so the links are cleared
    // first and none is left pointing at a destroyed neighbour.
    before.text.setNextTextExt(nullptr);
    after.text.setPrevTextExt(nullptr);
    chain.text.setPrevTextExt(nullptr);
    chain.text.setNextTextExt(nullptr);
}

TEST(CFTTextExtRemoval, FrameAddedFirstIsUndoneAndRedone)
{
    ThreeFrames chain;
    const QString firstShown = shown(chain.a);
    CanvasDriver canvas;
    canvas.addFrame(&chain.text, 1, 0, 100, 120, 60);
    CFTTextBlock* added = chain.text.getBlockAtPos(0);
    ASSERT_EQ(chain.text.blockCount(), 4);

    canvas.undo.undo();
    EXPECT_EQ(chain.flow(), (Frames { chain.a, chain.b, chain.c }));
    ASSERT_EQ(chain.text.removalRecords().size(), 1u);
    EXPECT_EQ(chain.text.removalRecords()[0].block, added);
    EXPECT_EQ(chain.text.removalRecords()[0].containerIndex, 0);
    EXPECT_EQ(chain.text.removalRecords()[0].position, 0);
    EXPECT_EQ(shown(chain.a), firstShown);
    EXPECT_EQ(chain.text.newBlock(), nullptr);

    // Redo makes a frame of the same rectangle first again.
    canvas.undo.redo();
    ASSERT_EQ(chain.text.blockCount(), 4);
    CFTTextBlock* again = chain.text.getBlockAtPos(0);
    EXPECT_EQ(again->GetOriginY(), 100);
    EXPECT_EQ(again->GetSizeX(), 120);
    EXPECT_EQ(again->GetSizeY(), 60);
    EXPECT_EQ(chain.containers().front(), again->textContainer());
    // Ten characters are compared, not the whole string: this frame is 120 by 60 and the old first
    // frame 100 by 40, so they hold different amounts of text.
    EXPECT_EQ(shown(again).left(10), firstShown.left(10));
    EXPECT_TRUE(chain.text.removalRecords().empty());
    EXPECT_EQ(chain.text.getSelectedBlocks(), Frames { again });
    EXPECT_EQ(chain.text.newBlock(), again);

    // And undo again removes it.
    canvas.undo.undo();
    EXPECT_EQ(chain.text.blockCount(), 3);
    // Mode 2 names neither end, so the call fails and adds nothing, even right after a frame was
    // removed.
    EXPECT_EQ(chain.text.pushTextBlockWithUndo(2), -1);
    EXPECT_EQ(chain.text.blockCount(), 3);

    // At the end (mode 0) the last frame is the one taken.
    canvas.addFrame(&chain.text, 0, 450, 0, 100, 40);
    canvas.undo.undo();
    // Four frames have the indexes 0 to 3, so taking the last one leaves 3 in both fields.
    EXPECT_EQ(chain.text.removalRecords().back().position, 3);
    EXPECT_EQ(chain.text.removalRecords().back().containerIndex, 3);
    EXPECT_EQ(chain.flow(), (Frames { chain.a, chain.b, chain.c }));
}

TEST(CFTTextExtRemoval, FrameTakenOutOfTheLayoutStaysInTheFlow)
{
    ThreeFrames chain;
    // Unlike removeBlock, this takes away only B's container: the flow still counts three frames,
    // two containers remain and no record is made. deleteWhole depends on that difference.
    EXPECT_EQ(chain.text.removeBlockFromLayoutManager(chain.b), 0);
    EXPECT_EQ(chain.text.blockCount(), 3);
    EXPECT_EQ(chain.containers(), (std::vector<TextContainer*> { chain.a->textContainer(), chain.c->textContainer() }));
    EXPECT_TRUE(chain.text.removalRecords().empty());
    EXPECT_EQ(chain.text.currentBlock(), chain.a);
}
