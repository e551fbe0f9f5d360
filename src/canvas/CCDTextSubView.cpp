// The inspector's Text pane.
#include "canvas/CCDTextSubView.h"

#include "canvas/CCColorWell.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDFontManager.h"
#include "canvas/CCNumberField.h"
#include "canvas/CCStepper.h"
#include "canvas/InspectorFunctions.h"
#include "canvas/PaneCommands.h"
#include "canvas/TextSelectionValues.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CCPointsFormatter.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"
#include "platform/UndoScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

#include <cmath>

namespace {

// Label tags of the pane.
enum LabelTag {
    // buildControls stores these numbers as the "tag" property of labels, buttons and the check
    // box, and setLabels uses the same numbers to hand out the texts. A new labelled control
    // therefore needs its tag in both places.
    kFormatHeader = 10,
    kAlignLabel = 11,
    kTextColorLabel = 12,
    kSizeLabel = 13,
    kFontsButton = 14,
    kSpacingHeader = 21,
    kCharactersLabel = 22,
    kLinesLabel = 23,
    kBeforeParagraphLabel = 24,
    kInsetLabel = 25,
    kAfterParagraphLabel = 26,
    kDirectionBox = 31,
    kListLabel = 40,
    kColumnsHeader = 50,
    kLineUpButton = 51,
    kDefaultButton = 52,
};

// The size slider's range (points) and the spacing steppers' step.
constexpr int kSmallestSliderSize = 1;
// The slider clamps to this value while the size field does not: a size of 288 leaves the slider
// at 200.
constexpr int kLargestSliderSize = 200;
constexpr double kSpacingIncrement = 1.0;

// A points field whose formatter has no minimum when negative values are
// allowed.
CCNumberField* pointsField(QWidget* parent, const char* name, bool negativeAllowed)
{
    // The Qt parent owns the field, and the formatter is moved into it. Without negativeAllowed
    // the formatter keeps the minimum it was constructed with.
    auto* field = new CCNumberField(parent);
    field->setObjectName(QString::fromLatin1(name));
    auto formatter = std::make_unique<CCPointsFormatter>();
    if (negativeAllowed)
        formatter->setMinimum(std::nullopt);
    field->setFormatter(std::move(formatter));
    field->setFixedWidth(56);
    return field;
}

// Shows one value in a field and stepper pair. The field follows the general enabled state, but
// the stepper also needs a valid value, because it can only count up or down from a known number.
// On an invalid value the stepper keeps its old number and is disabled.
void showSingleValue(CCNumberField* field, CCStepper* stepper, const QVariant& value, bool enabled)
{
    field->setEnabled(enabled);
    field->setObjectValue(value);
    stepper->setEnabled(value.isValid());
    if (value.isValid())
        stepper->setValue(value.toDouble());
}

} // namespace

// The row order differs from the type numbers, so a row index must not be used as a type. Row 1
// holds type 3 and row 3 holds type 1; the pop-up carries the type as item data and updateWithView
// finds the row through it.
const CCDTextSubView::ListStyle CCDTextSubView::listStyles[5] = {
    { "none", 0 },
    { "Bullet (.)", 3 },
    { "Hyphen Bullet (-)", 4 },
    { "Numeric (1, 2, 3, ...)", 1 },
    { "Alpha (A, B, C, ...)", 2 },
};

CCDTextSubView::CCDTextSubView(QWidget* parent)
    : CCDPropertiesSubView(parent)
{
    // The order matters: the labels are created without text, setLabels fills them, and only then
    // do their size hints give the widths that are fixed below. The closing update with a null
    // view puts the controls into the state for no selection.
    buildControls();
    setLabels();
    // Labels keep their whole text; the controls take what is left.
    for (QLabel* made : findChildren<QLabel*>())
        made->setMinimumWidth(made->sizeHint().width());
    adjustSize();
    updateWithView(nullptr);
}

CCDTextSubView::~CCDTextSubView()
{
    // Empties the list and the table while the table still exists; the child widgets are deleted
    // later, by the QObject base destructor. The reload raises mFillingTable, so clearing the rows
    // does not reach the canvas as a selection.
    setImportDataFields({});
}

QString CCDTextSubView::paneName()
{
    return Localization::text("Text");
}

