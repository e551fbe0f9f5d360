// The steady clock of the Labelflash pipeline and the installed one.
#include "print/LabelflashClock.h"

#include <atomic>
#include <thread>

namespace {

class SteadyClock : public LabelflashClock {
public:
    Milliseconds now() override
    {
        // A steady clock does not jump when the system time is set. Only differences between two
        // readings have a meaning.
        return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }
    void sleep(Milliseconds pause) override { std::this_thread::sleep_for(pause); }
};

std::atomic<LabelflashClock*> installedClock { nullptr };

} // namespace

LabelflashClock::~LabelflashClock() = default;

LabelflashClock& LabelflashClock::shared()
{
    static SteadyClock steady;
    // Read once into a local, so a setShared(nullptr) from another thread cannot slip in between
    // the test and the use.
    LabelflashClock* clock = installedClock.load();
    return clock ? *clock : steady;
}

void LabelflashClock::setShared(LabelflashClock* clock)
{
    installedClock.store(clock);
}
