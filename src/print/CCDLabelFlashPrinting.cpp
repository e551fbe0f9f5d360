// The Labelflash print controller and its three threads.
#include "print/CCDLabelFlashPrinting.h"

#include "document/CCBitmapImageRep.h"
#include "document/CCDMainController.h"
#include "platform/Localization.h"
#include "platform/MainThread.h"
#include "platform/Prompter.h"
#include "print/CCDLabelFlashIODriver.h"
#include "print/CLlsp.h"
#include "print/LabelflashClock.h"
#include "print/LabelflashProgressView.h"

#include <QDebug>

#include <cstring>

namespace {

using Clock = LabelflashClock;

// The progress bar's maximum: write 50 of 200 shows as 50 / 200 * 250 = 62.5.
constexpr int progressScale = 250;
// Failures among this many first writes are passed over; the print gives up only if all of them
// fail.
constexpr unsigned passedOverWrites = 9;
// With the pause below this bounds the wait in finishDrive to 255 * 100 ms = 25.5 s, plus the time
// the commands take.
constexpr int readinessTests = 255;
constexpr Clock::Milliseconds readinessPause { 100 };
constexpr Clock::Milliseconds readerStopPoll { 10 };
constexpr Clock::Milliseconds deinterleaverStopPoll { 100 };
constexpr uint8_t notReady = 2, longWriteAsc = 0x04, longWriteAscq = 0x08;
constexpr uint8_t mediumError = 3, lossOfStreamingAsc = 0x0C, lossOfStreamingAscq = 0x09;
constexpr int sectorBytes = LabelflashSector::bytes;

QString text(const char* key)
{
    return Localization::text(key);
}

} // namespace

CCDLabelFlashPrinting& CCDLabelFlashPrinting::sharedLableFlashController()
{
    static CCDLabelFlashPrinting controller;
    return controller;
}

CCDLabelFlashPrinting::CCDLabelFlashPrinting() = default;

// The transfer is joined first because its closing ends and joins the other two threads; joining
// those here at the same time would have two threads joining one std::thread.
CCDLabelFlashPrinting::~CCDLabelFlashPrinting()
{
    _abort = true;
    for (std::thread* thread : { &mTransfer, &mDeinterleaver, &mReader })
        if (thread->joinable())
            thread->join();
}

void CCDLabelFlashPrinting::resetForTesting()
{
    if (mTransfer.joinable())
        mTransfer.join();
    mView = nullptr;
    _imageBMP = QImage();
    _iOverWriteNum = 1;
    _dInnerRadius = 25.0;
    _dOuterRadius = 58.0;
    _bUrunProof = true;
    _bUrunTransSkip = true;
    _bDoublePrecision = true;
    _lastProgress = -1;
    _progressInitialized = false;
    _appShouldTer = false;
    mStatusText.clear();
    mTrackHook = nullptr;
}

void CCDLabelFlashPrinting::showStatus(const QString& status)
{
    mStatusText = status;
    if (mView)
        mView->setStatusText(status);
}

// ---- Print ----

bool CCDLabelFlashPrinting::setImage(const CCBitmapImageRep* bitmap)
{
    // A running print reads its pixels from _imageBMP, so a new bitmap is ignored until the print
    // ends; the caller still gets true.
    if (mBusy)
        return true;
    _currentCopy = 0;
    // ARGB32 fixes the layout at 32 bits a pixel, which is the depth onCalc then passes to the
    // composer.
    _imageBMP = bitmap ? bitmap->image().convertToFormat(QImage::Format_ARGB32) : QImage();
    return true;
}

void CCDLabelFlashPrinting::showWindow()
{
    if (mView)
        mView->showProgressWindow();
    if (!mBusy)
        startPrinting();
}

void CCDLabelFlashPrinting::startPrinting()
{
    // Assigning a new thread to a std::thread that is still joinable ends the program, so the last
    // transfer is joined before writeSequence reuses the member.
    if (mTransfer.joinable())
        mTransfer.join();
    // Set before any preparation, so that setImage and showWindow already treat the print as
    // running.
    mBusy = true;
    _abort = false;
    _lastProgress = -1;
    ++_currentCopy;
    _timeEstimate = 0;
    _progressInitialized = false;
    if (mView) {
        mView->setAbortButton(text("Abort"), true);
        mView->setWindowTitle(text("Print Progress"));
        mView->setStatusLabel(text("Status:"));
        mView->setProgress(0, 0, true);
    }
    showStatus(text("Preparing to print..."));
    writeSequence();
}

