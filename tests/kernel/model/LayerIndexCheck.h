#pragma once

// The brute-force check of the indexed component lists of a design
// element: what the index answers (membership, the members with a text
// category in list order) against a scan of the lists themselves. Shared by
// the model tests and the canvas tests that edit lists through commands.

#include "kernel/model/CFTAAddressPanel.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/IndexedComponentList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace layerindex {

// The members with a text category and the address panels, found by
// walking the whole list.
inline std::vector<CFTComponent*> scannedHolders(const IndexedComponentList& list)
{
    std::vector<CFTComponent*> holders;
    for (CFTComponent* c : list.components())
        if (c->GetTextCategory() != textCategory(-1) || dynamic_cast<const CFTAAddressPanel*>(c))
            holders.push_back(c);
    return holders;
}

// Whether the index of one list agrees with a scan: no member twice, every
// member answered as one, every component of others (none of them on the
// list) answered as none, and the holders those of the scan. A member whose
// category was taken away on the list stays a holder (and answers none when
// asked): with formerHolders such members may be among the holders too.
inline ::testing::AssertionResult agrees(
    const IndexedComponentList& list, const std::vector<const CFTComponent*>& others, bool formerHolders = false)
{
    const std::vector<CFTComponent*>& members = list.components();
    std::vector<const CFTComponent*> sorted(members.begin(), members.end());
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return ::testing::AssertionFailure() << "a member is on the list twice";
    for (size_t i = 0; i < members.size(); ++i)
        if (!list.contains(members[i]))
            return ::testing::AssertionFailure() << "member " << i << " is not answered as a member";
    for (const CFTComponent* c : others)
        if (std::find(members.begin(), members.end(), c) == members.end() && list.contains(c))
            return ::testing::AssertionFailure() << "a component off the list is answered as a member";
    const std::vector<CFTComponent*>& holders = list.textCategoryHolders();
    std::vector<CFTComponent*> expected = scannedHolders(list);
    if (formerHolders) {
        // The scanned ones, and any other member that is a holder.
        expected.clear();
        for (CFTComponent* c : members)
            if (c->GetTextCategory() != textCategory(-1)
                || std::find(holders.begin(), holders.end(), c) != holders.end())
                expected.push_back(c);
    }
    if (holders != expected)
        return ::testing::AssertionFailure()
            << "the holders (" << holders.size() << ") are not the scanned ones (" << expected.size() << ")";
    return ::testing::AssertionSuccess();
}

// Every layer of every page and master page and the pool of removed
// components, each against a scan, the members of all the others standing
// for the components off it; no component on two of them.
inline ::testing::AssertionResult elementAgrees(CFTACoreDoc& element, bool formerHolders = false)
{
    struct Named {
        std::string name;
        const IndexedComponentList* list;
    };
    std::vector<Named> lists;
    for (bool isMaster : { true, false })
        for (int p = 0; p < element.getSidesCount(isMaster); ++p) {
            CFTACoreDoc::ftSide* side = element.getPage(p, isMaster);
            const std::string page = (isMaster ? "master " : "page ") + std::to_string(p);
            lists.push_back({ page + " back", &side->mBackComponents });
            lists.push_back({ page + " front", &side->mComponents });
        }
    std::vector<const CFTComponent*> all;
    for (const Named& one : lists)
        all.insert(all.end(), one.list->begin(), one.list->end());
    const CFTACoreDoc::ComponentList& pool = element.releasedComponents();
    all.insert(all.end(), pool.begin(), pool.end());
    std::vector<const CFTComponent*> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return ::testing::AssertionFailure() << "a component is on two lists (or twice in the pool)";
    for (const Named& one : lists)
        if (::testing::AssertionResult result = agrees(*one.list, all, formerHolders); !result)
            return ::testing::AssertionFailure() << one.name << ": " << result.message();
    return ::testing::AssertionSuccess();
}

} // namespace layerindex
