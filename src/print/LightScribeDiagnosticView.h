#pragma once

// What the LightScribe diagnostic shows: the drive's display, vendor and
// product names, the disc's media version (or the status text of a failed
// reading), the busy indicator and whether OK may close the window. The
// window layer provides it. Called on the main thread only.

#include <QString>

class LightScribeDiagnosticView {
public:
    virtual ~LightScribeDiagnosticView() = default;
    virtual void setDrive(const QString& text) = 0;
    virtual void setManufacturer(const QString& text) = 0;
    virtual void setModel(const QString& text) = 0;
    virtual void setMediaVersion(const QString& text) = 0;
    virtual void setOkEnabled(bool enabled) = 0;
    // Shown and animating while the diagnostic runs, hidden otherwise.
    virtual void setProgressRunning(bool running) = 0;
    // Runs the window modally over the active window until it is closed.
    virtual void runModal() = 0;
    // Closes the window, ending its modal run with code 0.
    virtual void closeWindow() = 0;
};
