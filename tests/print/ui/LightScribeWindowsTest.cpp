// The LightScribe windows under the offscreen platform, over the fake host
// library: the progress window during a burn (its texts, Abort disabled
// until the disc is read, Abort asking and the cancelled burn closing it),
// and the diagnostic window run as the print sheet runs it (OK disabled
// while it reads, the drive's names and media version, OK closing it).
#include "../LightScribeTestSupport.h"
#include "support/TestSupport.h"

#include "document/CCBitmapImageRep.h"
#include "print/CCDLightScribeDiagnosticController.h"
#include "print/CCDLightScribePrinting.h"
#include "print/LightScribeControllerDevice.h"
#include "print/ui/LightScribeDiagnosticWindow.h"
#include "print/ui/LightScribeProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

class LightScribeWindowsTest : public LightScribeTest {
protected:
    void TearDown() override
    {
        fake.hold(false);
        EXPECT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }, 20000));
        controller().resetForTesting();
        CCDLightScribeDiagnosticController::lightScribeDiagnostic().resetForTesting();
        LightScribeTest::TearDown();
    }
    static CCDLightScribePrinting& controller() { return CCDLightScribePrinting::sharedLightScribeController(); }
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(LightScribeWindowsTest, TheProgressWindowShowsTheBurnAndItsAbortEndsIt)
{
    controller().resetForTesting();
    fake.addDrive("LightScribe Drive");
    fake.hold(true);
    QImage image = CCBitmapImageRep::newDrawingImage(60, 60, CCBitmapImageRep::Ground::White);
    const auto bitmap = CCBitmapImageRep::fromImage(image, 0);
    LightScribeProgressWindow window(controller());
    EXPECT_EQ(window.objectName(), QStringLiteral("LightScribePrinting"));
    LightScribeControllerDevice device;
    ASSERT_TRUE(device.burn({}, *bitmap));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Progress"));
    EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Status:"));
    EXPECT_EQ(window.statusTextField()->text(), QStringLiteral("Detecting Media..."));
    EXPECT_EQ(window.abortButton()->text(), QStringLiteral("Abort"));
    EXPECT_FALSE(window.abortButton()->isEnabled());
    EXPECT_EQ(window.progressBar()->maximum(), 0); // busy
    ASSERT_TRUE(TestSupport::waitUntil([&] { return window.abortButton()->isEnabled(); }));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fake.prints() == 1; }));

    prompter.alertAnswers = { 0 };
    window.abortButton()->click();
    EXPECT_EQ(prompter.alertMessages, QStringList { QStringLiteral("Abort Printing?") });
    ASSERT_TRUE(TestSupport::waitUntil([] { return !controller().isProgressLaunching(); }));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prompter.alertMessages.size(), 1); // the cancelled burn says nothing
}

TEST_F(LightScribeWindowsTest, TheDiagnosticWindowReadsTheDriveWhileOKWaits)
{
    fake.addDrive("First");
    fake.addDrive("TESSA LS-2 DRIVE", "Tessa", "LS-2");
    fake.setMediaVersion(0x0102);
    fake.holdMedia(true);
    auto& diagnostic = CCDLightScribeDiagnosticController::lightScribeDiagnostic();
    LightScribeDiagnosticWindow window(diagnostic);
    EXPECT_EQ(window.objectName(), QStringLiteral("LightScribeDiagnostic"));
    bool okWaited = false;
    bool barShown = false;
    QTimer::singleShot(0, &window, [&] {
        okWaited = window.isVisible() && !window.okButton()->isEnabled();
        barShown = window.progressBar()->isVisible();
        // Escape does not close it while it reads.
        window.reject();
        fake.holdMedia(false);
    });
    // The user presses OK once it is enabled.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (window.isVisible() && window.okButton()->isEnabled())
            window.okButton()->click();
    });
    poll.start(10);
    LightScribeControllerDevice device;
    device.runDiagnostic(1);
    poll.stop();
    EXPECT_TRUE(okWaited);
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), 0);
    EXPECT_EQ(window.driveField()->text(), QStringLiteral("TESSA LS-2 DRIVE"));
    EXPECT_EQ(window.manufacturerField()->text(), QStringLiteral("Tessa"));
    EXPECT_EQ(window.modelField()->text(), QStringLiteral("LS-2"));
    EXPECT_EQ(window.mediaVersionField()->text(), QStringLiteral("258"));
    EXPECT_FALSE(window.progressBar()->isVisible());
    EXPECT_EQ(window.parentWidget(), nullptr);
}
