// The print sheet.
#include "print/ui/CCDPrintViewController.h"

#include "document/CCDDocument.h"
#include "document/CCDMainPropertiesController.h"
#include "document/CCDPrintInfo.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/ui/CCDCalibrationController.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"
#include "print/EpsonDirectPrinting.h"
#include "print/LabelflashSheetDevice.h"
#include "print/PrintSettings.h"
#include "print/PrintSheetDevices.h"
#include "print/PrintSheetRules.h"
#include "print/PrintedSheet.h"
#include "print/PrinterCatalog.h"
#include "print/ui/CCDDesignElementMatrix.h"
#include "print/ui/CCDLabelTrashView.h"
#include "print/ui/CCDPrintingAlertController.h"
#include "print/ui/CCDPrintingView.h"
#include "print/ui/SheetRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using Localization::text;
namespace R = PrintSheetRules;

namespace {

// The layout makers whose CD trays show the printing hint.
const QString kCanonTrayMaker = QStringLiteral("Canon (CD Tray)");
// The DiscT@2 alerts.
const char* const kDiscT2WrongDisc
    = "The Labelflash device was unable to burn the DiscT@2 label. Possible reasons:\n\n- Unsupported disc type "
      "(DVD+R/DVD-R required); \n\n- The disc inserted upside down. \n\n Make sure the disc is of correct type and "
      "the data (recordable) side is facing down.";
// Shown when the drive reports no inner radius above 0 for the disc's free area.
const char* const kDiscT2Blank
    = "The Labelflash device was unable to burn the DiscT@2 label. Possible reasons:\n\n- The disc is blank; \n\n- "
      "The record session was not finalized. \n\n Record the disc prior to labeling, ensuring the session is "
      "finalized.";
// Shown when the free area begins at kDiscT2FullRadius or farther out.
const char* const kDiscT2Full
    = "The Labelflash device was unable to burn the DiscT@2 label. Possible reason:\n\n- Disc is full, no blank "
      "drawing area. \n\n Make sure the disc is not recorded to its maximum capacity to allow space for drawing the "
      "label.";
// Shown for DiscT@2 layouts when the drive is not ready or its mode page cannot be read; other
// Labelflash layouts get the next text.
const char* const kDiscT2NotReady
    = "The Labelflash device is not ready. Please check the following:\n\n- The device is switched on; \n\n- The "
      "device is not used by another task; \n\n- The data side of the disc is facing down.";
const char* const kLabelSideNotReady
    = "Labelflash device is not ready to print. Please check the following:\n\n- The device is switched on; \n\n- "
      "The disc of supported format is inserted; \n\n- Data side of the disc is facing up; \n\n- The device is not "
      "in use by other task.";
// Breaks off after "found on" because showLightScribeAlert appends the address from the settings.
const char* const kLightScribeNotReady
    = "LightScribe device is not ready to print. Please check the following:\n\n- The device is switched on;\n- The "
      "latest version of Host software is installed.\n\nHost software can be found on \n";
// %1 takes the title of the chosen speed, both in the note below the speed pop-up and in the alert
// that stops Print().
const char* const kNoWritingPass = "The drawing speed %1 gives no writing pass. Please choose a faster speed.";
// DVD-R and DVD+R: the profiles a DiscT@2 label is burnt on.
constexpr int kProfileDVDMinusR = 17;
constexpr int kProfileDVDPlusR = 27;
// A DiscT@2 free area starting this far out (mm) leaves nothing to draw on.
constexpr double kDiscT2FullRadius = 58.0;
// The label side's inner radius (mm).
constexpr double kLabelSideInnerRadius = 25.0;
// The zoom buttons' factor.
constexpr double kZoomStep = 1.5;
// The zoom slider counts in hundredths.
constexpr double kZoomScale = 100.0;
// Multiplies the zoom at which the whole sheet fits, so the largest zoom depends on the sheet and
// the window.
constexpr int kMaximumZoomFactor = 8;
// The built-in layouts of the disc-surface bitmaps (their ids carry the
// trade-mark sign).
const QString kLabelFlashFullLayout = QStringLiteral("Labelflash™ Full Label");
const QString kDiscT2Layout = QStringLiteral("DiscT@2™ Label");

} // namespace

// The layout is copied, so the caller may drop its own. The document and the print info are used
// in place and must outlive the controller; printInfo may not be null, as it is dereferenced at
// once. No widget exists until awakeFromNib(), which is why several getters test their widgets for
// null.
CCDPrintViewController::CCDPrintViewController(
    CCDDocument* document, CCDPrintInfo* printInfo, const CCDPaperFormat* paper, bool plainPaper)
    : _document(document)
    , _printInfo(printInfo)
    , _paperFormat(paper ? paper->copy() : nullptr)
    , _plainPaper(plainPaper)
{
    EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(*_printInfo, _paperFormat.get(), QString(), {}, true);
}

CCDPrintViewController::~CCDPrintViewController()
{
    // Must come before the window is deleted, since the preview sits in the window's scroll area
    // and goes with it.
    clearPVC();
    delete _window.data();
}

void CCDPrintViewController::clearPVC()
{
    if (_imageView)
        _imageView->sheet().clearPV();
}

// ---- Window ----

