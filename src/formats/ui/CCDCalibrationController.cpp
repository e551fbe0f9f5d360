// The printer calibration dialog.
#include "formats/ui/CCDCalibrationController.h"

#include "document/CCDPrintInfo.h"
#include "formats/CCDCalibrationOffsets.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "print/EpsonDirectPrinting.h"
#include "print/PrinterCatalog.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/Localization.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString text(const char* key)
{
    return Localization::text(key);
}

// The slider counts tenths of the zoom factor: 1.0 to 4.0, steps of 0.5.
constexpr int kSliderScale = 10;
constexpr int kSliderMinimum = 10;
constexpr int kSliderMaximum = 40;
constexpr double kZoomStep = 0.5;
// The offset fields: steps of the calibration, within ±10.
constexpr double kOffsetLimit = 10.0;
constexpr double kOffsetStep = 0.25;
constexpr int kOffsetDecimals = 2;
constexpr int kUpdateInterval = 250; // ms
constexpr int kDialogWidth = 1000;
constexpr int kSideWidth = 340;
constexpr int kPaperListCharacters = 20;
constexpr int kDialogHeight = 720;

// Makes one offset field. The spin box clamps and rounds what it is given: 3.126 shows as 3.13 and
// 12 shows as 10.00. The field's own value can therefore differ slightly from the offset held in
// _topImagePosition.
QDoubleSpinBox* offsetField(QWidget* parent)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setRange(-kOffsetLimit, kOffsetLimit);
    field->setSingleStep(kOffsetStep);
    field->setDecimals(kOffsetDecimals);
    return field;
}

} // namespace

// Asked afresh at each use rather than cached, so a replacement takes effect at the next call. The
// pop-up itself is filled from it just once, in awakeFromNib.
std::function<QStringList()> CCDCalibrationController::systemPrinterNames = [] {
    return QPrinterInfo::availablePrinterNames();
};

// The text is also a key: popUpPaper compares the chosen item with it to tell this entry from a
// format id. Both the filling and the comparison must take it from here.
QString CCDCalibrationController::allFormatsItem()
{
    return text("All Paper or CD Tray Formats...");
}

// The window is built on the first call and kept for the life of the program, so each call resets
// its state. The order of the setters matters, because setPaperFormat builds a new page from the
// state set before it.
CCDCalibrationController* CCDCalibrationController::sharedCalibrationDialogWithPaperFormat(
    const CCDPaperFormat* format, int labelIndex, const QString& printer, CFTCDDocument* document,
    const CCDPrintInfo& printInfo)
{
    static CCDCalibrationController* shared = nullptr;
    if (!shared) {
        shared = new CCDCalibrationController;
        shared->buildWindow();
        shared->awakeFromNib();
    }
    // Print info, label and document come first: loadImageView, reached through setPaperFormat,
    // hands all three to the page's constructor.
    shared->setPrintInfo(printInfo);
    shared->setLabelIndex(labelIndex);
    shared->setDocument(document);
    // With false the label index just set and the paper size of the given print info stay as they
    // are.
    shared->setPaperFormat(format, format ? format->paperSize() : noFormatPaperSize, false);
    // The printer comes last, since the offset to load depends on whether the format now held
    // prints direct to disc.
    shared->setPrinter(printer);
    return shared;
}

CCDCalibrationController::CCDCalibrationController()
    : _printInfo(std::make_shared<CCDPrintInfo>())
{
    _update.setInterval(kUpdateInterval);
    connect(&_update, &QTimer::timeout, this, [this] { windowDidUpdate(); });
}

