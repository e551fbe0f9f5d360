// The document window, driven offscreen through the commands its menus
// and toolbar send: its parts and their places, the source panel, the
// panels, layers, pages, zoom, rulers, the split view's stored position,
// Save To with the outside tools reading what it wrote, and the
// Preferences window.
#include "BlueShapesLibrary.h"
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/CCDPreferencesWindow.h"
#include "app/CCDToolbar.h"
#include "app/PanelWindows.h"
#include "app/ToolbarCustomizeDialog.h"
#include "widgets/WindowFrame.h"
#include "canvas/CRadioMode.h"
#include "catalog/ui/CCDSearchInternetPanelController.h"
#include "catalog/ui/CCatalogTabView.h"
#include "catalog/ui/CCDCatalogDesignController.h"
#include "catalog/ui/CCDCatalogDesignView.h"
#include "catalog/ui/CCDCollagesBrowserView.h"
#include "catalog/ui/CCDDocumentCatalog.h"
#include "catalog/ui/CCDGeneratorsBrowserView.h"
#include "catalog/ui/CCDMediaMode.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCSearchField.h"
#include "document/AppTestSupport.h"
#include "import/ui/CCDCatalogMediaView.h"
#include "import/ui/CCDImportMusicView.h"
#include "document/CCDDocument.h"
#include "document/CCDExportOptions.h"
#include "document/CCDMainController.h"
#include "document/CCDMainPropertiesController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "platform/CommandRouter.h"
#include "platform/NotificationCenter.h"
#include "widgets/CCDPageToolbarCell.h"
#include "widgets/CCDPagesRadioMode.h"
#include "widgets/CCDSplitView.h"
#include "widgets/CCDTabButton.h"
#include "widgets/CCDZoomMode.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Each test gets its own application shell, while CommandRouter, PanelWindows, CCDMainController
// and the defaults are reached through shared access and not through the fixture. Tests therefore
// bring the panels and settings they depend on into a known state first. Documents and windows
// come from newWindow(), and commands go through perform(), the way a menu item would send them.
class DocumentWindowTest : public AppTest {
protected:
    void SetUp() override
    {
        // The base class prepares its environment before the shell is built on it; TearDown() goes
        // the other way round.
        AppTest::SetUp();
        shell = std::make_unique<CCDApplicationShell>();
        // A request to quit must not end the test program, so it is answered by doing nothing.
        shell->quitApplication = [] {};
    }
    void TearDown() override
    {
        // The shell goes first, while the environment of the base class still stands.
        shell.reset();
        AppTest::TearDown();
    }

