// The import runner over a recording progress sheet: one worker thread per
// task behind the sheet, the busy flag until the end on the main thread,
// the take-over before updateControls, the launcher finding a task
// running, stopping, progress from the worker, the script commands and a
// missing sheet.
#include "import/CCDLaunchScriptController.h"
#include "import/LaunchScriptTarget.h"
#include "kernel/foundation/CAEnvironment.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

// What the runner did to its sheet, and on which thread.
struct SheetLog {
    QStringList calls;
    QString status;
    int begins = 0;
    bool shown = false;
    unsigned count = 0;
    unsigned index = 0;
    // Set by the first call from another thread and not reset, so one stray call during a test is
    // enough to fail it.
    bool offMainThread = false;
};

class RecordingSheet : public LaunchScriptProgress {
public:
    explicit RecordingSheet(SheetLog* log)
        : mLog(log)
    {
    }
    void setStatusText(const QString& text) override { note("status"), mLog->status = text; }
    void beginSheet(QObject*) override { note("begin"), ++mLog->begins, mLog->shown = true; }
    void endSheet() override { note("end"), mLog->shown = false; }
    void setIndeterminate() override { note("indeterminate"); }
    void setProgressCount(unsigned count) override { note("count"), mLog->count = count; }
    void setProgressIndex(unsigned index) override { note("index"), mLog->index = index; }
    void startAnimation() override { note("start"); }
    void stopAnimation() override { note("stop"); }
    QObject* window() override { return nullptr; }

private:
    // Every override but window() passes through here before it stores its value, so `calls` holds
    // the order of the whole exchange with the sheet.
    void note(const char* call)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            mLog->offMainThread = true;
        mLog->calls.append(QLatin1String(call));
    }
    SheetLog* mLog;
};

// A target that notes when its views are refreshed and what it held then.
class Target : public QObject, public LaunchScriptTarget {
public:
    void updateControls() override
    {
        // The state is copied at the moment of the call, because by the time a test looks, the
        // runner could have moved on. This is what lets a test check the order of take-over, idle
        // flag and refresh.
        ++updates;
        busyAtUpdate = CCDLaunchScriptController::sharedLaunchScriptController().isProgressLaunching();
        itemsAtUpdate = items.size();
    }
    QStringList items;
    int updates = 0;
    // This and itemsAtUpdate start with values the tests do not accept, so a refresh that never
    // came cannot pass for a good one.
    bool busyAtUpdate = true;
    qsizetype itemsAtUpdate = -1;
};

// The runner and the environment are shared by the whole process, so each test has to leave the
// runner idle, the stop flag down and no factory behind.
class LaunchScriptControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory holds this fixture and its sheets write into `log`, so it must not outlive
        // the test; TearDown takes it away again.
        CCDLaunchScriptController::setProgressSheetFactory([this] { return std::make_unique<RecordingSheet>(&log); });
    }
    void TearDown() override
    {
        // The order matters: the raised flag ends a worker that still polls it, the wait lets the
        // task finish while the fixture exists, and only then is the flag lowered for the next
        // test.
        CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(true);
        waitUntil([] { return !runner().isProgressLaunching(); });
        CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(false);
        CCDLaunchScriptController::setProgressSheetFactory(nullptr);
    }
    static CCDLaunchScriptController& runner() { return CCDLaunchScriptController::sharedLaunchScriptController(); }

    SheetLog log;
};

} // namespace