// Creates both pages of the stack and then wires the controls. The signals are connected last, so
// that setting ranges here, which already moves the slider from 0 to 10, cannot call performZoom.
void CCDCalibrationController::buildWindow()
{
    _window = new QDialog(nullptr, Qt::Dialog);
    _window->setObjectName(QStringLiteral("CalibrationDialog"));
    _window->setWindowTitle(text("Printer Calibration"));
    _window->resize(kDialogWidth, kDialogHeight);
    auto* outer = new QVBoxLayout(_window);
    _tabView = new QStackedWidget(_window);
    outer->addWidget(_tabView);

    // The calibration page.
    auto* page1 = new QWidget(_tabView);
    auto* row = new QHBoxLayout(page1);
    _scrollView = new QScrollArea(page1);
    _scrollView->setAlignment(Qt::AlignCenter);
    _scrollView->setBackgroundRole(QPalette::Window);
    _scrollView->setFrameShape(QFrame::NoFrame);
    row->addWidget(_scrollView, 1);
    auto* side = new QVBoxLayout;
    auto* form = new QFormLayout;
    _paperList = new QComboBox(page1);
    _paperList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _paperList->setMinimumContentsLength(kPaperListCharacters);
    _printerList = new QComboBox(page1);
    form->addRow(text("Paper:"), _paperList);
    form->addRow(text("Printer:"), _printerList);
    auto* zoomRow = new QHBoxLayout;
    _btnZoomOut = new QPushButton(QStringLiteral("−"), page1);
    _btnZoomIn = new QPushButton(QStringLiteral("+"), page1);
    _btnZoomOut->setFixedWidth(28);
    _btnZoomIn->setFixedWidth(28);
    _zoomSlider = new QSlider(Qt::Horizontal, page1);
    _zoomSlider->setRange(kSliderMinimum, kSliderMaximum);
    // A page step is one zoom step: 0.5 times 10 gives 5 slider units.
    _zoomSlider->setPageStep(int(kZoomStep * kSliderScale));
    zoomRow->addWidget(_btnZoomOut);
    zoomRow->addWidget(_zoomSlider, 1);
    zoomRow->addWidget(_btnZoomIn);
    form->addRow(text("Zoom:"), zoomRow);
    _hPositionField = offsetField(page1);
    _vPositionField = offsetField(page1);
    form->addRow(text("Horizontal:"), _hPositionField);
    form->addRow(text("Vertical:"), _vPositionField);
    side->addLayout(form);
    auto* hint = new QLabel(text("Print the calibration page, measure how far the print lies from the rulers' zero "
                                 "marks, then drag the design or type the offset."),
        page1);
    hint->setWordWrap(true);
    side->addWidget(hint);
    _btnPrint = new QPushButton(text("Print Calibration Page…"), page1);
    _btnRestore = new QPushButton(text("Restore Defaults"), page1);
    side->addWidget(_btnPrint);
    side->addWidget(_btnRestore);
    side->addStretch(1);
    auto* buttons = new QHBoxLayout;
    _btnCancelPage1 = new QPushButton(text("Cancel"), page1);
    _btnOkPage1 = new QPushButton(text("OK"), page1);
    _btnOkPage1->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(_btnCancelPage1);
    buttons->addWidget(_btnOkPage1);
    side->addLayout(buttons);
    auto* sideWidget = new QWidget(page1);
    sideWidget->setLayout(side);
    sideWidget->setFixedWidth(kSideWidth);
    row->addWidget(sideWidget);
    // The order of adding fixes the index: this page becomes 0, the one hidePaperFormats returns
    // to.
    _tabView->addWidget(page1);

    // The paper formats page.
    _paperView = new QWidget(_tabView);
    auto* paperLayout = new QVBoxLayout(_paperView);
    paperLayout->addStretch(1);
    auto* paperButtons = new QHBoxLayout;
    _btnCancelPage2 = new QPushButton(text("Cancel"), _paperView);
    _btnOk = new QPushButton(text("OK"), _paperView);
    paperButtons->addStretch(1);
    paperButtons->addWidget(_btnCancelPage2);
    paperButtons->addWidget(_btnOk);
    paperLayout->addLayout(paperButtons);
    _tabView->addWidget(_paperView);

    connect(_btnOkPage1, &QPushButton::clicked, this, [this] { btnOkPage1(); });
    connect(_btnCancelPage1, &QPushButton::clicked, this, [this] { btnCancelPage1(); });
    connect(_btnOk, &QPushButton::clicked, this, [this] { btnOkPage2(); });
    connect(_btnCancelPage2, &QPushButton::clicked, this, [this] { btnCancelPage2(); });
    connect(_btnPrint, &QPushButton::clicked, this, [this] { printCalibrationSheet(); });
    connect(_btnRestore, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    connect(_btnZoomIn, &QPushButton::clicked, this, [this] { zoomIn(); });
    connect(_btnZoomOut, &QPushButton::clicked, this, [this] { zoomOut(); });
    // The single path from slider to page. Dragging the slider and the two zoom buttons all end
    // here, because the buttons just set the slider's value.
    connect(_zoomSlider, &QSlider::valueChanged, this, [this] {
        if (!_updating)
            performZoom();
    });
    // activated comes from a choice by the user, even of the item already shown, and not from
    // setCurrentIndex. Refilling the pop-up therefore does not choose a format.
    connect(_paperList, &QComboBox::activated, this, [this] {
        if (!_updating)
            popUpPaper();
    });
    connect(_printerList, &QComboBox::activated, this, [this] {
        if (!_updating)
            popUpPrinter();
    });
    // Unlike activated, valueChanged also fires when code calls setValue. Without the guard,
    // showing an offset would write the field's rounded value back over it.
    connect(_hPositionField, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!_updating)
            changeHPosition();
    });
    connect(_vPositionField, &QDoubleSpinBox::valueChanged, this, [this] {
        if (!_updating)
            changeVPosition();
    });
    // finished is emitted for every ending, including Escape and the window's close button, so the
    // timer is stopped here as well as in end().
    connect(_window, &QDialog::finished, this, [this] {
        _update.stop();
        // The shared dialog belongs to no window once it ends, so that
        // closing the window it was shown on does not take it along.
        _window->setParent(nullptr, Qt::Dialog);
    });
}

