// The inspector's Image pane.
#include "canvas/CCDImageSubView.h"

#include "canvas/CCColorWell.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDMaskCatalog.h"
#include "canvas/CCMaskImageView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/CCValueSender.h"
#include "canvas/ImageSelectionValues.h"
#include "canvas/InspectorFunctions.h"
#include "canvas/PaneCommands.h"
#include "kernel/foundation/CCNumberFormatter.h"
#include "kernel/foundation/CCPercentFormatter.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"
#include "platform/UndoScope.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include <cmath>

namespace {

// Each tag links a control to its text: buildControls stores it in the control's "tag" property,
// and setLabels passes the same constant to setLableWithKey. A new labelled control needs an entry
// in both places.
enum LabelTag {
    kTintBox = 10,
    kMaskBox = 11,
    kOpacityLabel = 13,
    kTileBox = 14,
    kReplaceBox = 15,
    kEditButton = 16,
    kGenerateButton = 17,
    kBrowseButton = 28,
};

constexpr double kOpacityIncrement = 0.01;
constexpr double kTileIncrement = 0.01;
// Serves twice: as the lower limit of the tile field and stepper, and, multiplied by
// tileSliderScale, as the left end of the tile slider.
constexpr double kSmallestTileSize = 1.0;
// The opacity slider counts whole hundredths of the 0 to 1 opacity, so position 45 sends 45 / 100
// = 0.45.
constexpr int kOpacitySliderScale = 100;

// Makes the box without a text, since setLabels supplies that later through the tag.
QCheckBox* checkBox(QWidget* parent, const char* name, int tag)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setProperty("tag", tag);
    return box;
}

// A field with its stepper in one row.
QWidget* fieldRow(QWidget* parent, QWidget* slider, CCNumberField* field, CCStepper* stepper)
{
    // The callers create the three controls with the pane as parent; adding them to this layout
    // moves them under the holder, which then owns them. The slider has the stretch factor, so it
    // takes the width that the field and stepper leave.
    auto* holder = new QWidget(parent);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(3);
    line->addWidget(slider, 1);
    line->addWidget(field);
    line->addWidget(stepper);
    return holder;
}

} // namespace

// The order matters: setLabels and updateWithView need the controls that buildControls makes, and
// adjustSize needs the texts that setLabels gives. The last call puts the pane in its state
// without a canvas. It also runs the mask catalog's setup, so the mask folder is already read
// while the pane is being built.
CCDImageSubView::CCDImageSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    buildControls();
    setLabels();
    adjustSize();
    updateWithView(nullptr);
}

CCDImageSubView::~CCDImageSubView() = default;

QString CCDImageSubView::paneName()
{
    return Localization::text("Image");
}

QString CCDImageSubView::displayName() const
{
    return paneName();
}

QString CCDImageSubView::paneIdentifier()
{
    return QStringLiteral("PropImageToolbarItemIdentifier");
}

QString CCDImageSubView::toolBarIdentifier() const
{
    return paneIdentifier();
}

QString CCDImageSubView::paneImageName()
{
    return QStringLiteral("inspector_picture");
}

QString CCDImageSubView::toolBarImageName() const
{
    return paneImageName();
}

bool CCDImageSubView::colorActive() const
{
    return _tintColorWell->isActive();
}

bool CCDImageSubView::notGradientColorActive() const
{
    return false;
}

// ---- Set-up ---------------------------------------------------------------------------

