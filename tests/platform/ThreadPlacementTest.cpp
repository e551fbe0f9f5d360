// A helper thread kept off its maker's processor: every other processor the
// process may use is left to it; with a single processor nothing changes.
#include "platform/ThreadPlacement.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <pthread.h>
#include <sched.h>

namespace {

// A thread that waits until it is let go, so that its placement can be read.
class WaitingThread {
public:
    WaitingThread()
        : mThread([this] {
            std::unique_lock lock(mMutex);
            mReleased.wait(lock, [this] { return mGo; });
        })
    {
    }
    ~WaitingThread()
    {
        {
            std::lock_guard lock(mMutex);
            mGo = true;
        }
        mReleased.notify_all();
        mThread.join();
    }
    std::thread& thread() { return mThread; }

private:
    std::mutex mMutex;
    std::condition_variable mReleased;
    bool mGo = false;
    std::thread mThread;
};

cpu_set_t processesProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    return set;
}

cpu_set_t threadsProcessors(std::thread& thread)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(thread.native_handle(), sizeof set, &set);
    return set;
}

} // namespace

TEST(ThreadPlacementTest, TheThreadMayRunOnEveryProcessorButTheCallers)
{
    const cpu_set_t allowed = processesProcessors();
    WaitingThread waiting;
    const int excluded = ThreadPlacement::keepOffCallersProcessor(waiting.thread());
    const cpu_set_t placed = threadsProcessors(waiting.thread());
    if (CPU_COUNT(&allowed) < 2) {
        EXPECT_EQ(excluded, -1);
        EXPECT_TRUE(CPU_EQUAL(&placed, &allowed));
        return;
    }
    ASSERT_GE(excluded, 0);
    EXPECT_TRUE(CPU_ISSET(excluded, &allowed));
    EXPECT_FALSE(CPU_ISSET(excluded, &placed));
    EXPECT_EQ(CPU_COUNT(&placed), CPU_COUNT(&allowed) - 1);
    // The process and the caller keep every processor they had.
    const cpu_set_t after = processesProcessors();
    EXPECT_TRUE(CPU_EQUAL(&after, &allowed));
}

TEST(ThreadPlacementTest, AProcessOnOneProcessorLeavesTheThreadAsItIs)
{
    const cpu_set_t before = processesProcessors();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    {
        WaitingThread waiting;
        EXPECT_EQ(ThreadPlacement::keepOffCallersProcessor(waiting.thread()), -1);
        const cpu_set_t placed = threadsProcessors(waiting.thread());
        EXPECT_TRUE(CPU_EQUAL(&placed, &one));
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}

TEST(ThreadPlacementTest, AThreadThatIsNotRunningIsLeftAlone)
{
    std::thread none;
    EXPECT_EQ(ThreadPlacement::keepOffCallersProcessor(none), -1);
}
