// A Labelflash print on a simulated drive: the commands it sends, the
// frames the drive gets once its own interleave is undone, the ring, the
// under-runs and write errors, the closing of every print, the abort and
// the quit check, and the print sheet's face over the controller.
#include "../document/AppTestSupport.h"
#include "LabelflashTestSupport.h"
#include "support/SimulatedDrive.h"
#include "support/TestSupport.h"

#include "document/CCDMainController.h"
#include "print/CCDLabelFlashIODriver.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CLlsp.h"
#include "print/LabelflashControllerDevice.h"
#include "print/LabelflashImageConversion.h"
#include "print/LabelflashProgressView.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Blocks are counted from this address in steps of 9 sectors, so block k lies at firstLba + 9 k.
// The first write goes to block 1, at 2481619, and not to firstLba itself.
constexpr unsigned firstLba = 2481610; // the sector at 57.9 mm
// The writes of a whole print with the radius 57.9 and the overwrite count 14 that SetUp sets:
// blocks 1 to 335, or 3015 sectors. At 27 sectors a revolution that is 111 whole revolutions and
// 18 sectors more.
constexpr unsigned writesOf579 = 335;
// The alert says the same for a write error and for a failed preparation; the sense values of a
// write error appear in the log alone.
const QString fixedMessage = QStringLiteral("An internal error has occurred. Please restart the software application.");

// The address is big-endian in bytes 3 to 5, and byte 2 is left out, which holds for addresses
// below 2^24: 2481610 is 0x25DDCA. The casts keep a byte such as 0xDD from being sign-extended
// where char is signed.
uint32_t lbaOf(const QByteArray& cdb)
{
    return uint32_t(uint8_t(cdb[3])) << 16 | uint32_t(uint8_t(cdb[4])) << 8 | uint8_t(cdb[5]);
}

