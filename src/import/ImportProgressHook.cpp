// What the script commands reach of the import's progress runner.
#include "import/ImportProgressHook.h"

// Keeps one process-wide runner, created empty on first use, and forwards progress calls to it
// only while it reports a running import. Each callback is tested before its call, since calling
// an empty std::function throws.
ImportProgressHook::Runner& ImportProgressHook::runner()
{
    static Runner r;
    return r;
}

void ImportProgressHook::setRunner(Runner r)
{
    runner() = std::move(r);
}

bool ImportProgressHook::isProgressLaunching()
{
    return runner().isProgressLaunching && runner().isProgressLaunching();
}

void ImportProgressHook::setProgressCount(int count)
{
    if (isProgressLaunching() && runner().setProgressCount)
        runner().setProgressCount(count);
}

void ImportProgressHook::setProgressIndex(int index)
{
    if (isProgressLaunching() && runner().setProgressIndex)
        runner().setProgressIndex(index);
}
