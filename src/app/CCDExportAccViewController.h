// The export part of File ▸ Save To…: the view below the save panel's file
// list with the format pop-up (PDF, TIFF, JPEG, from the "NSExportableAs"
// list of the bundle's first document type) and "Options...", and the
// options window it opens (bleeds, cut marks, bleed size, resolution, LZW
// compression, colour model, JPEG quality, the PDF workflow of "PDF
// Services"). The options of each format are stored in the user defaults
// ("FTExportOptions", "FTExportTIFFOptions", "FTExportJPEGOptions") when
// the window's OK is pressed, and read when the file is written. The
// format chosen last is remembered for the run.
#pragma once

#include "platform/Prompter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CCDDocument;
class CCNumberField;
class CCStepper;
class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QSlider;
class QTabWidget;
class QWidget;

class CCDExportAccViewController : public QObject, public SavePanelAccessory {
    Q_OBJECT

public:
    // The options window's height by format.
    static constexpr int kPDFHeight = 230;
    static constexpr int kTIFFHeight = 290;
    static constexpr int kJPEGHeight = 320;
    // The bleed's limits in points.
    static constexpr double kMaxBleed = 72.0;

    // Keeps the document (not owned).
    explicit CCDExportAccViewController(CCDDocument* document);
    ~CCDExportAccViewController() override;

    // Before a panel shows: the option dictionaries missing in the user
    // defaults are stored with their defaults, the format pop-up is filled
    // anew and opens at the format chosen last in this run. False (with
    // the log line "Failed to load exportAccessoryView.nib") when no export
    // format is offered.
    bool prepareSavePanel();
    // The export type of the format chosen ("NSPDFPboardType",
    // "NSTIFFPboardType", "JPEGImage"); empty for an item without one.
    QString chosenType() const;
    // The extensions a type is written with, the usual one first.
    static QStringList fileExtensionsFromType(const QString& type);

    // ---- SavePanelAccessory ----
    QObject* accessoryView() override;
    QString requiredFileType() const override;
    bool selectFileType(const QString& extension) override;

    // ---- The actions ----
    // The format chosen: the panel's type follows, the index is remembered.
    void savePopUp(int index);
    // "Options...": the format's tab at its height, its stored options,
    // the window run modally.
    void saveOptions();
    // The stored options of the chosen format into the controls.
    void reset();
    // The bleeds check box enables the cut marks and the bleed size.
    void exportBleeds();
    // The bleed field and stepper take the sender's value.
    void exportSize(QObject* sender);
    // Ends editing (an invalid number keeps the window open, nothing
    // stored), then stores the nine keys of the chosen format and closes.
    void exportOK();
    // Closes the window; nothing is stored.
    void exportCancel();
    // "None" (for no workflow), a separator, then each entry of the PDF
    // Services folder by its name without extension.
    void fillPDFFilters();

    // ---- The controls, for the window's tests ----
    QWidget* saveView() const { return _saveView; }
    QComboBox* savePopup() const { return _savePopup; }
    QPushButton* saveOptionsButton() const { return _saveOptions; }
    QDialog* optionsWindow() const { return _optionsWindow; }
    QTabWidget* tabView() const { return _tabView; }
    QCheckBox* optionsBleeds() const { return _optionsBleeds; }
    QCheckBox* optionsMarks() const { return _optionsMarks; }
    CCNumberField* optionsSize() const { return _optionsSize; }
    CCStepper* optionsStepper() const { return _optionsStepper; }
    CCNumberField* optionsPDFResolution() const { return _optionsPDFResolution; }
    CCNumberField* optionsTIFFResolution() const { return _optionsTIFFResolution; }
    QCheckBox* optionsTIFFUseCompression() const { return _optionsTIFFUseCompression; }
    CCNumberField* optionsJPEGResolution() const { return _optionsJPEGResolution; }
    QSlider* optionsCompressionFactor() const { return _optionsCompressionFactor; }
    QComboBox* pdfFiltersPopUpButton() const { return _pdfFiltersPopUpButton; }
    QComboBox* optionsTIFFColorModelPopUpButton() const { return _optionsTIFFColorModelPopUpButton; }
    QComboBox* optionsJPEGColorModelPopUpButton() const { return _optionsJPEGColorModelPopUpButton; }
    QPushButton* okButton() const { return mOK; }
    QPushButton* cancelButton() const { return mCancel; }

private:
    void buildSaveView();
    void buildOptionsWindow();
    QWidget* buildPDFTab();
    QWidget* buildTIFFTab();
    QWidget* buildJPEGTab();
    void awakeFromNib();
    // The user-defaults key of the chosen format.
    QString optionsKey() const;
    int chosenTab() const;

    CCDDocument* _document;
    QCheckBox* _optionsBleeds = nullptr;
    QCheckBox* _optionsMarks = nullptr;
    CCNumberField* _optionsSize = nullptr;
    CCStepper* _optionsStepper = nullptr;
    QPointer<QDialog> _optionsWindow;
    QPushButton* _saveOptions = nullptr;
    QComboBox* _savePopup = nullptr;
    QPointer<QWidget> _saveView;
    QTabWidget* _tabView = nullptr;
    CCNumberField* _optionsPDFResolution = nullptr;
    CCNumberField* _optionsTIFFResolution = nullptr;
    QCheckBox* _optionsTIFFUseCompression = nullptr;
    CCNumberField* _optionsJPEGResolution = nullptr;
    CCNumberField* _currOptionsResolution = nullptr;
    QSlider* _currOptionsCompressionFactor = nullptr;
    QSlider* _optionsCompressionFactor = nullptr;
    QComboBox* _pdfFiltersPopUpButton = nullptr;
    QComboBox* _optionsTIFFColorModelPopUpButton = nullptr;
    QComboBox* _optionsJPEGColorModelPopUpButton = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
};