    // A new untitled document in its window, shown.
    CCDMainWindowController* newWindow()
    {
        // The controller makes the document and the shell is then asked for the window that
        // belongs to it.
        CCDDocument* document = CCDMainController::sharedController().makeUntitledDocument();
        CCDMainWindowController* window = shell->windowForDocument(document);
        // ASSERT_TRUE cannot be used in a function that returns a value. A failure is recorded
        // here and null is returned, which is why the tests check the pointer again before using
        // it.
        EXPECT_TRUE(window);
        if (window)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    static QAction* command(const char* id)
    {
        QAction* action = CommandRouter::shared().action(QString::fromLatin1(id));
        // Validation brings the action's enabled state, check mark and text up to date with the
        // present window and focus. Tests that read text() or isChecked() fetch the action through
        // here each time, since an action kept from earlier could show an old state.
        CommandRouter::shared().validateAction(action);
        return action;
    }

    // Runs a command as a menu would: a disabled one is reported with its identifier and not
    // triggered. The assertion leaves this helper alone, so the calling test continues. The
    // trigger is synchronous, and its effects can be checked on the next line unless they wait for
    // events.
    static void perform(const char* id)
    {
        QAction* action = command(id);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    std::unique_ptr<CCDApplicationShell> shell;
};

TEST_F(DocumentWindowTest, TheWindowHoldsItsPartsInTheirPlaces)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    // "[*]" is Qt's place for the mark of a modified document, and windowTitle() returns it as it
    // was set.
    EXPECT_EQ(window->windowTitle(), "Untitled[*] — Tessaline");

    // The toolbar: its identifier, the default items, icons only, the
    // views at their widths.
    CCDToolbar* toolbar = window->toolbar();
    EXPECT_EQ(toolbar->objectName(), "Main Window Toolbar Identifier");
    EXPECT_EQ(toolbar->itemIdentifiers(), CCDToolbar::defaultItemIdentifiers());
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(window->mediaMatrix()->width(), 99);
    EXPECT_EQ(window->zoomMatrix()->width(), 66);
    EXPECT_EQ(window->toolPalette()->width(), 198);
    // The casts give the list one element type; the three pointers are of different widget
    // classes.
    for (QWidget* view : { static_cast<QWidget*>(window->mediaMatrix()), static_cast<QWidget*>(window->zoomMatrix()),
             static_cast<QWidget*>(window->toolPalette()) }) {
        EXPECT_TRUE(view->isVisible()) << view->metaObject()->className();
        EXPECT_TRUE(toolbar->isAncestorOf(view));
    }
    // The document answers Print; the canvas answers Vexmor and Insert
    // Picture (an item of the customisation palette).
    toolbar->validateVisibleItems();
    EXPECT_TRUE(toolbar->itemAction(CCDToolbar::kPrint)->isEnabled());
    EXPECT_TRUE(toolbar->itemAction(CCDToolbar::kVexmor)->isEnabled());
    EXPECT_TRUE(CommandRouter::shared().validate(QStringLiteral("insertImage:")).enabled);
    EXPECT_TRUE(toolbar->itemAction(CCDToolbar::kInfo)->isEnabled());

    // Source panel left, canvas right.
    EXPECT_LT(window->leftPane()->geometry().right(), window->rightPane()->geometry().left());
    EXPECT_TRUE(window->leftPane()->isAncestorOf(window->catalogTabView()));
    EXPECT_TRUE(window->rightPane()->isAncestorOf(window->canvasArea().canvas()));
    EXPECT_GE(window->leftPane()->width(), 160);

    // The zoom box in the 60 points right of the horizontal scroll bar,
    // the layer button and the grip left of it.
    auto* scroll = window->canvasArea().scrollView()->findChild<QScrollBar*>();
    QScrollBar* bar = nullptr;
    // The scroll view has scroll bars in both directions, so the horizontal one is picked by its
    // orientation.
    for (QScrollBar* b : window->canvasArea().scrollView()->findChildren<QScrollBar*>())
        if (b->orientation() == Qt::Horizontal)
            bar = b;
    ASSERT_TRUE(scroll && bar);
    // The bar, the zoom box, the layer button and the grip have different parents. mapTo() brings
    // their corners into window coordinates, where they can be compared.
    const QRect barRect(bar->mapTo(window, QPoint()), bar->size());
    QPushButton* zoom = window->zoomPopup();
    EXPECT_EQ(zoom->property("tag").toInt(), 32);
    EXPECT_EQ(zoom->parentWidget()->width(), 60);
    // QRect::right() is left + width - 1, the last column of pixels inside the bar, so a box that
    // directly adjoins the bar passes.
    EXPECT_GE(zoom->mapTo(window, QPoint()).x(), barRect.right());
    EXPECT_EQ(window->tabButton()->property("tag").toInt(), 87);
    EXPECT_LT(window->tabButton()->mapTo(window, QPoint()).x(), barRect.left());
    QWidget* grip = nullptr;
    // The grip is found by its "tag" property. A widget without that property yields an invalid
    // variant, whose toInt() is 0, so it cannot be mistaken for 88.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property("tag").toInt() == 88)
            grip = w;
    ASSERT_TRUE(grip);
    EXPECT_LT(grip->mapTo(window, QPoint()).x(), barRect.left());

    // Rulers shown, a menu of tab stops, units from the environment.
    EXPECT_TRUE(window->canvasArea().rulersVisible());
    QStringList tabs;
    // Text and tag are joined, "Left Tab" with tag 0 becoming "Left Tab 0", so one comparison
    // covers the wording, the tags, the order and the number of entries.
    for (QAction* item : window->rulerMenu()->actions())
        tabs << QStringLiteral("%1 %2").arg(item->text()).arg(item->property("tag").toInt());
    EXPECT_EQ(tabs, QStringList({ "Left Tab 0", "Right Tab 1", "Center Tab 2", "Decimal Tab 3" }));

    // Zoom: the page is fitted, the title tells the percentage.
    EXPECT_EQ(zoom->text(), CCDMainWindowController::zoomTitle(window->canvasArea().zoomPercent()));
    // The title shows a whole percentage: 33.3 gives "33%".
    EXPECT_EQ(CCDMainWindowController::zoomTitle(150.0), "150%");
    EXPECT_EQ(CCDMainWindowController::zoomTitle(33.3), "33%");
    QStringList entries;
    for (QAction* item : zoom->menu()->actions())
        if (!item->isSeparator())
            entries << item->text();
    // Separators were skipped, so the indexes count commands alone. The size is asserted first
    // because entries[6] below would read past the end of a shorter list.
    ASSERT_GE(entries.size(), 7);
    EXPECT_EQ(entries.mid(0, 3), QStringList({ "Fit Width", "Fit Height", "Fit Page" }));
    EXPECT_EQ(entries[6], "100%");
}

TEST_F(DocumentWindowTest, SourcePanelCommandsSelectTabsOpenThePanelAndAreRemembered)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    // A command for a pane inside a tab selects both levels: the tab "import" and its sub view
    // "music". Its own action and that of the tab are then checked, while those of the sibling
    // pane and the other tab are not.
    perform("musicButton:");
    EXPECT_EQ(window->catalogTabView()->selectedIdentifier(), "import");
    EXPECT_EQ(window->catalogTabView()->mediaSubViewWithIdentifier(), "music");
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTImportMediaItemId")), "import");
    EXPECT_TRUE(command("musicButton:")->isChecked());
    EXPECT_TRUE(command("importCollection:")->isChecked());
    EXPECT_FALSE(command("photoButton:")->isChecked());
    EXPECT_FALSE(command("clipartCollection:")->isChecked());
    // The matrix names the shown tab by a tag: 0 for import here, and 1 for design after the next
    // command.
    EXPECT_EQ(window->mediaMatrix()->selectedTag(), 0);

    perform("backgroundsCollection:");
    EXPECT_EQ(window->catalogTabView()->selectedIdentifier(), "design");
    EXPECT_TRUE(command("backgroundsCollection:")->isChecked());
    EXPECT_FALSE(command("generatorsCollection:")->isChecked());
    EXPECT_EQ(window->mediaMatrix()->selectedTag(), 1);

