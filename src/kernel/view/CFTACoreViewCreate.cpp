// Creating objects with the tools of the editing view, the z-order commands
// and the guideline list commands.

#include "kernel/view/CFTACoreView.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDocumentController.h"
#include "kernel/model/CFTExtPicture.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTLayoutGuideline.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextServices.h"
#include "platform/Localization.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns presses and drag steps of the creation tools into new objects on the edited page, and
// passes z-order and guideline commands on to a document. A press either makes its object at once
// or leaves the view in omPressedCreate, where later drag steps call dragStepCreate until
// something is made. Components that the view places itself go through addToCurrentList, which
// hands them to the document or deletes them, so a null answer leaves nothing to free. Pictures
// and backgrounds skip that step and stay with the caller. After a successful drag creation the
// gesture goes on as a resize of the new object by the handle in mnOperDot.
constexpr compType kEllipse = compType(17);
// Size in design units of a linked text frame made by a release in omPressedCreate, when no drag
// step has made one.
constexpr double kFrameWidth = 100.0;
constexpr double kFrameHeight = 50.0;

} // namespace

// ---- Adding to the edited list ----

CFTComponent* CFTACoreView::addToCurrentList(CFTComponent* c)
{
    // Takes over the object: it ends up on the edited list or is deleted here. Callers must go on
    // with the answered pointer and not with the one they passed in.
    if (!c)
        return nullptr;
    if (CFTACoreDoc* doc = getCurrentDocument())
        doc->AddObject(c, mnSide, mbIsBack, mbIsMasterPage, getCurrentSideSmart(), nullptr);
    // Membership in the list is the test of success, so a missing document and a refused object
    // end the same way: the object is not found and is deleted.
    const ComponentList& list = GetCurrentComponents();
    if (std::find(list.begin(), list.end(), c) == list.end()) {
        delete c;
        return nullptr;
    }
    return c;
}

// Converts 5 screen points to design units: 2.5 at scale 2, 10 at scale 0.5. A zero, negative,
// infinite or NaN scale counts as 1, which keeps the division valid and the threshold finite.
double CFTACoreView::dragThreshold() const
{
    const double scale = mpDrawer->mdScale;
    return 5.0 / (scale > 0.0 && std::isfinite(scale) ? scale : 1.0);
}

// Adds the whole distance from the press point, not the distance since the last step. With the
// pointer 2 and then 4 units from the press, the total is 6.
void CFTACoreView::accumulateDrag(double& totalX, double& totalY) const
{
    totalX += mdCurrentX - mdPressX;
    totalY += mdCurrentY - mdPressY;
}

// ---- Presses of the creation tools ----

