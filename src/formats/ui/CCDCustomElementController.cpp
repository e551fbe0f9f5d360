// The custom element dialog: its controls, their limits and units, and its actions.
#include "formats/ui/CCDCustomElementController.h"

#include "formats/CCDCustomElementList.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDSizePresets.h"
#include "formats/ui/CCDCustomElementEditor.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/StringHelpers.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// btnOk posts this text as its last step. Observers have to use exactly the same characters, so
// keep the spelling as it is.
const QString kListChanged = QStringLiteral("Custom Desing List Changed");
// Results handed to QDialog::done and returned by runOnWindow. 2 is neither QDialog::Accepted nor
// Rejected, so OK emits neither of those signals; 0 equals Rejected, so closing the window gives
// the same code as Cancel.
constexpr int kOkCode = 2;
constexpr int kCancelCode = 0;
constexpr int kIconSide = 20;
constexpr int kIconColumn = 0;
constexpr int kNameColumn = 1;
// These two numbers serve both as button ids in _designType and as page indexes of _tabView.
constexpr int kRectangularTab = 0;
constexpr int kCircularTab = 1;
// Shared by the spin boxes, their text and rounded(). fieldPoints compares the results for
// equality, so all three must use the same precision.
constexpr int kFieldDecimals = 4;

// Field values per point, and points per field value, of the two units the
// dialog offers (0 millimetres, anything else inches), in single precision.
double showFactor(int units)
{
    // Because of the float step this is not the exact inverse of storeFactor. A length converted
    // out and back can drift a little, which is why fieldPoints returns the stored points where it
    // can.
    return units == muMillimeters ? double(float(kMillimetresPerPoint)) : double(float(1.0 / kPointsPerInch));
}

double storeFactor(int units)
{
    return units == muMillimeters ? kPointsPerMillimetre : kPointsPerInch;
}

// A field's limits and defaults in one unit.
struct UnitLimits {
    // Lengths here are in the unit itself, not in points. Corner radius and rectangular hole have
    // no entries: they start at 0 and are capped by half the shorter side.
    double sideMinimum;     // width, height, outer diameter
    double sideMaximum;
    double innerMinimum;
    double defaultSide;     // width and height
    double defaultOuter;
    double defaultInner;
};

const UnitLimits kMillimetreLimits { 10.0, 1000.0, 5.0, 121.0, 120.0, 37.0 };
const UnitLimits kInchLimits { 0.39, 39.37, 0.20, 4.76, 4.68, 1.45 };

const UnitLimits& limitsFor(int units)
{
    return units == muMillimeters ? kMillimetreLimits : kInchLimits;
}

int unitsOfPopUpItem(int item)
{
    // Relies on the order in which buildWindow fills _units: millimetres first, inches second.
    return item == 0 ? muMillimeters : muInches;
}

// A spin box that shows its value without trailing zeros, in the C locale.
class LengthField : public QDoubleSpinBox {
public:
    explicit LengthField(QWidget* parent) : QDoubleSpinBox(parent)
    {
        // textFromValue writes a decimal point whatever the user's locale is, so the box has to
        // parse its text by the same rule.
        setLocale(QLocale::c());
        setDecimals(kFieldDecimals);
        // Widest span the dialog needs in either unit; rearrangeTextEditFormattersForElement
        // narrows it for the element shown.
        setRange(0.0, kMillimetreLimits.sideMaximum);
        // Reports a value when it is committed, not at each key. Otherwise typing 121 would pass
        // through 12, and a corner radius of 20 would be cut to 6 on the way and stay there.
        setKeyboardTracking(false);
        setMinimumWidth(110);
    }

protected:
    QString textFromValue(double value) const override
    {
        // With four decimals the text contains a point, so the loop stops there and cannot eat
        // zeros of the whole part: 120.0000 becomes "120." and then "120", 0.5000 becomes "0.5".
        QString text = QString::number(value, 'f', kFieldDecimals);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    }
};