    // Collapsed: the label says Show Panel, nothing is on.
    perform("collapseClipartPanel:");
    EXPECT_TRUE(window->isSplitViewCollapsed());
    EXPECT_EQ(command("collapseClipartPanel:")->text(), "Show Panel");
    // The toolbar item has to carry the same text as the command, as both stand for one action on
    // the panel.
    EXPECT_EQ(window->toolbar()->itemAction(CCDToolbar::kCollapseClipart)->text(), "Show Panel");
    for (const char* id :
        { "importCollection:", "designCollection:", "clipartCollection:", "backgroundsCollection:", "musicButton:" })
        EXPECT_FALSE(command(id)->isChecked()) << id;
    // INT_MIN means that no button is on. Zero or -1 would not do, since 0 is the import button
    // and -1 is the clip-art button.
    EXPECT_EQ(window->mediaMatrix()->selectedTag(), INT_MIN);
    // Any source command opens it again.
    perform("smartShapesCollection:");
    EXPECT_FALSE(window->isSplitViewCollapsed());
    EXPECT_EQ(command("collapseClipartPanel:")->text(), "Hide Panel");
    EXPECT_TRUE(command("clipartCollection:")->isChecked());
    EXPECT_TRUE(command("smartShapesCollection:")->isChecked());
    // This identifier differs from "clipartCollection:" in one capital letter. The one above is
    // for the whole tab, and this one is for a pane that the smart shapes have displaced.
    EXPECT_FALSE(command("clipArtCollection:")->isChecked());

    // The next window opens on the remembered tab.
    CCDMainWindowController* next = newWindow();
    // The last source command was for the smart shapes, which belong to the clip-art tab, so that
    // tab is the one remembered.
    EXPECT_EQ(next->catalogTabView()->selectedIdentifier(), "clipart");

    // A music sheet from the assistant opens the import tab on music.
    next->initImportSources(CCDMainWindowController::ImportSheet::Music);
    // The request from the assistant wins over the remembered tab.
    EXPECT_EQ(next->catalogTabView()->selectedIdentifier(), "import");
    EXPECT_EQ(next->catalogTabView()->mediaSubViewWithIdentifier(), "music");
}

TEST_F(DocumentWindowTest, StoredFramesStayOnTheScreenAtTheWindowsSmallestSize)
{
    // The screen's free area is 1280 × 1000 from (0, 24).
    const QRect room(0, 24, 1280, 1000);
    // The stored frame is first grown to the smallest size and then moved into the room, whose
    // right edge is 1280 and bottom edge 1024. In the second case 925 + 522 passes 1280, so x
    // becomes 1280 - 522 = 758, and 700 + 420 passes 1024, so y becomes 1024 - 420 = 604. The left
    // and top edges win over the right and bottom ones: a width of 1500 would put x at -220, and
    // it stays at 0 with the size unchanged.
    struct Case {
        QRect stored;
        QSize smallest;
        QRect placed;
    } cases[] = {
        { QRect(57, 30, 854, 636), QSize(400, 300), QRect(57, 30, 854, 636) },
        // The colour panel's stored 201 × 309 near the right edge, which
        // the dialog's contents make 522 × 420: moved left and up.
        { QRect(925, 700, 201, 309), QSize(522, 420), QRect(758, 604, 522, 420) },
        { QRect(-40, 0, 300, 200), QSize(100, 100), QRect(0, 24, 300, 200) },
        // Larger than the screen: its top-left corner stays on it.
        { QRect(100, 100, 1500, 1200), QSize(10, 10), QRect(0, 24, 1500, 1200) },
    };
    // The corner of the stored frame is printed to tell which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(WindowFrame::insideScreen(c.stored, c.smallest, room), c.placed) << c.stored.x() << "," << c.stored.y();

    // Through the keeper: a window whose contents need more than its stored
    // frame at the screen's bottom right corner opens whole on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    auto* contents = new QWidget;
    // The layout passes this minimum on to the panel, so the stored 120 × 120 cannot hold the
    // contents.
    contents->setMinimumSize(300, 240);
    column->addWidget(contents);
    // The frame starts 100 short of the bottom right corner and is 120 on each side, so it hangs
    // over the edge even before it grows. It is stored under the key and in the format that keep()
    // reads, and must be there before keep() is called.
    UserDefaults::setObject(WindowFrame::defaultsKey(QStringLiteral("TestPanel")),
        WindowFrame::format(QRect(screen.right() - 100, screen.bottom() - 100, 120, 120),
            QGuiApplication::primaryScreen()->geometry()));
    WindowFrame::keep(&panel, QStringLiteral("TestPanel"));
    // The panel has to lie in the available area, which may be smaller than the full screen
    // geometry given to format().
    EXPECT_TRUE(screen.contains(panel.geometry())) << panel.geometry().x() << "," << panel.geometry().y() << " "
                                                   << panel.geometry().width() << "x" << panel.geometry().height();
    EXPECT_GE(panel.width(), 300);
}

