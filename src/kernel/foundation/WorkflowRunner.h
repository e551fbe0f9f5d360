#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// Runs a workflow: a folder "*.workflow" holding an executable "run",
// started as a child process with the files as its arguments (never
// through a shell). While it runs, the installed waiter waits for it (the
// window layer shows its progress with a Stop button, so that the program
// goes on answering); without one the run is waited for here.
class WorkflowRunner {
public:
    // Whether the path names a workflow: not empty, the extension
    // "workflow" in any case, and a folder there.
    static bool isWorkflowFile(const QString& path);
    // 0 when the workflow ran and exited with status 0; its exit status
    // when it failed; -1 when it is no workflow, could not be started,
    // crashed or was stopped.
    static int executeWorkflow(const QString& workflowPath, const QStringList& files);

    // Waits until the started process has ended; it may end it sooner (a
    // Stop), and answers whether it let it finish by itself.
    using Waiter = std::function<bool(QProcess& process, const QString& workflowPath)>;
    static void setWaiter(Waiter waiter);
    // Ends the process: asks it to stop, and kills it when it has not
    // stopped within a short grace time.
    static void stopProcess(QProcess& process);
};
