// The progress sheet of a running workflow: the workflow's child process
// is waited for with the event loop running, so the windows go on
// answering; after a short moment a sheet over the active window tells
// which workflow runs and offers Stop.
#pragma once

#include <QString>

class QProcess;
class QWidget;

class WorkflowProgressSheet {
public:
    // How long a workflow runs before the sheet shows.
    static constexpr int showDelayMilliseconds = 500;
    // Waits until the process ends or Stop is pressed (the sheet modal to
    // the window, or to the application without one); true when it ended
    // by itself.
    static bool waitForWorkflow(QProcess& process, const QString& workflowPath, QWidget* window);
};