// The controller, the drive list and the main controller are shared objects that outlive a test,
// so SetUp and TearDown bring them back to a known state. The tests script the drive through
// `answer`, run a print and then read back what the drive received.
class LabelflashPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller().resetForTesting();
        drive = &drives.add(QStringLiteral("sr0"));
        ASSERT_EQ(controller().isLabelFlashDevicePrecent().size(), 1);
        ASSERT_EQ(controller().selectLabelFlashDevice(0), 0);
        ASSERT_TRUE(controller().GetLLS().GetLLSPageInfomation());
        ASSERT_TRUE(controller().setOverWriteNum(14));
        controller().setInnerRadius(57.9);
        bitmap = colourBitmap(QColor(165, 165, 165));
        controller().setImage(bitmap.get());
        // Finding and selecting the drive sends commands of its own. They are dropped here so that
        // received() begins with the first command of the print.
        drive->forget();
    }
    void TearDown() override
    {
        // A test that stopped at a failed ASSERT may leave its print running, so the end is
        // awaited before the controller is reset and the drive and bitmap are destroyed.
        ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }, 60000));
        controller().resetForTesting();
        CLlsp::getLFDriveIO().Clear();
        // The handler sits on the shared controller and may refer to locals of the test that set
        // it, so it must not stay for the next test.
        CCDMainController::sharedController().setTerminationReplyHandler(nullptr);
    }
    static CCDLabelFlashPrinting& controller() { return CCDLabelFlashPrinting::sharedLableFlashController(); }
    // Finds and selects the drive again, its commands forgotten.
    void reselect()
    {
        ASSERT_EQ(controller().isLabelFlashDevicePrecent().size(), 1);
        ASSERT_EQ(controller().selectLabelFlashDevice(0), 0);
        drive->forget();
    }
    // Starts the print and waits until it has ended.
    void print()
    {
        // startPrinting() returns while the print is still running. A timeout below fails the test
        // but returns from this helper alone, so the checks after print() still run.
        controller().startPrinting();
        ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }, 60000));
    }
    // Refused writes are included, because the drive records a command whatever it answers. A
    // block that is sent again therefore appears once for each attempt.
    std::vector<SimulatedDrive::Received> writes() const
    {
        std::vector<SimulatedDrive::Received> found;
        for (const auto& command : drive->received())
            if (uint8_t(command.cdb[0]) == 0xAA)
                found.push_back(command);
        return found;
    }
    // The opcodes after the last write, with MODE SELECT's write-select byte.
    QStringList closingCommands() const
    {
        // Each write empties the list again, so what is left at the end came after the last one.
        // For a print without writes the list would hold all its commands.
        QStringList names;
        for (const auto& command : drive->received()) {
            const auto opcode = uint8_t(command.cdb[0]);
            if (opcode == 0xAA) {
                names.clear();
                continue;
            }
            QString name = QString::asprintf("%02X", opcode);
            // The suffix tells apart commands that share an opcode: 55/1 and 55/0 switch write
            // select on and off, 1B/0 stops the disc and 1B/2 ejects it.
            if (opcode == 0x55)
                name += QString::asprintf("/%d", uint8_t(command.data[16]));
            if (opcode == 0x1B)
                name += QString::asprintf("/%d", uint8_t(command.cdb[4]));
            names << name;
        }
        return names;
    }
    // Answers the write of block `count` once with the sense triple.
    void failWrite(unsigned count, int key, int asc, int ascq, int times = 1)
    {
        // The counters are shared through a pointer because the lambda captures by value and
        // std::function copies it; all copies must count down the same numbers.
        auto remaining = std::make_shared<std::map<unsigned, int>>();
        (*remaining)[firstLba + 9 * count] = times;
        auto previous = drive->answer;
        drive->answer = [=](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
            if (uint8_t(command.cdb[0]) == 0xAA) {
                auto found = remaining->find(lbaOf(command.cdb));
                // The count drops with each attempt at the block. With `times` 3 the first three
                // attempts are refused and the fourth goes through; below zero it has no further
                // effect.
                if (found != remaining->end() && found->second-- > 0)
                    return SimulatedDrive::Reply::check(key, asc, ascq);
            }
            return previous ? previous(command) : std::nullopt;
        };
    }

    SimulatedDrives drives;
    // Points at the drive that `drives` owns, and is set in SetUp.
    SimulatedDrive* drive = nullptr;
    // The controller is handed a raw pointer to this bitmap, so the fixture keeps it until
    // TearDown has reset the controller.
    std::unique_ptr<CCBitmapImageRep> bitmap;
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(LabelflashPipelineTest, BurnsEveryPassOfEveryTrackInItsFrames)
{
    print();
    const std::vector<SimulatedDrive::Received> received = drive->received();
    ASSERT_FALSE(received.empty());
    // The print opens with MODE SELECT and write select 1; the closing 55/0 sets it back.
    EXPECT_EQ(uint8_t(received[0].cdb[0]), 0x55);
    EXPECT_EQ(uint8_t(received[0].data[16]), 1);
    const auto sent = writes();
    ASSERT_EQ(sent.size(), writesOf579);
    for (size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(lbaOf(sent[i].cdb), firstLba + 9 * (i + 1)) << i;
        // Byte 9 is the low byte of the WRITE(12) transfer length, so each write carries 9 sectors
        // of 2448 bytes, 22032 bytes in all.
        ASSERT_EQ(uint8_t(sent[i].cdb[9]), 9);
        ASSERT_EQ(sent[i].data.size(), 9 * 2448);
    }
    // After a complete print the cache is flushed (35) and the drive asked whether it is ready
    // (00), before the medium lock, the stop, the write select and the eject. Prints that end in
    // an error leave out the first two.
    EXPECT_EQ(closingCommands(), QStringList({ "35", "00", "1E", "1B/0", "55/0", "1E", "1B/2" }));
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
    EXPECT_LE(controller().ring().mostFilled(), 4095u);
    EXPECT_TRUE(CLlsp::getLFDriveIO().deviceList().isEmpty());

    // Undo the drive's interleave: output byte j of sector s came from the
    // frame stream at 2352 s + j + offset(j mod 24).
    const size_t sectors = sent.size() * 9;
    // The offsets reach past the end of the last sector, so the buffer has 3000 spare bytes. They
    // must exceed the largest offset in the table.
    std::vector<uint8_t> frames(sectors * 2352 + 3000, 0);
    for (size_t s = 0; s < sectors; ++s) {
        const auto* sector = reinterpret_cast<const uint8_t*>(sent[s / 9].data.constData()) + (s % 9) * 2448;
        for (int j = 0; j < 2352; ++j)
            frames[2352 * s + size_t(j) + size_t(DeIntlvTable[j % 24])] = sector[j];
        ASSERT_EQ(sector[2352], 0x54);
    }
    // Grey 165 is 128 after the gamma 1.58: passes 1 to 7 write full frames,
    // 8 to 14 empty ones. Sector n belongs to pass (n / 27) mod 14.
    for (size_t n = 2; n < sectors; ++n) {
        // Sector 188 gives 188 / 27 = 6, a full pass; sector 200 gives 7, an empty one. Sector 378
        // gives 14, which wraps to 0 and begins the next track with a full pass.
        const uint8_t expected = (n / 27) % 14 < 7 ? 0x54 : 0x4A;
        for (size_t k = 0; k < 2352; ++k)
            ASSERT_EQ(frames[2352 * n + k], expected) << "sector " << n << " byte " << k;
    }
}

