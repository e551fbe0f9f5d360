#pragma once

// Work that a worker thread hands to the main thread: window and alert
// work of the burners, for one. Without a running application object, or
// on the main thread itself, the work runs at once.

#include <functional>

namespace MainThread {

// Runs the work on the main thread; with `wait` the caller waits until it
// has run (never from a thread the main thread is waiting for).
void run(std::function<void()> work, bool wait);

} // namespace MainThread
