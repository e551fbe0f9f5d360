// The custom paper-layout editor page.
#include "formats/ui/CCDCustomPaperFormatEditor.h"

#include "formats/CCDCustomPaperLayout.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/PaperSizeType.h"
#include "formats/ui/CCDCustomElementController.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDCustomPaperView.h"
#include "formats/ui/CCDLabelMatrix.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "platform/Localization.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

using Limits = CCDLabelSizeLimits;

QString text(const char* key)
{
    return Localization::text(key);
}

// The paper sizes of the pop-up, in order, with their tags.
struct PaperSizeItem {
    const char* title;
    // Kept as the item's data, from which paperSizePopUp reads the chosen size and
    // updatePaperControls finds the entry to show.
    int tag;
};
// pstLetter5 has no entry here; updatePaperControls shows it as US Letter.
constexpr PaperSizeItem kPaperSizeItems[] = { { "US Letter", pstLetter }, { "A3", pstA3 }, { "A4", pstA4 },
    { "A4-Long", pstA4Long }, { "A5", pstA5 }, { "Canon CD Tray", pstCanonCDTray }, { "HP CD Tray", pstHPCDTray },
    { "Primera CD Tray", pstPrimeraCDTray }, { "Microboards CD Tray", pstMicroboardsCDTray },
    { "DYMO DiscPainter CD Tray", pstDymoDiscPainterCDTray }, { "CD/DVD Tattoo", pstCDDVDTattoo },
    { "Tabloid", pstTabloid }, { "Custom", pstCustom } };

// The size rows, page by page, with their captions' member names and texts.
struct SizeRow {
    // Also the page's position in _sizesTabView and in buildPage's array of grids.
    Limits::Page page;
    Limits::Quantity quantity;
    // The object name under which caption() finds the label again.
    const char* captionName;
    const char* caption;
};
// A row's position here is its index in _sizeFields and the number passed to sizeFieldChanged, so
// the table needs at least sizeFieldCount rows. Rows of one page appear on it in this order.
constexpr SizeRow kSizeRows[] = {
    { Limits::DiscPage, Limits::OuterDiameter, "_labelDECDOuterDiameter", "Outer Diameter:" },
    { Limits::DiscPage, Limits::InnerDiameter, "_labelDEDCInnerDiameter", "Inner Diameter:" },
    { Limits::BusinessCardPage, Limits::Width, "_labelDEBCWidth", "Width:" },
    { Limits::BusinessCardPage, Limits::Height, "_labelDEBCHeight", "Height:" },
    { Limits::BusinessCardPage, Limits::InnerDiameter, "_labelDEBCInnerDiameter", "Inner Diameter:" },
    { Limits::BusinessCardPage, Limits::CornerRadius, "_labelDEBCCornerRadius", "Corner Radius:" },
    { Limits::TrayInsertPage, Limits::Width, "_labelDEWidth", "Width:" },
    { Limits::TrayInsertPage, Limits::Height, "_labelDEHeight", "Height:" },
    { Limits::TrayInsertPage, Limits::CornerRadius, "_labelDETrayCornerRadius", "Corner Radius:" },
    { Limits::CoverPage, Limits::Width, "_labelCoverWidth", "Width:" },
    { Limits::CoverPage, Limits::Height, "_labelCoverHeight", "Height:" },
    { Limits::CoverPage, Limits::CornerRadius, "_labelDECoverCornerRadius", "Corner Radius:" },
};
// Must cover every Limits::Page used in kSizeRows, since those values index arrays of this length.
constexpr int kSizePages = 4;
// Lengths on the page are typed to these digits: inches need three.
constexpr int kDecimals = 2;
// A hundredth of an inch is 0.72 of a point, too coarse for placing labels; a thousandth is 0.072.
constexpr int kInchDecimals = 3;
// A free paper side may run to this many points.
constexpr double kLargestPaperSide = 10000.0;
// The slider's steps per unit of zoom.
constexpr int kZoomSliderScale = 100;

QLabel* captionLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* unitLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The tag is how updateMeasurementControls tells unit labels from the other labels on the
    // page.
    label->setProperty("tag", CCDCustomPaperFormatEditor::unitCaptionTag);
    label->setMinimumWidth(22);
    return label;
}

QDoubleSpinBox* lengthField(QWidget* parent, bool withStepper)
{
    auto* box = new QDoubleSpinBox(parent);
    // The value is reported when the entry is finished, not at each key. Otherwise typing 12 would
    // first apply 1, and updateControls would rewrite the field while the user is still typing.
    box->setKeyboardTracking(false);
    box->setDecimals(kDecimals);
    // A wide range to start with, so values are not cut off. setMinMaxControls narrows it for the
    // size fields; the position fields keep it, and their minimum stands for an empty field.
    box->setRange(-kLargestPaperSide, kLargestPaperSide);
    if (!withStepper)
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setMinimumWidth(80);
    return box;
}