// Runs once, after buildWindow. The printer list must be filled before popUpPrinter reads its
// selection, and the paper selection controller must be set before updatePopUpPaper uses it.
void CCDCalibrationController::awakeFromNib()
{
    _updating = true;
    _printerList->clear();
    _printerList->addItems(systemPrinterNames());
    // When the name is not found the combo box stays on its first entry, and popUpPrinter below
    // then writes that entry into the print info.
    const int index = _printerList->findText(_printInfo->printerName());
    if (index >= 0)
        _printerList->setCurrentIndex(index);
    _updating = false;
    setTopImagePosition(QPointF());
    _paperSelectionController = CCDPaperSelectionController::sharedPaperSelectionController();
    popUpPrinter();
    updatePopUpPaper();
}

// ---- State ----

void CCDCalibrationController::setPrintInfo(const CCDPrintInfo& printInfo)
{
    // A new object replaces the old one, so a page built earlier goes on using the previous print
    // info until loadImageView makes a new page.
    _printInfo = std::make_shared<CCDPrintInfo>(printInfo);
}

// Selects which of a printer's two stored offsets is meant. Without a format it is the sheet's.
bool CCDCalibrationController::directPrinting() const
{
    return _paperFormat && _paperFormat->directToDisc();
}

QString CCDCalibrationController::selectedPrinter() const
{
    return _printerList->currentText();
}

// An empty or unknown name changes nothing: the selection, the print info and the shown offset
// stay together as they were.
void CCDCalibrationController::setPrinter(const QString& name)
{
    if (name.isEmpty())
        return;
    const int index = _printerList->findText(name);
    _updating = true;
    if (index >= 0)
        _printerList->setCurrentIndex(index);
    _updating = false;
    if (index >= 0) {
        // The guard kept the list silent and activated does not fire for code, so the print info
        // and the offset are brought in line by hand.
        _printInfo->setPrinterName(name);
        loadCalibrationVectorForPrinter(name, directPrinting());
    }
}