TEST_F(LabelflashPipelineTest, UnderrunsSkipToTheNextRevolution)
{
    // Three blocks make a revolution and block 1 starts the first, so blocks 40 to 42 are the
    // fourteenth revolution and 43 to 45 the fifteenth.
    failWrite(40, 3, 0x0C, 0x09); // the first block of its revolution
    failWrite(45, 3, 0x0C, 0x09); // the last one
    print();
    std::vector<unsigned> counts;
    for (const auto& write : writes())
        counts.push_back((lbaOf(write.cdb) - firstLba) / 9);
    const auto at = [&](unsigned count) { return std::find(counts.begin(), counts.end(), count) - counts.begin(); };
    // After the refusal of block 40 the print goes on at 43, the start of the next revolution, and
    // 41 is never sent. Block 45 is sent a second time.
    EXPECT_EQ(counts[size_t(at(40)) + 1], 43u);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 41u), 0);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 45u), 2);
    EXPECT_EQ(controller().underrunCount(), 2);
    // The skip leaves a gap but does not move the end: the last block is still 335.
    EXPECT_EQ(counts.back(), writesOf579);
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
}

TEST_F(LabelflashPipelineTest, WithoutUnderrunProofAnUnderrunEndsThePrint)
{
    controller().setUnderrunProof(false);
    failWrite(20, 3, 0x0C, 0x09);
    TestSupport::LogCapture log;
    print();
    EXPECT_TRUE(log.contains(QStringLiteral("Buffer Under Run Error")));
    EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Labelflash Error") });
    // The refused write is the twentieth the drive receives, and nothing is written after it. The
    // closing then comes without flush and ready check, unlike after a complete print.
    EXPECT_EQ(writes().size(), 20u);
    EXPECT_EQ(closingCommands(), QStringList({ "1E", "1B/0", "55/0", "1E", "1B/2" }));
}

TEST_F(LabelflashPipelineTest, WriteErrors)
{
    // Failures among the first nine writes are passed over and logged.
    failWrite(2, 3, 0x11, 0x00);
    // Block 9 is the last one within the tolerant start, so this tests the edge of the rule.
    failWrite(9, 3, 0x11, 0x00);
    {
        TestSupport::LogCapture log;
        print();
        // The sense values are logged in hexadecimal without a prefix: ASC 0x11 appears as 11.
        EXPECT_TRUE(log.contains(QStringLiteral("Writing Error[Sense=3,Asc=11,Ascq=0]")));
    }
    // The total stays at 335, so a block passed over is not sent again.
    EXPECT_EQ(writes().size(), writesOf579);
    EXPECT_TRUE(prompter.alertTitles.isEmpty());

    // Later, a write error ends the print with the alert. (Every print
    // leaves the drive released: it is found and selected again.)
    reselect();
    // The two refusals of the first print are used up, so block 20 is the one that fails now. Each
    // print has its own log capture, so the earlier message cannot satisfy the second check.
    failWrite(20, 3, 0x11, 0x00);
    {
        TestSupport::LogCapture log;
        print();
        EXPECT_TRUE(log.contains(QStringLiteral("Writing Error[Sense=3,Asc=11,Ascq=0]")));
    }
    EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Labelflash Error") });
    EXPECT_EQ(prompter.alertMessages, QStringList { fixedMessage });
    EXPECT_EQ(prompter.alertButtons, QStringList { QStringLiteral("OK") });
    EXPECT_EQ(closingCommands(), QStringList({ "1E", "1B/0", "55/0", "1E", "1B/2" }));
}

