/*
 * Turns presses on the page or master page being edited into a picked element, a selection and an
 * operation mode. A press looks for a handle first, then a guideline, then an element from the top
 * of the list down, and the tool's press routine then changes the selection. Elements whose
 * selection or highlight changes are gathered in mInvalObjects, so the old selection has to be
 * copied there before it is cleared. The lists themselves stay in the document, which is asked for
 * them on each call. The same selection also feeds the handle drawing, the cursor rectangles and
 * the common bounding box.
 */
#include "kernel/view/CFTACoreView.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTDocumentController.h"
#include "kernel/model/CFTLayoutGuideline.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/text/CDDWrappingPath.h"

#include <algorithm>

namespace {

// Handle numbers that MouseLDown treats as the start of a link; other handle numbers of a single
// element start an ordinary handle press.
constexpr int kPrevLinkDot = 29;
constexpr int kNextLinkDot = 31;

// The list getters return references, so without a document they need an empty list that outlives
// the call.
const CFTACoreView::ComponentList& noComponents()
{
    static const CFTACoreView::ComponentList list;
    return list;
}

const CFTACoreView::GuidelineList& noGuidelines()
{
    static const CFTACoreView::GuidelineList list;
    return list;
}

bool contains(const CFTACoreView::ComponentList& list, const CFTComponent* c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Whether a picture component holds data of a live link to the application
// it was edited in.
bool pictureHasLiveLink(CFTComponent* component)
{
    auto* picture = dynamic_cast<CFTPicture*>(component);
    return picture && picture->getData() && picture->getData()->hasLiveLinkData();
}

} // namespace

// The crop query is set on the class, not on one picture. The lambda captures nothing and asks the
// view it is given, so it does not depend on this view staying alive. The drawer made here is
// owned and deleted by the destructor; the controller is not.
CFTACoreView::CFTACoreView(CFTDocumentController* controller)
    : mpController(controller)
    , mpDrawer(new CDDDrawer(true))
{
    // A picture's handle drag crops while the view shows crop handles.
    CFTPicture::setCropHandlesQuery([](const CFTACoreView* view) { return view && view->getCropHandles(); });
}

CFTACoreView::~CFTACoreView()
{
    delete mpDrawer;
}

// ---- Current element, page and lists ----

CFTACoreDoc* CFTACoreView::getCurrentDocument() const
{
    // Null without a controller, and the callers here treat that like an empty document.
    return mpController ? mpController->getCurrentDocument() : nullptr;
}

int CFTACoreView::getCurrentSideSmart() const
{
    // Gives the index that goes with mbIsMasterPage: the master's index while a master is edited,
    // else the page's. The two must be passed on together, or the index is looked up among the
    // wrong kind of pages.
    return mbIsMasterPage ? mnMasterPage : mnSide;
}

// The result refers to the document's own list, so copy it before sorting or before doing
// something that may change the document.
const CFTACoreView::ComponentList& CFTACoreView::GetCurrentComponents() const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return noComponents();
    return doc->GetComponents(mnSide, mbIsBack, mbIsMasterPage, getCurrentSideSmart());
}

// Ignores master editing: it reads the page mnSide, front or back as asked, even while a master is
// on screen.
const CFTACoreView::ComponentList& CFTACoreView::GetSelectedDocumentComponents(bool isBack) const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return noComponents();
    return doc->GetComponents(mnSide, isBack, false, mnSide);
}

const CFTACoreView::GuidelineList& CFTACoreView::GetLayoutGuidelines() const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return noGuidelines();
    return doc->GetLayoutGuidelines(getCurrentSideSmart(), mbIsMasterPage);
}

// These are the guidelines of the master behind page mnSide, whichever page is being edited; the
// list is empty when that page has no master.
const CFTACoreView::GuidelineList& CFTACoreView::GetMasterLayoutGuidelinesByCurrentPage() const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc || !doc->doesPageHasMasterPage(mnSide))
        return noGuidelines();
    return doc->GetLayoutGuidelines(doc->getMasterPageIndexForPage(mnSide), true);
}

bool CFTACoreView::LayoutGuidelinesVisible() const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    return doc && doc->LayoutGuidelinesVisible();
}

void CFTACoreView::SetLayoutGuidelinesVisible(bool flag)
{
    if (CFTACoreDoc* doc = getCurrentDocument())
        doc->SetLayoutGuidelinesVisible(flag);
}