QString CCDTextSubView::displayName() const
{
    // Forwards to the static function, as the identifier and image overrides do, so the text shown
    // before the pane exists and the pane's own answer cannot drift apart.
    return paneName();
}

QString CCDTextSubView::paneIdentifier()
{
    return QStringLiteral("PropTextToolbarItemIdentifier");
}

QString CCDTextSubView::toolBarIdentifier() const
{
    return paneIdentifier();
}

QString CCDTextSubView::paneImageName()
{
    return QStringLiteral("inspector_txt");
}

QString CCDTextSubView::toolBarImageName() const
{
    return paneImageName();
}

bool CCDTextSubView::colorActive() const
{
    return _textColorWell->isActive();
}

bool CCDTextSubView::notGradientColorActive() const
{
    return colorActive();
}

// ---- Set-up ---------------------------------------------------------------------------

void CCDTextSubView::buildControls()
{
    // The grid has three columns: labels in column 0, controls from column 1, and column 2 taking
    // the spare width. The helper lambdas share the row counter by reference and advance it, so
    // the order of the calls below is the order of the rows on screen.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 10);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);
    int row = 0;
    // Makes an empty label that carries only its tag; the text comes later from setLabels.
    auto label = [this](int tag) {
        auto* made = new QLabel(this);
        made->setProperty("tag", tag);
        return made;
    };
    auto header = [&](int tag) { grid->addWidget(label(tag), row++, 0, 1, 3); };
    // Places a label and its control in one row. The default span of 2 lets the control reach into
    // the stretching column, while the colour well passes 1 to stay in column 1.
    auto labelled = [&](int tag, QWidget* control, int span = 2) {
        QLabel* made = label(tag);
        made->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(made, row, 0);
        grid->addWidget(control, row++, 1, 1, span);
    };

    header(kFormatHeader);
    // Alignment cells.
    auto* cells = new QWidget(this);
    auto* cellRow = new QHBoxLayout(cells);
    cellRow->setContentsMargins(0, 0, 0, 0);
    cellRow->setSpacing(2);
    // Titles and marks are matched to alignmentTags by index, so the three arrays must keep the
    // same order and length.
    static const char* const titles[] = { "Left",
        "Center", "Right",
        "Justified" };
    static const char* const marks[] = { "\u2590\u2500", "\u2500\u253c\u2500", "\u2500\u258c", "\u2550" };
    for (int i = 0; i < 4; ++i) {
        auto* cell = new QToolButton(cells);
        // The cells are checkable but belong to no exclusive button group; alignRadio does the
        // unchecking of the others.
        cell->setCheckable(true);
        cell->setAutoRaise(false);
        cell->setToolTip(Localization::text(titles[i]));
        cell->setText(QString::fromUtf8(marks[i]));
        cell->setObjectName(QStringLiteral("alignmentCell%1").arg(alignmentTags[i]));
        // The tag is stored on the cell because it is not the loop index: the fourth cell, index
        // 3, has tag 4.
        cell->setProperty("cellTag", alignmentTags[i]);
        cell->setFixedSize(26, 22);
        connect(cell, &QToolButton::clicked, this, [this, cell] { alignRadio(cell); });
        cellRow->addWidget(cell);
        _alignmentMatrix << cell;
    }
    cellRow->addStretch();
    labelled(kAlignLabel, cells);

    _textColorWell = new CCColorWell(this);
    _textColorWell->setObjectName(QStringLiteral("textColorWell"));
    connect(_textColorWell, &CCColorWell::action, this, &CCDTextSubView::textColorAction);
    labelled(kTextColorLabel, _textColorWell, 1);

    // Size: slider, field, smaller and bigger, the font panel.
    auto* size = new QWidget(this);
    auto* sizeRow = new QHBoxLayout(size);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(2);
    _textSizeSlider = new QSlider(Qt::Horizontal, size);
    _textSizeSlider->setObjectName(QStringLiteral("textSizeSlider"));
    _textSizeSlider->setRange(kSmallestSliderSize, kLargestSliderSize);
    // A drag is applied once, when the slider is let go, so it makes one change of the text and
    // not one for each position passed.
    connect(_textSizeSlider, &QSlider::sliderReleased, this, [this] { textSizeAction(_textSizeSlider); });
    // Handles steps made without dragging, such as a page step. Qt emits this signal before the
    // slider's value is updated, so the action is queued and reads the value afterwards: a page
    // step of 10 from 12 would otherwise still be read as 12. Drag moves are left to
    // sliderReleased.
    connect(_textSizeSlider, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, [this] { textSizeAction(_textSizeSlider); }, Qt::QueuedConnection);
    });
    _textSizeTextField = pointsField(size, "textSizeTextField", false);
    connect(_textSizeTextField, &CCNumberField::action, this, [this] { textSizeAction(_textSizeTextField); });
    _decrementFontSizeButton = new QToolButton(size);
    _decrementFontSizeButton->setObjectName(QStringLiteral("decrementFontSizeButton"));
    _decrementFontSizeButton->setText(QStringLiteral("\u2212"));
    _decrementFontSizeButton->setFixedWidth(20);
    connect(_decrementFontSizeButton, &QToolButton::clicked, this, &CCDTextSubView::decreaseFontSize);
    _incrementFontSizeButton = new QToolButton(size);
    _incrementFontSizeButton->setObjectName(QStringLiteral("incrementFontSizeButton"));
    _incrementFontSizeButton->setText(QStringLiteral("+"));
    _incrementFontSizeButton->setFixedWidth(20);
    connect(_incrementFontSizeButton, &QToolButton::clicked, this, &CCDTextSubView::increaseFontSize);
    sizeRow->addWidget(_textSizeTextField);
    sizeRow->addWidget(_decrementFontSizeButton);
    sizeRow->addWidget(_incrementFontSizeButton);
    sizeRow->addStretch();
    labelled(kSizeLabel, size);
    // The slider was created as a child of the size row's widget, but adding it to the grid makes
    // the pane its parent and gives it a full row below the field and buttons.
    grid->addWidget(_textSizeSlider, row++, 0, 1, 3);

    _fontsButton = new QPushButton(this);
    _fontsButton->setObjectName(QStringLiteral("fontsButton"));
    _fontsButton->setProperty("tag", int(kFontsButton));
    connect(_fontsButton, &QPushButton::clicked, this, &CCDTextSubView::showFontsButton);
    grid->addWidget(_fontsButton, row++, 1, 1, 1, Qt::AlignLeft);

    _btnCircleTextDirection = new QCheckBox(this);
    _btnCircleTextDirection->setObjectName(QStringLiteral("circleTextDirection"));
    _btnCircleTextDirection->setProperty("tag", int(kDirectionBox));
    // The clicked signal comes only from a click, not from setChecked, so updateWithView can set
    // the box without sending a command back to the canvas.
    connect(_btnCircleTextDirection, &QCheckBox::clicked, this, &CCDTextSubView::circleTextDirection);
    grid->addWidget(_btnCircleTextDirection, row++, 0, 1, 3);

    _listsPopUpButton = new QComboBox(this);
    _listsPopUpButton->setObjectName(QStringLiteral("listsPopUpButton"));
    // The pop-up shrinks to what the row leaves beside its label.
    _listsPopUpButton->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _listsPopUpButton->setMinimumContentsLength(6);
    for (const ListStyle& style : listStyles)
        _listsPopUpButton->addItem(Localization::text(style.key), style.type);
    // The activated signal is emitted for a user's choice only, so setCurrentIndex in
    // updateWithView sends no list command.
    connect(_listsPopUpButton, &QComboBox::activated, this, &CCDTextSubView::listsPopUpButton);
    labelled(kListLabel, _listsPopUpButton);

    // Spacing: field and stepper pairs.
    header(kSpacingHeader);
    // One row of the spacing section: its label tag, the field's object name, whether negative
    // values are allowed, the members that receive the two controls, and the action both controls
    // share.
    struct Pair {
        int tag;
        const char* field;
        bool negative;
        CCNumberField** fieldSlot;
        CCStepper** stepperSlot;
        void (CCDTextSubView::*action)(QObject*);
    };
    const Pair pairs[] = {
        { kCharactersLabel, "spacingCharacterTextField", true, &_spacingCharacterTextField,
            &_spacingCharacterStepper, &CCDTextSubView::spacingCharacterAction },
        { kLinesLabel, "spacingLineTextField", true, &_spacingLineTextField, &_spacingLineStepper,
            &CCDTextSubView::spacingLineAction },
        { kBeforeParagraphLabel, "spacingBeforeParagraphTextField", false, &_spacingBeforeParagraphTextField,
            &_spacingBeforeParagraphStepper, &CCDTextSubView::spacingBeforeParagraphAction },
        { kAfterParagraphLabel, "spacingAfterParagraphTextField", false, &_spacingAfterParagraphTextField,
            &_spacingAfterParagraphStepper, &CCDTextSubView::spacingAfterParagraphAction },
        { kInsetLabel, "insetMarginTextField", false, &_insetMarginTextField, &_insetMarginStepper,
            &CCDTextSubView::insetMarginAction },
    };
    // Builds the five rows from the table. The slots point at the pane's members, so those stay
    // null until their row has been built, and nothing before this loop may use them.
    for (const Pair& pair : pairs) {
        auto* holder = new QWidget(this);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        CCNumberField* field = pointsField(holder, pair.field, pair.negative);
        auto* stepper = new CCStepper(holder);
        // The stepper's object name is derived from the field's: "spacingLineTextField" gives
        // "spacingLineStepper". A field name without "TextField" in it would give both controls
        // the same name.
        stepper->setObjectName(QString::fromLatin1(pair.field).replace(QStringLiteral("TextField"), QStringLiteral("Stepper")));
        // Spacing between characters and lines may go below zero, so its range is open on both
        // sides; paragraph spacing and the inset margin start at 0. The field's formatter got the
        // same choice through pointsField.
        setMinMaxRelatedControls(field, stepper, pair.negative ? -kNoLimit : 0.0, kNoLimit, kSpacingIncrement);
        // The member pointer is copied because the lambdas outlive the local pairs array; they
        // must not hold a reference to pair.
        const auto action = pair.action;
        // Field and stepper call the same action and differ only in the sender, which travels on
        // to the canvas as the source of the command.
        connect(field, &CCNumberField::action, this, [this, field, action] { (this->*action)(field); });
        connect(stepper, &CCStepper::action, this, [this, stepper, action] { (this->*action)(stepper); });
        line->addWidget(field);
        line->addWidget(stepper);
        line->addStretch();
        *pair.fieldSlot = field;
        *pair.stepperSlot = stepper;
        labelled(pair.tag, holder);
    }

    // Columns of merge texts and their data fields.
    header(kColumnsHeader);
    auto* buttons = new QWidget(this);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    _columnsButton = new QPushButton(buttons);
    _columnsButton->setObjectName(QStringLiteral("columnsButton"));
    _columnsButton->setProperty("tag", int(kLineUpButton));
    connect(_columnsButton, &QPushButton::clicked, this, &CCDTextSubView::columnsArrangement);
    _defaultButton = new QPushButton(buttons);
    _defaultButton->setObjectName(QStringLiteral("defaultButton"));
    _defaultButton->setProperty("tag", int(kDefaultButton));
    connect(_defaultButton, &QPushButton::clicked, this, &CCDTextSubView::defaultArrangement);
    buttonRow->addWidget(_columnsButton);
    buttonRow->addWidget(_defaultButton);
    buttonRow->addStretch();
    grid->addWidget(buttons, row++, 0, 1, 3);

    // The table starts with no rows; reloadDataFields sets their number. Its single column means a
    // selected row yields one selected item.
    _dataFieldsTableView = new QTableWidget(0, 1, this);
    _dataFieldsTableView->setObjectName(QStringLiteral("dataFieldsTableView"));
    _dataFieldsTableView->setHorizontalHeaderLabels({ Localization::text("Select Column by Name") });
    _dataFieldsTableView->horizontalHeader()->setStretchLastSection(true);
    _dataFieldsTableView->verticalHeader()->hide();
    _dataFieldsTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _dataFieldsTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    _dataFieldsTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _dataFieldsTableView->setFixedHeight(96);
    // Selection signals also arrive when the pane itself clears, refills or selects rows. The flag
    // drops those; without it, merely showing a selection would call highlightDataFieldForEditing
    // on the canvas.
    connect(_dataFieldsTableView, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!mFillingTable)
            tableViewSelectionDidChange();
    });
    grid->addWidget(_dataFieldsTableView, row++, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    setFixedWidth(kPaneWidth);
}

