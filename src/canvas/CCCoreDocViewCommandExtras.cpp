// The canvas's commands that put components into a design element, take
// them out and restack them, with their undoable primitives.
#include "canvas/CCCoreDocView.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDocumentController.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/view/CFTACoreView.h"

#include <algorithm>

namespace {

// Class number of the linked (extended) text. A local name for now.

enum ZCommand { kSendToBack, kSendToFront, kStepToBack, kStepToFront };

// Looks at the class number first and casts second, so a component with another class number gives
// null without a cast. A null component also gives null, which lets callers test the result alone.
CFTTextExt* asTextExt(CFTComponent* c)
{
    return c && c->getClassID() == ciExtendedText ? dynamic_cast<CFTTextExt*>(c) : nullptr;
}

// Returns the position of the first match by pointer identity, or -1 when the component is absent.
// Callers rely on the -1 to tell that an object is not on the given side and layer.
int indexIn(const std::vector<CFTComponent*>& list, const CFTComponent* c)
{
    const auto it = std::find(list.begin(), list.end(), c);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace

// ---- Insertion and deletion ------------------------------------------------------

void CCCoreDocView::insertObjectSideIsBackDocumentIndexSelectBehindCompInZorder(
    CFTComponent* c, int side, bool isBack, int documentIndex, bool select, CFTComponent* behind)
{
    // Insertion and deletion are each other's inverse: each registers the other before it changes
    // the list, so running an undo entry records the matching redo. Both work on the view's
    // current design element and do nothing without one.
    CFTACoreView* view = ftCoreView();
    CFTACoreDoc* element = view ? view->getCurrentDocument() : nullptr;
    if (!c || !element)
        return;
    // The entry holds the bare pointer, so the component has to stay alive for as long as the
    // entry can run. The select flag comes back as the deselect flag: an object selected on
    // insertion is deselected again when the insertion is undone.
    registerUndo([c, side, isBack, select, documentIndex](CCCoreDocView* v) {
        v->deleteObjectSideIsBackDeselectDocumentIndexWithSubComponents(c, side, isBack, select, documentIndex, true);
    });
    const std::vector<CFTComponent*>& list = element->GetComponents(side, isBack, false, 0);
    // A neighbour that has meanwhile left this list cannot serve as a position, so it counts as no
    // neighbour. The same null is what deletion records for an object that was last in its list.
    const CFTComponent* before = behind && indexIn(list, behind) >= 0 ? behind : nullptr;
    element->AddObject(c, side, isBack, false, 0, before);
    // Only objects of the list being edited can be selected.
    const bool edited = side == view->getCurrentSideSmart() && isBack == view->isBack() && !view->isMasterPage();
    if (select && edited)
        view->select(c);
    // A linked text is selected here even when select is false, provided its list is the one being
    // edited. Deletion leaves the text's own previous and next pointers untouched, and these are
    // what tie it back between its old neighbours.
    if (CFTTextExt* text = asTextExt(c); text && edited) {
        view->select(c);
        text->relinkBetween(text->getPrevTextExt(), text->getNextTextExt());
        text->selectAll();
    }
    invalidateObject(c);
    selectionChanged();
}

void CCCoreDocView::deleteObjectSideIsBackDeselectDocumentIndexWithSubComponents(
    CFTComponent* c, int side, bool isBack, bool deselect, int documentIndex, bool withSubComponents)
{
    CFTACoreView* view = ftCoreView();
    CFTACoreDoc* element = view ? view->getCurrentDocument() : nullptr;
    if (!c || !element)
        return;
    // The index found here is used further down to find the neighbour above, so nothing may take
    // objects out of this list before that neighbour has been read.
    const std::vector<CFTComponent*>& list = element->GetComponents(side, isBack, false, 0);
    const int index = indexIn(list, c);
    // An object that is not on the list has nothing to take out and
    // nothing to put back.
    if (index < 0)
        return;
    c->onDelete();
    const std::vector<CFTComponent*> frames = c->deleteSubComponents();
    // When the component hands back frames and the caller allows it, only those frames go and the
    // component itself stays on the list. Each frame gets its own undo entry: two frames removed
    // means two entries, each restoring one frame through insertObjectForGroup.
    if (!frames.empty() && withSubComponents) {
        view->endEditText();
        for (CFTComponent* frame : frames) {
            registerUndo([frame, c](CCCoreDocView* v) { v->insertObjectForGroup(frame, c); });
            c->removeBlock(frame);
        }
    } else {
        // Closes the gap in the chain of linked texts. With A, B and C linked, deleting B makes
        // A's next C and C's previous A. B still points at both, which a later insertion needs for
        // relinking.
        if (CFTTextExt* text = asTextExt(c)) {
            view->endEditText();
            CFTTextExt* prev = text->getPrevTextExt();
            CFTTextExt* next = text->getNextTextExt();
            if (prev)
                prev->setNextTextExt(next);
            if (next)
                next->setPrevTextExt(prev);
            if (prev || next)
                for (CFTComponent* frame : text->getSelectedItems())
                    text->removeBlockFromLayoutManager(frame);
        }
        view->endEditText();
        // Read before the deselection below; afterwards the answer would be false for a selected
        // object and undo would bring it back unselected.
        const bool wasSelected = view->isSelected(c);
        // The neighbour is remembered by pointer, not by index. In the list A, B, C, deleting B
        // stores C, and undo inserts B in front of C. Deleting C stores null, as nothing follows
        // it.
        CFTComponent* above = index + 1 < int(list.size()) ? list[index + 1] : nullptr;
        registerUndo([c, side, isBack, documentIndex, wasSelected, above](CCCoreDocView* v) {
            v->insertObjectSideIsBackDocumentIndexSelectBehindCompInZorder(
                c, side, isBack, documentIndex, wasSelected, above);
        });
        if (deselect)
            view->deselect(c);
        // The linked partner leaves the selection whatever the deselect flag says, so it does not
        // stay selected after its counterpart has gone.
        if (CFTComponent* partner = c->GetLinked())
            view->deselect(partner);
        element->DeleteObject(c, side, isBack, false, 0);
    }
    invalidateObject(c);
    selectionChanged();
    update();
}

void CCCoreDocView::insertObject(CFTComponent* c)
{
    insertObjectSelectBehindCompInZorder(c, true, nullptr);
}

// Fills in the side, layer and design element being edited now. The undo entry made further down
// stores these values, so an undo after the user has switched layers still addresses the original
// layer.
void CCCoreDocView::insertObjectSelectBehindCompInZorder(CFTComponent* c, bool select, CFTComponent* behind)
{
    const CFTACoreView* view = ftCoreView();
    if (!view)
        return;
    insertObjectSideIsBackDocumentIndexSelectBehindCompInZorder(
        c, view->getCurrentSideSmart(), view->isBack(), currentDesignElementIndex(), select, behind);
}

// The counterpart for deletion, with the same fixed side, layer and element. Pass
// withSubComponents as false to take out the whole component even if it reports frames of its own.
void CCCoreDocView::deleteObjectDeselectWithSubComponents(CFTComponent* c, bool deselect, bool withSubComponents)
{
    const CFTACoreView* view = ftCoreView();
    if (!view)
        return;
    deleteObjectSideIsBackDeselectDocumentIndexWithSubComponents(
        c, view->getCurrentSideSmart(), view->isBack(), deselect, currentDesignElementIndex(), withSubComponents);
}

// Puts one frame back into its text. It and removeFrameForGroup register each other, which carries
// a frame's removal through any number of undo and redo steps without touching the text's place in
// the list.
void CCCoreDocView::insertObjectForGroup(CFTComponent* frame, CFTComponent* text)
{
    if (!frame || !text)
        return;
    // Redo takes out exactly this frame, whatever is selected then.
    registerUndo([frame, text](CCCoreDocView* v) { v->removeFrameForGroup(frame, text); });
    text->restoreBlock(frame);
    update();
    selectionChanged();
}

// Text editing ends before the block is removed, so no edit session is left open on a frame that
// is being taken out. Deletion with sub-components keeps the same order.
void CCCoreDocView::removeFrameForGroup(CFTComponent* frame, CFTComponent* text)
{
    if (!frame || !text)
        return;
    if (ftCoreView())
        ftCoreView()->endEditText();
    registerUndo([frame, text](CCCoreDocView* v) { v->insertObjectForGroup(frame, text); });
    text->removeBlock(frame);
    update();
    selectionChanged();
}

// The block is pushed first and the undo entry registered only once that has succeeded. A
// component that is no linked text, or a negative result from the push, returns false and leaves
// no entry that would remove a block never added.
bool CCCoreDocView::createTextBlockForGroupWithMode(CFTComponent* text, int mode)
{
    CFTTextExt* linked = asTextExt(text);
    if (!linked || linked->pushTextBlockWithUndo(mode) < 0)
        return false;
    registerUndo([text, mode](CCCoreDocView* v) { v->undoCreateTextBlockForGroupWithMode(text, mode); });
    update();
    return true;
}

// Reverses the creation by mode, not by a pointer to the block, so the redo entry can create a
// block again from the text and mode alone.
bool CCCoreDocView::undoCreateTextBlockForGroupWithMode(CFTComponent* text, int mode)
{
    CFTTextExt* linked = asTextExt(text);
    if (!linked)
        return false;
    registerUndo([text, mode](CCCoreDocView* v) { v->createTextBlockForGroupWithMode(text, mode); });
    linked->removeBlockWithMode(mode);
    update();
    return true;
}

// ---- Z-order ----------------------------------------------------------------------

void CCCoreDocView::applyZOrder(CFTComponent* c, int side, bool isBack, int documentIndex, int command)
{
    // The element is looked up by documentIndex through the controller, not taken from the view's
    // current one. An undo entry therefore reaches the element it was recorded for even when
    // another is shown.
    CFTACoreView* view = ftCoreView();
    CFTACoreDoc* element = view && view->getController() ? view->getController()->getDocument(documentIndex) : nullptr;
    if (!c || !element)
        return;
    const std::vector<CFTComponent*>& list = element->GetComponents(side, isBack, false, 0);
    const int before = indexIn(list, c);
    if (before < 0)
        return;
    switch (command) {
    case kSendToBack:
        view->SendToBack(side, isBack, c, unsigned(documentIndex), false);
        break;
    case kSendToFront:
        view->SendToFront(side, isBack, c, unsigned(documentIndex), false);
        break;
    case kStepToBack:
        view->StepToBack(side, isBack, c, unsigned(documentIndex));
        break;
    default:
        view->StepToFront(side, isBack, c, unsigned(documentIndex));
        break;
    }
    // The inverse puts the object back at its old place; a move that
    // changed nothing records nothing.
    if (indexIn(list, c) != before)
        registerUndo([c, before, side, isBack, documentIndex](CCCoreDocView* v) {
            v->moveToIndexSideIsBackDocumentIndex(c, before, side, isBack, documentIndex);
        });
    invalidateObject(c);
}

// Moves the object so that it ends at the given index, and registers the same call with the index
// it came from. An object already there, or not on the list, returns early and leaves no undo
// entry.
void CCCoreDocView::moveToIndexSideIsBackDocumentIndex(
    CFTComponent* c, int index, int side, bool isBack, int documentIndex)
{
    CFTACoreView* view = ftCoreView();
    CFTACoreDoc* element = view && view->getController() ? view->getController()->getDocument(documentIndex) : nullptr;
    if (!c || !element)
        return;
    const std::vector<CFTComponent*>& list = element->GetComponents(side, isBack, false, 0);
    const int current = indexIn(list, c);
    if (current < 0 || current == index)
        return;
    registerUndo([c, current, side, isBack, documentIndex](CCCoreDocView* v) {
        v->moveToIndexSideIsBackDocumentIndex(c, current, side, isBack, documentIndex);
    });
    element->DeleteObject(c, side, isBack, false, 0);
    // The index counts in the list without the object, so this must follow the removal. Moving A
    // to 2 in A, B, C, D first leaves B, C, D; index 2 is then D, and inserting before D gives B,
    // C, A, D. An index equal to the size means the end.
    const CFTComponent* before = index < int(list.size()) ? list[index] : nullptr;
    element->AddObject(c, side, isBack, false, 0, before);
    invalidateObject(c);
}

void CCCoreDocView::sendToBackSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex)
{
    applyZOrder(c, side, isBack, documentIndex, kSendToBack);
}

void CCCoreDocView::sendToFrontSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex)
{
    applyZOrder(c, side, isBack, documentIndex, kSendToFront);
}

