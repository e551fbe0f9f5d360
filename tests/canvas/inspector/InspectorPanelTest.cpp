// The inspector panel: its six panes and toolbar, the stored pane, pane
// switching that keeps the panel's top-left corner, the lazy refresh and
// the colour answer the canvas asks.
#include "canvas/CCDDocView.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/CCDPropertiesSubView.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kSheetKey = QStringLiteral("FTPropertiesSelectedSheet");

// The panel is one object for the whole process and is made on first use. Its active pane,
// position and rebuild count carry over from test to test, so each test sets or reads its own
// starting point.
CCDPropertiesController& panel()
{
    return CCDPropertiesController::sharedPropertiesController();
}

// Valid indexes run from 0 to 5: 7 and -1 are replaced by 0, while 5, the last pane, is kept. The
// check works on the stored default alone and needs no panel.
TEST(InspectorPanelTest, AStoredIndexOutsideThePanesBecomesZero)
{
    for (int stored : { 7, -1 }) {
        UserDefaults::setObject(kSheetKey, stored);
        CCDPropertiesController::validateStoredPane();
        EXPECT_EQ(UserDefaults::integerForKey(kSheetKey), 0) << stored;
    }
    UserDefaults::setObject(kSheetKey, 5);
    CCDPropertiesController::validateStoredPane();
    EXPECT_EQ(UserDefaults::integerForKey(kSheetKey), 5);
}

