#pragma once

// What the Labelflash print controller shows of a print: the progress
// window with its title, the label and text of the status, the bar and the
// abort button. The window layer provides it; without one the controller
// shows nothing. Called on the main thread only.

#include <QString>

class LabelflashProgressView {
public:
    virtual ~LabelflashProgressView() = default;
    virtual void showProgressWindow() = 0;
    virtual void closeProgressWindow() = 0;
    virtual void setWindowTitle(const QString& title) = 0;
    virtual void setStatusLabel(const QString& label) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setAbortButton(const QString& title, bool enabled) = 0;
    // A maximum of 0 with `indeterminate` shows the bar busy.
    virtual void setProgress(double maximum, double value, bool indeterminate) = 0;
};
