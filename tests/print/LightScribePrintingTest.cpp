// LightScribe burns on the fake host library: what the library is handed
// (header, options, the document's bitmap byte for byte), the progress and
// its time estimate, the alert of every error with its retry or update,
// further copies, the abort and the quit check, and the drive diagnostic.
#include "LabelflashTestSupport.h"
#include "LightScribeTestSupport.h"
#include "PrintTestSupport.h"
#include "support/TestSupport.h"

#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "kernel/model/CFTCDDocument.h"
#include "print/CCDLightScribeDiagnosticController.h"
#include "print/CCDLightScribePrinting.h"
#include "print/DiscLabellingProgressView.h"
#include "print/LightScribeControllerDevice.h"
#include "print/LightScribeDiagnosticView.h"
#include "print/LightScribeStatusTexts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace {

// Runs label burns through the shared burn controller while a fake host library records its calls
// and hands back the statuses queued for it. A test queues statuses and alert answers first;
// burn() then passes options and bitmap and opens the progress window, and awaitEnd() waits until
// the controller is idle or shows OK. After that the test compares the library's call log, the
// prompter's alerts and the strings gathered by the view. The controller is one object for the
// whole process, so the fixture resets it around a test and waits for a burn to end before bitmap,
// view and library go away.
struct RecordingView : DiscLabellingProgressView {
    void showProgressWindow() override { shown = true; }
    void closeProgressWindow() override { shown = false; }
    void setWindowTitle(const QString& text) override { title = text; }
    void setStatusLabel(const QString& text) override { label = text; }
    void setStatusText(const QString& text) override { statuses << text; }
    void setAbortButton(const QString& text, bool enabled) override
    {
        // The state is folded into the text, so one list keeps both in order: a button first
        // greyed and then enabled reads "Abort (disabled)", "Abort".
        buttons << text + (enabled ? QString() : QStringLiteral(" (disabled)"));
    }
    void setProgress(double max, double value, bool busy) override
    {
        maximum = max;
        this->value = value;
        indeterminate = busy;
    }
    bool shown = false;
    QString title, label;
    QStringList statuses, buttons;
    // -1 tells a bar that was never set from one set to 0.
    double maximum = -1, value = -1;
    bool indeterminate = false;
};

// Catches the download page the update offer opens.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so "open" must stay equal to the slot below, and
    // the class needs Q_OBJECT and the .moc include at the end of the file. The handler is
    // registered for the whole process; the destructor takes it away before the object is gone.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

const QString kUnknown = QStringLiteral("An unknown error occurred.");
const QString kAnotherCopy
    = QStringLiteral("Your LightScribe disc has been burned successfully.\nWould you like to make another copy?");

// Fixture of the burn tests. It owns the view and the bitmap, which the controller is given only
// by pointer, so TearDown must see the burn ended before these members are destroyed.
class LightScribePrintingTest : public LightScribeTest {
protected:
    void SetUp() override
    {
        // The base goes first: it resets the fake, which would drop a drive added earlier, and
        // loads the library.
        LightScribeTest::SetUp();
        controller().resetForTesting();
        controller().setProgressView(&view);
        fake.addDrive("LightScribe Drive", "Tessa", "LS-1");
        // 40 pixels square at 4 bytes a pixel, so a burn of it hands over 40 * 4 * 40 = 6400
        // bytes.
        bitmap = colourBitmap(QColor(20, 40, 60), 40);
    }
    void TearDown() override
    {
        // Released before the wait, since a test that stopped early may have left the fake holding
        // a print, and the burn would then not end.
        fake.hold(false);
        ASSERT_TRUE(awaitEnd());
        if (controller().isProgressLaunching())
            controller().abortPrinting(); // OK of a finished burn
        controller().resetForTesting();
        // TheQuitCheck's handler refers to a local variable of the test, and the main controller
        // outlives it.
        CCDMainController::sharedController().setTerminationReplyHandler(nullptr);
        // Last, because the base counts the fake's unreleased handles and unloads the library,
        // which a running burn still uses.
        LightScribeTest::TearDown();
    }
    // Static, so that the wait conditions can reach the controller from lambdas that capture
    // nothing.
    static CCDLightScribePrinting& controller() { return CCDLightScribePrinting::sharedLightScribeController(); }
    // Starts a burn of the bitmap with the options.
    void burn(LightScribePrintOptions options = {})
    {
        // A failed ASSERT leaves only this helper, not the calling test, and needs a function
        // returning void. It fails when the controller is still busy with an earlier burn.
        ASSERT_TRUE(controller().setOption(options, bitmap.get()));
        controller().showWindow();
    }
    // Waits for the end of the burn: idle, or finished with the OK button.
    bool awaitEnd()
    {
        // Two conditions, because a burn ends in two ways: a stopped one clears
        // isProgressLaunching, while a successful last copy keeps it set and only turns Abort into
        // OK.
        return TestSupport::waitUntil(
            [] { return !controller().isProgressLaunching() || !controller().isAbortButton(); }, 20000);
    }
    // Counts entries equal to the whole text, so the drive index belongs to it: "Media 0 level 0".
    int count(const QString& call) const { return int(fake.calls().count(call)); }

