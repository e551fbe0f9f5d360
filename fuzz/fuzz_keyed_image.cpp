/*
 * Reads any bytes as a keyed-archive image and requires an accepted one to carry data.
 */
#include "FuzzSupport.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    if (const auto image = imageRepresentationFromKeyedArchiveData(fuzzInput(data, size)))
        fuzzCheck(!image->representation.isEmpty(), "an image read has its data");
    return 0;
}
