// The Design Element pane: its controls, their reading of the element and
// the size and margin actions. (The presets are in
// CCDDocumentSubViewPresets.cpp.)
#include "canvas/CCDDocumentSubView.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/InspectorFunctions.h"
#include "canvas/SenderValues.h"
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoScope.h"
#include "widgets/DesignElementImages.h"
#include "widgets/DesignElementMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

QString designElementImageNameForDocType(int documentType)
{
    return DesignElementImages::previewImageName(documentType);
}

namespace {

// The kind of "no element".
constexpr int kNoElement = dtUnknown;
// Lengths in points. showSizes starts the outer range 10 above the inner diameter and ends the
// inner range at two thirds of the outer one. A disc of 300 with a hole of 45 thus allows 55 to
// 425 outside and 3 to 200 inside.
constexpr double kDiscIncrement = 5.0;
constexpr double kMaxOuterDiameter = 425.0;
constexpr double kMinInnerDiameter = 3.0;
constexpr double kInnerToOuter = 2.0 / 3.0;
constexpr double kMinOuterOverInner = 10.0;
constexpr double kMinFoldLine = 2.0;

// The labels: tag, key, section header.
struct Label {
    int tag;
    const char* key;
    bool header;
};
// One text may stand under several tags, because each size tab has labels of its own. The tags
// must agree with those used in buildControls and buildSizeTabs; 6 and -2 belong to the check box
// and the layout button, which carry their tag as a property.
constexpr Label kLabels[] = {
    { 10, "Design Element", true },
    { 20, "Sizes", true },
    { 21, "Presets", false },
    { 3, "Margins", true },
    { 4, "Outer Diameter", false },
    { 23, "Outer Diameter", false },
    { 5, "Inner Diameter", false },
    { 24, "Inner Diameter", false },
    { 27, "Inner Diameter", false },
    { 25, "Width", false },
    { 29, "Width", false },
    { 32, "Width", false },
    { 26, "Height", false },
    { 30, "Height", false },
    { 33, "Height", false },
    { 28, "Corner Radius", false },
    { 34, "Corner Radius", false },
    { 35, "Corner Radius", false },
    { 31, "FoldLine", false },
    { 6, "Cause Text Wrap", false },
    { -2, "Change Layout...", false },
};

// The fixed limits: minimum, maximum, increment.
struct Limits {
    double minimum;
    double maximum;
    double increment;
};
// The business card ranges are fixed: buildSizeTabs sets them once and showSizes shows values
// without touching them.
constexpr Limits kBusinessCardHole { 3.0, 82.0, 5.0 };
constexpr Limits kBusinessCardWidth { 194.0, 280.0, 5.0 };
constexpr Limits kBusinessCardHeight { 84.0, 194.0, 5.0 };
constexpr Limits kBusinessCardCorner { 0.0, 50.4, 1.0 };
constexpr Limits kInsertSide { 3.0, 1699.0, 5.0 };
// The maximum is only a starting value. showSizes replaces it with half the shorter side of the
// element and keeps just the increment from here.
constexpr Limits kInsertCorner { 0.0, 50.4, 5.0 };

// The result is used directly as the page index of _sizesTabView, so the pages must be added in
// the order of these tab constants. A kind that is not listed, such as 1, 2 or 7, gives -1, and
// showSizes then disables the size controls.
int sizesTabOfKind(int kind)
{
    switch (kind) {
    case 3: case 9: case 17: case 25: case 26: case 27: case 28: case 29: case 33: case 34:
        return CCDDocumentSubView::DiscTab;
    case 18:
        return CCDDocumentSubView::BusinessCardTab;
    case 5: case 10: case 13: case 14: case 30: case 36: case 39:
        return CCDDocumentSubView::TrayInsertTab;
    case 0: case 4: case 6: case 8: case 11: case 12: case 15: case 16: case 31: case 32: case 35: case 37: case 38:
        return CCDDocumentSubView::CoverTab;
    default:
        return -1;
    }
}

// Discs whose sizes are shown but cannot be changed. Both this test and the next rely on the order
// of the enum values: a kind inserted between the two ends would be included without notice.
bool isDisabledDiscKind(int kind)
{
    return kind >= dtLightScribeFull && kind <= dtDiscT2;
}

// The narrower range, for which showMargins shows both margins as zero.
bool isLightScribeKind(int kind)
{
    return kind >= dtLightScribeFull && kind <= dtLightScribeTitle;
}

// Puts a field and its stepper side by side, with the field taking the spare width. The box starts
// without a parent and gets one from the layout it is added to; the field and stepper become its
// children.
QWidget* pair(CCNumberField* field, CCStepper* arrows)
{
    auto* box = new QWidget;
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addWidget(field, 1);
    line->addWidget(arrows);
    return box;
}

void setLimits(CCNumberField* field, CCStepper* arrows, const Limits& limits)
{
    setMinMaxRelatedControls(field, arrows, limits.minimum, limits.maximum, limits.increment);
}

// The field and its stepper show the value (none: empty).
void showValue(CCNumberField* field, CCStepper* arrows, const QVariant& value)
{
    // With no value the field becomes empty while the stepper keeps its last number, since an
    // invalid value would otherwise turn into 0 there.
    field->setObjectValue(value);
    if (value.isValid())
        arrows->setValue(value.toDouble());
}

// A length the field or stepper holds; none for an empty field.
std::optional<double> lengthOf(const QObject* sender)
{
    // Fields and steppers both offer their number as the objectValue property, so one action can
    // serve either. An empty field gives no length instead of 0, and the size and margin actions
    // then leave the element alone.
    const QVariant value = sender ? sender->property("objectValue") : QVariant();
    if (!value.isValid())
        return std::nullopt;
    return value.toDouble();
}

} // namespace

