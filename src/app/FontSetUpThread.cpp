// The font set-up on a thread of its own.
#include "app/FontSetUpThread.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <system_error>

FontSetUpThread::FontSetUpThread()
{
    try {
        mThread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first window reads the fonts itself.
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

void FontSetUpThread::run()
{
    // The configuration files and the caches of the installed fonts: the
    // library keeps them for every later caller, Qt's font database too.
    FcInit();
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mApplicationMade || mEnding; });
    if (mEnding && !mApplicationMade)
        return;
    lock.unlock();
    // The families and styles of the installed fonts, which the first
    // widget that shows text needs.
    QFontDatabase::families();
}
