// The collage hint and its "don't show again" setting.
#include "canvas/CCDCollageAlertController.h"

#include "kernel/foundation/MainPropertySettings.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a window-modal hint and remembers whether it is still wanted. One shared object holds the
// flag, loaded from the user defaults on first use; the dialog is built when first needed and then
// reused. Ticking the box stores the inverted state at once, without waiting for OK. runSheet does
// not look at the flag to decide whether to run, so callers have to ask it first.
CCDCollageAlertController& CCDCollageAlertController::collageAlert()
{
    static CCDCollageAlertController shared;
    return shared;
}

CCDCollageAlertController::CCDCollageAlertController()
{
    const QString key = kShowCollageDialogSetting.name();
    // Registered before the read, so that an absent key yields the default.
    UserDefaults::registerDefaults({ { key, kShowCollageDialogSetting.defaultValue } });
    mShowDialogAtStartup = UserDefaults::boolForKey(key);
}

void CCDCollageAlertController::showDialogAtStartupCheck(bool ticked)
{
    mShowDialogAtStartup = !ticked;
    UserDefaults::setObject(kShowCollageDialogSetting.name(), mShowDialogAtStartup);
}

void CCDCollageAlertController::build()
{
    mWindow = new QDialog;
    mWindow->setObjectName(QStringLiteral("CollageAlert"));
    mWindow->setWindowTitle(Localization::text("COLLAGE_ALERT_TITLE"));
    mWindow->setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(mWindow);
    auto* message = new QLabel(Localization::text("COLLAGE_ALERT_MESSAGE"));
    message->setObjectName(QStringLiteral("message"));
    message->setWordWrap(true);
    message->setMinimumWidth(320);
    column->addWidget(message);
    mShowDialogAtStartupCheck = new QCheckBox(Localization::text("COLLAGE_ALERT_DONT_SHOW"));
    mShowDialogAtStartupCheck->setObjectName(QStringLiteral("showDialogAtStartupCheck"));
    column->addWidget(mShowDialogAtStartupCheck);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, mWindow.data(), &QDialog::accept);
    // The setChecked in runSheet can fire this too, which is harmless: a false flag ticks the box,
    // and the tick stores false again.
    QObject::connect(mShowDialogAtStartupCheck, &QCheckBox::toggled, mWindow.data(),
        [this](bool ticked) { showDialogAtStartupCheck(ticked); });
}

QDialog* CCDCollageAlertController::window()
{
    // Once a parent window owns the dialog, it deletes the dialog with itself. The QPointer is
    // then null, and build replaces both the dialog and the raw check box pointer.
    if (!mWindow)
        build();
    return mWindow.data();
}

int CCDCollageAlertController::runSheet(QWidget* parent)
{
    // Must come first, since it may create the check box used below.
    QDialog* dialog = window();
    QWidget* over = parent ? parent->window() : nullptr;
    if (over && dialog->parentWidget() != over)
        dialog->setParent(over, dialog->windowFlags() | Qt::Sheet | Qt::Dialog);
    // The box shows the opposite of the flag.
    mShowDialogAtStartupCheck->setChecked(!mShowDialogAtStartup);
    return dialog->exec();
}
