// The Preferences window.
#include "app/CCDPreferencesWindow.h"

#include "document/CCDMainPropertiesController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Shows the application's settings on two tabs and stores a change as soon as its control reports
// it, so there is no step to apply or cancel. Most values live in the shared properties object,
// the units in CAEnvironment and the update check in UserDefaults. The tabs are built once; after
// that refresh and showWindow read some of the values again, blocking signals where setting a
// control would write a value back. Closing the window finishes a pending edit and then asks for
// the documents to be validated.
const QString CCDPreferencesWindow::kAutomaticUpdateChecksKey = QStringLiteral("TLAutomaticUpdateChecks");

namespace {

CCDMainPropertiesController& settings()
{
    return CCDMainPropertiesController::properties();
}

QString text(const char* key)
{
    return Localization::text(key);
}

// The backup delay is stored in seconds but shown in minutes; this factor converts both ways.
constexpr int kSecondsPerMinute = 60;
// Ten hours, which is stored as 36000 seconds.
constexpr int kMaximumBackupMinutes = 600;
// Sent after a change of name order and when the window closes.
const QString kValidateDocumentsView = QStringLiteral("validateDocumentsView:");

} // namespace

CCDPreferencesWindow& CCDPreferencesWindow::shared()
{
    // Created at the first call, which therefore needs a running QApplication. It is kept by
    // pointer and not destroyed at exit, when the application object may already be gone. Closing
    // only hides the window, so the reference stays valid.
    static CCDPreferencesWindow* window = new CCDPreferencesWindow;
    return *window;
}

CCDPreferencesWindow::CCDPreferencesWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(text("Preferences"));
    // Must come before generalTab, which reads this key: a user who has stored nothing then sees
    // the box ticked.
    UserDefaults::registerDefaults({ { kAutomaticUpdateChecksKey, true } });
    auto* tabs = new QTabWidget;
    tabs->addTab(generalTab(), text("General"));
    tabs->addTab(printingTab(), text("Printing"));
    auto* close = new QPushButton(text("Close"));
    close->setObjectName(QStringLiteral("close:"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* page = new QVBoxLayout(this);
    page->addWidget(tabs);
    page->addLayout(buttons);
    // No resize grip: the window keeps the size of its contents.
    page->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it uses the widgets that both tabs create.
    refresh();
}

QCheckBox* CCDPreferencesWindow::checkBox(const char* name, const char* title, bool on, void (*store)(bool))
{
    auto* box = new QCheckBox(text(title));
    box->setObjectName(QString::fromLatin1(name));
    // The state is set before the signal is connected, so showing the stored value does not store
    // it again. The store argument is a plain function pointer, which means that only lambdas
    // without captures can be passed.
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, [store](bool checked) { store(checked); });
    return box;
}

