/*
 * Runs whole image searches against test servers and checks what the search tells its owner, and
 * in which order. The fixture stores its server's address in the user defaults; a test then
 * typically serves a results page, starts a search and runs the event loop until the Owner has
 * heard enough. A page with results brings a clear, then an add for each thumbnail that loads, one
 * after another; a stop comes when there is nothing to show or the last thumbnail fails. Most
 * tests then settle for a while, so that a surplus call shows up in the record.
 */
#include "catalog/CCGoogleSearch.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/PictureServer.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTcpServer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A results page whose thumbnails are the given paths of the server.
QByteArray resultsPage(const PictureServer& server, const QStringList& thumbnails)
{
    QByteArray page = "<html><body>";
    for (int i = 0; i < thumbnails.size(); ++i) {
        // The numbers in the photo and page addresses let a test tell which result it got. The &
        // ends each of these addresses and the space before width ends the thumbnail's, as the
        // scanner needs.
        page += "<a href=/imgres?imgurl=http://pictures.example/p/photo" + QByteArray::number(i)
            + ".jpg&imgrefurl=http://site.example/page" + QByteArray::number(i) + "&h=1><img src="
            + server.url(thumbnails[i]).toLatin1() + " width=10></a>\n";
    }
    return page + "</body></html>";
}

// What the owner of a search heard, in order: "clear", "add <current>",
// "stop".
struct Owner {
    // The actions hold this, so an Owner must not be copied or moved once built.
    explicit Owner(CCGoogleSearch& search)
    {
        // The item count is recorded to show that the results of the page are all known at the
        // clear, before their thumbnails load.
        search.setClearAction([this](CCGoogleSearch* s) { heard.push_back(QStringLiteral("clear %1").arg(s->itemCount())); });
        search.setAddAction([this](CCGoogleSearch* s, CCGoogleSearchItem* item) {
            heard.push_back(QStringLiteral("add %1").arg(s->current()));
            if (onAdd)
                onAdd(s, item);
        });
        search.setStopAction([this](CCGoogleSearch*) { heard.push_back(QStringLiteral("stop")); });
    }
    bool waitUntil(const std::function<bool()>& done) { return TestSupport::waitUntil(done); }
    // Counts from the Owner's construction, not from the last wait: if a first search was heard
    // once, waiting for the next call means waitFor(2).
    bool waitFor(qsizetype count) { return waitUntil([&] { return heard.size() >= count; }); }
    // Lets the event loop run a while, for what should not come.
    void settle(int milliseconds = 300)
    {
        // A condition that never holds keeps the loop running for the whole time.
        TestSupport::waitUntil([] { return false; }, milliseconds);
    }
    QStringList heard;
    std::function<void(CCGoogleSearch*, CCGoogleSearchItem*)> onAdd;
};

class ImageSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        // The search finds its service through this shared setting, so it must be in place before
        // a test starts searching.
        UserDefaults::setObject(CCGoogleSearch::hostSettingKey, server.url(QString()));
    }
    void TearDown() override
    {
        UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
        // The time-out is static, so the 300 ms one test sets would otherwise carry over into the
        // next.
        CCGoogleSearch::setTimeoutMilliseconds(0);
    }
    // The page served for every search.
    void serve(const QByteArray& page) { server.addPage(QStringLiteral("/images"), page); }

    // gtest builds a new fixture for each test, so the request counts of one test do not reach
    // another.
    PictureServer server;
};

} // namespace

