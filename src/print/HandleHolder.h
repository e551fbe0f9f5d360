#pragma once

// A LightScribe handle shared by copies of its wrapper: a heap record of
// the handle and a count of the wrappers holding it (1 when made). The last
// release hands the handle's address to the destroy entry point of its
// policy, when the library has one, and frees the record. A null handle
// (an entry point that was missing) is never handed to the library.
//
// A holder is used by one thread at a time.

#include "print/LSLibrary.h"

#include <cstdint>

namespace LightScribe {

struct DiscPrinterDestructor {
    static void destroy(void** handle)
    {
        if (auto f = LSLibrary::shared().DiscPrinter_Destroy_ptr)
            f(handle);
    }
};

struct EnumDestructor {
    static void destroy(void** handle)
    {
        if (auto f = LSLibrary::shared().EnumDiscPrinters_Destroy_ptr)
            f(handle);
    }
};

struct DiscPrintSessionDestructor {
    static void destroy(void** handle)
    {
        if (auto f = LSLibrary::shared().DiscPrintSession_Destroy_ptr)
            f(handle);
    }
};

template <typename Policy> class HandleHolder {
public:
    // A new holder of the handle, count 1.
    static HandleHolder* make(void* handle) { return new HandleHolder(handle); }

    void* handle() const { return mHandle; }
    int32_t count() const { return mCount; }
    void AddRef() { ++mCount; }
    // Decrements the count; at 0 destroys the handle and frees the holder.
    void Release()
    {
        if (--mCount > 0)
            return;
        if (mHandle)
            Policy::destroy(&mHandle);
        delete this;
    }

private:
    explicit HandleHolder(void* handle)
        : mHandle(handle)
    {
    }
    ~HandleHolder() = default;

    void* mHandle;
    int32_t mCount = 1;
};

} // namespace LightScribe
