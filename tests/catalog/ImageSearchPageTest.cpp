/*
 * Checks the two parts of an image search that need no network: building the address of a results
 * page and picking the results out of the page's bytes. The request tests encode a text, pass it
 * to pageURL and read the parts of the address back. The scan tests feed in short made-up pages
 * and compare the thumbnail, image and site of each result in their order of appearance.
 */
#include "catalog/ImageSearchPage.h"
#include "kernel/foundation/StringHelpers.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using ImageSearchPage::Result;

namespace {

// An absent key and a key with an empty value both give an empty string here, so a test that must
// tell them apart has to look at the query text as well.
QString queryValue(const QUrl& url, const QString& key)
{
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

std::vector<Result> scanText(const char* page)
{
    return ImageSearchPage::scan(QByteArray(page));
}

} // namespace

TEST(ImageSearchRequest, PathQueryAndImageSizeTypes)
{
    const QUrl service(QStringLiteral("http://127.0.0.1:8080"));
    // The last argument picks the size: 1 asks for xxlarge, while 2, further down, sends imgsz
    // without a value.
    const QUrl first = ImageSearchPage::pageURL(service, urlEncode(QStringLiteral("abc")), 1);
    EXPECT_EQ(first.path(), QStringLiteral("/images"));
    EXPECT_EQ(first.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(first.port(), 8080);
    EXPECT_EQ(queryValue(first, QStringLiteral("imgsz")), QStringLiteral("xxlarge"));
    EXPECT_EQ(queryValue(first, QStringLiteral("ie")), QStringLiteral("UTF-8"));
    EXPECT_EQ(queryValue(first, QStringLiteral("oe")), QStringLiteral("UTF-8"));
    EXPECT_EQ(queryValue(first, QStringLiteral("q")), QStringLiteral("abc"));
    // The keys in their order.
    EXPECT_TRUE(first.query(QUrl::FullyDecoded).startsWith(QStringLiteral("imgsz=xxlarge&ie=UTF-8&oe=UTF-8&q=")));

    const QUrl any = ImageSearchPage::pageURL(service, urlEncode(QStringLiteral("abc")), 2);
    EXPECT_TRUE(any.query(QUrl::FullyDecoded).startsWith(QStringLiteral("imgsz=&ie=UTF-8&oe=UTF-8&q=")));
    EXPECT_EQ(queryValue(any, QStringLiteral("imgsz")), QString());

    // A paged query goes as given: start and ndsp become keys of their own.
    const QString paged = ImageSearchPage::pagedQuery(urlEncode(QStringLiteral("a")), 41, 20);
    // The letter is escaped too, as %61, while the separators added after it stay plain. pageURL
    // must therefore take its text as already encoded: escaping it again would fold start and ndsp
    // into q.
    EXPECT_EQ(paged, QStringLiteral("%61&start=41&ndsp=20"));
    const QUrl page2 = ImageSearchPage::pageURL(service, paged, 1);
    EXPECT_EQ(queryValue(page2, QStringLiteral("q")), QStringLiteral("a"));
    EXPECT_EQ(queryValue(page2, QStringLiteral("start")), QStringLiteral("41"));
    EXPECT_EQ(queryValue(page2, QStringLiteral("ndsp")), QStringLiteral("20"));
}

TEST(ImageSearchRequest, ReservedCharactersAndUtf8StayEncodedInTheQueryText)
{
    const QUrl service(QStringLiteral("https://search.example"));
    // Unescaped, & would start a new key, + could be read as a space and # would cut off the rest
    // as a fragment. The é takes two bytes in UTF-8, C3 A9.
    const QString text = QStringLiteral("a&b+c#d é");
    const QUrl url = ImageSearchPage::pageURL(service, urlEncode(text), 1);
    const QByteArray sent = url.toEncoded();
    // Nothing of the text splits the query or ends it.
    EXPECT_FALSE(sent.contains("#"));
    EXPECT_TRUE(sent.contains("%26"));
    EXPECT_TRUE(sent.contains("%2B") || sent.contains("%2b"));
    EXPECT_TRUE(sent.contains("%23"));
    EXPECT_TRUE(sent.contains("%C3%A9") || sent.contains("%c3%a9"));
    EXPECT_EQ(queryValue(url, QStringLiteral("q")), text);
    // These are imgsz, ie, oe and q; an unescaped & in the text would have made a fifth.
    EXPECT_EQ(QUrlQuery(url).queryItems().size(), 4);
}

TEST(ImageSearchScan, ResultsMarkersAndValues)
{
    struct Case {
        const char* what;
        const char* page;
        std::vector<Result> expected;
    };
    // In these pages an & ends the image and site values and white space ends the thumbnail's. The
    // address of 7.png runs up to the end of the page instead, so that result is dropped while the
    // one before it is kept.
    const std::vector<Case> cases {
        { "one result", "x imgurl=http://i/1.jpg&imgrefurl=http://s/1&a <img src=http://t/1.png width=1>",
            { { "http://t/1.png", "http://i/1.jpg", "http://s/1" } } },
        { "capitals, white space and line breaks before values",
            "IMGURL= \n http://i/2.jpg& ImgRefUrl=\thttp://s/2&<IMG SRC=\r\nhttp://t/2.png >",
            { { "http://t/2.png", "http://i/2.jpg", "http://s/2" } } },
        { "%2520 in the image address only",
            "imgurl=http://i/a%2520b.jpg&imgrefurl=http://s/a%2520b&<img src=http://t/x.png >",
            { { "http://t/x.png", "http://i/a%20b.jpg", "http://s/a%2520b" } } },
        { "an empty image address is skipped, the next result found",
            "imgurl=&imgrefurl=http://s/0&<img src=http://t/0.png > imgurl=http://i/3.jpg&imgrefurl=http://s/3&<img src=http://t/3.png >",
            { { "http://t/3.png", "http://i/3.jpg", "http://s/3" } } },
        { "no later imgrefurl ends the scan, keeping the results before",
            "imgurl=http://i/4.jpg&imgrefurl=http://s/4&<img src=http://t/4.png > imgurl=http://i/5.jpg&",
            { { "http://t/4.png", "http://i/4.jpg", "http://s/4" } } },
        { "a value running to the end ends the scan",
            "imgurl=http://i/6.jpg&imgrefurl=http://s/6&<img src=http://t/6.png > imgurl=http://i/7.jpg&imgrefurl=http://s/7&<img src=http://t/7.png",
            { { "http://t/6.png", "http://i/6.jpg", "http://s/6" } } },
        { "no result", "<html><body>nothing here</body></html>", {} },
        { "an empty page", "", {} },
    };
    for (const Case& c : cases) {
        const std::vector<Result> got = scanText(c.page);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].thumbnail, c.expected[i].thumbnail) << c.what;
            EXPECT_EQ(got[i].image, c.expected[i].image) << c.what;
            EXPECT_EQ(got[i].webSite, c.expected[i].webSite) << c.what;
        }
    }
}

TEST(ImageSearchScan, EveryByteIsOneCharacter)
{
    // Latin-1: bytes above 127 never break the markers or the values.
    const QByteArray page = QByteArray("\xff\xfe imgurl=http://i/\xe9.jpg&imgrefurl=http://s/\xe9&<img src=http://t/1.png >");
    // The byte E9 must come out as U+00E9. Read as UTF-8 it would be malformed here and turn into
    // a replacement character.
    const std::vector<Result> got = ImageSearchPage::scan(page);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].image, QStringLiteral("http://i/\u00e9.jpg"));
}