    RecordingView view;
    ScriptedPrompter prompter;
    std::unique_ptr<CCBitmapImageRep> bitmap;
};

} // namespace

// Follows one successful copy from the progress window's first texts to the OK, with the complete
// call log in between.
TEST_F(LightScribePrintingTest, TheLibraryGetsTheHeaderTheOptionsAndTheDocumentsBitmap)
{
    CCDDocument document;
    // 144 points at 300 dpi give 144 / 72 * 300 = 600 pixels, the width and height asserted below.
    document.ftDocument()->setDocumentSize(144, 144);
    document.ftDocument()->setInnerDiameter(37);
    document.ftDocument()->AddObject(filledBox(0, 0, 144, 72, QColor(255, 0, 0)), 0, false, false, 0, nullptr);
    bitmap = document.BMPDataForComponents(nullptr, 0, 0, false, 300, NSMakeRect(0, 0, 144, 144));
    ASSERT_TRUE(bitmap);
    ASSERT_EQ(bitmap->pixelsWide(), 600);
    ASSERT_EQ(bitmap->pixelsHigh(), 600);
    // Keeps the print inside the library, so the early texts and buttons can be looked at before
    // the end of the burn replaces them.
    fake.hold(true);
    burn({ 0, 2, 1, 0, 1 });
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.title, QStringLiteral("Print Progress"));
    EXPECT_EQ(view.label, QStringLiteral("Status:"));
    // value() returns an empty string when nothing was recorded, so a missing text fails the
    // comparison instead of reading outside the list.
    EXPECT_EQ(view.statuses.value(0), QStringLiteral("Detecting Media..."));
    EXPECT_EQ(view.buttons.value(0), QStringLiteral("Abort (disabled)"));
    EXPECT_TRUE(view.indeterminate);
    // Enabled once the media is read.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return view.buttons.contains(QStringLiteral("Abort")); }));
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("Media 0 level 0")));
    fake.hold(false);
    ASSERT_TRUE(awaitEnd());

    // The whole list is compared, so an extra or reordered call fails too. The manager and its
    // enumeration are released before the tray is touched; the session goes before the printer. No
    // UnlockTray appears here, unlike in the failing burns further down.
    EXPECT_EQ(fake.calls(),
        QStringList({ "Create", "Enumerate", "Item 0", "DestroyEnumeration", "DestroyManager", "CloseTray 0",
            "Media 0 level 0", "OpenSession 0", "SetCallbacks 0", "PrintDisc 0", "OpenTray 0", "DestroySession",
            "DestroyPrinter" }));
    // The second option, 2, arrives as the second argument. The last two are lengths: 40 bytes of
    // header and 600 rows of 600 * 4 bytes, 1440000 in all.
    const std::array<long, 7> expected { 0, 2, 4, 1, 0, 40, 600 * 4 * 600 };
    EXPECT_EQ(fake.printArguments(), expected);
    // Compared as spaced hex so that a mismatch can be read byte by byte. The text holds 40 bytes,
    // the header length passed in the arguments.
    EXPECT_EQ(fake.printHeader().toHex(' '),
        QByteArray("28 00 00 00 58 02 00 00 58 02 00 00 01 00 20 00 00 00 00 00 00 00 00 00 "
                   "12 0b 00 00 12 0b 00 00 00 00 00 00 00 00 00 00"));
    const QByteArray bits = fake.printBits();
    const QImage& image = bitmap->image();
    // Must stop the test on a mismatch, because the next comparison reads bits.size() bytes from
    // the image's own memory.
    ASSERT_EQ(bits.size(), image.sizeInBytes());
    EXPECT_EQ(bits, QByteArray(reinterpret_cast<const char*>(image.constBits()), bits.size()));
    // Memory row 0 is the design's bottom: the red top half is at the end.
    const auto pixel = [&](int row) { return bits.mid(row * 2400 + 300 * 4, 4).toHex(' '); };
    // Row 499 at column 300 starts at 499 * 2400 + 1200 = 1198800. The bytes of a pixel run blue,
    // green, red, alpha, so opaque red reads 00 00 ff ff.
    EXPECT_EQ(pixel(600 - 101), QByteArray("00 00 ff ff"));
    EXPECT_EQ(pixel(100), QByteArray("ff ff ff ff"));

    // The last copy: done, busy until OK.
    EXPECT_EQ(controller().statusText(), QStringLiteral("Label printing complete successful."));
    EXPECT_EQ(view.buttons.last(), QStringLiteral("OK"));
    EXPECT_EQ(view.value, view.maximum);
    // A finished burn still counts as launching; a new one is possible only after the window has
    // been closed.
    EXPECT_TRUE(controller().isProgressLaunching());
    EXPECT_TRUE(view.shown);
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
    // The call that raises the abort question during a burn acts as the OK button here.
    controller().abortPrinting();
    EXPECT_FALSE(controller().isProgressLaunching());
    EXPECT_FALSE(view.shown);
}

