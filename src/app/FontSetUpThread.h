#pragma once

// The system's font set-up beside the program's own start: reading the
// font configuration and its caches (several milliseconds) and filling the
// application's font database run on a thread of their own while the main
// thread connects to the display and builds the first window, which waits
// for them only where it first needs a font.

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

private:
    void run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    // The application exists (or never will: the thread only ends).
    bool mApplicationMade = false;
    bool mEnding = false;
    std::thread mThread;
};