QWidget* CCDPreferencesWindow::generalTab()
{
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    column->addWidget(checkBox("assistantCheck:", "Open Assistant on start-up", settings().assistantStart(),
        [](bool on) { settings().setAssistantStart(on); }));
    column->addWidget(checkBox("snapCheck:", "Snap", settings().snap(), [](bool on) { settings().setSnap(on); }));
    auto* snapLabel
        = new QLabel(text("Displays guide lines and automatically aligns objects when they are moved or resized."));
    snapLabel->setObjectName(QStringLiteral("snapLabel"));
    snapLabel->setWordWrap(true);
    snapLabel->setIndent(20);
    column->addWidget(snapLabel);
    column->addWidget(checkBox("showForegroundCheck:", "Show foreground objects when editing background",
        settings().showForegroundObjects(), [](bool on) { settings().setShowForegroundObjects(on); }));
    column->addWidget(checkBox("autofillCheck:", "Fill in data fields automatically", settings().autofill(),
        [](bool on) { settings().setAutofill(on); }));
    // Kept in a member because showWindow reads this setting again each time.
    mAppleScript = checkBox("appleScriptCheck:", "Use AppleScript to import from iTunes",
        settings().appleScriptImport(), [](bool on) { settings().setAppleScriptImport(on); });
    column->addWidget(mAppleScript);

    // Name order: the row is stored, then open documents refresh.
    auto* order = new QButtonGroup(tab);
    auto* orderRow = new QHBoxLayout;
    orderRow->addWidget(new QLabel(text("Names:")));
    const char* orders[] = { "First name first", "Last name first" };
    // The row number serves as button id and as stored value: 0 puts the first name first, 1 the
    // last name.
    for (int row = 0; row < 2; ++row) {
        auto* button = new QRadioButton(text(orders[row]));
        button->setObjectName(QStringLiteral("orderFirstName%1").arg(row));
        order->addButton(button, row);
        orderRow->addWidget(button);
    }
    // A stored value outside the two rows finds no button, and neither is selected.
    if (QAbstractButton* selected = order->button(settings().orderFirstName()))
        selected->setChecked(true);
    // idClicked reports clicks only, so selecting the stored row above does not trigger it.
    connect(order, &QButtonGroup::idClicked, this, [](int row) {
        settings().setOrderFirstName(row);
        CommandRouter::shared().perform(kValidateDocumentsView);
    });
    orderRow->addStretch();
    column->addLayout(orderRow);

    auto* unitsRow = new QHBoxLayout;
    auto* unitsLabel = new QLabel(text("Measurement Units:"));
    unitsLabel->setObjectName(QStringLiteral("unitsLabel"));
    unitsRow->addWidget(unitsLabel);
    mUnits = new QButtonGroup(tab);
    const char* units[] = { "Millimeters", "Inches", "Points" };
    // The position in the list becomes the button id, and refresh looks a button up by the current
    // units value. The order of the titles therefore has to follow the numbers of the unit
    // constants.
    for (int tag = 0; tag < 3; ++tag) {
        auto* button = new QRadioButton(text(units[tag]));
        button->setObjectName(QStringLiteral("units%1").arg(tag));
        mUnits->addButton(button, tag);
        unitsRow->addWidget(button);
    }
    connect(mUnits, &QButtonGroup::idClicked, this, &CCDPreferencesWindow::setMeasurementUnits);
    unitsRow->addStretch();
    column->addLayout(unitsRow);

    auto* backupRow = new QHBoxLayout;
    mAutosave = new QCheckBox(text("Save a document backup every:"));
    mAutosave->setObjectName(QStringLiteral("setAutosaveDelay:"));
    mAutosave->setChecked(settings().autosaveDelay());
    connect(mAutosave, &QCheckBox::toggled, this, &CCDPreferencesWindow::setAutosaveDelay);
    // The minutes field with its stepper.
    mAutosaveMinutes = new QSpinBox;
    mAutosaveMinutes->setObjectName(QStringLiteral("setAutosaveDelayValue:"));
    // The range has to be set before the value, since a new spin box stops at 99 and would cut a
    // longer delay short.
    mAutosaveMinutes->setRange(1, kMaximumBackupMinutes);
    // Whole minutes only: 90 seconds show as 1, and 30 seconds give 0, which the range raises to
    // 1. The signal is connected afterwards, so such rounding is not written back to the settings.
    mAutosaveMinutes->setValue(settings().autosaveDelayValue() / kSecondsPerMinute);
    connect(mAutosaveMinutes, &QSpinBox::valueChanged, this, &CCDPreferencesWindow::setAutosaveDelayMinutes);
    auto* minutes = new QLabel(text("minutes"));
    minutes->setObjectName(QStringLiteral("autosavingDelayLabel"));
    backupRow->addWidget(mAutosave);
    backupRow->addWidget(mAutosaveMinutes);
    backupRow->addWidget(minutes);
    backupRow->addStretch();
    column->addLayout(backupRow);

    auto* updates = new QCheckBox(text("Check for updates daily"));
    updates->setObjectName(QStringLiteral("checkAutoUpdateEnableButton"));
    updates->setChecked(UserDefaults::boolForKey(kAutomaticUpdateChecksKey));
    connect(
        updates, &QCheckBox::toggled, this, [](bool on) { UserDefaults::setObject(kAutomaticUpdateChecksKey, on); });
    column->addWidget(updates);
    column->addStretch();
    return tab;
}

QWidget* CCDPreferencesWindow::printingTab()
{
    auto* tab = new QWidget;
    auto* column = new QVBoxLayout(tab);
    // On while vector printing is off.
    auto* vector = checkBox("vectorPrintingCheck:", "Print pictures as bitmaps", !settings().vectorPrinting(),
        [](bool on) { settings().setVectorPrinting(!on); });
    column->addWidget(vector);
    column->addWidget(checkBox("autoPageSizeCheck:", "Ignore the printer's page size", settings().autoPageSize(),
        [](bool on) { settings().setAutoPageSize(on); }));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(text("Print resolution:")));
    mResolutionSlider = new QSlider(Qt::Horizontal);
    mResolutionSlider->setObjectName(QStringLiteral("printResolutionSlider:"));
    // Three stops, for 150, 300 and 600 dpi. The actual position is set later by refresh.
    mResolutionSlider->setRange(0, 2);
    mResolutionSlider->setTickPosition(QSlider::TicksBelow);
    mResolutionSlider->setPageStep(1);
    mResolutionSlider->setMinimumWidth(120);
    connect(mResolutionSlider, &QSlider::valueChanged, this, &CCDPreferencesWindow::printResolutionSlider);
    mResolutionField = new QLineEdit;
    mResolutionField->setObjectName(QStringLiteral("printResolutionTextField:"));
    mResolutionField->setValidator(new QDoubleValidator(mResolutionField));
    mResolutionField->setMaximumWidth(70);
    // The typed value is taken over when Enter is pressed or the field loses focus, not at each
    // keystroke, so half-typed numbers are not stored.
    connect(mResolutionField, &QLineEdit::editingFinished, this,
        [this] { printResolutionTextField(mResolutionField->text()); });
    row->addWidget(mResolutionSlider);
    row->addWidget(mResolutionField);
    row->addWidget(new QLabel(text("dpi")));
    column->addLayout(row);
    column->addStretch();
    return tab;
}

