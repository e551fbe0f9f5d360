/*
 * Reads any bytes as a keyed-archive font; one that is accepted must be readable again once
 * written, though the two are not compared.
 */
#include "FuzzSupport.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    if (const std::optional<QFont> font = fontFromKeyedArchiveData(fuzzInput(data, size)))
        fuzzCheck(fontFromKeyedArchiveData(keyedArchiveDataFromFont(*font)).has_value(),
            "a font read is written and read back");
    return 0;
}