void CCCoreDocView::stepToBackSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex)
{
    applyZOrder(c, side, isBack, documentIndex, kStepToBack);
}

void CCCoreDocView::stepToFrontSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex)
{
    applyZOrder(c, side, isBack, documentIndex, kStepToFront);
}

// Runs one of the z-order primitives over the selection, one object at a time, so each object that
// moves gets its own undo entry. The action name is set once, after the loop.
void CCCoreDocView::orderSelection(
    void (CCCoreDocView::*primitive)(CFTComponent*, int, bool, int), bool lastFirst, const char* key)
{
    const CFTACoreView* view = ftCoreView();
    if (!view || view->getSelection().empty())
        return;
    // A copy, because the order may be reversed and the view's own selection must keep its order.
    ComponentList selection = view->getSelection();
    if (lastFirst)
        std::reverse(selection.begin(), selection.end());
    for (CFTComponent* c : selection)
        (this->*primitive)(c, view->getCurrentSideSmart(), view->isBack(), currentDesignElementIndex());
    setActionName(key);
}

void CCCoreDocView::stepFront(QObject*)
{
    orderSelection(&CCCoreDocView::stepToFrontSideIsBackDocumentIndex, false, "STEP_FRONT");
}

void CCCoreDocView::stepBack(QObject*)
{
    orderSelection(&CCCoreDocView::stepToBackSideIsBackDocumentIndex, false, "STEP_BACK");
}

