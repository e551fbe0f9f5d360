#include "FuzzSupport.h"
#include "catalog/ClipArtCategoryIndex.h"
#include "kernel/foundation/FileHelpers.h"

// The clip-art category files: any bytes as a keyed archive of a plain
// tree; every descriptor read names one file inside the clip-art folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    QString failure;
    const auto values = ClipArtCategoryIndex::readCategoryData(fuzzInput(data, size), QStringLiteral("fuzz.idx"), &failure);
    if (!values) {
        fuzzCheck(!failure.isEmpty(), "a refused file says why");
        return 0;
    }
    for (const CatalogItemDescriptor& item : *values)
        fuzzCheck(isSinglePathComponent(item.name), "every name is one path component");
    return 0;
}