bool CFTACoreView::SerializeComponents(CDDArchive& archive, const ComponentList* list) const
{
    // A null list means the elements being edited. The list is copied, but the pointers in it
    // still lead to the document's own elements.
    ComponentList components = list ? *list : GetCurrentComponents();
    return CFTACoreDoc::SerializeComponents(archive, components, true);
}

CFTComponent* CFTACoreView::mostTopInZOrder(const ComponentList& list) const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    return doc ? doc->mostTopInZOrder(list, getCurrentSideSmart(), mbIsBack, mbIsMasterPage) : nullptr;
}

CFTComponent* CFTACoreView::higherCompInZOrder(const CFTComponent* c) const
{
    const CFTACoreDoc* doc = getCurrentDocument();
    return doc ? doc->higherCompInZOrder(c, getCurrentSideSmart(), mbIsBack, mbIsMasterPage) : nullptr;
}

// mnSide is left alone, so ending master editing returns to the page that was current before.
void CFTACoreView::setMasterPage(bool edited, int index)
{
    mbIsMasterPage = edited;
    mnMasterPage = index;
}

void CFTACoreView::setToolMode(toolMode tool)
{
    mToolMode = tool;
    mbBindToolMode = false;
}

// Differs from setToolMode only in the flag, which the next setToolMode call clears;
// isBindToolMode is therefore true just for a tool chosen here.
void CFTACoreView::bindToolMode(toolMode tool)
{
    mToolMode = tool;
    mbBindToolMode = true;
}

bool CFTACoreView::isBindToolMode(toolMode tool) const
{
    return mbBindToolMode && mToolMode == tool;
}

bool CFTACoreView::isLinkedText(const CFTComponent* c)
{
    return c && c->getClassID() == ciExtendedText;
}

// ---- Virtual operations ----

bool CFTACoreView::IsValidInterface() const
{
    return true;
}

bool CFTACoreView::isSelected(const CFTComponent* c) const
{
    return contains(mSelection, c);
}

// The base version ends nothing and only reports the pressed element. The deselecting methods call
// it before they change the selection, so an override still finds the element selected.
CFTComponent* CFTACoreView::endEditText()
{
    return mpOperObject;
}

// Moves the four corners by dx, dy, turns them about cx, cy and returns the upright box around
// them. A 10 by 20 rectangle turned by a right angle gives a box 20 wide and 10 high. The centre
// is not shifted, so it must already be in the coordinates that hold after the move.
QRectF CFTACoreView::wrapQueryRect(NSRect rect, double dx, double dy, double cx, double cy, double angle)
{
    double xs[4] = { rect.origin.x, rect.origin.x + rect.size.width, rect.origin.x + rect.size.width, rect.origin.x };
    double ys[4] = { rect.origin.y, rect.origin.y, rect.origin.y + rect.size.height, rect.origin.y + rect.size.height };
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        xs[i] += dx;
        ys[i] += dy;
        if (angle != 0.0)
            rotatePoint(&xs[i], &ys[i], angle, cx, cy);
        // The first corner sets all four limits; starting from the zeros would pull the origin
        // into the box.
        minX = i ? std::min(minX, xs[i]) : xs[i];
        maxX = i ? std::max(maxX, xs[i]) : xs[i];
        minY = i ? std::min(minY, ys[i]) : ys[i];
        maxY = i ? std::max(maxY, ys[i]) : ys[i];
    }
    return QRectF(float(minX), float(minY), float(maxX - minX), float(maxY - minY));
}

