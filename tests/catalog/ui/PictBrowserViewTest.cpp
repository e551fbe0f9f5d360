/*
 * Drives the clip-art browser view the way a user would and checks its category popup, picture
 * catalog, search field and page buttons. The fixture queues categories in memory; browser()
 * writes them to disk and then builds the view, so a category has to be added before the view that
 * should list it. User defaults carry the chosen category from one view to the next, and the
 * fixture clears those keys around each test. Web searches run against a PictureServer whose
 * address is put into the host setting, and its list of requests shows what the view asked for.
 */
#include "../ClipArtLibrary.h"
#include "CatalogFolders.h"
#include "catalog/CCGoogleSearch.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCSearchField.h"
#include "platform/Prompter.h"
#include "support/PictureServer.h"
#include "support/TestSupport.h"
#include "widgets/CCScrollViewWithText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

// Takes the place of the shared prompter for as long as it lives, so alerts end up in a list the
// test can read. It must be created before the code that may raise an alert.
class RecordingPrompter : public Prompter {
public:
    RecordingPrompter() { Prompter::setShared(this); }
    ~RecordingPrompter() override { Prompter::setShared(nullptr); }
    // Answers 0 at once, so the caller goes on without a user. Only the message text is kept.
    int alert(const QString&, const QString& message, const QStringList&) override
    {
        messages << message;
        return 0;
    }
    QString savePath(const QString&, const QString&, const QString&) override { return {}; }
    QStringList openPaths(const QString&, const QString&) override { return {}; }
    QStringList messages;
};

// A content library with categories, clip art and a full-text index.
class PictBrowser : public ::testing::Test {
protected:
    // Defaults outlive a view, so an index left by an earlier run would change the category a new
    // view starts on. The folder is made even if a test adds no category, which makes "no
    // categories" an empty folder and not a missing one.
    void SetUp() override
    {
        UserDefaults::removeObject(CCDPictBrowserView::categoryIndexKey);
        UserDefaults::removeObject(QStringLiteral("FTClipartViewItemId"));
        QDir().mkpath(categories());
    }
    void TearDown() override
    {
        UserDefaults::removeObject(CCDPictBrowserView::categoryIndexKey);
        UserDefaults::removeObject(QStringLiteral("FTClipartViewItemId"));
        // The host points at a server that lives only as long as its test, so the next test must
        // not find it.
        UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
    }
    QString categories() const { return CAEnvironment::clipArtCategoriesIndexPath(); }
    // Category `name` with `n` pictures "<name>-<i>.png" in the clip-art folder.
    void addCategory(const QString& name, int n)
    {
        std::vector<std::pair<QString, QString>> items;
        for (int i = 0; i < n; ++i) {
            // A slash would put the picture in a subfolder, so "Zoo/Birds" gives Zoo_Birds-0.png.
            // The replacement works on a copy, because the category title has to keep its slash.
            const QString file = QStringLiteral("%1-%2.png").arg(QString(name).replace(QLatin1Char('/'), QLatin1Char('_'))).arg(i);
            CatalogFolders::png(QDir(folders.clipArt()).filePath(file), 40, 30, Qt::blue);
            items.push_back({ file, QStringLiteral("Picture %1").arg(i) });
        }
        // Only queued here, although the pictures are already on disk. For "Zoo/Birds" the path
        // leads to Birds.idx inside a folder Zoo.
        pending.push_back({ QDir(categories()).filePath(name + QStringLiteral(".idx")), ClipArtLibrary::categoryTree(items) });
    }
    // Writes the categories added since the last time.
    void flush()
    {
        // A fatal assertion returns from flush() alone, so after a failed write the caller still
        // carries on, and the queue is not cleared.
        if (!pending.empty())
            ASSERT_TRUE(ClipArtLibrary::writeCategoryFiles(pending));
        pending.clear();
    }
    // The fixed size keeps the number of columns the same from run to run, which the row count in
    // the stop button test depends on.
    std::unique_ptr<CCDPictBrowserView> browser()
    {
        flush();
        auto view = std::make_unique<CCDPictBrowserView>();
        view->resize(260, 400);
        return view;
    }
    // Items without text between the groups are listed as empty strings, because they take up an
    // index as well.
    QStringList popupItems(CCDPictBrowserView& view) const
    {
        QStringList items;
        for (int i = 0; i < view.categoryPopupButton()->count(); ++i)
            items << view.categoryPopupButton()->itemText(i);
        return items;
    }
    // The index is that of the popup item, not of the category: 0 is "Smart Shapes", 1 is blank
    // and the categories start at 2. With n categories, n at least 1, "Search Result" is item n +
    // 3. QComboBox emits activated only for a user's choice, so the handler is called by hand.
    void choose(CCDPictBrowserView& view, int index)
    {
        view.categoryPopupButton()->setCurrentIndex(index);
        view.categoryPopup();
    }
    // GoogleTest builds a new fixture object for each test, so the folders and the queue are not
    // shared between tests.
    CatalogFolders folders;
    // Path of each index file still to be written, with its bytes.
    std::vector<std::pair<QString, QByteArray>> pending;
};

} // namespace

