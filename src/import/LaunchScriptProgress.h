#pragma once

// The progress sheet of the import runner, as the runner drives it: a
// status line, a bar (indeterminate until a task tells its size) and a Stop
// button that sets the environment's stop flag. The widgets make it
// (src/import/ui) and register its maker with the runner at start; the
// runner calls it on the main thread only.

#include <QString>

class QObject;

class LaunchScriptProgress {
public:
    virtual ~LaunchScriptProgress() = default;

    virtual void setStatusText(const QString& text) = 0;
    // Shows the sheet modal for the window (a widget; null shows it modal
    // for the application) and returns at once.
    virtual void beginSheet(QObject* window) = 0;
    // Ends the sheet and orders it out.
    virtual void endSheet() = 0;
    virtual void setIndeterminate() = 0;
    // The bar becomes determinate with this maximum.
    virtual void setProgressCount(unsigned count) = 0;
    virtual void setProgressIndex(unsigned index) = 0;
    virtual void startAnimation() = 0;
    virtual void stopAnimation() = 0;
    // The sheet's window.
    virtual QObject* window() = 0;
};