void setValueQuietly(QDoubleSpinBox* box, double value)
{
    // Filling a field from the model must not run its change handler, which would write the
    // rounded display value back to the model.
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

} // namespace

CCDCustomPaperFormatEditor::CCDCustomPaperFormatEditor(CCDCustomPaperFormatController* controller, QWidget* parent)
    : QWidget(parent)
    , _paperController(controller)
{
    setObjectName(QStringLiteral("CustomPaperEditor"));
    // Has to come first: the calls below work on the widgets and connections made there.
    buildPage();
    // awakeFromNib: the sheet, the pop-up, the palette of every shape, the
    // captions.
    fillPaperSizePopUp();
    _labelMatrix->loadLabelsWithDirectPrinting(false);
    setCaptions();
    // Setting a slider to the value it already has sends no signal. It is updateControls, through
    // zoomSlider, that makes sure the view gets this zoom.
    setZoomValue(minimumZoom);
    updateControls();
}

QLabel* CCDCustomPaperFormatEditor::caption(const char* name) const
{
    // The search covers nested children, so captions inside the group boxes are found too. The
    // answer is null for an unknown name.
    return findChild<QLabel*>(QString::fromLatin1(name));
}

double CCDCustomPaperFormatEditor::unitsPerPoint()
{
    // Fields show points times this factor, and the handlers divide by it to get points back. With
    // a factor of 1/72, a side of 612 points shows as 8.5.
    return convertDotToMeasurementUnits(CAEnvironment::sharedEnvironment().measurementUnits());
}

