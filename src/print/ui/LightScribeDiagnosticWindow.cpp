// The LightScribe diagnostic window.
#include "print/ui/LightScribeDiagnosticWindow.h"

#include "platform/Localization.h"
#include "print/CCDLightScribeDiagnosticController.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using Localization::text;

namespace {

// Shows the controller's findings in four selectable text fields, with a busy bar and an OK
// button. The constructor registers the window as the controller's view last, when the widgets
// exist, and the destructor takes it back, so the controller must outlive the window. A click on
// OK goes to the controller's close, not straight to the dialog; closeWindow ends the event loop
// that runModal blocks in.
constexpr int windowWidth = 440;

QLabel* field(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(260);
    return label;
}

} // namespace

LightScribeDiagnosticWindow::LightScribeDiagnosticWindow(CCDLightScribeDiagnosticController& controller, QWidget* parent)
    : QDialog(parent)
    , mController(controller)
    , _drive(field(this))
    , _manufacturer(field(this))
    , _model(field(this))
    , _mediaVersion(field(this))
    , _progress(new QProgressBar(this))
    , _okButton(new QPushButton(text("OK"), this))
{
    setObjectName(QStringLiteral("LightScribeDiagnostic"));
    setWindowTitle(text("LightScribe Diagnostic"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(text("Drive:"), _drive);
    form->addRow(text("Manufacturer:"), _manufacturer);
    form->addRow(text("Model:"), _model);
    form->addRow(text("Media Version:"), _mediaVersion);
    layout->addLayout(form);
    _mediaVersion->setWordWrap(true);
    _progress->setTextVisible(false);
    // A range of 0 to 0 is Qt's busy state, so no value is ever set; setProgressRunning only shows
    // or hides the bar.
    _progress->setRange(0, 0);
    _progress->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(_progress, 1);
    row->addStretch();
    row->addWidget(_okButton);
    layout->addLayout(row);
    setMinimumWidth(windowWidth);
    _okButton->setDefault(true);
    connect(_okButton, &QPushButton::clicked, this, [this] { mController.close(); });
    mController.setView(this);
}

LightScribeDiagnosticWindow::~LightScribeDiagnosticWindow()
{
    mController.setView(nullptr);
}

void LightScribeDiagnosticWindow::setDrive(const QString& value)
{
    _drive->setText(value);
}

void LightScribeDiagnosticWindow::setManufacturer(const QString& value)
{
    _manufacturer->setText(value);
}

void LightScribeDiagnosticWindow::setModel(const QString& value)
{
    _model->setText(value);
}

void LightScribeDiagnosticWindow::setMediaVersion(const QString& value)
{
    _mediaVersion->setText(value);
}

void LightScribeDiagnosticWindow::setOkEnabled(bool enabled)
{
    _okButton->setEnabled(enabled);
}

void LightScribeDiagnosticWindow::setProgressRunning(bool running)
{
    _progress->setVisible(running);
}

void LightScribeDiagnosticWindow::runModal()
{
    // Over the active window while it runs; its own window again after.
    QWidget* const own = parentWidget();
    QWidget* over = QApplication::activeWindow();
    // The present flags are passed along because setParent without them would make the dialog an
    // embedded child widget. It hides the dialog, which exec then shows.
    if (over && over != this)
        setParent(over, windowFlags());
    setWindowModality(Qt::WindowModal);
    exec();
    // Puts the earlier parent back, so that the borrowed window does not delete this dialog along
    // with its own children.
    if (parentWidget() != own)
        setParent(own, windowFlags());
}

void LightScribeDiagnosticWindow::closeWindow()
{
    // Goes past reject, so the controller can close the window even while OK is disabled.
    done(0);
}

void LightScribeDiagnosticWindow::reject()
{
    if (_okButton->isEnabled())
        QDialog::reject();
}
