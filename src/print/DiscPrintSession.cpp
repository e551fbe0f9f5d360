// A LightScribe print session.
#include "print/DiscPrintSession.h"

#include "print/LSException.h"

namespace LightScribe {

DiscPrintSession::DiscPrintSession(void* handle)
    : mHandle(handle)
{
}

void DiscPrintSession::SetProgressCallback(LS_PrintCallbacks* callbacks)
{
    // Without the entry point the callbacks are not set and no exception tells the caller.
    if (auto f = LSLibrary::shared().DiscPrintSession_SetProgressCallback_ptr)
        check(f(handle(), callbacks));
}

void DiscPrintSession::PrintDisc(LS_ImageType imageType, LS_LabelMode labelMode, LS_DrawOptions drawOptions,
    LS_PrintQuality quality, LS_MediaOptimizationLevel level, void* header, unsigned long headerSize, void* bits,
    unsigned long bitsSize)
{
    // The call lasts for the whole burn and receives header and bits as bare pointers with their
    // sizes, so both buffers must stay valid until it returns.
    if (auto f = LSLibrary::shared().DiscPrintSession_PrintDisc_ptr)
        check(f(handle(), imageType, labelMode, drawOptions, quality, level, header, headerSize, bits, bitsSize));
}

} // namespace LightScribe
