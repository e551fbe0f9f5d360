// The font set-up on a thread of its own.
#include "app/FontSetUpThread.h"

#include "platform/ThreadPlacement.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <system_error>

namespace {

// Whether a set-up thread is reading the font configuration.
std::mutex sReadingMutex;
std::condition_variable sReadingEnded;
bool sReading = false;

// The library's own FcInit, past the program's.
FcBool libraryFcInit()
{
    using Init = FcBool (*)();
    static const Init init = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "FcInit"));
    return init ? init() : FcFalse;
}

} // namespace

// Every caller in the program, the toolkit and the libraries it loads come
// here first (the program's symbol comes before the library's).
extern "C" FcBool FcInit()
{
    FontSetUpThread::waitForConfiguration();
    return libraryFcInit();
}

FontSetUpThread::FontSetUpThread()
{
    {
        std::lock_guard lock(sReadingMutex);
        sReading = true;
    }
    try {
        mThread = std::thread([this] { run(); });
        // Beside the main thread from the start, not after its first pause.
        ThreadPlacement::keepOffCallersProcessor(mThread);
    } catch (const std::system_error&) {
        // No thread to spare: the first window reads the fonts itself.
        configurationRead();
    }
}

FontSetUpThread::~FontSetUpThread()
{
    {
        std::lock_guard lock(mMutex);
        mEnding = true;
    }
    mChanged.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void FontSetUpThread::applicationMade()
{
    {
        std::lock_guard lock(mMutex);
        mApplicationMade = true;
    }
    mChanged.notify_all();
}

void FontSetUpThread::waitForConfiguration()
{
    std::unique_lock lock(sReadingMutex);
    sReadingEnded.wait(lock, [] { return !sReading; });
}

bool FontSetUpThread::readingConfiguration()
{
    std::lock_guard lock(sReadingMutex);
    return sReading;
}

void FontSetUpThread::configurationRead()
{
    {
        std::lock_guard lock(sReadingMutex);
        sReading = false;
    }
    sReadingEnded.notify_all();
}

void FontSetUpThread::run()
{
    // The configuration files and the caches of the installed fonts: the
    // library keeps them for every later caller, Qt's font database too.
    libraryFcInit();
    configurationRead();
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mApplicationMade || mEnding; });
    if (mEnding && !mApplicationMade)
        return;
    lock.unlock();
    // The families and styles of the installed fonts, which the first
    // widget that shows text needs.
    QFontDatabase::families();
}
