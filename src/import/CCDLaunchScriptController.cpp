// The import runner: one worker thread per task behind the progress sheet.
#include "import/CCDLaunchScriptController.h"

#include "import/LaunchScriptTarget.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace {

CCDLaunchScriptController::ProgressSheetFactory& sheetFactory()
{
    // A static inside the function exists before its first use, whatever the order in which other
    // files' statics are made.
    static CCDLaunchScriptController::ProgressSheetFactory factory;
    return factory;
}

bool onMainThreadNow()
{
    // Without an application there is no event loop to queue work on, so any thread then counts as
    // the main one and work runs directly.
    return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

CCDLaunchScriptController::CCDLaunchScriptController() = default;

CCDLaunchScriptController& CCDLaunchScriptController::sharedLaunchScriptController()
{
    // Kept for the process: a worker may still be ending when statics go.
    static CCDLaunchScriptController* shared = [] {
        auto* runner = new CCDLaunchScriptController;
        // The first call may come from another thread. The runner must live on the main thread,
        // because `invokeMethod` runs queued work on the thread its object belongs to.
        if (QCoreApplication::instance())
            runner->moveToThread(QCoreApplication::instance()->thread());
        return runner;
    }();
    return *shared;
}

void CCDLaunchScriptController::setProgressSheetFactory(ProgressSheetFactory factory)
{
    sheetFactory() = std::move(factory);
    // The next launch makes its sheet with the new maker.
    CCDLaunchScriptController& runner = sharedLaunchScriptController();
    // A running task still reports to its sheet and closes it at the end, so the sheet is dropped
    // only between tasks.
    if (!runner.isProgressLaunching())
        runner._window.reset();
}

bool CCDLaunchScriptController::hasProgressSheetFactory()
{
    return bool(sheetFactory());
}

QString CCDLaunchScriptController::importStatusText()
{
    return Localization::text("Import...");
}

void CCDLaunchScriptController::launchScriptForSelector(
    Operation operation, QObject* target, QObject* window, const QVariant& data)
{
    launchScriptForSelector(std::move(operation), target, window, data, importStatusText());
}

void CCDLaunchScriptController::onMainThread(const std::function<void()>& work, bool wait)
{
    // Besides saving a detour, this avoids a deadlock: a blocking queued call from the main thread
    // to itself would never return.
    if (onMainThreadNow()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, work, wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void CCDLaunchScriptController::takeOver(const MainThreadStep& step, const QPointer<QObject>& target)
{
    // The step runs first, so that the controls are updated from its results. The target may have
    // been deleted meanwhile; the pointer is then null, the cast gives null and the update is left
    // out.
    if (step)
        step();
    if (auto* controls = dynamic_cast<LaunchScriptTarget*>(target.data()))
        controls->updateControls();
}

void CCDLaunchScriptController::launchScriptForSelector(
    Operation operation, QObject* target, QObject* window, const QVariant& data, const QString& status)
{
    if (!operation)
        return;
    const QPointer<QObject> guardedTarget(target);
    // This is also the path of an operation that launches another from within a task. It runs on
    // the calling thread without touching the sheet or the stored task, and the call returns only
    // after its step has run on the main thread.
    if (isProgressLaunching()) {
        // One task at a time: the caller's operation runs at once.
        MainThreadStep step = operation(data);
        onMainThread([this, step, guardedTarget] { takeOver(step, guardedTarget); }, true);
        return;
    }
    if (!_window) {
        if (sheetFactory())
            _window = sheetFactory()();
        // Without a sheet the operation is not run at all, and neither is any step.
        if (!_window) {
            qWarning().noquote() << "Failed to load LaunchScript.nib";
            return;
        }
    }
    // A null status keeps the text the sheet already shows.
    if (!status.isNull())
        _window->setStatusText(status);
    _sel = std::move(operation);
    _target = target;
    _data = data;
    mCount = 0;
    mIndex = 0;
    // Cleared here, on the main thread, so that the worker never writes the
    // environment's counters while a script command reads them.
    CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(false);
    _window->setIndeterminate();
    _window->beginSheet(window);

    // The worker works on its own copies, since `scriptDone` clears `_sel` before the worker has
    // ended.
    const Operation task = _sel;
    const QVariant argument = _data;
    // The operation runs on the worker, and the step it returns runs on the main thread. The main
    // thread must keep its event loop going meanwhile: if it waited for the worker, neither could
    // go on.
    QThread* worker = QThread::create([this, task, argument] {
        MainThreadStep step = task(argument);
        // The worker ends only once the task has ended on the main thread.
        QMetaObject::invokeMethod(this, [this, step] { scriptDone(step); }, Qt::BlockingQueuedConnection);
    });
    worker->setObjectName(QStringLiteral("Import task"));
    // The thread object deletes itself once its work has ended; nothing else keeps a pointer to
    // it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    // `scriptDone` is queued to the main thread, so it cannot clear this flag before it is set
    // here.
    _isProgressLaunching = true;
    _window->startAnimation();
}

void CCDLaunchScriptController::scriptDone(const MainThreadStep& step)
{
    if (_window) {
        _window->stopAnimation();
        _window->endSheet();
    }
    // Sheet, flag and `_sel` are dealt with before the step runs, so a step may launch a new task
    // the normal way. The target is copied because that launch would overwrite `_target`, while
    // the controls to update are still those of the task just ended.
    _isProgressLaunching = false;
    const QPointer<QObject> target = _target;
    _sel = nullptr;
    takeOver(step, target);
}

void CCDLaunchScriptController::setProgressCount(unsigned count)
{
    mCount = count;
    // Queued without waiting, so a worker reporting progress is not held up by the sheet. The
    // sheet is checked when the work runs, as it may be gone by then.
    onMainThread(
        [this, count] {
            if (_window)
                _window->setProgressCount(count);
        },
        false);
}

void CCDLaunchScriptController::setProgressIndex(unsigned index)
{
    mIndex = index;
    onMainThread(
        [this, index] {
            if (_window)
                _window->setProgressIndex(index);
        },
        false);
}

void CCDLaunchScriptController::setNumberOfImportingRecordsScript(unsigned count)
{
    // Outside a task the count is dropped, and the environment keeps its former one.
    if (!isProgressLaunching())
        return;
    setProgressCount(count);
    CAEnvironment::sharedEnvironment().setImportRecordCount(count);
}

bool CCDLaunchScriptController::setCurrentImportingRecordIndexScript(unsigned index)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    if (isProgressLaunching()) {
        // The count is sent again with each index, taken from the environment, so the sheet gets
        // both numbers together.
        setProgressCount(environment.importRecordCount());
        setProgressIndex(index);
        environment.setCurrentImportRecordIndex(index);
    }
    // True asks the calling script to stop. The answer is given even when no task is running.
    return environment.isTerminateScriptExecutionFlag();
}

void CCDLaunchScriptController::terminateScriptExecution()
{
    // Only raises the flag; no thread is interrupted. A task stops when its script next reports an
    // index and heeds the answer. The flag stays up until the next launch that starts a worker, so
    // an operation launched within the task does not clear it.
    CAEnvironment::sharedEnvironment().setTerminateScriptExecutionFlag(true);
}