void CCDImageSubView::buildControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    int row = 0;

    _tintCheckbox = checkBox(this, "tintCheckbox", kTintBox);
    // The check boxes use clicked, not toggled: clicked stays silent when updateWithView calls
    // setChecked, so showing a selection does not send a command back to the canvas.
    connect(_tintCheckbox, &QCheckBox::clicked, this, &CCDImageSubView::tintCheckboxAction);
    _tintColorWell = new CCColorWell(this);
    _tintColorWell->setObjectName(QStringLiteral("tintColorWell"));
    connect(_tintColorWell, &CCColorWell::action, this, &CCDImageSubView::tintColorAction);
    grid->addWidget(_tintCheckbox, row, 0);
    grid->addWidget(_tintColorWell, row++, 1, Qt::AlignLeft);

    _maskCheckbox = checkBox(this, "maskCheckbox", kMaskBox);
    connect(_maskCheckbox, &QCheckBox::clicked, this, &CCDImageSubView::maskCheckboxAction);
    grid->addWidget(_maskCheckbox, row++, 0, 1, 2);

    // The catalog scrolls inside two rows of cells.
    _maskImageMatrix = new CCDMaskCatalog;
    _maskImageMatrix->setObjectName(QStringLiteral("maskImageMatrix"));
    // The catalog reports a choice through a plain callback instead of a signal. Capturing this is
    // sound because the catalog belongs to the pane's scroll area and goes away with it.
    _maskImageMatrix->setAction([this] { maskImageMatrixAction(); });
    mCatalogScroll = new QScrollArea(this);
    mCatalogScroll->setObjectName(QStringLiteral("maskCatalogScroll"));
    // The catalog is created without a parent; the scroll area takes ownership of it here.
    mCatalogScroll->setWidget(_maskImageMatrix);
    // The catalog keeps the size its own layout gives it. If the area resized it to the viewport,
    // there would be no overflowing rows to scroll.
    mCatalogScroll->setWidgetResizable(false);
    mCatalogScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mCatalogScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The extra 20 leaves room beside the three columns for the vertical bar, which stays visible;
    // the horizontal bar is switched off, so a narrower area would cut off the last column.
    mCatalogScroll->setFixedSize(CCDMaskCatalog::columns * CCDMaskCatalog::cellWidth + 20,
        2 * CCDMaskCatalog::cellHeight + 4);
    grid->addWidget(mCatalogScroll, row++, 0, 1, 2);

    auto* custom = new QWidget(this);
    auto* customRow = new QHBoxLayout(custom);
    customRow->setContentsMargins(0, 0, 0, 0);
    _customMaskImageView = new CCMaskImageView(custom);
    _customMaskImageView->setObjectName(QStringLiteral("customMaskImageView"));
    _customMaskImageView->setFixedSize(CCDMaskCatalog::cellWidth, CCDMaskCatalog::cellHeight);
    _customMaskImageView->setAction([this] { maskImageCustomAction(); });
    _browseButton = new QPushButton(custom);
    _browseButton->setObjectName(QStringLiteral("browseButton"));
    _browseButton->setProperty("tag", int(kBrowseButton));
    connect(_browseButton, &QPushButton::clicked, this, &CCDImageSubView::openMaskImage);
    customRow->addWidget(_customMaskImageView);
    customRow->addWidget(_browseButton, 0, Qt::AlignBottom);
    customRow->addStretch();
    grid->addWidget(custom, row++, 0, 1, 2);

    // Opacity in percent.
    auto* opacityLabel = new QLabel(this);
    opacityLabel->setProperty("tag", int(kOpacityLabel));
    _opacitySlider = new QSlider(Qt::Horizontal, this);
    _opacitySlider->setObjectName(QStringLiteral("opacitySlider"));
    _opacitySlider->setRange(0, kOpacitySliderScale);
    // Sending on release turns a drag across many positions into one command instead of one per
    // position. The value sender lives on the stack, so whatever handles the command has to read
    // it before the call returns.
    connect(_opacitySlider, &QSlider::sliderReleased, this, [this] {
        CCValueSender value(double(_opacitySlider->value()) / kOpacitySliderScale);
        imageOpacityAction(&value);
    });
    _opacityTextField = new CCNumberField(this);
    _opacityTextField->setObjectName(QStringLiteral("opacityTextField"));
    _opacityTextField->setFormatter(std::make_unique<CCPercentFormatter>());
    _opacityTextField->setFixedWidth(56);
    _opacityStepper = new CCStepper(this);
    _opacityStepper->setObjectName(QStringLiteral("opacityStepper"));
    // The limits and the step are fractions, as the canvas command expects them, although the
    // field's formatter works in percent: 0.01 here is one percent.
    setMinMaxRelatedControls(_opacityTextField, _opacityStepper, 0.0, 1.0, kOpacityIncrement);
    connect(_opacityTextField, &CCNumberField::action, this, [this] { imageOpacityAction(_opacityTextField); });
    connect(_opacityStepper, &CCStepper::action, this, [this] { imageOpacityAction(_opacityStepper); });
    grid->addWidget(opacityLabel, row++, 0, 1, 2);
    grid->addWidget(fieldRow(this, _opacitySlider, _opacityTextField, _opacityStepper), row++, 0, 1, 2);

    // Tiling and the tile size.
    _tileCheckbox = checkBox(this, "tileCheckbox", kTileBox);
    connect(_tileCheckbox, &QCheckBox::clicked, this, &CCDImageSubView::tileImage);
    _tileSlider = new QSlider(Qt::Horizontal, this);
    _tileSlider->setObjectName(QStringLiteral("tileSlider"));
    // The range runs from 1.0 × 100 = 100 to 10.0 × 100 = 1000, and the release handler below
    // divides by the same scale, so position 250 sends 2.5.
    _tileSlider->setRange(int(kSmallestTileSize * tileSliderScale), int(largestSliderTileSize * tileSliderScale));
    connect(_tileSlider, &QSlider::sliderReleased, this, [this] {
        CCValueSender value(double(_tileSlider->value()) / tileSliderScale);
        tileAction(&value);
    });
    _tileTextField = new CCNumberField(this);
    _tileTextField->setObjectName(QStringLiteral("tileTextField"));
    auto tileFormatter = std::make_unique<CCNumberFormatter>();
    tileFormatter->setFormat(QStringLiteral("0.000"));
    _tileTextField->setFormatter(std::move(tileFormatter));
    _tileTextField->setFixedWidth(56);
    _tileStepper = new CCStepper(this);
    _tileStepper->setObjectName(QStringLiteral("tileStepper"));
    // The field and stepper have no upper limit, unlike the slider, so sizes above 10 can be
    // entered here.
    setMinMaxRelatedControls(_tileTextField, _tileStepper, kSmallestTileSize, kNoLimit, kTileIncrement);
    connect(_tileTextField, &CCNumberField::action, this, [this] { tileAction(_tileTextField); });
    connect(_tileStepper, &CCStepper::action, this, [this] { tileAction(_tileStepper); });
    grid->addWidget(_tileCheckbox, row++, 0, 1, 2);
    grid->addWidget(fieldRow(this, _tileSlider, _tileTextField, _tileStepper), row++, 0, 1, 2);

    _replaceImageCheckbox = checkBox(this, "replaceImageCheckbox", kReplaceBox);
    connect(_replaceImageCheckbox, &QCheckBox::clicked, this, &CCDImageSubView::replaceImageCheckboxAction);
    grid->addWidget(_replaceImageCheckbox, row++, 0, 1, 2);

    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    _cropButton = new QPushButton(buttons);
    _cropButton->setObjectName(QStringLiteral("cropButton"));
    _cropButton->setProperty("tag", int(kEditButton));
    connect(_cropButton, &QPushButton::clicked, this, &CCDImageSubView::editImage);
    _generateButton = new QPushButton(buttons);
    _generateButton->setObjectName(QStringLiteral("generateButton"));
    _generateButton->setProperty("tag", int(kGenerateButton));
    connect(_generateButton, &QPushButton::clicked, this, &CCDImageSubView::generateImage);
    buttonRow->addWidget(_cropButton);
    buttonRow->addWidget(_generateButton);
    buttonRow->addStretch();
    grid->addWidget(buttons, row++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedWidth(kPaneWidth);
}

