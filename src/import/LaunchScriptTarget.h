#pragma once

// What the import runner asks of the object a task runs for (an import
// sheet, the Import pane): to refresh its views once the task's results
// are in place, on the main thread.
class LaunchScriptTarget {
public:
    virtual ~LaunchScriptTarget() = default;
    virtual void updateControls() = 0;
};