// Works the print out on the main thread before any thread exists. Label writing is switched on in
// the drive first, then the plan is made from the page, and the pixels come last because
// makeDrawData needs the plan's gamma. A false return sends writeSequence to prepareFailed, which
// switches label writing off again.
bool CCDLabelFlashPrinting::onCalc()
{
    CLlsp& page = GetLLS();
    page.SetWriteSelect(1);
    if (!page.SetLLSPageInfomation()) {
        qWarning().noquote() << "Labelflash: the drive refused label writing";
        return false;
    }
    LabelflashPrintPlan::Request request;
    request.innerRadius = _dInnerRadius;
    request.outerRadius = _dOuterRadius;
    request.overwriteCount = _iOverWriteNum;
    request.writeMaxLength = _iWriteMaxLen;
    request.doublePrecision = _bDoublePrecision;
    request.microStep = _bMicroStep;
    if (!mPlan.make(page, request)) {
        qWarning().noquote() << "Labelflash: no print with" << mPlan.failure;
        return false;
    }
    LabelflashSectorComposer::Pixels pixels;
    // The composer gets a pointer into _imageBMP, not a copy of the pixels, so the image must stay
    // unchanged while that pointer is in use.
    pixels.data = _imageBMP.constBits();
    pixels.width = _imageBMP.width();
    pixels.height = _imageBMP.height();
    pixels.bytesPerRow = int(_imageBMP.bytesPerLine());
    pixels.bitsPerPixel = _imageBMP.depth();
    if (!mComposer.setGradBMPOptions(pixels) || !mComposer.makeDrawData(pixels, mPlan.gamma)) {
        qWarning().noquote() << "Labelflash: no bitmap to print";
        return false;
    }
    return true;
}

// Undoes onCalc when no thread has been started, so closing is not involved: label writing goes
// off while the drive is still held, and only then is the drive released.
void CCDLabelFlashPrinting::prepareFailed()
{
    CLlsp& page = GetLLS();
    page.SetWriteSelect(0);
    page.SetLLSPageInfomation();
    CLlsp::getLFDriveIO().Clear();
    Prompter::shared().alert(text("Labelflash Error"),
        text("An internal error has occurred. Please restart the software application."), { text("OK") });
    // Cleared after the alert is dismissed, so showWindow cannot start a second print while the
    // alert is open.
    mBusy = false;
    _abort = false;
    showStatus(QString());
    if (mView)
        mView->setProgress(progressScale, 0, false);
}

void CCDLabelFlashPrinting::writeSequence()
{
    if (!onCalc()) {
        prepareFailed();
        return;
    }
    mComposer.setGeometry(mPlan, _dInnerRadius, _dOuterRadius, _iOverWriteNum, _bDoublePrecision);
    // The ring is emptied while no thread uses it; sectors left from an earlier print would
    // otherwise be written first.
    mRing.reset();
    _iUrunCount = 0;
    // Both flags are set before the thread starts. Set afterwards, they could overwrite the false
    // a quick reader stores at its end, and endReadDataThread would then wait forever. The
    // de-interleaver also reads the active flag to learn whether more input may come.
    _bBmpThreadLoop = true;
    _bBmpThreadActive = true;
    mReader = std::thread([this] { threadReadData(); });
    _bDeIntlvThreadLoop = true;
    _bDeIntlvThreadActive = true;
    mDeinterleaver = std::thread([this] { threadDeIntlvThread(); });
    mTransfer = std::thread([this] { threadDataTransfer(); });
}

// ---- Reader ----

void CCDLabelFlashPrinting::threadReadData()
{
    std::vector<unsigned> levels;
    // Waits while the ring is full and gives up only when the loop flag is cleared; the false it
    // returns then ends the passes of the current track.
    const auto push = [this](const uint8_t* sector) {
        while (!mRing.writeRingBuf(sector)) {
            if (!_bBmpThreadLoop)
                return false;
            Clock::shared().sleep(Clock::retryPause);
        }
        return true;
    };
    for (int t = 0; t < mPlan.trackCluster && _bBmpThreadLoop; ++t) {
        // The levels of a track are worked out once and composed once per overwrite pass, so 100
        // tracks with 3 overwrites give 300 passes over 100 level lists.
        mComposer.levelsOfTrack(t, levels);
        bool pushed = true;
        for (unsigned pass = 0; pass < _iOverWriteNum && pushed; ++pass)
            pushed = mComposer.composePass(levels, push);
        // The hook runs on the reader thread, not on the main thread.
        if (mTrackHook)
            mTrackHook(t);
    }
    // Cleared after the last sector is in the ring, since the de-interleaver passes this flag to
    // its ring reads; clearing it sooner would announce the end of input too early.
    _bBmpThreadActive = false;
}

