// The Import pane's music tab as a real widget: the switch and its
// default, covers from the import's artwork, the web search for the
// records' artist against a local image-search server (the second query
// after an empty page, the end after a second failure, no request without
// a usable artist or without a service), and the split heights.
#include "catalog/CCGoogleSearch.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "import/ImportKeys.h"
#include "import/ui/CCDImportMusicView.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Localization.h"
#include "support/PictureServer.h"
#include "support/TestSupport.h"
#include "widgets/CCDSplitViewWithDivider.h"
#include "widgets/CCScrollViewWithText.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

// Puts records and artwork into the view, picks a switch cell, starts the search and compares the
// covers, the empty text, the progress state and the requests the server saw. The helpers build
// the records, the artwork entries and the results page, whose thumbnails point back at the same
// local server. That server's address is stored in the defaults as the search host before the view
// is made. Answers arrive through the event loop, so the tests poll for them; where nothing may
// happen they let 200 ms pass with a condition that is never true.
QVariantList tracksBy(const QStringList& artists)
{
    QVariantList list;
    for (const QString& artist : artists) {
        QVariantMap record { { QLatin1String(ImportKeys::name), QStringLiteral("Song") } };
        // A null string gives a record without an artist key, an empty one a record whose artist
        // is "". The test for unusable artists needs both.
        if (!artist.isNull())
            record.insert(QLatin1String(ImportKeys::artist), artist);
        list.append(record);
    }
    return list;
}

QVariantMap artwork(const QString& name, QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    return { { "name", name }, { "image", QVariant::fromValue(PictureImage::fromBitmap(image)) } };
}

// A results page of n thumbnails from the server.
QByteArray resultsPage(const PictureServer& server, int n)
{
    // The imgurl links name hosts that nothing here serves. Only the img source leads to the local
    // server, so its gets count the thumbnails loaded.
    QByteArray page = "<html><body>";
    for (int i = 0; i < n; ++i)
        page += "<a href=/imgres?imgurl=http://pictures.example/p" + QByteArray::number(i)
            + ".jpg&imgrefurl=http://site.example/" + QByteArray::number(i) + "&h=1><img src="
            + server.url(QStringLiteral("/img/8x8.png")).toLatin1() + " width=10></a>\n";
    return page + "</body></html>";
}

class ImportMusicViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        // Removed before the view is made, so that it does not start with the heights another test
        // stored.
        UserDefaults::removeObject(CCDImportMusicView::splitPositionKey);
        UserDefaults::setObject(CCGoogleSearch::hostSettingKey, server.url(QString()));
        view = std::make_unique<CCDImportMusicView>();
        view->resize(260, 520);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        // Destroying a view that was shown stores its split heights, so this comes before the key
        // is removed; the other way round the key would be written again.
        view.reset();
        UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
        UserDefaults::removeObject(CCDImportMusicView::splitPositionKey);
    }
    QAbstractButton* cell(const char* name) const { return view->findChild<QAbstractButton*>(QLatin1String(name)); }
    // The requests' q values, decoded.
    QStringList queries() const
    {
        // The server notes targets without a host, so a dummy one is put in front for QUrl to
        // parse. Thumbnail requests are passed over, and decoding lets the tests compare plain
        // quotes and spaces.
        QStringList values;
        for (const QString& target : server.requests())
            if (target.startsWith(QStringLiteral("/images")))
                values.append(QUrlQuery(QUrl(QStringLiteral("http://h") + target))
                                  .queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
        return values;
    }
    // Selects the web cell and starts the search in two calls; a mouse click on the cell does
    // both.
    void searchWeb()
    {
        view->selectSwitch(CCDImportMusicView::webSearchTag);
        view->searchInternetButton(nullptr);
    }

    PictureServer server;
    std::unique_ptr<CCDImportMusicView> view;
};

} // namespace

TEST_F(ImportMusicViewTest, TheSwitchWaitsForRecordsAndShowsTheImportsArtworkFirst)
{
    EXPECT_EQ(view->selectedSwitchTag(), CCDImportMusicView::artworkTag);
    EXPECT_FALSE(view->isSwitchEnabled());
    EXPECT_FALSE(cell("artworkCell")->isEnabled());
    EXPECT_EQ(view->splitView()->dividerThickness(), CCDImportMusicView::dividerWidth);

    // An empty list counts as no records, just as an unset one does.
    view->setImportedData(QVariantList());
    EXPECT_FALSE(view->isSwitchEnabled());
    view->setImportedData(tracksBy({ "Ada Brook" }));
    EXPECT_TRUE(view->isSwitchEnabled());
    view->setImportedImages(QVariantList { artwork("Blue Hour", Qt::blue), artwork("Red Road", Qt::red),
        QVariantMap { { "name", "No picture" } } });
    // The call follows the switch: with the artwork cell selected it fills the covers from the
    // import's own images.
    view->searchInternetButton(nullptr);
    // Two covers (the entry without a picture left out), no web request.
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 2);
    ASSERT_TRUE(view->pictCatalog()->cellAtIndex(0)->image());
    EXPECT_EQ(view->pictCatalog()->cellAtIndex(0)->image()->size(), QSizeF(32, 32));
    EXPECT_EQ(server.totalGets(), 0);
    EXPECT_FALSE(view->scrollView()->drawEmptyString());

    // An import without artwork: the empty text.
    view->setImportedImages(std::nullopt);
    view->searchInternetButton(nullptr);
    EXPECT_EQ(view->pictCatalog()->imagesCount(), 0);
    EXPECT_TRUE(view->scrollView()->drawEmptyString());
    EXPECT_EQ(view->scrollView()->emptyString(), Localization::text("NoImagesString"));

    // Records gone: the switch off, nothing drawn.
    view->setImportedData(std::nullopt);
    // The catalog is as empty as before, but the text needs records: without them it is not drawn.
    view->searchInternetButton(nullptr);
    EXPECT_FALSE(view->isSwitchEnabled());
    EXPECT_FALSE(view->scrollView()->drawEmptyString());
}

