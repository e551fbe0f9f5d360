/*
 * Reads any bytes as RTFD. Text that is not empty must be readable again once written, but the two
 * texts are not compared.
 */
#include "FuzzSupport.h"
#include "kernel/foundation/RTFDCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    if (const std::optional<AttributedString> text = attributedStringFromRTFDData(fuzzInput(data, size))) {
        if (!text->isEmpty())
            fuzzCheck(attributedStringFromRTFDData(rtfdDataFromAttributedString(*text)).has_value(),
                "a text read is written and read back");
    }
    return 0;
}
