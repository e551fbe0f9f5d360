// An ordered list of distinct components that answers in constant time
// whether a component is on it, and keeps, in list order, the members that
// answer a text category: the layers of a design element's pages and its
// pool of removed components are lists of this kind, so that adding an
// object and revalidating the field values cost nothing for the members
// that show no field, however long the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

class CFTComponent;

class IndexedComponentList {
public:
    using ComponentList = std::vector<CFTComponent*>;

    IndexedComponentList() = default;
    IndexedComponentList(const IndexedComponentList&) = delete;
    IndexedComponentList& operator=(const IndexedComponentList&) = delete;

    // ---- Reading ----
    // The members, index 0 first. Every edit goes through this class, so
    // the list, the member set and the holders always agree.
    const ComponentList& components() const { return mList; }
    ComponentList::const_iterator begin() const { return mList.begin(); }
    ComponentList::const_iterator end() const { return mList.end(); }
    std::size_t size() const { return mList.size(); }
    bool empty() const { return mList.empty(); }
    CFTComponent* operator[](std::size_t index) const { return mList[index]; }
    // Constant time for any length.
    bool contains(const CFTComponent* c) const;

    // The members that answered a text category (anything but the base's
    // -1 from GetTextCategory) when they were put on the list, and every
    // address panel (its category is that of the part being edited), in
    // list order; the others are taken to show no field for as long as
    // they stay on it. A component's category is settled before it goes onto a page
    // (by its constructor or its archive) and only a member that has one
    // can be given another (a smart field from simple text to a page
    // number, say), so every member that can show a field is among these.
    const ComponentList& textCategoryHolders() const { return mHolders; }

    // ---- Editing ----
    // Puts c directly below before when before is on the list, else on top.
    // False, and nothing changes, when c is null or already on the list.
    // Constant time on top (amortised); the position of before is searched.
    bool insert(CFTComponent* c, const CFTComponent* before = nullptr);
    // Each component of the list on top, in order, leaving out those
    // already on it.
    void appendAll(const ComponentList& list);
    // Takes c off; false when it is not on the list.
    bool remove(const CFTComponent* c);
    // Z-order moves of a member; nothing for a component not on the list.
    // moveToTop and moveToBottom move it to the last and the first index,
    // stepUp and stepDown swap it with its neighbour above or below (nothing
    // when there is none).
    void moveToTop(const CFTComponent* c);
    void moveToBottom(const CFTComponent* c);
    void stepUp(const CFTComponent* c);
    void stepDown(const CFTComponent* c);
    // Empties the list and hands over its members, index 0 first.
    ComponentList takeAll();

private:
    // The index of a member; size() for a component not on the list.
    std::size_t indexOf(const CFTComponent* c) const;
    // How many of the members below index hold a text category.
    std::size_t holdersBelow(std::size_t index) const;
    // The holders again from the list and the flags, after a move.
    void rebuildHolders();

    ComponentList mList;
    // For each index of mList: 1 when that member holds a text category.
    std::vector<std::uint8_t> mHolds;
    std::unordered_set<const CFTComponent*> mMembers;
    ComponentList mHolders;
};