int CFTACoreView::pressCreationTool(CFTComponent* obj, int flags)
{
    int result = 0;
    switch (mToolMode) {
    case tmSimpleText:
        // The old selection has to enter the invalidate list before deselectAll empties it, or its
        // handles would not be redrawn.
        prependSelectionToInval();
        // Three outcomes: a press on a text edits it, a press elsewhere during editing only ends
        // the editing, and otherwise a new text is made at the press point. 0x22 is created (0x2)
        // plus begin editing (0x20).
        if (obj
            && (obj->getType() == ctText || obj->getType() == ctAddressText || obj->getClassID() == ciAddressPanel)) {
            mOperMode = omTextEditing;
            result = 0x20;
        } else if (mOperMode == omTextEditing) {
            mOperMode = omIdle;
        } else if (CFTComponent* text = CreateTextBoxWithMousePos()) {
            mpOperObject = text;
            mOperMode = omTextEditing;
            result = 0x22;
        } else {
            mOperMode = omIdle;
        }
        // The selection follows mpOperObject and not obj. It holds the new text if one was made
        // here, and otherwise whatever it held on entry.
        if (mpOperObject) {
            deselectAll();
            select(mpOperObject);
            addInvalObject(mpOperObject);
        }
        break;
    case tmSelectClick:
        prependSelectionToInval();
        result = 2;
        // A press that ends text editing is used up by that and answers 0 instead of 2.
        if (mOperMode == omTextEditing) {
            mOperMode = omIdle;
            result = 0;
        }
        if (mpOperObject) {
            deselectAll();
            select(mpOperObject);
            addInvalObject(mpOperObject);
        }
        break;
    case tmRectangle:
    case tmLine:
    case tmHorizontalGuideline:
    case tmVerticalGuideline:
    case tmCircle:
        // Nothing is made yet. These tools create on the first drag step, so a click without
        // movement leaves the page as it was.
        mOperMode = omPressedCreate;
        break;
    case tmLinkedText:
    case tmNextFrame:
    case tmPreviousFrame:
        // These tools can make a frame on release without any drag, and that path does not
        // invalidate the old selection, so it is done at the press.
        prependSelectionToInval();
        mOperMode = omPressedCreate;
        break;
    case tmSmartField:
        prependSelectionToInval();
        deselectAll();
        // No object is made here. The flags 0x10000 and 0x2 tell the canvas about the smart field,
        // and the canvas can end the operation through setOperMode.
        mOperMode = omCreating;
        result = 0x10002;
        break;
    case tmCircleText:
        // The circle exists from the press on, so the mode goes straight to omCreating and
        // MouseMove reshapes it without passing through dragStepCreate.
        if (CFTComponent* circle = CreateCircleTextWithMouse()) {
            mpOperObject = circle;
            prependSelectionToInval();
            deselectAll();
            select(circle);
            addInvalObject(circle);
            mOperMode = omCreating;
            result = 1;
        } else {
            mOperMode = omIdle;
        }
        break;
    default:
        break;
    }
    return result;
}

// ---- The first drag steps of a creation ----

int CFTACoreView::dragStepCreate(int flags, double* sx, double* sy)
{
    int result = 0;
    CFTComponent* made = nullptr;
    switch (mToolMode) {
    case tmRectangle:
        made = CreateFilledFieldWithMouse(ctRectangle);
        break;
    case tmCircle:
        made = CreateFilledFieldWithMouse(kEllipse);
        break;
    case tmLine:
        made = CreateSeparatorWithMouse();
        break;
    case tmSimpleText:
        made = CreateTextBoxWithMouse();
        break;
    case tmLinkedText:
        made = CreateTextExtBoxWithMouse();
        break;
    case tmNextFrame:
        // The frame makers may add their own result flags through the pointer, even when they
        // answer null.
        made = AddNextTextExtBoxWithMouse(mnLinkOriginSide, &result);
        break;
    case tmPreviousFrame:
        made = AddPrevTextExtBoxWithMouse(mnLinkOriginSide, &result);
        break;
    case tmHorizontalGuideline:
    case tmVerticalGuideline: {
        if (CFTACoreDoc* doc = getCurrentDocument())
            doc->unlockLayoutGuidelines();
        CFTLayoutGuideline* guideline
            = CreateLayoutGuidelineWithMouse(mToolMode == tmHorizontalGuideline ? gtHorizontal : gtVertical);
        if (guideline) {
            // The guideline is held in mpOperGuideline and mpOperObject is cleared. MoveSelected
            // tests the guideline first and then moves it instead of the selection.
            mOperMode = omGuidelineCreated;
            mpOperObject = nullptr;
            mpOperGuideline = guideline;
            // The guideline stands at the pointer: later steps move it from here.
            mdPressX = mdCurrentX;
            mdPressY = mdCurrentY;
        }
        return result;
    }
    default:
        // A tool that makes nothing by dragging: nothing happens.
        return 0;
    }
    mpOperObject = made;
    if (!made)
        return result;

    // Picks the handle that lies towards the pointer. Bit 8 stands for the side with larger x and
    // bit 2 for the side with larger y: a drag from (10, 10) to (30, 5) gives 13, one to (30, 40)
    // gives 15. A line is dragged by handle 5 in whatever direction it goes.
    if (mToolMode == tmLine)
        mnOperDot = 5;
    else if (mdCurrentX <= mdPressX)
        mnOperDot = mdCurrentY <= mdPressY ? 5 : 7;
    else
        mnOperDot = mdCurrentY <= mdPressY ? 13 : 15;
    // The press point moves to the pointer before startDrag copies it to mdLastX and mdLastY. The
    // displacement passed below is therefore zero, and resizing begins with the next step.
    mdPressX = mdCurrentX;
    mdPressY = mdCurrentY;
    // Has to be set before startDrag, which passes the mode to StartOperation.
    mOperMode = omCreating;
    prependSelectionToInval();
    deselectAll();
    result |= 4;
    startDrag(flags);
    result |= MoveOperObjectDot(mdCurrentX - mdLastX, mdCurrentY - mdLastY, flags, sx, sy) | 1;
    return result;
}