void CCDPrintViewController::buildWindow()
{
    // The dialog has no parent, so the destructor deletes it.
    _window = new QDialog();
    _window->setObjectName(QStringLiteral("PrintingView"));
    _window->setSizeGripEnabled(true);
    auto* top = new QHBoxLayout(_window);

    // Left: medium, paper, device, properties, palette and trash.
    auto* left = new QVBoxLayout();
    top->addLayout(left, 0);
    auto* choice = new QFormLayout();
    _mediaTypePopup = new QComboBox();
    // The data of each item is the media tag by which the rest of the controller works: 0 paper, 1
    // CD tray, 2 LightScribe, 3 Labelflash.
    _mediaTypePopup->addItem(text("Paper or Labels"), 0);
    _mediaTypePopup->addItem(text("CD Tray"), 1);
    _mediaTypePopup->addItem(text("LightScribe"), 2);
    _mediaTypePopup->addItem(text("Labelflash"), 3);
    choice->addRow(text("Media:"), _mediaTypePopup);
    _selectText = new QLabel(text("Paper Type:"));
    auto* paperRow = new QHBoxLayout();
    _paperList = new QComboBox();
    _paperList->setMinimumWidth(220);
    _btnPaperFormat = new QPushButton(text("Formats…"));
    paperRow->addWidget(_paperList, 1);
    paperRow->addWidget(_btnPaperFormat);
    choice->addRow(_selectText, paperRow);
    _mediaText = new QLabel(text("Printer:"));
    _printerList = new QComboBox();
    choice->addRow(_mediaText, _printerList);
    left->addLayout(choice);

    // updateControls() picks the tab by number, tag 0 or 1 giving tab 0, tag 2 tab 1 and tag 3 tab
    // 2, so the order of the addWidget calls below must stay.
    _printingPropertiesTabView = new QStackedWidget();
    // Tab 0: paper.
    auto* paperTab = new QWidget();
    auto* paperGrid = new QGridLayout(paperTab);
    paperGrid->setContentsMargins(0, 4, 0, 4);
    _bleedsField = new QDoubleSpinBox();
    // A spin box rounds its value to its decimals. A point is about 0.0139 inch, and two decimals
    // would make that 0.01.
    _bleedsField->setDecimals(4);
    _bleedsField->setMinimum(0.0);
    _bleedsField->setKeyboardTracking(true);
    _meauserementsBleedLabel = new QLabel();
    _DPIField = new QSpinBox();
    // A wide outer bound; saveBleeds() passes the value through clampedResolution before the
    // print.
    _DPIField->setRange(0, 100000);
    _DPIField->setSuffix(QString());
    paperGrid->addWidget(new QLabel(text("Bleeds:")), 0, 0);
    paperGrid->addWidget(_bleedsField, 0, 1);
    paperGrid->addWidget(_meauserementsBleedLabel, 0, 2);
    paperGrid->addWidget(new QLabel(text("Resolution:")), 1, 0);
    paperGrid->addWidget(_DPIField, 1, 1);
    paperGrid->addWidget(new QLabel(text("dpi")), 1, 2);
    _cutLineCheck = new QCheckBox(text("Cut lines"));
    _dotMarkCheck = new QCheckBox(text("Dotted marks"));
    _mirrorImageCheck = new QCheckBox(text("Mirror image"));
    _vectorCheck = new QCheckBox(text("Print pictures as bitmaps"));
    paperGrid->addWidget(_cutLineCheck, 2, 0, 1, 3);
    paperGrid->addWidget(_dotMarkCheck, 3, 0, 1, 3);
    paperGrid->addWidget(_mirrorImageCheck, 4, 0, 1, 3);
    paperGrid->addWidget(_vectorCheck, 5, 0, 1, 3);
    _btnCalibrate = new QPushButton(text("Calibrate…"));
    paperGrid->addWidget(_btnCalibrate, 6, 0, 1, 3, Qt::AlignLeft);
    _printingPropertiesTabView->addWidget(paperTab);
    // Tab 1: LightScribe.
    auto* lsTab = new QWidget();
    auto* lsForm = new QFormLayout(lsTab);
    _contrastLevel = new QComboBox();
    _contrastLevel->addItems({ text("Draft"), text("Normal"), text("Best") });
    lsForm->addRow(text("Print quality:"), _contrastLevel);
    _copiesNumber = new QSpinBox();
    _copiesNumber->setRange(1, 99);
    lsForm->addRow(text("Copies:"), _copiesNumber);
    _lightScribeDiagnosticButton = new QPushButton(text("Diagnostic…"));
    lsForm->addRow(QString(), _lightScribeDiagnosticButton);
    _logoimageView = new QLabel(QStringLiteral("LightScribe"));
    _logoimageView->setAlignment(Qt::AlignCenter);
    lsForm->addRow(_logoimageView);
    _printingPropertiesTabView->addWidget(lsTab);
    // Tab 2: Labelflash.
    auto* lfTab = new QWidget();
    auto* lfForm = new QFormLayout(lfTab);
    _LFPrintQualityPopup = new QComboBox();
    _LFPrintQualityPopup->addItem(text("Draft"), 0);
    _LFPrintQualityPopup->addItem(text("Normal"), 1);
    _LFPrintQualityPopup->addItem(text("Best"), 2);
    lfForm->addRow(text("Print quality:"), _LFPrintQualityPopup);
    _LFDrawingSpeedPopup = new QComboBox();
    lfForm->addRow(text("Drawing speed:"), _LFDrawingSpeedPopup);
    _LFSpeedMessage = new QLabel();
    _LFSpeedMessage->setWordWrap(true);
    lfForm->addRow(_LFSpeedMessage);
    _printingPropertiesTabView->addWidget(lfTab);
    left->addWidget(_printingPropertiesTabView);

    _dragAndDropText = new QLabel();
    _dragAndDropText->setWordWrap(true);
    left->addWidget(_dragAndDropText);
    _designElementMatrix = new CCDDesignElementMatrix();
    auto* paletteArea = new QScrollArea();
    paletteArea->setWidget(_designElementMatrix);
    paletteArea->setWidgetResizable(false);
    // The palette is 209 wide, so the area becomes 233, leaving 24 for the frame and a scroll bar.
    paletteArea->setFixedWidth(_designElementMatrix->sizeHint().width() + 24);
    paletteArea->setMinimumHeight(170);
    auto* paletteRow = new QHBoxLayout();
    paletteRow->addWidget(paletteArea);
    _trashView = new CCDLabelTrashView();
    _trashView->setToolTip(text("Drag a label's design here to take it off the label"));
    paletteRow->addWidget(_trashView, 0, Qt::AlignBottom);
    left->addLayout(paletteRow, 1);

    // Right: the preview with its zoom, and the buttons.
    auto* right = new QVBoxLayout();
    top->addLayout(right, 1);
    _scrollView = new QScrollArea();
    _scrollView->setAlignment(Qt::AlignCenter);
    _scrollView->setMinimumSize(460, 520);
    _scrollView->setBackgroundRole(QPalette::Dark);
    right->addWidget(_scrollView, 1);
    auto* progressRow = new QHBoxLayout();
    _progress = new QProgressBar();
    // A range of 0 to 0 makes the bar a busy indicator, as loading the preview reports no steps.
    _progress->setRange(0, 0);
    _progress_caption = new QLabel(text("Preparing the preview…"));
    progressRow->addWidget(_progress_caption);
    progressRow->addWidget(_progress);
    right->addLayout(progressRow);
    _btnZoomSlider = new QWidget();
    auto* zoomRow = new QHBoxLayout(_btnZoomSlider);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    _btnZoomOut = new QPushButton(QStringLiteral("−"));
    _btnZoomIn = new QPushButton(QStringLiteral("+"));
    _btnZoomOut->setFixedWidth(32);
    _btnZoomIn->setFixedWidth(32);
    _zoom = new QSlider(Qt::Horizontal);
    // Provisional, 50 to 800; loadImageView() sets the range that suits the sheet.
    _zoom->setRange(int(kZoomScale / 2), int(kZoomScale * kMaximumZoomFactor));
    zoomRow->addWidget(_btnZoomOut);
    zoomRow->addWidget(_zoom, 1);
    zoomRow->addWidget(_btnZoomIn);
    right->addWidget(_btnZoomSlider);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    _cancelButton = new QPushButton(text("Cancel"));
    _printButton = new QPushButton(text("Print"));
    _printButton->setDefault(true);
    buttons->addWidget(_cancelButton);
    buttons->addWidget(_printButton);
    right->addLayout(buttons);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so the
    // methods that refill the pop-ups do not trigger these handlers.
    connect(_mediaTypePopup, &QComboBox::activated, this, [this] { mediaTypeChange(); });
    connect(_paperList, &QComboBox::activated, this, [this] { popUpPaper(); });
    connect(_btnPaperFormat, &QPushButton::clicked, this, [this] { showPaperTab(); });
    connect(_printerList, &QComboBox::activated, this, [this] { setPrinter(); });
    // Likewise clicked is not sent by setChecked. Code that ticks a box itself must update the
    // print info itself, as setPaperFormat() does for the mirror image.
    connect(_cutLineCheck, &QCheckBox::clicked, this, [this] { cutLines(); });
    connect(_dotMarkCheck, &QCheckBox::clicked, this, [this] { dotMarks(); });
    connect(_mirrorImageCheck, &QCheckBox::clicked, this, [this] { mirrorImageCheck(); });
    connect(_vectorCheck, &QCheckBox::clicked, this, [this] { vectorCheck(); });
    connect(_contrastLevel, &QComboBox::activated, this, [this] { contrastLevelPopup(); });
    // textChanged is sent for values set by the program too, so the handler tests mUpdating. The
    // sheet is recomputed later, on editingFinished, and not at every key.
    connect(_bleedsField, &QDoubleSpinBox::textChanged, this, [this] { controlTextDidChange(); });
    connect(_bleedsField, &QDoubleSpinBox::editingFinished, this, [this] { assignBleeds(); });
    connect(_DPIField, &QSpinBox::editingFinished, this, [this] { DPIEditAction(); });
    connect(_LFPrintQualityPopup, &QComboBox::activated, this, [this] { labelFlashQualityPopup(); });
    connect(_LFDrawingSpeedPopup, &QComboBox::activated, this, [this] { labelFlashSpeedPopup(); });
    connect(_lightScribeDiagnosticButton, &QPushButton::clicked, this, [this] { lightScribeDiagnostic(); });
    connect(_btnCalibrate, &QPushButton::clicked, this, [this] { calibratePrinter(); });
    connect(_zoom, &QSlider::valueChanged, this, [this] { setZoom(); });
    connect(_btnZoomIn, &QPushButton::clicked, this, [this] { zoomIn(); });
    connect(_btnZoomOut, &QPushButton::clicked, this, [this] { zoomOut(); });
    connect(_printButton, &QPushButton::clicked, this, [this] { Print(); });
    connect(_cancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(_window, &QDialog::rejected, this, [this] {
        // Escape or the window's close box cancel as the button does.
        if (_imageView)
            _imageView->sheet().saveLastPaperPreferences();
    });
}

// Brings the window to its opening state. The window is built once; on a further call the
// settings, the print info and the document's elements are read again into the same widgets. The
// preview and the device list follow in windowDidBecomeKey().
void CCDPrintViewController::awakeFromNib()
{
    if (!_window)
        buildWindow();
    // While this is set, the handlers for the bleeds and the zoom ignore changes, so filling in
    // the bleed field does not count as the user's own entry.
    mUpdating = true;
    _copiesNumber->setValue(1);
    const int units = CAEnvironment::sharedEnvironment().measurementUnits();
    _meauserementsBleedLabel->setText(nameOfMeasurementUnit(units, 1));
    // The maximum must suit the unit before updateMeasurementControls() sets the value, because a
    // spin box cuts a value to its range.
    if (const auto range = R::bleedFieldRange(units)) {
        _bleedsField->setSingleStep(range->step);
        _bleedsField->setMaximum(range->maximum);
    }
    updateMeasurementControls();
    _cutLineCheck->setChecked(_printInfo->cutLines());
    _dotMarkCheck->setChecked(_printInfo->dottedMark());
    _mirrorImageCheck->setChecked(_printInfo->mirrorImage());
    // A stored 0 is a real choice, Draft, so the presence of the setting is asked before its
    // value.
    const int contrast = UserDefaults::hasStoredValue(PrintSettings::contrastLevelKey)
        ? UserDefaults::integerForKey(PrintSettings::contrastLevelKey)
        : PrintSettings::defaultContrastLevel;
    // A stored value outside the list is brought to its nearest end: 7 becomes 2, Best.
    _contrastLevel->setCurrentIndex(std::clamp(contrast, 0, _contrastLevel->count() - 1));
    _progress->show();
    _progress_caption->show();
    // The box offers bitmaps while the property means vectors, hence the negation here and in
    // vectorCheck().
    _vectorCheck->setChecked(!CCDMainPropertiesController::properties().vectorPrinting());
    if (!_paperSelectionController)
        _paperSelectionController = CCDPaperSelectionController::sharedPaperSelectionController();
    _designElementMatrix->loadDesignElementsFromDocument(_document);
    _scrollView->setFocus();
    // A layout of none of these kinds, like no layout at all, keeps tag 0, paper.
    int tag = 0;
    if (_paperFormat) {
        if (_paperFormat->isLightScribe())
            tag = 2;
        else if (_paperFormat->isLabelFlash())
            tag = 3;
        else if (_paperFormat->directToDisc())
            tag = 1;
    }
    selectMediaTag(tag);
    UserDefaults::setObject(PrintSettings::mediaTypeKey, tag);
    mUpdating = false;
    // Needs the media tag selected above, since the list of papers depends on it.
    updatePopUpPaper();
    updateControls();
}

// The first call loads the preview and fills the device list; later calls just refresh which
// controls are enabled.
void CCDPrintViewController::windowDidBecomeKey()
{
    if (!_imageView)
        loadImageView();
    if (!_windowLoaded) {
        // Set before fillControls(), which can show an alert: closing that makes the window active
        // again, and without the flag the devices would be asked once more.
        _windowLoaded = true;
        updateControls();
        fillControls();
    }
    windowDidUpdate();
}

// Builds a new preview from the current layout, resolution and check boxes and puts it in place of
// the old one. Needs the window, and the DPI and bleed fields must hold their final values before
// the call.
void CCDPrintViewController::loadImageView()
{
    if (_imageView) {
        _zoom->setValue(_zoom->minimum());
        applyZoom();
    }
    _progress->show();
    _progress_caption->show();
    // The old sheet is cleared while _imageView still points to it; the next statement overwrites
    // the pointer.
    if (_imageView)
        _imageView->sheet().clearPV();
    _imageView = new CCDPrintingView(this, _document, *_printInfo, _paperFormat.get(),
        CCDMainPropertiesController::properties().vectorPrinting(), _plainPaper, _DPIField->value(),
        PrintedSheet::viewModePreview);
    // The constructor is not given these three options, so they are carried over from the check
    // boxes. Without this a change of layout would drop them from the preview.
    _imageView->sheet().setDrawCutMarkers(_cutLineCheck->isChecked());
    _imageView->sheet().setDrawDotMarkers(_dotMarkCheck->isChecked());
    _imageView->sheet().setMirrorImage(_mirrorImageCheck->isChecked());
    _progress->hide();
    _progress_caption->hide();
    // The old view goes with the scroll area's widget.
    _scrollView->setWidget(_imageView);
    // The slider's minimum shows the whole sheet.
    const QRectF sheet = _imageView->sheet().printRect();
    // Before the window is laid out the viewport can be very small, so at least 440 × 500 is
    // assumed.
    const QSize area = _scrollView->viewport()->size().expandedTo(QSize(440, 500));
    double fit = 1.0;
    // A sheet of 612 × 792 in an area of 440 × 500 allows 432 / 612 = 0.70 across and 492 / 792 =
    // 0.62 down; the smaller factor shows it whole.
    if (sheet.width() > 0 && sheet.height() > 0)
        fit = std::min((area.width() - 8) / sheet.width(), (area.height() - 8) / sheet.height());
    mUpdating = true;
    // A fit of 0.62 gives a range of 62 to 496. The lower bounds of 1 and 2 keep the range usable
    // for a huge sheet.
    _zoom->setRange(std::max(1, int(fit * kZoomScale)), std::max(2, int(fit * kZoomScale) * kMaximumZoomFactor));
    _zoom->setValue(_zoom->minimum());
    // The slider's signals were held back until now, so the zoom is applied once, by the next
    // call.
    mUpdating = false;
    applyZoom();
}

// ---- Read by the print flow ----

CCDPrintingView* CCDPrintViewController::printView()
{
    // This is the preview's own view and not a copy, so from here on it is in print mode. Before a
    // preview is loaded the result is null.
    if (_imageView)
        _imageView->setPrintViewMode(PrintedSheet::viewModePrint);
    return _imageView;
}

QString CCDPrintViewController::paperFormatID() const
{
    return _paperList ? _paperList->currentText() : QString();
}

bool CCDPrintViewController::isDirectCDPrinting() const
{
    return _paperFormat && _paperFormat->directToDisc();
}

LightScribePrintOptions CCDPrintViewController::lightScribeOptions() const
{
    LightScribePrintOptions options;
    // fillPrintersPopup() adds the drives in the order listDrives() gives them, so the position in
    // the pop-up serves as the drive's index; -1 means no drive.
    options.driveIndex = _printerList ? _printerList->currentIndex() : -1;
    options.labelMode = R::lightScribeLabelMode(_paperFormat ? _paperFormat->idString() : QString());
    options.quality = R::lightScribeQuality(_contrastLevel ? _contrastLevel->currentIndex() : 0);
    options.optimizationLevel = 0;
    options.copiesNumber = _copiesNumber ? _copiesNumber->value() : 1;
    return options;
}

int CCDPrintViewController::lightScribeImageIndex() const
{
    return _imageView ? _imageView->sheet().designElementIndexForLightScribe() : -1;
}

int CCDPrintViewController::labelFlashImageIndex() const
{
    return _imageView ? _imageView->sheet().designElementIndexForLabelFlash() : -1;
}

void CCDPrintViewController::selectPaperPopupItemWithTitle(const QString& title)
{
    // A title the list lacks leaves the selection alone; updatePopUpPaper() later rebuilds the
    // list and selects again.
    if (title.isNull() || !_paperList)
        return;
    const int index = _paperList->findText(title);
    if (index >= 0)
        _paperList->setCurrentIndex(index);
}

// The size of the layout's first label, placed at the origin and not where the label lies on the
// sheet. An unknown layout or one without labels gives an empty rectangle.
NSRect CCDPrintViewController::firstLabelRect(const QString& layoutId) const
{
    const auto layout = CCDPaperFormats::getShared()->paperFormatByIdOrNil(layoutId);
    if (!layout || layout->labelCount() == 0)
        return {};
    const auto label = layout->labelAtIndex(0);
    if (!label)
        return {};
    return { { 0, 0 }, { label->width(), label->height() } };
}

NSRect CCDPrintViewController::lightScribeImageRect() const
{
    // The full label gives the size whichever LightScribe layout is chosen.
    return firstLabelRect(QString::fromLatin1(R::lightScribeFullEntry));
}

NSRect CCDPrintViewController::labelFlashImageRect() const
{
    const bool tattoo = _paperFormat && _paperFormat->isLabelFlashDiscTatoo();
    return firstLabelRect(tattoo ? kDiscT2Layout : kLabelFlashFullLayout);
}

// ---- Asked by the printed-sheet view ----

double CCDPrintViewController::unitsPerPoint() const
{
    return convertDotToMeasurementUnits(CAEnvironment::sharedEnvironment().measurementUnits());
}

bool CCDPrintViewController::isCustomBleeds() const
{
    // True once a bleed has been stored or typed into this window. Until then the bleed follows
    // the layout.
    return UserDefaults::hasStoredValue(PrintSettings::customBleedsKey) || _bleedsChanged;
}

float CCDPrintViewController::bleedsSize() const
{
    // The field shows the user's unit and the sheet works in points. At about 0.3528 mm to the
    // point, 3 mm are 8.5 points.
    return float(_bleedsField->value() / unitsPerPoint());
}

float CCDPrintViewController::calculateBleedSizeWithPlainPaper() const
{
    return R::plainPaperBleed;
}

float CCDPrintViewController::calculateBleedSizeWithPaperFormat(const CCDPaperFormat* format) const
{
    return R::calculateBleedSizeWithPaperFormat(format);
}

int CCDPrintViewController::mediaTag() const
{
    // Before the window is built the medium counts as paper.
    return _mediaTypePopup ? _mediaTypePopup->currentData().toInt() : 0;
}

void CCDPrintViewController::selectMediaTag(int tag)
{
    // The earlier value is put back rather than false, so a call made inside another guarded
    // stretch does not end that guard.
    const bool updating = mUpdating;
    mUpdating = true;
    _mediaTypePopup->setCurrentIndex(_mediaTypePopup->findData(tag));
    mUpdating = updating;
}

bool CCDPrintViewController::isLightScribeMediaSelected() const
{
    return mediaTag() == 2;
}

bool CCDPrintViewController::isLabelFlashMediaSelected() const
{
    return mediaTag() == 3;
}

bool CCDPrintViewController::isLightScribeSelected() const
{
    // An empty device list has index -1, so the medium alone does not count as a selected device.
    return isLightScribeMediaSelected() && _printerList->currentIndex() != -1;
}

bool CCDPrintViewController::isLabelFlashSelected() const
{
    return isLabelFlashMediaSelected() && _printerList->currentIndex() != -1;
}

// ---- Layouts ----

CFTCDDocument* CCDPrintViewController::currentDesignElement() const
{
    if (!_document)
        return nullptr;
    // An element chosen on the sheet comes first; -1 means none is chosen, and the document's main
    // element is used.
    if (_imageView && _imageView->sheet().currentDesignIndex() != -1)
        return _document->designByIndex(_imageView->sheet().currentDesignIndex());
    return _document->ftDocument();
}

// Switches the window to a layout, or to plain paper when format is null. paperSize is read in the
// plain case alone, where anything but A4 means US Letter. format must not be the controller's own
// _paperFormat, since that is released before format is copied.
void CCDPrintViewController::setPaperFormat(const CCDPaperFormat* format, int paperSize, bool)
{
    _paperFormat.reset();
    mUpdating = true;
    if (format) {
        setPlainePaper(false);
        _paperFormat = format->copy();
        selectPaperPopupItemWithTitle(format->idString());
        _printInfo->setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(_paperFormat.get()));
        // Through the callback the page setup can select a printer by name; a name missing from
        // the list changes nothing.
        EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(*_printInfo, _paperFormat.get(), QString(),
            [this](const QString& name) { _printerList->setCurrentText(name); }, false);
        // These layouts need a mirrored image, so the option is switched on. It is switched on in
        // the print info as well, because setChecked does not run mirrorImageCheck().
        if (R::isTattooLayout(format->idString())) {
            _mirrorImageCheck->setChecked(true);
            _printInfo->setValue(CCDPrintInfo::mirrorImageKey, true);
        }
        int tag = 0;
        if (format->directToDisc())
            tag = 1;
        else if (format->isLightScribe())
            tag = 2;
        else if (format->isLabelFlash())
            tag = 3;
        selectMediaTag(tag);
    } else {
        setPlainePaper(true);
        const bool a4 = paperSize == R::a4PaperSize;
        selectPaperPopupItemWithTitle(text(a4 ? R::a4PlainEntry : R::usPlainEntry));
        _printInfo->setPaperSize(CCDPaperFormat::paperSizeBySizeType(a4 ? R::a4PaperSize : R::usLetterPaperSize));
        selectMediaTag(0);
    }
    mUpdating = false;
    // The order matters from here. The bleed and DPI fields are set first because the new preview
    // reads them; the device list is filled next by the media tag; the enabled states come last
    // because they depend on the preview and the selected device.
    updateMeasurementControls();
    loadImageView();
    updateControls();
    fillControls();
    windowDidUpdate();
}

