// The component reader: a property list taken as one stored component and
// recreated through the factory (groups nest, so this walks their member
// lists too), then asked for its frame and stored again.
#include "FuzzSupport.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTComponent.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    const ArchiveDictionaryRef tree = archiveFromPropertyList(fuzzInput(data, size));
    if (!tree)
        return 0;
    CDDArchive archive(false, ptOrdinary);
    archive.Attach(tree);
    std::unique_ptr<CFTComponent> component(CFTComponent::SerializeFromArchive(archive, nullptr, nullptr));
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