// The titles are sorted without regard to case: "computer" and "food" come before "Zoo/Birds",
// which a plain comparison of character codes would put ahead of them.
TEST_F(PictBrowser, ThePopupListsSmartShapesTheTitlesAndSearchResult)
{
    for (const char* name : { "food", "Animals", "computer", "Zoo/Birds" })
        addCategory(QLatin1String(name), 2);
    auto view = browser();
    EXPECT_EQ(popupItems(*view),
        (QStringList { QStringLiteral("Smart Shapes"), QString(), QStringLiteral("Animals"), QStringLiteral("computer"),
            QStringLiteral("food"), QStringLiteral("Zoo/Birds"), QString(), QStringLiteral("Search Result") }));
    // Four categories and no stored index: the first.
    EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 2);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 2);
    EXPECT_EQ(view->pictCatalog()->cellAtIndex(0)->imageRef(), QStringLiteral("Animals-0.png"));
    EXPECT_EQ(view->identifierOfCategoryPopup(), QStringLiteral("clipart"));

    // "Plants" sorts between "food" and "Zoo/Birds", so the five titles take items 2 to 6 and the
    // last is "Zoo/Birds".
    addCategory(QStringLiteral("Plants"), 1);
    // The default choice applies only while no index is stored, so one the first view may have
    // left has to go.
    UserDefaults::removeObject(CCDPictBrowserView::categoryIndexKey);
    view = browser();
    // Five: the fifth (item 6).
    EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 6);
    EXPECT_EQ(view->pictCatalog()->cellAtIndex(0)->imageRef(), QStringLiteral("Zoo_Birds-0.png"));
}

// The stored number counts categories from 0, while the popup has two items ahead of them: a
// stored 1 is item 3.
TEST_F(PictBrowser, AStoredIndexAtOrPastTheLastShowsTheLast)
{
    for (const char* name : { "A", "B", "C", "D" })
        addCategory(QLatin1String(name), 1);
    // Of four categories, 3 is the last and 9 lies past the end. Both lead to item 5, which shows
    // D-0.png.
    for (int stored : { 3, 9 }) {
        UserDefaults::setObject(CCDPictBrowserView::categoryIndexKey, stored);
        auto view = browser();
        EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 5) << stored;
        EXPECT_EQ(view->pictCatalog()->cellAtIndex(0)->imageRef(), QStringLiteral("D-0.png"));
    }
    UserDefaults::setObject(CCDPictBrowserView::categoryIndexKey, 1);
    EXPECT_EQ(browser()->categoryPopupButton()->currentIndex(), 3);
}

