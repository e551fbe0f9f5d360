// The Fill & Shadow pane: its controls, how it shows the styled selection
// and the actions it sends the canvas.
#include "canvas/CCDGraphicSubView.h"

#include "canvas/CCColorWell.h"
#include "canvas/CCMaskImageView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/CCValueSender.h"
#include "canvas/ComposedValue.h"
#include "canvas/FillShadowSelection.h"
#include "canvas/FillShadowValues.h"
#include "canvas/InspectorFunctions.h"
#include "kernel/foundation/CCAngleFormatter.h"
#include "kernel/foundation/CCPercentFormatter.h"
#include "kernel/foundation/CCPointsFormatter.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/PictureImage.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace FillShadowValues;

namespace {

// Pop-up items: title key and represented object, in item order.
struct PopUpItem {
    // Looked up through Localization::text when an item or tab is built, so this text is a key and
    // not the title the user reads.
    const char* key;
    // Becomes the item's user data in the pop-ups, and the page's "identifier" property for the
    // tabs. Lookups go by this value, so a pop-up's items can be reordered without touching the
    // code that selects them.
    int value;
};
// showFill also walks these items by their data and enables those whose value is among the
// selection's supported types.
constexpr PopUpItem kFillItems[] = {
    { "Color Fill", fiSolid },
    { "Linear Gradient Fill", fiLinearGradient },
    { "Radial Gradient Fill", fiRadialGradient },
    { "Image Fill", fiPicture },
};
constexpr PopUpItem kScaleItems[] = {
    { "Fill", fmCover },
    { "Stretch", fmStretch },
    { "Fit", fmFit },
};
// The fill tabs in page order, with their titles.
constexpr PopUpItem kFillTabs[] = {
    { "Color", FillShadowSelection::kColorTab },
    { "Image", FillShadowSelection::kPictureTab },
    { "Gradient", FillShadowSelection::kGradientTab },
};

// Label tags and keys (header rows are the section check boxes).
struct Label {
    // Ties the row to a widget: taggedLabel is given the same number for plain labels, while check
    // boxes and the browse button carry it in their "tag" property.
    int tag;
    const char* key;
    bool header;
};
// Tags 10, 20 and 30 sit on the section check boxes and 19 on the browse button. The rest are
// labels made while the sections are built, so a new row here needs a widget with the same tag.
constexpr Label kLabels[] = {
    { 10, "Fill", true },
    { 11, "Color", false },
    { 12, "Opacity", false },
    { 14, "Blend", false },
    { 15, "Radius", false },
    { 16, "Angle", false },
    { 17, "Center", false },
    { 18, "Scale type", false },
    { 19, "Browse...", false },
    { 20, "Line", true },
    { 21, "Color", false },
    { 22, "Thickness", false },
    { 23, "Pattern", false },
    { 30, "Shadow", true },
    { 31, "Color", false },
    { 32, "Distance", false },
    { 33, "Angle", false },
    { 34, "Blur", false },
};

// Slider ranges in the sliders' own units (whole numbers).
constexpr int kPercentSliderMaximum = 100;
constexpr int kAngleSliderMaximum = 360;
// Serves twice: as the page step of both angle sliders and as the grid that sendSliderValue rounds
// to while Alt is held.
constexpr int kAngleAlternateIncrement = 45;
// Used with both signs, so blend runs from -100 to 100 on the slider and on the stepper.
constexpr int kBlendLimit = 100;
// With kPercentScale the slider's end of 150 sends 1.5. The stepper is set up without an upper
// limit, so larger radii remain possible there.
constexpr int kRadiusSliderMaximum = 150; // percent of the accessor's value
// These bounds are slider positions, not widths. lineWidthForSliderPosition and
// sliderPositionForLineWidth translate between the two.
constexpr int kLineWidthSliderMinimum = 1;
constexpr int kLineWidthSliderMaximum = 8;
// Limits the distance and blur sliders alone; their steppers are given kNoLimit, so a larger value
// leaves the slider at its end.
constexpr int kShadowSliderMaximum = 50; // points
// Slider units per document unit.
constexpr double kPercentScale = 100.0;
// For rows whose slider counts in the document's own unit: degrees, points and blend are sent as
// they stand.
constexpr double kUnitScale = 1.0;
constexpr double kOutlineWidthMinimum = 0.01;
const QString kOutlineWidthFormat = QStringLiteral("0.00 pt");
constexpr int kWellHeight = 22;
constexpr int kPictureWellSize = 64;

// Handed to setColorForColorWell beside the selection's colour, which is an invalid QColor when
// the composed value is not valid.
const QColor kMixedColour = Qt::white;

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Stores the value as user data, which findData and itemData use later; the visible text is
// translated and must not be used for lookups.
void fillPopUp(QComboBox* popUp, const PopUpItem* items, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        popUp->addItem(Localization::text(items[i].key), items[i].value);
}

// Selects the item whose represented object is the value; none for an
// invalid value or one no item has.
void selectItemWithValue(QComboBox* popUp, const QVariant& value)
{
    // findData gives -1 when nothing matches, and index -1 clears the pop-up. Setting the index in
    // code does not emit activated, so showing a selection sends nothing to the canvas.
    popUp->setCurrentIndex(value.isValid() ? popUp->findData(value.toInt()) : -1);
}

int sliderValue(const QVariantList& values, double scale)
{
    return values.isEmpty() ? 0 : int(std::lround(values.front().toDouble() * scale));
}

} // namespace

