/*
 * Reads any bytes as RTF, writes the resulting text and reads it back. The characters must match
 * exactly; the attributes are not compared.
 */
#include "FuzzSupport.h"
#include "kernel/foundation/RTFReader.h"
#include "kernel/foundation/RTFWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    if (const std::optional<AttributedString> text = RTFReader().read(fuzzInput(data, size))) {
        const std::optional<AttributedString> again = RTFReader().read(RTFWriter().write(*text));
        fuzzCheck(again && again->string() == text->string(), "a text read is written and read back");
    }
    return 0;
}