void CCDCalibrationController::setPaperFormat(const CCDPaperFormat* format, int, bool changePageSize)
{
    // The held copy is released before format is read, so the caller must keep format alive by a
    // reference of its own, as popUpPaper does with its shared pointer.
    _paperFormat.reset();
    if (format) {
        _updating = true;
        // A format that is not in the pop-up yet leaves the selection alone; updatePopUpPaper adds
        // it to the recent layouts later.
        const int index = _paperList->findText(format->idString());
        if (index >= 0)
            _paperList->setCurrentIndex(index);
        _updating = false;
        _paperFormat = format->copy();
        // The type passed to the selection panel is that of the first label, or 0 for a format
        // without labels. For direct-to-disc formats the design's own type takes its place.
        int type = _paperFormat->labelCount() > 0 ? _paperFormat->labelArray().first()->labelType() : 0;
        if (_paperFormat->directToDisc() && _designElement)
            type = int(_designElement->getDocumentType());
        _paperSelectionController->setCurrentFormat(_paperFormat->idString(), type, _designElement, true);
        if (changePageSize) {
            // A format chosen here shows the element's label of it.
            const int designType = _designElement ? int(_designElement->getDocumentType()) : type;
            // A negative answer, when no label has the design's type, falls back to the first
            // label.
            _labelIndex = std::max(0, _paperFormat->labelIndexWithType(designType));
            // This has to precede loadImageView below, because the page takes its size from the
            // print info and not from the format.
            _printInfo->setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(_paperFormat.get()));
            // The callback may select another printer in the list. That selection does not emit
            // activated, so popUpPrinter does not run; popUpPaper reloads the offset itself
            // afterwards.
            EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(*_printInfo, _paperFormat.get(), selectedPrinter(),
                [this](const QString& name) { _printerList->setCurrentText(name); }, false,
                PrinterCatalog::entriesNamed(systemPrinterNames()));
        }
    } else {
        _updating = true;
        _paperList->setCurrentIndex(0);
        _updating = false;
    }
    // A page keeps the format and label it was built with, so a change of either needs a new page,
    // also when the format was cleared.
    loadImageView();
}

// Replaces the page and resets the zoom to 1.0. The page must sit in the scroll area before
// performZoom, since its setZoom finds the scroll bars by walking up its parents.
void CCDCalibrationController::loadImageView()
{
    plugInImageView(new CCDCalibrationView(_paperFormat, _labelIndex, _printInfo, _designElement, this));
    _updating = true;
    _zoomSlider->setValue(kSliderScale);
    _updating = false;
    // Called directly because the slider sends no signal when it already stood at 10, and the
    // guard would stop it in any case.
    performZoom();
    // The first setZoom of a page scrolls to the chosen label; this takes back the horizontal part
    // and leaves the vertical one.
    _scrollView->horizontalScrollBar()->setValue(0);
}

void CCDCalibrationController::plugInImageView(CCDCalibrationView* view)
{
    // The scroll area deletes the page it showed.
    _scrollView->setWidget(view);
    // Held in a QPointer, which turns null when the scroll area deletes the page; windowDidUpdate
    // relies on that to build a new one.
    _imageView = view;
}

// ---- The paper pop-up ----

void CCDCalibrationController::updatePopUpPaper()
{
    // The panel is told the current format first, because the step below adds the panel's selected
    // format, not an id given by this controller.
    if (_paperFormat) {
        const int type = _designElement ? int(_designElement->getDocumentType())
            : _paperFormat->labelCount() > 0 ? _paperFormat->labelArray().first()->labelType()
                                             : 0;
        _paperSelectionController->setCurrentFormat(_paperFormat->idString(), type, _designElement, true);
        // Ensures the current format has an entry in the list read below; one already there is not
        // added again.
        if (!_paperSelectionController->recentArray().contains(_paperFormat->idString()))
            _paperSelectionController->getSelectedFormatAndAddItToRecent();
    }
    _updating = true;
    _paperList->clear();
    _paperList->addItems(_paperSelectionController->recentArray());
    _paperList->insertSeparator(_paperList->count());
    _paperList->addItem(allFormatsItem());
    // Without a format, or when its id is not found (findText answers -1), the first entry is
    // shown.
    _paperList->setCurrentIndex(_paperFormat ? std::max(0, _paperList->findText(_paperFormat->idString())) : 0);
    _updating = false;
}