void CCDCustomPaperFormatEditor::buildPage()
{
    auto* outer = new QHBoxLayout(this);

    // Left: the paper and the shapes.
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    auto* paperBox = new QGroupBox(this);
    auto* paperGrid = new QGridLayout(paperBox);
    paperGrid->addWidget(captionLabel(this, "_labelPaperTraySize"), 0, 0, 1, 3);
    _nameField = new QLineEdit(paperBox);
    _nameField->setObjectName(QStringLiteral("_nameField"));
    _paperSizePopUp = new QComboBox(paperBox);
    _paperWidthField = lengthField(paperBox, false);
    _paperHeightField = lengthField(paperBox, false);
    _directPrintingBtn = new QCheckBox(paperBox);
    paperGrid->addWidget(captionLabel(paperBox, "_labelNameF"), 1, 0, Qt::AlignRight);
    paperGrid->addWidget(_nameField, 1, 1, 1, 2);
    paperGrid->addWidget(captionLabel(paperBox, "_labelPaperSize"), 2, 0, Qt::AlignRight);
    paperGrid->addWidget(_paperSizePopUp, 2, 1, 1, 2);
    paperGrid->addWidget(captionLabel(paperBox, "_labelWidth"), 3, 0, Qt::AlignRight);
    paperGrid->addWidget(_paperWidthField, 3, 1);
    paperGrid->addWidget(unitLabel(paperBox), 3, 2);
    paperGrid->addWidget(captionLabel(paperBox, "_labelHeight"), 4, 0, Qt::AlignRight);
    paperGrid->addWidget(_paperHeightField, 4, 1);
    paperGrid->addWidget(unitLabel(paperBox), 4, 2);
    paperGrid->addWidget(_directPrintingBtn, 5, 0, 1, 3);
    left->addWidget(paperBox);

    auto* sourceBox = new QGroupBox(this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->addWidget(captionLabel(sourceBox, "_labelDesignElementSource"));
    // Needs no parent here, as the scroll area takes ownership in setWidget.
    _labelMatrix = new CCDLabelMatrix;
    auto* paletteScroll = new QScrollArea(sourceBox);
    paletteScroll->setWidget(_labelMatrix);
    paletteScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal scroll bar switched off, the area has to be wider than the palette or
    // its shapes would be cut off.
    paletteScroll->setFixedWidth(_labelMatrix->sizeHint().width() + 24);
    paletteScroll->setMinimumHeight(260);
    paletteScroll->setBackgroundRole(QPalette::Base);
    sourceLayout->addWidget(paletteScroll, 1);
    _editElementsBtn = new QPushButton(sourceBox);
    sourceLayout->addWidget(_editElementsBtn, 0, Qt::AlignLeft);
    left->addWidget(sourceBox, 1);

    // Middle: the selected label.
    auto* middle = new QVBoxLayout;
    outer->addLayout(middle);
    auto* selectedBox = new QGroupBox(this);
    auto* selectedGrid = new QGridLayout(selectedBox);
    selectedGrid->addWidget(captionLabel(selectedBox, "_labelSelectedElement"), 0, 0, 1, 3);
    _labelName = new QLabel(selectedBox);
    _labelName->setObjectName(QStringLiteral("_labelName"));
    selectedGrid->addWidget(captionLabel(selectedBox, "_labelDEName"), 1, 0, Qt::AlignRight);
    selectedGrid->addWidget(_labelName, 1, 1, 1, 2);
    selectedGrid->addWidget(captionLabel(selectedBox, "_labelPosition"), 2, 0, 1, 3);
    _labelXField = lengthField(selectedBox, false);
    _labelYField = lengthField(selectedBox, false);
    selectedGrid->addWidget(captionLabel(selectedBox, "_labelX"), 3, 0, Qt::AlignRight);
    selectedGrid->addWidget(_labelXField, 3, 1);
    selectedGrid->addWidget(unitLabel(selectedBox), 3, 2);
    selectedGrid->addWidget(captionLabel(selectedBox, "_labelY"), 4, 0, Qt::AlignRight);
    selectedGrid->addWidget(_labelYField, 4, 1);
    selectedGrid->addWidget(unitLabel(selectedBox), 4, 2);
    selectedGrid->addWidget(captionLabel(selectedBox, "_labelSize"), 5, 0, 1, 3);
    _sizesTabView = new QStackedWidget(selectedBox);
    QGridLayout* pageGrids[kSizePages] = {};
    for (int p = 0; p < kSizePages; ++p) {
        auto* page = new QWidget(_sizesTabView);
        pageGrids[p] = new QGridLayout(page);
        pageGrids[p]->setContentsMargins(0, 0, 0, 0);
        // The fullest page uses rows 0 to 3, so the empty row 4 takes up the spare height and
        // keeps the fields at the top.
        pageGrids[p]->setRowStretch(4, 1);
        _sizesTabView->addWidget(page);
    }
    // The next free grid row of each page. The four business card rows of kSizeRows, at 2 to 5,
    // land in rows 0 to 3 of their page.
    int rowOnPage[kSizePages] = {};
    for (int i = 0; i < sizeFieldCount; ++i) {
        const SizeRow& row = kSizeRows[i];
        // Works because the pages were added in the order of their Limits::Page values.
        QWidget* page = _sizesTabView->widget(row.page);
        SizeField& field = _sizeFields[size_t(i)];
        field.box = lengthField(page, true);
        field.unit = unitLabel(page);
        field.quantity = row.quantity;
        field.page = row.page;
        QGridLayout* grid = pageGrids[row.page];
        const int r = rowOnPage[row.page]++;
        grid->addWidget(captionLabel(page, row.captionName), r, 0, Qt::AlignRight);
        grid->addWidget(field.box, r, 1);
        grid->addWidget(field.unit, r, 2);
        // The handler captures the index, not the field, and sizeFieldChanged looks the field up.
        // The _updating test keeps changes made by updateControls from reaching the label.
        connect(field.box, &QDoubleSpinBox::valueChanged, this, [this, i] {
            if (!_updating)
                sizeFieldChanged(i);
        });
    }
    selectedGrid->addWidget(_sizesTabView, 6, 0, 1, 3);
    auto* labelButtons = new QHBoxLayout;
    _rotateBtn = new QPushButton(selectedBox);
    _removeBtn = new QPushButton(selectedBox);
    _duplicateBtn = new QPushButton(selectedBox);
    labelButtons->addWidget(_rotateBtn);
    labelButtons->addWidget(_removeBtn);
    labelButtons->addWidget(_duplicateBtn);
    selectedGrid->addLayout(labelButtons, 7, 0, 1, 3);
    middle->addWidget(selectedBox);
    middle->addStretch(1);

    // Right: the sheet with its zoom, the print and the endings.
    auto* right = new QVBoxLayout;
    outer->addLayout(right, 1);
    _paperScrollView = new QScrollArea(this);
    _paperScrollView->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    _paperScrollView->setBackgroundRole(QPalette::Dark);
    _paperScrollView->setMinimumSize(420, 460);
    _paperView = new CCDCustomPaperView(this);
    _paperScrollView->setWidget(_paperView);
    right->addWidget(_paperScrollView, 1);
    auto* zoomRow = new QHBoxLayout;
    _zoomOutBtn = new QPushButton(QStringLiteral("−"), this);
    _zoomInBtn = new QPushButton(QStringLiteral("+"), this);
    _zoomOutBtn->setFixedWidth(32);
    _zoomInBtn->setFixedWidth(32);
    _zoomSlider = new QSlider(Qt::Horizontal, this);
    // The slider holds whole numbers, so a zoom of 1.5 is stored as 150.
    _zoomSlider->setRange(int(minimumZoom * kZoomSliderScale), int(maximumZoom * kZoomSliderScale));
    zoomRow->addWidget(_zoomOutBtn);
    zoomRow->addWidget(_zoomSlider, 1);
    zoomRow->addWidget(_zoomInBtn);
    right->addLayout(zoomRow);
    auto* endings = new QHBoxLayout;
    _printOutlinesBtn = new QPushButton(this);
    _cancelBtn = new QPushButton(this);
    _okBtn = new QPushButton(this);
    _okBtn->setObjectName(QStringLiteral("_okBtn"));
    // Push buttons in a dialog react to Return by default. Here Return ends the entry of a length,
    // and it must not also click OK or another button.
    for (QPushButton* b : { _printOutlinesBtn, _cancelBtn, _okBtn, _rotateBtn, _removeBtn, _duplicateBtn, _zoomInBtn,
             _zoomOutBtn, _editElementsBtn })
        b->setAutoDefault(false);
    endings->addWidget(_printOutlinesBtn);
    endings->addStretch(1);
    endings->addWidget(_cancelBtn);
    endings->addWidget(_okBtn);
    right->addLayout(endings);

    // textEdited comes from typing and not from setText, so the refill in updateControls does not
    // start this again.
    connect(_nameField, &QLineEdit::textEdited, this, [this] {
        if (!_updating && _paperFormat) {
            _paperFormat->setId(_nameField->text());
            updateControls();
        }
    });
    // activated is sent for a choice by the user, not when updatePaperControls sets the current
    // entry.
    connect(_paperSizePopUp, &QComboBox::activated, this, [this] { paperSizePopUp(); });
    for (QDoubleSpinBox* box : { _paperWidthField, _paperHeightField })
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            // setValueQuietly blocks its own signal, but setDecimals can round the value and
            // report a change; the flag catches that case.
            if (!_updating)
                customPaperSizeChange();
        });
    for (QDoubleSpinBox* box : { _labelXField, _labelYField })
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            if (!_updating)
                labelPositionChange();
        });
    // clicked is not sent by setChecked, so updateControls can set the box without switching the
    // layout's mode.
    connect(_directPrintingBtn, &QCheckBox::clicked, this, [this] { directPrintingBtn(); });
    connect(_rotateBtn, &QPushButton::clicked, this, [this] { rotateSelectedLabel(); });
    connect(_removeBtn, &QPushButton::clicked, this, [this] { removeSelectedLabel(); });
    connect(_duplicateBtn, &QPushButton::clicked, this, [this] { duplicateSelectedLabel(); });
    connect(_printOutlinesBtn, &QPushButton::clicked, this, [this] { printOutlinesBtn(); });
    connect(_okBtn, &QPushButton::clicked, this, [this] { okBtn(); });
    connect(_cancelBtn, &QPushButton::clicked, this, [this] { cancelBtn(); });
    connect(_zoomSlider, &QSlider::valueChanged, this, [this] { zoomSlider(); });
    connect(_zoomInBtn, &QPushButton::clicked, this, [this] { zoomIn(); });
    connect(_zoomOutBtn, &QPushButton::clicked, this, [this] { zoomOut(); });
    connect(_editElementsBtn, &QPushButton::clicked, this, [this] { editElementList(); });
}

