// The print sheet tests' disc-labelling fakes.
#include "print/FakeLabelflash.h"

#include "document/CCBitmapImageRep.h"

bool FakeLabelflash::burn(const CCBitmapImageRep& bitmap)
{
    ++burns;
    // Just the pixel size is kept, so the check does not need the bitmap to outlive the call.
    burntSize = QSize(bitmap.pixelsWide(), bitmap.pixelsHigh());
    return true;
}

bool FakeLightScribe::burn(const LightScribePrintOptions& o, const CCBitmapImageRep& bitmap)
{
    ++burns;
    options = o;
    burntSize = QSize(bitmap.pixelsWide(), bitmap.pixelsHigh());
    return true;
}
