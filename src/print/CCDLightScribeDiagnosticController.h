#pragma once

// The LightScribe drive diagnostic: on a thread of its own it opens a drive
// and reads its display, vendor and product names and the media version of
// the disc in it (or the status text when that fails), shown in the
// diagnostic window, whose OK stays disabled until the reading has ended.
// Run from the print sheet for the selected drive. Main thread, but for
// the diagnostic thread, whose display work is carried over to it.

#include <atomic>
#include <thread>

class LightScribeDiagnosticView;

class CCDLightScribeDiagnosticController {
public:
    static CCDLightScribeDiagnosticController& lightScribeDiagnostic();

    void setView(LightScribeDiagnosticView* view) { mView = view; }

    // Keeps the drive index and starts the reading.
    void detectingMedia(int driveIndex);
    // With a drive index: OK disabled, the fields emptied, the indicator
    // running, the diagnostic thread started.
    void startPrinting();
    // The end of a reading: no drive index, OK enabled, indicator stopped.
    void finishPrinting();
    // The OK button: closes the window (its modal run ends with 0).
    void close();
    // Starts the reading of the drive and runs the window modally until it
    // is closed.
    void runModal(int driveIndex);

    int deviceIndex() const { return _deviceIndex; }
    bool isRunning() const { return mRunning.load(); }
    // Waits for a running reading; back to a new controller's state.
    void resetForTesting();

private:
    CCDLightScribeDiagnosticController() = default;
    ~CCDLightScribeDiagnosticController();
    void thread(int driveIndex);

    LightScribeDiagnosticView* mView = nullptr;
    int _deviceIndex = -1;
    std::atomic<bool> mRunning { false };
    std::thread mThread;
};
