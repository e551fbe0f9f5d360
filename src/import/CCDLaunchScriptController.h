#pragma once

#include "import/LaunchScriptProgress.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

// The import runner: the one process-wide object that performs a long
// operation (reading an import source, collecting artwork, a scripted
// task) on a worker thread of its own behind a window-modal progress sheet
// with a Stop button. One task runs at a time.
//
// A task is an Operation: it runs on the worker with the launch's data,
// gathers what it reads into lists of its own (never into lists a view may
// be drawing) and answers a MainThreadStep that hands them over. When the
// operation has ended the runner, on the main thread, ends the progress
// sheet, clears the busy flag, runs that step and then calls the target's
// `updateControls` (when the target is a LaunchScriptTarget). So
// `isProgressLaunching` is true from the launch until the end on the main
// thread.
//
// Stopping: the environment's stop flag is the only stop request. The
// runner clears it (which also resets the environment's import counters)
// on the main thread before the worker starts; the sheet's Stop button and
// `terminateScriptExecution` set it; long loops of an operation test it
// before each step (CAEnvironment::isTerminateScriptExecutionFlag), end
// early and hand over what they have.
//
// Progress: an operation that knows its size calls `setProgressCount`
// once and `setProgressIndex` per step, from its worker; the values reach
// the bar through queued calls on the main thread.
//
// Users: the import sheets loading their sources, the Import pane reading a
// music import's artwork, the new-document assistant's import step, and
// the application's script commands for progress and stopping (the
// "…Script" operations and `terminateScriptExecution`).
class CCDLaunchScriptController : public QObject {
public:
    // Runs on the main thread after the operation; may be empty.
    using MainThreadStep = std::function<void()>;
    // Runs on the worker (or at once on the caller's thread, see below).
    using Operation = std::function<MainThreadStep(const QVariant& data)>;
    using ProgressSheetFactory = std::function<std::unique_ptr<LaunchScriptProgress>()>;

    // The one runner, made on first use and kept for the process.
    static CCDLaunchScriptController& sharedLaunchScriptController();

    // The maker of the progress sheet (the widgets register theirs at
    // start); asked on the first launch after it was set. Null forgets it.
    static void setProgressSheetFactory(ProgressSheetFactory factory);
    static bool hasProgressSheetFactory();
    // The status line of an import: "Import..." (localized).
    static QString importStatusText();

    // Launches with the status text "Import...".
    void launchScriptForSelector(Operation operation, QObject* target, QObject* window, const QVariant& data);
    // Runs the task behind the progress sheet over the window (a widget or
    // null); a null status keeps the sheet's previous text. When a task is
    // already running, no second sheet shows: the operation, its step and
    // the target's updateControls run at once on the calling thread (the
    // step and updateControls on the main thread). Without a progress sheet
    // maker the runner logs "Failed to load LaunchScript.nib" and performs
    // nothing.
    void launchScriptForSelector(
        Operation operation, QObject* target, QObject* window, const QVariant& data, const QString& status);

    // True from a launch until its end on the main thread. Any thread.
    bool isProgressLaunching() const { return _isProgressLaunching.load(); }

    // The bar becomes determinate with the maximum / takes the value. Any
    // thread; nothing while no sheet was made.
    void setProgressCount(unsigned count);
    void setProgressIndex(unsigned index);
    // The bar's values as last set (0 until set); for the scripts and
    // tests.
    unsigned progressCount() const { return mCount.load(); }
    unsigned progressIndex() const { return mIndex.load(); }

    // The progress sheet; null before the first launch.
    LaunchScriptProgress* window() const { return _window.get(); }

    // ---- The application's script commands ----
    // The number of records a running import script will report: while a
    // task runs, the bar becomes determinate with that maximum and the
    // count is stored in the environment; nothing otherwise.
    void setNumberOfImportingRecordsScript(unsigned count);
    // The record a running script processes: while a task runs, the bar's
    // maximum becomes the environment's stored count, its value the index,
    // and the index is stored in the environment. Answers whether the stop
    // flag is set (the script is to stop), also while no task runs.
    bool setCurrentImportingRecordIndexScript(unsigned index);
    // Sets the environment's stop flag: the running task ends early.
    static void terminateScriptExecution();

private:
    CCDLaunchScriptController();
    // The step, then the target's updateControls, on the main thread.
    void takeOver(const MainThreadStep& step, const QPointer<QObject>& target);
    // The end of a task on the main thread.
    void scriptDone(const MainThreadStep& step);
    void onMainThread(const std::function<void()>& work, bool wait);

    std::unique_ptr<LaunchScriptProgress> _window;
    Operation _sel;
    QPointer<QObject> _target;
    QVariant _data;
    std::atomic<bool> _isProgressLaunching { false };
    std::atomic<unsigned> mCount { 0 };
    std::atomic<unsigned> mIndex { 0 };
};