TEST_F(ImageSearch, TheRequestAsksTheServiceForTheEncodedText)
{
    serve("<html>no results</html>");
    CCGoogleSearch search;
    Owner owner(search);
    search.searchWithString(QStringLiteral("abc"));
    ASSERT_TRUE(owner.waitFor(1));
    ASSERT_EQ(server.requests().size(), 1);
    const QString target = server.requests().first();
    // QUrl sends %61 as a: the values are compared decoded.
    const QUrl sent(QStringLiteral("http://h") + target);
    EXPECT_EQ(sent.path(), QStringLiteral("/images"));
    const QUrlQuery query(sent);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("imgsz")), QStringLiteral("xxlarge"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("q")), QStringLiteral("abc"));
    EXPECT_TRUE(target.startsWith(QStringLiteral("/images?imgsz=xxlarge&ie=UTF-8&oe=UTF-8&q=")));

    // No result: the stop action only.
    EXPECT_EQ(owner.heard, QStringList { QStringLiteral("stop") });
    EXPECT_EQ(search.itemCount(), 0);

    // This text is already encoded, and its & signs must reach the service as separators. The 2
    // leaves the image size empty.
    search.searchWithString(QStringLiteral("%61&start=41&ndsp=20"), 2);
    ASSERT_TRUE(owner.waitFor(2));
    const QUrlQuery paged(QUrl(QStringLiteral("http://h") + server.requests().last()));
    EXPECT_EQ(paged.queryItemValue(QStringLiteral("imgsz")), QString());
    EXPECT_EQ(paged.queryItemValue(QStringLiteral("q")), QStringLiteral("a"));
    EXPECT_EQ(paged.queryItemValue(QStringLiteral("start")), QStringLiteral("41"));
    EXPECT_EQ(paged.queryItemValue(QStringLiteral("ndsp")), QStringLiteral("20"));
}

TEST_F(ImageSearch, OneResultGivesTheClearThenOneAddAtIndexZero)
{
    serve(resultsPage(server, { QStringLiteral("/img/4x3.png") }));
    CCGoogleSearch search;
    Owner owner(search);
    QByteArray data;
    // Read inside the add action, because the bytes must be ready at that moment and not only
    // later.
    owner.onAdd = [&](CCGoogleSearch*, CCGoogleSearchItem* item) { data = item->getData(); };
    search.searchWithString(QStringLiteral("cat"));
    ASSERT_TRUE(owner.waitFor(2));
    // When the last thumbnail has loaded, the search ends without a stop; settling gives a wrong
    // one time to arrive.
    owner.settle();
    EXPECT_EQ(owner.heard, (QStringList { QStringLiteral("clear 1"), QStringLiteral("add 0") }));
    EXPECT_EQ(search.current(), 0);
    EXPECT_EQ(QImage::fromData(data).size(), QSize(4, 3));
    CCGoogleSearchItem* item = search.itemAtIndex(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->urlImage(), QUrl(QStringLiteral("http://pictures.example/p/photo0.jpg")));
    EXPECT_EQ(item->getWebSite(), QStringLiteral("http://site.example/page0"));
    EXPECT_EQ(server.gets(QStringLiteral("/img/4x3.png")), 1);
}

TEST_F(ImageSearch, ThumbnailsComeOneAtATimeAndStopDuringTheFourthKeepsThree)
{
    QStringList thumbnails;
    // Each thumbnail has its own path. Index 3 is /silent, which keeps the fourth load pending,
    // and index 4 is /img/5x2.png, whose count of zero below shows that loading went no further.
    for (int i = 0; i < 20; ++i)
        thumbnails << (i == 3 ? QStringLiteral("/silent") : QStringLiteral("/img/%1x2.png").arg(i + 1));
    serve(resultsPage(server, thumbnails));
    CCGoogleSearch search;
    Owner owner(search);
    // When each arrives, the next has not been asked for yet.
    QList<int> asked;
    owner.onAdd = [&](CCGoogleSearch*, CCGoogleSearchItem*) { asked << server.totalGets(); };
    search.searchWithString(QStringLiteral("dog"));
    ASSERT_TRUE(owner.waitFor(4));
    // Three adds do not yet mean that the fourth request has gone out. Without this wait, stop
    // could come before it and the test would miss its case.
    ASSERT_TRUE(owner.waitUntil([&] { return server.gets(QStringLiteral("/silent")) == 1; }));
    search.stop();
    owner.settle();
    // A halt the owner asked for is not reported back as a stop. It ends the loading only: the 20
    // items, the current index and the in-use state stay.
    EXPECT_EQ(owner.heard,
        (QStringList { QStringLiteral("clear 20"), QStringLiteral("add 0"), QStringLiteral("add 1"), QStringLiteral("add 2") }));
    // The page, then one thumbnail before each add.
    EXPECT_EQ(asked, (QList<int> { 2, 3, 4 }));
    EXPECT_EQ(search.itemCount(), 20);
    EXPECT_EQ(search.current(), 3);
    EXPECT_EQ(server.gets(QStringLiteral("/img/5x2.png")), 0);
    EXPECT_TRUE(search.isInUse());
}