void CCDImageSubView::setLabels()
{
    setLableWithKey(QStringLiteral("Tint image"), false, kTintBox);
    setLableWithKey(QStringLiteral("Mask image"), false, kMaskBox);
    setLableWithKey(QStringLiteral("Browse..."), false, kBrowseButton);
    setLableWithKey(QStringLiteral("Opacity"), false, kOpacityLabel);
    setLableWithKey(QStringLiteral("Tile"), false, kTileBox);
    setLableWithKey(QStringLiteral("Replace Image at Import"), false, kReplaceBox);
    setLableWithKey(QStringLiteral("Edit..."), false, kEditButton);
    setLableWithKey(QStringLiteral("Generate..."), false, kGenerateButton);
}

// ---- Reading the selection ------------------------------------------------------------

void CCDImageSubView::updateWithView(CCDDocView* view)
{
    CCDPropertiesSubView::updateWithView(view);
    // The cells must exist before selectCellByImage runs below, otherwise a catalog mask would
    // find no match and end up in the custom well. After the first call this returns at once, so
    // repeating it with each update costs little.
    _maskImageMatrix->setup();
    // Without a view or its core view an empty list is read, so the code below handles "no canvas"
    // and "nothing selected" in the same way and needs no separate branch.
    const ImageSelectionValues values = ImageSelectionValues::read(
        view && view->ftCoreView() ? view->respondingComponentsForSituation(1) : CCDDocView::ComponentList());
    const bool pictures = values.hasPicture;

    _tintCheckbox->setEnabled(pictures);
    _tintCheckbox->setChecked(values.tinted.isValid() && values.tinted.toBool());
    // The well follows anyTinted rather than the presence of pictures: with untinted pictures
    // alone the check box can be used but the well cannot. Half-transparent white is handed over
    // as the fallback colour.
    _tintColorWell->setEnabled(values.anyTinted);
    setColorForColorWell(values.tintColor.value<QColor>(), _tintColorWell, QColor::fromRgbF(1.0, 1.0, 1.0, 0.5));

    _maskCheckbox->setEnabled(pictures);
    _maskCheckbox->setChecked(values.masked.isValid() && values.masked.toBool());
    _maskImageMatrix->setEnabled(pictures);
    _customMaskImageView->setEnabled(pictures);
    // A mask is shown in one place at a time. If a cell matches, the custom well is cleared; if
    // none does, the catalog has dropped its selection and the well takes the mask, which is null
    // when there is none to show.
    if (_maskImageMatrix->selectCellByImage(values.mask))
        _customMaskImageView->selectCellByImage(nullptr);
    else
        _customMaskImageView->selectCellByImage(values.mask);

    _opacitySlider->setEnabled(pictures);
    // The slider has no empty state, so it takes anyOpacity and keeps its old position when even
    // that is invalid. The field and stepper below use the stricter values.opacity.
    if (values.anyOpacity.isValid()) {
        const QSignalBlocker quiet(_opacitySlider);
        // Rounding matters because the product can fall just short of a whole number: 0.29 × 100
        // gives 28.999… in double arithmetic, which a plain cast would turn into 28 instead of 29.
        _opacitySlider->setValue(int(std::lround(values.anyOpacity.toDouble() * kOpacitySliderScale)));
    }
    _opacityTextField->setEnabled(pictures);
    _opacityTextField->setObjectValue(values.opacity);
    // The stepper needs one value to step from, so it is off without one. The field stays usable
    // whenever there are pictures, so a new opacity can still be typed for all of them.
    _opacityStepper->setEnabled(values.opacity.isValid());
    if (values.opacity.isValid())
        _opacityStepper->setValue(values.opacity.toDouble());

    _tileCheckbox->setEnabled(pictures);
    _tileCheckbox->setChecked(values.tiled.isValid() && values.tiled.toBool());
    _tileSlider->setEnabled(values.anyTiled);
    _tileTextField->setEnabled(values.anyTiled);
    if (values.anyTileSize.isValid()) {
        const QSignalBlocker quiet(_tileSlider);
        // QSlider clamps to its range: a tile size of 25 asks for position 2500 and shows at 1000,
        // while the field still displays 25.
        _tileSlider->setValue(int(std::lround(values.anyTileSize.toDouble() * tileSliderScale)));
    }
    _tileTextField->setObjectValue(values.tileSize);
    // A size of 0 lies below the smallest tile size of 1, so it is treated like a missing value
    // and the stepper is switched off rather than set to it.
    const bool singleTile = values.tileSize.isValid() && values.tileSize.toDouble() != 0.0;
    _tileStepper->setEnabled(singleTile);
    if (singleTile)
        _tileStepper->setValue(values.tileSize.toDouble());

    _replaceImageCheckbox->setChecked(values.replaceable.isValid() && values.replaceable.toBool());
    _cropButton->setEnabled(values.singleFillingPicture);
    _generateButton->setEnabled(view != nullptr);
}