// Calls the progress callbacks directly, without a burn, so the reported numbers and the clock are
// entirely the test's.
TEST_F(LightScribePrintingTest, ProgressAndTheTimeEstimate)
{
    InstantClock clock;
    // Preparation.
    controller().preparePrinterWithCurrent(5, 5);
    EXPECT_EQ(controller().statusText(), QStringLiteral("Starting up drive..."));
    EXPECT_TRUE(view.indeterminate);
    // 1 of 4 is 25 on a bar of 100. The 5 of 5 before it showed the start-up text with a busy bar
    // instead.
    controller().preparePrinterWithCurrent(1, 4);
    EXPECT_EQ(controller().statusText(), QStringLiteral("Preparing to print..."));
    EXPECT_EQ(view.maximum, 100.0);
    EXPECT_EQ(view.value, 25.0);
    EXPECT_FALSE(view.indeterminate);
    controller().preparePrinterWithCurrent(3, 0); // ours: no total, nothing to show
    EXPECT_EQ(controller().statusText(), QStringLiteral("Preparing to print..."));
    EXPECT_TRUE(view.indeterminate);

    // The label: the first report and a repeated value show nothing.
    view.statuses.clear();
    controller().printProgressWithCurrent(100, 1000);
    controller().printProgressWithCurrent(100, 1000);
    EXPECT_TRUE(view.statuses.isEmpty());
    // Ours: a shown report of 0 (or a total of 0) leaves the bar busy.
    controller().printProgressWithCurrent(0, 1000);
    controller().printProgressWithCurrent(300, 0);
    EXPECT_TRUE(view.statuses.isEmpty());
    EXPECT_TRUE(view.indeterminate);
    // Started at half way with no estimate of the library's: the time left
    // is the time taken so far.
    controller().printProgressWithCurrent(500, 1000);
    // 500 of 1000 fills half the bar: 125 of 250. No time has passed on the test's clock, so the
    // estimate is under a minute.
    EXPECT_EQ(view.maximum, 250.0);
    EXPECT_EQ(view.value, 125.0);
    EXPECT_EQ(controller().statusText(), QStringLiteral("Printing - Less than 1 minute remaining"));
    struct Case {
        int elapsed;
        const char* text;
    };
    const long long start = clock.mNow;
    // At half way the time left equals the time elapsed. 150 s is 2.5 minutes and rounds up to 3,
    // 89 s rounds down to 1, and 60 s still counts as less than one minute while 61 s does not.
    // The clock also jumps back between cases, so the text must come from the start time and not
    // from the previous report.
    for (const Case c : { Case { 150, "Printing - 3 minutes remaining" }, Case { 60, "Printing - Less than 1 minute remaining" },
             Case { 89, "Printing - 1 minutes remaining" }, Case { 61, "Printing - 1 minutes remaining" } }) {
        clock.mNow = start + c.elapsed * 1000LL;
        controller().printProgressWithCurrent(500, 1000);
        EXPECT_EQ(controller().statusText(), QString::fromLatin1(c.text)) << c.elapsed;
    }

    // With the library's estimate: blended by how far the label is.
    ProgressCalculator calculator { 500, 1000, 300, ProgressCalculator::nowSeconds() };
    // Half done with no time elapsed, the library's 300 seconds shrink to 150.
    EXPECT_EQ(calculator.getTimeRemaining(), 150);
    calculator.current = 0;
    // With nothing done yet the library's 300 is taken whole.
    EXPECT_EQ(calculator.getTimeRemaining(), 300);
    calculator.total = 0;
    // A total of 0 must not be divided by; the library's estimate is returned as it is.
    EXPECT_EQ(calculator.getTimeRemaining(), 300);
}

