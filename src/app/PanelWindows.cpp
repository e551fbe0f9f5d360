// The floating panels.
#include "app/PanelWindows.h"

#include "widgets/WindowFrame.h"
#include "canvas/CCDFontManager.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kChangeColor = QStringLiteral("changeColor:");
const QString kChangeFont = QStringLiteral("changeFont:");

// The inspector's panes, by tag.
struct Pane {
    int tag;
    const char* title;
};
const Pane kInspectorPanes[]
    = { { 0, "Design Element" }, { 1, "Geometry" }, { 2, "Fill" }, { 3, "Text" }, { 4, "Image" } };

} // namespace

PanelWindows& PanelWindows::shared()
{
    static PanelWindows panels;
    return panels;
}

QColorDialog* PanelWindows::colorPanel()
{
    if (!mColorPanel) {
        mColorPanel = new QColorDialog;
        mColorPanel->setObjectName(QStringLiteral("NSColorPanel"));
        mColorPanel->setWindowTitle(Localization::text("Colors"));
        mColorPanel->setWindowFlags(Qt::Tool);
        mColorPanel->setOptions(
            QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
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
    if (!mInspector) {
        mInspector = new QWidget(nullptr, Qt::Tool);
        mInspector->setObjectName(QStringLiteral("PropertiesPanel"));
        mInspector->setWindowTitle(Localization::text("Inspector"));
        auto* column = new QVBoxLayout(mInspector);
        mInspectorPanes = new QTabWidget;
        for (const Pane& pane : kInspectorPanes) {
            auto* page = new QLabel(Localization::text(pane.title));
            page->setAlignment(Qt::AlignCenter);
            page->setProperty("tag", pane.tag);
            mInspectorPanes->addTab(page, Localization::text(pane.title));
        }
        column->addWidget(mInspectorPanes);
        mInspector->resize(214, 546);
        WindowFrame::keep(mInspector, QStringLiteral("PropertiesPanel"));
    }
    return mInspector;
}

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

void PanelWindows::showPanel(Panel which)
{
    QWidget* shown = panel(which);
    shown->show();
    shown->raise();
}

bool PanelWindows::isPanelVisible(Panel which) const
{
    const QWidget* shown = which == ColorPanel ? static_cast<QWidget*>(mColorPanel.data())
        : which == FontPanel                   ? static_cast<QWidget*>(mFontPanel.data())
                                               : mInspector.data();
    return shown && shown->isVisible();
}

void PanelWindows::togglePanel(Panel which)
{
    if (isPanelVisible(which))
        closePanel(which);
    else
        showPanel(which);
}

void PanelWindows::closePanel(Panel which)
{
    if (isPanelVisible(which))
        panel(which)->close();
}

int PanelWindows::activeSubViewTag() const
{
    if (!mInspectorPanes || !mInspectorPanes->currentWidget())
        return -1;
    return mInspectorPanes->currentWidget()->property("tag").toInt();
}

void PanelWindows::propertiesTabChange(int tag)
{
    inspector();
    for (int i = 0; i < mInspectorPanes->count(); ++i)
        if (mInspectorPanes->widget(i)->property("tag").toInt() == tag)
            mInspectorPanes->setCurrentIndex(i);
}