TEST_F(DocumentWindowTest, PanelsLayersAndWebLinksToggle)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    PanelWindows& panels = PanelWindows::shared();
    // The panels are shared between tests, so this one is closed first; otherwise the first
    // command might hide it instead of showing it.
    panels.closePanel(CCDMainController::PanelHost::PropertiesWindow);
    // The text names what the command will do next, not the present state: a hidden inspector
    // gives "Show Inspector".
    EXPECT_EQ(command("showProperties:")->text(), "Show Inspector");
    perform("showProperties:");
    EXPECT_TRUE(panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));
    EXPECT_EQ(command("showProperties:")->text(), "Hide Inspector");
    perform("showProperties:");
    EXPECT_FALSE(panels.isPanelVisible(CCDMainController::PanelHost::PropertiesWindow));

    // The colour panel: opacity, no buttons, a tool window; a colour
    // chosen is sent as changeColor:.
    panels.closePanel(CCDMainController::PanelHost::ColorPanel);
    perform("orderFrontColorPanel:");
    QColorDialog* colours = panels.colorPanel();
    EXPECT_TRUE(colours->isVisible());
    EXPECT_TRUE(colours->testOption(QColorDialog::ShowAlphaChannel));
    EXPECT_TRUE(colours->testOption(QColorDialog::NoButtons));
    // Qt::Tool is made of several bits that other window types share in part. Comparing the masked
    // flags with the whole value tells a tool window from a plain window or a dialog, which a test
    // for nonzero would not.
    EXPECT_EQ(colours->windowFlags() & Qt::Tool, Qt::Tool);
    // The same command sent again hides the panel.
    perform("orderFrontColorPanel:");
    EXPECT_FALSE(colours->isVisible());
    perform("orderFrontFontPanel:");
    EXPECT_TRUE(panels.isPanelVisible(CCDMainController::PanelHost::FontPanel));
    // Sends the command a second time to put the shared font panel away again.
    perform("orderFrontFontPanel:");

    // Layers.
    EXPECT_EQ(command("editBackground:")->text(), "Edit Background");
    perform("editBackground:");
    EXPECT_TRUE(window->canvasArea().editBackgroundMode());
    // The canvas and the button beside the scroll bar both have to follow the layer command.
    EXPECT_TRUE(window->tabButton()->editBackground());
    EXPECT_EQ(command("editBackground:")->text(), "Edit Foreground");
    perform("editBackground:");
    EXPECT_FALSE(window->tabButton()->editBackground());

    // The web-link panel comes once and goes.
    auto internetPanels = [&] {
        int found = 0;
        // Each comparison adds 1 or 0. Visible widgets alone are counted, so a panel that was
        // hidden but not destroyed does not count.
        for (QWidget* w : window->canvasArea().scrollView()->findChildren<QWidget*>())
            found += w->property("tag").toInt() == CCDMainWindowController::kInternetTag && w->isVisible();
        return found;
    };
    perform("showInternet:");
    perform("showInternet:");
    EXPECT_EQ(internetPanels(), 1);
    perform("hideInternet:");
    EXPECT_EQ(internetPanels(), 0);
}

TEST_F(DocumentWindowTest, FieldCommandsStayWithTheFieldAndCanvasCommandsReachTheCanvas)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    window->activateWindow();
    // Qt reports a focus widget for the active window, so without this wait the check of
    // focusWidget() below could fail.
    QTest::qWaitForWindowActive(window);
    // The clip-art tab has to be the shown one, since the field is put into its page and a hidden
    // widget does not get the focus.
    perform("clipartCollection:");
    // A text field of the side panel's shown pane.
    auto* field = new QLineEdit(window->catalogTabView()->pageWithIdentifier(QStringLiteral("clipart")));
    field->show();
    field->setText(QStringLiteral("guitar"));
    field->setFocus();
    // Copy takes the selection, so the text has to be selected first.
    field->selectAll();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    // With the clipboard emptied, the text found afterwards can only come from this Copy.
    QApplication::clipboard()->clear();
    perform("copy:");
    EXPECT_EQ(QApplication::clipboard()->text(), "guitar");
    // Bring to Front has nobody in the field: the canvas takes it.
    EXPECT_EQ(CommandRouter::shared().target(QStringLiteral("orderFront:")), window->canvasArea().responder());
    // The field still has the focus here, and the command finds its way to the canvas all the
    // same.
    EXPECT_EQ(CommandRouter::shared().target(QStringLiteral("zoomIn:")), window->canvasArea().responder());
}

TEST_F(DocumentWindowTest, PagesZoomAndTheStoredSplitterPosition)
{
    // The position is stored before the window is made, because the window takes it up when it
    // opens.
    UserDefaults::setObject(QStringLiteral("FTMainSplitterPosition"), 250.0);
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->leftPane()->width(), 250);

    // One element: no removing; two: a cell each, a click shows it.
    QAbstractButton* remove = window->pageRemove();
    EXPECT_FALSE(remove->isEnabled());
    CCDDocument* document = window->document();
    QAction* duplicate = nullptr;
    // The item has no accessor of its own and is found in the pages menu by its tag.
    for (QAction* item : window->pagesPopup()->menu()->actions())
        if (item->property("tag").toInt() == -3)
            duplicate = item;
    ASSERT_TRUE(duplicate);
    duplicate->trigger();
    // The copy goes in behind the first element and becomes the current one, at index 1.
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    // Objects given to deleteLater() wait for the event loop. With a null receiver this call
    // carries out the waiting deletions at once, so that the cells are looked at in their settled
    // state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(remove->isEnabled());
    const auto pages = window->pagesMatrix()->visibleCells();
    // Asserted, because pages[1] is read next.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[1]->toolTip(), document->descriptionByDocIndex(1));
    pages[0]->click();
    EXPECT_EQ(document->currentDesignElementIndex(), 0);
    // The cells are fetched anew: the list in pages holds pointers taken before the click, and the
    // click may have changed the matrix.
    window->pagesMatrix()->visibleCells().value(1)->click();
    EXPECT_EQ(document->currentDesignElementIndex(), 1);
    EXPECT_EQ(window->pagesMatrix()->selectedPage(), 1);
    EXPECT_TRUE(window->pagesMatrix()->visibleCells().value(1)->isChecked());

    // A zoom command changes the title.
    const QString before = window->zoomPopup()->text();
    perform("zoomIn:");
    // The zoom is given time to settle, so that the title and the percentage of the canvas are
    // compared in their final state.
    QTest::qWait(400);
    EXPECT_NE(window->zoomPopup()->text(), before);
    EXPECT_EQ(window->zoomPopup()->text(), CCDMainWindowController::zoomTitle(window->canvasArea().zoomPercent()));

    // A move of the divider (the grip) is stored.
    CCDSplitView* split = window->splitView();
    // The left pane starts at 0, so the left edge of the divider equals the pane's width. The
    // saved state of the split view is printed if the stored position was not taken.
    ASSERT_EQ(split->dividerRect(0).left(), 250) << split->stringWithSavedState().toStdString();
    // The half point puts the grip inside the divider. The move from 250.5 to 300.5 is 50, which
    // takes the pane from 250 to 300.
    split->beginDividerDrag(0, QPointF(250.5, 10));
    split->dragDividerTo(QPointF(300.5, 10));
    split->endDividerDrag();
    EXPECT_EQ(window->leftPane()->width(), 300);
    EXPECT_DOUBLE_EQ(UserDefaults::doubleForKey(QStringLiteral("FTMainSplitterPosition")), 300.0);
}