// ---- Set-up ----------------------------------------------------------------------------------

CCDDocumentSubView::CCDDocumentSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    // The order matters: labels and connections need the controls, the element menu needs its
    // popup, and updateWithView(nullptr) brings the pane into its state without an element. The
    // fixed size comes last, because sizeHint depends on the finished and labelled controls.
    buildControls();
    setLabels();
    connectActions();
    mCustomListObserver = NotificationCenter::defaultCenter().observe(
        QStringLiteral("Custom Desing List Changed"), {}, [this](const Notification&) { updateCustomDesignList(); });
    updateCustomDesignList();
    updateWithView(nullptr);
    setFixedSize(kPaneWidth, sizeHint().height());
}

CCDDocumentSubView::~CCDDocumentSubView()
{
    // The observer's function holds this pane, so it must be gone before the pane is, or the next
    // change of the custom list would call into a destroyed object.
    NotificationCenter::defaultCenter().remove(mCustomListObserver);
}

// Static, so the name can be had without building a pane; displayName gives the same text to
// callers that hold one. The identifier and the image name come in the same two forms.
QString CCDDocumentSubView::paneName()
{
    return Localization::text("Design Element");
}

QString CCDDocumentSubView::displayName() const
{
    return paneName();
}

QString CCDDocumentSubView::paneIdentifier()
{
    return QStringLiteral("PropDocumentToolbarItemIdentifier");
}

QString CCDDocumentSubView::toolBarIdentifier() const
{
    return paneIdentifier();
}

QString CCDDocumentSubView::paneImageName()
{
    return QStringLiteral("inspector_design");
}

QString CCDDocumentSubView::toolBarImageName() const
{
    return paneImageName();
}

