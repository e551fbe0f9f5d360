/*
 * Runs internet searches against a local PictureServer and checks what the catalog shows at each
 * stage, then checks the sheet that asks for the search words. A search calls its clear action
 * once the results are known, and the catalog lays out placeholders; each arriving thumbnail then
 * goes through the add action and replaces one. Replies come through the event loop, so the tests
 * wait for a state with waitUntil before they check it.
 */
#include "catalog/CCGoogleSearch.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCDSearchInternetPanelController.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/PictureServer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Builds a result page with one result per line. Results from index silentFrom on get a thumbnail
// address that is never answered; silentFrom equal to results leaves none of them silent.
QByteArray resultsPage(const PictureServer& server, int results, int silentFrom)
{
    QByteArray page;
    for (int i = 0; i < results; ++i) {
        // Each thumbnail is 10 + i pixels square, so its size tells which result it belongs to.
        const QString thumbnail = i >= silentFrom ? QStringLiteral("/silent") : QStringLiteral("/img/%1x%1.png").arg(10 + i);
        page += "imgurl=http://pictures.example/sea/wave" + QByteArray::number(i) + ".large.jpg&imgrefurl=http://site.example/"
            + QByteArray::number(i) + "&x <img src=" + server.url(thumbnail).toLatin1() + " >\n";
    }
    return page;
}

using TestSupport::waitUntil;

// A catalog as a search's owner lays it out.
struct WebCatalog {
    // The actions capture this, so the object must stay where it was made.
    explicit WebCatalog(CCDPictCatalog::Variant variant = CCDPictCatalog::Variant::Standard)
        : catalog(nullptr, variant)
    {
        search.setTarget(&catalog);
        search.setClearAction([this](CCGoogleSearch* s) {
            catalog.prepareMatrixWithSender(s);
            // What the placeholders were, before any thumbnail can come.
            if (catalog.cellCount() > 0) {
                firstPlaceholderRef = catalog.cellAtIndex(0)->imageRef();
                firstPlaceholderHadCatalog = catalog.cellAtIndex(0)->parentCatalog() != nullptr;
            }
        });
        search.setAddAction([this](CCGoogleSearch* s, CCGoogleSearchItem* item) {
            catalog.DynamicAddImage(s, item);
            // Counted after the catalog took the picture, so a test that waits for the count finds
            // the cell filled.
            ++added;
        });
        search.setStopAction([this](CCGoogleSearch*) { catalog.clearLoadingCells(); });
    }
    // Declared before the search and so destroyed after it: the search never outlives its target.
    CCDPictCatalog catalog;
    CCGoogleSearch search;
    int added = 0;
    QString firstPlaceholderRef;
    // Starts as true, so that the check for false can pass only if the clear action really ran.
    bool firstPlaceholderHadCatalog = true;
};

class PictCatalogWeb : public ::testing::Test {
protected:
    // Points the search at the local server before the test body makes a WebCatalog.
    void SetUp() override { UserDefaults::setObject(CCGoogleSearch::hostSettingKey, server.url(QString())); }
    void TearDown() override { UserDefaults::removeObject(CCGoogleSearch::hostSettingKey); }
    PictureServer server;
};

} // namespace