TEST_F(LabelflashPipelineTest, NineFailingFirstWritesFailThePrint)
{
    // Single failures among the first nine writes are tolerated, but when all nine are refused the
    // print gives up at the ninth, with no tenth write.
    drive->answer = [](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0xAA)
            return SimulatedDrive::Reply::check(5, 0x21, 0x00);
        return std::nullopt;
    };
    print();
    EXPECT_EQ(writes().size(), 9u);
    EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Labelflash Error") });
}

TEST_F(LabelflashPipelineTest, ADriveBusyWithALongWriteIsWaitedFor)
{
    // Sense 2/04/08 means that a long write is still in progress. It is answered three times, so
    // block 30 is sent four times and the total is 335 + 3; none of it counts as an error.
    failWrite(30, 2, 0x04, 0x08, 3);
    print();
    EXPECT_EQ(writes().size(), writesOf579 + 3);
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
}

TEST_F(LabelflashPipelineTest, AnEmptyRingEndsThePrint)
{
    // With this clock the pauses of the waiting print pass almost at once, so the empty ring is
    // reported without the real delay. It is declared first so that it outlives the hook's locals.
    InstantClock clock;
    std::atomic<bool> release { false };
    // Holding the composer at track 1 cuts off the supply while the writer goes on emptying the
    // ring. The hook sleeps in real time, and `release` is atomic because it is set outside the
    // composing thread.
    controller().setTrackComposedHook([&](int track) {
        while (track == 1 && !release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The alert lets the composer go. Without this its loop would never end, and print() would
    // wait until its timeout.
    prompter.duringAlert = [&] { release = true; };
    TestSupport::LogCapture log;
    print();
    EXPECT_TRUE(log.contains(QStringLiteral("Buffer Empty Error.")));
    EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Labelflash Error") });
    EXPECT_LT(writes().size(), writesOf579);
    EXPECT_EQ(closingCommands(), QStringList({ "1E", "1B/0", "55/0", "1E", "1B/2" }));
}

TEST_F(LabelflashPipelineTest, AbortFlushesAndClosesAfterTheCurrentWrite)
{
    // At 3 ms a write the 335 writes take about a second, which leaves time to abort in the middle
    // of the print.
    drive->answer = [](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0xAA)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return std::nullopt;
    };
    controller().startPrinting();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return writes().size() >= 10; }));
    // Answers are button indexes: 0 is "Yes" and 1 is "No" in "Yes|No". After "No" the print must
    // still be running.
    prompter.alertAnswers = { 1 }; // "No"
    controller().abortPrinting();
    EXPECT_TRUE(controller().isProgressLaunching());
    prompter.alertAnswers = { 0 }; // "Yes"
    controller().abortPrinting();
    ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }, 60000));
    EXPECT_EQ(prompter.alertTitles, QStringList({ "Printing Alert", "Printing Alert" }));
    EXPECT_EQ(prompter.alertMessages.first(), QStringLiteral("Abort Printing?"));
    EXPECT_EQ(prompter.alertButtons.first(), QStringLiteral("Yes|No"));
    EXPECT_LT(writes().size(), writesOf579);
    // An abort closes the disc as a complete print does, with flush and ready check, not in the
    // shorter way of an error.
    EXPECT_EQ(closingCommands(), QStringList({ "35", "00", "1E", "1B/0", "55/0", "1E", "1B/2" }));
}