TEST_F(DocumentWindowTest, BecomingKeyAsksTheGalleriesToValidate)
{
    QStringList posted;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The observers are in place before the window exists, as the notifications are posted while
    // it opens and becomes active.
    const auto a = center.observe(QStringLiteral("GeneratorsNeedsValidateData Notification"), {},
        [&](const auto&) { posted << QStringLiteral("generators"); });
    const auto b = center.observe(QStringLiteral("BackgroundsNeedsValidateData Notification"), {},
        [&](const auto&) { posted << QStringLiteral("backgrounds"); });
    CCDMainWindowController* window = newWindow();
    window->activateWindow();
    QTest::qWaitForWindowActive(window);
    QApplication::processEvents();
    // The test asks whether each notification came, not how often, since activation may happen
    // more than once on the way.
    EXPECT_TRUE(posted.contains("generators"));
    EXPECT_TRUE(posted.contains("backgrounds"));
    // The observers refer to the local list posted. The notification center outlives this test, so
    // they have to go before the list does.
    center.remove(a);
    center.remove(b);
}

TEST_F(DocumentWindowTest, RulersTakeTheUnitsWhenThePreferencesClose)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    CCDPreferencesWindow& preferences = CCDPreferencesWindow::shared();
    preferences.showWindow();
    // The setter of the window takes a number, and the environment holds the enumeration value: 7
    // arrives there as muInches. The environment has the new units while the window is still open.
    preferences.setMeasurementUnits(7);
    EXPECT_EQ(CAEnvironment::sharedEnvironment().measurementUnits(), muInches);
    preferences.close();
    // Closing the window is what brings the rulers into line here; further down the command does
    // it.
    EXPECT_EQ(window->canvasArea().rulerUnitName(), "Inches");
    preferences.setMeasurementUnits(2);
    perform("validateDocumentsView:");
    EXPECT_EQ(window->canvasArea().rulerUnitName(), "Points");
    // Units without a ruler name leave the rulers as they are.
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muFieldPoints);
    perform("validateDocumentsView:");
    EXPECT_EQ(window->canvasArea().rulerUnitName(), "Points");
    preferences.setMeasurementUnits(0);
    perform("validateDocumentsView:");
    EXPECT_EQ(window->canvasArea().rulerUnitName(), "Centimeters");

    // Rulers stay hidden in new windows once the setting says NO.
    UserDefaults::setObject(QStringLiteral("FTRulersVisible"), false);
    // The setting is read when a window is made, so a new one is needed to see it.
    EXPECT_FALSE(newWindow()->canvasArea().rulersVisible());
}

TEST_F(DocumentWindowTest, SaveToWritesTheExportFormatsAndSaysSoWhenItCannot)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    // Stands in for the save dialogs and message boxes: it answers with the paths in savePaths and
    // records the alerts.
    ScriptedPrompter prompter;
    // The page: the element with the stored export options' bleed all round.
    CCDExportOptions::storeMissingDefaults();
    const double bleed = CCDExportOptions::read(CCDDocument::pdfTypeName, true).bleed();
    // The bleed is added on both sides, so a bleed of 9 makes the page 18 wider than the element.
    const double width = window->document()->getWidth() + 2 * bleed;
    const double height = window->document()->getHeight() + 2 * bleed;
    // The name typed chooses the format.
    prompter.savePaths = { path(QStringLiteral("copy.pdf")), path(QStringLiteral("copy.tiff")),
        path(QStringLiteral("copy.jpg")) };
    // Each command uses up the next path, so three runs write the PDF, the TIFF and the JPEG.
    for (int i = 0; i < 3; ++i)
        perform("saveDocumentTo:");
    EXPECT_TRUE(prompter.alertTitles.isEmpty()) << prompter.alertMessages.join('\n').toStdString();
    // A copy: the document keeps its name and stays untitled.
    EXPECT_TRUE(window->document()->fileName().isEmpty());
    // The outside tools may not be installed; a missing one skips its own checks and leaves the
    // others alone.
    if (hasTool("pdfinfo")) {
        const QString info = runTool("pdfinfo", { path(QStringLiteral("copy.pdf")) });
        // The line break in the pattern keeps a count such as 10 from passing as 1.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        // The tool prints rounded numbers, so half a point of difference is allowed.
        EXPECT_NEAR(size.captured(1).toDouble(), width, 0.5);
        EXPECT_NEAR(size.captured(2).toDouble(), height, 0.5);
    }
    if (hasTool("tiffinfo")) {
        const QString info = runTool("tiffinfo", { path(QStringLiteral("copy.tiff")) });
        EXPECT_TRUE(info.contains(QStringLiteral("Image Width:"))) << info.toStdString();
    }
    if (hasTool("identify")) {
        const QString info = runTool("identify", { path(QStringLiteral("copy.jpg")) });
        EXPECT_TRUE(info.contains(QStringLiteral("JPEG"))) << info.toStdString();
    }

    // A folder that cannot be written (a file stands where it should be):
    // a message, and no file.
    QFile blocker(path(QStringLiteral("blocker")));
    // With a plain file at this path, "blocker/copy.pdf" cannot be created whatever the rights of
    // the user running the test, which a read-only folder would not ensure.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Listed after the blocker was made and with hidden files included, so a temporary file left
    // over from the failed save would show as a difference.
    const QStringList before = QDir(mDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    prompter.savePaths = { path(QStringLiteral("blocker/copy.pdf")) };
    perform("saveDocumentTo:");
    // The earlier saves raised no alert, so the list must hold exactly this one title.
    EXPECT_EQ(prompter.alertTitles, QStringList({ "The document could not be saved." }));
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), before);
}