void CCDLabelFlashPrinting::endReadDataThread()
{
    // The loop flag must fall before the wait: a reader blocked on a full ring leaves its push
    // only when it sees this flag cleared.
    _bBmpThreadLoop = false;
    while (_bBmpThreadActive)
        Clock::shared().sleep(readerStopPoll);
    if (mReader.joinable())
        mReader.join();
}

// ---- De-interleaver ----

void CCDLabelFlashPrinting::threadDeIntlvThread()
{
    // Each output sector is built from three input sectors, hence the input buffer of three times
    // the size.
    std::vector<uint8_t> in(3 * size_t(sectorBytes));
    std::vector<uint8_t> out(sectorBytes);
    for (unsigned n = 0; n < mPlan.transferSectors && _bDeIntlvThreadLoop; ++n) {
        // The reader's state is read afresh on each try, so the ring learns of the end of input
        // even while this loop is already waiting.
        while (!mRing.DeIntlvReadRingBuf(in.data(), _bBmpThreadActive)) {
            if (!_bDeIntlvThreadLoop)
                break;
            Clock::shared().sleep(Clock::retryPause);
        }
        DeinterleaveSector(in.data(), out.data());
        mRing.DeIntlvWriteRingBuf(out.data());
    }
    _bDeIntlvThreadActive = false;
}

void CCDLabelFlashPrinting::endDeIntlvThread()
{
    _bDeIntlvThreadLoop = false;
    while (_bDeIntlvThreadActive)
        Clock::shared().sleep(deinterleaverStopPoll);
    if (mDeinterleaver.joinable())
        mDeinterleaver.join();
}

// ---- Transfer ----

bool CCDLabelFlashPrinting::ReadyTransferData(unsigned blocks)
{
    uint8_t* buffer = CLlsp::getLFDriveIO().sendBuffer();
    Clock& clock = Clock::shared();
    for (unsigned i = 0; i < blocks; ++i) {
        // The time limit starts anew for each sector, so a slow but steady supply does not fail a
        // large block; only a single sector that stays away for emptyRingLimit does.
        const auto start = clock.now();
        while (!mRing.ReadRingBuf(buffer + size_t(i) * sectorBytes)) {
            if (clock.now() - start >= Clock::emptyRingLimit)
                return false;
            std::this_thread::yield();
            clock.sleep(Clock::Milliseconds(1));
        }
    }
    return true;
}

