#pragma once

// The LightScribe print controller: takes the label bitmap and the print
// sheet's options, shows the progress window and burns the label on a
// print thread through the host library (one thread per copy), with
// progress and a time estimate. Every library error gets its alert (try
// again, look for an update, or stop), further copies are made on
// request, the user may abort, and it answers whether the application may
// quit during a burn.
//
// Everything but the print thread runs on the main thread: what the thread
// and the library's callbacks show is carried over to it, and the thread
// waits for the answer of an alert it needs. While an alert is up the
// burn pauses: the print loop and the library's abort query wait. Alerts
// go through the prompter.

#include "print/LightScribeSheetDevice.h"
#include "print/LightScribeTypes.h"
#include "print/PauseFlag.h"
#include "print/ProgressCalculator.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <thread>

class CCBitmapImageRep;
class DiscLabellingProgressView;

class CCDLightScribePrinting {
public:
    static CCDLightScribePrinting& sharedLightScribeController();

    // The window the controller shows; null shows nothing.
    void setProgressView(DiscLabellingProgressView* view) { mView = view; }

    // ---- Print (main thread) ----
    // Takes the options and a copy of the bitmap (null or empty: none) and
    // starts counting copies afresh; false, changing nothing, while busy.
    bool setOption(const LightScribePrintOptions& options, const CCBitmapImageRep* bitmap);
    // Shows the progress window and, when not busy, starts the burn (one
    // without a bitmap only tells the user so).
    void showWindow();
    // Starts one copy on a new print thread.
    void startPrinting();
    // Busy from the start of a burn until its window is closed.
    bool isProgressLaunching() const { return _isProgressLaunching.load(); }
    // The action of the Abort/OK button: asks "Abort Printing?" while it
    // means Abort, closes the window once it means OK.
    void abortPrinting();
    // The quit check: 1 idle (or idle once asked), 0 after "No", 2 after
    // "Yes" (the application is told to quit once the burn has ended).
    int isLightScribeActivated();

    // ---- The library's abort query (any thread) ----
    // Waits while an alert is up, then answers whether to abort.
    bool cancelPrinting();
    void setCancelPrinting(bool abort) { _abort = abort; }

    // ---- Progress (main thread; the library's reports are carried here) ----
    void detectingMedia();
    void preparePrinterWithCurrent(long current, long total);
    void printProgressWithCurrent(long current, long total);
    void timeEstimate(long seconds) { _timeEstimate = int(seconds); }

    // The 40-byte image header the library gets for a bitmap.
    static std::array<unsigned char, 40> imageHeader(int width, int height, int bitsPerPixel);

    // ---- What a burn showed (tests) ----
    QString statusText() const { return mStatusText; }
    int currentCopy() const { return _currentCopy; }
    bool isAbortButton() const { return _isAbortButton; }
    // Marks a burn as running or not without one (tests of the quit).
    void setProgressLaunching(bool running) { _isProgressLaunching = running; }
    // Waits for a running print thread and returns to a new controller's
    // state.
    void resetForTesting();

private:
    CCDLightScribePrinting();
    ~CCDLightScribePrinting();

    // The print thread and its steps.
    void thread();
    void printOnce(const std::array<unsigned char, 40>& header);
    void errorHandler(LSError status);
    void handleCancelled();
    void handleMediaError(LSError status);
    void handleOtherError(LSError status);
    // Opens the drive again with its tray unlocked and opened; false when
    // that failed (the loop tries again, or stops after a run of failures).
    bool reopenForMediaAlert(LSError status);
    void stopPrinting();
    void finishPrinting();

    // Main-thread work.
    void returnToIdle(bool keepButton);
    void closeWindow();
    void showStatus(const QString& text);
    void setProgress(double maximum, double value, bool indeterminate);
    // An alert on the main thread, the calling thread waiting for it.
    int alertAndWait(const QString& title, const QString& message, const QStringList& buttons);
    void openDownloadPage();

    DiscLabellingProgressView* mView = nullptr;
    QString mStatusText;
    double mBarMaximum = 0.0;

    std::atomic<bool> _isProgressLaunching { false };
    std::atomic<bool> _abort { false };
    std::atomic<bool> _shouldTryPrint { true };
    std::atomic<bool> _appShouldTer { false };
    LightScribePrintOptions _printOptions;
    QImage _imageBMP;
    int mBitsPerPixel = 32;
    int mBytesPerRow = 0;
    long _lastProgress = -1;
    bool _progressInitialized = false;
    int _timeEstimate = 0;
    int _currentCopy = 0;
    bool _isAbortButton = true;
    ProgressCalculator mCalculator;

    // The burn's pause while an alert is up.
    PauseFlag bExecuteThread;
    // Failed reopenings of the drive in a row (print thread).
    int mFailedReopenings = 0;
    std::thread mThread;
};