void CCDCustomPaperFormatEditor::setCaptions()
{
    _directPrintingBtn->setText(text("Direct Printing"));
    _cancelBtn->setText(text("Cancel"));
    _okBtn->setText(text("OK"));
    _rotateBtn->setText(text("Rotate"));
    _removeBtn->setText(text("Remove"));
    _duplicateBtn->setText(text("Duplicate"));
    _printOutlinesBtn->setText(text("Print Outlines"));
    _editElementsBtn->setText(text("Custom Elements..."));
    const std::pair<const char*, const char*> captions[] = { { "_labelPaperTraySize", "Paper/Tray Size" },
        { "_labelNameF", "Name:" }, { "_labelPaperSize", "Paper Size:" }, { "_labelWidth", "Width:" },
        { "_labelHeight", "Height:" }, { "_labelDesignElementSource", "Design Element Source" },
        { "_labelSelectedElement", "Selected Element" }, { "_labelDEName", "Name:" }, { "_labelPosition", "Position:" },
        { "_labelX", "X:" }, { "_labelY", "Y:" }, { "_labelSize", "Size:" } };
    for (const auto& [name, caption] : captions)
        if (QLabel* label = this->caption(name))
            label->setText(text(caption));
    for (const SizeRow& row : kSizeRows)
        if (QLabel* label = this->caption(row.captionName))
            label->setText(text(row.caption));
    // These three labels are used without a null test, so buildPage must have made them under
    // exactly these names.
    for (const char* name : { "_labelPaperTraySize", "_labelDesignElementSource", "_labelSelectedElement" }) {
        QFont bold = caption(name)->font();
        bold.setBold(true);
        caption(name)->setFont(bold);
    }
}