void CCDPrintViewController::setPlainePaper(bool plain)
{
    _plainPaper = plain;
    if (_imageView)
        _imageView->sheet().setSinglePaper(plain);
}

void CCDPrintViewController::updatePopUpPaper()
{
    const int t = mediaTag();
    // The list below is built from the recent layouts, so the current one is entered among them
    // first; otherwise it could not be selected.
    if (!_plainPaper && _paperFormat && _paperSelectionController) {
        CFTCDDocument* element = currentDesignElement();
        _paperSelectionController->setCurrentFormat(
            _paperFormat->idString(), element ? int(element->getDocumentType()) : 0, element, true);
        if (!_paperSelectionController->recentArrayWithMediaType(t).contains(_paperFormat->idString()))
            _paperSelectionController->getSelectedFormatAndAddItToRecent();
    }
    // Read before the list is cleared, as plain paper leaves no layout to recognise the choice by.
    const bool wasA4 = _paperList->currentText() == text(R::a4PlainEntry);
    const QStringList recent
        = _paperSelectionController ? _paperSelectionController->recentArrayWithMediaType(t) : QStringList();
    const bool updating = mUpdating;
    mUpdating = true;
    _paperList->clear();
    for (const QString& item : R::paperPopupItems(t, recent)) {
        // An empty string in the items stands for a separator line.
        if (item.isEmpty())
            _paperList->insertSeparator(_paperList->count());
        else
            _paperList->addItem(item);
    }
    // A layout in the list is selected again. For plain paper, A4 at index 1 is kept if it was
    // chosen before; otherwise the first entry is taken.
    if (_paperFormat && !_plainPaper && _paperList->findText(_paperFormat->idString()) >= 0)
        _paperList->setCurrentIndex(_paperList->findText(_paperFormat->idString()));
    else
        _paperList->setCurrentIndex(wasA4 && t == 0 ? 1 : 0);
    mUpdating = updating;
}

