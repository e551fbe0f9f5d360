#pragma once

// The Labelflash print controller: takes the label bitmap, shows the
// progress window, works the print out from the drive's label-writing page
// and burns it with three threads over one ring of raw sectors: a reader
// that composes sectors from the bitmap, a de-interleaver that re-orders
// them for the drive's frame interleaving, and a transfer that writes
// blocks of sectors with WRITE(12), survives under-runs, reports progress
// with a time estimate and always ends with the same closing (label writing
// off, disc ejected, drive released). It is also the way to the drive
// driver and the mode page for the print sheet and the DiscT@2 check, and
// it answers whether the application may quit during a burn.
//
// Everything but the threads runs on the main thread; what the threads
// show (progress, alerts, the end) is carried over to it, and the transfer
// waits for an error alert to be dismissed. Alerts go through the prompter.

#include "print/LFProgressCalculator.h"
#include "print/LabelflashProgressView.h"
#include "print/LabelflashPrintPlan.h"
#include "print/LabelflashRingBuffer.h"
#include "print/LabelflashSectorComposer.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <thread>

class CCBitmapImageRep;
class CLlsp;

class CCDLabelFlashPrinting {
public:
    static CCDLabelFlashPrinting& sharedLableFlashController();

    // The window the controller shows; null shows nothing.
    void setProgressView(LabelflashProgressView* view) { mView = view; }

    // ---- Print ----
    // Keeps a copy of the bitmap (null clears it); changes nothing while a
    // print runs. Always true.
    bool setImage(const CCBitmapImageRep* bitmap);
    // Shows the progress window and, unless a print runs, starts one.
    void showWindow();
    void startPrinting();
    bool isProgressLaunching() const { return mBusy.load(); }
    // The user's abort: asks "Abort Printing?" and, on "Yes", the transfer
    // stops after its current write.
    void abortPrinting();
    // The quit check: 1 idle (or the print ended meanwhile), 0 after "No",
    // 2 after "Yes" (the application is told to quit once the print ended).
    int isLabelFlashActivated();

    // ---- Drive and page ----
    // The driver's device list when it has an entry; else the driver is
    // cleared and the list is empty.
    QList<QVariantMap> isLabelFlashDevicePrecent();
    bool unmountDisk();
    bool isLabelFlashDeviceReady();
    int selectLabelFlashDevice(int index);
    void openTray();
    CLlsp& GetLLS();
    bool setLabelFlashSpeed(unsigned short index);
    unsigned getOverWriteNum(unsigned short index);
    bool setOverWriteNum(unsigned short count);
    unsigned overwriteCount() const { return _iOverWriteNum; }
    void setInnerRadius(double millimetres) { _dInnerRadius = millimetres; }
    double getInnerRadius() const { return _dInnerRadius; }
    double getOuterRadius() const { return _dOuterRadius; }

    // ---- Progress (main thread) ----
    void printProgressWithCurrent(int current, int total);
    void timeEstimate(int seconds) { _timeEstimate = seconds; }

    // ---- What a print showed and did (tests, the benchmark) ----
    const LabelflashPrintPlan& plan() const { return mPlan; }
    const LabelflashRingBuffer& ring() const { return mRing; }
    int underrunCount() const { return _iUrunCount.load(); }
    QString statusText() const { return mStatusText; }
    void setUnderrunProof(bool proof) { _bUrunProof = proof; }
    void setUnderrunSkip(bool skip) { _bUrunTransSkip = skip; }
    // Called by the reader after each image track it composed.
    void setTrackComposedHook(std::function<void(int track)> hook) { mTrackHook = std::move(hook); }
    // Marks a print as running or not without one (tests of the quit).
    void setProgressLaunching(bool running) { mBusy = running; }
    // Back to the state of a new controller (no print may run).
    void resetForTesting();

private:
    CCDLabelFlashPrinting();
    ~CCDLabelFlashPrinting();

    // The steps of a print.
    bool onCalc();
    void writeSequence();
    void prepareFailed();
    void threadReadData();
    void threadDeIntlvThread();
    void threadDataTransfer();
    // Gathers one block of sectors into the driver's send buffer; false
    // when the ring stayed empty too long.
    bool ReadyTransferData(unsigned blocks);
    // The transfer's write loop; the error description, empty for a
    // finished or aborted print.
    QString transferBlocks(unsigned total);
    void finishDrive();
    void closing();
    void endReadDataThread();
    void endDeIntlvThread();
    void errorHandler(const QString& description);
    void finishPrinting();
    void showStatus(const QString& text);

    LabelflashProgressView* mView = nullptr;
    std::atomic<bool> mBusy { false };
    std::atomic<bool> _abort { false };
    std::atomic<bool> _appShouldTer { false };
    QImage _imageBMP;
    int _lastProgress = -1;
    bool _progressInitialized = false;
    int _currentCopy = 0;
    int _timeEstimate = 0;
    LFProgressCalculator _progressCalc;
    QString mStatusText;

    double _dInnerRadius = 25.0;
    double _dOuterRadius = 58.0;
    unsigned _iOverWriteNum = 1;
    unsigned _iWriteMaxLen = 26;
    bool _bDoublePrecision = true;
    bool _bMicroStep = true;
    bool _bUrunProof = true;
    bool _bUrunTransSkip = true;
    std::atomic<int> _iUrunCount { 0 };

    LabelflashPrintPlan mPlan;
    LabelflashSectorComposer mComposer;
    LabelflashRingBuffer mRing;
    std::function<void(int)> mTrackHook;

    std::atomic<bool> _bBmpThreadLoop { false };
    std::atomic<bool> _bBmpThreadActive { false };
    std::atomic<bool> _bDeIntlvThreadLoop { false };
    std::atomic<bool> _bDeIntlvThreadActive { false };
    std::thread mReader;
    std::thread mDeinterleaver;
    std::thread mTransfer;
};