// The order matters: the build methods create the widgets whose pointers the formatter, label and
// connection steps then use. The row counter is passed by reference, so each section starts below
// the one before it.
CCDGraphicSubView::CCDGraphicSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    buildFillSection(grid, row);
    buildLineSection(grid, row);
    buildShadowSection(grid, row);
    grid->setRowStretch(row, 1);
    setFormatters();
    setLabels();
    // Connecting after the ranges are set keeps construction silent. Giving the line width slider
    // its range of 1 to 8 moves it from 0 to 1, which would otherwise reach lineWidthSliderAction
    // as if the user had dragged it.
    connectActions();
    setFixedWidth(kPaneWidth);
    // Measured after the labels have their texts, since those affect the size hint.
    setFixedHeight(sizeHint().height());
    // Starts the pane from an empty selection, so the controls have a defined state before a view
    // is attached.
    updateWithView(nullptr);
}

CCDGraphicSubView::~CCDGraphicSubView() = default;

// ---- Building ---------------------------------------------------------------

CCDGraphicSubView::ValueRow CCDGraphicSubView::addValueRow(
    QGridLayout* grid, int row, int labelTag, int sliderMinimum, int sliderMaximum)
{
    // The grid's own widget becomes the parent, so a row added to a tab page or a nested grid
    // belongs to that page and is destroyed with it. The returned ValueRow holds plain pointers.
    QWidget* parent = grid->parentWidget();
    ValueRow value;
    grid->addWidget(taggedLabel(labelTag, parent), row, 0);
    value.slider = new QSlider(Qt::Horizontal, parent);
    // The range is in slider units, not document units; the scale given in connectActions and in
    // the show methods links the two.
    value.slider->setRange(sliderMinimum, sliderMaximum);
    grid->addWidget(value.slider, row, 1);
    value.field = new CCNumberField(parent);
    value.field->setFixedWidth(62);
    grid->addWidget(value.field, row, 2);
    value.stepper = new CCStepper(parent);
    grid->addWidget(value.stepper, row, 3);
    return value;
}

// Leaves row at the first free grid row, which buildLineSection continues from.
void CCDGraphicSubView::buildFillSection(QGridLayout* grid, int& row)
{
    _fillCheckBox = named(new QCheckBox(this), "_fillCheckBox");
    _fillCheckBox->setProperty("tag", 10);
    grid->addWidget(_fillCheckBox, row++, 0, 1, 4);
    _fillStylePopup = named(new QComboBox(this), "_fillStylePopup");
    fillPopUp(_fillStylePopup, kFillItems, std::size(kFillItems));
    grid->addWidget(_fillStylePopup, row++, 0, 1, 4);
    _fillStyleTabView = named(new QTabWidget(this), "_fillStyleTabView");
    _fillStyleTabView->setDocumentMode(true);
    // The pages must stand in the order of kFillTabs, because the loop pairs them by index.
    // Swapping one list alone would put the wrong title and identifier on a page.
    QWidget* const pages[] = { buildColorTab(), buildPictureTab(), buildGradientTab() };
    for (std::size_t i = 0; i < std::size(kFillTabs); ++i) {
        // showFillTab finds a page by this property, so it does not depend on the tab's index.
        pages[i]->setProperty("identifier", kFillTabs[i].value);
        _fillStyleTabView->addTab(pages[i], Localization::text(kFillTabs[i].key));
    }
    grid->addWidget(_fillStyleTabView, row++, 0, 1, 4);
}