TEST_F(PictBrowser, WithoutCategoryFilesThreeItems)
{
    // The capture has to start before the view is built, because the message is logged while the
    // view looks for categories.
    TestSupport::LogCapture log;
    auto view = browser();
    // Without titles there is one blank item instead of two, so "Search Result" moves up to index
    // 2.
    EXPECT_EQ(popupItems(*view), (QStringList { QStringLiteral("Smart Shapes"), QString(), QStringLiteral("Search Result") }));
    EXPECT_TRUE(log.contains(QStringLiteral("No categories index found in '%1'").arg(categories())));
    // Without a stored index an empty "Search Result".
    EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 2);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 0);
    // With one, "Smart Shapes".
    UserDefaults::setObject(CCDPictBrowserView::categoryIndexKey, 0);
    EXPECT_EQ(browser()->categoryPopupButton()->currentIndex(), 0);
}

TEST_F(PictBrowser, ShowingACategoryReadsItOnceScrollsUpAndStoresIt)
{
    // A scroll bar clamps its value to its range, so the category needs enough pictures to
    // overflow the view; otherwise the position set below would stay 0 and the check for scrolling
    // up would prove nothing.
    addCategory(QStringLiteral("Many"), 40);
    addCategory(QStringLiteral("Other"), 1);
    auto view = browser();
    view->show();
    choose(*view, 2);
    EXPECT_TRUE(view->isCategoryCached(QStringLiteral("Many")));
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 40);
    view->scrollView()->verticalScrollBar()->setValue(200);
    choose(*view, 3);
    // Popup item 3 is stored as category 1, two less.
    EXPECT_EQ(UserDefaults::integerForKey(CCDPictBrowserView::categoryIndexKey), 1);
    // Read once: the file's removal changes nothing.
    QFile::remove(QDir(categories()).filePath(QStringLiteral("Many.idx")));
    choose(*view, 2);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 40);
    EXPECT_EQ(view->scrollView()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(UserDefaults::integerForKey(CCDPictBrowserView::categoryIndexKey), 0);
    EXPECT_EQ(CAEnvironment::clipartViewItemId(), QStringLiteral("clipart"));
    // The action is the command the catalog sends on a click, so it has to change with the kind of
    // content: clip art replaces an image, smart shapes replace a basic shape.
    EXPECT_EQ(view->pictCatalog()->action(), CCDPictCatalog::replaceImageCommand);
}

TEST_F(PictBrowser, SmartShapesListTheShapeFolderAtAnyDepth)
{
    addCategory(QStringLiteral("A"), 1);
    CatalogFolders::png(QDir(folders.shapes()).filePath(QStringLiteral("Circle.png")), 20, 20);
    CatalogFolders::pdf(QDir(folders.shapes()).filePath(QStringLiteral("More/Rounded Rectangle.pdf")), 20, 20, Qt::green);
    // A third file that is no picture shows that the listing filters by type: the count below
    // stays at 2.
    TestSupport::writeFile(folders.shapes(), QStringLiteral("notes.txt"), "no picture");
    auto view = browser();
    view->selectCategoryPopupWithIdentifier(QStringLiteral("smart shapes"));
    EXPECT_EQ(view->identifierOfCategoryPopup(), QStringLiteral("smart shapes"));
    EXPECT_EQ(CAEnvironment::clipartViewItemId(), QStringLiteral("smart shapes"));
    ASSERT_EQ(view->pictCatalog()->imagesCount(), 2);
    // The hint drops both the subfolder and the extension of "More/Rounded Rectangle.pdf".
    EXPECT_EQ(view->pictCatalog()->cellAtIndex(1)->imageHint(), QStringLiteral("Rounded Rectangle"));
    EXPECT_EQ(view->pictCatalog()->action(), CCDPictCatalog::replaceBasicShapeCommand);
    // The next browser starts on them.
    EXPECT_EQ(browser()->categoryPopupButton()->currentIndex(), 0);
    // "clipart" restores the stored category.
    view->selectCategoryPopupWithIdentifier(QStringLiteral("clipart"));
    EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 2);
}

