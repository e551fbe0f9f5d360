#pragma once

// The LightScribe drives a print manager found, by index (stable while the
// drives do not change). Members raise LSException for a status other than
// 1; a missing entry point gives a count of 0 and null drives. Copies share
// the enumeration; the last one to go destroys it.

#include "print/DiscPrinter.h"
#include "print/HeldHandle.h"

namespace LightScribe {

class EnumDiscPrinters {
public:
    explicit EnumDiscPrinters(void* handle);

    int Count();
    DiscPrinter Item(unsigned long index);

    void Release() { mHandle.Release(); }
    void* handle() const { return mHandle.handle(); }

private:
    HeldHandle<EnumDestructor> mHandle;
};

} // namespace LightScribe