// The page is created without a parent; addTab in buildFillSection hands it to the tab widget,
// which then owns it.
QWidget* CCDGraphicSubView::buildColorTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->addWidget(taggedLabel(11, page), 0, 0);
    _fillColorWell = named(new CCColorWell(page), "_fillColorWell");
    _fillColorWell->setFixedHeight(kWellHeight);
    grid->addWidget(_fillColorWell, 0, 1, 1, 3);
    _fillOpacity = addValueRow(grid, 1, 12, 0, kPercentSliderMaximum);
    named(_fillOpacity.slider, "_fillOpacitySlider");
    named(_fillOpacity.field, "_fillOpacityTextField");
    named(_fillOpacity.stepper, "_fillOpacityStepper");
    // The empty last row takes the spare height, so the rows stay at the top when another tab is
    // taller.
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* CCDGraphicSubView::buildPictureTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(4);
    _imageContainer = named(new CCDImageView(page), "_imageContainer");
    _imageContainer->setFixedSize(kPictureWellSize, kPictureWellSize);
    // Spans three rows, so the scale label, its pop-up and the browse button stack up beside the
    // picture.
    grid->addWidget(_imageContainer, 0, 0, 3, 1);
    grid->addWidget(taggedLabel(18, page), 0, 1);
    _scaleStyle = named(new QComboBox(page), "_scaleStyle");
    fillPopUp(_scaleStyle, kScaleItems, std::size(kScaleItems));
    grid->addWidget(_scaleStyle, 1, 1);
    _browseButton = named(new QPushButton(page), "_browseButton");
    // The button has no text yet; setLabels finds it through this tag.
    _browseButton->setProperty("tag", 19);
    grid->addWidget(_browseButton, 2, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* CCDGraphicSubView::buildGradientTab()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(4);
    // This label has no tag and no entry in kLabels, so its text is translated here and setLabels
    // does not touch it.
    grid->addWidget(new QLabel(Localization::text("Colors") + QStringLiteral(":"), page), 0, 0);
    auto* wells = new QHBoxLayout;
    _gradientFillFirstColorWell = named(new CCColorWell(page), "_gradientFillFirstColorWell");
    _gradientFillSecondColorWell = named(new CCColorWell(page), "_gradientFillSecondColorWell");
    _gradientSwapColors = named(new QPushButton(QStringLiteral("\u21C4"), page), "_gradientSwapColors");
    _gradientSwapColors->setToolTip(Localization::text("Swap Colors"));
    _gradientSwapColors->setFixedWidth(28);
    for (CCColorWell* well : { _gradientFillFirstColorWell, _gradientFillSecondColorWell })
        well->setFixedHeight(kWellHeight);
    wells->addWidget(_gradientFillFirstColorWell);
    wells->addWidget(_gradientSwapColors);
    wells->addWidget(_gradientFillSecondColorWell);
    grid->addLayout(wells, 0, 1, 1, 3);
    _gradientAngle = addValueRow(grid, 1, 16, 0, kAngleSliderMaximum);
    named(_gradientAngle.slider, "_gradientAngleSlider");
    named(_gradientAngle.field, "_gradientAngle");
    named(_gradientAngle.stepper, "_gradientAngleStepper");
    grid->addWidget(taggedLabel(17, page), 2, 0);
    // Not a value row: the centre has no field or stepper, so showGradientFill and
    // gradientOffsetSliderAction handle this slider on their own.
    _gradientOffsetSlider = named(new QSlider(Qt::Horizontal, page), "_gradientOffsetSlider");
    _gradientOffsetSlider->setRange(0, kPercentSliderMaximum);
    grid->addWidget(_gradientOffsetSlider, 2, 1, 1, 3);

    // Blend belongs to linear gradients, the radius to radial ones: one
    // of the two views shows.
    _gradientSpecificView = named(new QWidget(page), "_gradientSpecificView");
    auto* specific = new QVBoxLayout(_gradientSpecificView);
    specific->setContentsMargins(0, 0, 0, 0);
    _gradientLinerSpecificView = named(new QWidget(_gradientSpecificView), "_gradientLinerSpecificView");
    auto* linear = new QGridLayout(_gradientLinerSpecificView);
    linear->setContentsMargins(0, 0, 0, 0);
    linear->setHorizontalSpacing(4);
    _gradientColorWidth = addValueRow(linear, 0, 14, -kBlendLimit, kBlendLimit);
    named(_gradientColorWidth.slider, "_gradientColorWidthSlider");
    named(_gradientColorWidth.field, "_gradientColorWidthTextField");
    named(_gradientColorWidth.stepper, "_gradientColorWidthStepper");
    _gradientRadialSpecificView = named(new QWidget(_gradientSpecificView), "_gradientRadialSpecificView");
    auto* radial = new QGridLayout(_gradientRadialSpecificView);
    radial->setContentsMargins(0, 0, 0, 0);
    radial->setHorizontalSpacing(4);
    _gradientRadius = addValueRow(radial, 0, 15, 0, kRadiusSliderMaximum);
    named(_gradientRadius.slider, "_gradientRadiusSlider");
    named(_gradientRadius.field, "_gradientRadiusTextField");
    named(_gradientRadius.stepper, "_gradientRadiusStepper");
    specific->addWidget(_gradientLinerSpecificView);
    specific->addWidget(_gradientRadialSpecificView);
    // Linear is the starting kind. showGradientFill later reads the current kind from isHidden,
    // which reports an explicit hide and so stays right while the Gradient tab is not in front;
    // isVisible would not.
    _gradientRadialSpecificView->hide();
    grid->addWidget(_gradientSpecificView, 3, 0, 1, 4);
    // The label column lines up across the nested grids.
    for (QGridLayout* g : { grid, linear, radial })
        g->setColumnMinimumWidth(0, 62);
    grid->setRowStretch(4, 1);
    return page;
}