TEST_F(PictBrowser, ABrokenCategoryIsLoggedAndTriedAgain)
{
    addCategory(QStringLiteral("Good"), 1);
    const QString broken = QDir(categories()).filePath(QStringLiteral("Broken.idx"));
    // The text begins like a binary property list, so the failure comes from reading the content
    // and not from a missing file. "Broken" sorts before "Good" and is therefore item 2.
    TestSupport::writeFile(categories(), QStringLiteral("Broken.idx"), "bplist00 not an archive");
    TestSupport::LogCapture log;
    auto view = browser();
    choose(*view, 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Error while loading category index '%1'").arg(broken)));
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 0);
    // A failed read must not enter the cache, or the valid file written next would never be looked
    // at.
    EXPECT_FALSE(view->isCategoryCached(QStringLiteral("Broken")));
    addCategory(QStringLiteral("Broken"), 3);
    // Written by hand, because the same view has to do the second read and browser() would build
    // another.
    flush();
    // The popup already stands on item 2. The reload happens because choose() calls the handler
    // whether or not the index changes.
    choose(*view, 2);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 3);
}

TEST_F(PictBrowser, ACollectionSearchFillsSearchResultAndIsRepeated)
{
    addCategory(QStringLiteral("A"), 1);
    for (const char* f : { "red_car.png", "redwood.png" })
        CatalogFolders::png(QDir(folders.clipArt()).filePath(QLatin1String(f)), 30, 30);
    // Each entry pairs "file,title" with the text that is searched. The third names a file that
    // was never created.
    ASSERT_TRUE(ClipArtLibrary::writeIndex(CAEnvironment::clipArtIndexPath(),
        { { QStringLiteral("red_car.png,Red car"), QStringLiteral("red car") },
            { QStringLiteral("redwood.png,Redwood"), QStringLiteral("redwood") },
            { QStringLiteral("gone.png,Gone"), QStringLiteral("red") } }));
    auto view = browser();
    ASSERT_NE(view->swishIndex(), nullptr);
    // "Search Result" before any search empties the catalog.
    choose(*view, 4);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 0);

    // The indexed text is in lower case, and "redwood" is found too: case is ignored and the
    // beginning of a word is enough.
    view->searchField()->setText(QStringLiteral("RED"));
    view->searchText(view->searchField());
    EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 4);
    // gone.png has no file: left out.
    ASSERT_EQ(view->pictCatalog()->imagesCount(), 2);
    EXPECT_EQ(view->pictCatalog()->cellAtIndex(0)->imageRef(), QStringLiteral("red_car.png"));
    EXPECT_EQ(view->pictCatalog()->cellAtIndex(1)->imageRef(), QStringLiteral("redwood.png"));
    // The window has not been shown, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the button would appear along with the view.
    EXPECT_FALSE(view->nextButton()->isVisibleTo(view.get()));

    // Showing a category clears the field, but the view remembers the search: going back to
    // "Search Result" restores the text and its two pictures.
    choose(*view, 2);
    EXPECT_EQ(view->searchField()->text(), QString());
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 1);
    choose(*view, 4);
    EXPECT_EQ(view->searchField()->text(), QStringLiteral("RED"));
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 2);
}

namespace {

// Builds a results page with one line per result, holding the picture's address, that of its page
// and a thumbnail on the test server.
QByteArray resultsPage(const PictureServer& server, int results)
{
    QByteArray page;
    // arg() replaces both %1 with the same number, so result 0 asks for 10x10.png and result 19
    // for 29x29.png, and no two results share an address.
    for (int i = 0; i < results; ++i)
        page += "imgurl=http://pictures.example/p" + QByteArray::number(i) + ".jpg&imgrefurl=http://site.example/"
            + QByteArray::number(i) + "&x <img src=" + server.url(QStringLiteral("/img/%1x%1.png").arg(10 + i)).toLatin1() + " >\n";
    return page;
}

// The search field's progress value at each of its immediate redraws.
struct ProgressRecorder : QObject {
    explicit ProgressRecorder(CCSearchField* field)
        : field(field)
    {
        // Qt drops the filter when the recorder is destroyed, so the field may outlive it.
        field->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The filter runs before the field paints. Repaints with an unchanged value add nothing,
        // and a value replaced before the next paint is not seen.
        if (event->type() == QEvent::Paint && (values.isEmpty() || values.last() != field->doubleValue()))
            values << field->doubleValue();
        // False passes the event on, so the field still paints itself.
        return false;
    }
    CCSearchField* field;
    QList<double> values;
};

// Query of the latest search request, or an empty one if there was none. Thumbnails are requested
// under "/img/", which the prefix "/images" does not match. The index is signed, so an empty list
// starts at -1 and skips the loop.
QUrlQuery lastQuery(const PictureServer& server)
{
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
        if (server.requests()[i].startsWith(QStringLiteral("/images")))
            return QUrlQuery(QUrl(server.requests()[i]).query());
    return {};
}

} // namespace