void CCDDocumentSubView::buildControls()
{
    _paperPreview = new QLabel;
    _paperPreview->setObjectName(QStringLiteral("paperPreview"));
    // Half the image side plus 8 pixels. showKindAndPaper takes the 8 off again when it scales the
    // picture, which leaves a border of 4 on each side: an image side of 128 would give a label of
    // 72 and a picture of 64.
    _paperPreview->setFixedSize(DesignElementImages::kPreviewImageSide / 2 + 8, DesignElementImages::kPreviewImageSide / 2 + 8);
    _paperPreview->setAlignment(Qt::AlignCenter);
    _designElemPopup = new QToolButton;
    _designElemPopup->setObjectName(QStringLiteral("designElemPopup"));
    _designElemPopup->setPopupMode(QToolButton::InstantPopup);
    _designElemPopup->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The popup owns this menu for good. updateCustomDesignList empties and refills it and does
    // not put another in its place.
    _designElemPopup->setMenu(new QMenu(_designElemPopup));
    _designElemPopup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _designElemenTypeAndPaperName = new QLabel;
    _designElemenTypeAndPaperName->setObjectName(QStringLiteral("designElemenTypeAndPaperName"));
    _designElemenTypeAndPaperName->setWordWrap(true);
    // Room for the two lines that showKindAndPaper writes, type and media, so the layout does not
    // jump when the text is cleared.
    _designElemenTypeAndPaperName->setMinimumHeight(2 * fontMetrics().height());
    _changeLayoutButton = new QPushButton;
    _changeLayoutButton->setObjectName(QStringLiteral("changeLayoutButton"));
    // The same tag as the button's entry in kLabels, through which setLabels gives it its text.
    _changeLayoutButton->setProperty("tag", -2);
    _sizePresetsPopup = new QComboBox;
    _sizePresetsPopup->setObjectName(QStringLiteral("sizePresetsPopup"));
    _marginInnerDiameterTextField = lengthField("marginInnerDiameterTextField");
    _marginInnerDiameterStepper = namedStepper("marginInnerDiameterStepper");
    _marginOuterDiameterTextField = lengthField("marginOuterDiameterTextField");
    _marginOuterDiameterStepper = namedStepper("marginOuterDiameterStepper");
    _marginCauseTextWrap = new QCheckBox;
    _marginCauseTextWrap->setObjectName(QStringLiteral("marginCauseTextWrap"));
    _marginCauseTextWrap->setProperty("tag", 6);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 6, 8, 8);
    column->setSpacing(4);
    column->addWidget(taggedLabel(10));
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->addWidget(_paperPreview, 0, 0, 3, 1, Qt::AlignTop);
    top->addWidget(_designElemPopup, 0, 1);
    top->addWidget(_designElemenTypeAndPaperName, 1, 1);
    top->addWidget(_changeLayoutButton, 2, 1);
    top->setColumnStretch(1, 1);
    column->addLayout(top);
    column->addWidget(taggedLabel(20));
    auto* presets = new QHBoxLayout;
    presets->addWidget(taggedLabel(21));
    presets->addWidget(_sizePresetsPopup, 1);
    column->addLayout(presets);
    column->addWidget(buildSizeTabs());
    column->addWidget(taggedLabel(3));
    auto* margins = new QGridLayout;
    margins->setHorizontalSpacing(6);
    margins->addWidget(taggedLabel(5), 0, 0, Qt::AlignRight);
    margins->addWidget(pair(_marginInnerDiameterTextField, _marginInnerDiameterStepper), 0, 1);
    margins->addWidget(taggedLabel(4), 1, 0, Qt::AlignRight);
    margins->addWidget(pair(_marginOuterDiameterTextField, _marginOuterDiameterStepper), 1, 1);
    margins->addWidget(_marginCauseTextWrap, 2, 1);
    margins->setColumnStretch(1, 1);
    column->addLayout(margins);
    column->addStretch();
}

