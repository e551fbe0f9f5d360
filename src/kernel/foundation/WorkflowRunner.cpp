#include "kernel/foundation/WorkflowRunner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

int WorkflowRunner::executeWorkflow(const QString& workflowPath, const QStringList& files)
{
    const QFileInfo folder(workflowPath);
    if (workflowPath.isEmpty() || !folder.isDir() || !folder.fileName().endsWith(QLatin1String(".workflow"))) {
        qWarning().noquote() << "workflow: not a workflow folder:" << workflowPath;
        return -1;
    }
    const QFileInfo run(QDir(folder.absoluteFilePath()).filePath(QStringLiteral("run")));
    if (!run.isFile() || !run.isExecutable()) {
        qWarning().noquote() << "workflow: no executable run in" << workflowPath;
        return -1;
    }

    QProcess process;
    process.setProgram(run.absoluteFilePath());
    process.setArguments(files);
    process.setWorkingDirectory(folder.absoluteFilePath());
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted() || !process.waitForFinished(-1)) {
        qWarning().noquote() << "workflow: could not run" << workflowPath;
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
