// The Labelflash progress window under the offscreen platform during a
// burn on a simulated drive: its texts, and its Abort button asking the
// abort question and ending the print.
#include "../../document/AppTestSupport.h"
#include "support/SimulatedDrive.h"
#include "support/TestSupport.h"

#include "document/CCBitmapImageRep.h"
#include "print/CCDLabelFlashIODriver.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CLlsp.h"
#include "print/ui/LabelflashProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <thread>

// Runs a burn on a simulated drive and follows the progress window from its first text to its
// closing. The shared controller is reset, given the drive, its page information, the pass count,
// inner radius and image, and only then told to show the window, which starts the burn. Progress
// and the end of the burn arrive later, so the test waits for them. The controller and the drive
// access are static and are cleared at the end for the tests that follow.
TEST(LabelflashProgressWindow, ShowsTheBurnAndAbortsIt)
{
    ScriptedPrompter prompter;
    SimulatedDrives drives;
    SimulatedDrive& drive = drives.add(QStringLiteral("sr0"));
    drive.answer = [](const SimulatedDrive::Received& command) -> std::optional<SimulatedDrive::Reply> {
        // Three milliseconds on each such command keep the burn going long enough to be aborted.
        // The cast matters where char is signed: 0xAA would otherwise read as -86 and not match.
        if (uint8_t(command.cdb[0]) == 0xAA)
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        return std::nullopt;
    };
    CCDLabelFlashPrinting& controller = CCDLabelFlashPrinting::sharedLableFlashController();
    controller.resetForTesting();
    ASSERT_EQ(controller.isLabelFlashDevicePrecent().size(), 1);
    controller.selectLabelFlashDevice(0);
    ASSERT_TRUE(controller.GetLLS().GetLLSPageInfomation());
    controller.setOverWriteNum(14);
    controller.setInnerRadius(25.0);
    QImage image = CCBitmapImageRep::newDrawingImage(100, 100, CCBitmapImageRep::Ground::White);
    const auto bitmap = CCBitmapImageRep::fromImage(image, 0);
    controller.setImage(bitmap.get());

    {
        // The block ends the window's life before the controller it was built on is reset.
        LabelflashProgressWindow window(controller);
        controller.showWindow();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Progress"));
        EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Status:"));
        EXPECT_EQ(window.statusTextField()->text(), QStringLiteral("Preparing to print..."));
        EXPECT_EQ(window.abortButton()->text(), QStringLiteral("Abort"));
        EXPECT_EQ(window.progressBar()->maximum(), 0); // busy
        ASSERT_TRUE(TestSupport::waitUntil([&] { return window.statusTextField()->text().startsWith("Printing - "); }));
        EXPECT_EQ(window.statusTextField()->text(), QStringLiteral("Printing - 5 minutes remaining"));
        EXPECT_GT(window.progressBar()->maximum(), 0);

        // Answer 0 is the first button, Yes. It has to be queued before the click, because the
        // question is asked within the click.
        prompter.alertAnswers = { 0 };
        window.abortButton()->click();
        EXPECT_EQ(prompter.alertMessages, QStringList { QStringLiteral("Abort Printing?") });
        // The click merely requests the end; the burn winds down afterwards, so this wait gets a
        // longer limit.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !controller.isProgressLaunching(); }, 60000));
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(window.statusTextField()->text().isEmpty());
        EXPECT_EQ(window.progressBar()->value(), 0);
    }
    controller.resetForTesting();
    CLlsp::getLFDriveIO().Clear();
}