TEST_F(PictBrowser, AWebPageOfTwentyShowsItsProgressAndPages)
{
    PictureServer server;
    server.addPage(QStringLiteral("/images"), resultsPage(server, 20));
    UserDefaults::setObject(CCGoogleSearch::hostSettingKey, server.url(QString()));
    addCategory(QStringLiteral("A"), 1);
    auto view = browser();
    view->show();
    // Installed before the search starts, or the first value would be missed.
    ProgressRecorder progress(view->searchField());
    view->searchInternetWithText(QStringLiteral("sea"));
    EXPECT_EQ(view->searchField()->searchCell()->action(), QStringLiteral("searchInternet:"));
    EXPECT_EQ(view->searchField()->emptyString(), QStringLiteral("Internet"));
    EXPECT_EQ(view->categoryPopupButton()->currentIndex(), 4);
    // The bar falling back to 0 marks the end, and more than two values rule out a search that
    // stopped right after its start. isEmpty() is tested first because last() needs an element.
    ASSERT_TRUE(waitUntil([&] { return !progress.values.isEmpty() && progress.values.last() == 0 && progress.values.size() > 2; }, 15000));
    // 23 at the start, 77 / 20 × (current + 1) + 20 for each result but the
    // last, whose 97 goes straight back to 0 before the redraw.
    ASSERT_EQ(progress.values.size(), 21) << progress.values.size();
    // The start value, nineteen results and the closing 0 make 21 entries. The first result gives
    // 3.85 × 1 + 20 = 23.85, the nineteenth 3.85 × 19 + 20 = 93.15.
    EXPECT_DOUBLE_EQ(progress.values[0], 23.0);
    EXPECT_DOUBLE_EQ(progress.values[1], 23.85);
    EXPECT_DOUBLE_EQ(progress.values[19], 77.0 / 20 * 19 + 20);
    EXPECT_DOUBLE_EQ(progress.values[20], 0.0);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 20);
    EXPECT_EQ(server.gets(QStringLiteral("/images")), 1);
    EXPECT_FALSE(lastQuery(server).hasQueryItem(QStringLiteral("start")));

    ASSERT_TRUE(view->nextButton()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->nextButton()->isEnabled());
    EXPECT_FALSE(view->previousButton()->isEnabled());
    view->nextButton()->click();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_TRUE(waitUntil([&] { return server.gets(QStringLiteral("/images")) == 2; }));
    // Results are counted from 1, so page 1 starts at 1 × 20 + 1 = 21. Going back to page 0 sends
    // an explicit 1, whereas the first search sent no start at all.
    EXPECT_EQ(lastQuery(server).queryItemValue(QStringLiteral("start")), QStringLiteral("21"));
    EXPECT_EQ(lastQuery(server).queryItemValue(QStringLiteral("ndsp")), QStringLiteral("20"));
    EXPECT_EQ(lastQuery(server).queryItemValue(QStringLiteral("q")), QStringLiteral("sea"));
    EXPECT_TRUE(view->previousButton()->isEnabled());
    view->previousButton()->click();
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_TRUE(waitUntil([&] { return server.gets(QStringLiteral("/images")) == 3; }));
    EXPECT_EQ(lastQuery(server).queryItemValue(QStringLiteral("start")), QStringLiteral("1"));
    EXPECT_FALSE(view->previousButton()->isEnabled());

    // "Search Result" repeats the web search once.
    choose(*view, 2);
    choose(*view, 4);
    EXPECT_EQ(view->searchField()->text(), QStringLiteral("sea"));
    EXPECT_TRUE(waitUntil([&] { return server.gets(QStringLiteral("/images")) == 4; }));
    // The wait above ends as soon as the fourth request arrives. The pause gives an unwanted fifth
    // one time to show up.
    QTest::qWait(200);
    EXPECT_EQ(server.gets(QStringLiteral("/images")), 4);
}

