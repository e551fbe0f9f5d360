#pragma once

// What a disc-labelling print controller (LightScribe or Labelflash) shows
// of a burn: the progress window with its title, the label and text of the
// status, the bar and the button (Abort, or OK once a burn is done). The
// window layer provides it; without one the controller shows nothing.
// Called on the main thread only.

#include <QString>

class DiscLabellingProgressView {
public:
    virtual ~DiscLabellingProgressView() = default;
    virtual void showProgressWindow() = 0;
    // Hides the window; its focus goes with it.
    virtual void closeProgressWindow() = 0;
    virtual void setWindowTitle(const QString& title) = 0;
    virtual void setStatusLabel(const QString& label) = 0;
    virtual void setStatusText(const QString& text) = 0;
    virtual void setAbortButton(const QString& title, bool enabled) = 0;
    // A maximum of 0 with `indeterminate` shows the bar busy.
    virtual void setProgress(double maximum, double value, bool indeterminate) = 0;
};
