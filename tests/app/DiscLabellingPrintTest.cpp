// Burning a design from the document window, as a user meets it: File >
// Print… (the command the menu item and Ctrl+P send), the LightScribe or
// Labelflash medium chosen in the sheet, the drive listed, Print, and the
// burn in its progress window. LightScribe runs on the fake host library
// (the shell loads it by the path setting), which receives the element's
// bitmap byte for byte; Labelflash on the simulated drive behind the real
// transport, which receives the DiscT@2 burn of the sheet's bitmap. A quit
// during a LightScribe burn, answered "Yes", ends a real event loop once
// the burn has ended.
#include "FakeHostLibrary.h"
#include "PrintCommandSteps.h"
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/ShellWindowTest.h"
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "formats/CCDPaperFormatLookup.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/CommandRouter.h"
#include "print/CCDLabelFlashIODriver.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CCDLightScribePrinting.h"
#include "print/CLlsp.h"
#include "print/LSLibrary.h"
#include "print/LabelflashTestSupport.h"
#include "print/PrintSettings.h"
#include "print/PrintTestSupport.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/PrintFlow.h"
#include "support/SimulatedDrive.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <memory>

namespace {

// Picks the item of a pop-up as a click on it does.
void choose(QComboBox* popUp, int index)
{
    popUp->setCurrentIndex(index);
    emit popUp->activated(index);
}

// The progress window the shell made for a controller (named as the
// controller's window is).
QWidget* progressWindow(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

class DiscLabellingPrintTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
    }
    void TearDown() override
    {
        // A Labelflash burn a failed test left running is stopped first.
        auto& labelFlash = CCDLabelFlashPrinting::sharedLableFlashController();
        if (labelFlash.isProgressLaunching()) {
            prompter.alertAnswers = { 0 };
            labelFlash.abortPrinting();
            EXPECT_TRUE(TestSupport::waitUntil([&] { return !labelFlash.isProgressLaunching(); }, 60000));
        }
        if (CCDPrintViewController* open = PrintFlow::currentSheet())
            open->window()->done(0);
        QApplication::processEvents();
        shell.reset();
        LSLibrary::shared().UnloadLightScribeLibrary();
        CCDMainController::sharedController().setTerminationReplyHandler(nullptr);
        CAEnvironment::setPaperFormatLookup(nullptr);
        ShellWindowTest::TearDown();
    }
    // File > Print…
    CCDPrintViewController* printCommand() { return PrintCommandSteps::sendPrintCommand(PrintCommandSteps::printCommand()); }
    void fillElement(const QColor& colour, double heightShare)
    {
        CFTCDDocument* element = document->ftDocument();
        element->AddObject(filledBox(0, 0, element->getDocumentSizeX(), element->getDocumentSizeY() * heightShare, colour),
            0, false, false, 0, nullptr);
    }

    ScriptedPrompter prompter;
};

class LightScribeFromTheWindow : public DiscLabellingPrintTest {
protected:
    void SetUp() override
    {
        DiscLabellingPrintTest::SetUp();
        ASSERT_TRUE(fake.isOpen());
        fake.reset();
        fake.addDrive("TESSA LS DRIVE", "Tessa", "LS-1");
        LSLibrary::shared().UnloadLightScribeLibrary();
        UserDefaults::setObject(PrintSettings::lightScribeLibraryPathKey, FakeHostLibrary::path());
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
        // A LightScribe label design.
        shapeElement(*document, 0, dtLightScribeFull, 340.157, 340.157);
    }
    void TearDown() override
    {
        fake.hold(false);
        auto& controller = CCDLightScribePrinting::sharedLightScribeController();
        EXPECT_TRUE(TestSupport::waitUntil(
            [&] { return !controller.isProgressLaunching() || !controller.isAbortButton(); }, 30000));
        controller.resetForTesting();
        DiscLabellingPrintTest::TearDown();
        EXPECT_EQ(fake.liveHandles(), 0);
    }
    // The sheet on the LightScribe medium with the drive chosen; the
    // bitmap's rectangle the burn takes.
    CCDPrintViewController* sheetOnLightScribe()
    {
        CCDPrintViewController* sheet = printCommand();
        EXPECT_TRUE(sheet);
        if (!sheet)
            return nullptr;
        choose(sheet->mediaTypePopup(), 2);
        EXPECT_EQ(sheet->mediaTypePopup()->currentData().toInt(), 2);
        EXPECT_EQ(sheet->printerList()->count(), 1);
        EXPECT_EQ(sheet->printerList()->currentText(), QStringLiteral("TESSA LS DRIVE"));
        EXPECT_TRUE(sheet->diagnosticButton()->isEnabled());
        return sheet;
    }

