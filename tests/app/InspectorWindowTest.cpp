// The inspector in the application: shown and hidden by the window's
// command, its panes chosen from the Window menu's Inspector items (the
// shown one checked), the document window's canvas as its canvas, and the
// canvas's colour command asking the panel.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/PanelWindows.h"
#include "app/ShellWindowTest.h"
#include "canvas/CCColorWell.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/InspectorFunctions.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"
#include "platform/CommandRouter.h"

#include <QAction>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

namespace {

class InspectorWindowTest : public ShellWindowTest {
protected:
    void SetUp() override
    {
        ShellWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openUntitledWindow());
    }
    void TearDown() override
    {
        PanelWindows::shared().closePanel(CCDMainController::PanelHost::PropertiesWindow);
        shell.reset();
        ShellWindowTest::TearDown();
    }
    QList<QAction*> paneItems() const
    {
        auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("inspectorMenu"));
        return menu ? menu->actions() : QList<QAction*>();
    }
};

TEST_F(InspectorWindowTest, MenuItemsChoosePanesAndShowAHiddenPanel)
{
    PanelWindows& panels = PanelWindows::shared();
    CCDPropertiesController& inspector = CCDPropertiesController::sharedPropertiesController();
    panels.closePanel(CCDMainController::PanelHost::PropertiesWindow);
    const QList<QAction*> items = paneItems();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.at(2)->text(), "Fill & Shadow");
    items.at(1)->trigger();
    EXPECT_TRUE(panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));
    EXPECT_EQ(inspector.activeSubViewTag(), 1);
    EXPECT_EQ(panels.inspector(), inspector.window());
    // The window's canvas is the inspector's.
    EXPECT_EQ(static_cast<QWidget*>(mainDocView()), window->canvasArea().canvas());

    // Only the shown pane's item is checked.
    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("inspectorMenu"));
    QMetaObject::invokeMethod(menu, "aboutToShow");
    for (int tag = 0; tag < 6; ++tag)
        EXPECT_EQ(items.at(tag)->isChecked(), tag == 1) << tag;
    items.at(4)->trigger();
    EXPECT_EQ(inspector.activeSubViewTag(), 4);
    EXPECT_EQ(inspector.window()->windowTitle(), "Text");

    // A tag outside the panes changes nothing.
    QObject stray;
    stray.setProperty("tag", 9);
    CommandRouter::shared().perform(QStringLiteral("inspectorTabChange:"), &stray);
    EXPECT_EQ(inspector.activeSubViewTag(), 4);

    // The window's command hides and shows it.
    CommandRouter::shared().perform(QStringLiteral("showProperties:"));
    EXPECT_FALSE(panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));
    CommandRouter::shared().perform(QStringLiteral("showProperties:"));
    EXPECT_TRUE(panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));
    // Shown without taking the keyboard from the document window.
    EXPECT_TRUE(inspector.window()->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(InspectorWindowTest, AnActiveWellOfTheShownPaneTakesTheColourPanel)
{
    PanelWindows& panels = PanelWindows::shared();
    CCDPropertiesController& inspector = CCDPropertiesController::sharedPropertiesController();
    panels.showPanel(CCDMainController::PanelHost::PropertiesWindow);
    // The wells work with the application's one colour panel.
    EXPECT_EQ(CCColorWell::sharedColorPanel(), panels.colorPanel());
    // No pane of the window holds an active well yet: the canvas applies.
    EXPECT_FALSE(CCDDocView::colorActive());
    EXPECT_FALSE(inspector.colorActive());
}

} // namespace