void CCDPrintViewController::updateControls()
{
    const int t = mediaTag();
    // mediaTag() reads the pop-up's data; a value outside the four media leaves all controls as
    // they are.
    if (t < 0 || t > 3)
        return;
    const bool paper = t <= 1;
    _btnZoomIn->setVisible(paper);
    _btnZoomOut->setVisible(paper);
    _btnZoomSlider->setVisible(paper);
    _btnPaperFormat->setVisible(paper);
    _btnPaperFormat->setEnabled(paper);
    // LightScribe, 2, gives tab 1 and Labelflash, 3, tab 2; both paper media share tab 0.
    _printingPropertiesTabView->setCurrentIndex(paper ? 0 : t - 1);
    _btnCalibrate->setVisible(paper);
    _dragAndDropText->setText(
        text(paper ? "Drag Design Elements to the Paper" : "Drag Design Elements to the Preview area"));
    _selectText->setText(text(t == 0 ? "Paper Type:" : t == 1 ? "Tray Type:" : "Type:"));
    _mediaText->setText(text(paper ? "Printer:" : "Device:"));
    _logoimageView->setVisible(t == 2);
    UserDefaults::setObject(PrintSettings::mediaTypeKey, t);
    UserDefaults::synchronize();
}

void CCDPrintViewController::fillControls()
{
    fillPrintersPopup();
    updatePopUpPaper();
}