void CCDGraphicSubView::buildLineSection(QGridLayout* grid, int& row)
{
    _lineCheckBox = named(new QCheckBox(this), "_lineCheckBox");
    _lineCheckBox->setProperty("tag", 20);
    grid->addWidget(_lineCheckBox, row++, 0, 1, 4);
    // The row is not advanced here, because the colour well below shares it and does the
    // increment.
    grid->addWidget(taggedLabel(21, this), row, 0);
    _lineColorWell = named(new CCColorWell(this), "_lineColorWell");
    _lineColorWell->setFixedHeight(kWellHeight);
    grid->addWidget(_lineColorWell, row++, 1, 1, 3);
    _lineWidth = addValueRow(grid, row++, 22, kLineWidthSliderMinimum, kLineWidthSliderMaximum);
    named(_lineWidth.slider, "_lineWidthSlider");
    named(_lineWidth.field, "_lineWidthTextField");
    named(_lineWidth.stepper, "_lineWidthStepper");
    _lineWidth.slider->setTickPosition(QSlider::TicksBelow);
    _lineWidth.slider->setTickInterval(1);
    // The default page step of 10 is wider than the whole range of 1 to 8, so a click beside the
    // handle would jump to the end.
    _lineWidth.slider->setPageStep(1);
    grid->addWidget(taggedLabel(23, this), row, 0);
    _lineStylePopup = named(new QComboBox(this), "_lineStylePopup");
    _lineStylePopup->setIconSize(QSize(kLineStyleImageWidth, kLineStyleImageHeight));
    // The items have an icon and no text; the style number in the user data is what showLine
    // selects by.
    for (int style = 0; style < kLineStyleCount; ++style)
        _lineStylePopup->addItem(QIcon(QPixmap::fromImage(getImageWithLineStyle(style))), QString(), style);
    grid->addWidget(_lineStylePopup, row++, 1, 1, 3);
}

void CCDGraphicSubView::buildShadowSection(QGridLayout* grid, int& row)
{
    _enableShadow = named(new QCheckBox(this), "_enableShadow");
    _enableShadow->setProperty("tag", 30);
    grid->addWidget(_enableShadow, row++, 0, 1, 4);
    grid->addWidget(taggedLabel(31, this), row, 0);
    _shadowColorWell = named(new CCColorWell(this), "_shadowColorWell");
    _shadowColorWell->setFixedHeight(kWellHeight);
    grid->addWidget(_shadowColorWell, row++, 1, 1, 3);
    // As in the other value rows, the plain object name goes to the field, while the slider and
    // the stepper have suffixed names.
    _offset = addValueRow(grid, row++, 32, 0, kShadowSliderMaximum);
    named(_offset.slider, "_offsetSlider");
    named(_offset.field, "_offset");
    named(_offset.stepper, "_offsetStepper");
    _angle = addValueRow(grid, row++, 33, 0, kAngleSliderMaximum);
    named(_angle.slider, "_angleSlider");
    named(_angle.field, "_angle");
    named(_angle.stepper, "_angleStepper");
    _blurRadius = addValueRow(grid, row++, 34, 0, kShadowSliderMaximum);
    named(_blurRadius.slider, "_blurRadiusSlider");
    named(_blurRadius.field, "_blurRadius");
    named(_blurRadius.stepper, "_blurRadiusStepper");
}

// Sets the fields' and steppers' limits in document units, apart from the slider ranges given to
// addValueRow. A change to one side usually needs a look at the other.
void CCDGraphicSubView::setFormatters()
{
    _fillOpacity.field->setFormatter(std::make_unique<CCPercentFormatter>());
    // Opacity is a fraction here: a step of 0.01 matches one unit of the 0 to 100 slider.
    setMinMaxRelatedControls(_fillOpacity.field, _fillOpacity.stepper, 0.0, 1.0, 0.01);

    // Both angle fields hold degrees: the canvas converts them.
    for (const ValueRow* angle : { &_gradientAngle, &_angle }) {
        angle->field->setFormatter(CCAngleFormatter::degreesFormatter());
        angle->stepper->setMinimum(0.0);
        angle->stepper->setIncrement(1.0);
        angle->slider->setPageStep(kAngleAlternateIncrement);
    }
    // The shadow angle's stepper may go past a full turn, while the gradient's stops at 360. Both
    // sliders end at 360.
    _angle.stepper->setMaximum(kNoLimit);
    _gradientAngle.stepper->setMaximum(kAngleSliderMaximum);

    auto radius = std::make_unique<CCPercentFormatter>();
    // Removes the formatter's upper bound, as a radius may exceed 100 percent; the slider alone
    // reaches 150.
    radius->setMaximum(std::nullopt);
    _gradientRadius.field->setFormatter(std::move(radius));
    setMinMaxRelatedControls(_gradientRadius.field, _gradientRadius.stepper, 0.0, kNoLimit, 0.01);

    // Blend: shown unscaled with a percent sign, −100 … 100.
    auto blend = std::make_unique<CCPercentFormatter>();
    blend->setFactor(1.0);
    _gradientColorWidth.field->setFormatter(std::move(blend));
    setMinMaxRelatedControls(_gradientColorWidth.field, _gradientColorWidth.stepper, -kBlendLimit, kBlendLimit, 1.0);

    auto width = std::make_unique<CCPointsFormatter>();
    width->setFormat(kOutlineWidthFormat);
    _lineWidth.field->setFormatter(std::move(width));
    // The lower limit is 0.01, not zero; a line is turned off with its check box, not by its
    // width.
    setMinMaxRelatedControls(_lineWidth.field, _lineWidth.stepper, kOutlineWidthMinimum, kNoLimit, 0.25);

    for (const ValueRow* points : { &_offset, &_blurRadius }) {
        points->field->setFormatter(std::make_unique<CCPointsFormatter>());
        setMinMaxRelatedControls(points->field, points->stepper, 0.0, kNoLimit, 1.0);
    }
}

// Must run after the sections are built, as the widgets are addressed by their tags.
void CCDGraphicSubView::setLabels()
{
    for (const Label& l : kLabels)
        setLableWithKey(QString::fromLatin1(l.key), l.header, l.tag);
}