// A missing disc is the user's to solve, so the burn asks and starts over instead of ending. The
// second half answers Cancel.
TEST_F(LightScribePrintingTest, NoDiscAsksToTryAgainAndBurnsAgain)
{
    // A queued status is used up by one call: the first media reading reports 4114, the one after
    // the retry succeeds.
    fake.pushStatus("Media", 4114);
    // Answers are button positions counted from 0, in the order of the "Try Again...|Cancel" text.
    prompter.alertAnswers = { 0 }; // Try Again...
    burn();
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Printing Alert") });
    EXPECT_EQ(prompter.alertMessages,
        QStringList { QStringLiteral(
            "A LightScribe disc was not detected in the drive.  Please insert a LightScribe disc, label-side down.") });
    EXPECT_EQ(prompter.alertButtons, QStringList { QStringLiteral("Try Again...|Cancel") });
    EXPECT_EQ(fake.prints(), 1);
    const QStringList calls = fake.calls();
    // The tray unlocked and opened for the disc, closed again, and burned.
    const int unlock = int(calls.indexOf(QStringLiteral("UnlockTray 0")));
    // A missing entry would give -1, which the list functions below take as a position of their
    // own.
    ASSERT_GE(unlock, 0);
    EXPECT_EQ(calls.mid(unlock, 2), QStringList({ "UnlockTray 0", "OpenTray 0" }));
    // Searched from the unlocking on, because the burn had already closed the tray once before its
    // first media reading.
    EXPECT_GE(calls.indexOf(QStringLiteral("CloseTray 0"), unlock), 0);
    EXPECT_GT(calls.indexOf(QStringLiteral("PrintDisc 0")), unlock);
    EXPECT_EQ(controller().statusText(), QStringLiteral("Label printing complete successful."));

    // Cancel stops: nothing burned, the window closed.
    fake.reset();
    // The reset also emptied the call log and the list of drives, so prints() starts from 0 and a
    // drive is needed again.
    fake.addDrive("Drive");
    // Confirms the finished first burn; until then the controller is busy and would refuse new
    // options.
    controller().abortPrinting();
    fake.pushStatus("Media", 517);
    prompter.alertAnswers = { 1 };
    burn();
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(fake.prints(), 0);
    EXPECT_FALSE(controller().isProgressLaunching());
    EXPECT_FALSE(view.shown);
}