void CCCoreDocView::orderFront(QObject*)
{
    orderSelection(&CCCoreDocView::sendToFrontSideIsBackDocumentIndex, false, "SEND_FRONT");
}

void CCCoreDocView::orderBack(QObject*)
{
    orderSelection(&CCCoreDocView::sendToBackSideIsBackDocumentIndex, false, "SEND_BACK");
}

// Reversing matters when objects go to the very back, since each one passes beneath those sent
// before it. For a selection A, B, sending B first and A second leaves A lowest, with B above it.
void CCCoreDocView::orderBackwithDND(QObject*)
{
    orderSelection(&CCCoreDocView::sendToBackSideIsBackDocumentIndex, true, "SEND_BACK");
}

// ---- Commands -----------------------------------------------------------------------

void CCCoreDocView::deleteSelection(QObject*)
{
    CFTACoreView* view = ftCoreView();
    if (!view || view->getSelection().empty())
        return;
    setActionName("DELETE_OBJECT");
    // The loop walks a copy because deletion can change the view's selection. For the same reason
    // the objects are not deselected one by one; the whole selection is cleared after the loop.
    const ComponentList selection = view->getSelection();
    for (CFTComponent* c : selection)
        deleteObjectDeselectWithSubComponents(c, false, true);
    view->deselectAll();
    selectionChanged();
}

