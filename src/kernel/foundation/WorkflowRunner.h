#pragma once

#include <QString>
#include <QStringList>

// Runs a workflow: a folder "*.workflow" holding an executable "run",
// started directly with the files as its arguments (never through a shell)
// and waited for.
class WorkflowRunner {
public:
    // 0 when the workflow ran and exited with status 0; its exit status
    // when it failed; -1 when it is no workflow or could not be started or
    // crashed.
    static int executeWorkflow(const QString& workflowPath, const QStringList& files);
};
