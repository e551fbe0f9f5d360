#pragma once

// The print sheet: the window-modal dialog that the print command runs over
// the document window before anything is printed or burned. The user picks
// the medium (paper, a printer's CD tray, a LightScribe or Labelflash
// drive), the layout, the printer or drive, bleed, resolution, marks,
// mirror and vector output, the LightScribe quality and copies, the
// Labelflash quality and speed; places design elements from the palette on
// the labels of the printed-sheet view and takes them off into the trash.
// The sheet ends with 0 (cancelled), 1 (print on paper or CD tray), 3 (burn
// with LightScribe) or 4 (burn with Labelflash). Alerts go through the
// prompter. Main thread.

#include "formats/CCDPrintViewDelegate.h"
#include "print/LightScribeSheetDevice.h"
#include "print/PrintSheetQuestions.h"
#include "print/ui/CCDPrintingView.h"

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CCDDesignElementMatrix;
class CCDDocument;
class CCDLabelTrashView;
class CCDPaperFormat;
class CCDPaperSelectionController;
class CCDPrintInfo;
class CFTCDDocument;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QWidget;

class CCDPrintViewController : public QObject, public PrintSheetQuestions, public CCDPrintViewDelegate {
    Q_OBJECT
public:
    // End codes.
    enum Code { codeCancel = 0, codePrint = 1, codeLightScribe = 3, codeLabelFlash = 4 };

    // Keeps the document and its print info (not owned; both outlive the
    // controller) and a copy of the layout (null: none), then applies the
    // CD-tray page set-up with the page-size flag on.
    CCDPrintViewController(CCDDocument* document, CCDPrintInfo* printInfo, const CCDPaperFormat* paper,
        bool plainPaper);
    ~CCDPrintViewController() override;

    // Builds the sheet's window and sets its controls up.
    void awakeFromNib();
    // The first showing: the printed-sheet view is built, the controls
    // laid out for the medium and the device lists read.
    void windowDidBecomeKey();
    // Drops the view's maps and images; the controller holds no document
    // afterwards.
    void clearPVC();

    // ---- Read by the print flow ----
    QDialog* window() const { return _window; }
    CCDPrintInfo* printInfo() const { return _printInfo; }
    // Switches the printed-sheet view to print mode and answers it.
    CCDPrintingView* printView();
    CCDPrintingView* imageView() const { return _imageView; }
    QString paperFormatID() const;
    const CCDPaperFormat* paperFormat() const { return _paperFormat.get(); }
    bool isPlainPaper() const { return _plainPaper; }
    bool isDirectCDPrinting() const;
    LightScribePrintOptions lightScribeOptions() const;
    int lightScribeImageIndex() const;
    int labelFlashImageIndex() const;
    void selectPaperPopupItemWithTitle(const QString& title);

    // ---- Asked by the printed-sheet view ----
    bool isCustomBleeds() const override;
    float bleedsSize() const override;
    float calculateBleedSizeWithPlainPaper() const override;
    float calculateBleedSizeWithPaperFormat(const CCDPaperFormat* format) const override;
    bool isLightScribeMediaSelected() const override;
    bool isLabelFlashMediaSelected() const override;
    NSRect lightScribeImageRect() const override;
    NSRect labelFlashImageRect() const override;
    bool isLightScribeSelected() const;
    bool isLabelFlashSelected() const;

    // ---- Called back by the paper selection panel and calibration ----
    void setPaperFormat(const CCDPaperFormat* format, int paperSize, bool changePageSize) override;

    // ---- Actions of the controls ----
    void mediaTypeChange();
    void popUpPaper();
    void showPaperTab();
    void setPrinter();
    void cutLines();
    void dotMarks();
    void mirrorImageCheck();
    void vectorCheck();
    void contrastLevelPopup();
    void bleedsStepper();
    void assignBleeds();
    void controlTextDidChange();
    void DPIEditAction();
    void labelFlashQualityPopup();
    void labelFlashSpeedPopup();
    void lightScribeDiagnostic();
    void calibratePrinter();
    // The end of the calibration dialog: with code 1 its layout applies
    // when its id differs from the current one.
    void calibrationSheetDidEnd(int code, const CCDPaperFormat* chosen);
    void setZoom();
    void zoomIn();
    void zoomOut();
    void Print();
    void PrintShowingPrintPanel();
    void Cancel();

    // The index of the label calibration takes: among the containers the
    // largest label carrying an element, else the largest; -1 without a
    // map. `designElementIndex` receives the element (-1 for none).
    int calibrationLabelIndex(int* designElementIndex) const;

    // Whether the chosen Labelflash speed and quality give a writing pass.
    bool labelFlashGivesWritingPass() const { return mLabelFlashOverwrite != 0; }
    int labelFlashOverwriteCount() const { return mLabelFlashOverwrite; }