// Sets nothing but enabled states, so it can follow any change. It must run after the device list
// is filled, because ls and lf depend on the selected device.
void CCDPrintViewController::windowDidUpdate()
{
    _printButton->setEnabled(_imageView && _imageView->sheet().notEmpty());
    const bool ls = isLightScribeSelected();
    const bool lf = isLabelFlashSelected();
    _copiesNumber->setEnabled(ls);
    _contrastLevel->setEnabled(ls);
    _lightScribeDiagnosticButton->setEnabled(ls);
    // A drive alone is not enough here: without a usable disc there are no speeds to choose from.
    _LFPrintQualityPopup->setEnabled(lf && _labelFlasheDiscPresent);
    _LFDrawingSpeedPopup->setEnabled(lf && _labelFlasheDiscPresent);
}

// ---- Devices ----

void CCDPrintViewController::fillPrintersPopup()
{
    // Refills the device pop-up for the chosen medium. For the two kinds of disc drive this is
    // more than a refill: the drives are asked for, the Labelflash disc is examined, and a missing
    // device raises an alert.
    const bool updating = mUpdating;
    mUpdating = true;
    _printerList->clear();
    const int t = mediaTag();
    if (t == 2) {
        // A print manager that cannot be made shows nothing.
        const std::optional<QStringList> drives = PrintSheetDevices::lightScribe().listDrives();
        _printerList->addItems(drives.value_or(QStringList()));
        mUpdating = updating;
        // An empty list means that no drive was found and brings the alert; no list at all stays
        // silent.
        if (_printerList->count() > 0)
            _printerList->setCurrentIndex(0);
        else if (drives)
            showLightScribeAlert();
    } else if (t == 3) {
        LabelflashSheetDevice& device = PrintSheetDevices::labelFlash();
        // A DiscT@2 disc already carries recorded data and may be mounted, so it is unmounted
        // before the drive is used.
        if (_paperFormat && _paperFormat->isLabelFlashDiscTatoo())
            device.unmountDisk();
        _printerList->addItems(device.driveNames());
        mUpdating = updating;
        // While a burn runs the drive is neither selected nor examined.
        if (_printerList->count() > 0 && !device.isBusy()) {
            _printerList->setCurrentIndex(0);
            device.selectDrive(0);
            const int stored = UserDefaults::hasStoredValue(PrintSettings::labelFlashPrintQualityKey)
                ? UserDefaults::integerForKey(PrintSettings::labelFlashPrintQualityKey)
                : PrintSettings::defaultLabelFlashPrintQuality;
            _LFPrintQualityPopup->setCurrentIndex(std::clamp(stored, 0, _LFPrintQualityPopup->count() - 1));
            // The order counts: this call fills the speed list, and labelFlashQualityPopup() needs
            // a speed to work out the number of passes.
            updateLabelFlashDeviceInfo();
            labelFlashQualityPopup();
        } else {
            // The drive's name is still shown, but the disc counts as absent, which disables the
            // pop-ups and stops Print().
            if (_printerList->count() > 0)
                _printerList->setCurrentIndex(0);
            _labelFlasheDiscPresent = false;
            showAlert(labelFlashNotReadyMessage());
        }
    } else {
        const QList<PrinterEntry> printers = PrinterCatalog::printers();
        for (const PrinterEntry& printer : printers)
            _printerList->addItem(printer.name);
        // The printer of the print info is selected if it still exists. If not, the combo box
        // stays on its first item.
        const int index = _printerList->findText(_printInfo->printerName());
        if (index >= 0)
            _printerList->setCurrentIndex(index);
        // Writes the selection back, so that a printer that has gone is replaced in the print info
        // by the one the user sees.
        for (const PrinterEntry& printer : printers)
            if (printer.name == _printerList->currentText())
                _printInfo->setPrinterName(printer.name);
        mUpdating = updating;
    }
}

