// The export accessory of Save To… and its options window. See the header.
#include "app/CCDExportAccViewController.h"

#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/InspectorFunctions.h"
#include "document/CCDDocument.h"
#include "document/CCDExportOptions.h"
#include "kernel/foundation/BundleInfo.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

#include <cmath>

namespace {

// The quality slider shows the compression factor (0 to 10) in tenths.
constexpr int kSliderStepsPerFactor = 10;

// Marks a control with the number under which awakeFromNib sets its text. It returns the control
// with its own type, so it can wrap a new expression.
template <class Control>
Control* tagged(Control* control, int tag)
{
    control->setProperty("tag", tag);
    return control;
}

// A field for whole dots per inch: the format shows no decimals and the minimum of 1 keeps out
// zero and negative resolutions.
CCNumberField* resolutionField(QWidget* parent)
{
    auto* field = new CCNumberField(parent);
    auto formatter = std::make_unique<CCNumberFormatter>();
    formatter->setFormat(QStringLiteral("0"));
    formatter->setMinimum(1.0);
    field->setFormatter(std::move(formatter));
    field->setMaximumWidth(80);
    return field;
}

// The item data, not the row, is the stored colour model: reset looks it up with findData and
// exportOK reads it back. Rows may be reordered, but 0 has to stay with RGB and 1 with CMYK.
QComboBox* colorModelPopUp(QWidget* parent)
{
    auto* popUp = new QComboBox(parent);
    popUp->addItem(Localization::text("RGB"), 0);
    popUp->addItem(Localization::text("CMYK"), 1);
    return popUp;
}

} // namespace

CCDExportAccViewController::CCDExportAccViewController(CCDDocument* document)
    : _document(document)
{
}

// Both are guarded pointers. The accessory view may already have been deleted along with the panel
// that took it in, in which case its pointer is null and the delete does nothing.
CCDExportAccViewController::~CCDExportAccViewController()
{
    delete _saveView.data();
    delete _optionsWindow.data();
}

// ---- The save panel ----

bool CCDExportAccViewController::prepareSavePanel()
{
    // Runs before the options can be opened, so that reset has stored values to read.
    CCDExportOptions::storeMissingDefaults();
    const QStringList types = BundleInfo::exportableTypes();
    if (types.isEmpty()) {
        qWarning().noquote() << "Failed to load exportAccessoryView.nib";
        QApplication::beep();
        return false;
    }
    if (!_saveView) {
        buildSaveView();
        // Both views have to exist before awakeFromNib, which sets texts in each of them and fills
        // the PDF filter list.
        buildOptionsWindow();
        awakeFromNib();
    }
    // Clearing and refilling the pop-up changes its current row, which would call savePopUp and
    // overwrite the remembered row before it is read below. The blocker keeps the signals back
    // until the row is restored.
    QSignalBlocker blocker(_savePopup);
    _savePopup->clear();
    for (const QString& name : types) {
        // A type other than these three keeps its row but carries an empty name, so chosenType is
        // empty for it and no file extension goes with it.
        const bool known = name == CCDDocument::pdfTypeName || name == CCDDocument::tiffTypeName
            || name == CCDDocument::JPEGImageType;
        _savePopup->addItem(Localization::text(name.toUtf8().constData()), known ? name : QString());
    }
    // The remembered value is a row number. If the list of types has become shorter, or nothing
    // fitting was stored, the first row is taken.
    int index = CAEnvironment::recentExportSaveType();
    if (index < 0 || index >= _savePopup->count())
        index = 0;
    _savePopup->setCurrentIndex(index);
    _saveOptions->setEnabled(true);
    return true;
}

QString CCDExportAccViewController::chosenType() const
{
    return _savePopup ? _savePopup->currentData().toString() : QString();
}