TEST_F(PictCatalogWeb, PlaceholdersThenResultsNamedAndCaptionedByTheirAddress)
{
    server.addPage(QStringLiteral("/images"), resultsPage(server, 3, 3));
    WebCatalog web;
    web.search.searchWithString(QStringLiteral("sea"));
    // Three results in two columns make two rows, hence four cells.
    ASSERT_TRUE(waitUntil([&] { return web.catalog.cellCount() == 4; }));
    EXPECT_EQ(web.catalog.imagesCount(), 3);
    EXPECT_EQ(web.firstPlaceholderRef, QStringLiteral("loading"));
    EXPECT_FALSE(web.firstPlaceholderHadCatalog);
    ASSERT_TRUE(waitUntil([&] { return web.added == 3; }));
    const CCDPictCell& cell = *web.catalog.cellAtIndex(1);
    // The reference holds the prefix, the address of the large picture and that of its page,
    // parted by spaces.
    EXPECT_EQ(cell.imageRef(),
        QStringLiteral("PREFIX_URL_NEED_LOAD http://pictures.example/sea/wave1.large.jpg http://site.example/1"));
    // Only the last extension is cut for the caption; the tool tip keeps the whole file name.
    EXPECT_EQ(cell.imageHint(), QStringLiteral("wave1.large"));
    EXPECT_EQ(cell.toolTip(), QStringLiteral("wave1.large.jpg"));
    ASSERT_NE(cell.image(), nullptr);
    EXPECT_EQ(cell.image()->pixelSize(), QSize(11, 11));
    // The thumbnail is registered under the cell's reference, and that is how a later drawing
    // finds it again.
    EXPECT_EQ(PictureImage::imageNamed(cell.imageRef()), cell.image());
    // Drawn, the result keeps its picture (found by its name).
    web.catalog.grab();
    EXPECT_TRUE(web.catalog.cellAtIndex(1)->isImageLoaded());
    EXPECT_EQ(web.catalog.cellAtIndex(1)->image(), cell.image());
    EXPECT_TRUE(web.catalog.getImages().isEmpty());

    // The twin gives web results no caption.
    WebCatalog twin(CCDPictCatalog::Variant::Twin);
    twin.search.searchWithString(QStringLiteral("sea"));
    ASSERT_TRUE(waitUntil([&] { return twin.added == 3; }));
    EXPECT_EQ(twin.catalog.cellAtIndex(1)->imageHint(), QString());
}

TEST_F(PictCatalogWeb, AStopKeepsTheRowsUpToTheFirstPlaceholderAndEmptiesIt)
{
    // 20 results, the eighth thumbnail never comes.
    server.addPage(QStringLiteral("/images"), resultsPage(server, 20, 7));
    WebCatalog web;
    web.search.searchWithString(QStringLiteral("sea"));
    ASSERT_TRUE(waitUntil([&] { return web.catalog.cellCount() == 20; }));
    // Every placeholder drawn (the results before the eighth may have come).
    web.catalog.grab();
    // Begins at 7 because the cells before it may already hold their results.
    for (int i = 7; i < 20; ++i)
        EXPECT_EQ(web.catalog.cellAtIndex(i)->image(), CCDPictCell::loadingImage()) << i;
    // Seven results are in and the eighth has been asked for, so the search is stopped in the
    // middle of a transfer.
    ASSERT_TRUE(waitUntil([&] { return web.added == 7 && server.gets(QStringLiteral("/silent")) == 1; }));
    web.search.stop();
    web.catalog.clearLoadingCells();
    // The first placeholder is index 7, in row 7 / 2 = 3. Rows 0 to 3 stay, which makes 8 cells,
    // and the 12 cells after them go.
    EXPECT_EQ(web.catalog.numberOfRows(), 4);
    EXPECT_EQ(web.catalog.cellCount(), 8);
    EXPECT_TRUE(web.catalog.cellAtIndex(6)->imageRef().startsWith(PictureNames::urlNeedLoadPrefix));
    EXPECT_TRUE(web.catalog.cellAtIndex(7)->isEmpty());
    // Clearing changes the catalog alone; the search still knows its 20 results.
    EXPECT_EQ(web.search.itemCount(), 20);
}

TEST(SearchInternetSheet, SearchEndsWithOneCancelAndClosingWithZero)
{
    QWidget window;
    window.resize(600, 400);
    CCDSearchInternetPanelController sheet(&window);
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    // The sheet has a parent but is a window of its own.
    EXPECT_EQ(sheet.window(), &sheet);

    // runSheet blocks until the sheet ends, so the input is queued first and delivered by the
    // event loop inside it.
    QTimer::singleShot(0, &sheet, [&] {
        QTest::keyClicks(sheet.searchField(), QStringLiteral("red boats"));
        sheet.searchButton()->click();
    });
    EXPECT_EQ(sheet.runSheet(), 1);
    EXPECT_EQ(sheet.searchString(), QStringLiteral("red boats"));

    QTimer::singleShot(0, &sheet, [&] { sheet.cancelButton()->click(); });
    EXPECT_EQ(sheet.runSheet(), 0);
    QTimer::singleShot(0, &sheet, [&] { sheet.close(); });
    // Closing answers the same as cancelling, and the sheet can be run again afterwards.
    EXPECT_EQ(sheet.runSheet(), 0);
    // Return in the field searches.
    QTimer::singleShot(0, &sheet, [&] { QTest::keyClick(sheet.searchField(), Qt::Key_Return); });
    EXPECT_EQ(sheet.runSheet(), 1);
}
