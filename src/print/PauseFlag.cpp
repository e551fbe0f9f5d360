// The pause of a LightScribe burn.
#include "print/PauseFlag.h"

// Counts the holders under one mutex; waiters sleep until lower() or clear() brings the count back
// to zero.
void PauseFlag::raise()
{
    std::lock_guard lock(mMutex);
    ++mHolders;
}

void PauseFlag::lower()
{
    {
        std::lock_guard lock(mMutex);
        // A lower() that comes after clear() finds zero; going to -1 would leave waiters asleep.
        if (mHolders > 0)
            --mHolders;
    }
    mLowered.notify_all();
}

bool PauseFlag::isRaised() const
{
    std::lock_guard lock(mMutex);
    return mHolders > 0;
}

void PauseFlag::waitWhileRaised()
{
    std::unique_lock lock(mMutex);
    mLowered.wait(lock, [this] { return mHolders == 0; });
}

void PauseFlag::clear()
{
    {
        std::lock_guard lock(mMutex);
        mHolders = 0;
    }
    mLowered.notify_all();
}