void CCDTextSubView::setLabels()
{
    // Texts are assigned by tag, so the order of these calls need not follow the layout. The
    // second argument is true for the three section headings, Format, Spacing and Columns, and
    // false for the rest.
    setLableWithKey(QStringLiteral("Format"), true, kFormatHeader);
    setLableWithKey(QStringLiteral("Align"), false, kAlignLabel);
    setLableWithKey(QStringLiteral("Clockwise Text Direction"), false, kDirectionBox);
    setLableWithKey(QStringLiteral("List"), false, kListLabel);
    setLableWithKey(QStringLiteral("Text color"), false, kTextColorLabel);
    setLableWithKey(QStringLiteral("Size"), false, kSizeLabel);
    setLableWithKey(QStringLiteral("Fonts"), false, kFontsButton);
    setLableWithKey(QStringLiteral("Spacing"), true, kSpacingHeader);
    setLableWithKey(QStringLiteral("Between Characters"), false, kCharactersLabel);
    setLableWithKey(QStringLiteral("Between Lines"), false, kLinesLabel);
    setLableWithKey(QStringLiteral("Before Paragraph"), false, kBeforeParagraphLabel);
    setLableWithKey(QStringLiteral("After Paragraph"), false, kAfterParagraphLabel);
    setLableWithKey(QStringLiteral("Inset Margin"), false, kInsetLabel);
    setLableWithKey(QStringLiteral("Columns"), true, kColumnsHeader);
    setLableWithKey(QStringLiteral("Line Up"), false, kLineUpButton);
    setLableWithKey(QStringLiteral("Default"), false, kDefaultButton);
}