TEST_F(LabelflashPipelineTest, TheQuitCheck)
{
    // The result is 1 when the application may quit at once, which needs no question. During a
    // print it is 0 after "No" and 2 after "Yes", where the reply follows later through the
    // handler.
    EXPECT_EQ(controller().isLabelFlashActivated(), 1);
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
    drive->answer = [](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0xAA)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return std::nullopt;
    };
    int replies = 0;
    // A reply of true adds 1 and a reply of false adds 100, so the final value 1 proves exactly
    // one reply, and that it was true.
    CCDMainController::sharedController().setTerminationReplyHandler([&](bool quit) { replies += quit ? 1 : 100; });
    controller().startPrinting();
    prompter.alertAnswers = { 1 };
    EXPECT_EQ(controller().isLabelFlashActivated(), 0);
    EXPECT_TRUE(controller().isProgressLaunching());
    prompter.alertAnswers = { 0 };
    EXPECT_EQ(controller().isLabelFlashActivated(), 2);
    // The reply must wait for the print to close; it is not given inside the quit check.
    EXPECT_EQ(replies, 0);
    ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }, 60000));
    EXPECT_EQ(replies, 1);
    EXPECT_LT(writes().size(), writesOf579);
}

TEST_F(LabelflashPipelineTest, AFailedPreparationStartsNothing)
{
    struct Case {
        const char* what;
        double inner;
        bool withBitmap;
        unsigned short overwrite;
    };
    const Case cases[] = {
        { "no bitmap", 57.9, false, 14 },
        { "radius", 20.0, true, 14 },
        { "no whole image track", 57.995, true, 14 },
        { "overwrite count 0", 57.9, true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed preparation releases the drive, so each case has to find and select it again.
        reselect();
        controller().setOverWriteNum(c.overwrite);
        controller().setInnerRadius(c.inner);
        controller().setImage(c.withBitmap ? bitmap.get() : nullptr);
        // Setting the overwrite count can itself send a command, so the record is emptied again
        // just before the start.
        drive->forget();
        prompter.alertTitles.clear();
        controller().startPrinting();
        // No wait is needed: the preparation fails inside startPrinting(), and the alert has been
        // shown when it returns.
        EXPECT_FALSE(controller().isProgressLaunching());
        EXPECT_TRUE(writes().empty());
        QStringList commands;
        for (const auto& command : drive->received())
            commands << QString::asprintf("%02X/%d", uint8_t(command.cdb[0]), command.data.size() > 16 ? uint8_t(command.data[16]) : 0);
        // Write select is switched on and off again and nothing else is sent. The disc is neither
        // stopped nor ejected, because nothing was written.
        EXPECT_EQ(commands, QStringList({ "55/1", "55/0" }));
        EXPECT_TRUE(CLlsp::getLFDriveIO().deviceList().isEmpty());
        EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Labelflash Error") });
        EXPECT_EQ(prompter.alertMessages.value(0), fixedMessage);
    }
}

TEST_F(LabelflashPipelineTest, ProgressShowsFromTheSecondReport)
{
    // Records what the controller tells the view. A disabled button is kept as an empty title, so
    // a check for "Abort" also proves that it is enabled.
    struct RecordingView : LabelflashProgressView {
        void showProgressWindow() override { shown = true; }
        void closeProgressWindow() override { shown = false; }
        void setWindowTitle(const QString& title) override { this->title = title; }
        void setStatusLabel(const QString& label) override { this->label = label; }
        void setStatusText(const QString& text) override { statuses << text; }
        void setAbortButton(const QString& title, bool enabled) override { button = enabled ? title : QString(); }
        void setProgress(double maximum, double value, bool indeterminate) override
        {
            // Indeterminate and zero reports are left out, so the first entry in `values` is the
            // first real progress.
            if (!indeterminate && maximum > 0 && value > 0)
                values.push_back(value);
        }
        bool shown = false;
        QString title, label, button;
        QStringList statuses;
        std::vector<double> values;
    } view;
    controller().setProgressView(&view);
    // The smaller radius makes the print far longer than at 57.9, so it is still running when the
    // reports are checked and has to be aborted.
    controller().setInnerRadius(25.0);
    drive->answer = [](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        if (uint8_t(command.cdb[0]) == 0xAA)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::nullopt;
    };
    // showWindow() also starts the print, so there is no call of startPrinting() in this test.
    controller().showWindow();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.title, QStringLiteral("Print Progress"));
    EXPECT_EQ(view.label, QStringLiteral("Status:"));
    EXPECT_EQ(view.button, QStringLiteral("Abort"));
    EXPECT_EQ(view.statuses.value(0), QStringLiteral("Preparing to print..."));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return view.statuses.size() >= 2; }));
    EXPECT_EQ(view.statuses[1], QStringLiteral("Printing - 5 minutes remaining"));
    ASSERT_FALSE(view.values.empty());
    // The bar runs to 250: 2 of 116675 gives about 0.0043. A value for 1 would mean that the first
    // report had been shown too.
    EXPECT_NEAR(view.values.front(), 2.0 / 116675 * 250, 1e-9); // the first report only counted
    prompter.alertAnswers = { 0 };
    controller().abortPrinting();
    ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }, 60000));
    EXPECT_FALSE(view.shown);
    EXPECT_TRUE(view.statuses.last().isEmpty());
    // The view is a local, so the controller must let go of it before it is destroyed.
    controller().setProgressView(nullptr);
}

