// The floating panels.
#include "app/PanelWindows.h"

#include "widgets/WindowFrame.h"
#include "canvas/CCColorWell.h"
#include "canvas/CCDFontManager.h"
#include "canvas/CCDPropertiesController.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QColorDialog>
#include <QFontDialog>

namespace {

const QString kChangeColor = QStringLiteral("changeColor:");
const QString kChangeFont = QStringLiteral("changeFont:");

} // namespace

// The provider is set when the one instance is built, so the wells get the panel only after
// shared() has been called once. Capturing this holds because that instance is a static of
// shared(). The panel itself is made only when a well asks for it.
PanelWindows::PanelWindows()
{
    // The inspector's colour wells work with the one colour panel.
    CCColorWell::setSharedColorPanelProvider([this] { return colorPanel(); });
}

PanelWindows& PanelWindows::shared()
{
    static PanelWindows panels;
    return panels;
}

// Made on the first request and kept for later ones. The dialog has no parent; if it is ever
// deleted elsewhere, the QPointer turns null and the next call builds a new one.
QColorDialog* PanelWindows::colorPanel()
{
    if (!mColorPanel) {
        mColorPanel = new QColorDialog;
        mColorPanel->setObjectName(QStringLiteral("NSColorPanel"));
        mColorPanel->setWindowTitle(Localization::text("Colors"));
        mColorPanel->setWindowFlags(Qt::Tool);
        mColorPanel->setOptions(
            QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
        // The colour is stored as a property before the command goes out, so that a receiver can
        // read it from the panel. With no buttons there is no confirmation: each change of the
        // current colour sends the command at once.
        QObject::connect(mColorPanel, &QColorDialog::currentColorChanged, mColorPanel, [this](const QColor& colour) {
            mColorPanel->setProperty("color", colour);
            CommandRouter::shared().perform(kChangeColor, mColorPanel);
        });
        WindowFrame::keep(mColorPanel, QStringLiteral("NSColorPanel"));
    }
    return mColorPanel;
}

QFontDialog* PanelWindows::fontPanel()
{
    if (!mFontPanel) {
        mFontPanel = new QFontDialog;
        mFontPanel->setObjectName(QStringLiteral("NSFontPanel"));
        mFontPanel->setWindowTitle(Localization::text("Fonts"));
        mFontPanel->setWindowFlags(Qt::Tool);
        mFontPanel->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
        // The command is sent from inside the manager's dispatch, not directly from here. Without
        // a font manager the change is dropped and no command goes out.
        QObject::connect(mFontPanel, &QFontDialog::currentFontChanged, mFontPanel, [this](const QFont& font) {
            // The chosen font is the conversion of this one dispatch.
            if (CCDFontManager* manager = CCDFontManager::shared())
                manager->dispatchWithChosenFont(
                    font, [this] { CommandRouter::shared().perform(kChangeFont, mFontPanel); });
        });
        WindowFrame::keep(mFontPanel, QStringLiteral("NSFontPanel"));
    }
    return mFontPanel;
}

QWidget* PanelWindows::inspector()
{
    return CCDPropertiesController::sharedPropertiesController().window();
}

// Asking for the colour or font panel builds it if needed, so use isPanelVisible() for a mere
// question.
QWidget* PanelWindows::panel(Panel which)
{
    switch (which) {
    case ColorPanel:
        return colorPanel();
    case FontPanel:
        return fontPanel();
    case PropertiesWindow:
        return inspector();
    }
    return nullptr;
}

// The inspector is shown by its own controller and never reaches show() and raise() below. For the
// other two, raise() matters when the panel is already open but covered.
void PanelWindows::showPanel(Panel which)
{
    if (which == PropertiesWindow) {
        CCDPropertiesController::sharedPropertiesController().showWindow();
        return;
    }
    QWidget* shown = panel(which);
    shown->show();
    shown->raise();
}

// Reads the stored pointers instead of calling colorPanel() or fontPanel(), so that the question
// builds nothing; a panel not yet made counts as hidden. For the inspector exists() is asked
// first, before the shared controller is touched.
bool PanelWindows::isPanelVisible(Panel which) const
{
    const QWidget* shown = which == ColorPanel ? static_cast<QWidget*>(mColorPanel.data())
        : which == FontPanel                   ? static_cast<QWidget*>(mFontPanel.data())
                                               : nullptr;
    if (which == PropertiesWindow)
        return CCDPropertiesController::exists() && CCDPropertiesController::sharedPropertiesController().isVisible();
    return shown && shown->isVisible();
}

void PanelWindows::togglePanel(Panel which)
{
    if (isPanelVisible(which))
        closePanel(which);
    else
        showPanel(which);
}

// The check comes first so that panel() is not made to build a dialog only to close it.
void PanelWindows::closePanel(Panel which)
{
    if (isPanelVisible(which))
        panel(which)->close();
}

int PanelWindows::activeSubViewTag() const
{
    return CCDPropertiesController::sharedPropertiesController().activeSubViewTag();
}

void PanelWindows::propertiesTabChange(int tag)
{
    CCDPropertiesController::sharedPropertiesController().propertiesTabChange(tag);
}