// ---- Creation operations ----

CFTComponent* CFTACoreView::CreateFilledFieldWithMouse(compType type)
{
    return createSeed(type, true);
}

CFTComponent* CFTACoreView::CreateFieldWithMouse(compType type)
{
    return createSeed(type, false);
}

// A 1 x 1 shape of the kind at the smaller corner of the press and the
// pointer, styled by the element's default box settings.
CFTComponent* CFTACoreView::createSeed(compType type, bool filled)
{
    // The defaults come from the document, so without one no shape is made.
    CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    const double x = std::min(mdPressX, mdCurrentX);
    const double y = std::min(mdPressY, mdCurrentY);
    CFTComponent* shape = filled ? new CFTFilledBasicShape(x, y, 1.0, 1.0, doc->getDefComponentBox())
                                 : new CFTBoxField(x, y, 1.0, 1.0, doc->getDefComponentBox());
    shape->setType(type);
    return addToCurrentList(shape);
}

CFTComponent* CFTACoreView::CreateSeparatorWithMouse()
{
    // A separator is an unfilled box field with a diagonal line type, spanned by its rectangle
    // like the other shapes.
    return CreateFieldWithMouse(ctLeftDiagonalLine);
}

CFTComponent* CFTACoreView::CreateTextBoxWithMouse()
{
    CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    // Unlike the 1 x 1 shapes, the box gets the full dragged size at once. Press (10, 20) and
    // pointer (4, 26) give origin (4, 20) and size 6 x 6.
    CFTComponent* text
        = CFTTextServices::shared().newTextBox(std::min(mdPressX, mdCurrentX), std::min(mdPressY, mdCurrentY),
            std::fabs(mdCurrentX - mdPressX), std::fabs(mdCurrentY - mdPressY), doc->getDefComponentText());
    return addToCurrentList(text);
}

CFTComponent* CFTACoreView::CreateTextBoxWithMousePos()
{
    CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    // The text starts with a localized label, so it has content before the user types.
    const CDDString label(Localization::text("Simple text"));
    CFTComponent* text = CFTTextServices::shared().newAddressText(
        mdPressX, mdPressY, tcSimpleText, &label, doc->getDefComponentText());
    return addToCurrentList(text);
}

CFTComponent* CFTACoreView::CreateTextExtBoxWithMouse()
{
    accumulateDrag(mdTextExtTotalX, mdTextExtTotalY);
    const double threshold = dragThreshold();
    // Both directions must reach the threshold. At scale 1, a pointer 3 and then 6 units away on
    // both axes gives totals of 3 (null, kept for the next step) and then 9, which makes a 9 x 9
    // frame.
    if (std::fabs(mdTextExtTotalX) < threshold || std::fabs(mdTextExtTotalY) < threshold)
        return nullptr;
    const double width = std::fabs(mdTextExtTotalX);
    const double height = std::fabs(mdTextExtTotalY);
    // Cleared once used, so that a later linked text does not start from these totals.
    mdTextExtTotalX = mdTextExtTotalY = 0.0;
    return createTextExt(mdPressX, mdPressY, width, height);
}