void CCDPrintViewController::setPrinter()
{
    if (mUpdating)
        return;
    const int t = mediaTag();
    // Nothing to do for LightScribe: lightScribeOptions() reads the drive's index when the print
    // starts.
    if (t == 2)
        return;
    if (t == 3) {
        LabelflashSheetDevice& device = PrintSheetDevices::labelFlash();
        // A drive cannot be chosen while a burn runs.
        if (device.isBusy()) {
            labelFlashNotReady();
            windowDidUpdate();
            return;
        }
        // The same three steps as when the list is filled: select the drive, examine its disc,
        // then work out the passes from the new speeds.
        device.selectDrive(_printerList->currentIndex());
        updateLabelFlashDeviceInfo();
        labelFlashQualityPopup();
        windowDidUpdate();
        return;
    }
    const QString name = _printerList->currentText();
    // The printers are asked for again, so a printer removed since the list was filled leaves the
    // print info unchanged.
    for (const PrinterEntry& printer : PrinterCatalog::printers()) {
        if (printer.name != name)
            continue;
        _printInfo->setPrinterName(name);
        EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(*_printInfo, _paperFormat.get(), name, {}, false);
        // Comes after the page setup, so that the sheet receives the finished print info.
        if (_imageView)
            _imageView->sheet().setPrintInfo(*_printInfo);
        break;
    }
}

QString CCDPrintViewController::labelFlashNotReadyMessage() const
{
    const bool tattoo = _paperFormat && _paperFormat->isLabelFlashDiscTatoo();
    return text(tattoo ? kDiscT2NotReady : kLabelSideNotReady);
}

// For a drive that works but holds a disc that cannot be labelled. The cleared flag makes Print()
// and windowDidUpdate() treat the disc as absent until a later examination succeeds.
void CCDPrintViewController::labelFlashDiscUnusable(const QString& message)
{
    showAlert(message);
    PrintSheetDevices::labelFlash().clear();
    _labelFlasheDiscPresent = false;
    _LFDrawingSpeedPopup->clear();
    _LFPrintQualityPopup->setEnabled(false);
    _LFDrawingSpeedPopup->setEnabled(false);
}

void CCDPrintViewController::labelFlashNotReady()
{
    // The state is reset before the alert opens, so whatever runs while it is open already finds
    // the disc absent.
    PrintSheetDevices::labelFlash().clear();
    _labelFlasheDiscPresent = false;
    _LFDrawingSpeedPopup->clear();
    _LFPrintQualityPopup->setEnabled(false);
    _LFDrawingSpeedPopup->setEnabled(false);
    showAlert(labelFlashNotReadyMessage());
}

// Examines the disc step by step: ready, for DiscT@2 a fitting disc with free area, inner radius,
// mode page, speeds. A failed step leaves through labelFlashNotReady() or
// labelFlashDiscUnusable(), which reset the state and show the reason; the disc counts as present
// after the last step alone.
void CCDPrintViewController::updateLabelFlashDeviceInfo()
{
    LabelflashSheetDevice& device = PrintSheetDevices::labelFlash();
    const bool tattoo = _paperFormat && _paperFormat->isLabelFlashDiscTatoo();
    if (tattoo)
        device.unmountDisk();
    if (!device.isReady())
        return labelFlashNotReady();
    if (tattoo) {
        const int profile = device.currentProfile();
        if (profile != kProfileDVDMinusR && profile != kProfileDVDPlusR)
            return labelFlashDiscUnusable(text(kDiscT2WrongDisc));
        const double radius = device.freeAreaInnerRadius(profile);
        // Written as a negation so that a radius that is not a number is refused along with 0 and
        // negative values.
        if (!(radius > 0.0))
            return labelFlashDiscUnusable(text(kDiscT2Blank));
        // A free area from 57.9 mm is accepted, one from 58.0 mm is not.
        if (radius >= kDiscT2FullRadius)
            return labelFlashDiscUnusable(text(kDiscT2Full));
        // A DiscT@2 label is drawn on what the recording left free, so its inner radius is
        // measured on each disc; the label side has a fixed one.
        device.setInnerRadius(radius);
        _labelFlashDictTatooInnerRadius = radius;
    } else {
        device.setInnerRadius(kLabelSideInnerRadius);
    }
    if (!device.readModePage())
        return labelFlashNotReady();
    _LFPrintQualityPopup->setEnabled(true);
    _LFDrawingSpeedPopup->setEnabled(true);
    _LFDrawingSpeedPopup->clear();
    // The modes are added in the device's order, because the position in the pop-up is later
    // passed on as the speed.
    for (const auto& mode : device.spindleModes())
        _LFDrawingSpeedPopup->addItem(R::spindleModeTitle(mode));
    // The page's own speed, when the pop-up has it.
    if (_LFDrawingSpeedPopup->count() > 0) {
        // An index outside the list falls back to the first speed.
        const int selected = device.selectedSpindleMode();
        _LFDrawingSpeedPopup->setCurrentIndex(selected >= 0 && selected < _LFDrawingSpeedPopup->count() ? selected : 0);
    }
    _labelFlasheDiscPresent = true;
}

// Works out how many times the label is written over for the chosen quality and speed, and tells
// the device. As both count, this also has to run after a change of speed, drive or disc.
void CCDPrintViewController::labelFlashQualityPopup()
{
    LabelflashSheetDevice& device = PrintSheetDevices::labelFlash();
    const int tag = _LFPrintQualityPopup->currentData().toInt();
    const int speed = _LFDrawingSpeedPopup->currentIndex();
    mLabelFlashOverwrite = R::labelFlashOverwriteCount(device, speed, tag);
    device.setOverwriteCount(mLabelFlashOverwrite);
    UserDefaults::setObject(PrintSettings::labelFlashPrintQualityKey, tag);
    UserDefaults::synchronize();
    // A count of 0 would burn nothing at all.
    _LFSpeedMessage->setText(mLabelFlashOverwrite == 0 && _labelFlasheDiscPresent
            ? text(kNoWritingPass).arg(_LFDrawingSpeedPopup->currentText())
            : QString());
}

void CCDPrintViewController::labelFlashSpeedPopup()
{
    // The device gets the new speed first, then the passes are worked out again for it.
    PrintSheetDevices::labelFlash().setSpeed(_LFDrawingSpeedPopup->currentIndex());
    labelFlashQualityPopup();
}

void CCDPrintViewController::showAlert(const QString& message)
{
    Prompter::shared().alert(QString(), message, { text("OK") });
}

void CCDPrintViewController::showLightScribeAlert()
{
    showAlert(text(kLightScribeNotReady)
        + PrintSettings::stringSetting(PrintSettings::lightScribeHostSoftwareAddressKey));
}

void CCDPrintViewController::lightScribeDiagnostic()
{
    // Without a selected drive the index would be -1.
    if (!isLightScribeSelected())
        return;
    PrintSheetDevices::lightScribe().runDiagnostic(_printerList->currentIndex());
}

// ---- Medium and paper ----

