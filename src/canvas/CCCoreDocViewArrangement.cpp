// The canvas's arrangement of several objects: edge and centre alignment,
// distribution, grouping and ungrouping.
#include "canvas/CCCoreDocView.h"

#include "canvas/SenderValues.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/view/CFTACoreView.h"

#include <algorithm>

namespace {

// Passed to alignEdges as a plain int, since the enum is local to this file.
enum Edge { kLeft, kRight, kTop, kBottom };

struct DrawRect {
    double left, top, right, bottom;
};

DrawRect drawRectOf(const CFTComponent* c)
{
    // Zeroed first, so a coordinate that GetDrawRect did not write would read as 0 and not as
    // garbage.
    DrawRect r {};
    c->GetDrawRect(&r.left, &r.top, &r.right, &r.bottom, false, false);
    return r;
}

// The default branch stands for the bottom edge, so any value other than the first three is
// treated as kBottom.
double edgeOf(const DrawRect& r, int edge)
{
    switch (edge) {
    case kLeft:
        return r.left;
    case kRight:
        return r.right;
    case kTop:
        return r.top;
    default:
        return r.bottom;
    }
}

} // namespace

// Works in two passes: find the outermost edge, then move each object to it. Left edges at 10, 25
// and 40 give the extreme 10 and moves of 0, -15 and -30. Edges come from the drawn rectangle,
// whereas alignCentres uses origin and size.
void CCCoreDocView::alignEdges(int edge)
{
    const ComponentList objects = respondingComponentsForSituation(ftGeometrySituation);
    if (objects.empty())
        return;
    const bool smallest = edge == kLeft || edge == kTop;
    // Seeded with a real edge, because starting from 0 would win wrongly whenever the edges lie on
    // one side of it.
    double extreme = edgeOf(drawRectOf(objects.front()), edge);
    for (const CFTComponent* c : objects) {
        const double e = edgeOf(drawRectOf(c), edge);
        extreme = smallest ? std::min(extreme, e) : std::max(extreme, e);
    }
    const bool horizontal = edge == kLeft || edge == kRight;
    // The target is fixed before anything moves, so the order of the moves has no effect on the
    // result.
    for (CFTComponent* c : objects) {
        const double delta = extreme - edgeOf(drawRectOf(c), edge);
        moveByDxByDyForObject(horizontal ? delta : 0, horizontal ? 0 : delta, c);
        setActionName("CHANGE_ALIGN_COLUMN");
    }
}

// With vertically set, the objects line up on a vertical line, so their x centres are equalised
// and they move sideways; otherwise the y centres are.
void CCCoreDocView::alignCentres(bool vertically)
{
    const ComponentList objects = respondingComponentsForSituation(ftGeometrySituation);
    if (objects.empty())
        return;
    auto centre = [vertically](const CFTComponent* c) {
        return vertically ? c->GetOriginX() + c->GetSizeX() / 2 : c->GetOriginY() + c->GetSizeY() / 2;
    };
    // A running average, not the mean: each object halves the way to it.
    double line = centre(objects.front());
    // The first object is averaged with itself, which changes nothing, and later objects weigh
    // more. Centres 0, 100 and 200 give 0, 50 and then 125, so the line depends on the list order.
    // For two objects it equals the mean.
    for (const CFTComponent* c : objects)
        line = (line + centre(c)) / 2;
    for (CFTComponent* c : objects) {
        const double delta = line - centre(c);
        moveByDxByDyForObject(vertically ? delta : 0, vertically ? 0 : delta, c);
        setActionName("CHANGE_ALIGN_COLUMN");
    }
}

void CCCoreDocView::alignComponentsLeft(QObject*)
{
    alignEdges(kLeft);
}

void CCCoreDocView::alignComponentsRight(QObject*)
{
    alignEdges(kRight);
}

void CCCoreDocView::alignComponentsTop(QObject*)
{
    alignEdges(kTop);
}

void CCCoreDocView::alignComponentsBottom(QObject*)
{
    alignEdges(kBottom);
}

void CCCoreDocView::alignComponentsCenterVertically(QObject*)
{
    alignCentres(true);
}

void CCCoreDocView::alignComponentsCenterHorizontally(QObject*)
{
    alignCentres(false);
}