TEST_F(DocumentWindowTest, TheToolbarIsCustomisedFromTheAllowedItemsAndKept)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    // The dialog is not run; the test changes its lists directly and then calls apply().
    ToolbarCustomizeDialog dialog(window->toolbar(), window);
    QListWidget* used = dialog.usedItems();
    // Take everything out but the first item, add Insert Picture.
    while (used->count() > 1)
        delete used->takeItem(1);
    // A list item belongs to one list at a time, so a clone goes into the used items and the
    // original stays among the allowed ones.
    for (int i = 0; i < dialog.allowedItems()->count(); ++i)
        if (dialog.allowedItems()->item(i)->data(Qt::UserRole).toString() == CCDToolbar::kInsertPict)
            used->addItem(dialog.allowedItems()->item(i)->clone());
    dialog.apply();
    // The first default item is the one that collapses the panel, so it is the one left over from
    // the loop.
    const QStringList chosen { CCDToolbar::kCollapseClipart, CCDToolbar::kInsertPict };
    EXPECT_EQ(window->toolbar()->itemIdentifiers(), chosen);
    // The choice is stored as well as shown; the next window is built from this list.
    EXPECT_EQ(UserDefaults::stringListForKey(CCDToolbar::configurationKey()), chosen);
    // The next window starts with it; identifiers outside the allowed set
    // are left out.
    CCDMainWindowController* next = newWindow();
    EXPECT_EQ(next->toolbar()->itemIdentifiers(), chosen);
    next->toolbar()->setItemIdentifiers({ CCDToolbar::kZoomMode, QStringLiteral("Nothing Item Identifier") });
    EXPECT_EQ(next->toolbar()->itemIdentifiers(), QStringList({ CCDToolbar::kZoomMode }));
    // The zoom buttons are seen because their item has been put back on the toolbar.
    EXPECT_TRUE(next->zoomMatrix()->isVisible());
}

TEST_F(DocumentWindowTest, ThePreferencesStoreEachChangeAtOnce)
{
    CCDMainPropertiesController& settings = CCDMainPropertiesController::properties();
    CCDPreferencesWindow window;
    window.showWindow();
    // The controls are found by object name, and the colon is part of most of these names. A name
    // that does not exist gives null.
    auto box = [&](const char* name) { return window.findChild<QCheckBox*>(QString::fromLatin1(name)); };
    ASSERT_TRUE(box("assistantCheck:"));
    EXPECT_EQ(box("assistantCheck:")->text(), "Open Assistant on start-up");
    EXPECT_EQ(box("snapCheck:")->text(), "Snap");
    EXPECT_EQ(box("showForegroundCheck:")->text(), "Show foreground objects when editing background");
    EXPECT_EQ(box("setAutosaveDelay:")->text(), "Save a document backup every:");
    EXPECT_EQ(box("checkAutoUpdateEnableButton")->text(), "Check for updates daily");
    // The vector box is on while vector printing is off.
    EXPECT_TRUE(settings.vectorPrinting());
    EXPECT_FALSE(box("vectorPrintingCheck:")->isChecked());
    box("vectorPrintingCheck:")->click();
    // The click reaches the defaults at once, with the window still open and nothing confirmed.
    // The box reads the other way round from the setting, so checking it stores false.
    EXPECT_FALSE(UserDefaults::boolForKey(QStringLiteral("FTVectorPrinting")));
    box("snapCheck:")->click();
    EXPECT_FALSE(UserDefaults::boolForKey(QStringLiteral("FTSnap")));
    box("assistantCheck:")->click();
    EXPECT_FALSE(UserDefaults::boolForKey(QStringLiteral("FTAssistantStart")));
    box("checkAutoUpdateEnableButton")->click();
    EXPECT_FALSE(UserDefaults::boolForKey(CCDPreferencesWindow::kAutomaticUpdateChecksKey));

    // Resolution: slider positions and typed values.
    auto* slider = window.findChild<QSlider*>(QStringLiteral("printResolutionSlider:"));
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("printResolutionTextField:"));
    EXPECT_EQ(slider->value(), 1);
    struct Step {
        int position;
        double stored;
    };
    // The slider stands at 1, and a QSlider sends no change for a value it already has. Position 1
    // therefore comes last, after 0 and 2, so that each step is a real change.
    for (const Step step : { Step { 0, 150 }, Step { 2, 600 }, Step { 1, 300 } }) {
        slider->setValue(step.position);
        EXPECT_DOUBLE_EQ(settings.printResolution(), step.stored) << step.position;
        EXPECT_EQ(field->text().toDouble(), step.stored);
    }
    struct Typed {
        const char* text;
        int position;
    };
    // The typed number is stored as it is, while the slider moves to one of its three positions:
    // 450 stands at 2, the position of 600, yet 450 is kept. Moving the slider to match must not
    // write the position's own value back over the typed one.
    for (const Typed typed : { Typed { "450", 2 }, Typed { "200", 0 }, Typed { "5000", 2 }, Typed { "10", 0 } }) {
        window.printResolutionTextField(QString::fromLatin1(typed.text));
        EXPECT_EQ(slider->value(), typed.position) << typed.text;
        EXPECT_DOUBLE_EQ(settings.printResolution(), QString::fromLatin1(typed.text).toDouble());
    }
    // Something that is no number changes nothing.
    window.printResolutionTextField(QStringLiteral("many"));
    // The last number typed above was 10, and it stays.
    EXPECT_DOUBLE_EQ(settings.printResolution(), 10.0);

    // Backups: 5 minutes are 300 seconds, handed to the document
    // controller; off hands 0 and disables the minutes.
    auto* minutes = window.findChild<QSpinBox*>(QStringLiteral("setAutosaveDelayValue:"));
    EXPECT_EQ(minutes->value(), 10);
    // The box counts minutes and the stored value counts seconds: 5 * 60 = 300.
    minutes->setValue(5);
    EXPECT_EQ(UserDefaults::integerForKey(QStringLiteral("TLAutoSaveDelayValue")), 300);
    EXPECT_DOUBLE_EQ(CCDMainController::sharedController().autosavingDelay(), 300.0);
    box("setAutosaveDelay:")->click();
    EXPECT_DOUBLE_EQ(CCDMainController::sharedController().autosavingDelay(), 0.0);
    EXPECT_FALSE(minutes->isEnabled());
    // Minutes changed while backups are off start no backups.
    minutes->setEnabled(true);
    // The box is enabled again by hand, but backups themselves are still off.
    minutes->setValue(7);
    EXPECT_DOUBLE_EQ(CCDMainController::sharedController().autosavingDelay(), 0.0);
    // The new length is stored, 7 * 60 = 420, although the delay in force stays 0. The stored
    // value and the running delay are two things, and a change of one must not start the other.
    EXPECT_EQ(UserDefaults::integerForKey(QStringLiteral("TLAutoSaveDelayValue")), 420);
}

} // namespace