// Collects the wrapping paths that a text has to flow around. It finds the list holding the text
// that owns the container, then takes paths only from elements later in that list, which lie above
// the text. The answer is empty without a document or when no list holds the text.
std::vector<CDDWrappingPath*> CFTACoreView::GetIntersectPathForRect(
    NSRect rect, double dx, double dy, double cx, double cy, double angle, void* textContainer, textWrap mode) const
{
    std::vector<CDDWrappingPath*> answer;
    const CFTACoreDoc* doc = getCurrentDocument();
    if (!doc)
        return answer;

    const QRectF query = wrapQueryRect(rect, dx, dy, cx, cy, angle);

    std::vector<const ComponentList*> lists;
    auto addPage = [&](int index, bool isMaster) {
        lists.push_back(&doc->GetComponents(index, false, isMaster, index));
        lists.push_back(&doc->GetComponents(index, true, isMaster, index));
    };
    if (mbIsMasterPage) {
        addPage(mnMasterPage, true);
    } else {
        // Text on a master also shows on the pages that use it, so the master's lists are searched
        // along with the page's own.
        if (doc->doesPageHasMasterPage(mnSide))
            addPage(doc->getMasterPageIndexForPage(mnSide), true);
        addPage(mnSide, false);
    }

    const CFTTextServices& text = CFTTextServices::shared();
    for (const ComponentList* list : lists) {
        const auto owner = std::find_if(list->begin(), list->end(),
            [&](const CFTComponent* c) { return isLinkedText(c) && text.hasTextContainer(c, textContainer); });
        if (owner == list->end())
            continue;
        // Runs from the top of the list down and stops at the text itself, so for the list A,
        // text, B, C it visits C, then B. The owner was found in this same list, which is why no
        // end check is needed.
        for (auto it = list->rbegin(); *it != *owner; ++it) {
            for (CDDWrappingPath* path : (*it)->GetPathForTextWrap(mpDrawer)) {
                if (!path || path->getWrapType() == twNone)
                    continue;
                if (!path->getPath().boundingRect().intersects(query))
                    continue;
                // twAll accepts each wrap type except twNone, which was dropped above; another
                // mode must match exactly.
                if (path->getWrapType() == mode || mode == twAll)
                    answer.push_back(path);
            }
        }
        // Only the list that holds the text counts, so elements of the other side or of the master
        // do not push it aside.
        break;
    }
    return answer;
}

// ---- Selection ----

void CFTACoreView::select(CFTComponent* c)
{
    if (c && !isSelected(c))
        mSelection.push_back(c);
}

void CFTACoreView::deselect(const CFTComponent* c)
{
    if (!c || !isSelected(c))
        return;
    // Comes before the removal, while the element still counts as selected.
    endEditText();
    mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), c), mSelection.end());
}

void CFTACoreView::deselectAll()
{
    // Ends text editing once per selected element and not at all for an empty selection. The size
    // is read again on each pass, so an override that shortens the selection does not upset the
    // loop.
    for (size_t i = 0; i < mSelection.size(); ++i)
        endEditText();
    mSelection.clear();
}

void CFTACoreView::selectAll()
{
    deselectAll();
    // A copy, because sorting must not change the document's order. The order made here becomes
    // the order of mSelection, and the stable sort keeps document order for elements that compare
    // equal.
    ComponentList ordered = GetCurrentComponents();
    std::stable_sort(ordered.begin(), ordered.end(), CFTComponent::nearerToTopLeftCorner);
    for (CFTComponent* c : ordered) {
        if (c->IsHidden())
            continue;
        select(c);
        // A linked text counts as selected through its blocks, so its content is selected too;
        // otherwise the next press on it could find no blocks and drop it.
        if (isLinkedText(c))
            c->selectAll();
    }
}

// True when the selection is handled as one group with a common box: several elements, or a single
// linked text with more than one selected block. Picking, drawing and cursor rectangles all ask
// this, so that the handles shown are the ones that can be hit.
bool CFTACoreView::isSmartSelectionMode() const
{
    if (mSelection.size() > 1)
        return true;
    if (mSelection.size() == 1 && isLinkedText(mSelection.front()))
        return CFTTextServices::shared().getSelectedBlocks(mSelection.front()).size() > 1;
    return false;
}

// mSelection keeps the order in which elements were added; walking the document's list instead
// gives the selected ones in document order.
CFTACoreView::ComponentList CFTACoreView::getSelComponentsWithDocZOrder() const
{
    ComponentList answer;
    for (CFTComponent* c : GetCurrentComponents())
        if (isSelected(c))
            answer.push_back(c);
    return answer;
}

CFTACoreView::ComponentList CFTACoreView::getRespondingComponentsForSituation(
    ft_situation situation, bool fromSelection) const
{
    return CFTComponent::GetRespondingComponentsFromComponents(
        fromSelection ? mSelection : GetCurrentComponents(), situation);
}