TEST_F(ImportMusicViewTest, TheWebSearchAsksForTheArtistAtAnySizeAndFillsTheCovers)
{
    server.addPage(QStringLiteral("/images"), resultsPage(server, 3));
    view->setImportedData(tracksBy({ "Ada Brook", "Ada Brook" }));
    // A click on the Internet cell starts it.
    QTest::mouseClick(cell("internetCell"), Qt::LeftButton);
    EXPECT_EQ(view->selectedSwitchTag(), CCDImportMusicView::webSearchTag);
    EXPECT_TRUE(view->isProgressShown());
    const bool filled = waitUntil([&] { return view->pictCatalog()->imagesCount() == 3; });
    ASSERT_TRUE(filled) << view->pictCatalog()->imagesCount() << " " << server.requests().join(' ').toStdString();
    ASSERT_EQ(server.requests().size() >= 1, true);
    const QString first = server.requests().first();
    EXPECT_TRUE(first.startsWith(QStringLiteral("/images?imgsz=&"))) << first.toStdString();
    // Two records by the same artist give the name once, in one pair of quotes. A single record,
    // as in the next test, gives two pairs.
    EXPECT_EQ(queries(), QStringList { "\"Ada Brook\"" });
    EXPECT_FALSE(view->isProgressShown());
    // The three cells can be there before their thumbnails have been fetched, so the gets are
    // waited for separately.
    ASSERT_TRUE(waitUntil([&] { return server.gets(QStringLiteral("/img/8x8.png")) == 3; }));
    EXPECT_FALSE(view->scrollView()->drawEmptyString());
}

TEST_F(ImportMusicViewTest, AnEmptyPageIsTriedOnceMoreThenTheEmptyTextShows)
{
    server.addPage(QStringLiteral("/images"), "<html>nothing</html>");
    view->setImportedData(tracksBy({ "Ada Brook" }));
    searchWeb();
    // Two queries alone would be seen while the second answer is still on its way, so the end of
    // the progress is part of the condition.
    ASSERT_TRUE(waitUntil([&] { return queries().size() == 2 && !view->isProgressShown(); }));
    // One record: two pairs of quotes the first time; the second query is
    // the first artist alone.
    EXPECT_EQ(queries(), (QStringList { "\"\"Ada Brook\"\"", "\"\"Ada Brook\"\"" }));
    // Gives a third request time to show up before the count is checked again.
    TestSupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(queries().size(), 2);
    EXPECT_EQ(view->numberSearchies(), 0);
    EXPECT_TRUE(view->scrollView()->drawEmptyString());
    EXPECT_EQ(view->scrollView()->emptyString(), Localization::text("NoImagesString"));
}

TEST_F(ImportMusicViewTest, NoRequestWithoutAUsableArtistOrWithoutAService)
{
    server.addPage(QStringLiteral("/images"), resultsPage(server, 1));
    view->setImportedData(tracksBy({ QString(), QStringLiteral("") }));
    searchWeb();
    TestSupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(server.totalGets(), 0);
    EXPECT_FALSE(view->isProgressShown());

    UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
    // A usable artist this time, so the missing host is the one reason left for not asking.
    view->setImportedData(tracksBy({ "Ada Brook" }));
    searchWeb();
    TestSupport::waitUntil([] { return false; }, 200);
    EXPECT_EQ(server.totalGets(), 0);
    EXPECT_FALSE(view->isProgressShown());
    EXPECT_TRUE(view->scrollView()->drawEmptyString());
    EXPECT_EQ(view->scrollView()->emptyString(), CCGoogleSearch::notConfiguredMessage());
    // Back to the artwork: the usual empty text.
    view->selectSwitch(CCDImportMusicView::artworkTag);
    view->searchInternetButton(nullptr);
    EXPECT_EQ(view->scrollView()->emptyString(), Localization::text("NoImagesString"));
}

TEST_F(ImportMusicViewTest, TheSplitHeightsAreKeptOnceTheTabWasShown)
{
    view->splitView()->setSizes({ 150, 365 });
    // The splitter may adjust the heights asked for, so the stored values are compared with those
    // it really took.
    const QList<int> sizes = view->splitView()->sizes();
    view.reset();
    const QVariantMap stored = UserDefaults::dictionaryForKey(CCDImportMusicView::splitPositionKey);
    EXPECT_EQ(stored.value(CCDImportMusicView::topKey).toInt(), sizes.at(0));
    EXPECT_EQ(stored.value(CCDImportMusicView::bottomKey).toInt(), sizes.at(1));

    // A new tab takes them; one never shown stores nothing.
    view = std::make_unique<CCDImportMusicView>();
    // The same size as in SetUp; in a view of another height the stored heights would not fit and
    // would be shared out anew.
    view->resize(260, 520);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_EQ(view->splitView()->sizes(), sizes);
    view.reset();
    // The view destroyed above has just stored its heights. With the key gone, a stored value at
    // the end could come only from the hidden view.
    UserDefaults::removeObject(CCDImportMusicView::splitPositionKey);
    auto hidden = std::make_unique<CCDImportMusicView>();
    hidden.reset();
    EXPECT_FALSE(UserDefaults::hasStoredValue(CCDImportMusicView::splitPositionKey));
}