TEST(InspectorPanelTest, SixPanesInTheirOrderWithToolbarItems)
{
    // The state of a fresh panel can be seen only if no earlier test in this process has made it,
    // so this part is skipped otherwise.
    if (!CCDPropertiesController::exists()) {
        // Nothing stored: the panel opens on the Design Element pane, the
        // only pane made with it; its toolbar names all six.
        UserDefaults::removeObject(kSheetKey);
        // This first call creates the panel, which is why the stored index had to be removed
        // before it.
        EXPECT_EQ(panel().activeSubViewTag(), 0);
        for (int i = 0; i < CCDPropertiesController::kPaneCount; ++i) {
            // Panes are made on demand: only pane 0 exists yet, though the toolbar already has an
            // item for each of the six.
            EXPECT_EQ(panel().isPaneMade(i), i == 0) << i;
            EXPECT_EQ(panel().toolBarItem(i)->text(), CCDPropertiesController::paneName(i)) << i;
        }
    }
    struct Row {
        const char* name;
        const char* identifier;
        const char* image;
    };
    const Row rows[] = {
        { "Design Element", "PropDocumentToolbarItemIdentifier", "inspector_design" },
        { "Geometry", "PropGeometryToolbarItemIdentifier", "inspector_transform" },
        { "Fill & Shadow", "PropGraphicToolbarItemIdentifier", "inspector_graphic" },
        { "Image", "PropImageToolbarItemIdentifier", "inspector_picture" },
        { "Text", "PropTextToolbarItemIdentifier", "inspector_txt" },
        { "Alignment", "inspector_alignment", "inspector_alignment" },
    };
    // Asking for the panes makes them, so from here on isPaneMade() holds for all six, whether or
    // not the block above ran.
    ASSERT_EQ(panel().subViews().size(), 6);
    for (int i = 0; i < 6; ++i) {
        CCDPropertiesSubView* pane = panel().subView(i);
        EXPECT_TRUE(panel().isPaneMade(i));
        EXPECT_EQ(pane->displayName(), QString::fromUtf8(rows[i].name)) << i;
        // The static name and the pane's own name are kept separately and have to agree, because
        // the toolbar shows the first before the pane exists.
        EXPECT_EQ(CCDPropertiesController::paneName(i), pane->displayName()) << i;
        EXPECT_EQ(pane->toolBarIdentifier(), QString::fromLatin1(rows[i].identifier)) << i;
        EXPECT_EQ(pane->toolBarImageName(), QString::fromLatin1(rows[i].image)) << i;
        QAction* item = panel().toolBarItem(i);
        ASSERT_TRUE(item);
        // The tag on the action is the pane's index, which is how a toolbar item leads to its
        // pane.
        EXPECT_EQ(item->property("tag").toInt(), i);
        EXPECT_EQ(item->toolTip(), pane->displayName());
        EXPECT_EQ(item->objectName(), pane->toolBarIdentifier());
        EXPECT_FALSE(item->icon().isNull()) << i;
        EXPECT_TRUE(item->isCheckable());
    }
    // Indexes just outside the range, 6 and -1, give an empty name and a null pane.
    EXPECT_TRUE(CCDPropertiesController::paneName(CCDPropertiesController::kPaneCount).isEmpty());
    EXPECT_EQ(panel().subView(-1), nullptr);
    EXPECT_TRUE(panel().window()->windowFlags() & Qt::Tool);
    // Showing the panel must not take the keyboard from the document's window.
    EXPECT_TRUE(panel().window()->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(InspectorPanelTest, SwitchingKeepsTheTopLeftCornerAndFitsThePane)
{
    QWidget* window = panel().window();
    // Starts from pane 0, whatever an earlier test left active, so that the click on item 5 is a
    // real switch.
    panel().propertiesTabChange(0);
    window->move(120, 80);
    panel().showWindow();
    QApplication::processEvents();
    // Read after the events have run, and not assumed to be (120, 80), because the platform may
    // place the window elsewhere.
    const QPoint corner = window->pos();
    QAction* item = panel().toolBarItem(5);
    // A real click on the toolbar's Alignment button.
    QWidget* button = panel().toolBar()->widgetForAction(item);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(panel().activeSubViewTag(), 5);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(window->windowTitle(), "Alignment");
    EXPECT_EQ(UserDefaults::integerForKey(kSheetKey), 5);
    EXPECT_EQ(window->pos(), corner);
    CCDPropertiesSubView* pane = panel().activeSubView();
    // The window fits the pane exactly: the toolbar's height plus the pane's, and the pane's
    // width. With the corner fixed, it grows or shrinks to the right and downwards.
    EXPECT_EQ(window->height(), panel().toolBar()->height() + pane->height());
    EXPECT_EQ(window->width(), pane->width());

    // The active pane again: nothing happens, nothing is written.
    UserDefaults::setObject(kSheetKey, 3);
    panel().propertiesTabChange(item);
    EXPECT_EQ(UserDefaults::integerForKey(kSheetKey), 3);
    // A tag outside the panes changes nothing.
    for (int tag : { 6, -1, 99 })
        panel().propertiesTabChange(tag);
    // None of the three tags was clamped to a neighbouring pane: 6 is one past the end, -1 one
    // before the start.
    EXPECT_EQ(panel().activeSubViewTag(), 5);
    EXPECT_TRUE(item->isChecked());
    panel().propertiesTabChange(1);
    EXPECT_EQ(UserDefaults::integerForKey(kSheetKey), 1);
    EXPECT_EQ(window->pos(), corner);
    EXPECT_EQ(window->windowTitle(), "Geometry");
    panel().performClose();
}

TEST(InspectorPanelTest, AHundredSelectionChangesRebuildThePaneOnce)
{
    panel().showWindow();
    // Lets the refresh caused by showing the panel finish, so it is not counted with those below.
    QApplication::processEvents();
    const int before = panel().rebuildCount();
    for (int i = 0; i < 100; ++i)
        NotificationCenter::defaultCenter().post(QStringLiteral("Change Selection Notification"));
    // The notifications only mark the pane stale; the rebuild waits for the event loop, and that
    // is how a hundred of them cost one.
    EXPECT_TRUE(panel().needsUpdate());
    EXPECT_EQ(panel().rebuildCount(), before);
    QApplication::processEvents();
    EXPECT_EQ(panel().rebuildCount(), before + 1);
    EXPECT_FALSE(panel().needsUpdate());
    // A hidden panel stays stale until it is shown.
    panel().performClose();
    NotificationCenter::defaultCenter().post(QStringLiteral("Change Selection Notification"));
    QApplication::processEvents();
    EXPECT_EQ(panel().rebuildCount(), before + 1);
    // The change is remembered while the panel is hidden, and showing it brings the count to
    // before + 2: one rebuild for the burst and one for this.
    EXPECT_TRUE(panel().needsUpdate());
    panel().showWindow();
    QApplication::processEvents();
    EXPECT_EQ(panel().rebuildCount(), before + 2);
    panel().performClose();
}

TEST(InspectorPanelTest, TheCanvasAsksThePanelWhetherAWellTakesTheColour)
{
    // Makes sure the panel exists, so the answers below come from a hidden panel and not from a
    // missing one.
    panel();
    // No pane of the base holds an active well; a hidden panel never does.
    panel().performClose();
    EXPECT_FALSE(CCDDocView::colorActive());
    EXPECT_FALSE(panel().colorActive());
    EXPECT_FALSE(panel().shadowColorActive());
    EXPECT_FALSE(panel().textColorActive());
}

} // namespace
