// The runner's progress sheet as a real dialog: over the window while a
// task runs, its bar determinate from the worker's count and index, its
// Stop button (and closing it) ending the task's loop early, and a window
// closed during a task leaving the sheet usable for the next one.
#include "import/CCDLaunchScriptController.h"
#include "import/ui/CCDLaunchScriptSheet.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

using TestSupport::waitUntil;

namespace {

CCDLaunchScriptController& runner()
{
    return CCDLaunchScriptController::sharedLaunchScriptController();
}

// Waits on the worker until the flag is set (at most five seconds).
void waitOnWorker(const std::atomic<bool>& flag)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!flag.load() && std::chrono::steady_clock::now() < end)
        QThread::yieldCurrentThread();
}

// A task of 100 records that reports each one as a script does and waits
// at record 5 until released; it notes where it stopped.
struct RecordLoop {
    CCDLaunchScriptController::Operation operation()
    {
        return [this](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
            runner().setNumberOfImportingRecordsScript(100);
            int i = 0;
            for (; i < 100; ++i) {
                if (runner().setCurrentImportingRecordIndexScript(unsigned(i)))
                    break;
                if (i == 5) {
                    atFive = true;
                    waitOnWorker(release);
                }
            }
            return [this, i] { stoppedAt = i; };
        };
    }
    std::atomic<bool> atFive { false };
    std::atomic<bool> release { false };
    int stoppedAt = -1;
};

class LaunchScriptSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CCDLaunchScriptSheet::install();
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { ASSERT_TRUE(waitUntil([] { return !runner().isProgressLaunching(); })); }
    static CCDLaunchScriptSheet* sheet() { return dynamic_cast<CCDLaunchScriptSheet*>(runner().window()); }

    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(LaunchScriptSheetTest, StopEndsTheLoopAtTheNextRecord)
{
    RecordLoop loop;
    runner().launchScriptForSelector(loop.operation(), nullptr, window.get(), QVariant());
    ASSERT_TRUE(sheet());
    EXPECT_TRUE(sheet()->isVisible());
    EXPECT_EQ(sheet()->windowModality(), Qt::WindowModal);
    ASSERT_TRUE(sheet()->windowHandle());
    EXPECT_EQ(sheet()->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_EQ(sheet()->parentWidget(), nullptr);
    EXPECT_EQ(sheet()->statusText()->text(), "Import...");
    // The worker's count and index reach the bar.
    ASSERT_TRUE(waitUntil([&] { return loop.atFive && sheet()->progress()->value() == 5; }));
    EXPECT_EQ(sheet()->progress()->maximum(), 100);
    QTest::mouseClick(sheet()->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet()->stopButton()->isEnabled());
    loop.release = true;
    ASSERT_TRUE(waitUntil([&] { return loop.stoppedAt >= 0; }));
    EXPECT_EQ(loop.stoppedAt, 6);
    EXPECT_FALSE(sheet()->isVisible());
    EXPECT_FALSE(runner().isProgressLaunching());
}

TEST_F(LaunchScriptSheetTest, ClosingOrEscapeAsksToStopAndTheSheetStaysUntilTheEnd)
{
    RecordLoop loop;
    runner().launchScriptForSelector(loop.operation(), nullptr, window.get(), QVariant());
    ASSERT_TRUE(waitUntil([&] { return loop.atFive.load(); }));
    QTest::keyClick(sheet(), Qt::Key_Escape);
    EXPECT_TRUE(sheet()->isVisible());
    sheet()->close();
    EXPECT_TRUE(sheet()->isVisible());
    loop.release = true;
    ASSERT_TRUE(waitUntil([&] { return loop.stoppedAt >= 0; }));
    EXPECT_EQ(loop.stoppedAt, 6);
    EXPECT_FALSE(sheet()->isVisible());
}

TEST_F(LaunchScriptSheetTest, AWindowClosedDuringATaskLeavesTheSheetForTheNext)
{
    RecordLoop loop;
    runner().launchScriptForSelector(loop.operation(), nullptr, window.get(), QVariant());
    ASSERT_TRUE(waitUntil([&] { return loop.atFive.load(); }));
    window.reset();
    loop.release = true;
    ASSERT_TRUE(waitUntil([&] { return loop.stoppedAt >= 0; }));
    EXPECT_EQ(loop.stoppedAt, 100);

    // The next task over a new window shows the same sheet again.
    LaunchScriptSheetTest::SetUp();
    RecordLoop next;
    next.release = true;
    runner().launchScriptForSelector(next.operation(), nullptr, window.get(), QVariant());
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->windowHandle()->transientParent(), window->windowHandle());
    ASSERT_TRUE(waitUntil([&] { return next.stoppedAt >= 0; }));
    EXPECT_EQ(next.stoppedAt, 100);
}