CFTComponent* CFTACoreView::CreateTextExtBoxWithMousePos()
{
    return createTextExt(mdPressX, mdPressY, kFrameWidth, kFrameHeight);
}

CFTComponent* CFTACoreView::createTextExt(double x, double y, double width, double height)
{
    if (!getCurrentDocument())
        return nullptr;
    CFTTextServices& text = CFTTextServices::shared();
    CFTComponent* ext = text.newTextExt(x, y);
    if (!ext)
        return nullptr;
    // The frame is set up before the text joins the list, so the document receives a text that
    // already has its one block.
    text.InitWithOneTextBlockHavingOrigin(ext, x, y, width, height);
    return addToCurrentList(ext);
}

// The base view adds no frames to a linked text. Null keeps a drag in omPressedCreate and makes a
// release report nothing created; a derived view overrides these four methods.
CFTComponent* CFTACoreView::AddPrevTextExtBoxWithMouse(int, int*)
{
    return nullptr;
}

CFTComponent* CFTACoreView::AddNextTextExtBoxWithMouse(int, int*)
{
    return nullptr;
}

CFTComponent* CFTACoreView::AddPrevTextExtBoxWithMousePos(int, int*)
{
    return nullptr;
}

CFTComponent* CFTACoreView::AddNextTextExtBoxWithMousePos(int, int*)
{
    return nullptr;
}

CFTComponent* CFTACoreView::CreatePicture(const CDDPicture& picture)
{
    // The picture belongs to the caller until it is added to a list. The 1 x 1 rectangle at (1, 1)
    // is a placeholder that the canvas replaces.
    auto* component = new CFTPicture(picture);
    component->SetOrigin(1.0, 1.0);
    component->SetSize(1.0, 1.0);
    return component;
}

CFTComponent* CFTACoreView::CreateBackground(const CDDPicture& picture)
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    // Covers the whole document from (0, 0). It is not added to a list, so the caller has to place
    // or delete it.
    auto* component = new CFTExtPicture(picture);
    component->SetOrigin(0.0, 0.0);
    component->SetSize(doc->getDocumentSizeX(0), doc->getDocumentSizeY(0));
    return component;
}

CFTComponent* CFTACoreView::CreateBarcodeWithMousePos()
{
    return nullptr;
}

// ---- Circle text around the element's centre ----

void CFTACoreView::circleTextThroughPoint(CFTComponent* circle, double px, double py, bool dragStep)
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc || !circle)
        return;
    // The centre is fixed by the document size and the radius is the distance to the point. With a
    // 200 x 100 document and the point (101, 20), the centre is (101, 50) and r is 30, giving
    // origin (71, 20) and size 60 x 60.
    const float cx = float(doc->getDocumentSizeX(0) * 0.5 + 1.0);
    const float cy = float(doc->getDocumentSizeY(0) * 0.5);
    const float r = float(std::hypot(px - cx, py - cy));
    circle->SetOrigin(cx - r, cy - r);
    circle->SetSize(2 * r, 2 * r);
    // The direction flips with the side of the centre on which the point lies: true while py is
    // smaller than cy. On drag steps the class is checked first, because the object being dragged
    // was not necessarily made by this call.
    if (!dragStep || circle->getClassID() == ciCircleText)
        CFTTextServices::shared().SetRightTextDirection(circle, cy > py);
}

CFTComponent* CFTACoreView::CreateCircleTextWithMouse()
{
    CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return nullptr;
    // This origin is temporary. circleTextThroughPoint replaces it with the circle through the
    // press point before the object is added.
    CFTComponent* circle = CFTTextServices::shared().newCircleText(
        std::min(mdPressX, mdCurrentX), std::min(mdPressY, mdCurrentY), doc->getDefComponentText());
    if (!circle)
        return nullptr;
    circleTextThroughPoint(circle, mdPressX, mdPressY, false);
    return addToCurrentList(circle);
}