// Creates the size controls, sets those limits that do not depend on the element, and builds one
// page per tab. The disc and fold line fields get no range here, because theirs follow from the
// element's sizes and are set in showSizes.
QWidget* CCDDocumentSubView::buildSizeTabs()
{
    _discOuterTextFiled = lengthField("discOuterTextFiled");
    _discOuterStepper = namedStepper("discOuterStepper");
    _discInnerTextField = lengthField("discInnerTextField");
    _discInnerStepper = namedStepper("discInnerStepper");
    _BCInnerTextFiled = lengthField("BCInnerTextFiled");
    _BCInnerStepper = namedStepper("BCInnerStepper");
    _BCWidthTextFiled = lengthField("BCWidthTextFiled");
    _BCWidthStepper = namedStepper("BCWidthStepper");
    _BCHeightTextFiled = lengthField("BCHeightTextFiled");
    _BCHeightStepper = namedStepper("BCHeightStepper");
    _BCCornerTextFiled = lengthField("BCCornerTextFiled");
    _BCCornerStepper = namedStepper("BCCornerStepper");
    _trayInsertFoldLineTextField = lengthField("trayInsertFoldLineTextField");
    _trayInsertFoldLineStepper = namedStepper("trayInsertFoldLineStepper");
    _trayInsertWidthTextField = lengthField("trayInsertWidthTextField");
    _trayInsertWidthStepper = namedStepper("trayInsertWidthStepper");
    _trayInsertHeightTextField = lengthField("trayInsertHeightTextField");
    _trayInsertHeightStepper = namedStepper("trayInsertHeightStepper");
    _trayInsertCornerRadiusTextField = lengthField("trayInsertCornerRadiusTextField");
    _trayInsertCornerRadiusStepper = namedStepper("trayInsertCornerRadiusStepper");
    _coverWidthTextField = lengthField("coverWidthTextField");
    _coverWidthStepper = namedStepper("coverWidthStepper");
    _coverHeightTextField = lengthField("coverHeightTextField");
    _coverHeightStepper = namedStepper("coverHeightStepper");
    _coverCornerRadiusTextField = lengthField("coverCornerRadiusTextField");
    _coverCornerRadiusStepper = namedStepper("coverCornerRadiusStepper");

    setLimits(_BCInnerTextFiled, _BCInnerStepper, kBusinessCardHole);
    setLimits(_BCWidthTextFiled, _BCWidthStepper, kBusinessCardWidth);
    setLimits(_BCHeightTextFiled, _BCHeightStepper, kBusinessCardHeight);
    setLimits(_BCCornerTextFiled, _BCCornerStepper, kBusinessCardCorner);
    // The sides of tray inserts and covers share one range, and showSizes leaves it as set here.
    for (auto [field, arrows] : { std::pair { _trayInsertWidthTextField, _trayInsertWidthStepper },
             std::pair { _trayInsertHeightTextField, _trayInsertHeightStepper },
             std::pair { _coverWidthTextField, _coverWidthStepper },
             std::pair { _coverHeightTextField, _coverHeightStepper } })
        setLimits(field, arrows, kInsertSide);
    setLimits(_trayInsertCornerRadiusTextField, _trayInsertCornerRadiusStepper, kInsertCorner);
    setLimits(_coverCornerRadiusTextField, _coverCornerRadiusStepper, kInsertCorner);

    _sizesTabView = new QStackedWidget;
    _sizesTabView->setObjectName(QStringLiteral("sizesTabView"));
    using Row = std::tuple<int, CCNumberField*, CCStepper*>;
    // Adds one page with a row for each tag, field and stepper. The page's index is simply its
    // place in the order of the calls.
    auto tab = [this](std::initializer_list<Row> rows) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 2, 0, 2);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        int line = 0;
        for (const auto& [tag, field, arrows] : rows) {
            grid->addWidget(taggedLabel(tag), line, 0, Qt::AlignRight);
            // The label above has used the same row, so the row number moves on only here.
            grid->addWidget(pair(field, arrows), line++, 1);
        }
        grid->setColumnStretch(1, 1);
        // The empty row below the last one takes the spare height and keeps the controls together
        // at the top.
        grid->setRowStretch(line, 1);
        _sizesTabView->addWidget(page);
    };
    // The four calls must stay in the order disc, business card, tray insert, cover, because
    // sizesTabOfKind returns these positions. Swapping two would show the wrong fields for a kind.
    tab({ Row { 23, _discOuterTextFiled, _discOuterStepper }, Row { 24, _discInnerTextField, _discInnerStepper } });
    tab({ Row { 27, _BCInnerTextFiled, _BCInnerStepper }, Row { 25, _BCWidthTextFiled, _BCWidthStepper },
        Row { 26, _BCHeightTextFiled, _BCHeightStepper }, Row { 28, _BCCornerTextFiled, _BCCornerStepper } });
    tab({ Row { 31, _trayInsertFoldLineTextField, _trayInsertFoldLineStepper },
        Row { 29, _trayInsertWidthTextField, _trayInsertWidthStepper },
        Row { 30, _trayInsertHeightTextField, _trayInsertHeightStepper },
        Row { 34, _trayInsertCornerRadiusTextField, _trayInsertCornerRadiusStepper } });
    tab({ Row { 32, _coverWidthTextField, _coverWidthStepper }, Row { 33, _coverHeightTextField, _coverHeightStepper },
        Row { 35, _coverCornerRadiusTextField, _coverCornerRadiusStepper } });
    return _sizesTabView;
}

void CCDDocumentSubView::setLabels()
{
    for (const Label& text : kLabels)
        setLableWithKey(QString::fromLatin1(text.key), text.header, text.tag);
}

