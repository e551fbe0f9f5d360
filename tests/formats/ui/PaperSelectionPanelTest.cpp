// The paper selection panel and its sheet preview, driven offscreen by
// clicks, typing and the panel's own actions: captions and pop-ups at
// start, the filters, the recent list and its questions, the endings, the
// preparing for a layout, the printer models with the split view, and
// picking a label.
#include "FormatsTestResources.h"
#include "PaperChoiceTestSupport.h"
#include "document/AppTestSupport.h"
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperPreviewSheet.h"
#include "formats/CCDPaperRecentList.h"
#include "formats/ui/CCDCustomPaperFormatController.h"
#include "formats/ui/CCDPaperPreview.h"
#include "formats/ui/CCDPaperSelectionController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using Panel = CCDPaperSelectionController;

// Catches the mail the panel opens.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by slot name, so "open" has to stay a slot taking one QUrl; renaming it
    // would compile and only fail when a mailto link is opened.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    // Hands mailto links back to Qt's default handling, so the catcher only has an effect within
    // the scope it is declared in.
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Fixture around the one shared panel. What a test sets on the panel, in the defaults or in the
// recent list can still be there for the next test, so SetUp puts the panel into a known state and
// TearDown clears what was stored.
class PaperSelectionPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        UserDefaults::removeObject(Panel::splitterPositionKey);
        panel = Panel::sharedPaperSelectionController();
        // The panel is handed a plain pointer to a delegate that lives on a test's stack, so no
        // test may start with one left from before.
        panel->setPrintViewDelegate(nullptr);
        panel->setSelectable(true);
        panel->setAddElements(false);
        panel->setFilter(QString());
        panel->updateRecentList();
        // A fixed size keeps row positions, preview scale and splitter heights the same from test
        // to test.
        panel->window()->resize(900, 620);
    }
    void TearDown() override
    {
        UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
        UserDefaults::removeObject(Panel::manufacturerKey);
        UserDefaults::removeObject(Panel::paperSizeKey);
        UserDefaults::removeObject(Panel::splitterPositionKey);
        // Reloads after the key is gone, so the list in memory becomes empty too. In the other
        // order it would read the old ids back.
        CCDPaperRecentList::shared().load();
        panel->window()->hide();
    }
    // Reads column 0 from top to bottom, so a comparison covers the order as well as the content.
    // Each row needs an item in that column, as the pointer is used unchecked.
    static QStringList rows(const QTableWidget* table)
    {
        QStringList result;
        for (int row = 0; row < table->rowCount(); ++row)
            result << table->item(row, 0)->text();
        return result;
    }
    // Picks an entry the way a user would. A missing title fails the test, but the assertion only
    // leaves this helper, and the calling test goes on.
    static void choose(QComboBox* popUp, const QString& title)
    {
        const int index = popUp->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        popUp->setCurrentIndex(index);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand for slots that listen to it.
        emit popUp->activated(index);
    }
    // A click at the middle of the table's row.
    static void clickRow(QTableWidget* table, int row)
    {
        // The item's rectangle is in viewport coordinates, which is why the click goes to the
        // viewport and not to the table itself.
        const QRect r = table->visualItemRect(table->item(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Runs the panel modally without a parent window and returns its ending code. The tests below
    // expect 0 for Cancel, 2 for Replace and 3 for Add.
    int run(const std::function<void()>& steps)
    {
        return runWithSteps(panel->window(), [this] { return panel->runOnWindow(nullptr); }, steps);
    }
    static QString builtInId(int index) { return CCDPaperFormats::getShared()->paperFormatAtIndex(index)->idString(); }

    Panel* panel = nullptr;
};

// Qt marks a combo box separator by this accessible description, which tells it from an entry
// whose text is merely empty.
bool isSeparator(const QComboBox* popUp, int index)
{
    return popUp->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

} // namespace

TEST_F(PaperSelectionPanelTest, StartsWithItsCaptionsTabsAndPopUps)
{
    EXPECT_EQ(panel, Panel::sharedPaperSelectionController());
    const std::pair<const char*, const char*> captions[] = { { "_labelSearch", "Search:" },
        { "_labelManufacturer", "Manufacturer:" }, { "_labelPaperSize", "Size:" }, { "_labelElement", "Element:" },
        { "_labelElementType", "Element Type:" }, { "_labelLayoutName", "Layout Name:" },
        { "_labelSelect", "Click on the paper preview below to select a Design Element." },
        { "_labelLayoutSize", "Layout Size:" } };
    for (const auto& [name, title] : captions) {
        // Stops the test on a missing caption, because the next line reads through the pointer.
        ASSERT_TRUE(panel->caption(name)) << name;
        EXPECT_EQ(panel->caption(name)->text(), QString::fromUtf8(title)) << name;
    }
    EXPECT_EQ(panel->sendToDeveloperButton()->text(), "Send layout to developer");
    EXPECT_EQ(panel->clearAllRecentButton()->text(), "Clear Recent");
    EXPECT_EQ(panel->clearCurrentRecentButton()->text(), "Delete Selected");
    EXPECT_EQ(panel->cancelButton()->text(), "Cancel");
    // Add and Replace share the title "OK"; setAddElements decides which of the two is shown, so
    // the title alone does not tell them apart.
    EXPECT_EQ(panel->addButton()->text(), "OK");
    EXPECT_EQ(panel->replaceButton()->text(), "OK");
    const QTabWidget* tabs = panel->tabView();
    ASSERT_EQ(tabs->count(), 3);
    const char* titles[] = { "Predefined", "Custom", "Recent" };
    // Identifiers do not follow the tab order: the middle tab carries 3 and the last one 2. Tabs
    // therefore have to be chosen by identifier, not by position.
    const char* identifiers[] = { "1", "3", "2" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabText(i), titles[i]);
        EXPECT_EQ(tabs->tabBar()->tabData(i).toString(), identifiers[i]);
    }
    for (const QString& key : { Panel::manufacturerKey, Panel::paperSizeKey, Panel::elementTypeKey })
        EXPECT_TRUE(UserDefaults::objectForKey(key).isValid()) << key.toStdString();
    EXPECT_EQ(UserDefaults::stringForKey(Panel::elementTypeKey), "All");

    // Makers: "All", a separator, the registry's makers with separators
    // after positions 6, 8 and 9.
    const QComboBox* makers = panel->manufacturerPopUp();
    const QStringList registry = CCDPaperFormats::getShared()->manufacturerArray();
    // Eleven makers at least, so that one still follows the separator after position 9.
    ASSERT_GE(registry.size(), 11);
    QStringList expected { "All", "-" };
    for (int i = 0; i < registry.size(); ++i) {
        expected << registry[i];
        // Positions count from 0 in the registry, not in the pop-up. With "All" and a separator in
        // front, maker 6 sits at pop-up index 8 and its separator at 9; maker 8 is at 11 with a
        // separator at 12, and maker 9 at 13 with one at 14.
        if (i == 6 || i == 8 || i == 9)
            expected << "-";
    }
    QStringList shown;
    for (int i = 0; i < makers->count(); ++i)
        shown << (isSeparator(makers, i) ? QStringLiteral("-") : makers->itemText(i));
    EXPECT_EQ(shown, expected);

    QStringList sizes;
    for (int i = 0; i < panel->paperSizePopUp()->count(); ++i)
        sizes << panel->paperSizePopUp()->itemText(i);
    EXPECT_EQ(sizes,
        (QStringList { "All", "US Letter", "A3", "A4", "A4-Long", "A5", "Canon CD Tray", "HP CD Tray",
            "Primera CD Tray", "Microboards CD Tray", "DYMO DiscPainter CD Tray", "CD/DVD Tattoo", "Tabloid" }));

    // Elements: "All" (−1), then 3 … 39 by user name, 0 and 40 after 16.
    const QComboBox* elements = panel->elementPopUp();
    // Builds the expected tags in pop-up order: −1 at index 0, types 3 to 16 at 1 to 14, then 0 at
    // 15 and 40 at 16, and from there 17 to 39 at the index equal to their type, 40 entries in
    // all. Types 1 and 2 are not offered.
    QList<int> order { -1 };
    for (int type = 3; type <= 39; ++type) {
        order << type;
        if (type == 16)
            order << 0 << 40;
    }
    ASSERT_EQ(elements->count(), order.size());
    EXPECT_EQ(elements->itemText(0), "All");
    for (int i = 1; i < order.size(); ++i) {
        EXPECT_EQ(elements->itemText(i), CCDDesignElementFormat::designElementUserName(order[i], QString())) << i;
        // A title met twice keeps its tag on its first item.
        if (elements->findText(elements->itemText(i)) == i)
            EXPECT_EQ(elements->itemData(i).toInt(), order[i]) << i;
    }
}

TEST_F(PaperSelectionPanelTest, FiltersAndTheSearchNarrowThePredefinedList)
{
    panel->setCurrentFormat(builtInId(0), 3, nullptr, true);
    QTableWidget* table = panel->predefinedTableView();
    const int all = table->rowCount();
    // The lambda adds 1 for each layout without labels. Such layouts are in the registry but are
    // not expected in the unfiltered table.
    EXPECT_EQ(all, CCDPaperFormats::getShared()->paperCount() - 0 - [] {
        int empty = 0;
        for (const auto& f : CCDPaperFormats::getShared()->formatArray())
            empty += f->labelCount() == 0;
        return empty;
    }());

    choose(panel->manufacturerPopUp(), "Epson (CD Tray)");
    EXPECT_EQ(rows(table), (QStringList { "Epson Tray Type 1 (CD Tray)", "Epson Tray Type 2 (CD Tray)" }));
    // Back to "All", so that the searches below are not narrowed by the maker as well.
    choose(panel->manufacturerPopUp(), "All");

    // Typed key by key, and in lower case to show that case does not matter. Both words have to
    // match: "epson" fits both trays, while "r1800" fits only the second, since the first one's
    // models include R800 but not R1800.
    QTest::keyClicks(panel->searchTextField(), "epson r1800");
    EXPECT_EQ(rows(table), QStringList { "Epson Tray Type 2 (CD Tray)" }) << "a word found in a printer model";
    // Spaces alone do not count as an empty search: they leave no row at all.
    panel->searchTextField()->setText("   ");
    EXPECT_EQ(table->rowCount(), 0);

    // A search that hides the selected layout selects row 0.
    panel->searchTextField()->setText("Epson");
    // Selects the second tray on purpose, as the next search lets only the first one through and
    // so takes the selected row away.
    clickRow(table, 1);
    EXPECT_EQ(panel->getSelectedFormat()->idString(), "Epson Tray Type 2 (CD Tray)");
    panel->searchTextField()->setText("Epson R800");
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(panel->getSelectedFormat()->idString(), "Epson Tray Type 1 (CD Tray)");
    // The fields follow a selection moved by the search just as they follow a click.
    EXPECT_EQ(panel->paperNameField()->text(), "Epson Tray Type 1 (CD Tray)");
}

TEST_F(PaperSelectionPanelTest, TheRecentListAsksBeforeDeletingAndKeepsThePanelRunning)
{
    ScriptedPrompter prompter;
    CCDPaperRecentList::shared().record(builtInId(0));
    CCDPaperRecentList::shared().record(builtInId(1));
    // The ids were recorded straight into the list, past the panel, so its table has to be
    // refreshed by hand. The layout recorded last comes first.
    panel->updateRecentList();
    panel->selectTabWithIdentifier(Panel::TabRecent);
    ASSERT_EQ(rows(panel->recentTableView()), (QStringList { builtInId(1), builtInId(0) }));

    bool visibleDuringQuestion = false;
    // Samples visibility while the question is open; checking after the answer would miss a panel
    // that hides and comes back.
    prompter.duringAlert = [&] { visibleDuringQuestion = panel->window()->isVisible(); };
    QStringList afterNo, afterYes, afterClear;
    bool openAfterDeleting = false;
    // The steps only collect results in locals; the checks follow once the modal loop has ended.
    const int code = run([&] {
        clickRow(panel->recentTableView(), 0);
        // Answers are button positions in "Yes|No", so 1 is No and both ids must stay.
        prompter.alertAnswers = { 1 };
        QTest::mouseClick(panel->clearCurrentRecentButton(), Qt::LeftButton);
        afterNo = CCDPaperRecentList::shared().ids();
        // 0 is Yes. The selected row 0 holds builtInId(1), so builtInId(0) is what remains.
        prompter.alertAnswers = { 0 };
        QTest::mouseClick(panel->clearCurrentRecentButton(), Qt::LeftButton);
        afterYes = rows(panel->recentTableView());
        prompter.alertAnswers = { 0 };
        QTest::mouseClick(panel->clearAllRecentButton(), Qt::LeftButton);
        afterClear = CCDPaperRecentList::shared().ids();
        // Read before btnCancel ends the loop, to show that neither deletion closed the panel.
        openAfterDeleting = panel->window()->isVisible();
        panel->btnCancel();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(visibleDuringQuestion);
    EXPECT_TRUE(openAfterDeleting);
    EXPECT_EQ(afterNo, (QStringList { builtInId(1), builtInId(0) })) << "No changes nothing";
    EXPECT_EQ(afterYes, QStringList { builtInId(0) });
    EXPECT_TRUE(afterClear.isEmpty());
    // Clearing must reach the stored defaults as well, or the ids would return with the next load.
    EXPECT_EQ(UserDefaults::stringListForKey(CCDPaperRecentList::defaultsKey), QStringList());
    // Three clicks, three questions. The count is asserted first because the messages are read by
    // index below.
    ASSERT_EQ(prompter.alertMessages.size(), 3);
    EXPECT_EQ(prompter.alertMessages[0], "Remove the selected layout from the recently used layouts?");
    EXPECT_EQ(prompter.alertMessages[2], "Remove all layouts from the recently used layouts?");
    EXPECT_EQ(prompter.alertButtons[0], "Yes|No");
}

TEST_F(PaperSelectionPanelTest, EndingsAnswerTheirCodesAndHandTheChoiceOn)
{
    const QString letterId = QStringLiteral("Avery 5931 CD/DVD Labels");
    // Cancel, Replace and Add without a delegate.
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    EXPECT_EQ(run([&] { QTest::mouseClick(panel->cancelButton(), Qt::LeftButton); }), 0);
    // Cancelling with a layout selected must not put it on the recent list.
    EXPECT_TRUE(CCDPaperRecentList::shared().ids().isEmpty());

    panel->setCurrentFormat(letterId, 3, nullptr, true);
    EXPECT_EQ(run([&] { QTest::mouseClick(panel->replaceButton(), Qt::LeftButton); }), 2);
    EXPECT_EQ(CCDPaperRecentList::shared().ids(), QStringList { letterId }) << "Replace always records";

    // Forgets the id that Replace has just recorded, in the defaults and in memory; otherwise the
    // check that Add records nothing would fail.
    UserDefaults::removeObject(CCDPaperRecentList::defaultsKey);
    CCDPaperRecentList::shared().load();
    panel->setAddElements(true);
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    // The window is closed at this point, so isVisible would be false for both buttons.
    // isVisibleTo tells whether a button would show once the window does.
    EXPECT_TRUE(panel->addButton()->isVisibleTo(panel->window()));
    EXPECT_FALSE(panel->replaceButton()->isVisibleTo(panel->window()));
    EXPECT_EQ(run([&] { QTest::mouseClick(panel->addButton(), Qt::LeftButton); }), 3);
    EXPECT_TRUE(CCDPaperRecentList::shared().ids().isEmpty()) << "a selectable preview: Add records nothing";
    // The same ending with only the selectable flag changed: Add now records the layout.
    panel->setSelectable(false);
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    EXPECT_EQ(run([&] { panel->btnAdd(); }), 3);
    EXPECT_EQ(CCDPaperRecentList::shared().ids(), QStringList { letterId });

    // Both OK buttons store the pop-ups' titles and are enabled exactly
    // while a row is selected.
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    choose(panel->manufacturerPopUp(), "Avery");
    // Both flags start at the opposite of what is expected, so steps that never ran would fail the
    // test.
    bool enabledWithRow = false, enabledWithout = true;
    RecordingDelegate delegate;
    panel->setPrintViewDelegate(&delegate);
    EXPECT_EQ(run([&] {
        enabledWithRow = panel->addButton()->isEnabled();
        panel->predefinedTableView()->clearSelection();
        // Joined with "or", so the flag is false only if both buttons are disabled.
        enabledWithout = panel->addButton()->isEnabled() || panel->replaceButton()->isEnabled();
        clickRow(panel->predefinedTableView(), 0);
        panel->btnAdd();
    }),
        3);
    // The delegate is local to this test; the panel must let go of it before it is destroyed.
    panel->setPrintViewDelegate(nullptr);
    EXPECT_TRUE(enabledWithRow);
    EXPECT_FALSE(enabledWithout);
    EXPECT_EQ(UserDefaults::stringForKey(Panel::manufacturerKey), "Avery");
    // The size pop-up was never touched, and its "All" is stored along with the chosen maker.
    EXPECT_EQ(UserDefaults::stringForKey(Panel::paperSizeKey), "All");
    EXPECT_EQ(delegate.calls, 1);
    // value(0) gives an empty string for an empty table, so the comparison fails instead of
    // crashing.
    EXPECT_EQ(delegate.id, rows(panel->predefinedTableView()).value(0));
    EXPECT_EQ(delegate.paperSize, CCDPaperFormats::getShared()->paperFormatById(delegate.id)->paperSize());
    EXPECT_TRUE(delegate.changePageSize);
    EXPECT_EQ(CCDPaperRecentList::shared().ids().first(), delegate.id) << "a delegate's choice is recorded";

    // A double click on a selectable preview ends as Replace.
    panel->setSelectable(true);
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    EXPECT_EQ(run([&] {
        CCDPaperPreview* preview = panel->paperView();
        // Worked out inside the running dialog, because the scale depends on the size the preview
        // has there.
        const auto scale = CCDPaperPreviewSheet::scaleFor(*preview->paperFormat(), preview->contentsRect().size());
        const int spine = preview->paperFormat()->labelIndexWithType(8);
        const QRectF r = CCDPaperPreviewSheet::labelRect(*preview->paperFormat()->labelAtIndex(spine), scale.k);
        // labelRect is relative to the sheet's image; adding the image's origin turns it into a
        // position in the widget.
        QTest::mouseDClick(preview, Qt::LeftButton, {}, preview->imageOrigin() + r.center().toPoint());
    }),
        2);
    // The label picked by the double click can still be read after the dialog has closed.
    EXPECT_EQ(panel->selectedLabelIndex(), panel->paperView()->paperFormat()->labelIndexWithType(8));
}

TEST_F(PaperSelectionPanelTest, PreparingSelectsTheLayoutOnItsTabAndKeepsOnlyFiltersItPasses)
{
    CleanUserSettings clean;
    const QString letterId = QStringLiteral("Avery 5931 CD/DVD Labels");
    panel->setCurrentFormat(letterId, 3, nullptr, false);
    EXPECT_EQ(panel->selectedTabIdentifier(), int(Panel::TabPredefined));
    ASSERT_TRUE(panel->getSelectedFormat());
    EXPECT_EQ(panel->getSelectedFormat()->idString(), letterId);
    EXPECT_EQ(panel->elementPopUp()->currentText(), CCDDesignElementFormat::designElementUserName(3, QString()));

    // A custom layout opens the custom tab with it selected; only there
    // the layout can be mailed.
    auto custom = CCDPaperFormats::getShared()->paperFormatById(letterId)->copy();
    custom->setId(QStringLiteral("My Own Sheet"));
    ASSERT_TRUE(CCDPaperFormats::addCustomPaperFormat(custom));
    panel->setCurrentFormat(QStringLiteral("My Own Sheet"), 3, nullptr, true);
    EXPECT_EQ(panel->selectedTabIdentifier(), int(Panel::TabCustom));
    ASSERT_TRUE(panel->getSelectedFormat());
    EXPECT_EQ(panel->getSelectedFormat()->idString(), "My Own Sheet");
    EXPECT_TRUE(panel->sendToDeveloperButton()->isEnabled());
    {
        // The application installs the registry's lookup at start.
        CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
        // Has to exist before the click, or the mail would go to the desktop's own mail program.
        // The block's end unregisters it.
        MailCatcher mail;
        QTest::mouseClick(panel->sendToDeveloperButton(), Qt::LeftButton);
        ASSERT_EQ(mail.urls.size(), 1);
        EXPECT_EQ(mail.urls[0].scheme(), "mailto");
        // Spaces are percent-encoded in the URL, so it is decoded before the layout's name is
        // looked for.
        EXPECT_TRUE(QUrl::fromPercentEncoding(mail.urls[0].toEncoded()).contains("My Own Sheet"))
            << mail.urls[0].toString().toStdString();
        // The lookup is static and would otherwise stay installed for later tests.
        CAEnvironment::setPaperFormatLookup(nullptr);
    }
    // The layout is still registered here; leaving the custom tab is enough to disable the button.
    panel->selectTabWithIdentifier(Panel::TabPredefined);
    EXPECT_FALSE(panel->sendToDeveloperButton()->isEnabled()) << "the custom tab only";
    // Takes the layout out of the shared registry again, where it would add a custom entry for
    // other tests.
    CCDPaperFormats::removeCustomPaperFormat(custom.get());

    // An unknown id gives no layout.
    panel->setCurrentFormat(QStringLiteral("No Such Layout 42"), 3, nullptr, true);
    // An unknown id also clears an earlier selection: no layout, "Not Selected" in the three
    // fields and no way to press OK.
    EXPECT_FALSE(panel->getSelectedFormat());
    EXPECT_EQ(panel->paperNameField()->text(), "Not Selected");
    EXPECT_EQ(panel->paperSizeField()->text(), "Not Selected");
    EXPECT_EQ(panel->designElementTypeField()->text(), "Not Selected");
    EXPECT_FALSE(panel->replaceButton()->isEnabled());

    // Stored filters and a kept search that would hide the layout give way.
    UserDefaults::setObject(Panel::manufacturerKey, "Avery");
    UserDefaults::setObject(Panel::paperSizeKey, "A4");
    panel->setFilter(QStringLiteral("Avery Zweckform"));
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    // The filters give way together: the maker goes back to "All" although the layout would have
    // passed it.
    EXPECT_EQ(panel->manufacturerPopUp()->currentIndex(), 0);
    EXPECT_EQ(panel->paperSizePopUp()->currentIndex(), 0);
    EXPECT_TRUE(panel->searchTextField()->text().isEmpty());
    EXPECT_EQ(panel->selectedTabIdentifier(), int(Panel::TabPredefined));
    EXPECT_EQ(panel->getSelectedFormat()->idString(), letterId);
    // Filters the layout passes stay.
    UserDefaults::setObject(Panel::paperSizeKey, "US Letter");
    panel->setFilter(QStringLiteral("avery 5931"));
    panel->setCurrentFormat(letterId, 3, nullptr, true);
    EXPECT_EQ(panel->manufacturerPopUp()->currentText(), "Avery");
    EXPECT_EQ(panel->paperSizePopUp()->currentText(), "US Letter");
    EXPECT_EQ(panel->searchTextField()->text(), "avery 5931");
    EXPECT_EQ(panel->getSelectedFormat()->idString(), letterId);
    panel->setFilter(QString());
}

TEST_F(PaperSelectionPanelTest, PrinterModelsFillTheSecondPaneWhoseHeightIsRemembered)
{
    // Splitter sizes and dragging need a window that is really laid out, so this test shows it
    // without a modal loop.
    panel->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
    panel->setCurrentFormat(QStringLiteral("Avery 5931 CD/DVD Labels"), 3, nullptr, true);
    EXPECT_TRUE(panel->modelsTextView()->toPlainText().isEmpty());
    EXPECT_EQ(panel->splitView()->sizes().value(1), 0) << "no models: no second pane";

    // This is the registry's own object, not a copy. The added printer therefore shows up when the
    // panel looks the layout up by id, and it has to be removed at the end.
    auto withModels = CCDPaperFormats::getShared()->paperFormatById(QStringLiteral("Epson Tray Type 1 (CD Tray)"));
    // One entry naming two models with a slash; the text shows it as a single line, "X100, X200".
    withModels->addPrinter(QStringLiteral("X100/X200"));
    panel->setCurrentFormat(withModels->idString(), 3, nullptr, true);
    EXPECT_EQ(panel->modelsTextView()->toPlainText(),
        "Epson Stylus Photo R200\nEpson Stylus Photo R300\nEpson Stylus Photo R800\nX100, X200\n");
    const int total = panel->splitView()->sizes().value(0) + panel->splitView()->sizes().value(1);
    // With no stored position the models pane gets a third of the height; the tolerance of 2
    // covers rounding.
    EXPECT_NEAR(panel->splitView()->sizes().value(1), total / 3, 2);
    EXPECT_FALSE(UserDefaults::hasStoredValue(Panel::splitterPositionKey)) << "the program's setting stores nothing";

    // The user drags the divider down: the pane's height + 2 is stored.
    QSplitterHandle* handle = panel->splitView()->handle(1);
    const QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // Press, move and release on the handle itself, since only a user's drag may store a position.
    QTest::mouseMove(handle, from + QPoint(0, 60));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(0, 60));
    ASSERT_TRUE(UserDefaults::hasStoredValue(Panel::splitterPositionKey));
    EXPECT_DOUBLE_EQ(UserDefaults::doubleForKey(Panel::splitterPositionKey), panel->rightSplitView()->height() + 2.0);

    // Below the minimum: max(20, 5) gives 20. Another layout with models is chosen so that the
    // panel sets up the pane again; the 90 stored next is above the minimum and is used as it is.
    UserDefaults::setObject(Panel::splitterPositionKey, 5.0f);
    panel->setCurrentFormat(QStringLiteral("Epson Tray Type 2 (CD Tray)"), 3, nullptr, true);
    EXPECT_EQ(panel->splitView()->sizes().value(1), 20) << "max(20, stored)";
    UserDefaults::setObject(Panel::splitterPositionKey, 90.0f);
    panel->setCurrentFormat(withModels->idString(), 3, nullptr, true);
    EXPECT_EQ(panel->splitView()->sizes().value(1), 90);
    // This drops the whole list, not just the added entry, so the three original models are put
    // back in their order.
    withModels->removePrintersArray();
    for (const char* model : { "Epson Stylus Photo R200", "Epson Stylus Photo R300", "Epson Stylus Photo R800" })
        withModels->addPrinter(QString::fromLatin1(model));
}

TEST_F(PaperSelectionPanelTest, ThePreviewPicksLabelsAndFillsTheFields)
{
    CCDPaperPreview* preview = panel->paperView();
    // The pixel sizes checked below rest on this size.
    preview->resize(300, 300);
    panel->setCurrentFormat(QStringLiteral("Avery 5931 CD/DVD Labels"), 3, nullptr, true);
    const CCDPaperFormat* sheet = preview->paperFormat();
    ASSERT_TRUE(sheet);
    // US Letter is 612 × 792 points. The height limits the scale, 300 / 792 ≈ 0.3788, and the
    // width 612 × 0.3788 ≈ 231.8 is cut to 231.
    EXPECT_EQ(preview->image().size(), QSize(231, 300)) << "US Letter in 300 × 300";
    EXPECT_EQ(panel->paperNameField()->text(), "Avery 5931 CD/DVD Labels");
    EXPECT_EQ(panel->paperSizeField()->text(), "US Letter");
    // Label 0 is the one selected after preparing, so the type field describes it before any
    // click.
    const auto disc = sheet->labelAtIndex(0);
    EXPECT_EQ(panel->designElementTypeField()->text(),
        CCDDesignElementFormat::designElementUserName(disc->labelType(), disc->name()));

    const double k = CCDPaperPreviewSheet::scaleFor(*sheet, preview->contentsRect().size()).k;
    // Gives the middle of a label in widget coordinates, for clicks; reading a pixel of the image
    // needs the same point without the origin.
    auto at = [&](int index) {
        return preview->imageOrigin() + CCDPaperPreviewSheet::labelRect(*sheet->labelAtIndex(index), k).center().toPoint();
    };
    const int spine = sheet->labelIndexWithType(8);
    // Must be neither missing nor 0: label 0 is already selected, so a click on it would prove
    // nothing.
    ASSERT_GT(spine, 0);
    QTest::mouseClick(preview, Qt::LeftButton, {}, at(spine));
    EXPECT_EQ(preview->selectedLabelIndex(), spine);
    // Compares pointers: the panel answers the sheet's own label, not an equal copy.
    EXPECT_EQ(panel->getSelectedLabel().get(), sheet->labelAtIndex(spine).get());
    // The selected label shows the selection colour.
    const QColor selection = preview->palette().color(QPalette::Active, QPalette::Highlight);
    const QRectF r = CCDPaperPreviewSheet::labelRect(*sheet->labelAtIndex(spine), k);
    EXPECT_EQ(QColor(preview->image().pixel(r.center().toPoint())), selection);

    // Three pixels in from the image's corner lies outside the labels. Such a click falls back to
    // label 0 and does not keep the spine selected.
    QTest::mouseClick(preview, Qt::LeftButton, {}, preview->imageOrigin() + QPoint(3, 3));
    EXPECT_EQ(preview->selectedLabelIndex(), 0) << "a click between labels";

    panel->setSelectable(false);
    // Clicks the spine while label 0 is selected, so a click that still worked would change the
    // index.
    QTest::mouseClick(preview, Qt::LeftButton, {}, at(spine));
    EXPECT_EQ(preview->selectedLabelIndex(), 0) << "not selectable: clicks change nothing";
    // The spine has lost its highlight in the image as well, not just in the index.
    EXPECT_EQ(QColor(preview->image().pixel(r.center().toPoint())), QColor(Qt::white));

    // A custom letter-sized sheet shows its size in millimetres.
    auto custom = sheet->copy();
    // 612 points are 8.5 inches, 8.5 × 25.4 = 215.90 mm; 792 points are 11 inches, 279.40 mm.
    custom->setCustomPaperSize(NSMakeSize(612, 792));
    // The unit belongs to the shared environment, so it is kept here and put back after the check.
    const cardUnits units = CAEnvironment::sharedEnvironment().measurementUnits();
    CAEnvironment::sharedEnvironment().setMeasurementUnits(muMillimeters);
    preview->setFormatForController(custom, panel);
    EXPECT_EQ(panel->paperSizeField()->text(), "215.90*279.40 mm");
    CAEnvironment::sharedEnvironment().setMeasurementUnits(units);
    // No format empties the panel's fields and the image, the same state an unknown id leads to.
    preview->setFormatForController(nullptr, panel);
    EXPECT_EQ(panel->paperNameField()->text(), "Not Selected");
    EXPECT_TRUE(preview->image().isNull());
}

TEST_F(PaperSelectionPanelTest, ADirectToDiscLayoutShowsTheElementsShapeAndAnswersIt)
{
    // The test stays the owner and passes only a plain pointer, so the element has to live until
    // the last check.
    auto element = filledElement(5, 300, 200, Qt::red);
    panel->setCurrentFormat(QStringLiteral("Epson Tray Type 1 (CD Tray)"), 5, element.get(), true);
    ASSERT_TRUE(panel->getSelectedFormat());
    const CCDLabelFormat* direct = panel->paperView()->getFormatForDirectPrinting();
    ASSERT_TRUE(direct);
    // The width comes from the element's 300, which shows that the shape is taken from it and not
    // from the tray.
    EXPECT_FLOAT_EQ(direct->width(), 300.0f);
    // The same object again: what the panel answers as the selected label is the preview's format
    // for direct printing.
    EXPECT_EQ(panel->getSelectedLabel().get(), direct);
}

#include "PaperSelectionPanelTest.moc"