// ---- Reading the selection ------------------------------------------------------------

void CCDTextSubView::updateWithView(CCDDocView* view)
{
    // This class never assigns _docView itself; the view is handed to the base class here, before
    // the controls are filled.
    CCDPropertiesSubView::updateWithView(view);
    // A null view, or one without an ftCoreView, is read as an empty component list, so the
    // constructor's call with nullptr runs through the same code as a real selection.
    const TextSelectionValues values = TextSelectionValues::read(
        view && view->ftCoreView() ? view->respondingComponentsForSituation(1) : CCDDocView::ComponentList());
    const bool enabled = values.capable;

    for (QAbstractButton* cell : _alignmentMatrix) {
        cell->setEnabled(enabled);
        // With no valid alignment all cells are unchecked. The comparison uses the tag, so
        // alignment 4 checks the justified cell and a value without a cell, such as 3, checks
        // none.
        cell->setChecked(values.alignment.isValid() && cell->property("cellTag").toInt() == values.alignment.toInt());
    }
    _textColorWell->setEnabled(enabled);
    setColorForColorWell(values.textColor.value<QColor>(), _textColorWell, Qt::white);

    _textSizeSlider->setEnabled(enabled);
    // Slider and field show separate values: the slider takes anyFontSize and the field fontSize,
    // so the slider can have a position while the field has no valid value. The slider holds whole
    // points, so 12.5 puts it at 13. Without a valid size it stays where it was.
    if (values.anyFontSize.isValid()) {
        const QSignalBlocker quiet(_textSizeSlider);
        _textSizeSlider->setValue(int(std::lround(values.anyFontSize.toDouble())));
    }
    _textSizeTextField->setEnabled(enabled);
    _textSizeTextField->setObjectValue(values.fontSize);
    _incrementFontSizeButton->setEnabled(enabled);
    _decrementFontSizeButton->setEnabled(enabled);

    showSingleValue(_spacingCharacterTextField, _spacingCharacterStepper, values.spacingCharacter, enabled);
    showSingleValue(_spacingLineTextField, _spacingLineStepper, values.spacingLine, enabled);
    showSingleValue(_spacingBeforeParagraphTextField, _spacingBeforeParagraphStepper,
        values.spacingBeforeParagraph, enabled);
    showSingleValue(
        _spacingAfterParagraphTextField, _spacingAfterParagraphStepper, values.spacingAfterParagraph, enabled);
    showSingleValue(_insetMarginTextField, _insetMarginStepper, values.insetMargin, enabled);

    // The direction box depends on circle texts being selected, not on the general enabled state;
    // the list pop-up below likewise depends on the other texts. An invalid direction shows as
    // unchecked.
    _btnCircleTextDirection->setEnabled(values.anyCircleText);
    _btnCircleTextDirection->setChecked(values.clockwise.isValid() && values.clockwise.toBool());

    _listsPopUpButton->setEnabled(values.anyOtherText);
    // Translates the type into a row through the item data: type 1 selects row 3. An invalid type
    // gives -1, as does one findData cannot find, and the pop-up then shows no item.
    _listsPopUpButton->setCurrentIndex(
        values.listType.isValid() ? _listsPopUpButton->findData(values.listType.toInt()) : -1);

    _columnsButton->setEnabled(values.anyDataFields);
    _defaultButton->setEnabled(values.anyDataFields);

    // The data fields of the first text that has any.
    mFillingTable = true;
    // The list must be current before the row lookup below, because a row number in the table is
    // also the index in _importDataFields.
    setImportDataFields(values.dataFields);
    _dataFieldsTableView->setEnabled(!values.dataFields.isEmpty());
    // An unchanged list is not reloaded, so the selection of the previous update would survive
    // without this call.
    _dataFieldsTableView->clearSelection();
    // A row is selected only while the text with the data fields is being edited; otherwise the
    // table shows its rows with none chosen.
    if (values.dataFieldText && values.dataFieldTextEditing) {
        // The list keeps tags as strings, so the number is turned into its plain decimal form for
        // the search. A tag that is not listed gives -1 and selects nothing.
        const int row = _importDataFields.indexOf(QString::number(values.highlightedDataField));
        if (row >= 0)
            _dataFieldsTableView->selectRow(row);
    }
    // Lowered only after the last selection change made here, so that the next signal counts as
    // the user's choice.
    mFillingTable = false;
}