TEST_F(ImageSearch, AFailedThumbnailIsSkippedAndALastOneThatNeverCameSendsTheStop)
{
    serve(resultsPage(server,
        { QStringLiteral("/img/2x2.png"), QStringLiteral("/missing.png"), QStringLiteral("/img/3x3.png"),
            QStringLiteral("/redirect/6") }));
    CCGoogleSearch search;
    Owner owner(search);
    TestSupport::LogCapture log;
    search.searchWithString(QStringLiteral("x"));
    ASSERT_TRUE(owner.waitFor(4));
    owner.settle();
    // The add carries the index of the result, so the missing second thumbnail leaves a gap from 0
    // to 2. The fourth takes six redirects, one more than are followed; as the last one it brings
    // the stop.
    EXPECT_EQ(owner.heard,
        (QStringList { QStringLiteral("clear 4"), QStringLiteral("add 0"), QStringLiteral("add 2"), QStringLiteral("stop") }));
    EXPECT_TRUE(log.contains(QStringLiteral("Image-search thumbnail not loaded: ") + server.url(QStringLiteral("/missing.png"))));
}

TEST_F(ImageSearch, ANewSearchCancelsTheOldLoads)
{
    server.addPage(QStringLiteral("/images"), resultsPage(server, { QStringLiteral("/img/2x2.png"), QStringLiteral("/silent") }));
    CCGoogleSearch search;
    Owner owner(search);
    search.searchWithString(QStringLiteral("old"));
    ASSERT_TRUE(owner.waitFor(2));
    // The old search must have a load pending here, or there would be nothing to cancel.
    ASSERT_TRUE(owner.waitUntil([&] { return server.gets(QStringLiteral("/silent")) == 1; }));
    server.addPage(QStringLiteral("/images"), resultsPage(server, { QStringLiteral("/img/7x7.png") }));
    search.searchWithString(QStringLiteral("new"));
    // The old items go at once: no event loop has run since the call, so the new page cannot have
    // arrived.
    EXPECT_EQ(search.itemCount(), 0);
    ASSERT_TRUE(owner.waitFor(4));
    owner.settle();
    EXPECT_EQ(owner.heard,
        (QStringList { QStringLiteral("clear 2"), QStringLiteral("add 0"), QStringLiteral("clear 1"), QStringLiteral("add 0") }));
}