double rounded(double value)
{
    // Brings a converted length to the precision a field holds, for instance 4.76378 to 4.7638.
    const double scale = std::pow(10.0, kFieldDecimals);
    return std::round(value * scale) / scale;
}

// The points a field stands for: the stored points themselves while the
// field still shows them (so that showing and storing back changes
// nothing), else the field's value converted.
double fieldPoints(const QDoubleSpinBox* field, double storedPoints, int units)
{
    // Exact equality is workable because both sides are rounded to four decimals. If the user or a
    // limit changed the field, the comparison fails and the field's value wins.
    if (field->value() == rounded(storedPoints * showFactor(units)))
        return storedPoints;
    return field->value() * storeFactor(units);
}

// Shows stored points in the field; 0 shows the field's default.
void showPoints(QDoubleSpinBox* field, double points, int units, double defaultValue)
{
    // Zero stands for "not set". Callers for which 0 is a real length, the corner radius and the
    // rectangular hole, pass 0.0 as the default.
    field->setValue(points == 0.0 ? defaultValue : points * showFactor(units));
}

} // namespace

CCDCustomElementController* CCDCustomElementController::sharedCustomElementController()
{
    // Created at the first call and not deleted here. As it builds widgets, the QApplication must
    // exist by then.
    static CCDCustomElementController* controller = new CCDCustomElementController;
    return controller;
}

CCDCustomElementController::CCDCustomElementController()
{
    // The widgets come first because updatePreView uses them. The handlers connected in
    // buildWindow use _elementList, so nothing in there may trigger them before the next line has
    // set it.
    buildWindow();
    _elementList = CCDCustomElementList::getShared();
    updatePreView();
}