    // ---- The controls, for the window's own tests ----
    QComboBox* mediaTypePopup() const { return _mediaTypePopup; }
    QComboBox* paperList() const { return _paperList; }
    QComboBox* printerList() const { return _printerList; }
    QDoubleSpinBox* bleedsField() const { return _bleedsField; }
    QLabel* bleedsUnitLabel() const { return _meauserementsBleedLabel; }
    QSpinBox* DPIField() const { return _DPIField; }
    QCheckBox* cutLineCheck() const { return _cutLineCheck; }
    QCheckBox* dotMarkCheck() const { return _dotMarkCheck; }
    QCheckBox* mirrorImageCheckBox() const { return _mirrorImageCheck; }
    QCheckBox* vectorCheckBox() const { return _vectorCheck; }
    QComboBox* contrastLevel() const { return _contrastLevel; }
    QSpinBox* copiesNumber() const { return _copiesNumber; }
    QComboBox* LFPrintQualityPopup() const { return _LFPrintQualityPopup; }
    QComboBox* LFDrawingSpeedPopup() const { return _LFDrawingSpeedPopup; }
    QLabel* labelFlashSpeedMessage() const { return _LFSpeedMessage; }
    QLabel* dragAndDropText() const { return _dragAndDropText; }
    QLabel* selectText() const { return _selectText; }
    QLabel* mediaText() const { return _mediaText; }
    QPushButton* printButton() const { return _printButton; }
    QPushButton* cancelButton() const { return _cancelButton; }
    QPushButton* calibrateButton() const { return _btnCalibrate; }
    QPushButton* paperFormatButton() const { return _btnPaperFormat; }
    QPushButton* diagnosticButton() const { return _lightScribeDiagnosticButton; }
    QStackedWidget* printingPropertiesTabView() const { return _printingPropertiesTabView; }
    CCDDesignElementMatrix* designElementMatrix() const { return _designElementMatrix; }
    CCDLabelTrashView* trashView() const { return _trashView; }
    QScrollArea* scrollView() const { return _scrollView; }
    QSlider* zoomSlider() const { return _zoom; }
    bool labelFlashDiscPresent() const { return _labelFlasheDiscPresent; }
    double labelFlashTattooInnerRadius() const { return _labelFlashDictTatooInnerRadius; }

    // Updates the enabled state of the controls (as each update of the
    // sheet's window does).
    void windowDidUpdate();

private:
    void buildWindow();
    void loadImageView();
    void updatePopUpPaper();
    void updateControls();
    void fillControls();
    void fillPrintersPopup();
    void updateMeasurementControls();
    void updateLabelFlashDeviceInfo();
    void labelFlashDiscUnusable(const QString& message);
    void labelFlashNotReady();
    QString labelFlashNotReadyMessage() const;
    void showLightScribeAlert();
    void showAlert(const QString& message);
    void saveBleeds();
    void setPlainePaper(bool plain);
    void endSheet(int code);
    int mediaTag() const;
    void selectMediaTag(int tag);
    void applyZoom();
    double unitsPerPoint() const;
    bool isCDTrayWithHint() const;
    CFTCDDocument* currentDesignElement() const;
    NSRect firstLabelRect(const QString& layoutId) const;

    CCDDocument* _document = nullptr;
    CCDPrintInfo* _printInfo = nullptr;
    std::shared_ptr<CCDPaperFormat> _paperFormat;
    bool _plainPaper = false;
    // Both go with the document window when it goes first.
    QPointer<CCDPrintingView> _imageView;
    CCDPaperSelectionController* _paperSelectionController = nullptr;
    bool _bleedsChanged = false;
    bool _windowLoaded = false;
    bool _labelFlasheDiscPresent = false;
    double _labelFlashDictTatooInnerRadius = 0.0;
    int mLabelFlashOverwrite = -1;
    // Set while the controls are filled, so that their signals do not act.
    bool mUpdating = false;

    QPointer<QDialog> _window;
    QCheckBox* _vectorCheck = nullptr;
    QCheckBox* _cutLineCheck = nullptr;
    QCheckBox* _dotMarkCheck = nullptr;
    QCheckBox* _mirrorImageCheck = nullptr;
    QDoubleSpinBox* _bleedsField = nullptr;
    QLabel* _meauserementsBleedLabel = nullptr;
    QSpinBox* _DPIField = nullptr;
    QPushButton* _btnCalibrate = nullptr;
    QComboBox* _mediaTypePopup = nullptr;
    QComboBox* _paperList = nullptr;
    QPushButton* _btnPaperFormat = nullptr;
    QComboBox* _printerList = nullptr;
    QLabel* _dragAndDropText = nullptr;
    QLabel* _selectText = nullptr;
    QLabel* _mediaText = nullptr;
    QScrollArea* _scrollView = nullptr;
    QSlider* _zoom = nullptr;
    QPushButton* _btnZoomIn = nullptr;
    QPushButton* _btnZoomOut = nullptr;
    QWidget* _btnZoomSlider = nullptr;
    QProgressBar* _progress = nullptr;
    QLabel* _progress_caption = nullptr;
    CCDDesignElementMatrix* _designElementMatrix = nullptr;
    CCDLabelTrashView* _trashView = nullptr;
    QStackedWidget* _printingPropertiesTabView = nullptr;
    QComboBox* _contrastLevel = nullptr;
    QSpinBox* _copiesNumber = nullptr;
    QPushButton* _lightScribeDiagnosticButton = nullptr;
    QLabel* _logoimageView = nullptr;
    QComboBox* _LFPrintQualityPopup = nullptr;
    QComboBox* _LFDrawingSpeedPopup = nullptr;
    QLabel* _LFSpeedMessage = nullptr;
    QPushButton* _printButton = nullptr;
    QPushButton* _cancelButton = nullptr;
};