void CCCoreDocView::deleteForward(QObject* sender)
{
    deleteSelection(sender);
}

void CCCoreDocView::deleteBackward(QObject* sender)
{
    deleteSelection(sender);
}

void CCCoreDocView::selectAll(QObject*)
{
    CFTACoreView* view = ftCoreView();
    if (!view)
        return;
    view->selectAll();
    for (CFTComponent* c : view->getSelection())
        invalidateObject(c);
    selectionChanged();
}

void CCCoreDocView::sendToOtherLayer(QObject*)
{
    CFTACoreView* view = ftCoreView();
    if (!view)
        return;
    // The stack is taken in document order, not in the order of selection, so the objects can keep
    // their relative order on the other layer.
    const ComponentList stack = view->getSelComponentsWithDocZOrder();
    if (stack.empty())
        return;
    const bool fromBack = view->isBack();
    // Works from the end of the stack down, so the neighbour recorded for undo is not a stack
    // member still waiting to be removed. Passing false for the sub-components moves whole linked
    // texts, where true could remove just their frames.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        deleteObjectDeselectWithSubComponents(*it, true, false);
    // Goes forward through the stack without a neighbour to insert before, which keeps the stack's
    // order. The target is the layer not being edited, so the insertion selects nothing there.
    for (CFTComponent* c : stack)
        insertObjectSideIsBackDocumentIndexSelectBehindCompInZorder(
            c, view->getCurrentSideSmart(), !fromBack, currentDesignElementIndex(), false, nullptr);
    setActionName(fromBack ? "SEND_TO_FOREGROUND" : "SEND_TO_BACKGROUND");
}
