#pragma once

// The progress window of a disc-labelling burn: "Status:" with the burn's
// status text, the progress bar and the button (Abort, or OK once a burn
// is done), whose click goes to the controller. It is a controller's
// progress view; the LightScribe and Labelflash windows are this window
// with their names.

#include "print/DiscLabellingProgressView.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class DiscLabellingProgressWindow : public QWidget, public DiscLabellingProgressView {
    Q_OBJECT
public:
    // objectName: the window's name ("LightScribePrinting"); clicked: what
    // the button does.
    DiscLabellingProgressWindow(const QString& objectName, std::function<void()> clicked, QWidget* parent = nullptr);

    void showProgressWindow() override;
    void closeProgressWindow() override;
    void setWindowTitle(const QString& title) override;
    void setStatusLabel(const QString& label) override;
    void setStatusText(const QString& text) override;
    void setAbortButton(const QString& title, bool enabled) override;
    void setProgress(double maximum, double value, bool indeterminate) override;

    QLabel* statusLabel() const { return mLabelStatus; }
    QLabel* statusTextField() const { return mStatusText; }
    QProgressBar* progressBar() const { return mProgress; }
    QPushButton* abortButton() const { return mAbortButton; }

private:
    QLabel* mLabelStatus;
    QLabel* mStatusText;
    QProgressBar* mProgress;
    QPushButton* mAbortButton;
};