TEST_F(DocumentWindowTest, SearchInternetShowsOneSheetAndOpensTheClipArtPaneByWayOfTheDesignPane)
{
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    // Starting from the import tab makes it visible whether Cancel left the panel alone.
    perform("importCollection:");
    QStringList posted;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The galleries are asked to validate when the design pane is shown, so this notification is
    // the trace that the pane was visited.
    const auto token = center.observe(QStringLiteral("CollagesNeedsValidateData Notification"), QVariant(),
        [&](const Notification& n) { posted << n.name; });

    // Cancel: nothing happens.
    QTimer::singleShot(0, window, [&] {
        // The command below does not return until the sheet is closed. This code was queued
        // beforehand and runs inside the sheet's own event loop, where it fills in the field and
        // presses the button; queued afterwards, it would come too late.
        CCDSearchInternetPanelController* sheet = window->searchInternetController();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->parentWidget(), window);
        sheet->searchField()->setText(QStringLiteral("harbour"));
        sheet->cancelButton()->click();
    });
    perform("searchInternet:");
    // Kept to check that the second search uses the same sheet again.
    CCDSearchInternetPanelController* first = window->searchInternetController();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(window->catalogTabView()->selectedIdentifier(), QStringLiteral("import"));

    // Search, with the panel collapsed: the same sheet; the panel opens,
    // shows the design pane (which validates its galleries), then the
    // clip-art pane, whose mode button is the one on.
    perform("collapseClipartPanel:");
    // Queued before the command for the same reason as the first time; now the search goes ahead.
    QTimer::singleShot(0, window, [&] {
        window->searchInternetController()->searchField()->setText(QStringLiteral("lighthouse"));
        window->searchInternetController()->searchButton()->click();
    });
    perform("searchInternet:");
    // Taken off before the checks, since the observer refers to the local list posted and an
    // assertion may leave the test early.
    center.remove(token);
    EXPECT_EQ(window->searchInternetController(), first);
    EXPECT_FALSE(window->isSplitViewCollapsed());
    // Cancel added nothing, so the one entry comes from the search: the design pane was passed
    // through exactly once.
    EXPECT_EQ(posted.size(), 1);
    EXPECT_TRUE(window->catalogTabView()->designController());
    EXPECT_EQ(window->catalogTabView()->selectedIdentifier(), QStringLiteral("clipart"));
    ASSERT_TRUE(window->catalogTabView()->pictBrowser());
    ASSERT_TRUE(window->catalogTabView()->pictBrowser()->searchField());
    // The text typed into the sheet has been carried over into the search field of the clip-art
    // pane.
    EXPECT_EQ(window->catalogTabView()->pictBrowser()->searchField()->text(), QStringLiteral("lighthouse"));
    EXPECT_EQ(window->mediaMatrix()->selectedTag(), -1);
}

namespace {

// The right edge of the catalog's last column, in its viewport as scrolled.
double lastColumnRight(const CatalogMatrix& catalog)
{
    // Cell frames are given in the coordinates of the whole grid. Taking off the scrolled distance
    // turns them into viewport coordinates: an edge at 290 with the grid scrolled by 40 is seen at
    // 250.
    const int scrolled = catalog.scrollView()->horizontalScrollBar()->value();
    return catalog.cellFrameAtRow(0, catalog.numberOfColumns() - 1).right() - scrolled;
}

} // namespace