void CCDCustomPaperFormatEditor::fillPaperSizePopUp()
{
    // Emptied first, so filling the list again does not double its entries.
    _paperSizePopUp->clear();
    for (const PaperSizeItem& item : kPaperSizeItems)
        _paperSizePopUp->addItem(text(item.title), item.tag);
}

// ---- Starting and refreshing ----

void CCDCustomPaperFormatEditor::startEditorSheetWithPaperFormat(std::shared_ptr<CCDPaperFormat> format)
{
    // The editor shares the object with its caller and changes it in place. Taking back the
    // changes is left to the controller when the page ends with 0.
    _paperFormat = std::move(format);
    setZoomValue(minimumZoom);
    if (_paperController)
        _paperController->showPageWithIndex(2);
    // The palette depends on whether the layout prints directly to disc, so it is loaded again for
    // each layout.
    _labelMatrix->loadLabelsWithDirectPrinting(_paperFormat && _paperFormat->directToDisc());
    updateControls();
}

std::shared_ptr<CCDLabelFormat> CCDCustomPaperFormatEditor::selectedLabel() const
{
    const int i = indexOfSelectedLabel();
    // The index comes from the view and may not fit the layout now held; out of range, or without
    // a layout, the answer is null.
    return _paperFormat && i >= 0 && i < _paperFormat->labelCount() ? _paperFormat->labelArray()[i] : nullptr;
}

void CCDCustomPaperFormatEditor::updateControls()
{
    // The old state is put back at the end instead of false, so a call made during another update
    // does not lift that update's guard.
    const bool wasUpdating = _updating;
    _updating = true;
    const double k = unitsPerPoint();
    // Written just when it differs: setText moves the cursor to the end, which would disturb
    // typing in the middle of a name.
    if (_nameField->text() != (_paperFormat ? _paperFormat->idString() : QString()))
        _nameField->setText(_paperFormat ? _paperFormat->idString() : QString());
    // The view is brought up to date first, because the steps below read the selected label from
    // it.
    _paperView->updateView();
    zoomSlider();
    updateLabelControls(k);
    updatePaperControls(k);
    _directPrintingBtn->setChecked(_paperFormat && _paperFormat->directToDisc());
    // A layout can be stored once it has a name and at least one label. okBtn relies on this state
    // as its own test.
    _okBtn->setEnabled(_paperFormat && !_paperFormat->idString().isEmpty() && _paperFormat->labelCount() > 0);
    updateMeasurementControls();
    // The limits must be set before fillComboBoxes sets the values. Otherwise a value would be cut
    // to the range of the label selected before: 120 would become 100 in a field that still ended
    // at 100.
    setMinMaxControls();
    fillComboBoxes();
    _updating = wasUpdating;
}

void CCDCustomPaperFormatEditor::updateLabelControls(double k)
{
    // The digits are set before the values, as a spin box rounds what it is given: with two digits
    // 4.127 would become 4.13.
    const int decimals = CAEnvironment::sharedEnvironment().measurementUnits() == muInches ? kInchDecimals : kDecimals;
    for (QDoubleSpinBox* box : { _labelXField, _labelYField })
        box->setDecimals(decimals);
    const auto label = selectedLabel();
    if (label) {
        _labelName->setText(CCDDesignElementFormat::designElementUserName(label->labelType(), label->name()));
        // The same corner that labelPositionChange hands to setLabelCorner, so showing a position
        // and typing it use one reference point.
        const QPointF corner = CCDCustomPaperLayout::labelCorner(*_paperFormat, *label);
        setValueQuietly(_labelXField, corner.x() * k);
        setValueQuietly(_labelYField, corner.y() * k);
        // Removes the blank left from the time without a selection, which would hide a value equal
        // to the field's minimum.
        _labelXField->setSpecialValueText(QString());
        _labelYField->setSpecialValueText(QString());
        _labelXField->setEnabled(true);
        _labelYField->setEnabled(true);
        // Direct printing rules out turning and duplicating, and both methods test it again;
        // removing stays possible.
        _rotateBtn->setEnabled(!_paperFormat->directToDisc());
        _duplicateBtn->setEnabled(!_paperFormat->directToDisc());
        _removeBtn->setEnabled(true);
        return;
    }
    _labelName->setText(text("Not Selected"));
    // An empty field: the lowest value shown as nothing.
    for (QDoubleSpinBox* box : { _labelXField, _labelYField }) {
        // A spin box shows the special text in place of its minimum value. It has to be a space,
        // since an empty text switches the feature off.
        box->setSpecialValueText(QStringLiteral(" "));
        setValueQuietly(box, box->minimum());
        box->setEnabled(false);
    }
    _rotateBtn->setEnabled(false);
    _removeBtn->setEnabled(false);
    _duplicateBtn->setEnabled(false);
}