TEST_F(PictBrowser, TheStopButtonStopsTheWebSearch)
{
    PictureServer server;
    QByteArray page = resultsPage(server, 3);
    // The fourth result keeps the search open: the test waits until its picture is requested, not
    // until it is answered.
    page += "imgurl=http://pictures.example/never.jpg&imgrefurl=http://site.example/n&x <img src="
        + server.url(QStringLiteral("/silent")).toLatin1() + " >\n";
    server.addPage(QStringLiteral("/images"), page);
    UserDefaults::setObject(CCGoogleSearch::hostSettingKey, server.url(QString()));
    auto view = browser();
    view->show();
    view->searchInternetWithText(QStringLiteral("sea"));
    ASSERT_TRUE(waitUntil([&] { return server.gets(QStringLiteral("/silent")) == 1; }));
    EXPECT_GT(view->searchField()->doubleValue(), 0);
    // Paints the catalog at once, so the fourth cell's placeholder has been drawn before the
    // search is stopped.
    view->pictCatalog()->grab();
    // A click on the stop button.
    const int x = view->searchField()->width() - 5;
    QTest::mousePress(view->searchField(), Qt::LeftButton, {}, QPoint(x, 10));
    QTest::mouseRelease(view->searchField(), Qt::LeftButton, {}, QPoint(x, 10));
    EXPECT_EQ(view->searchField()->doubleValue(), 0);
    // Three columns: the drawn placeholder of the second row is emptied.
    EXPECT_EQ(view->pictCatalog()->numberOfRows(), 2);
    // Cell 3 is row 1, column 0. It is emptied but not removed, so there are still two rows, and
    // cell 2, loaded before the stop, keeps its picture.
    EXPECT_TRUE(view->pictCatalog()->cellAtIndex(3)->isEmpty());
    EXPECT_FALSE(view->pictCatalog()->cellAtIndex(2)->isEmpty());
}

TEST_F(PictBrowser, AnEmptyTextOnlyFocusesAndNoServiceIsReported)
{
    RecordingPrompter prompter;
    auto view = browser();
    view->show();
    // hasFocus() is true only in the active window.
    QApplication::setActiveWindow(view.get());
    // The field is empty, so the call ends before anything is searched or reported.
    view->searchInternet(view->searchField());
    EXPECT_TRUE(view->searchField()->hasFocus());
    EXPECT_TRUE(prompter.messages.isEmpty());
    EXPECT_EQ(view->searchString(), QString());

    UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
    view->searchField()->setText(QStringLiteral("sea"));
    view->searchInternet(view->searchField());
    EXPECT_EQ(prompter.messages, QStringList { CCGoogleSearch::notConfiguredMessage() });
    EXPECT_EQ(view->searchField()->doubleValue(), 0);
}

TEST_F(PictBrowser, TheViewKeepsItsMinimumAndCentresItsBoxes)
{
    auto view = browser();
    // Declared after the view, so it is destroyed first and leaves its parent in time. In the
    // other order the view would delete an object on the stack.
    QWidget controls(view.get());
    controls.move(0, 7);
    view->setBoxes(&controls, nullptr);
    view->resize(60, 30);
    view->show();
    EXPECT_EQ(view->size(), QSize(80, 50));
    view->resize(500, 300);
    // Lets the pending events of the resize be handled before the box is measured.
    QApplication::processEvents();
    EXPECT_EQ(controls.size(), QSize(250, 200));
    // Centred across the width only: (500 - 250) / 2 = 125, while the 7 set above stays.
    EXPECT_EQ(controls.pos(), QPoint(125, 7));
    // The box has a lower limit of its own: for a view of 60 × 30 it is 120 wide, more than the
    // view itself.
    EXPECT_EQ(CCDPictBrowserView::boxSizeFor(QSize(60, 30)), QSize(120, 50));
}