void CCDCustomElementController::buildWindow()
{
    _window = new QDialog;
    _window->setObjectName(QStringLiteral("CustomElementDialog"));
    _window->setWindowTitle(Localization::text("Custom Design Elements"));

    _tableView = new QTableWidget(0, 2, _window);
    _tableView->setHorizontalHeaderLabels({ QString(), Localization::text("Name") });
    _tableView->horizontalHeader()->setSectionResizeMode(kIconColumn, QHeaderView::Fixed);
    _tableView->horizontalHeader()->resizeSection(kIconColumn, kIconSide + 12);
    _tableView->horizontalHeader()->setStretchLastSection(true);
    _tableView->verticalHeader()->hide();
    _tableView->setIconSize(QSize(kIconSide, kIconSide));
    _tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    _tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    _tableView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    _tableView->setMinimumWidth(220);
    _btnAdd = new QPushButton(QStringLiteral("+"), _window);
    _btnRemove = new QPushButton(QStringLiteral("\u2212"), _window);
    _btnAdd->setObjectName(QStringLiteral("add"));
    _btnRemove->setObjectName(QStringLiteral("remove"));
    for (QPushButton* b : { _btnAdd, _btnRemove })
        b->setFixedWidth(36);

    _preview = new CCDCustomElementEditor(_window);
    _btnRectangular = new QRadioButton(Localization::text("Rectangular"), _window);
    _btnCircular = new QRadioButton(Localization::text("Circular"), _window);
    _designType = new QButtonGroup(_window);
    // The ids make checkedId() directly comparable with the tab constants in
    // btnRectangularOrCircle.
    _designType->addButton(_btnRectangular, kRectangularTab);
    _designType->addButton(_btnCircular, kCircularTab);

    _fieldCornerRadius = new LengthField(_window);
    _fieldWidth = new LengthField(_window);
    _fieldHeight = new LengthField(_window);
    _fieldHoleDiameterRect = new LengthField(_window);
    _fieldOuterDiameterCirc = new LengthField(_window);
    _fieldInnerDiameter = new LengthField(_window);
    _tabView = new QStackedWidget(_window);
    auto* rectangular = new QWidget(_tabView);
    auto* rectForm = new QFormLayout(rectangular);
    rectForm->addRow(Localization::text("Width:"), _fieldWidth);
    rectForm->addRow(Localization::text("Height:"), _fieldHeight);
    rectForm->addRow(Localization::text("Corner radius:"), _fieldCornerRadius);
    rectForm->addRow(Localization::text("Hole diameter:"), _fieldHoleDiameterRect);
    auto* circular = new QWidget(_tabView);
    auto* circForm = new QFormLayout(circular);
    circForm->addRow(Localization::text("Outer diameter:"), _fieldOuterDiameterCirc);
    circForm->addRow(Localization::text("Inner diameter:"), _fieldInnerDiameter);
    _tabView->insertWidget(kRectangularTab, rectangular);
    _tabView->insertWidget(kCircularTab, circular);

    // Item order is fixed by unitsOfPopUpItem and by extractElementAtIndex, which selects 0 for
    // millimetres and 1 otherwise.
    _units = new QComboBox(_window);
    _units->addItems({ Localization::text("Millimeters"), Localization::text("Inches") });
    _btnOk = new QPushButton(Localization::text("OK"), _window);
    _btnCancel = new QPushButton(Localization::text("Cancel"), _window);
    // Return commits a field's value; it never ends the dialog.
    for (QPushButton* b : { _btnAdd, _btnRemove, _btnOk, _btnCancel })
        b->setAutoDefault(false);

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(_btnAdd);
    listButtons->addWidget(_btnRemove);
    listButtons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(_tableView, 1);
    left->addLayout(listButtons);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(_btnRectangular);
    kinds->addWidget(_btnCircular);
    kinds->addStretch();
    auto* unitsRow = new QHBoxLayout;
    unitsRow->addWidget(new QLabel(Localization::text("Units:"), _window));
    unitsRow->addWidget(_units);
    unitsRow->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(_preview, 1);
    right->addLayout(kinds);
    right->addWidget(_tabView);
    right->addLayout(unitsRow);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(_btnCancel);
    buttons->addWidget(_btnOk);
    auto* layout = new QVBoxLayout(_window);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    _window->resize(600, 440);

    connect(_btnAdd, &QPushButton::clicked, this, [this] { btnAdd(); });
    connect(_btnRemove, &QPushButton::clicked, this, [this] { btnRemove(); });
    connect(_btnOk, &QPushButton::clicked, this, [this] { btnOk(); });
    connect(_btnCancel, &QPushButton::clicked, this, [this] { btnCancel(); });
    // idClicked and, below, activated report user actions only. extractElementAtIndex can
    // therefore check a button or set the unit without starting these handlers again.
    connect(_designType, &QButtonGroup::idClicked, this, [this](int) { btnRectangularOrCircle(); });
    connect(_units, &QComboBox::activated, this, [this](int) { changeUnits(); });
    // valueChanged also fires when code sets a value or a new range clamps one, so code that fills
    // the fields raises _updating first.
    for (QDoubleSpinBox* field : fields())
        connect(field, &QDoubleSpinBox::valueChanged, this, [this](double) { changeDesignParameters(); });
    // An invalid index has row -1, so clearing the current cell arrives as current -1 and
    // selecting from nothing as previous -1.
    connect(_tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current, const QModelIndex& previous) {
            selectionChanged(current.row(), previous.row());
        });
    connect(_tableView, &QTableWidget::cellChanged, this, [this](int row, int column) { nameEdited(row, column); });
    // Closing the window is Cancel.
    connect(_window, &QDialog::rejected, this, [this] {
        // btnCancel's done(0) passes through here as well as the window's close button and Escape.
        // Reloading the list drops the edits made since it was last stored.
        if (_window->result() != kCancelCode || _updating)
            return;
        _elementList->load();
        reloadTable();
    });
}

