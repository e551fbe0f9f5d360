#pragma once

#include <functional>

// What the script commands reach of the import's progress runner (the
// worker behind its progress sheet) while it runs: the runner fills the
// hook when it is made and empties it when it goes. Without a runner no
// import runs. Main thread.
class ImportProgressHook {
public:
    struct Runner {
        // YES while the runner runs a worker.
        std::function<bool()> isProgressLaunching;
        // The progress sheet's record count and the record being imported.
        std::function<void(int count)> setProgressCount;
        std::function<void(int index)> setProgressIndex;
    };

    static void setRunner(Runner runner);
    // Whether an import runs now.
    static bool isProgressLaunching();
    // Nothing while no import runs.
    static void setProgressCount(int count);
    static void setProgressIndex(int index);

private:
    static Runner& runner();
};
