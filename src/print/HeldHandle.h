#pragma once

// The one field of every LightScribe wrapper (drive, enumeration, session):
// the pointer to its handle's holder. A copy shares the holder and counts
// itself in; the wrapper's end (or an explicit release) counts itself out.

#include "print/HandleHolder.h"

#include <utility>

namespace LightScribe {

template <typename Policy> class HeldHandle {
public:
    using Holder = HandleHolder<Policy>;

    explicit HeldHandle(void* handle)
        : mHolder(Holder::make(handle))
    {
    }
    HeldHandle(const HeldHandle& other)
        : mHolder(other.mHolder)
    {
        if (mHolder)
            mHolder->AddRef();
    }
    HeldHandle(HeldHandle&& other) noexcept
        : mHolder(other.mHolder)
    {
        other.mHolder = nullptr;
    }
    HeldHandle& operator=(HeldHandle other) noexcept
    {
        std::swap(mHolder, other.mHolder);
        return *this;
    }
    ~HeldHandle() { Release(); }

    // Lets go of the handle now (the destructor then does nothing).
    void Release()
    {
        if (mHolder)
            mHolder->Release();
        mHolder = nullptr;
    }
    void* handle() const { return mHolder ? mHolder->handle() : nullptr; }
    const Holder* holder() const { return mHolder; }

private:
    Holder* mHolder;
};

} // namespace LightScribe