QList<QDoubleSpinBox*> CCDCustomElementController::fields() const
{
    return { _fieldCornerRadius, _fieldWidth, _fieldHeight, _fieldHoleDiameterRect, _fieldOuterDiameterCirc,
        _fieldInnerDiameter };
}

// ---- Running ----

void CCDCustomElementController::prepareToRun(const QString& name)
{
    // The list may have changed since the dialog last showed it (a load,
    // the move of its elements into presets).
    reloadTable();
    // Adding an element to an empty list gives the dialog something to edit. The window is not yet
    // on screen in a first run, so btnAdd does not open the name for editing.
    if (_elementList->count() == 0)
        btnAdd();
    updateControls();
    // The first element with the name is taken if several share it. Without a match the current
    // selection stays, or row 0 is used.
    int row = -1;
    for (int i = 0; i < _elementList->count(); ++i)
        if (_elementList->elementAtIndex(i)->name() == name) {
            row = i;
            break;
        }
    if (row < 0)
        row = selectedDesignIndex() >= 0 ? selectedDesignIndex() : 0;
    if (row < _elementList->count())
        selectRow(row);
    // Comes after updateControls, which enables all the fields; the preview step then decides
    // whether the corner radius stays enabled.
    updatePreView();
}

int CCDCustomElementController::runOnWindow(QWidget* parent)
{
    // The flags are passed along because setParent without them would turn the dialog into a child
    // widget inside the parent's window.
    _window->setParent(parent ? parent->window() : nullptr, Qt::Dialog);
    _window->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const int code = _window->exec();
    // The shared dialog outlives the window it ran on.
    _window->setParent(nullptr, Qt::Dialog);
    return code;
}

