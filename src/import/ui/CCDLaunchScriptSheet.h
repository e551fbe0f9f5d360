#pragma once

#include "import/LaunchScriptProgress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The import runner's progress sheet: a window-modal dialog over the
// window a task runs for (its transient, never its child, so that a window
// closing during a task leaves the runner's sheet alone), with the status line, the bar and a Stop button
// that sets the environment's stop flag (as the script command
// "terminateScriptExecution" does). Closing it asks to stop as well; it
// goes away only when the task has ended.
class CCDLaunchScriptSheet : public QDialog, public LaunchScriptProgress {
    Q_OBJECT
public:
    explicit CCDLaunchScriptSheet(QWidget* parent = nullptr);

    // Registers this sheet as the runner's progress sheet (once).
    static void install();

    void setStatusText(const QString& text) override;
    void beginSheet(QObject* window) override;
    void endSheet() override;
    void setIndeterminate() override;
    void setProgressCount(unsigned count) override;
    void setProgressIndex(unsigned index) override;
    void startAnimation() override;
    void stopAnimation() override;
    QObject* window() override { return this; }

    QLabel* statusText() const { return _statusText; }
    QProgressBar* progress() const { return _progress; }
    QPushButton* stopButton() const { return mStop; }

    // The Stop button's action.
    void stop();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* _statusText = nullptr;
    QProgressBar* _progress = nullptr;
    QPushButton* mStop = nullptr;
    bool mEnding = false;
};