void CCCoreDocView::alignComponentsToDocumentCenter(QObject* sender)
{
    CFTACoreDoc* element = ftCoreView() ? ftCoreView()->getCurrentDocument() : nullptr;
    if (!element)
        return;
    // The sender's tag picks the axis, and any tag other than the vertical one means horizontal.
    const bool vertical = SenderValues::tag(sender) == kVerticalCentreTag;
    const double centre = (vertical ? element->getDocumentSizeY(0) : element->getDocumentSizeX(0)) / 2;
    // Objects are centred one by one, not as a block, so their offsets along that axis are lost.
    // In a document 400 wide, an object at 50 with width 100 moves by 200 - 100 = 100.
    for (CFTComponent* c : respondingComponentsForSituation(ftGeometrySituation)) {
        if (vertical)
            moveByDxByDyForObject(0, centre - (c->GetOriginY() + c->GetSizeY() / 2), c);
        else
            moveByDxByDyForObject(centre - (c->GetOriginX() + c->GetSizeX() / 2), 0, c);
    }
    setActionName("CHANGE_ALIGN_COLUMN");
    selectionChanged();
}

// ---- Distribution -------------------------------------------------------------

void CCCoreDocView::distributeSpacing(bool vertically)
{
    ComponentList objects = respondingComponentsForSituation(ftGeometrySituation);
    if (objects.size() < 3)
        return;
    // The sort decides which two objects are the fixed ends. Being stable, it keeps objects that
    // compare equal in their previous order. It reorders the local list, not the document.
    std::stable_sort(objects.begin(), objects.end(),
        vertically ? &CFTComponent::comparePositionByY : &CFTComponent::comparePositionByX);
    auto pos = [vertically](const CFTComponent* c) { return vertically ? c->GetOriginY() : c->GetOriginX(); };
    auto size = [vertically](const CFTComponent* c) { return vertically ? c->GetSizeY() : c->GetSizeX(); };
    const CFTComponent* first = objects.front();
    const double free = pos(objects.back()) - (pos(first) + size(first));
    double inner = 0;
    for (std::size_t i = 1; i + 1 < objects.size(); ++i)
        inner += size(objects[i]);
    // Shares the room left between the ends among one gap fewer than there are objects. Origins 0,
    // 30, 100 with sizes 20, 10, 20 leave 80 free, minus 10 inside, so both gaps are 35 and the
    // middle object goes to 55. If the inner objects need more room than there is, the gap is
    // negative and they overlap evenly.
    const double gap = (free - inner) / double(objects.size() - 1);
    double at = pos(first) + size(first);
    for (std::size_t i = 1; i + 1 < objects.size(); ++i) {
        CFTComponent* c = objects[i];
        const double delta = at + gap - pos(c);
        moveByDxByDyForObject(vertically ? 0 : delta, vertically ? delta : 0, c);
        // Reads the position again after the move, so the next object follows where this one
        // really ended up.
        at = pos(c) + size(c);
    }
    setActionName("MOVE_OBJECT");
}

void CCCoreDocView::distributeCentres(bool vertically)
{
    ComponentList objects = respondingComponentsForSituation(ftGeometrySituation);
    if (objects.size() < 3)
        return;
    std::stable_sort(objects.begin(), objects.end(),
        vertically ? &CFTComponent::comparePositionByY : &CFTComponent::comparePositionByX);
    auto pos = [vertically](const CFTComponent* c) { return vertically ? c->GetOriginY() : c->GetOriginX(); };
    auto size = [vertically](const CFTComponent* c) { return vertically ? c->GetSizeY() : c->GetSizeX(); };
    auto centre = [&](const CFTComponent* c) { return pos(c) + size(c) / 2; };
    const double span = centre(objects.back()) - centre(objects.front());
    // Spaces the centres evenly and disregards sizes, so gaps may differ. Centres 10, 20 and 110
    // give a step of 50, and the middle one goes to 60. The ends come from the position sort, not
    // from a sort by centre.
    const double step = span / double(objects.size() - 1);
    double c0 = centre(objects.front());
    for (std::size_t i = 1; i + 1 < objects.size(); ++i) {
        CFTComponent* c = objects[i];
        const double delta = (c0 + step - size(c) / 2) - pos(c);
        moveByDxByDyForObject(vertically ? 0 : delta, vertically ? delta : 0, c);
        c0 = centre(c);
    }
    setActionName("MOVE_OBJECT");
}

void CCCoreDocView::distributeComponentsSpacingHorizontally(QObject*)
{
    distributeSpacing(false);
}

void CCCoreDocView::distributeComponentsSpacingVertically(QObject*)
{
    distributeSpacing(true);
}

void CCCoreDocView::distributeComponentsCenterHorizontally(QObject*)
{
    distributeCentres(false);
}

void CCCoreDocView::distributeComponentsCenterVertically(QObject*)
{
    distributeCentres(true);
}

// ---- Grouping -------------------------------------------------------------------