void CCDDocumentSubView::connectActions()
{
    using Action = void (CCDDocumentSubView::*)(QObject*);
    // Each control passes itself as the sender, so lengthOf reads the one the user has changed.
    // Its partner still holds the old number at that moment and catches up when the action ends in
    // updateWithView.
    auto bind = [this](CCNumberField* field, CCStepper* arrows, Action action) {
        connect(field, &CCNumberField::action, this, [this, field, action] { (this->*action)(field); });
        connect(arrows, &CCStepper::action, this, [this, arrows, action] { (this->*action)(arrows); });
    };
    bind(_discOuterTextFiled, _discOuterStepper, &CCDDocumentSubView::discOuterAction);
    bind(_discInnerTextField, _discInnerStepper, &CCDDocumentSubView::discInnerAction);
    bind(_BCInnerTextFiled, _BCInnerStepper, &CCDDocumentSubView::BCInnerAction);
    bind(_BCWidthTextFiled, _BCWidthStepper, &CCDDocumentSubView::BCWidthAction);
    bind(_BCHeightTextFiled, _BCHeightStepper, &CCDDocumentSubView::BCHeightAction);
    bind(_BCCornerTextFiled, _BCCornerStepper, &CCDDocumentSubView::BCCornerAction);
    bind(_trayInsertFoldLineTextField, _trayInsertFoldLineStepper, &CCDDocumentSubView::trayInsertFoldLineAction);
    bind(_trayInsertWidthTextField, _trayInsertWidthStepper, &CCDDocumentSubView::trayInsertWidthAction);
    bind(_trayInsertHeightTextField, _trayInsertHeightStepper, &CCDDocumentSubView::trayInsertHeightAction);
    bind(_trayInsertCornerRadiusTextField, _trayInsertCornerRadiusStepper,
        &CCDDocumentSubView::trayInsertCornerRadiusAction);
    bind(_coverWidthTextField, _coverWidthStepper, &CCDDocumentSubView::coverWidthAction);
    bind(_coverHeightTextField, _coverHeightStepper, &CCDDocumentSubView::coverHeightAction);
    bind(_coverCornerRadiusTextField, _coverCornerRadiusStepper, &CCDDocumentSubView::coverCornerRadiusAction);
    bind(_marginInnerDiameterTextField, _marginInnerDiameterStepper, &CCDDocumentSubView::marginInnerDiameterAction);
    bind(_marginOuterDiameterTextField, _marginOuterDiameterStepper, &CCDDocumentSubView::marginOuterDiameterAction);
    // clicked and not toggled: showMargins calls setChecked to show the element's state, and that
    // must not come back as a change to the element.
    connect(_marginCauseTextWrap, &QCheckBox::clicked, this, [this] { marginCauseTextWrapAction(_marginCauseTextWrap); });
    // activated comes only from a choice by the user, so filling the list or setting its index in
    // code does not start changePreset.
    connect(_sizePresetsPopup, &QComboBox::activated, this, [this](int index) { changePreset(index); });
    // The layout choice of the window, in Replace mode.
    connect(_changeLayoutButton, &QPushButton::clicked, this,
        [this] { CommandRouter::shared().perform(DesignElementMenu::changeCommand, _changeLayoutButton); });
}

// Runs once during set-up and again after each change of the custom list. The popup's text is a
// fixed title and does not follow the chosen element.
void CCDDocumentSubView::updateCustomDesignList()
{
    QMenu* menu = _designElemPopup->menu();
    menu->clear();
    _designElemPopup->setText(Localization::text("Change Element"));
    DesignElementMenu::fillPopupWithElementTypes(menu, nullptr, DesignElementMenu::changeCommand);
}

void CCDDocumentSubView::setEnabledForSubControlsOnView(bool enabled, QWidget* view)
{
    if (!view)
        return;
    // The direct children of a page are labels and the boxes made by pair(); the fields and
    // steppers sit one level deeper, hence allSubviews. Labels are not among the tested types and
    // keep their look.
    for (QWidget* child : allSubviews(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)))
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<CCStepper*>(child) || qobject_cast<QAbstractButton*>(child)
            || qobject_cast<QComboBox*>(child))
            child->setEnabled(enabled);
}

// ---- Reading the element -------------------------------------------------------------------------

void CCDDocumentSubView::updateWithView(CCDDocView* view)
{
    // Reads everything anew from the element, which is how the pane stays in step after each size
    // or margin action. Without a view or a document, element is null and kind is kNoElement, and
    // the methods below must cope with that pair.
    CCDPropertiesSubView::updateWithView(view);
    const CFTCDDocument* element = view ? view->ftDocument() : nullptr;
    const int kind = element ? int(element->getDocumentType()) : kNoElement;
    showKindAndPaper(element, kind);
    showSizes(element, kind);
    showPresets(element, kind);
    showMargins(element, kind);
    _changeLayoutButton->setEnabled(element);
}