// Turns the chosen text into a format. Shared formats are looked up before custom ones, so a
// shared format wins when both have the id.
void CCDCalibrationController::popUpPaper()
{
    const QString id = _paperList->currentText();
    if (id == allFormatsItem()) {
        showPaperTab();
        return;
    }
    std::shared_ptr<CCDPaperFormat> format = CCDPaperFormats::getShared()->paperFormatById(id);
    if (!format)
        format = CCDPaperFormats::customFormatByID(id);
    int paperSize = noFormatPaperSize;
    if (format) {
        paperSize = format->paperSize();
        _plainPaper = false;
    } else {
        // setPaperFormat leaves the paper size alone when it gets null, so the size for a page
        // without a format is set here, before the new page is built.
        _printInfo->setPaperSize(CCDPaperFormat::paperSizeBySizeType(noFormatPaperSize));
    }
    setPaperFormat(format.get(), paperSize, true);
    // Comes after setPaperFormat, which may have changed the selected printer as well as the
    // format.
    loadCalibrationVectorForPrinter(selectedPrinter(), format && format->directToDisc());
}

// Opens the selection panel over the dialog, then brings the pop-up and the offset in line with
// whatever format is held when it returns.
void CCDCalibrationController::showPaperTab()
{
    const QString id = _paperFormat ? _paperFormat->idString() : QString();
    const int type = _paperFormat && _paperFormat->labelCount() > 0
        ? _paperFormat->labelArray().first()->labelType()
        : 0;
    _paperSelectionController->setCurrentFormat(id, type, _designElement, true);
    _paperSelectionController->setSelectable(false);
    _paperSelectionController->setAddElements(true);
    // The panel is shared, so this controller is its delegate just for the length of the run and
    // is taken off afterwards.
    _paperSelectionController->setPrintViewDelegate(this);
    _paperSelectionController->runOnWindow(_window);
    _paperSelectionController->setPrintViewDelegate(nullptr);
    // Needed after a cancelled choice too: the pop-up still stands on its last item and has to
    // name the held format again.
    updatePopUpPaper();
    loadCalibrationVectorForPrinter(selectedPrinter(), directPrinting());
}

void CCDCalibrationController::hidePaperFormats()
{
    _tabView->setCurrentIndex(0);
}

// btnReplace goes first, so that the offset is loaded for the format held after it.
void CCDCalibrationController::btnOkPage2()
{
    _paperSelectionController->btnReplace();
    loadCalibrationVectorForPrinter(selectedPrinter(), directPrinting());
}

void CCDCalibrationController::btnCancelPage2()
{
    updatePopUpPaper();
    _paperSelectionController->btnCancel();
}

// ---- Printers and offsets ----

void CCDCalibrationController::popUpPrinter()
{
    // Also called from awakeFromNib, when no format is held yet; the sheet offset is loaded then.
    // The empty callback passed below means that the printer just chosen is not replaced in the
    // list.
    _printInfo->setPrinterName(selectedPrinter());
    loadCalibrationVectorForPrinter(selectedPrinter(), directPrinting());
    EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(*_printInfo, _paperFormat.get(), _printInfo->printerName(),
        {}, false, PrinterCatalog::entriesNamed(systemPrinterNames()));
}

// Every offset that does not come from typing passes through here: loaded, dragged or reset. The
// full value is kept, while the fields show it rounded to two decimals.
void CCDCalibrationController::setTopImagePosition(QPointF position)
{
    _topImagePosition = position;
    _updating = true;
    _hPositionField->setValue(position.x());
    _vPositionField->setValue(position.y());
    _updating = false;
    if (_imageView)
        _imageView->update();
}

// Sets just x and leaves the fields alone, so typing is not disturbed and y keeps its unrounded
// value. changeVPosition does the same for y.
void CCDCalibrationController::changeHPosition()
{
    _topImagePosition.setX(_hPositionField->value());
    if (_imageView)
        _imageView->update();
}