// Writes the plan's blocks in order. Each round fetches one or more blocks into the single send
// buffer, writes the last one fetched, and retries, passes over or gives up depending on the sense
// triple. Both count and lba advance on each fetch, so data and disc address stay in step even for
// blocks that are never written.
QString CCDLabelFlashPrinting::transferBlocks(unsigned total)
{
    CCDLabelFlashIODriver& drive = CLlsp::getLFDriveIO();
    Clock& clock = Clock::shared();
    const unsigned b = mPlan.transferBlocks;
    const int perRevolution = mPlan.transfersPerRevolution;
    unsigned lba = mPlan.startSector;
    unsigned count = 0;
    unsigned batch = 1;
    unsigned passedOver = 0;
    const auto writingError = [](const CCDLabelFlashIODriver::RETCD& r) {
        // The translated text is itself the format string, so a translation must keep three %x
        // conversions in the order key, ASC, ASCQ.
        return QString::asprintf(text("Writing Error[Sense=%x,Asc=%x,Ascq=%x]").toUtf8().constData(), r.senseKey, r.asc, r.ascq);
    };
    for (;;) {
        // Fetch: the block to write comes after those passed over.
        for (unsigned i = 0; i < batch; ++i) {
            ++count;
            // Advanced before the write, so the first block goes to startSector + b, not to
            // startSector.
            lba += b;
            if (!ReadyTransferData(b))
                return text("Buffer Empty Error.");
        }
        // Write, and what its failure asks for.
        CCDLabelFlashIODriver::RETCD result;
        const auto firstTry = clock.now();
        bool skipRest = false;
        for (;;) {
            if (drive.WriteData(lba, b * sectorBytes, b, result))
                break;
            // This comes before the sense checks, so early failures are neither retried nor
            // counted as under-runs. One success among the first nine writes keeps passedOver
            // below nine, and the print goes on.
            if (count <= passedOverWrites) {
                ++passedOver;
                qWarning().noquote() << "Labelflash: write" << count << "failed and is passed over" << writingError(result);
                if (passedOver == passedOverWrites)
                    return writingError(result);
                break;
            }
            // WriteData has already repeated the command on this answer for up to a minute. This
            // loop sends the same block again until busyDriveLimit has passed since the block's
            // first try.
            if (result.senseKey == notReady && result.asc == longWriteAsc && result.ascq == longWriteAscq) {
                if (clock.now() - firstTry >= Clock::busyDriveLimit)
                    return writingError(result);
                clock.sleep(Clock::retryPause);
                continue;
            }
            if (result.senseKey == mediumError && result.asc == lossOfStreamingAsc && result.ascq == lossOfStreamingAscq) {
                ++_iUrunCount;
                if (!_bUrunProof)
                    return text("Buffer Under Run Error");
                // The block's place in its revolution, with 0 for the last one. With 10 transfers
                // per revolution, write 23 gives k = 3 and write 30 gives k = 0.
                const int k = int(count % unsigned(perRevolution));
                // With skipping off, or at the last block of a revolution, the same block is
                // simply written again; the send buffer still holds it.
                if (!_bUrunTransSkip || k == 0) {
                    clock.sleep(Clock::retryPause);
                    continue;
                }
                // Moves on to the first block of the next revolution. With 10 per revolution and a
                // failure at write 23, the batch is 10 - 3 + 1 = 8, so the next write is number 31
                // and 23 to 30 are left out.
                batch = unsigned(perRevolution - k + 1);
                skipRest = true;
                break;
            }
            return writingError(result);
        }
        // Progress.
        const int current = int(count), all = int(total);
        // The counts are copied and the call is not waited for, so drawing on the main thread does
        // not hold up the writes.
        MainThread::run([this, current, all] { printProgressWithCurrent(current, all); }, false);
        // An abort is noticed here, between blocks, and gives the same empty text as a finished
        // print, so the cache is flushed in both cases. The test is >= because a skip can carry
        // count past total.
        if (_abort || count >= total)
            return QString();
        // The batch computed for a skip must survive until the next fetch; after any other round
        // one block is fetched.
        if (!skipRest)
            batch = 1;
    }
}

void CCDLabelFlashPrinting::finishDrive()
{
    CCDLabelFlashIODriver& drive = CLlsp::getLFDriveIO();
    drive.SynchronizeCache();
    // The loop ends quietly when the tests run out, so closing follows even if the drive never
    // reports ready.
    for (int i = 0; i < readinessTests && !drive.TestUnitReady(); ++i)
        Clock::shared().sleep(readinessPause);
}

void CCDLabelFlashPrinting::threadDataTransfer()
{
    const unsigned total = mPlan.totalWrites;
    MainThread::run([this] {
        if (mView)
            mView->setProgress(0, 0, true);
    }, false);
    const QString error = transferBlocks(total);
    if (error.isEmpty())
        finishDrive();
    else
        errorHandler(error);
    closing();
}

// Runs on the transfer thread after success, abort and error alike. The reader and de-interleaver
// are ended first, then the disc is stopped and label writing switched off while the drive is
// still selected; Clear comes last because it drops the selection the earlier commands need.
void CCDLabelFlashPrinting::closing()
{
    endReadDataThread();
    endDeIntlvThread();
    CCDLabelFlashIODriver& drive = CLlsp::getLFDriveIO();
    drive.Stop();
    CLlsp& page = GetLLS();
    page.SetWriteSelect(0);
    page.SetLLSPageInfomation();
    drive.OpenTray();
    drive.Clear();
    MainThread::run([this] { finishPrinting(); }, false);
}

void CCDLabelFlashPrinting::errorHandler(const QString& description)
{
    qWarning().noquote() << "Labelflash:" << description;
    // The true makes the transfer wait until the alert is dismissed, so closing and the eject come
    // after the user has answered.
    MainThread::run([] {
        Prompter::shared().alert(text("Labelflash Error"),
            text("An internal error has occurred. Please restart the software application."), { text("OK") });
    }, true);
    _abort = true;
}

