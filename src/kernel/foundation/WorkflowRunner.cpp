// Workflows run as child processes.
#include "kernel/foundation/WorkflowRunner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// How long a stopped workflow has to end before it is killed.
constexpr int kStopGraceMilliseconds = 2000;

// The static is built on first use, so a waiter can be installed at any moment, and the reference
// lets setWaiter replace it in place. It starts empty, which executeWorkflow tests for.
WorkflowRunner::Waiter& waiter()
{
    static WorkflowRunner::Waiter w;
    return w;
}

} // namespace

bool WorkflowRunner::isWorkflowFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.suffix().compare(QLatin1String("workflow"), Qt::CaseInsensitive) == 0 && info.isDir();
}

void WorkflowRunner::setWaiter(Waiter w)
{
    waiter() = std::move(w);
}

void WorkflowRunner::stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // The second wait gives the killed process time to be collected, so both waits together block
    // for at most about four seconds.
    if (!process.waitForFinished(kStopGraceMilliseconds)) {
        process.kill();
        process.waitForFinished(kStopGraceMilliseconds);
    }
}

int WorkflowRunner::executeWorkflow(const QString& workflowPath, const QStringList& files)
{
    if (!isWorkflowFile(workflowPath)) {
        qWarning().noquote() << "workflow: not a workflow folder:" << workflowPath;
        return -1;
    }
    const QFileInfo folder(workflowPath);
    const QFileInfo run(QDir(folder.absoluteFilePath()).filePath(QStringLiteral("run")));
    if (!run.isFile() || !run.isExecutable()) {
        qWarning().noquote() << "workflow: no executable run in" << workflowPath;
        return -1;
    }

    QProcess process;
    process.setProgram(run.absoluteFilePath());
    process.setArguments(files);
    // The child starts in the workflow folder, so a relative path among the files is resolved
    // there, not against the program's own directory.
    process.setWorkingDirectory(folder.absoluteFilePath());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        qWarning().noquote() << "workflow: could not run" << workflowPath;
        return -1;
    }
    // Without a waiter this blocks with no time limit. A waiter's false answer means a stop, even
    // if it has already ended the process, since stopProcess returns at once then.
    const bool finished = waiter() ? waiter()(process, workflowPath) : process.waitForFinished(-1);
    if (!finished) {
        stopProcess(process);
        qWarning().noquote() << "workflow: stopped:" << workflowPath;
        return -1;
    }
    // After a crash the exit code means nothing, so it is not read.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