void CCDCustomPaperFormatEditor::updatePaperControls(double k)
{
    const int type = _paperFormat ? _paperFormat->paperSize() : pstLetter;
    const bool custom = type == pstCustom;
    // Width and height can be typed for the custom size; for the other sizes the fields just show
    // the measures.
    _paperWidthField->setEnabled(custom);
    _paperHeightField->setEnabled(custom);
    const NSSize size = CCDPaperFormat::paperSizeForCustomPaperFormat(_paperFormat.get());
    // Changes the entry shown and not the layout, which keeps pstLetter5.
    const int shown = type == pstLetter5 ? pstLetter : type;
    const int item = _paperSizePopUp->findData(shown);
    // A size without an entry leaves the pop-up as it was.
    if (item >= 0)
        _paperSizePopUp->setCurrentIndex(item);
    const int decimals = CAEnvironment::sharedEnvironment().measurementUnits() == muInches ? kInchDecimals : kDecimals;
    for (QDoubleSpinBox* box : { _paperWidthField, _paperHeightField })
        box->setDecimals(decimals);
    setValueQuietly(_paperWidthField, size.width * k);
    setValueQuietly(_paperHeightField, size.height * k);
}

void CCDCustomPaperFormatEditor::updateMeasurementControls()
{
    const QString unit = nameOfMeasurementUnit(CAEnvironment::sharedEnvironment().measurementUnits(), 1);
    for (QLabel* label : findChildren<QLabel*>())
        if (label->property("tag").toInt() == unitCaptionTag)
            label->setText(unit);
}

// ---- Size fields ----

void CCDCustomPaperFormatEditor::setSizeFieldsEnabled(bool enabled)
{
    for (const SizeField& field : _sizeFields)
        field.box->setEnabled(enabled);
}

void CCDCustomPaperFormatEditor::setMinMaxControls()
{
    const auto label = selectedLabel();
    if (!label)
        return;
    const int unit = CAEnvironment::sharedEnvironment().measurementUnits();
    const Limits::Group group = Limits::groupOfType(label->labelType());
    for (const SizeField& field : _sizeFields) {
        field.unit->setText(nameOfMeasurementUnit(unit, 1));
        const std::optional<Limits::Limit> limit = Limits::limit(group, field.quantity, unit, *label);
        // A quantity can occur on several pages, as Width does on three. Just the field on the
        // page of the label's group takes the limit; the others keep their range.
        if (!limit || Limits::pageOfGroup(group) != field.page)
            continue;
        // Narrowing the range can change the value still shown from the previous label. Unblocked,
        // that would be reported as a change of the field.
        const QSignalBlocker blocker(field.box);
        // Comes before the range, because the spin box rounds its limits to its digits.
        field.box->setDecimals(unit == muInches ? kInchDecimals : kDecimals);
        field.box->setSingleStep(limit->increment);
        field.box->setRange(limit->minimum, limit->maximum);
    }
}

void CCDCustomPaperFormatEditor::fillComboBoxes()
{
    const auto label = selectedLabel();
    if (!label) {
        setSizeFieldsEnabled(false);
        return;
    }
    const Limits::Group group = Limits::groupOfType(label->labelType());
    // A label type outside the size groups has no page of its own; the page last shown stays, with
    // its fields disabled.
    if (group == Limits::NoGroup) {
        setSizeFieldsEnabled(false);
        return;
    }
    setSizeFieldsEnabled(true);
    const Limits::Page page = Limits::pageOfGroup(group);
    // Must follow setSizeFieldsEnabled(true), which would switch the disc fields on again. Discs
    // in a layout printed directly show their measures but cannot be resized here.
    if (_paperFormat->directToDisc())
        for (const SizeField& field : _sizeFields)
            if (field.page == Limits::DiscPage)
                field.box->setEnabled(false);
    _sizesTabView->setCurrentIndex(page);
    const double k = unitsPerPoint();
    for (const SizeField& field : _sizeFields) {
        if (field.page != page)
            continue;
        double points = 0.0;
        switch (field.quantity) {
        case Limits::OuterDiameter:
        case Limits::Width:
            // A disc's outer diameter is read from the width alone; sizeFieldChanged keeps width
            // and height equal for it.
            points = label->width();
            break;
        case Limits::Height:
            points = label->height();
            break;
        case Limits::InnerDiameter:
            points = label->holeDiameter();
            break;
        case Limits::CornerRadius:
            points = label->cornerRadius();
            break;
        }
        setValueQuietly(field.box, float(points * k));
    }
}