TEST_F(LaunchScriptControllerTest, ATaskRunsOnItsWorkerBehindTheSheetAndEndsOnTheMainThread)
{
    // Both values are set to something a fresh launch must not keep. The task then has to see the
    // flag down, and the record count has to read 0 instead of 9.
    CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(true);
    CAEnvironment::sharedEnvironment().setImportRecordCount(9);
    Target target;
    // Starts as true, so the later false can only have been written by the task. These three are
    // atomic because the worker and the main thread both use them; takenOnMain is written and read
    // on the main thread alone.
    std::atomic<bool> flagSeen { true };
    std::atomic<bool> ranOnWorker { false };
    std::atomic<bool> release { false };
    bool takenOnMain = false;
    runner().launchScriptForSelector(
        [&](const QVariant& data) -> CCDLaunchScriptController::MainThreadStep {
            // The stop flag was cleared first (and with it the counters).
            flagSeen = CAEnvironment::sharedEnvironment().isTerminateScriptExecutionFlag();
            ranOnWorker = QThread::currentThread() != QCoreApplication::instance()->thread();
            // The worker is held here until the test lets go, so the checks of the busy state
            // cannot race with the end of the task.
            while (!release)
                QThread::msleep(1);
            QStringList own { data.toString(), "second" };
            // `own` is captured by copy because the worker's local list is gone when this step
            // runs. The target is touched only here, on the main thread.
            return [&, own] {
                takenOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
                // The runner is already idle when the step runs, not only when updateControls
                // follows.
                EXPECT_FALSE(runner().isProgressLaunching());
                target.items = own;
            };
        },
        &target, nullptr, QStringLiteral("first"));
    // Busy from the launch on, the sheet up with "Import...".
    EXPECT_TRUE(runner().isProgressLaunching());
    EXPECT_EQ(log.status, "Import...");
    EXPECT_TRUE(log.shown);
    EXPECT_EQ(CAEnvironment::sharedEnvironment().importRecordCount(), 0u);
    // Still busy while the worker runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(runner().isProgressLaunching());
    EXPECT_EQ(target.updates, 0);
    release = true;
    ASSERT_TRUE(waitUntil([&] { return target.updates == 1; }));
    EXPECT_FALSE(flagSeen);
    EXPECT_TRUE(ranOnWorker);
    EXPECT_TRUE(takenOnMain);
    // The lists were the target's before updateControls, and the runner idle.
    EXPECT_EQ(target.itemsAtUpdate, 2);
    EXPECT_FALSE(target.busyAtUpdate);
    EXPECT_EQ(target.items, QStringList({ "first", "second" }));
    EXPECT_FALSE(log.shown);
    EXPECT_FALSE(log.offMainThread);
    // The text and the indeterminate bar are set before the sheet appears, and the animation stops
    // before the sheet is closed.
    EXPECT_EQ(log.calls, QStringList({ "status", "indeterminate", "begin", "start", "stop", "end" }));
}

TEST_F(LaunchScriptControllerTest, ALauncherFindingATaskRunningPerformsAtOnceWithoutASecondSheet)
{
    Target first;
    Target second;
    std::atomic<bool> release { false };
    runner().launchScriptForSelector(
        [&](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
            while (!release)
                QThread::msleep(1);
            // An empty step means there is nothing to take over; the target still gets its
            // updateControls, as the wait for first.updates shows.
            return {};
        },
        &first, nullptr, QVariant(), QStringLiteral("Loading artwork"));
    ASSERT_TRUE(runner().isProgressLaunching());
    // A plain variable is enough here, since the second task runs on this thread inside the call.
    Qt::HANDLE ranOn = nullptr;
    runner().launchScriptForSelector(
        [&](const QVariant& data) -> CCDLaunchScriptController::MainThreadStep {
            ranOn = QThread::currentThreadId();
            return [&, data] { second.items = { data.toString() }; };
        },
        &second, nullptr, QStringLiteral("now"));
    // Done before the call returned, on the caller's thread.
    EXPECT_EQ(ranOn, QThread::currentThreadId());
    // No events are processed between the launch and these checks, so the step and updateControls
    // must both have run before the launch returned. The first task is still held by `release`
    // meanwhile.
    EXPECT_EQ(second.items, QStringList({ "now" }));
    EXPECT_EQ(second.updates, 1);
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.status, "Loading artwork");
    release = true;
    ASSERT_TRUE(waitUntil([&] { return first.updates == 1; }));
    // A null status keeps the text shown before.
    runner().launchScriptForSelector([](const QVariant&) { return CCDLaunchScriptController::MainThreadStep(); },
        &first, nullptr, QVariant(), QString());
    ASSERT_TRUE(waitUntil([&] { return first.updates == 2; }));
    EXPECT_EQ(log.status, "Loading artwork");
    // The runner was idle again for the last launch, so that one did open a sheet: one for the
    // first task, none for the second, one for this.
    EXPECT_EQ(log.begins, 2);
}

