#pragma once

#include "formats/CCDPrintViewDelegate.h"
#include "formats/ui/CCDCalibrationView.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CCDPaperFormat;
class CCDPaperSelectionController;
class CCDPrintInfo;
class CFTCDDocument;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QPushButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QWidget;

// The printer calibration dialog: one shared dialog showing a page of the
// chosen paper format with the design drawn into one label (the page,
// CCDCalibrationView); the user prints it, reads how far the print lies off
// and reproduces that offset by dragging the design or typing it. OK stores
// it for the chosen printer under "FTCalibrationDictionary", the sheet and
// the direct-to-disc pairs apart, and ends with 1; Cancel ends with 0.
// Printers are the system's queues; the paper pop-up lists the recent
// layouts and opens the paper selection panel.
class CCDCalibrationController : public QObject, public CCDCalibrationHost, public CCDPrintViewDelegate {
    Q_OBJECT
public:
    static constexpr int codeOk = 1;
    static constexpr int codeCancel = 0;
    // The paper-size type of the page without a format: A4.
    static constexpr int noFormatPaperSize = 3;

    // The dialog, made on first use, set to the format (copied; may be
    // null), the label, the printer (its stored offset shown), the design
    // element (not owned) and a copy of the print info.
    static CCDCalibrationController* sharedCalibrationDialogWithPaperFormat(const CCDPaperFormat* format,
        int labelIndex, const QString& printer, CFTCDDocument* document, const CCDPrintInfo& printInfo);
    // The system's printer queues; tests give a fixed list.
    static std::function<QStringList()> systemPrinterNames;

    // Rebuilds the paper pop-up, closes the dialog if it is open and shows
    // it as a window of its own (over the parent when given).
    void show(QWidget* parent = nullptr);
    // The same, run window-modal on the parent's window; answers 1 after
    // OK, 0 after Cancel.
    int runOnWindow(QWidget* parent);

    void setPrintInfo(const CCDPrintInfo& printInfo);
    const CCDPrintInfo& printInfo() const { return *_printInfo; }
    void setDocument(CFTCDDocument* document) { _designElement = document; }
    void setLabelIndex(int index) { _labelIndex = index; }
    int labelIndex() const { return _labelIndex; }
    void setPrinter(const QString& name);
    void setPaperFormat(const CCDPaperFormat* format, int paperSize, bool changePageSize) override;
    const CCDPaperFormat* paperFormat() const { return _paperFormat.get(); }

    QPointF topImagePosition() const override { return _topImagePosition; }
    void setTopImagePosition(QPointF position) override;
    bool isPlainPaper() const override { return _plainPaper; }
    void setZoom(double zoom);
    bool printCalibrationSheet();
    void loadImageView();
    void plugInImageView(CCDCalibrationView* view);
    void updatePopUpPaper();
    void showPaperTab();
    void hidePaperFormats();
    void saveCalibrationVectorForPrinter(const QString& name, bool directPrinting);
    void loadCalibrationVectorForPrinter(const QString& name, bool directPrinting);

    // Actions.
    void btnOkPage1();
    void btnCancelPage1();
    void btnOkPage2();
    void btnCancelPage2();
    void popUpPaper();
    void popUpPrinter();
    void zoomIn();
    void zoomOut();
    void performZoom();
    void restoreDefaults();
    void changeHPosition();
    void changeVPosition();
    void windowDidUpdate();

    // The controls, for the window's own tests.
    QDialog* window() const { return _window; }
    CCDCalibrationView* imageView() const { return _imageView; }
    QScrollArea* scrollView() const { return _scrollView; }
    QComboBox* paperList() const { return _paperList; }
    QComboBox* printerList() const { return _printerList; }
    QSlider* zoomSlider() const { return _zoomSlider; }
    // The zoom the slider shows.
    double zoomValue() const;
    // Each field's arrows are its stepper.
    QDoubleSpinBox* hPositionField() const { return _hPositionField; }
    QDoubleSpinBox* vPositionField() const { return _vPositionField; }
    QPushButton* okButton() const { return _btnOkPage1; }
    QPushButton* cancelButton() const { return _btnCancelPage1; }
    QPushButton* printButton() const { return _btnPrint; }
    QPushButton* restoreButton() const { return _btnRestore; }
    // The paper page's OK, enabled while the panel has a row selected.
    QPushButton* paperOkButton() const { return _btnOk; }
    QStackedWidget* tabView() const { return _tabView; }
    // The text of the paper pop-up's last item.
    static QString allFormatsItem();

private:
    CCDCalibrationController();
    void buildWindow();
    void awakeFromNib();
    bool directPrinting() const;
    QString selectedPrinter() const;
    void end(int code);

    QDialog* _window = nullptr;
    QScrollArea* _scrollView = nullptr;
    QComboBox* _paperList = nullptr;
    QStackedWidget* _tabView = nullptr;
    QWidget* _paperView = nullptr;
    QComboBox* _printerList = nullptr;
    QSlider* _zoomSlider = nullptr;
    QDoubleSpinBox* _hPositionField = nullptr;
    QDoubleSpinBox* _vPositionField = nullptr;
    QPushButton* _btnOk = nullptr;
    QPushButton* _btnCancelPage2 = nullptr;
    QPushButton* _btnOkPage1 = nullptr;
    QPushButton* _btnCancelPage1 = nullptr;
    QPushButton* _btnPrint = nullptr;
    QPushButton* _btnRestore = nullptr;
    QPushButton* _btnZoomIn = nullptr;
    QPushButton* _btnZoomOut = nullptr;
    std::shared_ptr<CCDPrintInfo> _printInfo;
    std::shared_ptr<CCDPaperFormat> _paperFormat;
    CFTCDDocument* _designElement = nullptr;
    CCDPaperSelectionController* _paperSelectionController = nullptr;
    QPointer<CCDCalibrationView> _imageView;
    bool _plainPaper = false;
    QPointF _topImagePosition;
    int _labelIndex = 0;
    // The window's updates: the OK button's state.
    QTimer _update;
    // Set while the controls are filled, so that their signals do not act.
    bool _updating = false;
};