    FakeHostLibrary fake;
};

} // namespace

TEST_F(LightScribeFromTheWindow, PrintBurnsTheElementsBitmapInTheProgressWindow)
{
    fillElement(QColor(255, 0, 0), 0.5);
    CCDPrintViewController* sheet = sheetOnLightScribe();
    ASSERT_TRUE(sheet);
    const int element = sheet->lightScribeImageIndex();
    ASSERT_EQ(element, 0);
    const NSRect rect = sheet->lightScribeImageRect();
    fake.hold(true);
    QTest::mouseClick(sheet->printButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(PrintFlow::currentSheet());

    QWidget* progress = progressWindow(QStringLiteral("LightScribePrinting"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Print Progress"));
    auto* abort = progress->findChild<QPushButton*>();
    ASSERT_TRUE(abort);
    EXPECT_EQ(abort->text(), QStringLiteral("Abort"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.prints() == 1 && abort->isEnabled(); }, 20000));
    fake.hold(false);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return abort->text() == QStringLiteral("OK"); }, 20000));

    // The element's bitmap, byte for byte, at 300 dpi of the label.
    const auto expected = document->BMPDataForComponents(nullptr, element, 0, false, 300, rect);
    ASSERT_TRUE(expected);
    const QByteArray header = fake.printHeader();
    ASSERT_EQ(header.size(), 40);
    EXPECT_EQ(qFromLittleEndian<int32_t>(header.constData() + 4), expected->pixelsWide());
    EXPECT_EQ(qFromLittleEndian<int32_t>(header.constData() + 8), expected->pixelsHigh());
    EXPECT_EQ(expected->pixelsWide(), int(std::lround(rect.size.width * 300 / 72)));
    const QImage& image = expected->image();
    EXPECT_EQ(fake.printBits(), QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    // Red design at the top is at the end of the rows the drive gets.
    const QByteArray bits = fake.printBits();
    const int w = expected->pixelsWide(), h = expected->pixelsHigh();
    EXPECT_EQ(bits.mid((qsizetype(h - 1 - h / 8) * w + w / 2) * 4, 4).toHex(), QByteArray("0000ffff"));
    EXPECT_EQ(bits.mid((qsizetype(h / 8) * w + w / 2) * 4, 4).toHex(), QByteArray("ffffffff"));

    QTest::mouseClick(abort, Qt::LeftButton);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(CCDLightScribePrinting::sharedLightScribeController().isProgressLaunching());
    EXPECT_TRUE(prompter.alertTitles.isEmpty());
}

TEST_F(LightScribeFromTheWindow, QuittingDuringABurnEndsTheEventLoopOnceTheBurnHasEnded)
{
    CCDPrintViewController* sheet = sheetOnLightScribe();
    ASSERT_TRUE(sheet);
    fake.hold(true);
    QTest::mouseClick(sheet->printButton(), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.prints() == 1; }, 20000));
    shell->quitApplication = [] { QCoreApplication::exit(7); };
    prompter.alertAnswers = { 0 }; // "Yes" to "Abort Printing?"
    QTimer::singleShot(0, [] { CommandRouter::shared().action(QStringLiteral("terminate:"))->trigger(); });
    // Should the quit never come, the loop ends with another code.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_EQ(prompter.alertMessages, QStringList { QStringLiteral("Abort Printing?") });
    EXPECT_FALSE(CCDLightScribePrinting::sharedLightScribeController().isProgressLaunching());
    EXPECT_TRUE(CCDMainController::sharedController().documents().empty());
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("UnlockTray 0")));
}