// Measures only the selected elements that respond to the geometry situation. Edges of 10 and 50
// give a width of 40. If one of the pointers is null, none of the four values is written.
void CFTACoreView::getSelObjectsRect(double* x, double* y, double* width, double* height) const
{
    double left = 0, top = 0, right = 0, bottom = 0;
    CFTACoreDoc::GetBoundForComponents(
        &left, &top, &right, &bottom, getRespondingComponentsForSituation(ftGeometrySituation, true));
    if (!x || !y || !width || !height)
        return;
    *x = left;
    *y = top;
    *width = right - left;
    *height = bottom - top;
}

void CFTACoreView::addInvalObject(CFTComponent* c)
{
    if (c && !contains(mInvalObjects, c))
        mInvalObjects.push_back(c);
}

// Must run before the selection is cleared, or the elements losing their handles are no longer
// known. Unlike addInvalObject it does not check for duplicates.
void CFTACoreView::prependSelectionToInval()
{
    mInvalObjects.insert(mInvalObjects.begin(), mSelection.begin(), mSelection.end());
}

// ---- Picking ----

CFTComponent* CFTACoreView::PickDot(double x, double y, int* dot)
{
    const double t = tolerance();
    if (!isSmartSelectionMode()) {
        for (CFTComponent* c : mSelection) {
            *dot = c->PickMyDot(x, y, t);
            if (*dot > 0)
                return c;
        }
        return nullptr;
    }
    double x0 = 0, y0 = 0, w = 0, h = 0;
    getSelObjectsRect(&x0, &y0, &w, &h);
    *dot = CFTComponent::PickDot(x, y, t, x0, y0, w, h);
    return nullptr;
}

CFTLayoutGuideline* CFTACoreView::PickLayoutGuideline(double x, double y, bool& selected, actionType& action, int flags)
{
    if (!LayoutGuidelinesVisible())
        return nullptr;
    selected = false;
    const GuidelineList& guidelines = GetLayoutGuidelines();
    // Backwards, so that the guideline later in the list wins where two lie together.
    for (auto it = guidelines.rbegin(); it != guidelines.rend(); ++it)
        if (CFTLayoutGuideline* hit = (*it)->PickMe(x, y, selected, tolerance(), action, flags))
            return hit;
    return nullptr;
}

// Without Command the topmost hit wins. With Command the pick moves down through the elements
// under the point: for C over B over A, a selected C leads to B, and a selected A leads back to C.
// Going round is reported as atCycle.
CFTComponent* CFTACoreView::PickObject(double x, double y, bool& selected, actionType& action, int flags)
{
    selected = false;
    const bool cycle = (flags & kCommandKey) != 0;
    CFTComponent* first = nullptr;
    CFTComponent* lastSelected = nullptr;
    const ComponentList& list = GetCurrentComponents();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CFTComponent* c = *it;
        selected = isSelected(c);
        CFTComponent* hit = c->PickMe(x, y, selected, tolerance(), action, flags);
        if (!hit)
            continue;
        if (!cycle)
            return hit;
        // Asked of the hit rather than of the list element, since PickMe returns a component of
        // its own choosing.
        const bool hitSelected = isSelected(hit);
        if (!first)
            first = hit;
        // The first unselected hit below a selected one is the next in the cycle.
        if (!hitSelected && lastSelected) {
            action = atCycle;
            return hit;
        }
        if (hitSelected)
            lastSelected = hit;
    }
    // Reached when nothing unselected lies below the selected hit. The topmost hit is returned; if
    // it is itself the last selected one, the pick has not moved and the action stays as PickMe
    // left it.
    if (cycle && first && first != lastSelected)
        action = atCycle;
    return first;
}

CFTComponent* CFTACoreView::TestObject(double x, double y, bool& selected, bool fromSelection)
{
    selected = false;
    const ComponentList list = getRespondingComponentsForSituation(ftStylingSituation, fromSelection);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (CFTComponent* hit = (*it)->TestMe(x, y, selected, tolerance()))
            return hit;
    return nullptr;
}

CFTComponent* CFTACoreView::HighlightedObject(double x, double y, bool& selected)
{
    selected = false;
    const ComponentList& list = GetCurrentComponents();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // The action is thrown away, as hovering must not start anything. A hit that cannot be
        // highlighted does not end the search, so an element below it can still be found.
        actionType scratch = atPick;
        CFTComponent* hit = (*it)->PickMe(x, y, selected, tolerance(), scratch, 0);
        if (hit && hit->canHighlighted())
            return hit;
    }
    return nullptr;
}