void CCDPreferencesWindow::refresh()
{
    const int units = CAEnvironment::sharedEnvironment().measurementUnits();
    // If no button carries the stored units, the selection stays as it is.
    if (QAbstractButton* button = mUnits->button(units))
        button->setChecked(true);
    // Without the block, moving the slider would call printResolutionSlider and replace a typed
    // resolution: 400 belongs to the middle position, which would store 300.
    const QSignalBlocker block(mResolutionSlider);
    mResolutionSlider->setValue(sliderPositionForResolution(settings().printResolution()));
    mResolutionField->setText(QString::number(settings().printResolution()));
    // The minutes can be edited only while backups are switched on.
    mAutosaveMinutes->setEnabled(settings().autosaveDelay());
}

void CCDPreferencesWindow::showWindow()
{
    // Reading the setting again must not count as a click by the user, so the box keeps quiet
    // while it is updated.
    const QSignalBlocker block(mAppleScript);
    mAppleScript->setChecked(settings().appleScriptImport());
    refresh();
    // Centring happens once. Later calls leave the window where the user has moved it.
    if (!isVisible() && !mPlaced) {
        // The first time, centred over the window it is asked from.
        mPlaced = true;
        // The window needs its final size first, as the centring below uses half of its width and
        // height.
        adjustSize();
        const QWidget* over = QApplication::activeWindow();
        // If no window of the application is active, the free area of the screen is used instead.
        const QRect area = over ? over->frameGeometry() : screen()->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    // Also brings the window forward when it is already open but covered by others.
    raise();
    activateWindow();
}

int CCDPreferencesWindow::unitsForTag(int tag)
{
    // Millimetres and points are recognised; every other tag, even an unknown one, counts as
    // inches.
    switch (tag) {
    case muMillimeters:
        return muMillimeters;
    case muPoints:
        return muPoints;
    default:
        return muInches;
    }
}

void CCDPreferencesWindow::setMeasurementUnits(int tag)
{
    CAEnvironment::sharedEnvironment().setMeasurementUnits(cardUnits(unitsForTag(tag)));
}

int CCDPreferencesWindow::sliderPositionForResolution(double resolution)
{
    // Counts whole steps of 150 dpi, less one, and limits the result to the slider's stops. 150
    // gives 0, 300 gives 1, and 600 gives 3, which is cut to 2. Values in between round down: 299
    // gives 0 and 400 gives 1. 72 would give -1 and is raised to 0.
    return std::clamp(int(std::trunc(resolution / 150.0)) - 1, 0, 2);
}

void CCDPreferencesWindow::printResolutionSlider(int position)
{
    const double resolution = position == 0 ? 150.0 : position == 2 ? 600.0 : 300.0;
    // setText does not emit editingFinished, so this does not call printResolutionTextField in
    // turn.
    mResolutionField->setText(QString::number(resolution));
    settings().setPrintResolution(resolution);
}

void CCDPreferencesWindow::printResolutionTextField(const QString& typed)
{
    bool read = false;
    // The text is read by the rules of the default locale, including its decimal separator.
    const double resolution = QLocale().toDouble(typed, &read);
    // No range is enforced, but a field that holds no number changes
    // nothing.
    if (!read || !std::isfinite(resolution))
        return;
    // The slider only moves to the nearest stop below. With its signal blocked, a typed 400 stays
    // 400 instead of being replaced by the 300 of the middle stop.
    const QSignalBlocker block(mResolutionSlider);
    mResolutionSlider->setValue(sliderPositionForResolution(resolution));
    settings().setPrintResolution(resolution);
}

void CCDPreferencesWindow::setAutosaveDelay(bool on)
{
    settings().setAutosaveDelay(on);
    mAutosaveMinutes->setEnabled(on);
}

void CCDPreferencesWindow::setAutosaveDelayMinutes(int minutes)
{
    // The field is then set from the stored value, so it shows what the settings really hold. The
    // block keeps that correction from calling this method again.
    settings().setAutosaveDelayValue(minutes * kSecondsPerMinute);
    const QSignalBlocker block(mAutosaveMinutes);
    mAutosaveMinutes->setValue(settings().autosaveDelayValue() / kSecondsPerMinute);
}

void CCDPreferencesWindow::close()
{
    // Leads to closeEvent, so the Close button and the window's own close control end in the same
    // steps.
    QWidget::close();
}

void CCDPreferencesWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Taking the focus away makes the resolution field finish its edit, so a number typed just
    // before closing is stored. This has to happen before the command below, so that the documents
    // see the new value.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    CommandRouter::shared().perform(kValidateDocumentsView);
}