// Two statuses that offer an update, one from reading the media and one from the print call, with
// and without a download address in the settings.
TEST_F(LightScribePrintingTest, AnUpdateStatusOffersTheDownloadPageAndNeverRetries)
{
    UrlCatcher urls;
    UserDefaults::setObject(
        PrintSettings::lightScribeHostSoftwareAddressKey, QStringLiteral("https://lightscribe.example/downloadSection/mac"));
    fake.pushStatus("Media", 556);
    prompter.alertAnswers = { 0 }; // Update...
    burn();
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("LightScribe Error") });
    EXPECT_EQ(prompter.alertButtons, QStringList { QStringLiteral("Update...|Cancel") });
    // The expected text comes from the program's own table, so this checks which status is shown,
    // not its wording.
    EXPECT_EQ(prompter.alertMessages.value(0), LightScribeStatusTexts::getMessage(556));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !urls.opened.isEmpty(); }));
    EXPECT_EQ(urls.opened, QList<QUrl> { QUrl(QStringLiteral("https://lightscribe.example/downloadSection/mac")) });
    EXPECT_EQ(fake.prints(), 0);
    // One reading in the log shows that the burn was not started over after the answer.
    EXPECT_EQ(count(QStringLiteral("Media 0 level 0")), 1);
    EXPECT_FALSE(controller().isProgressLaunching());

    // Without an address set: logged, nothing opened. A library status (not
    // the disc's) offering the update is answered the same way.
    UserDefaults::removeObject(PrintSettings::lightScribeHostSoftwareAddressKey);
    urls.opened.clear();
    fake.pushStatus("PrintDisc", 564);
    prompter.alertAnswers = { 0 };
    TestSupport::LogCapture log;
    burn();
    ASSERT_TRUE(awaitEnd());
    // The prompter was not cleared, so the second burn's alert is at index 1.
    EXPECT_EQ(prompter.alertMessages.value(1),
        QStringLiteral("An update is required to use your LightScribe system.\nWould you like to look for an update now?"));
    EXPECT_TRUE(log.contains(QStringLiteral("no host-software download address")));
    // Lets an opening that is still queued arrive before the list is taken as empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(urls.opened.isEmpty());
    // Counted over both burns: the first stopped before printing, and the second's failed
    // PrintDisc counts as one.
    EXPECT_EQ(fake.prints(), 1);
}

// Statuses with no way to go on: one alert with a lone OK, then the tray opened and the window
// closed.
TEST_F(LightScribePrintingTest, OtherStatusesShowTheirTextAndStop)
{
    struct Case {
        LSError status;
        QString message;
    };
    // 4225 must show the text of 4224, and 9999, which has no text of its own, falls back to the
    // unknown error.
    const Case cases[] = {
        { 563, QStringLiteral("The LightScribe drive has changed.  Please re-select the LightScribe drive you wish to use.") },
        { 559, QStringLiteral("An internal error has occurred.  Please restart the software application.") },
        { 4225, LightScribeStatusTexts::getMessage(4224) },
        { 9999, kUnknown },
    };
    for (const Case& c : cases) {
        prompter.alertTitles.clear();
        prompter.alertMessages.clear();
        prompter.alertButtons.clear();
        fake.reset();
        fake.addDrive("Drive");
        fake.pushStatus("PrintDisc", c.status);
        view.shown = false;
        burn();
        ASSERT_TRUE(awaitEnd());
        EXPECT_EQ(prompter.alertTitles, QStringList { QStringLiteral("Printing Alert") }) << c.status;
        EXPECT_EQ(prompter.alertMessages, QStringList { c.message }) << c.status;
        EXPECT_EQ(prompter.alertButtons, QStringList { QStringLiteral("OK") }) << c.status;
        EXPECT_EQ(fake.prints(), 1) << c.status;
        // A failed print unlocks and opens the tray so that the disc can be taken out; the printer
        // handle is released last, as both calls need it.
        EXPECT_EQ(fake.calls().mid(fake.calls().size() - 3),
            QStringList({ "UnlockTray 0", "OpenTray 0", "DestroyPrinter" }))
            << c.status;
        EXPECT_FALSE(controller().isProgressLaunching());
        EXPECT_FALSE(view.shown) << c.status; // closed after the alert
    }
    // The library missing its manager: 559 from the start.
    ASSERT_TRUE(load(FakeHostLibrary::pathWithoutCreate()));
    prompter.alertMessages.clear();
    burn();
    ASSERT_TRUE(awaitEnd());
    // No status was queued here: the library loads, but the missing function alone leads to the
    // message of status 559.
    EXPECT_EQ(prompter.alertMessages,
        QStringList { QStringLiteral("An internal error has occurred.  Please restart the software application.") });
}