void CCDCalibrationController::changeVPosition()
{
    _topImagePosition.setY(_vPositionField->value());
    if (_imageView)
        _imageView->update();
}

// Replaces the offset on show; one that was dragged or typed but not yet confirmed with OK is lost
// when the printer or format changes.
void CCDCalibrationController::loadCalibrationVectorForPrinter(const QString& name, bool direct)
{
    setTopImagePosition(CCDCalibrationOffsets::load(name, direct));
}

void CCDCalibrationController::saveCalibrationVectorForPrinter(const QString& name, bool direct)
{
    CCDCalibrationOffsets::save(name, direct, _topImagePosition);
}

// Stores the zero offset at once, so a later Cancel does not bring the old one back.
void CCDCalibrationController::restoreDefaults()
{
    setTopImagePosition(QPointF());
    saveCalibrationVectorForPrinter(selectedPrinter(), directPrinting());
}

// ---- Zoom and printing ----

double CCDCalibrationController::zoomValue() const
{
    // The cast keeps the fraction: slider value 25 gives 2.5, where integer division would give 2.
    return double(_zoomSlider->value()) / kSliderScale;
}

void CCDCalibrationController::setZoom(double zoom)
{
    if (_imageView)
        _imageView->setZoom(zoom);
}

void CCDCalibrationController::performZoom()
{
    setZoom(zoomValue());
}

// Moves the slider by 5 and lets its signal do the zooming. The slider clamps, so 38 goes to 40,
// and at the limit no signal is sent and nothing is redrawn.
void CCDCalibrationController::zoomIn()
{
    _zoomSlider->setValue(_zoomSlider->value() + int(kZoomStep * kSliderScale));
}

void CCDCalibrationController::zoomOut()
{
    _zoomSlider->setValue(_zoomSlider->value() - int(kZoomStep * kSliderScale));
}

// False without a page, when the print dialog is cancelled, or when painting cannot start.
bool CCDCalibrationController::printCalibrationSheet()
{
    return _imageView && _imageView->print();
}

// ---- Showing and ending ----

void CCDCalibrationController::windowDidUpdate()
{
    // Polled by the timer, four times a second while the dialog is open; show() also calls it once
    // so the button is right from the start.
    _btnOk->setEnabled(_paperSelectionController && _paperSelectionController->isPaperRowSelected());
    if (!_imageView && _window->isVisible())
        loadImageView();
}

void CCDCalibrationController::show(QWidget* parent)
{
    updatePopUpPaper();
    // An open dialog is ended as a cancel first, so its offset is not stored. This must come
    // before the timer is started below, because ending stops it.
    if (_window->isVisible())
        btnCancelPage1();
    // The Qt::Dialog flag keeps it a window of its own under the new parent. setParent hides a
    // widget, hence the show() that follows.
    _window->setParent(parent ? parent->window() : nullptr, Qt::Dialog);
    _window->setWindowModality(Qt::NonModal);
    hidePaperFormats();
    _window->show();
    _window->raise();
    _update.start();
    windowDidUpdate();
}

// Blocks until the dialog ends. Closing it with Escape gives QDialog's rejected code 0, which
// equals codeCancel.
int CCDCalibrationController::runOnWindow(QWidget* parent)
{
    updatePopUpPaper();
    _window->setParent(parent ? parent->window() : nullptr, Qt::Dialog);
    _window->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    hidePaperFormats();
    _update.start();
    const int code = _window->exec();
    _window->setParent(nullptr, Qt::Dialog);
    return code;
}

// done() closes the window, makes exec() return the code and emits finished, whose handler
// detaches the dialog from its parent.
void CCDCalibrationController::end(int code)
{
    _update.stop();
    _window->done(code);
}

void CCDCalibrationController::btnOkPage1()
{
    // Saved for the printer and kind of printing selected now, not for those the dialog was opened
    // with.
    saveCalibrationVectorForPrinter(selectedPrinter(), directPrinting());
    end(codeOk);
}

void CCDCalibrationController::btnCancelPage1()
{
    end(codeCancel);
}