void CCDPrintViewController::mediaTypeChange()
{
    // Finds a layout of the chosen medium that suits the document's main element and switches to
    // it. If none is found, setPaperFormat() receives null and plain A4 paper results.
    if (mUpdating)
        return;
    const int t = mediaTag();
    CFTCDDocument* element = _document ? _document->ftDocument() : nullptr;
    int type = element ? int(element->getDocumentType()) : dtMireltorDisc;
    std::optional<PaperFormatSummary> summary;
    if (t == 0) {
        // For paper, an element made for a disc surface is treated as an ordinary disc. The test
        // relies on these types being consecutive in the enumeration.
        if (type >= dtLightScribeFull && type <= dtDiscT2)
            type = dtMireltorDisc;
        summary = CAEnvironment::paperFormatWithDesignElementType(type, QString(), {}, QString(), 0);
    } else if (t >= 1 && t <= 3) {
        summary = CAEnvironment::paperFormatWithDesignElementType(type, QString(), {}, QString(), t);
    } else {
        return;
    }
    std::shared_ptr<CCDPaperFormat> layout;
    // Built-in and custom layouts are kept apart, and the summary tells where to look.
    if (summary)
        layout = summary->custom ? CCDPaperFormats::customFormatByID(summary->idString)
                                 : CCDPaperFormats::getShared()->paperFormatByIdOrNil(summary->idString);
    setPaperFormat(layout.get(), R::a4PaperSize, true);
}

void CCDPrintViewController::popUpPaper()
{
    if (mUpdating)
        return;
    // The choice is recognised by its title. The fixed entries are compared in translated form, as
    // the list shows them, and before any layout is looked up by that title.
    const QString title = _paperList->currentText();
    if (title == text(R::allFormatsEntry))
        return showPaperTab();
    if (title == text(R::usPlainEntry))
        return setPaperFormat(nullptr, R::usLetterPaperSize, true);
    if (title == text(R::a4PlainEntry))
        return setPaperFormat(nullptr, R::a4PaperSize, true);
    // Built-in layouts are searched first, so one of them wins over a custom layout with the same
    // id.
    auto layout = CCDPaperFormats::getShared()->paperFormatByIdOrNil(title);
    if (!layout)
        layout = CCDPaperFormats::customFormatByID(title);
    // An entry whose layout no longer exists leads to plain A4 paper.
    if (layout)
        setPaperFormat(layout.get(), layout->paperSize(), true);
    else
        setPaperFormat(nullptr, R::a4PaperSize, true);
}

void CCDPrintViewController::showPaperTab()
{
    if (!_paperSelectionController)
        _paperSelectionController = CCDPaperSelectionController::sharedPaperSelectionController();
    CFTCDDocument* element = currentDesignElement();
    const int type = element ? int(element->getDocumentType()) : 0;
    QString id = _paperFormat ? _paperFormat->idString() : QString();
    // Without a layout, as with plain paper, the dialog opens on a suggestion drawn from the
    // element, the document's preferred paper and the medium.
    if (!_paperFormat) {
        const QString preferred = _document && _document->ftDocumentController()
            ? _document->ftDocumentController()->getPreferredPaperID().getData()
            : QString();
        const auto summary = CAEnvironment::paperFormatWithDesignElementType(
            type, element ? element->getLayoutID().getData() : QString(), {}, preferred, mediaTag());
        if (summary)
            id = summary->idString;
    }
    _paperSelectionController->setSelectable(false);
    _paperSelectionController->setAddElements(true);
    _paperSelectionController->setCurrentFormat(id, type, element, true);
    // The selection controller is shared and outlives this window, so it knows this controller
    // just while the dialog runs. Left in place, the pointer would dangle later.
    _paperSelectionController->setPrintViewDelegate(this);
    _paperSelectionController->runOnWindow(_window);
    _paperSelectionController->setPrintViewDelegate(nullptr);
    // Needed even if nothing was chosen, as the list may still stand on the entry that opened the
    // dialog.
    updatePopUpPaper();
}

// ---- Calibration ----

int CCDPrintViewController::calibrationLabelIndex(int* designElementIndex) const
{
    *designElementIndex = -1;
    if (!_imageView || _imageView->sheet().designElementsMap().empty())
        return -1;
    // One pass keeps two maxima, the largest label of all and the largest that holds an element.
    // The second wins if it exists: of an empty label of area 100 and a filled one of 50, the
    // filled one is calibrated.
    const auto& map = _imageView->sheet().designElementsMap();
    int largest = -1;
    double largestArea = -1.0;
    int withElement = -1;
    double withElementArea = -1.0;
    for (int i = 0; i < int(map.size()); ++i) {
        const CCDLabelFormat* label = map[size_t(i)].paperLabel();
        if (!label)
            continue;
        const double area = double(label->width()) * label->height();
        // Strictly greater, so the first of several equal labels is kept.
        if (area > largestArea) {
            largestArea = area;
            largest = i;
        }
        if (map[size_t(i)].designElementIndex() != -1 && area > withElementArea) {
            withElementArea = area;
            withElement = i;
        }
    }
    const int chosen = withElement != -1 ? withElement : largest;
    if (chosen == -1)
        return -1;
    // If all the labels are empty, the caller's element index stays at -1.
    if (withElement != -1)
        *designElementIndex = map[size_t(chosen)].designElementIndex();
    // The map's position is turned into the label's index within the layout, which is how the
    // calibration dialog is told the label.
    return _paperFormat ? _paperFormat->labelIndexWithLabel(map[size_t(chosen)].paperLabel()) : 0;
}

void CCDPrintViewController::calibratePrinter()
{
    int element = -1;
    const int label = calibrationLabelIndex(&element);
    // Where no label was found, -1 becomes 0, the first label, and no element is passed.
    CCDCalibrationController* dialog = CCDCalibrationController::sharedCalibrationDialogWithPaperFormat(
        _paperFormat.get(), std::max(0, label), _printInfo->printerName(),
        element != -1 && _document ? _document->designByIndex(element) : nullptr, *_printInfo);
    const int code = dialog->runOnWindow(_window);
    calibrationSheetDidEnd(code, dialog->paperFormat());
}

void CCDPrintViewController::calibrationSheetDidEnd(int code, const CCDPaperFormat* chosen)
{
    if (code != CCDCalibrationController::codeOk || !chosen)
        return;
    // A layout with another id, chosen in the dialog, replaces the current one; the same id leaves
    // the preview alone.
    if (!_paperFormat || chosen->idString() != _paperFormat->idString())
        setPaperFormat(chosen, R::a4PaperSize, true);
}

// ---- Output options ----

void CCDPrintViewController::cutLines()
{
    // The choice goes to three places: the preview, the print info for this print, and the
    // defaults for later ones. dotMarks() and mirrorImageCheck() work the same way.
    const bool on = _cutLineCheck->isChecked();
    if (_imageView) {
        _imageView->sheet().setDrawCutMarkers(on);
        _imageView->update();
    }
    _printInfo->setValue(CCDPrintInfo::cutLinesKey, on);
    UserDefaults::setObject(CCDPrintInfo::cutLinesKey, on);
}

void CCDPrintViewController::dotMarks()
{
    const bool on = _dotMarkCheck->isChecked();
    if (_imageView) {
        _imageView->sheet().setDrawDotMarkers(on);
        _imageView->update();
    }
    _printInfo->setValue(CCDPrintInfo::dottedMarkKey, on);
    UserDefaults::setObject(CCDPrintInfo::dottedMarkKey, on);
}

void CCDPrintViewController::mirrorImageCheck()
{
    const bool on = _mirrorImageCheck->isChecked();
    if (_imageView) {
        _imageView->sheet().setMirrorImage(on);
        _imageView->update();
    }
    _printInfo->setValue(CCDPrintInfo::mirrorImageKey, on);
    UserDefaults::setObject(CCDPrintInfo::mirrorImageKey, on);
}

void CCDPrintViewController::vectorCheck()
{
    const bool vector = !_vectorCheck->isChecked();
    // The sheet is told directly and the property is set as well, because the next loadImageView()
    // builds its preview from the property.
    if (_imageView)
        _imageView->sheet().setVectorPrinting(vector);
    CCDMainPropertiesController::properties().setVectorPrinting(vector);
}