bool CFTACoreView::UpdateHighlightedObject(double x, double y)
{
    bool selected = false;
    CFTComponent* h = HighlightedObject(x, y, selected);
    if (h == mpHighlighted)
        return false;
    // Both the element losing the highlight and the one gaining it are listed; null, for empty
    // ground, is ignored by addInvalObject. The result is true only when the highlight moved.
    addInvalObject(mpHighlighted);
    addInvalObject(h);
    mpHighlighted = h;
    return true;
}

// ---- Presses ----

int CFTACoreView::MouseLDown(double x, double y, int flags)
{
    CFTComponent* prev = mpOperObject;
    mdPressX = mdCurrentX = x;
    mdPressY = mdCurrentY = y;
    mpOperGuideline = nullptr;
    mdTextExtTotalX = mdTextExtTotalY = 0.0;
    mdNextFrameTotalX = mdNextFrameTotalY = 0.0;
    mdPrevFrameTotalX = mdPrevFrameTotalY = 0.0;
    // Taken from the element pressed before, so a press that follows one on a table starts out as
    // atPickTable.
    actionType action = (prev && prev->getClassID() == ciTable) ? atPickTable : atPick;

    // Cleared first because PickDot leaves it alone when nothing is selected.
    mnOperDot = 0;
    mpOperObject = PickDot(x, y, &mnOperDot);

    if (mToolMode == tmTool12)
        return 0x20000;

    int result = 0;
    if (mpOperObject) {
        if (mnOperDot == kPrevLinkDot || mnOperDot == kNextLinkDot) {
            mpLinkOrigin = mpOperObject;
            mnLinkOriginSide = getCurrentSideSmart();
            mOperMode = mnOperDot == kPrevLinkDot ? omPressedPrevLink : omPressedNextLink;
        } else {
            mOperMode = omPressedHandle;
        }
    } else {
        bool selected = false;
        mpOperGuideline = PickLayoutGuideline(x, y, selected, action, flags);
        if (!mpOperGuideline)
            mpOperObject = PickObject(x, y, selected, action, flags);
        CFTComponent* obj = mpOperObject;

        // These actions of an already selected address panel return before the selection and
        // mOperMode are touched.
        if (obj && isSelected(obj) && action != atPick && obj->getClassID() == ciAddressPanel) {
            if (action == atAddressPanel5)
                return 0x200;
            if (action == atAddressPanel4)
                return 0x100;
            return 0;
        }
        if (obj != prev) {
            addInvalObject(obj);
            mbCropHandles = false;
        }
        // The margin belongs to the element only once it is selected; before that, a press there
        // counts as one on empty ground.
        if (action == atSelectionMargin && obj && !isSelected(obj))
            mpOperObject = nullptr;

        result = mToolMode == tmSelection ? pressSelectionTool(mpOperObject, action, x, y, flags)
                                          : pressCreationTool(mpOperObject, flags);
    }
    // A group handle comes back from PickDot without an element, so the branch above has run and
    // may have set another mode. The handle has to win here.
    if (isSmartSelectionMode() && mnOperDot != 0)
        mOperMode = omPressedHandle;
    return result;
}

// A press of the selection tool once picking is done.
int CFTACoreView::pressSelectionTool(CFTComponent* obj, actionType action, double x, double y, int flags)
{
    const bool shift = (flags & kShiftKey) != 0;
    if (!obj) {
        mOperMode = mpOperGuideline ? omPressedGuideline : omPressedEmpty;
        return 0;
    }
    if (isLinkedText(obj) && mnOperDot == 0) {
        if (!shift && !isSelected(obj)) {
            prependSelectionToInval();
            deselectAll();
        }
        // Whether a linked text belongs to the selection follows its blocks: with none selected it
        // is taken out, else it is put in. This is read after deselectAll, so it reflects the
        // state at that point.
        if (CFTTextServices::shared().getSelectedBlocks(obj).empty())
            deselect(obj);
        else
            select(obj);
        addInvalObject(obj);
        mOperMode = omPressedObject;
        return 4;
    }
    // With a group handle under the pointer the selection must stay as it is, since the handle
    // acts on the whole group.
    if (mnOperDot != 0 || obj->canPickSubComponents()) {
        mOperMode = omPressedObject;
        return 0;
    }
    mOperMode = omPressedObject;
    if (!isSelected(obj)) {
        if (!shift) {
            prependSelectionToInval();
            deselectAll();
        }
        select(obj);
        addInvalObject(obj);
        return 4;
    }
    int result = 0;
    // Shift removes the element only on a plain pick; a press that meant some other action keeps
    // it selected.
    if (shift && (action == atPick || action == atPickTable)) {
        deselect(obj);
        addInvalObject(obj);
        result = 4;
    }
    if (obj->getType() == ctAddressPanel && obj->PickText(x, y, 0)) {
        result |= 0x20;
        addInvalObject(obj);
        mOperMode = omTextEditing;
    }
    return result;
}

