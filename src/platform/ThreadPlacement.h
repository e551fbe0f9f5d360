#pragma once

// Where a helper thread runs. The scheduler first queues a new thread on
// the processor of the thread that made it, where it waits until that
// thread pauses; the main thread of a starting program does not pause
// before its first window, so a helper meant to run beside it would run
// after it instead.

#include <thread>

namespace ThreadPlacement {

// Lets the thread run on every processor the process may use except the
// one the calling thread runs on now, and answers that processor's number.
// With fewer than two processors to choose from (or when the system does
// not tell) the thread is left as it is and the answer is -1.
int keepOffCallersProcessor(std::thread& thread);

} // namespace ThreadPlacement
