// Helper threads kept off their maker's processor.
#include "platform/ThreadPlacement.h"

#include <pthread.h>
#include <sched.h>

namespace ThreadPlacement {

// The thread must still be joinable, since its native handle is used.
int keepOffCallersProcessor(std::thread& thread)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    // The mask read is the calling thread's own. With fewer than two processors in it, clearing
    // this one would leave none to run on.
    if (here < 0 || !thread.joinable() || sched_getaffinity(0, sizeof allowed, &allowed) != 0
        || !CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2)
        return -1;
    CPU_CLR(here, &allowed);
    if (pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed) != 0)
        return -1;
    return here;
}

} // namespace ThreadPlacement
