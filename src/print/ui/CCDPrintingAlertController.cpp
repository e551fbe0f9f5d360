// The CD-tray printing hint.
#include "print/ui/CCDPrintingAlertController.h"

#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"
#include "print/PrintSettings.h"
#include "print/ui/SheetRunner.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

using Localization::text;

// Shows a modal hint whose check box is the inverse of a stored user default. A single instance is
// created on first request and builds its window once; every run reads the default again and
// refreshes the controls before the dialog appears as a sheet. Toggling the box writes the default
// at once, so the choice holds however the sheet is then closed. The flag has to be read before
// the window is built, because the box takes its first state from it.
CCDPrintingAlertController* CCDPrintingAlertController::printingAlert()
{
    static CCDPrintingAlertController* shared = new CCDPrintingAlertController();
    return shared;
}

CCDPrintingAlertController::CCDPrintingAlertController()
{
    readFlag();
    buildWindow();
}

void CCDPrintingAlertController::readFlag()
{
    // Only an absent value is filled in, so a stored false, the user's wish not to see the hint,
    // is kept.
    if (!UserDefaults::hasStoredValue(PrintSettings::showPrintingDialogKey)) {
        UserDefaults::setObject(PrintSettings::showPrintingDialogKey, true);
        UserDefaults::synchronize();
    }
    bShowDialogAtStartup = UserDefaults::boolForKey(PrintSettings::showPrintingDialogKey);
}

bool CCDPrintingAlertController::showDialogAtStartupCheck()
{
    readFlag();
    return bShowDialogAtStartup;
}

void CCDPrintingAlertController::buildWindow()
{
    _window = new QDialog();
    _window->setObjectName(QStringLiteral("PrintingAlert"));
    _window->setWindowTitle(text("Printing on CDs and DVDs"));
    auto* layout = new QVBoxLayout(_window);
    auto* message = new QLabel(text("For the best results on a printer's CD tray, install the printer maker's "
                                    "direct-print software and choose its CD/DVD settings in the print dialog."));
    message->setWordWrap(true);
    message->setMinimumWidth(360);
    layout->addWidget(message);
    _showDialogAtStartupCheck = new QCheckBox(text("Don't show this message again"));
    _showDialogAtStartupCheck->setChecked(!bShowDialogAtStartup);
    layout->addWidget(_showDialogAtStartupCheck);
    auto* buttons = new QHBoxLayout();
    _getSDKButton = new QPushButton(text("Get Software…"));
    _closeButton = new QPushButton(text("Close"));
    _closeButton->setDefault(true);
    buttons->addWidget(_getSDKButton);
    buttons->addStretch();
    buttons->addWidget(_closeButton);
    layout->addLayout(buttons);
    // Without an address there is no page to open.
    _getSDKButton->setEnabled(!PrintSettings::stringSetting(PrintSettings::epsonDirectPrintAddressKey).isEmpty());
    connect(_showDialogAtStartupCheck, &QCheckBox::toggled, this,
        [this](bool checked) { showDialogAtStartupCheck(checked); });
    connect(_closeButton, &QPushButton::clicked, this, [this] { close(); });
    connect(_getSDKButton, &QPushButton::clicked, this, [this] { getSDK(); });
}

int CCDPrintingAlertController::runAsSheet(QWidget* parent)
{
    readFlag();
    {
        // setChecked would emit toggled and write the default back as if the user had clicked. The
        // block ends before the dialog runs, so real clicks get through.
        const QSignalBlocker blocker(_showDialogAtStartupCheck);
        _showDialogAtStartupCheck->setChecked(!bShowDialogAtStartup);
    }
    _getSDKButton->setEnabled(!PrintSettings::stringSetting(PrintSettings::epsonDirectPrintAddressKey).isEmpty());
    // The flags are passed along because setParent with a parent alone would clear the window flag
    // and embed the dialog in the parent.
    _window->setParent(parent, _window->windowFlags() | Qt::Sheet);
    const int code = SheetRunner::run(_window);
    // Detached again after the run, since Qt deletes children with their parent and this shared
    // dialog must outlive the window it was shown over.
    _window->setParent(nullptr, _window->windowFlags());
    return code;
}

void CCDPrintingAlertController::showDialogAtStartupCheck(bool checked)
{
    bShowDialogAtStartup = !checked;
    UserDefaults::setObject(PrintSettings::showPrintingDialogKey, bShowDialogAtStartup);
    UserDefaults::synchronize();
}

void CCDPrintingAlertController::close()
{
    _window->done(0);
}

void CCDPrintingAlertController::getSDK()
{
    const QString address = PrintSettings::stringSetting(PrintSettings::epsonDirectPrintAddressKey);
    if (!address.isEmpty()) {
        const QUrl url(address);
        // An address with another scheme, such as file, opens nothing, yet the sheet still ends
        // below.
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    }
    _window->done(0);
}