void CCDTextSubView::setImportDataFields(const QStringList& fields)
{
    // Skips the reload when nothing changed, which keeps the table's items and scroll position
    // through the frequent updates. The row count is compared too, so a table that does not match
    // the list is still filled.
    if (fields == _importDataFields && _dataFieldsTableView->rowCount() == fields.size())
        return;
    // Stored before the reload, which reads the list from this member.
    _importDataFields = fields;
    reloadDataFields();
}

void CCDTextSubView::reloadDataFields()
{
    // The earlier state is saved and restored because updateWithView may already have raised the
    // flag. Setting it to false here would let the selectRow that follows in updateWithView pass
    // as a user's choice.
    const bool filling = mFillingTable;
    mFillingTable = true;
    _dataFieldsTableView->clearContents();
    _dataFieldsTableView->setRowCount(int(_importDataFields.size()));
    // Row n shows element n of the list, and tableViewSelectionDidChange relies on that to get
    // from a row back to its tag. The table takes ownership of the items. A string that is no
    // number becomes tag 0.
    for (int row = 0; row < _importDataFields.size(); ++row)
        _dataFieldsTableView->setItem(row, 0,
            new QTableWidgetItem(CAEnvironment::labelForTextTagAttribute(_importDataFields[row].toInt())));
    mFillingTable = filling;
}