// The check boxes and pop-ups are connected through clicked and activated, which setChecked and
// setCurrentIndex do not emit. The show methods can therefore set them freely, whereas sliders
// report valueChanged for changes made in code too and need a signal blocker.
void CCDGraphicSubView::connectActions()
{
    connect(_fillCheckBox, &QCheckBox::clicked, this, &CCDGraphicSubView::fillCheckBoxAction);
    connect(_fillStylePopup, &QComboBox::activated, this, &CCDGraphicSubView::fillStylePopupAction);
    connect(_scaleStyle, &QComboBox::activated, this, &CCDGraphicSubView::scaleStylePopupAction);
    connect(_browseButton, &QPushButton::clicked, this, &CCDGraphicSubView::browseButtonPopupAction);
    // The browse button reaches the same action through sendAction, so a picture set in the view
    // and one chosen from a file take one path to the canvas.
    _imageContainer->setAction([this] { maskContainerAction(); });
    connect(_gradientSwapColors, &QPushButton::clicked, this, &CCDGraphicSubView::gradientSwapAction);
    connect(_lineCheckBox, &QCheckBox::clicked, this, &CCDGraphicSubView::lineCheckBoxAction);
    connect(_lineStylePopup, &QComboBox::activated, this, &CCDGraphicSubView::lineStylePopup);
    connect(_enableShadow, &QCheckBox::clicked, this, &CCDGraphicSubView::shadowEnableAction);

    // Colour wells: straight to the canvas's colour actions.
    const std::pair<CCColorWell*, void (CCCoreDocView::*)(QObject*)> wells[] = {
        { _fillColorWell, &CCCoreDocView::setFillColorAction },
        { _lineColorWell, &CCCoreDocView::setStrokeColorAction },
        { _shadowColorWell, &CCCoreDocView::setShadowColorAction },
        { _gradientFillFirstColorWell, &CCCoreDocView::setFirstGradientColorAction },
        { _gradientFillSecondColorWell, &CCCoreDocView::setSecondGradientColorAction },
    };
    // The view is tested when the action fires, not when it is connected, because the pane can
    // lose or change its view later. The init-captures copy the structured bindings, which C++17
    // lambdas cannot capture by name.
    for (const auto& [well, action] : wells)
        connect(well, &CCColorWell::action, this, [this, well = well, action = action] {
            if (_docView)
                (_docView->*action)(well);
        });

    // Value rows: the field and the stepper send themselves, the slider
    // its value in document units.
    using PaneAction = void (CCDGraphicSubView::*)(QObject*);
    // The scale must be the one passed to showValueRow for the same row, otherwise a slider would
    // send a different value than it shows. Line width is left out because its slider positions do
    // not map to widths by a plain factor.
    const std::tuple<ValueRow*, double, PaneAction> rows[] = {
        { &_fillOpacity, kPercentScale, &CCDGraphicSubView::fillOpacityAction },
        { &_gradientAngle, kUnitScale, &CCDGraphicSubView::gradientAngleAction },
        { &_gradientColorWidth, kUnitScale, &CCDGraphicSubView::gradientColorWidthAction },
        { &_gradientRadius, kPercentScale, &CCDGraphicSubView::gradientRadiusAction },
        { &_offset, kUnitScale, &CCDGraphicSubView::shadowOffsetAction },
        { &_angle, kUnitScale, &CCDGraphicSubView::shadowAngleAction },
        { &_blurRadius, kUnitScale, &CCDGraphicSubView::shadowBlurRadiusAction },
    };
    // The lambdas capture the widget pointers, the scale and the action by value, since this table
    // is gone once the method returns.
    for (const auto& [row, scale, action] : rows) {
        CCNumberField* field = row->field;
        CCStepper* stepper = row->stepper;
        QSlider* slider = row->slider;
        connect(field, &CCNumberField::action, this, [this, field, action = action] { (this->*action)(field); });
        connect(stepper, &CCStepper::action, this, [this, stepper, action = action] { (this->*action)(stepper); });
        // The pane sets its sliders with their signals blocked: a change
        // seen here is the user's.
        connect(slider, &QSlider::valueChanged, this,
            [this, slider, scale = scale, action = action] { sendSliderValue(slider, scale, action); });
    }
    connect(_lineWidth.field, &CCNumberField::action, this, [this] { lineWidthAction(_lineWidth.field); });
    connect(_lineWidth.stepper, &CCStepper::action, this, [this] { lineWidthAction(_lineWidth.stepper); });
    // Goes through its own slot, which turns the position into a width before joining
    // lineWidthAction.
    connect(_lineWidth.slider, &QSlider::valueChanged, this, &CCDGraphicSubView::lineWidthSliderAction);
    connect(_gradientOffsetSlider, &QSlider::valueChanged, this, &CCDGraphicSubView::gradientOffsetSliderAction);
}

// ---- Pane answers -----------------------------------------------------------

QString CCDGraphicSubView::paneName()
{
    return Localization::text("Fill & Shadow");
}

// Answers with the static paneName, so the title is the same whether or not a pane has been built.
QString CCDGraphicSubView::displayName() const
{
    return paneName();
}