void CCDPrintViewController::contrastLevelPopup()
{
    UserDefaults::setObject(PrintSettings::contrastLevelKey, _contrastLevel->currentIndex());
}

void CCDPrintViewController::bleedsStepper()
{
    _bleedsChanged = true;
    assignBleeds();
}

void CCDPrintViewController::controlTextDidChange()
{
    // The program sets the field under mUpdating, so what remains is the user's typing, and from
    // then on the bleed no longer follows the layout.
    if (!mUpdating)
        _bleedsChanged = true;
}

void CCDPrintViewController::assignBleeds()
{
    if (mUpdating || !_imageView)
        return;
    PrintedSheet& sheet = _imageView->sheet();
    // The sheet takes the new bleed first, then drops the images made with the old one, and then
    // builds its elements again. With the images still in the list, the old bleed could remain
    // visible.
    sheet.assignBleedsSizeWithPaperFormat(_paperFormat.get());
    sheet.clearImageList();
    sheet.processDesignElementsMap();
    _imageView->update();
}

void CCDPrintViewController::DPIEditAction()
{
    if (_imageView)
        _imageView->sheet().setResolution(_DPIField->value());
    UserDefaults::setObject(PrintSettings::customDPIKey, _DPIField->value());
}

// Three cases for the bleed: with nothing custom the field shows that of the layout or of plain
// paper; a stored value is converted from points; a value typed in this window is left alone, so a
// change of layout does not discard it.
void CCDPrintViewController::updateMeasurementControls()
{
    const bool updating = mUpdating;
    mUpdating = true;
    const double k = unitsPerPoint();
    if (!isCustomBleeds()) {
        const float bleed = _plainPaper || !_paperFormat ? R::plainPaperBleed
                                                         : R::calculateBleedSizeWithPaperFormat(_paperFormat.get());
        _bleedsField->setValue(k * (_plainPaper ? R::plainPaperBleed : bleed));
    } else if (!_bleedsChanged) {
        _bleedsField->setValue(k * UserDefaults::doubleForKey(PrintSettings::customBleedsKey));
    }
    _DPIField->setValue(UserDefaults::hasStoredValue(PrintSettings::customDPIKey)
            ? UserDefaults::integerForKey(PrintSettings::customDPIKey)
            : PrintSettings::defaultDPI);
    mUpdating = updating;
}

void CCDPrintViewController::saveBleeds()
{
    if (_imageView)
        _imageView->sheet().assignBleedsSizeWithPaperFormat(_paperFormat.get());
    // Stored in points, so the size survives a change of unit: 3 mm are kept as about 8.5. Once
    // this is stored, isCustomBleeds() is true and later layouts no longer set the field.
    UserDefaults::setObject(PrintSettings::customBleedsKey, _bleedsField->value() / unitsPerPoint());
    // The sheet and the defaults both get the limited value, while the field keeps what was typed.
    const int dpi = R::clampedResolution(_DPIField->value());
    if (_imageView)
        _imageView->sheet().setResolution(dpi);
    UserDefaults::setObject(PrintSettings::customDPIKey, dpi);
    UserDefaults::synchronize();
}

// ---- Zoom ----

void CCDPrintViewController::applyZoom()
{
    if (_imageView)
        _imageView->setZoom(_zoom->value() / kZoomScale);
}

void CCDPrintViewController::setZoom()
{
    if (!mUpdating)
        applyZoom();
}

void CCDPrintViewController::zoomIn()
{
    // From 62 the steps are 93, then 140, as 139.5 rounds up; the last one stops at the maximum.
    _zoom->setValue(std::min(_zoom->maximum(), int(std::lround(_zoom->value() * kZoomStep))));
    applyZoom();
}

void CCDPrintViewController::zoomOut()
{
    // The same step downwards, 93 to 62, but not below the zoom that shows the whole sheet.
    _zoom->setValue(std::max(_zoom->minimum(), int(std::lround(_zoom->value() / kZoomStep))));
    applyZoom();
}

// ---- Ending ----

bool CCDPrintViewController::isCDTrayWithHint() const
{
    // The hint is for CD tray layouts of these two makers; a tray of another maker prints without
    // it.
    return _paperFormat && _paperFormat->directToDisc()
        && (_paperFormat->manufacturer() == EpsonDirectPrinting::trayMaker
            || _paperFormat->manufacturer() == kCanonTrayMaker);
}

// Checks the device once more, stores the settings and closes the window with a code that tells
// the caller which kind of output to start. Every early return leaves the window open and
// refreshes its controls.
void CCDPrintViewController::Print()
{
    if (_imageView)
        _imageView->sheet().saveLastPaperPreferences();
    updateControls();
    // The devices are asked again because a disc or drive may have gone since the list was filled.
    // The checks below rely on this fresh state.
    fillControls();
    const int t = mediaTag();
    // Filling the list has already shown the reason, so no second alert follows.
    if (t == 3 && !_labelFlasheDiscPresent)
        return windowDidUpdate();
    // The count was worked out again by the refill above; 0 would send the label to the drive
    // without drawing it.
    if (t == 3 && mLabelFlashOverwrite == 0) {
        showAlert(text(kNoWritingPass).arg(_LFDrawingSpeedPopup->currentText()));
        return windowDidUpdate();
    }
    if (t == 2 && !isLightScribeSelected())
        return windowDidUpdate();
    // Plain paper has no layout to take the size from, so the title in the list decides, anything
    // but the US entry meaning A4.
    if (_plainPaper) {
        const bool us = _paperList->currentText() == text(R::usPlainEntry);
        _printInfo->setPaperSize(CCDPaperFormat::paperSizeBySizeType(us ? R::usLetterPaperSize : R::a4PaperSize));
    }
    // Must come before endSheet(), so that the sheet has its final bleed and resolution when the
    // caller prints it.
    saveBleeds();
    if (isCDTrayWithHint()) {
        CCDPrintingAlertController* hint = CCDPrintingAlertController::printingAlert();
        if (hint->showDialogAtStartupCheck())
            hint->runAsSheet(_window);
    }
    // Whatever is neither a LightScribe nor a Labelflash drive goes the ordinary printing way.
    endSheet(isLightScribeSelected() ? codeLightScribe : isLabelFlashSelected() ? codeLabelFlash : codePrint);
}

// Ends with the code for ordinary printing whatever the medium, and without the checks of the
// devices that Print() makes.
void CCDPrintViewController::PrintShowingPrintPanel()
{
    if (_plainPaper) {
        const bool us = _paperList->currentText() == text(R::usPlainEntry);
        _printInfo->setPaperSize(CCDPaperFormat::paperSizeBySizeType(us ? R::usLetterPaperSize : R::a4PaperSize));
    }
    saveBleeds();
    endSheet(codePrint);
}

void CCDPrintViewController::Cancel()
{
    // The paper preferences are kept even on cancel. The bleed is not, since saveBleeds() is not
    // called.
    if (_imageView)
        _imageView->sheet().saveLastPaperPreferences();
    endSheet(codeCancel);
}

void CCDPrintViewController::endSheet(int code)
{
    // The sheet gets the final print info before done() closes the window and the caller goes on.
    if (_imageView)
        _imageView->sheet().setPrintInfo(*_printInfo);
    _window->done(code);
}
