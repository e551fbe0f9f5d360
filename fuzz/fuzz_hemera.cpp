#include "FuzzSupport.h"
#include "kernel/foundation/HemeraContainer.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PostScriptConverter.h"

// The clip-art container reader: header, part offsets and lengths, and the
// decoding of the two parts with the mask applied. PostScript parts are left
// out (their conversion runs the PostScript interpreter, which has fuzzers
// of its own).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    prepareFuzzing();
    const QByteArray file = fuzzInput(data, size);
    const auto parts = HemeraContainer::parse(file);
    if (!parts)
        return 0;
    fuzzCheck(parts->image.size() <= file.size() && parts->mask.size() <= file.size(), "parts lie inside the file");
    if (PostScriptConverter::looksLikePostScript(parts->image) || PostScriptConverter::looksLikePostScript(parts->mask))
        return 0;
    if (const auto picture = loadHemeraImageFromData(file))
        fuzzCheck(!picture->isValid() || !picture->pixelSize().isEmpty(), "a valid picture has pixels");
    return 0;
}
