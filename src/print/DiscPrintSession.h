#pragma once

// A print session of a LightScribe drive: takes the progress callbacks and
// burns a label. Members raise LSException for a status other than 1; a
// missing entry point is skipped. Copies share the session; the last one
// to go destroys it.

#include "print/HeldHandle.h"

namespace LightScribe {

class DiscPrintSession {
public:
    explicit DiscPrintSession(void* handle);

    void SetProgressCallback(LS_PrintCallbacks* callbacks);
    // Returns when the label is finished (status 1) or ended otherwise
    // (raised); the callbacks are called meanwhile, on this thread.
    void PrintDisc(LS_ImageType imageType, LS_LabelMode labelMode, LS_DrawOptions drawOptions,
        LS_PrintQuality quality, LS_MediaOptimizationLevel level, void* header, unsigned long headerSize,
        void* bits, unsigned long bitsSize);

    void Release() { mHandle.Release(); }
    void* handle() const { return mHandle.handle(); }

private:
    HeldHandle<DiscPrintSessionDestructor> mHandle;
};

} // namespace LightScribe