TEST_F(DiscLabellingPrintTest, LabelflashBurnsTheSheetsBitmapOnTheSimulatedDrive)
{
    SimulatedDrives drives;
    SimulatedDrive& drive = drives.add(QStringLiteral("sr0"));
    // A recorded DVD+R whose free DiscT@2 area starts at 57.9 mm.
    drive.profile = 0x1B;
    uint32_t low = 0, high = 4000000;
    while (low < high) {
        const uint32_t mid = (low + high) / 2;
        if (CCDLabelFlashIODriver::freeAreaRadius(mid, 0x1B) < 57.9 - 1e-9)
            low = mid + 1;
        else
            high = mid;
    }
    ASSERT_NEAR(CCDLabelFlashIODriver::freeAreaRadius(low, 0x1B), 57.9, 1e-9);
    QByteArray toc(20, '\0');
    toc[1] = 18;
    toc[2] = toc[3] = 1;
    for (int i = 0; i < 4; ++i)
        toc[16 + i] = char(low >> (24 - 8 * i));
    drive.toc = toc;
    ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
    // The DiscT@2 element of the disc's data side, all grey. The burn takes
    // the bitmap's edge for the outer radius, so the element reaches past
    // the 120-mm label: the ring burnt reads grey only, not the disc's
    // softened edge.
    shapeElement(*document, 0, dtDiscT2, 360, 360);
    fillElement(QColor(165, 165, 165), 1.0);

    CCDPrintViewController* sheet = printCommand();
    ASSERT_TRUE(sheet);
    // The Labelflash medium, the DiscT@2 label on it.
    choose(sheet->mediaTypePopup(), 3);
    EXPECT_EQ(sheet->mediaTypePopup()->currentData().toInt(), 3);
    const int discT2 = sheet->paperList()->findText(QStringLiteral("DiscT@2"), Qt::MatchStartsWith);
    ASSERT_GE(discT2, 0) << sheet->paperList()->currentText().toStdString();
    choose(sheet->paperList(), discT2);
    ASSERT_EQ(sheet->printerList()->count(), 1);
    EXPECT_EQ(sheet->printerList()->currentText(), QStringLiteral("TESSA LF DRIVE 1      "));
    // Its speeds, the drive's own selected.
    QComboBox* speeds = sheet->LFDrawingSpeedPopup();
    ASSERT_EQ(speeds->count(), 7);
    EXPECT_TRUE(speeds->isEnabled());
    EXPECT_EQ(speeds->itemText(1), QStringLiteral("7875rpm/47.25x"));
    EXPECT_EQ(speeds->currentIndex(), 1);
    EXPECT_NEAR(CCDLabelFlashPrinting::sharedLableFlashController().getInnerRadius(), 57.9, 1e-9);
    // Draft: the drive's own overwrite count.
    choose(sheet->LFPrintQualityPopup(), sheet->LFPrintQualityPopup()->findData(0));
    EXPECT_EQ(CCDLabelFlashPrinting::sharedLableFlashController().overwriteCount(), 14u);
    drive.forget();
    QTest::mouseClick(sheet->printButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(PrintFlow::currentSheet());
    QWidget* progress = progressWindow(QStringLiteral("LabelFlashPrinting"));
    ASSERT_TRUE(progress);
    auto& controller = CCDLabelFlashPrinting::sharedLableFlashController();
    EXPECT_TRUE(controller.isProgressLaunching());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Print Progress"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !controller.isProgressLaunching(); }, 60000));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(prompter.alertTitles.isEmpty()) << prompter.alertMessages.join('\n').toStdString();

    // Label writing switched on, the 335 writes of the DiscT@2 area from
    // LBA 2481619, every frame that of a grey 165, the drive closed.
    const std::vector<SimulatedDrive::Received> received = drive.received();
    std::vector<SimulatedDrive::Received> writes;
    int labelWritingOn = -1;
    for (size_t i = 0; i < received.size(); ++i) {
        const auto opcode = uint8_t(received[i].cdb[0]);
        if (opcode == 0x55 && uint8_t(received[i].data[16]) == 1 && labelWritingOn < 0)
            labelWritingOn = int(i);
        if (opcode == 0xAA)
            writes.push_back(received[i]);
    }
    ASSERT_GE(labelWritingOn, 0);
    ASSERT_EQ(writes.size(), 335u);
    const auto lba = [](const QByteArray& cdb) {
        return uint32_t(uint8_t(cdb[2])) << 24 | uint32_t(uint8_t(cdb[3])) << 16 | uint32_t(uint8_t(cdb[4])) << 8
            | uint8_t(cdb[5]);
    };
    EXPECT_EQ(lba(writes.front().cdb), 2481619u);
    EXPECT_EQ(lba(writes.back().cdb), 2481619u + 9 * 334);
    int badEnds = -1;
    const std::vector<uint8_t> frames = framesOf(writes, &badEnds);
    EXPECT_EQ(badEnds, 0);
    EXPECT_EQ(firstSectorNotGrey165(frames, writes.size() * 9), -1);
    const auto last = uint8_t(received.back().cdb[0]);
    EXPECT_EQ(last, 0x1B); // ejected
    EXPECT_TRUE(CLlsp::getLFDriveIO().deviceList().isEmpty());
    controller.resetForTesting();
}
