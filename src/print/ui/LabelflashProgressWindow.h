#pragma once

// The Labelflash progress window: "Status:" with the print's status text,
// the progress bar and the "Abort" button, which asks the controller to
// abort. It is the controller's progress view.

#include "print/LabelflashProgressView.h"

#include <QWidget>

class CCDLabelFlashPrinting;
class QLabel;
class QProgressBar;
class QPushButton;

class LabelflashProgressWindow : public QWidget, public LabelflashProgressView {
    Q_OBJECT
public:
    // Becomes the controller's view until it is destroyed.
    explicit LabelflashProgressWindow(CCDLabelFlashPrinting& controller, QWidget* parent = nullptr);
    ~LabelflashProgressWindow() override;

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
    CCDLabelFlashPrinting& mController;
    QLabel* mLabelStatus;
    QLabel* mStatusText;
    QProgressBar* mProgress;
    QPushButton* mAbortButton;
};