// The first extension of each list is the one requiredFileType gives to new files; the others are
// only recognised by selectFileType. An unknown type gives an empty list.
QStringList CCDExportAccViewController::fileExtensionsFromType(const QString& type)
{
    if (type == CCDDocument::pdfTypeName)
        return { QStringLiteral("pdf") };
    if (type == CCDDocument::tiffTypeName)
        return { QStringLiteral("tiff"), QStringLiteral("tif") };
    if (type == CCDDocument::JPEGImageType)
        return { QStringLiteral("jpg"), QStringLiteral("jpeg") };
    return {};
}

QObject* CCDExportAccViewController::accessoryView()
{
    return _saveView;
}

QString CCDExportAccViewController::requiredFileType() const
{
    // value(0) gives an empty string for an empty list, where first() would need a check.
    return fileExtensionsFromType(chosenType()).value(0);
}

// Makes the pop-up follow an extension, given without its dot and in upper or lower case: "TIF"
// selects TIFF. When no row knows the extension, the choice stays as it is and the result is
// false.
bool CCDExportAccViewController::selectFileType(const QString& extension)
{
    if (!_savePopup)
        return false;
    const QString wanted = extension.toLower();
    // The current type is tried first, so "tif" leaves a chosen TIFF row alone and no change is
    // signalled.
    if (fileExtensionsFromType(chosenType()).contains(wanted))
        return true;
    for (int i = 0; i < _savePopup->count(); ++i) {
        if (fileExtensionsFromType(_savePopup->itemData(i).toString()).contains(wanted)) {
            // Changing the row runs savePopUp, so this choice is remembered like one made by hand.
            _savePopup->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// ---- The views ----

void CCDExportAccViewController::buildSaveView()
{
    // Made without a parent; the panel that shows it takes it in, and saveOptions later finds that
    // panel through window().
    _saveView = new QWidget();
    _saveView->setObjectName(QStringLiteral("exportAccessoryView"));
    auto* row = new QHBoxLayout(_saveView);
    row->addStretch(1);
    row->addWidget(taggedLabel(1, _saveView));
    _savePopup = new QComboBox(_saveView);
    _savePopup->setMinimumWidth(120);
    row->addWidget(_savePopup);
    _saveOptions = tagged(new QPushButton(_saveView), 2);
    row->addWidget(_saveOptions);
    row->addStretch(1);
    QObject::connect(_savePopup, &QComboBox::currentIndexChanged, this, [this](int index) { savePopUp(index); });
    QObject::connect(_saveOptions, &QPushButton::clicked, this, [this] { saveOptions(); });
}

QWidget* CCDExportAccViewController::buildPDFTab()
{
    // The page has no parent until addTab in buildOptionsWindow gives it to the tab widget. The
    // same goes for the TIFF and JPEG pages.
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("PDF"));
    auto* grid = new QGridLayout(page);
    auto* resolution = new QLabel(Localization::text("PDF resolution (DPI)") + QLatin1Char(':'), page);
    _optionsPDFResolution = resolutionField(page);
    grid->addWidget(resolution, 0, 0);
    grid->addWidget(_optionsPDFResolution, 0, 1);
    grid->addWidget(new QLabel(Localization::text("PDF Filter") + QLatin1Char(':'), page), 1, 0);
    _pdfFiltersPopUpButton = new QComboBox(page);
    grid->addWidget(_pdfFiltersPopUpButton, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* CCDExportAccViewController::buildTIFFTab()
{
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("TIFF"));
    auto* grid = new QGridLayout(page);
    _optionsTIFFResolution = resolutionField(page);
    grid->addWidget(taggedLabel(5, page), 0, 0);
    grid->addWidget(_optionsTIFFResolution, 0, 1);
    _optionsTIFFUseCompression = tagged(new QCheckBox(page), 6);
    grid->addWidget(_optionsTIFFUseCompression, 1, 0, 1, 2);
    _optionsTIFFColorModelPopUpButton = colorModelPopUp(page);
    grid->addWidget(taggedLabel(7, page), 2, 0);
    grid->addWidget(_optionsTIFFColorModelPopUpButton, 2, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* CCDExportAccViewController::buildJPEGTab()
{
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("JPEG"));
    auto* grid = new QGridLayout(page);
    _optionsJPEGResolution = resolutionField(page);
    grid->addWidget(taggedLabel(8, page), 0, 0);
    grid->addWidget(_optionsJPEGResolution, 0, 1);
    grid->addWidget(taggedLabel(9, page), 1, 0);
    _optionsCompressionFactor = new QSlider(Qt::Horizontal, page);
    // The factor runs from 0 to 10, so the slider runs from 0 to 100, and a factor of 7.5 is
    // slider position 75.
    _optionsCompressionFactor->setRange(0, 10 * kSliderStepsPerFactor);
    _optionsCompressionFactor->setTickPosition(QSlider::TicksBelow);
    // Ticks fall at 0, 50 and 100, in line with the three labels spread out below the slider.
    _optionsCompressionFactor->setTickInterval(5 * kSliderStepsPerFactor);
    grid->addWidget(_optionsCompressionFactor, 1, 1, 1, 2);
    auto* scale = new QHBoxLayout();
    scale->addWidget(taggedLabel(10, page));
    scale->addStretch(1);
    scale->addWidget(taggedLabel(11, page));
    scale->addStretch(1);
    scale->addWidget(taggedLabel(12, page));
    grid->addLayout(scale, 2, 1, 1, 2);
    _optionsJPEGColorModelPopUpButton = colorModelPopUp(page);
    grid->addWidget(taggedLabel(13, page), 3, 0);
    grid->addWidget(_optionsJPEGColorModelPopUpButton, 3, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    return page;
}

void CCDExportAccViewController::buildOptionsWindow()
{
    // The window has no parent, so the destructor deletes it.
    _optionsWindow = new QDialog(nullptr, Qt::Dialog);
    _optionsWindow->setObjectName(QStringLiteral("exportOptionsWindow"));
    _optionsWindow->setWindowModality(Qt::ApplicationModal);
    _optionsWindow->setMinimumWidth(380);
    auto* column = new QVBoxLayout(_optionsWindow);

    auto* bleeds = new QGridLayout();
    _optionsBleeds = tagged(new QCheckBox(_optionsWindow), 1);
    bleeds->addWidget(_optionsBleeds, 0, 0, 1, 4);
    _optionsMarks = tagged(new QCheckBox(_optionsWindow), 2);
    bleeds->addWidget(_optionsMarks, 1, 0, 1, 4);
    bleeds->addWidget(taggedLabel(3, _optionsWindow), 2, 0);
    _optionsSize = new CCNumberField(_optionsWindow);
    _optionsSize->setMaximumWidth(90);
    bleeds->addWidget(_optionsSize, 2, 1);
    _optionsStepper = new CCStepper(_optionsWindow);
    bleeds->addWidget(_optionsStepper, 2, 2);
    bleeds->setColumnStretch(3, 1);
    column->addLayout(bleeds);

    _tabView = new QTabWidget(_optionsWindow);
    // The user cannot switch pages: saveOptions picks the page for the chosen file type. The order
    // of the three tabs has to match the numbers chosenTab returns and the heights in saveOptions.
    _tabView->tabBar()->hide();
    _tabView->setDocumentMode(true);
    _tabView->addTab(buildPDFTab(), QStringLiteral("PDF"));
    _tabView->addTab(buildTIFFTab(), QStringLiteral("TIFF"));
    _tabView->addTab(buildJPEGTab(), QStringLiteral("JPEG"));
    column->addWidget(_tabView, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    mCancel = tagged(new QPushButton(_optionsWindow), 14);
    mOK = new QPushButton(Localization::text("OK"), _optionsWindow);
    mOK->setDefault(true);
    buttons->addWidget(mCancel);
    buttons->addWidget(mOK);
    column->addLayout(buttons);

    QObject::connect(_optionsBleeds, &QCheckBox::toggled, this, [this] { exportBleeds(); });
    QObject::connect(_optionsSize, &CCNumberField::action, this, [this] { exportSize(_optionsSize); });
    QObject::connect(_optionsStepper, &CCStepper::action, this, [this] { exportSize(_optionsStepper); });
    QObject::connect(mOK, &QPushButton::clicked, this, [this] { exportOK(); });
    QObject::connect(mCancel, &QPushButton::clicked, this, [this] { exportCancel(); });
    // Escape and the window's close button arrive here. Cancel arrives a second time as well,
    // since done(Rejected) emits this signal; exportCancel ends that by checking whether the
    // window is still visible.
    QObject::connect(_optionsWindow, &QDialog::rejected, this, [this] { exportCancel(); });
}

void CCDExportAccViewController::awakeFromNib()
{
    struct Label {
        int tag;
        const char* key;
        bool header;
        bool colon;
    };
    // Each row is a control's tag, its text key and whether it is a header or takes a colon. The
    // tags are those given where the controls are built. The labels of the PDF page have no tag
    // and get their texts in buildPDFTab.
    static const Label windowLabels[] = { { 1, "Use bleeds", true, false }, { 2, "Print cut marks", false, false },
        { 3, "Bleed size", false, true }, { 5, "TIFF resolution (DPI)", false, true },
        { 6, "Use LZW Compression", false, false }, { 7, "Color Model", false, true },
        { 8, "JPEG resolution (DPI)", false, true }, { 9, "Quality", false, true }, { 10, "Low", false, false },
        { 11, "Medium", false, false }, { 12, "High", false, false }, { 13, "Color Model", false, true },
        { 14, "Cancel", false, false } };
    for (const Label& label : windowLabels)
        SetLable(_optionsWindow, label.tag, QString::fromLatin1(label.key), label.header, label.colon);
    // Tags 1 and 2 are used in both windows, so the root passed first decides which control is
    // meant.
    SetLable(_saveView, 1, QStringLiteral("Format"), false, true);
    SetLable(_saveView, 2, QStringLiteral("Options..."), false, false);
    _optionsWindow->setWindowTitle(Localization::text("Export Options"));
    fillPDFFilters();
}

// Lists the entries of the PDF services folder by name, below "None" and a separator. If the
// folder is missing or empty, only those two rows remain. The separator counts as a row, so the
// entries start at row 2.
void CCDExportAccViewController::fillPDFFilters()
{
    _pdfFiltersPopUpButton->clear();
    _pdfFiltersPopUpButton->addItem(Localization::text("None"), QString(QLatin1String("")));
    _pdfFiltersPopUpButton->insertSeparator(1);
    const QDir folder(CCDDocument::pdfServicesPath());
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    // The visible text is the name without its last extension and the data is the full file name
    // without the folder. exportOK stores them as pdfFilterName and pdfFilterPath, and reset finds
    // the row again by the visible text.
    for (const QFileInfo& entry : entries)
        _pdfFiltersPopUpButton->addItem(entry.completeBaseName(), entry.fileName());
}

// ---- The actions ----

QString CCDExportAccViewController::optionsKey() const
{
    // Options are kept separately for each file type, so reading and storing depend on the row
    // chosen in the save pop-up.
    return CCDExportOptions::keyForType(chosenType());
}

// Gives the page for the chosen type. PDF is also the answer for a type that is not recognised, so
// there is always a page to show.
int CCDExportAccViewController::chosenTab() const
{
    const QString type = chosenType();
    if (type == CCDDocument::tiffTypeName)
        return 1;
    if (type == CCDDocument::JPEGImageType)
        return 2;
    return 0;
}

void CCDExportAccViewController::savePopUp(int index)
{
    _saveOptions->setEnabled(true);
    // The callback is optional. It runs when the pop-up already holds the new row, so it can ask
    // chosenType or requiredFileType for the new type.
    if (fileTypeChanged)
        fileTypeChanged();
    CAEnvironment::setRecentExportSaveType(index);
}

void CCDExportAccViewController::saveOptions()
{
    static constexpr int heights[] = { kPDFHeight, kTIFFHeight, kJPEGHeight };
    const int tab = chosenTab();
    _tabView->setCurrentIndex(tab);
    QRect frame = _optionsWindow->geometry();
    // Over the save panel the first time, where the user left it after.
    if (!_optionsWindow->property("placed").toBool()) {
        _optionsWindow->setProperty("placed", true);
        // Before it is first shown the window has no useful size, so it is fitted to its contents
        // before its geometry is read for centring.
        _optionsWindow->adjustSize();
        frame = _optionsWindow->geometry();
        // A widget without a parent is its own window(), so this is true only when the accessory
        // sits inside a panel.
        if (const QWidget* panel = _saveView ? _saveView->window() : nullptr; panel && panel != _saveView)
            frame.moveCenter(panel->geometry().center());
    }
    // The height is fixed per page and set anew each time, while position and width carry over
    // from the last use.
    _optionsWindow->setFixedHeight(heights[tab]);
    _optionsWindow->setGeometry(frame.x(), frame.y(), frame.width(), heights[tab]);
    // Reloads the stored options each time, so edits dropped with Cancel do not show up again. It
    // has to come before exec, which returns only when the window closes.
    reset();
    _optionsWindow->exec();
}

// Loads the chosen type's stored options into the controls and notes which resolution field and
// quality slider are in use. exportOK relies on those two pointers, so it needs a reset for the
// same type first.
void CCDExportAccViewController::reset()
{
    const CCDExportOptions options = CCDExportOptions::readForPanel(optionsKey());
    if (!options.pdfFilterName.isEmpty()) {
        const int filter = _pdfFiltersPopUpButton->findText(options.pdfFilterName);
        // A stored filter that is no longer in the folder leaves the current row selected.
        if (filter >= 0)
            _pdfFiltersPopUpButton->setCurrentIndex(filter);
    }
    _optionsSize->setFormatter(std::make_unique<CCMeasurementUnitsFormatter>());
    setMinMaxRelatedControls(_optionsSize, _optionsStepper, 0.0, kMaxBleed, 1.0);
    // One click on the stepper is one unit that suits the user's measure: a millimetre, an eighth
    // of an inch or a point. The stepper counts in field points, so the first two are converted.
    switch (CAEnvironment::sharedEnvironment().measurementUnits()) {
    case muMillimeters:
        _optionsStepper->setIncrement(SizeToSize(1.0f, muMillimeters, muFieldPoints));
        break;
    case muInches:
        _optionsStepper->setIncrement(SizeToSize(0.125f, muInches, muFieldPoints));
        break;
    case muPoints:
        _optionsStepper->setIncrement(1.0);
        break;
    default:
        break;
    }
    _optionsStepper->setValue(options.bleedsSize);
    {
        // setChecked signals only when the state changes, so it cannot be relied on to update the
        // dependent controls. The signal is blocked and exportBleeds is called once at the end
        // instead.
        QSignalBlocker blocker(_optionsBleeds);
        _optionsBleeds->setChecked(options.useBleeds);
    }
    _optionsMarks->setChecked(options.printCutMarks);
    _optionsTIFFUseCompression->setChecked(options.useTIFFCompression);
    // Both colour models are offered on every system the program runs on.
    for (QComboBox* popUp : { _optionsTIFFColorModelPopUpButton, _optionsJPEGColorModelPopUpButton }) {
        popUp->setEnabled(true);
        const int item = popUp->findData(options.colorModel);
        if (item >= 0)
            popUp->setCurrentIndex(item);
    }
    const int tab = chosenTab();
    // Each page has its own resolution field, and only the one on the visible page is filled here
    // and read by exportOK. The slider pointer is null unless the type is JPEG.
    _currOptionsResolution = tab == 1 ? _optionsTIFFResolution : tab == 2 ? _optionsJPEGResolution : _optionsPDFResolution;
    _currOptionsCompressionFactor = tab == 2 ? _optionsCompressionFactor : nullptr;
    _currOptionsResolution->setObjectValue(options.resolution);
    _optionsCompressionFactor->setValue(int(std::lround(options.compressionFactor * kSliderStepsPerFactor)));
    // Copies the stepper's value into the size field, which has not been given the stored bleed
    // size yet.
    exportSize(_optionsStepper);
    exportBleeds();
}

// Cut marks and bleed size can be changed only while bleeds are on. Switching bleeds off keeps
// their values, and exportOK stores them all the same.
void CCDExportAccViewController::exportBleeds()
{
    const bool on = _optionsBleeds->isChecked();
    _optionsMarks->setEnabled(on);
    _optionsSize->setEnabled(on);
    _optionsStepper->setEnabled(on);
}

// Keeps the size field and the stepper on one value. Whichever was changed, the value goes into
// the stepper first and the field then shows what the stepper holds, so the two cannot drift
// apart. Another sender changes nothing.
void CCDExportAccViewController::exportSize(QObject* sender)
{
    double value = 0.0;
    if (auto* field = qobject_cast<CCNumberField*>(sender))
        value = field->doubleValue();
    else if (auto* stepper = qobject_cast<CCStepper*>(sender))
        value = stepper->value();
    else
        return;
    _optionsStepper->setValue(value);
    _optionsSize->setObjectValue(_optionsStepper->value());
}

void CCDExportAccViewController::exportOK()
{
    // Taking the focus ends the edit: a number the fields refuse (or an
    // empty resolution) keeps the window open with nothing stored.
    mOK->setFocus();
    // The text may be accepted and still leave no value, as with an empty field, so the resolution
    // is also checked for a valid value.
    if (!_optionsSize->commitText() || !_currOptionsResolution->commitText()
        || !_currOptionsResolution->objectValue().isValid())
        return;
    // An empty bleed size is let through: the stepper keeps its last value, and that is what gets
    // stored.
    if (_optionsSize->objectValue().isValid())
        exportSize(_optionsSize);
    CCDExportOptions options;
    options.printCutMarks = _optionsMarks->isChecked();
    options.useBleeds = _optionsBleeds->isChecked();
    options.bleedsSize = _optionsStepper->value();
    options.resolution = int(std::lround(_currOptionsResolution->doubleValue()));
    // Slider position 75 is stored as 7.5. Types other than JPEG have no slider in use and store
    // 0.
    options.compressionFactor = _currOptionsCompressionFactor
        ? double(_currOptionsCompressionFactor->value()) / kSliderStepsPerFactor
        : 0.0;
    options.useTIFFCompression = _optionsTIFFUseCompression->isChecked();
    const int tab = chosenTab();
    // PDF has no colour model pop-up and stores 0, the value of RGB.
    options.colorModel = tab == 1 ? _optionsTIFFColorModelPopUpButton->currentData().toInt()
        : tab == 2                ? _optionsJPEGColorModelPopUpButton->currentData().toInt()
                                  : 0;
    options.pdfFilterName = _pdfFiltersPopUpButton->currentText();
    options.pdfFilterPath = _pdfFiltersPopUpButton->currentData().toString();
    // Storing comes after all the checks, so a refused number leaves the earlier options
    // untouched.
    CCDExportOptions::store(optionsKey(), options);
    _optionsWindow->done(QDialog::Accepted);
}

void CCDExportAccViewController::exportCancel()
{
    // done(Rejected) hides the window and then emits rejected, which calls this method again. The
    // window is no longer visible by then, so the second call stops here.
    if (_optionsWindow && _optionsWindow->isVisible())
        _optionsWindow->done(QDialog::Rejected);
}
