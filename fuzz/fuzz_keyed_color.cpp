/*
 * Reads any bytes as a keyed-archive colour, which must survive being written and read again.
 */
#include "FuzzSupport.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    std::optional<QColor> color;
    // Success and a colour are tested separately, as the reader reports them separately.
    if (colorFromKeyedArchiveData(fuzzInput(data, size), &color) && color) {
        std::optional<QColor> again;
        fuzzCheck(colorFromKeyedArchiveData(keyedArchiveDataFromColor(&*color), &again) && again == color->toRgb(),
            "a colour read is written and read back");
    }
    return 0;
}
