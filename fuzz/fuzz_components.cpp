// The component reader: a property list taken as one stored component and
// recreated through the factory (groups nest, so this walks their member
// lists too), then asked for its frame and stored again. The classes the
// factory never makes (the table with its cells and grid lines, the address
// panel) read the same input through their own readers, so that stored
// grids with wrong value types, indexes outside their families and broken
// panels are fuzzed as well.
#include "FuzzSupport.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTAAddressPanel.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTTable.h"

#include <memory>

namespace {

// An empty object of a class that reads its own stored form; null for the
// classes the factory makes.
std::unique_ptr<CFTComponent> dormantComponent(int classID)
{
    switch (classID) {
    case ciTable:
        return std::make_unique<CFTTable>();
    case ciTableCell:
        return std::make_unique<CFTTableCell>();
    case ciTableDirectGuide:
        return std::make_unique<CFTTableDirectGuide>();
    case ciAddressPanel:
        return std::make_unique<CFTAAddressPanel>();
    default:
        return nullptr;
    }
}

// The table's lookups over whatever grid it read.
void walkTable(CFTTable& table)
{
    table.columnsCount();
    table.rowsCount();
    table.levels();
    table.listNotUsedDirectGuide();
    table.hasColumnHeader();
    table.cellsInRect(NSMakeRect(-10, -10, 1e4, 1e4));
    SRect rects[64];
    table.getCursorRectsByType(cuResizeH, rects, 2.0, prAllCorners);
    if (!table.cells().empty()) {
        CFTTableCell* first = table.cells().front();
        table.nextCell(first, CFTTable::dsnForward, true);
        table.nextCell(first, CFTTable::dsnBackward, true);
        table.tableNeighbourCell(first, tpsRight);
        table.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneWrap);
    }
    actionType action = atNone;
    table.setHighlightTrackingAtPoint(true, 0.0, 0.0, 4.5);
    table.moveHighlightTracking(3.0, 3.0, action);
    table.ResizeWithGroupSize(0, 0, table.GetSizeX(), table.GetSizeY(), 0, 0, 50, 50);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    const ArchiveDictionaryRef tree = archiveFromPropertyList(fuzzInput(data, size));
    if (!tree)
        return 0;
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(tree);
    std::unique_ptr<CFTComponent> component(CFTComponent::SerializeFromArchive(archive, nullptr, nullptr));
    if (!component) {
        int classID = -1;
        if (archive.GetClassID(&classID))
            component = dormantComponent(classID);
        if (component) {
            std::vector<CFTComponent*> dissolved;
            component->Serialize(archive, &dissolved);
            for (CFTComponent* c : dissolved)
                delete c;
            if (auto* table = dynamic_cast<CFTTable*>(component.get()))
                walkTable(*table);
        }
    }
    archive.Dettach();
    if (!component)
        return 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    component->GetDrawRect(&x1, &y1, &x2, &y2, false, false);
    component->getXSnapArrayFrom(nullptr);
    CDDArchive stored(true, ptOrdinary);
    component->Serialize(stored, nullptr);
    fuzzCheck(stored.GetDictionary() != nullptr, "a made component can be stored");
    return 0;
}