TEST_F(LabelflashPipelineTest, TheSheetFaceOverTheController)
{
    // The length in bytes 0 and 1 does not count itself: 20 bytes give 18. Four header bytes are
    // followed by two descriptors of 8, for track 1 and the lead-out.
    QByteArray toc(20, '\0'); // one track, the lead-out at address 0
    toc[1] = 18;
    toc[2] = toc[3] = 1;
    drive->toc = toc;
    drive->profile = 17;
    LabelflashControllerDevice device(controller());
    // SetUp has already found the drive; with the list emptied, driveNames() has to search by
    // itself.
    CLlsp::getLFDriveIO().Clear();
    // The padding spaces at the end of the name are kept.
    EXPECT_EQ(device.driveNames(), QStringList { QStringLiteral("TESSA LF DRIVE 1      ") });
    EXPECT_EQ(device.selectDrive(0), 0);
    EXPECT_TRUE(device.isReady());
    EXPECT_EQ(device.currentProfile(), 17);
    EXPECT_NEAR(device.freeAreaInnerRadius(17), 26.0, 1e-9);
    EXPECT_TRUE(device.readModePage());
    const QList<LabelflashSheetDevice::SpindleMode> modes = device.spindleModes();
    ASSERT_EQ(modes.size(), 7);
    EXPECT_EQ(modes[1].rpm, 7875.0);
    EXPECT_EQ(modes[1].speedFactor, 47.25);
    EXPECT_EQ(device.sledResolution(), 95.0);
    EXPECT_EQ(device.defaultSledDivider(), 8);
    EXPECT_EQ(device.modeOverwriteCount(1), 0);
    drive->forget();
    EXPECT_TRUE(device.setSpeed(1));
    EXPECT_TRUE(device.setOverwriteCount(14));
    EXPECT_FALSE(device.setOverwriteCount(0));
    // The speed and the count 14 send one command each. The refused count 0 sends none and leaves
    // 14 in the mode page.
    ASSERT_EQ(drive->cdbs().size(), 2u);
    EXPECT_EQ(uint8_t(drive->modePage[85]), 14);
    EXPECT_FALSE(device.isBusy());
    device.setInnerRadius(57.9);
    EXPECT_TRUE(device.burn(*bitmap));
    EXPECT_TRUE(device.isBusy());
    // A second burn is refused while the first is running, and the 335 writes below show that it
    // added nothing.
    EXPECT_FALSE(device.burn(*bitmap));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !device.isBusy(); }, 60000));
    EXPECT_EQ(writes().size(), writesOf579);
    device.clear();
    EXPECT_TRUE(CLlsp::getLFDriveIO().deviceList().isEmpty());
}