void CCDDocumentSubView::showKindAndPaper(const CFTCDDocument* element, int kind)
{
    _paperPreview->setVisible(element);
    const QImage picture = DesignElementImages::image(designElementImageNameForDocType(kind));
    // Scaled to fit inside the label less its border, keeping the proportions, so a long or tall
    // picture does not fill both directions.
    _paperPreview->setPixmap(QPixmap::fromImage(picture.scaled(_paperPreview->size() - QSize(8, 8),
        Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    _designElemPopup->setEnabled(element);
    _designElemenTypeAndPaperName->setEnabled(element);
    if (!element) {
        _designElemenTypeAndPaperName->clear();
        return;
    }
    // The name depends on the layout as well as the kind, so two elements of one kind may show
    // different names.
    const QString userName = CCDDesignElementFormat::designElementUserName(kind, element->getLayoutID().getData());
    QString paper = element->getPaperFormatName().getData();
    // An element without a paper name is shown with the standard medium; the element itself is not
    // changed.
    if (paper.isEmpty())
        paper = Localization::text("Standard");
    _designElemenTypeAndPaperName->setText(Localization::text("Type") + QStringLiteral(": ") + userName
        + QLatin1Char('\n') + Localization::text("Media") + QStringLiteral(": ") + paper);
}

void CCDDocumentSubView::showSizes(const CFTCDDocument* element, int kind)
{
    const int tab = element ? sizesTabOfKind(kind) : -1;
    if (tab < 0) {
        // Without an element, or for a kind without size controls, the page shown last stays in
        // view but is disabled.
        setEnabledForSubControlsOnView(false, _sizesTabView->currentWidget());
        return;
    }
    _sizesTabView->setCurrentIndex(tab);
    // The tab takes the height of its own rows, not of the tallest tab.
    for (int i = 0; i < _sizesTabView->count(); ++i)
        _sizesTabView->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == tab ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    _sizesTabView->updateGeometry();
    // Enabled first for every kind, because the page may have been disabled for the element
    // before; the disc case below then switches it off again for its fixed kinds.
    setEnabledForSubControlsOnView(true, _sizesTabView->currentWidget());
    const double width = element->getDocumentSizeX();
    const double height = element->getDocumentSizeY();
    const double corner = element->getCornerRadius();
    // Round corners on both ends of a side can take at most that whole side, so the radius ends at
    // half the shorter one: an element of 300 by 200 allows 100.
    const double cornerLimit = std::min(width, height) / 2.0;
    switch (tab) {
    case DiscTab: {
        // The two diameters limit each other, so both are read before either range is set. The
        // ranges come before the values, so that the values are shown under this element's limits
        // and not those of the one before.
        const double outer = element->getOuterDiameter();
        const double inner = element->getInnerDiameter();
        setMinMaxRelatedControls(
            _discOuterTextFiled, _discOuterStepper, inner + kMinOuterOverInner, kMaxOuterDiameter, kDiscIncrement);
        setMinMaxRelatedControls(
            _discInnerTextField, _discInnerStepper, kMinInnerDiameter, outer * kInnerToOuter, kDiscIncrement);
        showValue(_discOuterTextFiled, _discOuterStepper, outer);
        showValue(_discInnerTextField, _discInnerStepper, inner);
        if (isDisabledDiscKind(kind))
            setEnabledForSubControlsOnView(false, _sizesTabView->currentWidget());
        break;
    }
    case BusinessCardTab:
        // Only values here: the limits of this tab were fixed in buildSizeTabs.
        showValue(_BCInnerTextFiled, _BCInnerStepper, element->getInnerDiameter());
        showValue(_BCWidthTextFiled, _BCWidthStepper, width);
        showValue(_BCHeightTextFiled, _BCHeightStepper, height);
        showValue(_BCCornerTextFiled, _BCCornerStepper, corner);
        break;
    case TrayInsertTab: {
        // The fold line can lie anywhere from 2 points up to the full width, so this range must be
        // renewed whenever the width changes.
        setMinMaxRelatedControls(_trayInsertFoldLineTextField, _trayInsertFoldLineStepper, kMinFoldLine, width, 1.0);
        const std::vector<_foldLine> folds = element->getFoldLines();
        if (!folds.empty()) {
            // Fold sizes are millimetres; a CD tray insert shows its back
            // panel between the two folds.
            const double fold = folds.front().size * kPointsPerMillimetreExact;
            // For the kind with two folds the field shows what is left between them: a width of
            // 400 with folds of 20 gives 360. trayInsertFoldLineAction does the reverse, (400 -
            // 360) / 2 = 20, and the two formulas must be changed together.
            showValue(_trayInsertFoldLineTextField, _trayInsertFoldLineStepper,
                kind == dtMireltorTrayInsert ? width - 2.0 * fold : fold);
        } else {
            // An element without folds shows an empty field, which lengthOf reads as no length.
            showValue(_trayInsertFoldLineTextField, _trayInsertFoldLineStepper, QVariant());
        }
        showValue(_trayInsertWidthTextField, _trayInsertWidthStepper, width);
        showValue(_trayInsertHeightTextField, _trayInsertHeightStepper, height);
        setMinMaxRelatedControls(
            _trayInsertCornerRadiusTextField, _trayInsertCornerRadiusStepper, 0.0, cornerLimit, kInsertCorner.increment);
        showValue(_trayInsertCornerRadiusTextField, _trayInsertCornerRadiusStepper, corner);
        break;
    }
    case CoverTab:
        showValue(_coverWidthTextField, _coverWidthStepper, width);
        showValue(_coverHeightTextField, _coverHeightStepper, height);
        setMinMaxRelatedControls(
            _coverCornerRadiusTextField, _coverCornerRadiusStepper, 0.0, cornerLimit, kInsertCorner.increment);
        showValue(_coverCornerRadiusTextField, _coverCornerRadiusStepper, corner);
        break;
    default:
        break;
    }
}

void CCDDocumentSubView::showMargins(const CFTCDDocument* element, int kind)
{
    // The margins lie around the hole and inside the outer edge, so they apply only to an element
    // that has a hole.
    const bool hole = element && element->HasInnerHole();
    for (QWidget* control : std::initializer_list<QWidget*> { _marginInnerDiameterTextField, _marginInnerDiameterStepper,
             _marginOuterDiameterTextField, _marginOuterDiameterStepper, _marginCauseTextWrap })
        control->setEnabled(hole);
    if (!hole) {
        // A range from 0 to 0 removes the limits of the last element, so the disabled controls
        // carry nothing over from it.
        setMinMaxRelatedControls(_marginInnerDiameterTextField, _marginInnerDiameterStepper, 0.0, 0.0, 1.0);
        setMinMaxRelatedControls(_marginOuterDiameterTextField, _marginOuterDiameterStepper, 0.0, 0.0, 1.0);
        showValue(_marginInnerDiameterTextField, _marginInnerDiameterStepper, QVariant());
        showValue(_marginOuterDiameterTextField, _marginOuterDiameterStepper, QVariant());
        _marginCauseTextWrap->setChecked(false);
        return;
    }
    // The room the two margins share, measured along the radius: half of each diameter, less the
    // gap that must remain between the margins. Diameters of 340 and 40 give 170 - 20 = 150 before
    // the gap is taken off.
    const double ring = element->getOuterDiameter() / 2.0 - element->getInnerDiameter() / 2.0 - MIN_BETWEEN_MARGINES;
    const bool lightScribe = isLightScribeKind(kind);
    // LightScribe kinds show zero margins whatever the element holds, and the ranges below are
    // then worked out from these zeros as well.
    const double holeMargin = lightScribe ? 0.0 : element->getInnerMarginDiameter();
    const double edgeMargin = lightScribe ? 0.0 : element->getOuterMarginDiameter();
    // Each margin may take what the other leaves, so together they cannot exceed the ring. With a
    // ring of 140 and an edge margin of 20, the hole margin ends at 120.
    setMinMaxRelatedControls(_marginInnerDiameterTextField, _marginInnerDiameterStepper, 0.0, ring - edgeMargin, 1.0);
    setMinMaxRelatedControls(_marginOuterDiameterTextField, _marginOuterDiameterStepper, 0.0, ring - holeMargin, 1.0);
    showValue(_marginInnerDiameterTextField, _marginInnerDiameterStepper, holeMargin);
    showValue(_marginOuterDiameterTextField, _marginOuterDiameterStepper, edgeMargin);
    _marginCauseTextWrap->setChecked(element->isWrap());
}

// ---- Size and margin actions ------------------------------------------------------------------------

void CCDDocumentSubView::sizeChange(const std::function<void(CCDDocView*)>& commands)
{
    // The common path of the size actions: run the commands on the canvas inside one undo scope,
    // name the step, then read the element again. With no canvas the commands are not run at all.
    CCDDocView* canvas = _docView;
    if (!canvas)
        return;
    {
        UndoScope step(canvas->undoManager());
        commands(canvas);
        // Named after the commands have run and while the scope is still open, so the name belongs
        // to this step. The canvas may have no undo manager.
        if (UndoManager* undo = canvas->undoManager())
            undo->setActionName(QStringLiteral("CHANGE_DOCUMENT_SIZE"));
    }
    // Outside the block, when the undo scope has closed. The reading is needed even though the
    // user typed the number, since one size sets the limits of others and the field and its
    // stepper must agree again.
    updateWithView(canvas);
}

void CCDDocumentSubView::discOuterAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) {
            // A disc keeps its diameter and both sides equal: 340 typed here sets all three to
            // 340. Changing only the diameter would leave the document's box at the old size.
            c->changeDocumentOuterDiameter(v);
            c->changeDocumentWidth(v);
            c->changeDocumentHeight(v);
        });
}