TEST_F(LightScribePrintingTest, ADriveThatCannotBeOpenedAgainStopsTheBurnAfterThreeTries)
{
    // No disc, and the drive cannot be opened again for the disc each
    // time: the burn does not hang in its pause, and after three failed
    // reopenings in a row stops with the status's alert.
    for (int i = 0; i < 3; ++i) {
        // One round: the burn loop's own Create takes the 1 and gets as far as the media reading,
        // which reports no disc; the handler's Create then takes the 554 and fails. Both queues
        // are used in the order they were filled.
        fake.pushStatus("Media", 4114);
        fake.pushStatus("Create", 1);
        fake.pushStatus("Create", 554);
    }
    burn();
    ASSERT_TRUE(awaitEnd());
    // A single alert with only OK: the "Try Again..." question that 4114 normally brings is not
    // asked when the drive cannot be reopened.
    EXPECT_EQ(prompter.alertButtons, QStringList { QStringLiteral("OK") });
    EXPECT_EQ(prompter.alertMessages.value(0), LightScribeStatusTexts::getMessage(4114));
    EXPECT_EQ(fake.prints(), 0);
    EXPECT_EQ(count(QStringLiteral("Create")), 6); // the loop and the handler by turns
    EXPECT_FALSE(controller().isProgressLaunching());
}

// The question comes between copies, so three copies mean two questions, and the third ends with
// OK.
TEST_F(LightScribePrintingTest, CopiesAskForAnotherAndTheLastIsDoneWithOK)
{
    prompter.alertAnswers = { 0, 0 }; // Yes, Yes
    burn({ 0, 0, 2, 0, 3 });
    // Not awaitEnd(), which would also accept a burn that stopped; all copies done is the only end
    // wanted here.
    ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isAbortButton(); }, 20000));
    EXPECT_EQ(fake.prints(), 3);
    EXPECT_EQ(controller().currentCopy(), 3);
    EXPECT_EQ(prompter.alertMessages, QStringList({ kAnotherCopy, kAnotherCopy }));
    EXPECT_EQ(prompter.alertButtons, QStringList({ "Yes|No", "Yes|No" }));
    EXPECT_EQ(prompter.alertTitles.value(0), QStringLiteral("Printing Alert"));
    EXPECT_TRUE(controller().isProgressLaunching());
    EXPECT_EQ(view.buttons.last(), QStringLiteral("OK"));
    // The quit check closes a finished window and quits.
    EXPECT_EQ(controller().isLightScribeActivated(), 1);
    EXPECT_FALSE(view.shown);

    // "No" at the first question: one disc, the window closed.
    prompter.alertMessages.clear();
    // This burn needs no OK before it, as the quit check has already closed the finished one.
    fake.reset();
    fake.addDrive("Drive");
    prompter.alertAnswers = { 1 };
    burn({ 0, 0, 2, 0, 3 });
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(fake.prints(), 1);
    EXPECT_EQ(prompter.alertMessages, QStringList { kAnotherCopy });
    EXPECT_FALSE(controller().isProgressLaunching());
    EXPECT_FALSE(view.shown);
}

