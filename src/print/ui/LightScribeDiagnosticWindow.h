#pragma once

// The LightScribe diagnostic window ("LightScribeDiagnostic"): the drive's
// names and the disc's media version as the diagnostic reads them, a busy
// bar while it reads and OK, enabled once it has read. Run window-modal
// over the active window (the print sheet). It is the diagnostic
// controller's view while it lives.

#include "print/LightScribeDiagnosticView.h"

#include <QDialog>

class CCDLightScribeDiagnosticController;
class QLabel;
class QProgressBar;
class QPushButton;

class LightScribeDiagnosticWindow : public QDialog, public LightScribeDiagnosticView {
    Q_OBJECT
public:
    explicit LightScribeDiagnosticWindow(CCDLightScribeDiagnosticController& controller, QWidget* parent = nullptr);
    ~LightScribeDiagnosticWindow() override;

    void setDrive(const QString& text) override;
    void setManufacturer(const QString& text) override;
    void setModel(const QString& text) override;
    void setMediaVersion(const QString& text) override;
    void setOkEnabled(bool enabled) override;
    void setProgressRunning(bool running) override;
    void runModal() override;
    void closeWindow() override;

    QLabel* driveField() const { return _drive; }
    QLabel* manufacturerField() const { return _manufacturer; }
    QLabel* modelField() const { return _model; }
    QLabel* mediaVersionField() const { return _mediaVersion; }
    QProgressBar* progressBar() const { return _progress; }
    QPushButton* okButton() const { return _okButton; }

    // Escape and the window's close box do nothing while OK is disabled.
    void reject() override;

private:
    CCDLightScribeDiagnosticController& mController;
    QLabel* _drive;
    QLabel* _manufacturer;
    QLabel* _model;
    QLabel* _mediaVersion;
    QProgressBar* _progress;
    QPushButton* _okButton;
};
