// The indexed component list: every edit keeps the list, the flags beside
// it, the member set and the ordered holders in step.
#include "kernel/model/IndexedComponentList.h"

#include "kernel/model/CFTAAddressPanel.h"
#include "kernel/model/CFTComponent.h"

#include <algorithm>

namespace {

// An address panel answers the category of the part being edited, none
// while no part is, so it counts as a holder whatever it answers now.
bool holdsTextCategory(const CFTComponent* c)
{
    return c->GetTextCategory() != textCategory(-1) || dynamic_cast<const CFTAAddressPanel*>(c);
}

} // namespace

bool IndexedComponentList::contains(const CFTComponent* c) const
{
    // Looks up the address only, without touching the component. Null is never found, because
    // insert refuses it.
    return mMembers.count(c) != 0;
}

std::size_t IndexedComponentList::indexOf(const CFTComponent* c) const
{
    // The set answers first, so a component that is not on the list costs no search.
    if (!contains(c))
        return mList.size();
    return std::size_t(std::find(mList.begin(), mList.end(), c) - mList.begin());
}

// The number of holders below an index is also the place in mHolders for a new holder at that
// index. With flags 1, 0, 1, 1 and index 3 the answer is 2.
std::size_t IndexedComponentList::holdersBelow(std::size_t index) const
{
    // Adding on top needs no counting, which keeps insert cheap there.
    if (index == mList.size())
        return mHolders.size();
    return std::size_t(std::count(mHolds.begin(), mHolds.begin() + std::ptrdiff_t(index), std::uint8_t(1)));
}

bool IndexedComponentList::insert(CFTComponent* c, const CFTComponent* before)
{
    if (!c || contains(c))
        return false;
    // A before that is not on the list gives size(), so c then goes on top.
    const std::size_t at = before ? indexOf(before) : mList.size();
    const bool holds = holdsTextCategory(c);
    // Done before mList grows, so that an insertion on top still meets the shortcut in
    // holdersBelow.
    if (holds)
        mHolders.insert(mHolders.begin() + std::ptrdiff_t(holdersBelow(at)), c);
    mList.insert(mList.begin() + std::ptrdiff_t(at), c);
    mHolds.insert(mHolds.begin() + std::ptrdiff_t(at), std::uint8_t(holds ? 1 : 0));
    mMembers.insert(c);
    return true;
}

void IndexedComponentList::appendAll(const ComponentList& list)
{
    // A component that occurs twice in the given list goes on once, at its first place.
    for (CFTComponent* c : list)
        insert(c, nullptr);
}

bool IndexedComponentList::remove(const CFTComponent* c)
{
    const std::size_t at = indexOf(c);
    if (at == mList.size())
        return false;
    // Uses the flag stored at insertion rather than asking the component again, whose category may
    // have changed since. A set flag means the component is in mHolders, so the find succeeds.
    if (mHolds[at])
        mHolders.erase(std::find(mHolders.begin(), mHolders.end(), c));
    mList.erase(mList.begin() + std::ptrdiff_t(at));
    mHolds.erase(mHolds.begin() + std::ptrdiff_t(at));
    mMembers.erase(c);
    return true;
}

void IndexedComponentList::rebuildHolders()
{
    mHolders.clear();
    for (std::size_t i = 0; i < mList.size(); ++i)
        if (mHolds[i])
            mHolders.push_back(mList[i]);
}

void IndexedComponentList::moveToTop(const CFTComponent* c)
{
    const std::size_t at = indexOf(c);
    if (at == mList.size())
        return;
    const bool holds = mHolds[at] != 0;
    // Shifts the members above down by one: moving b in a, b, c, d gives a, c, d, b. The flags
    // must take the same rotation to stay beside their members.
    std::rotate(mList.begin() + std::ptrdiff_t(at), mList.begin() + std::ptrdiff_t(at + 1), mList.end());
    std::rotate(mHolds.begin() + std::ptrdiff_t(at), mHolds.begin() + std::ptrdiff_t(at + 1), mHolds.end());
    // Moving a member that is no holder leaves the order of the holders among themselves as it
    // was, so the rebuild can be skipped.
    if (holds)
        rebuildHolders();
}

void IndexedComponentList::moveToBottom(const CFTComponent* c)
{
    const std::size_t at = indexOf(c);
    if (at == mList.size())
        return;
    const bool holds = mHolds[at] != 0;
    // Shifts the members below up by one: moving c in a, b, c, d gives c, a, b, d.
    std::rotate(mList.begin(), mList.begin() + std::ptrdiff_t(at), mList.begin() + std::ptrdiff_t(at + 1));
    std::rotate(mHolds.begin(), mHolds.begin() + std::ptrdiff_t(at), mHolds.begin() + std::ptrdiff_t(at + 1));
    if (holds)
        rebuildHolders();
}

void IndexedComponentList::stepUp(const CFTComponent* c)
{
    const std::size_t at = indexOf(c);
    // Covers the top member and a component not on the list, for which at is already size(); it
    // also holds for an empty list.
    if (at + 1 >= mList.size())
        return;
    std::swap(mList[at], mList[at + 1]);
    std::swap(mHolds[at], mHolds[at + 1]);
    // The order of the holders changes only when both neighbours are holders.
    if (mHolds[at] && mHolds[at + 1])
        rebuildHolders();
}

void IndexedComponentList::stepDown(const CFTComponent* c)
{
    const std::size_t at = indexOf(c);
    if (at == mList.size() || at == 0)
        return;
    // Stepping down is the same swap as the neighbour below stepping up.
    stepUp(mList[at - 1]);
}

IndexedComponentList::ComponentList IndexedComponentList::takeAll()
{
    ComponentList taken;
    // The swap leaves mList empty, and the other three are cleared to match. The components
    // themselves are not deleted.
    taken.swap(mList);
    mHolds.clear();
    mMembers.clear();
    mHolders.clear();
    return taken;
}