int CCDCustomElementController::selectedDesignIndex() const
{
    const QModelIndexList rows = _tableView->selectionModel()->selectedRows();
    // Callers pass the -1 on to elementAtIndex and test the pointer they get back.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void CCDCustomElementController::selectRow(int row)
{
    // Dropping the current cell makes selectionChanged store the fields into the row being left.
    // btnAdd and btnRemove use this before they shift the list's indexes.
    if (row < 0) {
        _tableView->setCurrentIndex(QModelIndex());
        _tableView->clearSelection();
        return;
    }
    // Moving the current cell is what triggers selectionChanged and so fills the fields; selectRow
    // then marks the whole row.
    _tableView->setCurrentCell(row, kNameColumn);
    _tableView->selectRow(row);
}

std::shared_ptr<CCDCustomElement> CCDCustomElementController::selectedElement() const
{
    return _elementList->elementAtIndex(selectedDesignIndex());
}

// ---- The model and the fields ----

void CCDCustomElementController::storeElementAtIndex(int index)
{
    const auto element = _elementList->elementAtIndex(index);
    if (!element)
        return;
    // Read before setUnits overwrites it, since the points lambda below has to know whether the
    // unit changed.
    const int before = element->units();
    const int units = unitsOfPopUpItem(_units->currentIndex());
    element->setUnits(units);
    // Needs the new unit in the element and has to run before the fields are read, so that the
    // values stored are within the limits.
    rearrangeTextEditFormattersForElement(index);
    // A field still showing its stored points keeps them exactly, unless
    // the units changed under it.
    auto points = [&](const QDoubleSpinBox* field, double stored) {
        return before == units ? fieldPoints(field, stored, units) : field->value() * storeFactor(units);
    };
    if (element->isRectangular()) {
        // A rectangle's hole is written to the inner diameter too, and a disc's inner diameter to
        // the hole, so the opening survives a change of kind.
        const double hole = points(_fieldHoleDiameterRect, element->holeDiameter());
        element->setCornerRadius(points(_fieldCornerRadius, element->cornerRadius()));
        element->setWidth(points(_fieldWidth, element->width()));
        element->setHeight(points(_fieldHeight, element->height()));
        element->setHoleDiameter(hole);
        // Zero makes extractElementAtIndex offer the default outer diameter, 120 mm, if the
        // element is later made circular.
        element->setOuterDiameter(0.0);
        element->setInnerDiameter(hole);
    } else {
        const double inner = points(_fieldInnerDiameter, element->innerDiameter());
        element->setOuterDiameter(points(_fieldOuterDiameterCirc, element->outerDiameter()));
        element->setInnerDiameter(inner);
        element->setHoleDiameter(inner);
        // A disc has no corners. Width and height are not written in this branch.
        element->setCornerRadius(0.0);
    }
}

void CCDCustomElementController::extractElementAtIndex(int index)
{
    const auto element = _elementList->elementAtIndex(index);
    if (!element)
        return;
    // Saved and restored rather than simply cleared, because these methods nest and an outer
    // caller may still need the handlers quiet.
    const bool wasUpdating = _updating;
    _updating = true;
    const int units = element->units();
    _units->setCurrentIndex(units == muMillimeters ? 0 : 1);
    const UnitLimits& limits = limitsFor(units);
    // Wide limits while the values go in; the element's own follow.
    for (QDoubleSpinBox* field : fields())
        field->setRange(0.0, kMillimetreLimits.sideMaximum);
    if (element->isRectangular()) {
        _btnRectangular->setChecked(true);
        _tabView->setCurrentIndex(kRectangularTab);
        showPoints(_fieldCornerRadius, element->cornerRadius(), units, 0.0);
        showPoints(_fieldWidth, element->width(), units, limits.defaultSide);
        showPoints(_fieldHeight, element->height(), units, limits.defaultSide);
        showPoints(_fieldHoleDiameterRect, element->holeDiameter(), units, 0.0);
    } else {
        _btnCircular->setChecked(true);
        _tabView->setCurrentIndex(kCircularTab);
        showPoints(_fieldOuterDiameterCirc, element->outerDiameter(), units, limits.defaultOuter);
        showPoints(_fieldInnerDiameter, element->innerDiameter(), units, limits.defaultInner);
    }
    // The limits go on after all values are in, since some depend on others. With sides of 30 left
    // from another element, a radius of 20 would be cut to 15 before the new width arrived.
    rearrangeTextEditFormattersForElement(index);
    _updating = wasUpdating;
    // The defaults become the element's values.
    storeElementAtIndex(index);
    updatePreView();
}

void CCDCustomElementController::rearrangeTextEditFormattersForElement(int index)
{
    const auto element = _elementList->elementAtIndex(index);
    if (!element)
        return;
    const bool wasUpdating = _updating;
    // Narrowing a range can change a value and emit valueChanged, which would lead back here
    // through changeDesignParameters and storeElementAtIndex.
    _updating = true;
    const int units = element->units();
    if (units == muMillimeters || units == muInches) {
        const UnitLimits& limits = limitsFor(units);
        // Sides first: setRange clamps them, and the caps below are computed from the clamped
        // values.
        for (QDoubleSpinBox* side : { _fieldWidth, _fieldHeight, _fieldOuterDiameterCirc })
            side->setRange(limits.sideMinimum, limits.sideMaximum);
        // Half the shorter side caps both radius and hole: 50 by 30 allows 15, the default 121 by
        // 121 allows 60.5.
        const double half = std::min(_fieldWidth->value(), _fieldHeight->value()) * 0.5;
        _fieldHoleDiameterRect->setRange(0.0, half);
        _fieldCornerRadius->setRange(0.0, half);
        // An outer diameter of 120 mm allows 5 to 60. At the smallest outer diameter, 10 mm, both
        // ends meet at 5.
        _fieldInnerDiameter->setRange(limits.innerMinimum, _fieldOuterDiameterCirc->value() * 0.5);
    }
    // Repeated outside the branch so that the proportions also hold for an element whose unit is
    // neither of the two.
    const double half = std::min(_fieldWidth->value(), _fieldHeight->value()) * 0.5;
    for (QDoubleSpinBox* limited : { _fieldHoleDiameterRect, _fieldCornerRadius })
        if (limited->value() > half)
            limited->setValue(half);
    const double halfOuter = _fieldOuterDiameterCirc->value() * 0.5;
    if (_fieldInnerDiameter->value() > halfOuter)
        _fieldInnerDiameter->setValue(halfOuter);
    _updating = wasUpdating;
}

// ---- Actions ----

void CCDCustomElementController::changeDesignParameters()
{
    if (_updating)
        return;
    // Storing also renews the limits, so reducing a 121 mm square's width to 30 cuts a radius of
    // 20 to 15 in the same step.
    storeElementAtIndex(selectedDesignIndex());
    updatePreView();
}

void CCDCustomElementController::btnRectangularOrCircle()
{
    const int row = selectedDesignIndex();
    const auto element = _elementList->elementAtIndex(row);
    if (!element)
        return;
    // storeElementAtIndex picks the fields by the element's present kind, so the old kind must be
    // stored before setRectangular changes it.
    storeElementAtIndex(row);
    element->setRectangular(_designType->checkedId() == kRectangularTab);
    extractElementAtIndex(row);
    updatePreView();
}

void CCDCustomElementController::changeUnits()
{
    const int row = selectedDesignIndex();
    const auto element = _elementList->elementAtIndex(row);
    if (!element)
        return;
    // The fields are not stored first: they still hold numbers of the old unit while the pop-up
    // already shows the new one. Extracting shows the stored points afresh, 121 mm as 4.7638
    // inches, and leaves the points themselves unchanged.
    element->setUnits(unitsOfPopUpItem(_units->currentIndex()));
    extractElementAtIndex(row);
}

void CCDCustomElementController::btnAdd()
{
    const int selected = selectedDesignIndex();
    // The new element goes right after the selected one, or to the end without a selection: row 1
    // of 4 selected gives index 2, an empty list gives 0.
    const int index = selected >= 0 ? std::min(selected + 1, _elementList->count()) : _elementList->count();
    // Saves the fields into the old row while its index is still right.
    selectRow(-1);
    QStringList names;
    for (const auto& element : _elementList->array())
        names << element->name();
    const QString name = uniqueName(Localization::text("Untitled Element"), &names);
    _elementList->insertElement(CCDCustomElement::elementWithName(name), index);
    updateControls();
    reloadTable();
    // The table row has to exist by now, hence the reload above. Selecting it extracts the new
    // element, which replaces its zero lengths by the defaults.
    selectRow(index);
    // The name is edited at once in the dialog on screen.
    if (QTableWidgetItem* item = _tableView->item(index, kNameColumn); item && _window->isVisible())
        _tableView->editItem(item);
}

void CCDCustomElementController::btnRemove()
{
    const int row = selectedDesignIndex();
    if (row >= 0) {
        // Done before the removal; afterwards the same index would mean the next element, and the
        // fields would be stored into that one.
        selectRow(-1);
        _elementList->removeElementAtIndex(row);
        reloadTable();
        updateControls();
        const int count = _elementList->count();
        // The element that moved up takes the selection, or the new last one if the last was
        // removed: from three rows, removing row 0 selects 0 and removing row 2 selects 1.
        if (count > 0)
            selectRow(row < count ? row : row - 1);
    }
    storeElementAtIndex(selectedDesignIndex());
    updatePreView();
}

void CCDCustomElementController::btnOk()
{
    // Hiding ends the loop in exec(), but exec() returns only after this handler has finished, so
    // the code set by done below is what runOnWindow gets.
    _window->hide();
    _elementList->store();
    // Once the user presets exist the list no longer reads its own store:
    // the elements live on as presets, of their own kind too, from which
    // the custom-element formats are rebuilt (now and at the next start).
    if (CCDSizePresets::hasStoredUserPresets()) {
        CCDSizePresets::saveCustomElementsAsUserPresets(_elementList->array());
        CCDSizePresets::saveCustomElementsAsElementPresets(_elementList->array());
    }
    CCDDesignElementFormat::loadCustomDesignElementFormats();
    _window->done(kOkCode);
    // Sent after the formats are rebuilt, so that observers who read them find the new ones.
    NotificationCenter::defaultCenter().post(kListChanged);
}

void CCDCustomElementController::btnCancel()
{
    _window->hide();
    // Reads the stored list again in place of the edited one; table and controls are then brought
    // in line with it.
    _elementList->load();
    reloadTable();
    updateControls();
    _window->done(kCancelCode);
}

// ---- Table and controls ----

void CCDCustomElementController::selectionChanged(int current, int previous)
{
    if (_updating)
        return;
    // Must come before the extraction, which overwrites the fields and the unit that still belong
    // to the previous element.
    storeElementAtIndex(previous);
    extractElementAtIndex(current);
    updatePreView();
}

void CCDCustomElementController::nameEdited(int row, int column)
{
    // Filling the table and changing icons raise cellChanged too; only an edit in the name column
    // reaches the element.
    if (_updating || column != kNameColumn)
        return;
    const auto element = _elementList->elementAtIndex(row);
    const QTableWidgetItem* item = _tableView->item(row, column);
    if (element && item)
        element->setName(item->text());
}

void CCDCustomElementController::reloadTable()
{
    const bool wasUpdating = _updating;
    _updating = true;
    // Taken before the row count changes, which can drop the selection.
    const int selected = selectedDesignIndex();
    _tableView->setRowCount(_elementList->count());
    for (int row = 0; row < _elementList->count(); ++row) {
        const auto element = _elementList->elementAtIndex(row);
        auto* icon = new QTableWidgetItem;
        icon->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        icon->setIcon(QIcon(QPixmap::fromImage(CCDCustomElementEditor::elementIcon(*element, kIconSide, Qt::gray))));
        // The table owns its items and deletes the one replaced here, so do not keep item pointers
        // across a reload.
        _tableView->setItem(row, kIconColumn, icon);
        auto* name = new QTableWidgetItem(element->name());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        _tableView->setItem(row, kNameColumn, name);
    }
    // Restores the row while _updating is set, so the fields are neither stored nor refilled.
    if (selected >= 0 && selected < _elementList->count())
        _tableView->selectRow(selected);
    _updating = wasUpdating;
}

void CCDCustomElementController::updatePreView()
{
    const auto element = selectedElement();
    if (element && element->isRectangular())
        _fieldCornerRadius->setEnabled(!element->hasValidOuterDiameter());
    // Passes null when nothing is selected.
    _preview->replaceCustomElementParameters(element.get());
    // The icons show the edited values.
    const bool wasUpdating = _updating;
    _updating = true;
    // Bounded by both counts, as the table can lag behind the list: after construction it has no
    // rows even if the list has elements.
    for (int row = 0; row < _tableView->rowCount() && row < _elementList->count(); ++row)
        if (QTableWidgetItem* icon = _tableView->item(row, kIconColumn))
            icon->setIcon(QIcon(QPixmap::fromImage(
                CCDCustomElementEditor::elementIcon(*_elementList->elementAtIndex(row), kIconSide, Qt::gray))));
    _updating = wasUpdating;
}

void CCDCustomElementController::updateControls()
{
    const bool enabled = _elementList->count() > 0;
    if (!enabled)
        _btnRectangular->setChecked(true);
    // The add button is left out, because it is the way out of an empty list.
    for (QWidget* control : std::initializer_list<QWidget*> { _btnRectangular, _btnCircular, _btnRemove, _units })
        control->setEnabled(enabled);
    // Includes the corner radius field, whose state updatePreView may change again for a
    // rectangular element.
    for (QDoubleSpinBox* field : fields())
        field->setEnabled(enabled);
}