// ---- Actions --------------------------------------------------------------------------

bool CCDImageSubView::sendToCanvas(const char* command, QObject* sender)
{
    // Except for generateImage, the pane's actions reach the canvas through here. The command
    // names are plain strings, so a misspelt one is not caught when compiling.
    return sendPaneCommand(_docView, command, sender);
}

// Reads the selection again after a value was sent, so that the slider, field and stepper of a row
// agree whichever of them made the change.
void CCDImageSubView::rebuild()
{
    updateWithView(_docView);
}

void CCDImageSubView::tintCheckboxAction()
{
    sendToCanvas("setTintedAction:", _tintCheckbox);
}

void CCDImageSubView::tintColorAction()
{
    sendToCanvas("setTintImageColorAction:", _tintColorWell);
}

void CCDImageSubView::maskCheckboxAction()
{
    sendToCanvas("setMaskedAction:", _maskCheckbox);
}

void CCDImageSubView::applyMask(QObject* maskSender)
{
    // This check has to come first, because the undo manager is fetched through the view.
    if (!_docView)
        return;
    // The scope lasts until the function returns, so both commands below fall into it and are
    // undone together.
    UndoScope scope(_docView->undoManager());
    // This bare object stands in for a ticked check box. Sending _maskCheckbox itself would pass
    // on its current state, which may be off when a mask is picked.
    QObject on;
    on.setProperty("checked", true);
    sendToCanvas("setMaskedAction:", &on);
    sendToCanvas("setMaskAction:", maskSender);
}