void CCDDocumentSubView::discInnerAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) { c->changeDocumentInnerDiameter(v); });
}

void CCDDocumentSubView::BCInnerAction(QObject* sender)
{
    // The hole of a business card is stored as the same inner diameter as that of a disc.
    discInnerAction(sender);
}

void CCDDocumentSubView::BCWidthAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) {
            c->changeDocumentWidth(v);
            // The outer diameter of a card follows its width, and BCHeightAction leaves it alone.
            // showMargins works out the room for the margins from this diameter, so it too depends
            // on the width.
            c->changeDocumentOuterDiameter(v);
        });
}

void CCDDocumentSubView::BCHeightAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) { c->changeDocumentHeight(v); });
}

void CCDDocumentSubView::BCCornerAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) { c->changeDocumentCornerRadius(v); });
}

void CCDDocumentSubView::trayInsertFoldLineAction(QObject* sender)
{
    const auto value = lengthOf(sender);
    // The document is tested here as well, because the conversion below reads the element before
    // sizeChange gets to check the canvas.
    if (!value || !_docView || !_docView->ftDocument())
        return;
    const CFTCDDocument* element = _docView->ftDocument();
    // The field shows a length; the element keeps fold sizes in
    // millimetres.
    const double points
        = element->getDocumentType() == dtMireltorTrayInsert ? (element->getDocumentSizeX() - *value) / 2.0 : *value;
    // The conversion is done while the lambda is made, before a command runs, so it uses the width
    // the user saw.
    sizeChange([millimetres = points / kPointsPerMillimetreExact](CCDDocView* c) { c->changeDocumentFoldLineSize(millimetres); });
}

