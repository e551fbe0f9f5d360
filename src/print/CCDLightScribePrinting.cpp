// The LightScribe print controller and its print thread.
#include "print/CCDLightScribePrinting.h"

#include "document/CCBitmapImageRep.h"
#include "document/CCDMainController.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/Prompter.h"
#include "print/DiscLabellingProgressView.h"
#include "print/DiscPrintMgr.h"
#include "print/LSException.h"
#include "print/LightScribeCallbacks.h"
#include "print/LightScribeStatusTexts.h"
#include "print/PauseScope.h"
#include "print/PrintSettings.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

#include <cstring>

using LightScribe::CreatePrinter;
using LightScribe::DiscPrinter;
using LightScribe::LSException;
namespace Texts = LightScribeStatusTexts;

namespace {

// The values the library is given for every burn.
constexpr LS_ImageType imageTypeBitmap = 0;
constexpr LS_DrawOptions drawOptions = 4;
// Must equal the size of the array imageHeader() returns, since this number is passed to PrintDisc
// along with that array.
constexpr unsigned long headerSize = 40;
// 2834 pixels per metre is about 72 dots per inch (2834 x 0.0254 = 71.98).
constexpr int32_t pixelsPerMetre = 2834;
// The bar's range while the label burns and while the drive prepares.
constexpr double labelScale = 250.0;
// The two scales differ, so finishPrinting() fills the bar from mBarMaximum instead of assuming
// one of them.
constexpr double prepareScale = 100.0;
// Failed reopenings of the drive in a row before a burn stops.
constexpr int reopeningsAllowed = 3;

QString text(const char* key)
{
    return Localization::text(key);
}

// Writes the low byte first whatever the host's byte order: 2834 (0x0B12) becomes 12 0B 00 00.
// Shifting the unsigned value keeps a negative number well defined.
void put32(unsigned char* at, int32_t value)
{
    const auto v = uint32_t(value);
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
    at[2] = uint8_t(v >> 16);
    at[3] = uint8_t(v >> 24);
}

void put16(unsigned char* at, int value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

// Runs a drive call whose failure is of no concern here.
template <typename Call> void ignoringFailure(Call call)
{
    // Only LSException is swallowed; any other exception still leaves this helper.
    try {
        call();
    } catch (const LSException&) {
    }
}

} // namespace

CCDLightScribePrinting& CCDLightScribePrinting::sharedLightScribeController()
{
    static CCDLightScribePrinting controller;
    return controller;
}

CCDLightScribePrinting::CCDLightScribePrinting() = default;

CCDLightScribePrinting::~CCDLightScribePrinting()
{
    // The order matters: the abort is set before the pause is lifted, so a cancelPrinting() that
    // was waiting wakes up and answers true. The thread must be joined here, because destroying a
    // joinable std::thread ends the process.
    _abort = true;
    bExecuteThread.clear();
    if (mThread.joinable())
        mThread.join();
}

void CCDLightScribePrinting::resetForTesting()
{
    // Joined before the fields are cleared, since the print thread reads the image and the options
    // without a lock.
    if (mThread.joinable())
        mThread.join();
    bExecuteThread.clear();
    mView = nullptr;
    _imageBMP = QImage();
    _printOptions = LightScribePrintOptions();
    _isProgressLaunching = false;
    _appShouldTer = false;
    _shouldTryPrint = true;
    _currentCopy = 0;
    mFailedReopenings = 0;
    mStatusText.clear();
    returnToIdle(false);
}

// Fields are placed by byte offset, low byte first. The array starts zeroed, so the bytes not
// written below (16 to 23 and 32 to 39) stay 0.
std::array<unsigned char, 40> CCDLightScribePrinting::imageHeader(int width, int height, int bitsPerPixel)
{
    std::array<unsigned char, 40> header {};
    put32(&header[0], int32_t(headerSize));
    put32(&header[4], width);
    put32(&header[8], height);
    put16(&header[12], 1);
    put16(&header[14], bitsPerPixel);
    put32(&header[24], pixelsPerMetre);
    put32(&header[28], pixelsPerMetre);
    return header;
}

// ---- Main-thread work ----

void CCDLightScribePrinting::showStatus(const QString& status)
{
    mStatusText = status;
    if (mView)
        mView->setStatusText(status);
}

void CCDLightScribePrinting::setProgress(double maximum, double value, bool indeterminate)
{
    // Zero stands for an indeterminate bar; finishPrinting() then falls back to labelScale to draw
    // a full one.
    mBarMaximum = indeterminate ? 0.0 : maximum;
    if (mView)
        mView->setProgress(maximum, value, indeterminate);
}

void CCDLightScribePrinting::returnToIdle(bool keepButton)
{
    // Clearing this flag is what lets setOption() and showWindow() start something new. With
    // keepButton the meaning of the button is left as it was.
    _isProgressLaunching = false;
    _abort = false;
    _lastProgress = -1;
    _timeEstimate = 0;
    _progressInitialized = false;
    if (!keepButton)
        _isAbortButton = true;
}

void CCDLightScribePrinting::closeWindow()
{
    if (mView)
        mView->closeProgressWindow();
}

int CCDLightScribePrinting::alertAndWait(const QString& title, const QString& message, const QStringList& buttons)
{
    // Stays -1 if no answer is written. Callers compare with 0, the first button, so -1 counts as
    // declining.
    int answer = -1;
    // The lambda writes to a local by reference, which is valid only because this call waits for
    // it to finish.
    MainThread::run([&] { answer = Prompter::shared().alert(title, message, buttons); }, true);
    return answer;
}

void CCDLightScribePrinting::openDownloadPage()
{
    const QString address = PrintSettings::stringSetting(PrintSettings::lightScribeHostSoftwareAddressKey);
    if (address.isEmpty()) {
        qWarning().noquote() << "LightScribe: no host-software download address is set; nothing opened";
        return;
    }
    // This call does not wait, so the address is captured by value; a reference would outlive this
    // function's local.
    MainThread::run([address] { QDesktopServices::openUrl(QUrl(address)); }, false);
}

// ---- Print ----

bool CCDLightScribePrinting::setOption(const LightScribePrintOptions& options, const CCBitmapImageRep* bitmap)
{
    // The refusal protects the running print thread, which reads the options, the image and the
    // row size without a lock.
    if (_isProgressLaunching)
        return false;
    _printOptions = options;
    _currentCopy = 0;
    _imageBMP = bitmap ? bitmap->image() : QImage();
    mBitsPerPixel = bitmap ? bitmap->bitsPerPixel() : 0;
    // A row size of 0 makes thread() show an alert instead of burning.
    mBytesPerRow = bitmap ? bitmap->bytesPerRow() : 0;
    return true;
}

void CCDLightScribePrinting::showWindow()
{
    if (mView)
        mView->showProgressWindow();
    if (!_isProgressLaunching)
        startPrinting();
}

void CCDLightScribePrinting::startPrinting()
{
    // The previous copy's thread has to be joined first: assigning to a std::thread that is still
    // joinable terminates the process.
    if (mThread.joinable())
        mThread.join();
    // Counted when a copy starts, so the first copy is number 1 when finishPrinting() compares it
    // with the number asked for.
    ++_currentCopy;
    _isProgressLaunching = true;
    _abort = false;
    _lastProgress = -1;
    _timeEstimate = 0;
    _progressInitialized = false;
    mFailedReopenings = 0;
    _isAbortButton = true;
    if (mView) {
        // Abort stays disabled until printOnce() has got past GetCurrentMedia.
        mView->setAbortButton(text("Abort"), false);
        mView->setWindowTitle(QStringLiteral("Print Progress"));
        mView->setStatusLabel(text("Status:"));
    }
    showStatus(text("Detecting Media..."));
    setProgress(0, 0, true);
    // Started last, so that the thread sees the flags and counters reset above.
    mThread = std::thread([this] { thread(); });
}

void CCDLightScribePrinting::thread()
{
    MainThread::run([this] { setProgress(0, 0, true); }, false);
    if (_imageBMP.isNull() || !_imageBMP.constBits() || mBytesPerRow <= 0) {
        alertAndWait(text("Printing Alert"), text("An unknown error occurred."), { text("OK") });
        // Makes finishPrinting() close the window instead of reporting a successful label.
        _abort = true;
    } else {
        const auto header = imageHeader(_imageBMP.width(), _imageBMP.height(), mBitsPerPixel);
        _shouldTryPrint = true;
        // Each pass is one complete attempt. A burn that returns normally or stopPrinting() clears
        // the flag; an error that may be retried leaves or sets it.
        while (_shouldTryPrint) {
            bExecuteThread.waitWhileRaised();
            printOnce(header);
        }
    }
    // Must not wait: finishPrinting() joins this thread, and waiting for it here would deadlock
    // both.
    MainThread::run([this] { finishPrinting(); }, false);
}

void CCDLightScribePrinting::printOnce(const std::array<unsigned char, 40>& header)
{
    const LightScribePrintOptions o = _printOptions;
    try {
        // Each attempt creates its own printer and session, so nothing from a failed attempt is
        // reused.
        DiscPrinter printer = CreatePrinter(o.driveIndex);
        printer.CloseDriveTray();
        MainThread::run([this] { detectingMedia(); }, false);
        printer.GetCurrentMedia(o.optimizationLevel);
        // Reached only if GetCurrentMedia did not throw; from here on the user can press Abort.
        MainThread::run([this] {
            if (mView)
                mView->setAbortButton(text("Abort"), true);
        }, false);
        LightScribe::DiscPrintSession session = printer.OpenPrintSession();
        session.SetProgressCallback(LightScribe::Callbacks::record());
        // Both factors are widened before the multiplication, so the product is not formed in int.
        // With 4000 bytes per row and 1000 rows it is 4000000.
        const unsigned long bitsSize = (unsigned long)(mBytesPerRow) * (unsigned long)(_imageBMP.height());
        // The casts only drop const for the library's parameter types. The header and _imageBMP
        // must stay unchanged until the call returns, which setOption() ensures by refusing while
        // busy.
        session.PrintDisc(imageTypeBitmap, o.labelMode, drawOptions, o.quality, o.optimizationLevel,
            const_cast<unsigned char*>(header.data()), headerSize, const_cast<uchar*>(_imageBMP.constBits()),
            bitsSize);
        _shouldTryPrint = false;
        printer.OpenDriveTray();
    } catch (const LSException& failure) {
        // The handler decides between another pass of the loop and the end of the burn through
        // _shouldTryPrint and _abort.
        errorHandler(failure.status());
    }
}

// ---- Errors (print thread) ----

void CCDLightScribePrinting::stopPrinting()
{
    // Both flags are needed: this one ends the loop in thread(), while _abort sends
    // finishPrinting() down the path that closes the window without a success message.
    _shouldTryPrint = false;
    _abort = true;
}

void CCDLightScribePrinting::errorHandler(LSError status)
{
    qWarning().noquote() << "LightScribe: the burn ended with status" << status;
    // Held for the whole handling, alerts included, and released on return. It must be gone before
    // the loop goes round, because waitWhileRaised() runs there on this same thread.
    PauseScope pause(bExecuteThread);
    if (status == LightScribe::statusCancelled)
        handleCancelled();
    else if (Texts::isMediaError(status))
        handleMediaError(status);
    else
        handleOtherError(status);
}

void CCDLightScribePrinting::handleCancelled()
{
    // No alert follows, and a failure to release the disc changes nothing, as the burn is already
    // stopped. If unlocking throws, the opening is skipped too.
    stopPrinting();
    ignoringFailure([this] {
        DiscPrinter printer = CreatePrinter(_printOptions.driveIndex);
        printer.UnlockDriveTray();
        printer.OpenDriveTray();
    });
}

// The first two failures in a row return false without an alert and without stopping, so a burn
// that failed is attempted again. The third shows the original error's message, not that of the
// reopening, and stops. A reopening that works sets the count back to 0.
bool CCDLightScribePrinting::reopenForMediaAlert(LSError status)
{
    try {
        DiscPrinter printer = CreatePrinter(_printOptions.driveIndex);
        printer.UnlockDriveTray();
        printer.OpenDriveTray();
        mFailedReopenings = 0;
        return true;
    } catch (const LSException& failure) {
        qWarning().noquote() << "LightScribe: the drive could not be opened again, status" << failure.status();
    }
    if (++mFailedReopenings >= reopeningsAllowed) {
        alertAndWait(text("Printing Alert"), Texts::getMessage(status), { text("OK") });
        stopPrinting();
    }
    return false;
}

void CCDLightScribePrinting::handleMediaError(LSError status)
{
    if (!reopenForMediaAlert(status))
        return;
    if (Texts::isUpdateStatus(status)) {
        const int answer
            = alertAndWait(text("LightScribe Error"), Texts::getMessage(status), { text("Update..."), text("Cancel") });
        if (answer == 0)
            openDownloadPage();
        // There is no retry for these statuses: the burn stops whichever button was chosen.
        stopPrinting();
        return;
    }
    const int answer
        = alertAndWait(text("Printing Alert"), Texts::getMessage(status), { text("Try Again..."), text("Cancel") });
    // Only the first button continues; Cancel and an unanswered -1 both stop.
    if (answer != 0) {
        stopPrinting();
        return;
    }
    _shouldTryPrint = true;
    // A failure can be ignored, because the next printOnce() closes the tray again and reports its
    // own error.
    ignoringFailure([this] { CreatePrinter(_printOptions.driveIndex).CloseDriveTray(); });
}

void CCDLightScribePrinting::handleOtherError(LSError status)
{
    // The inner guards let the tray be opened even when unlocking fails; the outer one covers
    // CreatePrinter itself.
    ignoringFailure([this] {
        DiscPrinter printer = CreatePrinter(_printOptions.driveIndex);
        ignoringFailure([&] { printer.UnlockDriveTray(); });
        ignoringFailure([&] { printer.OpenDriveTray(); });
    });
    if (Texts::isUpdateStatus(status)) {
        const int answer
            = alertAndWait(text("LightScribe Error"), Texts::getMessage(status), { text("Update..."), text("Cancel") });
        if (answer == 0)
            openDownloadPage();
    } else {
        alertAndWait(text("Printing Alert"), Texts::getMessage(status), { text("OK") });
    }
    stopPrinting();
}

// ---- End of a copy (main thread) ----

void CCDLightScribePrinting::finishPrinting()
{
    // The thread queued this call as its last act, so the join is short. The id check is there
    // because a thread cannot join itself.
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
    // A quit the user agreed to goes ahead once the controller is idle
    // (the quit check then answers 1), without asking for further copies.
    const bool quitting = _appShouldTer.exchange(false);
    if (_abort || quitting) {
        returnToIdle(false);
        closeWindow();
        if (quitting)
            CCDMainController::sharedController().replyToApplicationShouldTerminate(true);
        return;
    }
    showStatus(text("Label printing complete successful."));
    // Fills the bar on the scale last shown, or on 250 if it was indeterminate.
    const double full = mBarMaximum > 0 ? mBarMaximum : labelScale;
    setProgress(full, full, false);
    // With 3 copies asked for, the question comes after copies 1 and 2 but not after 3.
    if (_printOptions.copiesNumber >= 2 && _printOptions.copiesNumber > _currentCopy) {
        // Idle before the question is asked, so a quit check made meanwhile answers 1 at once.
        returnToIdle(true);
        const int answer = Prompter::shared().alert(text("Printing Alert"),
            text("Your LightScribe disc has been burned successfully.\nWould you like to make another copy?"),
            { text("Yes"), text("No") });
        _isAbortButton = true;
        if (answer == 0)
            startPrinting();
        else
            closeWindow();
        return;
    }
    // The controller stays busy here until OK is pressed, which takes the first branch of
    // abortPrinting().
    _isAbortButton = false;
    if (mView)
        mView->setAbortButton(text("OK"), true);
}

// ---- Abort and quit (main thread) ----

void CCDLightScribePrinting::abortPrinting()
{
    if (!_isAbortButton) {
        returnToIdle(false);
        closeWindow();
        return;
    }
    // While the question is open the library's abort query waits in cancelPrinting(). The answer
    // is stored before the pause ends, so the waiting query sees it.
    PauseScope pause(bExecuteThread);
    const int answer = Prompter::shared().alert(text("Printing Alert"), text("Abort Printing?"), { text("Yes"), text("No") });
    if (answer == 0)
        _abort = true;
}

bool CCDLightScribePrinting::cancelPrinting()
{
    // Waits first and reads afterwards; the other way round it could return a value from before
    // the user answered.
    bExecuteThread.waitWhileRaised();
    return _abort;
}

int CCDLightScribePrinting::isLightScribeActivated()
{
    if (!_isProgressLaunching)
        return 1;
    abortPrinting();
    // Asked again because abortPrinting() goes idle itself once the button means OK, and the burn
    // may also have ended during the question.
    if (!_isProgressLaunching)
        return 1;
    if (!_abort)
        return 0;
    // finishPrinting() takes this flag and sends the delayed reply to the application.
    _appShouldTer = true;
    return 2;
}

// ---- Progress (main thread) ----

void CCDLightScribePrinting::detectingMedia()
{
    showStatus(text("Detecting Media..."));
}

void CCDLightScribePrinting::preparePrinterWithCurrent(long current, long total)
{
    // Tested before the zero total, so 0 of 0 counts as finished preparation. The later test keeps
    // the division below from dividing by zero.
    if (current == total) {
        showStatus(text("Starting up drive..."));
        setProgress(0, 0, true);
        return;
    }
    if (total == 0) {
        setProgress(0, 0, true);
        return;
    }
    showStatus(text("Preparing to print..."));
    // For example, 30 of 120 puts the bar at 25 of 100.
    setProgress(prepareScale, double(current) / double(total) * prepareScale, false);
}

void CCDLightScribePrinting::printProgressWithCurrent(long current, long total)
{
    // The first report only records a starting value, and reports repeating that value draw
    // nothing.
    if (_lastProgress == -1 || _lastProgress == current) {
        _lastProgress = current;
        return;
    }
    if (total <= 0 || current == 0) {
        setProgress(0, 0, true);
        return;
    }
    // For example, 50 of 200 puts the bar at 62.5 of 250.
    setProgress(labelScale, double(current) / double(total) * labelScale, false);
    if (!_progressInitialized) {
        // Built once per copy, at the first report drawn, from the time estimate received by then;
        // a later timeEstimate() does not reach it.
        mCalculator = ProgressCalculator { int32_t(current), int32_t(total), _timeEstimate, ProgressCalculator::nowSeconds() };
        _progressInitialized = true;
    }
    mCalculator.current = int32_t(current);
    showStatus(text("Printing - ") + mCalculator.getFuzzyEstimate());
}