void CCDImageSubView::maskImageMatrixAction()
{
    // This may load the full-size mask from disk. It is null when no cell is selected or the file
    // cannot be read, and the selection then stays untouched.
    const auto mask = _maskImageMatrix->maskImage();
    if (!mask)
        return;
    // The command receives just a QObject, so the mask travels as a property of the sender and
    // must be set before applyMask sends it.
    _maskImageMatrix->setProperty("maskImage", QVariant::fromValue(mask));
    applyMask(_maskImageMatrix);
}

void CCDImageSubView::maskImageCustomAction()
{
    if (_customMaskImageView->maskImage())
        applyMask(_customMaskImageView);
}

void CCDImageSubView::openMaskImage()
{
    // A cancelled prompt gives an empty list and ends the action; of several paths the first is
    // used.
    const QStringList paths = Prompter::shared().openPaths(Localization::text("Mask image"), QString());
    if (paths.isEmpty())
        return;
    const auto picture = PictureImage::fromFile(paths.front());
    if (!picture)
        return;
    // The whole path goes into the name, so star.png from two different folders gives two
    // different names.
    picture->setName(PictureNames::maskPrefix + paths.front());
    _customMaskImageView->setMaskImage(picture);
    _customMaskImageView->setImage(_customMaskImageView->maskImage());
    // Running the well's own action leads to maskImageCustomAction and applyMask, so a browsed
    // picture is applied just like one set in the well directly.
    _customMaskImageView->sendAction();
}

// The sender is the field, the stepper or the slider's temporary CCValueSender. The rebuild
// afterwards brings the other two controls to the new value.
void CCDImageSubView::imageOpacityAction(QObject* sender)
{
    sendToCanvas("setImageOpacityAction:", sender);
    rebuild();
}

void CCDImageSubView::tileImage()
{
    sendToCanvas("setTileAction:", _tileCheckbox);
}

void CCDImageSubView::tileAction(QObject* sender)
{
    sendToCanvas("setTileScaleAction:", sender);
    rebuild();
}

void CCDImageSubView::replaceImageCheckboxAction()
{
    sendToCanvas("setImageReplaceableFlagAction:", _replaceImageCheckbox);
}

void CCDImageSubView::editImage()
{
    sendToCanvas("openImageEditorDialog:", _cropButton);
}

void CCDImageSubView::generateImage()
{
    // This command goes to the shared command router instead of the canvas, with the button as its
    // sender.
    CommandRouter::shared().perform(QStringLiteral("generatorsBrowserViewGenerateButton:"), _generateButton);
}