QString CCDGraphicSubView::paneIdentifier()
{
    // A fixed string, unlike paneName, whose result depends on the language.
    return QStringLiteral("PropGraphicToolbarItemIdentifier");
}

QString CCDGraphicSubView::toolBarIdentifier() const
{
    return paneIdentifier();
}

QString CCDGraphicSubView::paneImageName()
{
    return QStringLiteral("inspector_graphic");
}

QString CCDGraphicSubView::toolBarImageName() const
{
    return paneImageName();
}

// Covers the gradient wells as well; notGradientColorActive is the narrower test for the fill,
// line and shadow wells.
bool CCDGraphicSubView::colorActive() const
{
    return notGradientColorActive() || _gradientFillFirstColorWell->isActive()
        || _gradientFillSecondColorWell->isActive();
}

bool CCDGraphicSubView::notGradientColorActive() const
{
    return _fillColorWell->isActive() || _lineColorWell->isActive() || _shadowColorWell->isActive();
}

// ---- Showing the selection --------------------------------------------------

void CCDGraphicSubView::updateWithView(CCDDocView* view)
{
    CCDPropertiesSubView::updateWithView(view);
    // Stays empty without a view, or when the view lacks its core view or document. The pane is
    // then shown from an empty collection instead of keeping the last selection's state.
    std::vector<CFTComponent*> components;
    if (view && view->ftCoreView() && view->ftCoreDoc())
        components = view->respondingComponentsForSituation(ftStylingSituation);
    // One snapshot feeds the three sections, so they describe the same selection.
    const FillShadowSelection s = FillShadowSelection::collect(components);
    showFill(s);
    showLine(s);
    showShadow(s);
}

void CCDGraphicSubView::showValueRow(const ValueRow& row, const QVariantList& values, bool enabled, double sliderScale)
{
    // Valid when the selection has one value to show. With opacities 0.2 and 0.8 the field gets an
    // invalid value, the slider goes to 20 for the first object, and the stepper is disabled
    // because it has no single value to step from.
    const QVariant single = composedValue(values);
    row.field->setObjectValue(single);
    row.field->setEnabled(enabled);
    if (row.slider) {
        // Without the blocker, setValue would emit valueChanged, and showing the selection would
        // write the slider's rounded value back to the document.
        const QSignalBlocker quiet(row.slider);
        if (!values.isEmpty())
            row.slider->setValue(sliderValue(values, sliderScale));
        row.slider->setEnabled(enabled);
    }
    // Without a single value the stepper keeps its old number, which is harmless to the user as
    // the next line disables it.
    if (single.isValid())
        row.stepper->setValue(single.toDouble());
    row.stepper->setEnabled(enabled && single.isValid());
}

void CCDGraphicSubView::showFill(const FillShadowSelection& s)
{
    _fillCheckBox->setEnabled(FillShadowSelection::anyYes(s.canFill));
    // A mixed selection composes to an invalid value, for which toBool gives false, so the box is
    // then shown unchecked.
    _fillCheckBox->setChecked(composedValue(s.filled).toBool());
    // Depends on objects that are filled now, while the check box above depends on those that
    // could be.
    _fillStylePopup->setEnabled(FillShadowSelection::anyYes(s.filled));
    // Each kind is offered only where some filled object supports it.
    if (auto* model = qobject_cast<QStandardItemModel*>(_fillStylePopup->model()))
        for (int i = 0; i < _fillStylePopup->count(); ++i)
            model->item(i)->setEnabled(s.supportedTypes.count(_fillStylePopup->itemData(i).toInt()) > 0);
    // A mixed selection clears the pop-up instead of naming one object's kind.
    selectItemWithValue(_fillStylePopup, composedValue(s.fillTypes));
    showFillTab(s);
    showColorFill(s);
    showPictureFill(s);
    showGradientFill(s);
}

void CCDGraphicSubView::showFillTab(const FillShadowSelection& s)
{
    const int shown = _fillStyleTabView->currentWidget()->property("identifier").toInt();
    // The tab in front stays while it suits part of the selection, so the user's choice of tab
    // survives the frequent updates. With no tabs to offer, nothing moves either.
    if (s.tabs.empty() || s.tabs.count(shown))
        return;
    // Takes the first wanted tab. If Color is in front and the set holds just the picture tab, the
    // loop finds the page with that identifier and raises it.
    const int wanted = *s.tabs.begin();
    for (int i = 0; i < _fillStyleTabView->count(); ++i)
        if (_fillStyleTabView->widget(i)->property("identifier").toInt() == wanted)
            _fillStyleTabView->setCurrentIndex(i);
}

void CCDGraphicSubView::showColorFill(const FillShadowSelection& s)
{
    const bool colour = s.hasType(fiSolid);
    // Enabled when some object has a solid fill, even if others are filled differently.
    showValueRow(_fillOpacity, s.opacity, colour, kPercentScale);
    setColorForColorWell(composedValue(s.fillColor).value<QColor>(), _fillColorWell, kMixedColour);
    _fillColorWell->setEnabled(colour);
}