bool CCCoreDocView::validateGroupSelectedComponents(ComponentList* out) const
{
    const CFTACoreView* view = ftCoreView();
    if (!view)
        return false;
    // Counts independently laid out parts, not selected objects, so a single object reporting two
    // parts is enough. Objects that cannot be grouped are passed over without blocking the rest.
    // The output list is filled even when the answer is false.
    int count = 0;
    for (CFTComponent* c : view->getSelComponentsWithDocZOrder()) {
        if (!c->canGrouped())
            continue;
        count += c->quatitySubcomponentsLaidOutIndependently();
        if (out)
            out->push_back(c);
    }
    return count > 1;
}

bool CCCoreDocView::validateUngroupSelectedGroups(std::vector<CFTGroup*>* out) const
{
    const CFTACoreView* view = ftCoreView();
    if (!view)
        return false;
    bool found = false;
    for (CFTComponent* c : view->getSelection())
        if (auto* group = dynamic_cast<CFTGroup*>(c)) {
            found = true;
            if (out)
                out->push_back(group);
        }
    return found;
}

void CCCoreDocView::groupSelectedComponents(QObject*)
{
    ComponentList members;
    if (!validateGroupSelectedComponents(&members))
        return;
    groupComponentsOldGroup(members, nullptr);
    setActionName("GROUP_COMPONENTS");
}

void CCCoreDocView::ungroupSelecedGroups(QObject*)
{
    // Groups are collected before any is split, because ungroupGroup changes the selection being
    // searched. Nested groups released by this stay whole: one level per command.
    std::vector<CFTGroup*> groups;
    if (!validateUngroupSelectedGroups(&groups))
        return;
    for (CFTGroup* group : groups)
        ungroupGroup(group);
    setActionName("UNGROUP_GROUP");
}

// Serves both a new grouping and the undo of an ungrouping, where oldGroup is refilled so that the
// same object returns. The members are taken by value, so changes to the selection cannot alter
// the list underway.
void CCCoreDocView::groupComponentsOldGroup(ComponentList members, CFTGroup* oldGroup)
{
    CFTACoreView* view = ftCoreView();
    CFTACoreDoc* element = view ? view->getCurrentDocument() : nullptr;
    if (!element || members.empty())
        return;
    CFTGroup* group = oldGroup;
    if (group)
        group->setComponents(members);
    else
        group = new CFTGroup(members);
    const int page = view->getCurrentSideSmart();
    const bool isBack = view->isBack();
    const bool isMaster = view->isMasterPage();
    const int master = view->getMasterPage();
    // Found while the members are still in the current list; they are removed further down, after
    // the group has been added.
    CFTComponent* topmost = view->mostTopInZOrder(members);
    element->AddObject(group, page, isBack, isMaster, master, topmost);
    view->select(group);
    for (CFTComponent* c : members) {
        // Fetched anew on each pass, since DeleteObject changes the components. A member that is
        // not on the current side is skipped.
        const ComponentList& list = view->GetCurrentComponents();
        if (std::find(list.begin(), list.end(), c) == list.end())
            continue;
        view->deselect(c);
        element->DeleteObject(c, page, isBack, isMaster, master);
        // The group owns its members now, not the element's pool.
        element->autoretain(c);
    }
    // Grouping and ungrouping each register the other, which yields both undo and redo. The record
    // holds a bare pointer, so the group must live as long as the record.
    registerUndo([group](CCCoreDocView* v) { v->ungroupGroup(group); });
    view->setOperObject(nullptr);
    invalidateObject(group);
    selectionChanged();
}

void CCCoreDocView::ungroupGroup(CFTGroup* group)
{
    CFTACoreView* view = ftCoreView();
    CFTACoreDoc* element = view ? view->getCurrentDocument() : nullptr;
    if (!group || !element)
        return;
    // This must be a copy taken before the group is emptied, because the loop and the undo record
    // still need the members.
    const ComponentList members = group->getComponents();
    group->setComponents({});
    const int page = view->getCurrentSideSmart();
    const bool isBack = view->isBack();
    const bool isMaster = view->isMasterPage();
    const int master = view->getMasterPage();
    const ComponentList& list = view->GetCurrentComponents();
    // Decided once, before members are added. The group stays in the list until they are in, since
    // AddObject receives it as the reference object; it is deleted last.
    const bool inList = std::find(list.begin(), list.end(), group) != list.end();
    for (CFTComponent* c : members) {
        if (inList) {
            element->AddObject(c, page, isBack, isMaster, master, group);
            view->select(c);
        } else {
            // Not put back: the pool keeps it for the undo record.
            element->autorelease(c);
        }
    }
    view->deselect(group);
    element->DeleteObject(group, page, isBack, isMaster, master);
    // Captures the members by value and passes the same group back as oldGroup, so undoing refills
    // it instead of creating another.
    registerUndo([members, group](CCCoreDocView* v) { v->groupComponentsOldGroup(members, group); });
    view->setOperObject(nullptr);
    invalidateObject(group);
    selectionChanged();
}