// Looks a cell up by tag, not by position: 4 gives the justified cell and 3 gives null.
QAbstractButton* CCDTextSubView::alignmentCell(int tag) const
{
    for (QAbstractButton* cell : _alignmentMatrix)
        if (cell->property("cellTag").toInt() == tag)
            return cell;
    return nullptr;
}

// ---- Actions --------------------------------------------------------------------------

bool CCDTextSubView::sendToCanvas(const char* command, QObject* sender)
{
    return sendPaneCommand(_docView, command, sender);
}

void CCDTextSubView::rebuild()
{
    // Reads the selection again after a change, so the controls show what the text now has and not
    // what was typed, and a field and its stepper agree whichever of them was used.
    updateWithView(_docView);
}

void CCDTextSubView::alignRadio(QAbstractButton* cell)
{
    // A click on a checkable button toggles it first, so clicking the cell already chosen would
    // leave it unchecked; this loop checks it again and clears the others. With a null cell all
    // are cleared and the switch sends nothing.
    for (QAbstractButton* other : _alignmentMatrix)
        other->setChecked(other == cell);
    switch (cell ? cell->property("cellTag").toInt() : -1) {
    case 0:
        sendToCanvas("alignLeft:", cell);
        break;
    case 1:
        sendToCanvas("alignCenter:", cell);
        break;
    case 2:
        sendToCanvas("alignRight:", cell);
        break;
    case 4:
        sendToCanvas("alignJustify:", cell);
        break;
    default:
        break;
    }
}