// The kind of element decides the result before the tool does, so pictures and smart fields answer
// under each tool. What is left goes into text editing, with the element as the sole selection.
int CFTACoreView::MouseLDoubleClick(double x, double y, int flags)
{
    bool selected = false;
    actionType action = atPick;
    CFTComponent* obj = PickObject(x, y, selected, action, flags);
    if (!obj)
        return 0;
    mpOperObject = obj;
    if (action == atSelectionMargin && obj->getClassID() == ciAddressPanel) {
        mpOperObject = nullptr;
        return 0;
    }
    const bool command = (flags & kCommandKey) != 0;
    if (obj->getType() == ctPicture) {
        // Tested before Command, so a live link gives its own result with or without that key.
        if (pictureHasLiveLink(obj))
            return 0x100000;
        return command ? 0 : 0x80;
    }
    if (obj->getClassID() == ciFilledSquareField && obj->GetFillingType() == fiPicture)
        return command ? 0 : 0x80;
    if (obj->getType() == ctSmartField)
        return 0x10000;
    if (mToolMode != tmSelection && mToolMode != tmSimpleText)
        return 0;
    mOperMode = omTextEditing;
    prependSelectionToInval();
    deselectAll();
    // Clears the selection inside the element as well, so text editing starts without one left
    // from before.
    obj->deselectAll();
    select(obj);
    addInvalObject(obj);
    return 0x20;
}

// Guidelines come before elements, as in a left press. An element already selected keeps the whole
// selection and gives 0, unless it can be highlighted; an unselected one replaces the selection,
// or joins it with Shift. A press on a guideline or on empty ground clears the selection.
int CFTACoreView::MouseRDown(double x, double y, int flags)
{
    actionType action = (mpOperObject && mpOperObject->getClassID() == ciTable) ? atPickTable : atPick;
    mpOperObject = nullptr;
    bool selected = false;
    mpOperGuideline = PickLayoutGuideline(x, y, selected, action, flags);
    if (!mpOperGuideline)
        mpOperObject = PickObject(x, y, selected, action, flags);
    CFTComponent* obj = mpOperObject;
    if (obj) {
        if (isSelected(obj) && !obj->canHighlighted())
            return 0;
        if (!(flags & kShiftKey)) {
            prependSelectionToInval();
            deselectAll();
        }
        select(obj);
        addInvalObject(obj);
        return 4;
    }
    prependSelectionToInval();
    deselectAll();
    return 4;
}

// ---- Selection handles and cursor rectangles ----

void CFTACoreView::DrawSelection()
{
    if (!isSmartSelectionMode()) {
        for (CFTComponent* c : mSelection)
            c->DrawSelection(mpDrawer, this);
        return;
    }
    const double t = tolerance();
    double x = 0, y = 0, w = 0, h = 0;
    getSelObjectsRect(&x, &y, &w, &h);
    // Eight handles on a grid of three by three, without the centre. For a box of 100 by 40 at the
    // origin and a tolerance of 6, i = 2 and j = 1 puts the dot at 97, 17, centred on the right
    // edge.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1)
                mpDrawer->DrawDot(x + i * w / 2 - t / 2, y + j * h / 2 - t / 2, t, t);
}

int CFTACoreView::getCursorRectsByType(cursorType type, SRect* rects, CFTComponent& component)
{
    const double half = tolerance() / 2;
    if (!isSmartSelectionMode())
        return component.getCursorRectsByType(type, rects, half, prAllCorners);
    double x = 0, y = 0, w = 0, h = 0;
    getSelObjectsRect(&x, &y, &w, &h);
    // The same common box as in DrawSelection, so the cursor changes where the handles are drawn.
    // The box stays upright even around turned elements, hence the angle of 0.
    return CFTComponent::getCursorRectsByType(type, rects, half, x, y, w, h, 0.0, prAllCorners);
}