void CCDLabelFlashPrinting::finishPrinting()
{
    // The id check avoids a thread joining itself, should this ever run on the transfer thread.
    if (mTransfer.joinable() && mTransfer.get_id() != std::this_thread::get_id())
        mTransfer.join();
    // Takes the quit request and clears it in one step, so it cannot carry over to a later print.
    const bool quit = _appShouldTer.exchange(false);
    mBusy = false;
    _abort = false;
    _lastProgress = -1;
    _timeEstimate = 0;
    _progressInitialized = false;
    if (mView) {
        mView->setProgress(progressScale, 0, false);
        mView->setAbortButton(text("Abort"), true);
    }
    showStatus(QString());
    if (mView)
        mView->closeProgressWindow();
    // Comes last, after the window is closed and the state is reset, because the answer lets the
    // application quit.
    if (quit)
        CCDMainController::sharedController().replyToApplicationShouldTerminate(true);
}

void CCDLabelFlashPrinting::printProgressWithCurrent(int current, int total)
{
    // The first report of a print is only recorded; the bar and the estimate start with a later
    // one.
    if (_lastProgress == -1 || _lastProgress == current) {
        _lastProgress = current;
        return;
    }
    if (mView)
        mView->setProgress(progressScale, total ? double(current) / total * progressScale : 0.0, false);
    // The calculator is made once per print, when the total and the selected spindle mode are
    // known; rev stays 0 if the page does not fill it in.
    if (!_progressInitialized) {
        double rev = 0.0, factor = 0.0;
        GetLLS().GetSpindleModeParam(GetLLS().GetRotEncSelect(), &rev, &factor);
        _progressCalc = LFProgressCalculator(total, _timeEstimate, mPlan.numTracks, long(rev));
        _progressInitialized = true;
    }
    _progressCalc.current = current;
    const QString estimate = _progressCalc.getFuzzyEstimate();
    // A null estimate leaves the last status text standing.
    if (!estimate.isNull())
        showStatus(text("Printing - ") + estimate);
}

// ---- Abort and quit ----

void CCDLabelFlashPrinting::abortPrinting()
{
    const int answer = Prompter::shared().alert(text("Printing Alert"), text("Abort Printing?"), { text("Yes"), text("No") });
    if (answer == 0)
        _abort = true;
}

int CCDLabelFlashPrinting::isLabelFlashActivated()
{
    if (!mBusy)
        return 1;
    const int answer = Prompter::shared().alert(text("Printing Alert"), text("Abort Printing?"), { text("Yes"), text("No") });
    // The print may end while the alert is open. The answer is then ignored; storing a quit
    // request now would make the end of the next print quit the application.
    if (!mBusy)
        return 1;
    if (answer != 0)
        return 0;
    _abort = true;
    _appShouldTer = true;
    return 2;
}

// ---- Drive and page ----

QList<QVariantMap> CCDLabelFlashPrinting::isLabelFlashDevicePrecent()
{
    CCDLabelFlashIODriver& drive = CLlsp::getLFDriveIO();
    const QList<QVariantMap> devices = drive.InitializeScsi();
    // Clearing after an empty search leaves nothing held or selected, so the next call searches
    // again.
    if (devices.isEmpty())
        drive.Clear();
    return devices;
}

bool CCDLabelFlashPrinting::unmountDisk() { return CLlsp::getLFDriveIO().UnmountDisk(); }
bool CCDLabelFlashPrinting::isLabelFlashDeviceReady() { return CLlsp::getLFDriveIO().TestUnitReady(); }
// A negative index becomes a very large unsigned one (-1 gives 4294967295), which the driver
// treats as past the end and so leaves the selection alone.
int CCDLabelFlashPrinting::selectLabelFlashDevice(int index) { return CLlsp::getLFDriveIO().SelectDrive(unsigned(index)); }
void CCDLabelFlashPrinting::openTray() { CLlsp::getLFDriveIO().OpenTray(); }
CLlsp& CCDLabelFlashPrinting::GetLLS() { return CLlsp::shared(); }

bool CCDLabelFlashPrinting::setLabelFlashSpeed(unsigned short index)
{
    GetLLS().SetRotEncSelect(index);
    return GetLLS().SetLLSPageInfomation();
}

unsigned CCDLabelFlashPrinting::getOverWriteNum(unsigned short index)
{
    return GetLLS().GetModeRev(index);
}

bool CCDLabelFlashPrinting::setOverWriteNum(unsigned short count)
{
    GetLLS().SetOverWriteNum(count);
    const bool sent = GetLLS().SetLLSPageInfomation();
    // Read back from the page instead of taking count, so the reader's passes and the plan use the
    // number the page holds, even when sending it failed.
    _iOverWriteNum = GetLLS().GetOverWriteNum();
    return sent;
}
