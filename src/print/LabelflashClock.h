#pragma once

// The time the Labelflash driver and print pipeline wait by: their pauses
// and the bounds on how long they retry; the LightScribe burn's time
// estimate reads it too. The program uses the steady
// clock; tests install one whose pauses advance its time at once. Used
// from several threads at a time.

#include <chrono>

class LabelflashClock {
public:
    using Milliseconds = std::chrono::milliseconds;

    virtual ~LabelflashClock();
    // Time since some fixed point.
    virtual Milliseconds now() = 0;
    virtual void sleep(Milliseconds pause) = 0;

    // The clock in use; null puts the steady clock back (the caller keeps
    // an installed clock alive while it is installed).
    static LabelflashClock& shared();
    static void setShared(LabelflashClock* clock);

    // The pause between polls and retries, and the longest run of
    // retries of a drive that stays busy or a ring that stays empty.
    static constexpr Milliseconds retryPause { 30 };
    static constexpr Milliseconds busyDriveLimit { 60000 };
    static constexpr Milliseconds emptyRingLimit { 5000 };
};
