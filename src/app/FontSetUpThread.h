#pragma once

// The system's font set-up beside the program's own start: reading the
// font configuration and its caches (several milliseconds) and filling the
// application's font database run on a thread of their own while the main
// thread connects to the display and builds the first window, which waits
// for them only where it first needs a font.
//
// The font library lets a second caller that comes while the first is
// still reading the configuration read all of it again (and throw one of
// the two away): the program's own `FcInit`, which the toolkit calls first
// thing when it fills its font database, therefore waits for the thread's
// reading and then hands the call on to the library.

#include <condition_variable>
#include <mutex>
#include <thread>

class FontSetUpThread {
public:
    // Starts reading the font configuration; made before the application
    // object, at the very start of the program.
    FontSetUpThread();
    // Joins the thread: destroyed before the application object, whose
    // font database the thread fills.
    ~FontSetUpThread();

    FontSetUpThread(const FontSetUpThread&) = delete;
    FontSetUpThread& operator=(const FontSetUpThread&) = delete;

    // The application object exists: the thread goes on to fill its font
    // database (the main thread's first font waits for that under the
    // database's own lock).
    void applicationMade();

    // Returns once no set-up thread is reading the font configuration: at
    // once when none was started, or it has read it.
    static void waitForConfiguration();
    // Whether a set-up thread is reading the font configuration now.
    static bool readingConfiguration();

private:
    void run();
    static void configurationRead();

    std::mutex mMutex;
    std::condition_variable mChanged;
    // The application exists (or never will: the thread only ends).
    bool mApplicationMade = false;
    bool mEnding = false;
    std::thread mThread;
};
