// The Preferences window (Edit ▸ Preferences…): shows the application-wide
// settings of CCDMainPropertiesController and stores each change at once.
// Closing it sends validateDocumentsView: so that open documents take the
// measurement units.
#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSlider;
class QSpinBox;

class CCDPreferencesWindow : public QWidget {
    Q_OBJECT
public:
    // The setting of the update check box, which nothing else reads.
    static const QString kAutomaticUpdateChecksKey;

    // The one window, made on first use.
    static CCDPreferencesWindow& shared();
    explicit CCDPreferencesWindow(QWidget* parent = nullptr);

    // Takes the script box from the settings (an import sheet may have
    // changed it), then shows the window.
    void showWindow();

    // ---- The controls' actions ----
    // The units of a units-row tag: 0 millimetres, 2 points, 1 and any
    // other tag inches.
    static int unitsForTag(int tag);
    void setMeasurementUnits(int tag);
    // Position 0 → 150, 2 → 600, else 300.
    void printResolutionSlider(int position);
    void printResolutionTextField(const QString& text);
    void setAutosaveDelay(bool on);
    void setAutosaveDelayMinutes(int minutes);
    // Closes and sends validateDocumentsView:.
    void close();
    // The slider's position for a resolution: trunc(r / 150) - 1 in 0..2.
    static int sliderPositionForResolution(double resolution);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* generalTab();
    QWidget* printingTab();
    QCheckBox* checkBox(const char* name, const char* title, bool on, void (*store)(bool));
    void refresh();

    QCheckBox* mAppleScript = nullptr;
    QButtonGroup* mUnits = nullptr;
    QSlider* mResolutionSlider = nullptr;
    QLineEdit* mResolutionField = nullptr;
    QCheckBox* mAutosave = nullptr;
    QSpinBox* mAutosaveMinutes = nullptr;
    bool mPlaced = false;
};