// Setting the options accepts a null bitmap; the burn itself finds it missing and stops before the
// library is called at all, even for the list of drives.
TEST_F(LightScribePrintingTest, WithoutABitmapTheUserIsToldAndNothingBurns)
{
    ASSERT_TRUE(controller().setOption({}, nullptr));
    controller().showWindow();
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(prompter.alertMessages, QStringList { kUnknown });
    EXPECT_EQ(fake.prints(), 0);
    EXPECT_TRUE(fake.calls().isEmpty());
    EXPECT_FALSE(view.shown);
}

// A second request, direct or through the device, is refused while the first is in the library,
// and leaves the first one's options and bitmap alone.
TEST_F(LightScribePrintingTest, OptionsWhileBusyChangeNothing)
{
    fake.hold(true);
    burn({ 0, 1, 2, 0, 1 });
    const auto other = colourBitmap(QColor(255, 255, 255), 10);
    EXPECT_FALSE(controller().setOption({ 0, 2, 0, 0, 5 }, other.get()));
    LightScribeControllerDevice device;
    EXPECT_FALSE(device.burn({ 0, 2, 0, 0, 5 }, *other));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.prints() == 1; }));
    fake.hold(false);
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(fake.printArguments()[1], 1);
    // 6400 bytes, the fixture's bitmap; the refused one of 10 pixels would give 400.
    EXPECT_EQ(fake.printArguments()[6], 40 * 4 * 40);
    EXPECT_TRUE(prompter.alertMessages.isEmpty()); // one copy: no question
}

// cancelPrinting() is what the library asks during a print. It must follow the user's answer,
// including while the question is still open.
TEST_F(LightScribePrintingTest, AbortAsksAndTheCancelledBurnClosesQuietly)
{
    fake.hold(true);
    burn();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.prints() == 1; }));
    // "No" keeps burning.
    prompter.alertAnswers = { 1 };
    controller().abortPrinting();
    EXPECT_EQ(prompter.alertMessages, QStringList { QStringLiteral("Abort Printing?") });
    EXPECT_EQ(prompter.alertButtons, QStringList { QStringLiteral("Yes|No") });
    EXPECT_FALSE(controller().cancelPrinting());
    // While the question is up, the library's abort query waits for it.
    std::atomic<bool> answered { false };
    // Declared outside the callback, because the query is still waiting when the callback returns
    // and is joined only after the answer.
    std::thread query;
    prompter.alertAnswers = { 0 };
    prompter.duringAlert = [&] {
        query = std::thread([&] { answered = controller().cancelPrinting(); });
        // Gives the other thread time to get into the query while the question is up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(answered);
    };
    controller().abortPrinting();
    prompter.duringAlert = nullptr;
    // Joined before the result is read; destroying a thread that is still joinable would end the
    // program.
    query.join();
    // A query that had returned ahead of the answer would have left this false.
    EXPECT_TRUE(answered);
    EXPECT_TRUE(controller().cancelPrinting());
    // The fake is still held: the cancellation alone has to bring the print to its end.
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(prompter.alertMessages.size(), 2); // no alert for the cancelled burn
    EXPECT_EQ(fake.calls().mid(fake.calls().size() - 3), QStringList({ "UnlockTray 0", "OpenTray 0", "DestroyPrinter" }));
    EXPECT_FALSE(controller().isProgressLaunching());
    EXPECT_FALSE(view.shown);
}

// The three answers to a quit request: 1 quits now, 0 stays, 2 waits for the burn to stop and
// replies afterwards through the handler.
TEST_F(LightScribePrintingTest, TheQuitCheck)
{
    EXPECT_EQ(controller().isLightScribeActivated(), 1);
    int replies = 0;
    CCDMainController::sharedController().setTerminationReplyHandler([&](bool quit) { replies += quit ? 1 : 0; });
    fake.hold(true);
    burn();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.prints() == 1; }));
    prompter.alertAnswers = { 1 };
    EXPECT_EQ(controller().isLightScribeActivated(), 0);
    EXPECT_TRUE(controller().isProgressLaunching());
    prompter.alertAnswers = { 0 };
    EXPECT_EQ(controller().isLightScribeActivated(), 2);
    // Nothing may be replied yet, since the cancelled burn is still to end; the one reply follows
    // after the wait.
    EXPECT_EQ(replies, 0);
    ASSERT_TRUE(awaitEnd());
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(prompter.alertMessages, QStringList({ "Abort Printing?", "Abort Printing?" }));
}