// ---- Guidelines ----

CFTLayoutGuideline* CFTACoreView::CreateLayoutGuidelineWithMouse(guidelineType type)
{
    // A vertical guideline needs just an x position, any other type just a y position.
    auto* guideline = new CFTLayoutGuideline(type, type == gtVertical ? mdCurrentX : mdCurrentY);
    // A refused guideline is still owned here and has to be deleted; an accepted one must not be.
    if (!AddLayoutGuideline(guideline, mnSide)) {
        delete guideline;
        return nullptr;
    }
    // Turns guidelines on so that the one being dragged can be seen.
    // CreateLayoutGuidelineWithOrigin leaves the visibility as it is.
    SetLayoutGuidelinesVisible(true);
    return guideline;
}

CFTLayoutGuideline* CFTACoreView::CreateLayoutGuidelineWithOrigin(guidelineType type, double position, int)
{
    auto* guideline = new CFTLayoutGuideline(type, position);
    if (!AddLayoutGuideline(guideline, mnSide)) {
        delete guideline;
        return nullptr;
    }
    return guideline;
}

bool CFTACoreView::AddLayoutGuideline(CFTLayoutGuideline* guideline, int page)
{
    return AddLayoutGuideline(guideline, page, mbIsMasterPage, mnMasterPage);
}

// The page argument is ignored here and in the matching delete: the side is mnSide. To work on
// another page, call setSide first.
bool CFTACoreView::AddLayoutGuideline(CFTLayoutGuideline* guideline, int, bool isMaster, int masterIndex)
{
    CFTACoreDoc* doc = getCurrentDocument();
    return doc && doc->AddLayoutGuideline(guideline, mnSide, isMaster, masterIndex);
}

bool CFTACoreView::DeleteLayoutGuideline(CFTLayoutGuideline* guideline, int page)
{
    return DeleteLayoutGuideline(guideline, page, mbIsMasterPage, mnMasterPage);
}

bool CFTACoreView::DeleteLayoutGuideline(CFTLayoutGuideline* guideline, int, bool isMaster, int masterIndex)
{
    CFTACoreDoc* doc = getCurrentDocument();
    return doc && doc->DeleteLayoutGuideline(guideline, mnSide, isMaster, masterIndex);
}

void CFTACoreView::DeleteCurrentLayoutGuidelines()
{
    if (CFTACoreDoc* doc = getCurrentDocument())
        doc->DeleteLayoutGuidelines(mnSide, mbIsMasterPage, mnMasterPage);
}

// ---- Z-order ----

void CFTACoreView::SendToFront(int side, bool isBack, CFTComponent* c, unsigned documentIndex, bool isMaster)
{
    // The index selects the document through the controller, so it need not be the current one.
    // Without a controller or a document the command does nothing; this holds for all four z-order
    // methods.
    if (CFTACoreDoc* doc = mpController ? mpController->getDocument(int(documentIndex)) : nullptr)
        doc->SendToFront(side, isBack, c, isMaster);
}

void CFTACoreView::StepToFront(int side, bool isBack, CFTComponent* c, unsigned documentIndex)
{
    // The single-step commands pass no master page flag, unlike SendToFront and SendToBack.
    if (CFTACoreDoc* doc = mpController ? mpController->getDocument(int(documentIndex)) : nullptr)
        doc->StepToFront(side, isBack, c);
}

void CFTACoreView::StepToBack(int side, bool isBack, CFTComponent* c, unsigned documentIndex)
{
    if (CFTACoreDoc* doc = mpController ? mpController->getDocument(int(documentIndex)) : nullptr)
        doc->StepToBack(side, isBack, c);
}

void CFTACoreView::SendToBack(int side, bool isBack, CFTComponent* c, unsigned documentIndex, bool isMaster)
{
    if (CFTACoreDoc* doc = mpController ? mpController->getDocument(int(documentIndex)) : nullptr)
        doc->SendToBack(side, isBack, c, isMaster);
}