void CCDCustomPaperFormatEditor::sizeFieldChanged(int index)
{
    const auto label = selectedLabel();
    if (!label || index < 0 || index >= sizeFieldCount)
        return;
    const SizeField& field = _sizeFields[size_t(index)];
    // Reverses the conversion in fillComboBoxes: with a factor of 1/72, an entry of 4.75 becomes
    // 342 points.
    const float points = float(field.box->value() / unitsPerPoint());
    // On the tray insert and cover pages the corner radius follows a change of width or height.
    // The business card page has a radius too, but it is left as it is.
    const bool sheetPage = field.page == Limits::TrayInsertPage || field.page == Limits::CoverPage;
    switch (field.quantity) {
    case Limits::OuterDiameter:
        // The disc's hole stays as it is.
        label->setWidth(points);
        // Both sides get the same value, so the disc stays round.
        label->setHeight(points);
        break;
    case Limits::Width:
        label->setWidth(points);
        // The flag tells followCornerRadius which side was changed: true for the width, false for
        // the height.
        if (sheetPage)
            Limits::followCornerRadius(*label, true);
        break;
    case Limits::Height:
        label->setHeight(points);
        if (sheetPage)
            Limits::followCornerRadius(*label, false);
        break;
    case Limits::InnerDiameter:
        label->setHoleDiameter(points);
        break;
    case Limits::CornerRadius:
        label->setCornerRadius(points);
        break;
    }
    // Limits are worked out from the label itself, so a changed measure can shift the range of the
    // other fields; all of them are set again.
    updateControls();
}

// ---- Labels ----

int CCDCustomPaperFormatEditor::indexOfSelectedLabel() const
{
    // The selection is kept in the view alone; the editor asks for it each time and holds no copy
    // that could go stale.
    return _paperView->selectedIndex();
}

void CCDCustomPaperFormatEditor::selectLabelAtIndex(int index)
{
    _paperView->selectLabelWithIndex(index);
    updateControls();
}

void CCDCustomPaperFormatEditor::addLabelWithType(int type, const QString& name, QPointF point)
{
    if (!_paperFormat)
        return;
    const int index = CCDCustomPaperLayout::addLabel(*_paperFormat, type, name, point);
    // A negative index means that no label was added; the selection then stays as it was.
    if (index < 0)
        return;
    // The view has to take in the new label before its index can be selected.
    _paperView->updateView();
    _paperView->selectLabelWithIndex(index);
    // A move by nothing passes the new label through moveLabel like any other move, and refreshes
    // the controls at the end.
    moveSelectedLabelDX(0.0, 0.0);
    _paperView->setFocus(Qt::OtherFocusReason);
}

void CCDCustomPaperFormatEditor::moveSelectedLabelDX(double dx, double dy)
{
    const int index = indexOfSelectedLabel();
    if (!_paperFormat || index < 0)
        return;
    CCDCustomPaperLayout::moveLabel(*_paperFormat, index, dx, dy);
    updateControls();
}

void CCDCustomPaperFormatEditor::rotateSelectedLabel()
{
    const int index = indexOfSelectedLabel();
    // Tested here as well as in the button's state, so a call that does not come from the button
    // follows the same rule.
    if (!_paperFormat || index < 0 || _paperFormat->directToDisc())
        return;
    CCDCustomPaperLayout::rotateLabel(*_paperFormat, index);
    updateControls();
}

void CCDCustomPaperFormatEditor::duplicateSelectedLabel()
{
    const int index = indexOfSelectedLabel();
    if (!_paperFormat || index < 0 || _paperFormat->directToDisc())
        return;
    // Answers the index of the copy, which becomes the selected label, so the next change applies
    // to the copy and not to the original.
    const int copy = CCDCustomPaperLayout::duplicateLabel(*_paperFormat, index);
    _paperView->updateView();
    _paperView->selectLabelWithIndex(copy);
    updateControls();
}

void CCDCustomPaperFormatEditor::removeSelectedLabel()
{
    const int index = indexOfSelectedLabel();
    if (!_paperFormat || index < 0)
        return;
    // removeLabel also decides which label is selected next, as the indices after the removed one
    // have changed.
    const int next = CCDCustomPaperLayout::removeLabel(*_paperFormat, index);
    _paperView->updateView();
    _paperView->selectLabelWithIndex(next);
    updateControls();
}

// ---- Actions ----

void CCDCustomPaperFormatEditor::okBtn()
{
    // A direct call is held to the same conditions as a click: updateControls has enabled the
    // button for a layout with a name and a label.
    if (!_okBtn->isEnabled())
        return;
    if (_paperController) {
        // The result is handed over before the pages switch, so the panel's list and preview are
        // already up to date when they appear.
        _paperController->editorPageDidEndWithReturnCode(1, _paperFormat);
        _paperController->showPageWithIndex(1);
    }
}