// Runs the diagnostic on the second drive, once with a readable disc and once with a failing one.
TEST_F(LightScribePrintingTest, TheDiagnosticReadsTheNamesAndTheMediaVersion)
{
    struct RecordingDiagnostic : LightScribeDiagnosticView {
        void setDrive(const QString& text) override { drive = text; }
        void setManufacturer(const QString& text) override { manufacturer = text; }
        void setModel(const QString& text) override { model = text; }
        void setMediaVersion(const QString& text) override { media = text; }
        // Kept as a sequence, so that OK being disabled during the reading and enabled after it
        // are both visible.
        void setOkEnabled(bool enabled) override { okStates.push_back(enabled); }
        void setProgressRunning(bool on) override { running = on; }
        // Only counts and returns at once, which lets the test go on and watch the reading.
        void runModal() override { ++modalRuns; }
        void closeWindow() override { ++closes; }
        QString drive, manufacturer, model, media;
        std::vector<bool> okStates;
        bool running = false;
        int modalRuns = 0, closes = 0;
    } window;
    auto& diagnostic = CCDLightScribeDiagnosticController::lightScribeDiagnostic();
    diagnostic.resetForTesting();
    diagnostic.setView(&window);
    // Removes the fixture's drive, so that the two added next get the indexes 0 and 1.
    fake.reset();
    fake.addDrive("Other Drive");
    fake.addDrive("HL-DT-ST DVDRAM", "HL-DT-ST", "GSA-H20L");
    fake.setMediaVersion(0x0102);
    LightScribeControllerDevice device;
    device.runDiagnostic(1);
    EXPECT_EQ(window.modalRuns, 1);
    EXPECT_EQ(window.okStates, std::vector<bool> { false });
    EXPECT_EQ(diagnostic.deviceIndex(), 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !diagnostic.isRunning(); }));
    EXPECT_EQ(window.drive, QStringLiteral("HL-DT-ST DVDRAM"));
    EXPECT_EQ(window.manufacturer, QStringLiteral("HL-DT-ST"));
    EXPECT_EQ(window.model, QStringLiteral("GSA-H20L"));
    // The version is shown in decimal: 0x0102 is 1 * 256 + 2 = 258.
    EXPECT_EQ(window.media, QStringLiteral("258"));
    EXPECT_EQ(window.okStates, std::vector<bool>({ false, true }));
    EXPECT_FALSE(window.running);
    // -1 means no drive is being read; during the run the index was 1.
    EXPECT_EQ(diagnostic.deviceIndex(), -1);
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("CloseTray 1")));
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("Media 1 level 0")));

    // A failing media reading shows its status text; the tray is opened.
    fake.pushStatus("Media", 4114);
    diagnostic.detectingMedia(1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !diagnostic.isRunning(); }));
    EXPECT_EQ(window.media, LightScribeStatusTexts::getMessage(4114));
    // The drive's name is still shown when only the media reading fails.
    EXPECT_EQ(window.drive, QStringLiteral("HL-DT-ST DVDRAM"));
    EXPECT_EQ(fake.calls().mid(fake.calls().size() - 3), QStringList({ "UnlockTray 1", "OpenTray 1", "DestroyPrinter" }));
    diagnostic.close();
    EXPECT_EQ(window.closes, 1);
    // The diagnostic is a shared object and the window a local one, so it is reset before the
    // window goes out of scope.
    diagnostic.resetForTesting();
}

#include "LightScribePrintingTest.moc"