void CCDTextSubView::textColorAction()
{
    sendToCanvas("setTextColorAction:", _textColorWell);
}

// Takes the size from the slider as whole points or from a number field as its object value.
// Another kind of sender leaves the size invalid, and the method then returns without a change, as
// it does without a font manager or canvas.
void CCDTextSubView::textSizeAction(QObject* sender)
{
    QVariant size;
    if (sender == _textSizeSlider)
        size = _textSizeSlider->value();
    else if (auto* field = qobject_cast<CCNumberField*>(sender))
        size = field->objectValue();
    CCDFontManager* manager = CCDFontManager::shared();
    if (!size.isValid() || !manager || !_docView)
        return;
    {
        // The inner block ends the undo scope before rebuild reads the selection, so only the font
        // change lies inside it.
        UndoScope scope(_docView->undoManager());
        // The size is not sent as a pane command like the spacing values: it is handed to the
        // shared font manager together with a callback that has the canvas change its font.
        manager->dispatchWithFieldSize(size.toDouble(), [this] { _docView->changeFont(nullptr); });
    }
    rebuild();
}

void CCDTextSubView::increaseFontSize()
{
    sendToCanvas("increaseFontSize:", _incrementFontSizeButton);
}

void CCDTextSubView::decreaseFontSize()
{
    sendToCanvas("decreaseFontSize:", _decrementFontSizeButton);
}

void CCDTextSubView::showFontsButton()
{
    // Goes to the shared command router and not through sendToCanvas, so it needs no canvas and
    // opens no undo step.
    CommandRouter::shared().perform(QStringLiteral("orderFrontFontPanel:"), _fontsButton);
}

void CCDTextSubView::spacingCharacterAction(QObject* sender)
{
    // This action and the four after it follow one pattern: send the command with the field or
    // stepper as sender, then rebuild so that the other control of the pair takes on the new
    // value.
    sendToCanvas("setSpacingCharacterAction:", sender);
    rebuild();
}

void CCDTextSubView::spacingLineAction(QObject* sender)
{
    sendToCanvas("setSpacingLineAction:", sender);
    rebuild();
}

void CCDTextSubView::spacingBeforeParagraphAction(QObject* sender)
{
    sendToCanvas("setSpacingBeforeParagraphAction:", sender);
    rebuild();
}

void CCDTextSubView::spacingAfterParagraphAction(QObject* sender)
{
    sendToCanvas("setSpacingAfterParagraphAction:", sender);
    rebuild();
}

void CCDTextSubView::insetMarginAction(QObject* sender)
{
    sendToCanvas("setInsetMarginAction:", sender);
    rebuild();
}

void CCDTextSubView::circleTextDirection()
{
    // The box has already toggled when clicked is emitted, so the sender's checked state is the
    // newly wanted direction.
    sendToCanvas("setRightCircleTextDirectionAction:", _btnCircleTextDirection);
}

void CCDTextSubView::listsPopUpButton()
{
    // The pop-up's current item is already the chosen one here, and its item data holds the list
    // type.
    sendToCanvas("setListAction:", _listsPopUpButton);
}

void CCDTextSubView::columnsArrangement()
{
    sendToCanvas("adjustTabstopsAction:", _columnsButton);
}

void CCDTextSubView::defaultArrangement()
{
    sendToCanvas("defaultTabstopsAction:", _defaultButton);
}

void CCDTextSubView::tableViewSelectionDidChange()
{
    const QList<QTableWidgetItem*> selected = _dataFieldsTableView->selectedItems();
    // An empty selection is ignored, so clearing the table's selection leaves the highlight in the
    // text as it is.
    if (!_docView || !_docView->ftCoreView() || selected.isEmpty())
        return;
    const int row = selected.front()->row();
    // Guards the index into the list, which is kept apart from the table's own rows.
    if (row < 0 || row >= _importDataFields.size())
        return;
    _docView->highlightDataFieldForEditing(_importDataFields[row].toInt());
}