void CCDGraphicSubView::showPictureFill(const FillShadowSelection& s)
{
    const bool picture = s.hasType(fiPicture);
    _browseButton->setEnabled(picture);
    _imageContainer->setEnabled(picture);
    _scaleStyle->setEnabled(picture);
    // Goes through setMaskImage alone; the canvas is told of a picture by sendAction, which is not
    // called here.
    _imageContainer->setMaskImage(s.singlePicture());
    // A tiled picture (or a mixed selection) selects no scale item.
    selectItemWithValue(_scaleStyle, composedValue(s.scaleStyle));
}

void CCDGraphicSubView::showGradientFill(const FillShadowSelection& s)
{
    const bool gradient = s.hasType(fiLinearGradient) || s.hasType(fiRadialGradient);
    setColorForColorWell(
        composedValue(s.firstGradientColor).value<QColor>(), _gradientFillFirstColorWell, kMixedColour);
    setColorForColorWell(
        composedValue(s.secondGradientColor).value<QColor>(), _gradientFillSecondColorWell, kMixedColour);
    for (QWidget* control : std::initializer_list<QWidget*> {
             _gradientFillFirstColorWell, _gradientFillSecondColorWell, _gradientSwapColors, _gradientOffsetSlider })
        control->setEnabled(gradient);
    showValueRow(_gradientAngle, s.gradientAngle, gradient, kUnitScale);
    {
        // Blocked for the same reason as in showValueRow: a change made here must not come back as
        // gradientOffsetSliderAction.
        const QSignalBlocker quiet(_gradientOffsetSlider);
        if (!s.gradientCentre.isEmpty())
            _gradientOffsetSlider->setValue(sliderValue(s.gradientCentre, kUnitScale));
    }
    // The view of the kind shown stays while the selection has that kind.
    const int current = _gradientRadialSpecificView->isHidden() ? fiLinearGradient : fiRadialGradient;
    // Switches only when the selection has gradients and none is of the kind in view. With both
    // kinds selected the current view stays; with no gradient at all nothing changes.
    if (!s.gradientTypes.empty() && !s.gradientTypes.count(current)) {
        const bool radial = *s.gradientTypes.begin() == fiRadialGradient;
        _gradientRadialSpecificView->setVisible(radial);
        _gradientLinerSpecificView->setVisible(!radial);
    }
    // Blend and radius are enabled by their own kind, not by the common gradient flag, so the row
    // in view is off when the selection has no gradient of that kind.
    showValueRow(_gradientColorWidth, s.gradientBlend, s.hasType(fiLinearGradient), kUnitScale);
    showValueRow(_gradientRadius, s.gradientRadius, s.hasType(fiRadialGradient), kPercentScale);
}

void CCDGraphicSubView::showLine(const FillShadowSelection& s)
{
    const bool stroked = FillShadowSelection::anyYes(s.stroked);
    _lineCheckBox->setEnabled(FillShadowSelection::anyYes(s.canStroke));
    _lineCheckBox->setChecked(composedValue(s.stroked).toBool());
    setColorForColorWell(composedValue(s.strokeColor).value<QColor>(), _lineColorWell, kMixedColour);
    _lineColorWell->setEnabled(stroked);
    // This first places the slider by the plain width, which is not its tick. The block below must
    // follow it to set the right position; the field and the stepper keep the real width.
    showValueRow(_lineWidth, s.strokeWidth, stroked, kUnitScale);
    // The width slider sits at the tick of the width's position.
    {
        const QSignalBlocker quiet(_lineWidth.slider);
        if (!s.strokeWidth.isEmpty())
            _lineWidth.slider->setValue(sliderPositionForLineWidth(
                s.strokeWidth.front().toDouble(), _lineWidth.slider->minimum(), _lineWidth.slider->maximum()));
    }
    _lineStylePopup->setEnabled(stroked);
    selectItemWithValue(_lineStylePopup, composedValue(s.lineStyle));
}

void CCDGraphicSubView::showShadow(const FillShadowSelection& s)
{
    // Colour, distance, angle and blur need an object that has a shadow now, while the check box
    // needs one that can have it.
    const bool shadowed = FillShadowSelection::anyYes(s.hasShadow);
    _enableShadow->setEnabled(FillShadowSelection::anyYes(s.canShadow));
    _enableShadow->setChecked(composedValue(s.hasShadow).toBool());
    setColorForColorWell(composedValue(s.shadowColor).value<QColor>(), _shadowColorWell, kMixedColour);
    _shadowColorWell->setEnabled(shadowed);
    showValueRow(_offset, s.shadowDistance, shadowed, kUnitScale);
    showValueRow(_angle, s.shadowAngle, shadowed, kUnitScale);
    showValueRow(_blurRadius, s.shadowBlur, shadowed, kUnitScale);
}

// ---- Actions ------------------------------------------------------------------

void CCDGraphicSubView::rebuild()
{
    // Reads the selection again after a change, so the field, slider and stepper of a row agree
    // whichever of them was used. A null view is fine here, as updateWithView accepts it.
    updateWithView(_docView);
}