namespace {
// A width change; a portrait element whose corner radius no longer fits
// its width takes half the width as radius.
void changeWidthKeepingCorner(CCDDocView* c, double width)
{
    c->changeDocumentWidth(width);
    const CFTCDDocument* e = c->ftDocument();
    // The sizes are read after the change, so the test uses the new width. An element 300 high
    // with a radius of 60, narrowed to 100, gets a radius of 50. Both commands run within the
    // caller's undo scope.
    if (e && e->getDocumentSizeY() > e->getDocumentSizeX() && e->getCornerRadius() > e->getDocumentSizeX() / 2.0)
        c->changeDocumentCornerRadius(e->getDocumentSizeX() / 2.0);
}

// The same rule for the other direction: an element 300 wide with a radius of 50, lowered to 80,
// gets a radius of 40.
void changeHeightKeepingCorner(CCDDocView* c, double height)
{
    c->changeDocumentHeight(height);
    const CFTCDDocument* e = c->ftDocument();
    if (e && e->getDocumentSizeX() > e->getDocumentSizeY() && e->getCornerRadius() > e->getDocumentSizeY() / 2.0)
        c->changeDocumentCornerRadius(e->getDocumentSizeY() / 2.0);
}
} // namespace

void CCDDocumentSubView::trayInsertWidthAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) { changeWidthKeepingCorner(c, v); });
}

void CCDDocumentSubView::trayInsertHeightAction(QObject* sender)
{
    if (const auto value = lengthOf(sender))
        sizeChange([v = *value](CCDDocView* c) { changeHeightKeepingCorner(c, v); });
}

// The plain radius command is enough here, because showSizes has already limited the field to half
// the shorter side.
void CCDDocumentSubView::trayInsertCornerRadiusAction(QObject* sender)
{
    BCCornerAction(sender);
}

// Covers use the tray insert's actions for both sides, so a change to the corner rule there
// applies to covers too.
void CCDDocumentSubView::coverWidthAction(QObject* sender)
{
    trayInsertWidthAction(sender);
}

void CCDDocumentSubView::coverHeightAction(QObject* sender)
{
    trayInsertHeightAction(sender);
}

void CCDDocumentSubView::coverCornerRadiusAction(QObject* sender)
{
    BCCornerAction(sender);
}

void CCDDocumentSubView::marginInnerDiameterAction(QObject* sender)
{
    const auto value = lengthOf(sender);
    if (!value || !_docView)
        return;
    {
        // Has its own scope and does not go through sizeChange, which would name the step as a
        // change of the document's size.
        UndoScope step(_docView->undoManager());
        _docView->changeInnerDiameterMargine(*value);
    }
    // The other margin's limit moves with this one: in a ring of 140, raising the hole margin from
    // 20 to 50 lowers the edge margin's maximum from 120 to 90.
    updateWithView(_docView);
}

void CCDDocumentSubView::marginOuterDiameterAction(QObject* sender)
{
    const auto value = lengthOf(sender);
    if (!value || !_docView)
        return;
    {
        UndoScope step(_docView->undoManager());
        _docView->changeOuterDiameterMargine(*value);
    }
    // Needed for the same reason as in marginInnerDiameterAction, with the two margins in opposite
    // roles.
    updateWithView(_docView);
}

void CCDDocumentSubView::marginCauseTextWrapAction(QObject* sender)
{
    if (!_docView)
        return;
    UndoScope step(_docView->undoManager());
    // The pane is not read again afterwards: the box already shows the new state, and no range in
    // showSizes or showMargins depends on it.
    _docView->setMarginCauseTextWrap(SenderValues::isOn(sender));
}