void CCDCustomPaperFormatEditor::cancelBtn()
{
    if (_paperController) {
        // Code 0 makes the controller load the stored layouts again, which undoes the edits made
        // in place.
        _paperController->editorPageDidEndWithReturnCode(0, _paperFormat);
        _paperController->showPageWithIndex(1);
    }
}

void CCDCustomPaperFormatEditor::paperSizePopUp()
{
    if (!_paperFormat)
        return;
    // The item's data is the size's tag. After Custom is chosen, updateControls opens the width
    // and height fields.
    CCDCustomPaperLayout::choosePaperSize(*_paperFormat, _paperSizePopUp->currentData().toInt());
    updateControls();
}

void CCDCustomPaperFormatEditor::customPaperSizeChange()
{
    if (!_paperFormat)
        return;
    const double k = unitsPerPoint();
    // Both sides are taken from the fields, whichever of them changed, and turned back into
    // points.
    _paperFormat->setCustomPaperSize(NSMakeSize(_paperWidthField->value() / k, _paperHeightField->value() / k));
    updateControls();
}

void CCDCustomPaperFormatEditor::labelPositionChange()
{
    const int index = indexOfSelectedLabel();
    if (!_paperFormat || index < 0)
        return;
    const double k = unitsPerPoint();
    // Corner values are typed in the user's unit: with a factor of 1/72, an X of 0.5 is passed on
    // as 36 points. The update afterwards shows the position the layout really took.
    CCDCustomPaperLayout::setLabelCorner(*_paperFormat, index, QPointF(_labelXField->value() / k, _labelYField->value() / k));
    updateControls();
}

void CCDCustomPaperFormatEditor::directPrintingBtn()
{
    if (!_paperFormat)
        return;
    // Takes the selected index and answers the one to select afterwards, since the labels may
    // differ once the mode has changed.
    const int selected = CCDCustomPaperLayout::setDirectToDisc(
        *_paperFormat, _directPrintingBtn->isChecked(), indexOfSelectedLabel());
    _paperView->updateView();
    _paperView->selectLabelWithIndex(selected);
    updateControls();
    // The palette offers its shapes by mode, so it has to change along with the box.
    _labelMatrix->loadLabelsWithDirectPrinting(_paperFormat->directToDisc());
}

double CCDCustomPaperFormatEditor::zoomValue() const
{
    return double(_zoomSlider->value()) / kZoomSliderScale;
}

void CCDCustomPaperFormatEditor::setZoomValue(double zoom)
{
    // Rounded, not cut off, because a product such as 1.15 * 100 can fall just below the whole
    // number.
    _zoomSlider->setValue(qRound(zoom * kZoomSliderScale));
}

void CCDCustomPaperFormatEditor::zoomSlider()
{
    // updateControls calls this on every refresh; the comparison spares the view a new zoom when
    // nothing changed. The small tolerance allows for floating-point error.
    if (std::abs(_paperView->zoom() - zoomValue()) > 1e-9)
        _paperView->setZoom(zoomValue());
}

void CCDCustomPaperFormatEditor::zoomIn()
{
    // Steps multiply the zoom, so each one looks equally large, and the last is cut at the
    // maximum. The slider's signal normally sets the view already; the call below then finds
    // nothing to do.
    setZoomValue(std::min(zoomValue() * zoomStep, maximumZoom));
    zoomSlider();
}

void CCDCustomPaperFormatEditor::zoomOut()
{
    // Divides by the same step, so it takes back a zoomIn except for the rounding to hundredths
    // and the limits.
    setZoomValue(std::max(zoomValue() / zoomStep, minimumZoom));
    zoomSlider();
}

void CCDCustomPaperFormatEditor::printOutlinesBtn()
{
    _paperView->print();
}

void CCDCustomPaperFormatEditor::sendPaperMail()
{
    if (!_paperFormat)
        return;
    const PaperFormatSummary summary = CCDPaperFormatLookup::summaryOf(*_paperFormat, true);
    // The summary is a local object, so the pointer is valid just for the length of this call.
    CAEnvironment::sendPaperFormat(&summary);
}

void CCDCustomPaperFormatEditor::editElementList()
{
    CCDCustomElementController* dialog = CCDCustomElementController::sharedCustomElementController();
    dialog->prepareToRun(QString());
    const int code = dialog->runOnWindow(window());
    // Any ending other than Cancel may have changed the custom elements, so the palette is loaded
    // again in the layout's current mode; it also works with no layout set.
    if (code != 0)
        _labelMatrix->loadLabelsWithDirectPrinting(_paperFormat && _paperFormat->directToDisc());
}