TEST_F(LaunchScriptControllerTest, StoppingEndsTheLoopEarlyAndHandsWhatItHas)
{
    // The flag is raised directly in the first pass and by the script command in the second. The
    // second pass also depends on the launch lowering the flag: left up, it would break the loop
    // at i = 0 and `steps` would not reach 5 again.
    for (const bool byScript : { false, true }) {
        Target target;
        std::atomic<int> steps { 0 };
        runner().launchScriptForSelector(
            [&](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
                QStringList own;
                // A loop far longer than the test: it ends only when stopped.
                for (int i = 0; i < 1000000; ++i) {
                    if (CAEnvironment::sharedEnvironment().isTerminateScriptExecutionFlag())
                        break;
                    own.append(QString::number(i));
                    // Counted after the append, so once the test has seen 5 steps the list holds
                    // at least 5 entries.
                    ++steps;
                    // With a million rounds of at least 50 µs the loop would take 50 s or more, so
                    // a short list proves that the stop ended it.
                    QThread::usleep(50);
                }
                return [&, own] { target.items = own; };
            },
            &target, nullptr, QVariant());
        ASSERT_TRUE(waitUntil([&] { return steps >= 5; }));
        if (byScript)
            CCDLaunchScriptController::terminateScriptExecution();
        else
            CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(true);
        ASSERT_TRUE(waitUntil([&] { return target.updates == 1; }));
        EXPECT_GE(target.items.size(), 5);
        EXPECT_LT(target.items.size(), 1000000);
        EXPECT_EQ(target.items.first(), "0");
    }
}

TEST_F(LaunchScriptControllerTest, ProgressFromTheWorkerAndTheScriptCommandsReachTheSheetOnTheMainThread)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    // Idle: the script commands change nothing but answer the stop flag.
    runner().setNumberOfImportingRecordsScript(5);
    EXPECT_EQ(environment.importRecordCount(), 0u);
    environment.setTerminateScriptExecutionFlag(true);
    // The answer is the stop flag, which tells a script whether to break off; the index 2 itself
    // is dropped because no task is running.
    EXPECT_TRUE(runner().setCurrentImportingRecordIndexScript(2));
    environment.setTerminateScriptExecutionFlag(false);
    EXPECT_EQ(environment.currentImportRecordIndex(), 0u);

    Target target;
    std::atomic<bool> counted { false };
    std::atomic<bool> release { false };
    runner().launchScriptForSelector(
        [&](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
            CCDLaunchScriptController& r = CCDLaunchScriptController::sharedLaunchScriptController();
            // Called on the worker, while the sheet may only be touched on the main thread. The
            // count is sent before the index, so the test waits for index 7 and then checks the
            // count.
            r.setProgressCount(40);
            r.setProgressIndex(7);
            counted = true;
            while (!release)
                QThread::msleep(1);
            return {};
        },
        &target, nullptr, QVariant());
    ASSERT_TRUE(waitUntil([&] { return counted && log.index == 7; }));
    EXPECT_EQ(log.count, 40u);
    EXPECT_FALSE(log.offMainThread);
    // The scripts' count and index while the task runs.
    runner().setNumberOfImportingRecordsScript(12);
    EXPECT_EQ(environment.importRecordCount(), 12u);
    EXPECT_EQ(log.count, 12u);
    EXPECT_FALSE(runner().setCurrentImportingRecordIndexScript(3));
    EXPECT_EQ(environment.currentImportRecordIndex(), 3u);
    EXPECT_EQ(log.index, 3u);
    // Moving the index must leave the count of 12 alone.
    EXPECT_EQ(log.count, 12u);
    CCDLaunchScriptController::terminateScriptExecution();
    // The worker waits for `release` and does not look at the flag, so the task is still running
    // when the command answers that it should stop.
    EXPECT_TRUE(runner().setCurrentImportingRecordIndexScript(4));
    release = true;
    ASSERT_TRUE(waitUntil([&] { return target.updates == 1; }));
}

TEST_F(LaunchScriptControllerTest, WithoutAProgressSheetNothingIsPerformed)
{
    CCDLaunchScriptController::setProgressSheetFactory(nullptr);
    // Has to be in place before the launch, which writes its message while it runs.
    TestSupport::LogCapture capture;
    bool ran = false;
    Target target;
    runner().launchScriptForSelector(
        [&](const QVariant&) {
            ran = true;
            return CCDLaunchScriptController::MainThreadStep();
        },
        &target, nullptr, QVariant());
    EXPECT_TRUE(capture.contains("Failed to load LaunchScript.nib"));
    EXPECT_FALSE(runner().isProgressLaunching());
    // A task queued in spite of the missing sheet would get its chance here, which makes the
    // checks after it meaningful.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    EXPECT_EQ(target.updates, 0);
}
