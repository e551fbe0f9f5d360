/*
 * Reads any bytes as attributed text from a keyed archive, then writes it and reads it back.
 * Length and run count are compared, but neither the characters nor the attributes.
 */
#include "FuzzSupport.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    if (const std::optional<AttributedString> text = attributedStringFromKeyedArchiveData(fuzzInput(data, size))) {
        const std::optional<AttributedString> again
            = attributedStringFromKeyedArchiveData(keyedArchiveDataFromAttributedString(*text));
        // The same length and runs (a NUL is written as U+FFFD).
        fuzzCheck(again && again->length() == text->length() && again->runs().size() == text->runs().size(),
            "a text read is written and read back");
    }
    return 0;
}