TEST_F(ImageSearch, FailedPagesAreLoggedAndSendTheStop)
{
    // A 404, a refused connection, a page over 4 MiB and a service that
    // never answers (the time-out, 60 s, shortened here).
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Once the server is closed nothing listens there,
    // so a connection is refused.
    ASSERT_TRUE(closed.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    PictureServer big;
    // One byte past the limit, the smallest page that must be refused.
    big.addPage(QStringLiteral("/images"), QByteArray(CCGoogleSearch::maximumPageSize + 1, 'a'));
    PictureServer silent;
    silent.addSilence(QStringLiteral("/images"));
    CCGoogleSearch::setTimeoutMilliseconds(300);
    struct Case {
        const char* what;
        QString host;
        QString logged;
    };
    // The fixture's server was given no /images page in this test, which makes the 404.
    const std::vector<Case> cases {
        { "404", server.url(QString()), QStringLiteral("Image-search page not loaded") },
        { "refused", refused, QStringLiteral("Image-search page not loaded") },
        { "over 4 MiB", big.url(QString()), QStringLiteral("Image-search page larger than") },
        { "time-out", silent.url(QString()), QStringLiteral("Image-search page not loaded") },
    };
    for (const Case& c : cases) {
        UserDefaults::setObject(CCGoogleSearch::hostSettingKey, c.host);
        CCGoogleSearch search;
        Owner owner(search);
        TestSupport::LogCapture log;
        search.searchWithString(QStringLiteral("x"));
        ASSERT_TRUE(owner.waitFor(1)) << c.what;
        owner.settle(100);
        EXPECT_EQ(owner.heard, QStringList { QStringLiteral("stop") }) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
}

TEST_F(ImageSearch, OversizedThumbnailsAndRefusedRedirectsAreSkipped)
{
    server.addPage(QStringLiteral("/huge.png"), QByteArray(CCGoogleSearchItem::maximumThumbnailSize + 1, 'x'), "image/png");
    // The first two must be skipped without ending the search. The last one loads, so no stop
    // follows.
    serve(resultsPage(server,
        { QStringLiteral("/huge.png"), QStringLiteral("/ftp"), QStringLiteral("/redirect/5"), QStringLiteral("/img/1x1.png") }));
    CCGoogleSearch search;
    Owner owner(search);
    TestSupport::LogCapture log;
    search.searchWithString(QStringLiteral("x"));
    ASSERT_TRUE(owner.waitFor(3));
    owner.settle();
    // Five redirects are still followed.
    EXPECT_EQ(owner.heard, (QStringList { QStringLiteral("clear 4"), QStringLiteral("add 2"), QStringLiteral("add 3") }));
    EXPECT_TRUE(log.contains(QStringLiteral("Image-search thumbnail larger than")));
}

TEST_F(ImageSearch, WithoutAServiceNothingIsSent)
{
    for (const char* host : { "", "ftp://127.0.0.1:21", "not a url" }) {
        UserDefaults::setObject(CCGoogleSearch::hostSettingKey, QString::fromLatin1(host));
        EXPECT_FALSE(CCGoogleSearch::isConfigured()) << host;
        CCGoogleSearch search;
        Owner owner(search);
        TestSupport::LogCapture log;
        search.searchWithString(QStringLiteral("abc"));
        // No wait stands between the call and this check, so the stop must be sent from within
        // searchWithString itself.
        EXPECT_EQ(owner.heard, QStringList { QStringLiteral("stop") }) << host;
        EXPECT_TRUE(log.contains(QStringLiteral("No image-search service is set (TLImageSearchHost)"))) << host;
    }
    EXPECT_EQ(server.totalGets(), 0);
    EXPECT_EQ(CCGoogleSearch::notConfiguredMessage(),
        QStringLiteral("Web image search is not set up: no image-search service address is set."));
    // The default is no service at all.
    UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
    EXPECT_FALSE(CCGoogleSearch::isConfigured());
    UserDefaults::setObject(CCGoogleSearch::hostSettingKey, QStringLiteral("https://images.example:8443/ignored"));
    // Scheme, host and port are kept and the path is dropped; requests go to /images instead.
    EXPECT_EQ(CCGoogleSearch::serviceAddress(), QUrl(QStringLiteral("https://images.example:8443")));
}

TEST_F(ImageSearch, StopAndFreeBeforeAnySearchAndDestructionSendNothing)
{
    {
        CCGoogleSearch search;
        Owner owner(search);
        search.stop();
        search.free();
        EXPECT_FALSE(search.isInUse());
        EXPECT_TRUE(owner.heard.isEmpty());
    }
    serve(resultsPage(server, { QStringLiteral("/img/2x2.png"), QStringLiteral("/img/3x3.png") }));
    QStringList heard;
    {
        // On the heap so that it can be destroyed while its Owner lives on and could still record
        // a late call.
        auto search = std::make_unique<CCGoogleSearch>();
        Owner owner(*search);
        search->searchWithString(QStringLiteral("x"));
        ASSERT_TRUE(owner.waitFor(2));
        // Copied just before the destruction, so however many adds have come by then, only a later
        // call makes a difference.
        heard = owner.heard;
        search.reset();
        owner.settle();
        EXPECT_EQ(owner.heard, heard);
    }
    // A target that went away hears nothing.
    {
        CCGoogleSearch search;
        Owner owner(search);
        // The Owner's actions are still set. With the target gone before the search starts none of
        // them is called, not even the clear.
        auto target = std::make_unique<QObject>();
        search.setTarget(target.get());
        target.reset();
        search.searchWithString(QStringLiteral("x"));
        owner.settle();
        EXPECT_TRUE(owner.heard.isEmpty());
    }
}