void CCDGraphicSubView::sendSliderValue(QSlider* slider, double scale, void (CCDGraphicSubView::*action)(QObject*))
{
    int value = slider->value();
    // Angles step by 45 degrees while Alt is held.
    const bool angle = slider == _gradientAngle.slider || slider == _angle.slider;
    if (angle && (QGuiApplication::keyboardModifiers() & Qt::AltModifier)) {
        // The division is done in double so that it rounds to the nearest step: 100 gives 2.22 and
        // becomes 90, 113 gives 2.51 and becomes 135.
        value = int(std::lround(double(value) / kAngleAlternateIncrement)) * kAngleAlternateIncrement;
        // Moving the handle to the rounded angle would emit valueChanged and enter this method
        // again.
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
    }
    // Converts back to document units, so 37 on the opacity slider is sent as 0.37. The sender
    // lives on the stack and is valid only during the action call.
    CCValueSender sender(value / scale, slider->property("tag").toInt());
    (this->*action)(&sender);
}

void CCDGraphicSubView::fillCheckBoxAction()
{
    if (_docView)
        _docView->setFilledAction(_fillCheckBox);
}

void CCDGraphicSubView::fillStylePopupAction()
{
    if (_docView)
        _docView->setFillingTypeAction(_fillStylePopup);
    // The new kind changes which tab, gradient view and rows apply, so the whole pane is shown
    // again.
    rebuild();
}

void CCDGraphicSubView::fillOpacityAction(QObject* sender)
{
    if (_docView)
        _docView->setFillColorOpacityAction(sender);
    rebuild();
}

void CCDGraphicSubView::scaleStylePopupAction()
{
    if (_docView)
        _docView->setFillImageStyleAction(_scaleStyle);
}

void CCDGraphicSubView::maskContainerAction()
{
    // The image view itself is the sender, so it must already hold the new picture when this runs.
    if (_docView)
        _docView->setFillImageAction(_imageContainer);
}

void CCDGraphicSubView::gradientAngleAction(QObject* sender)
{
    if (_docView)
        _docView->setGradientAngleAction(sender);
    rebuild();
}

void CCDGraphicSubView::gradientOffsetSliderAction()
{
    // Sent as the whole number from 0 to 100, without a scale, to match how showGradientFill reads
    // the centre.
    CCValueSender sender(double(_gradientOffsetSlider->value()));
    if (_docView)
        _docView->setGradientOffsetAction(&sender);
    rebuild();
}

void CCDGraphicSubView::gradientSwapAction()
{
    // The two wells are not exchanged here; they take their colours from the document when the
    // selection is next shown.
    if (_docView)
        _docView->swapGradientColorAction(_gradientSwapColors);
}

void CCDGraphicSubView::gradientColorWidthAction(QObject* sender)
{
    if (_docView)
        _docView->setGradientWidthAction(sender);
    rebuild();
}

void CCDGraphicSubView::gradientRadiusAction(QObject* sender)
{
    if (_docView)
        _docView->setGradientRadiusAction(sender);
    rebuild();
}

void CCDGraphicSubView::lineCheckBoxAction()
{
    if (_docView)
        _docView->setStrokedAction(_lineCheckBox);
}

// Shared by the field, the stepper and, through a CCValueSender, the slider, so the sender differs
// from call to call.
void CCDGraphicSubView::lineWidthAction(QObject* sender)
{
    if (_docView)
        _docView->setStrokeWidthAction(sender);
    rebuild();
}

void CCDGraphicSubView::lineWidthSliderAction()
{
    // The value sent is the width that belongs to the tick. The rebuild in lineWidthAction then
    // maps the stored width back to a position with the slider's signals blocked, which ends the
    // round trip.
    CCValueSender width(lineWidthForSliderPosition(_lineWidth.slider->value()));
    lineWidthAction(&width);
}

void CCDGraphicSubView::lineStylePopup()
{
    if (_docView)
        _docView->setStrokeStyleAction(_lineStylePopup);
}

void CCDGraphicSubView::shadowEnableAction()
{
    if (_docView)
        _docView->setShadowAction(_enableShadow);
}

void CCDGraphicSubView::shadowOffsetAction(QObject* sender)
{
    if (_docView)
        _docView->setShadowOffsetDistanceAction(sender);
    rebuild();
}

void CCDGraphicSubView::shadowAngleAction(QObject* sender)
{
    if (_docView)
        _docView->setShadowOffsetAngleAction(sender);
    rebuild();
}

void CCDGraphicSubView::shadowBlurRadiusAction(QObject* sender)
{
    if (_docView)
        _docView->setShadowBlurRadiusAction(sender);
    rebuild();
}

void CCDGraphicSubView::browseButtonPopupAction()
{
    // Starts at the last picture used if it still exists, otherwise in the home folder, which also
    // covers the first use in this pane.
    const QString start = !_lastPath.isEmpty() && QFileInfo::exists(_lastPath) ? _lastPath : QDir::homePath();
    const QStringList chosen = Prompter::shared().openPaths(Localization::text("Browse..."), start);
    // An empty list means nothing was chosen, and the present picture stays.
    if (chosen.isEmpty())
        return;
    const QString path = chosen.front();
    const CCCoreDocView::Image picture = CCDDocView::imageForFile(path);
    // A file that yields no image changes neither the fill nor the remembered path.
    if (!picture)
        return;
    // The picture must be in the view before sendAction, because maskContainerAction passes the
    // view to the canvas as the sender.
    _imageContainer->setMaskImage(picture);
    _imageContainer->sendAction();
    // Remembered only after an image has been loaded, so a failed choice does not become the next
    // starting point.
    _lastPath = path;
}