TEST_F(DocumentWindowTest, TheSidePanelOpensAndNarrowsToWholeColumnsOfItsCatalogs)
{
    // Smart shapes in the shared library.
    const QString library = path(QStringLiteral("library"));
    // The library is written and its path stored before the window is made, so that the smart
    // shapes are there when the panel looks for them.
    ASSERT_TRUE(BlueShapesLibrary::write(library, 12));
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library);
    CCDMainWindowController* window = newWindow();
    ASSERT_TRUE(window);
    // Each pane is visited once before its controllers and catalogs are fetched below, so that
    // they exist by then.
    perform("musicButton:");
    perform("collagesCollection:");
    perform("generatorsCollection:");
    perform("smartShapesCollection:");
    QApplication::processEvents();
    CCatalogTabView* panel = window->catalogTabView();
    CCDCatalogDesignView* design = panel->designController()->view();
    CCDPictCatalog* shapes = panel->pictBrowser()->pictCatalog();
    // All twelve shapes have to be loaded, or the column counts below would be taken from an empty
    // or partly filled grid.
    ASSERT_EQ(shapes->imagesCount(), 12);
    auto* import = qobject_cast<CCDCatalogMediaView*>(panel->importMediaController()->view());
    ASSERT_TRUE(import);
    // Each catalog, shown by its command, lies over the panel's width, less
    // the import pane's margin beside the covers.
    const QList<QPair<const char*, const CatalogMatrix*>> catalogs {
        { "musicButton:", import->importMusicView()->pictCatalog() },
        { "generatorsCollection:", design->generatorsBrowserView()->pictCatalog() },
        { "collagesCollection:", design->collagesBrowserView()->pictCatalog() },
        { "smartShapesCollection:", shapes } };
    // Brings up each catalog in turn, because a pane is laid out for the present width when it is
    // shown, and then checks that the columns fit without scrolling.
    const auto expectWholeColumns = [&](int columns, const char* when) {
        for (const auto& [command, catalog] : catalogs) {
            perform(command);
            // Lets the layout take effect before sizes are read.
            QApplication::processEvents();
            const QScrollArea* view = catalog->scrollView();
            EXPECT_GE(view->width(), window->leftPane()->width() - 2 * CCatalogTabView::paneMargin) << command;
            EXPECT_EQ(catalog->numberOfColumns(), columns) << command << " " << when;
            // The right edge of the last column lies inside the viewport, so the column is whole
            // and not cut off.
            EXPECT_LE(lastColumnRight(*catalog), view->viewport()->width()) << command << " " << when;
            EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << command << " " << when;
        }
    };
    // The panel opens as wide as three whole columns need.
    EXPECT_EQ(window->leftPane()->width(), CCatalogTabView::widthShowingColumns(3));
    expectWholeColumns(3, "at the first width");

    // Dragged far to the left, the divider stops at two whole columns.
    CCDSplitView* split = window->splitView();
    // The half point puts the grip inside the divider.
    const double divider = split->dividerRect(0).left() + 0.5;
    split->beginDividerDrag(0, QPointF(divider, 10));
    // Both positions are measured from the start of the drag, so the pointer ends 120 to the left
    // and not 190.
    split->dragDividerTo(QPointF(divider - 70, 10));
    split->dragDividerTo(QPointF(divider - 120, 10));
    split->endDividerDrag();
    QApplication::processEvents();
    // A long drag to the left stops at the least width; it does not close the panel.
    EXPECT_FALSE(window->isSplitViewCollapsed());
    EXPECT_EQ(window->leftPane()->width(), CCatalogTabView::widthShowingColumns(2));
    expectWholeColumns(2, "at the least width");

    // Between whole widths the column rule can give one column more than
    // is seen: the grid keeps its cells, and the scroll bar reaches them.
    const double least = split->dividerRect(0).left() + 0.5;
    // The divider has moved, so its place is read again. 50 more than two columns need is not
    // enough to show a third one whole.
    split->beginDividerDrag(0, QPointF(least, 10));
    split->dragDividerTo(QPointF(least + 50, 10));
    split->endDividerDrag();
    QApplication::processEvents();
    // The smart shapes are the last entry in the list of catalogs, so theirs is the pane left
    // showing by the checks above, and its grid has followed the drag.
    ASSERT_EQ(shapes->numberOfColumns(), 3);
    QScrollBar* across = shapes->scrollView()->horizontalScrollBar();
    EXPECT_TRUE(across->isVisible());
    EXPECT_GT(lastColumnRight(*shapes), shapes->scrollView()->viewport()->width());
    // Scrolled to the end, the last column lies within the viewport, as lastColumnRight() takes
    // the scrolled distance off.
    across->setValue(across->maximum());
    EXPECT_LE(lastColumnRight(*shapes), shapes->scrollView()->viewport()->width());
}

TEST_F(DocumentWindowTest, UntitledDocumentsAreNumberedAndTheirWindowsCascade)
{
    // The expected names suppose that no other untitled document is open when the test begins.
    CCDMainWindowController* first = newWindow();
    CCDMainWindowController* second = newWindow();
    ASSERT_TRUE(first && second);
    // The beginning of the title is compared, since the application's name follows it.
    EXPECT_TRUE(first->windowTitle().startsWith(QStringLiteral("Untitled[*]"))) << first->windowTitle().toStdString();
    EXPECT_TRUE(second->windowTitle().startsWith(QStringLiteral("Untitled 2[*]")))
        << second->windowTitle().toStdString();
    // The second window shows the first one's corner.
    EXPECT_EQ(second->pos() - first->pos(), QPoint(22, 22));

    // A number comes free with its document; a saved document keeps its
    // file's name and leaves its number to the next untitled one.
    CCDDocument* firstDocument = first->document();
    // The window of a closed document is not used again; from here on the test works with new
    // windows.
    ASSERT_TRUE(CCDMainController::sharedController().closeDocument(firstDocument));
    CCDMainWindowController* third = newWindow();
    ASSERT_TRUE(third);
    // The second document still holds "Untitled 2", and the new one takes the lowest free number,
    // which is shown as plain "Untitled".
    EXPECT_EQ(third->document()->displayName(), QStringLiteral("Untitled"));
    // This gives the document a name and writes no file. The display name is the file's name
    // without folder and suffix.
    third->document()->setFileName(QStringLiteral("/tmp/Cover.tldoc"));
    EXPECT_EQ(third->document()->displayName(), QStringLiteral("Cover"));
    // The third document now goes by "Cover", so plain "Untitled" is free once more although the
    // document is still open.
    EXPECT_EQ(newWindow()->document()->displayName(), QStringLiteral("Untitled"));
}
