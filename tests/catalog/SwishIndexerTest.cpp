/*
 * Tests CCSwishIndexer from the text of a query to the sorted list of pictures. The SwishIndex
 * fixture writes a small index of eight entries to a temporary folder and opens it afresh for each
 * test. The SwishQueryText tests need no index, as they call static functions that build the query
 * and split a document path. The last test opens a path with no file and checks the log, then an
 * indexer that was never given an index. Entries are stored as "path,caption", and the expected
 * orders follow from the extensions and captions chosen in SetUp.
 */
#include "ClipArtLibrary.h"
#include "catalog/CCSwishIndexer.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ClipArtLibrary;

namespace {

// Keeps the order of the answers, so comparing the result with a list checks the sorting as well
// as the content.
QStringList namesOf(const QVariantList& list)
{
    QStringList out;
    for (const QVariant& v : list)
        out << v.toMap().value(QStringLiteral("name")).toString();
    return out;
}

// An index in a folder whose name has a blank, as the shared library's.
class SwishIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("Quorvane Software/ClipArt/English.lproj/clipart.idx"));
        QByteArray log;
        // Each pair is a document path with its caption and the words it is found by. "red" is a
        // whole word for red_car.pdf and c.jpg but only the start of "redwood", and "fruit" is
        // shared by three extensions; the tests below count on both.
        ASSERT_TRUE(writeIndex(path,
            { { QStringLiteral("red_car.pdf,Red sports car"), QStringLiteral("red sports car vehicle") },
                { QStringLiteral("sub/redwood.pdf,Redwood"), QStringLiteral("redwood tree") },
                { QStringLiteral("a.pdf,Avocado"), QStringLiteral("fruit green") },
                { QStringLiteral("b.hpi,Zebra"), QStringLiteral("fruit stripes") },
                { QStringLiteral("c.jpg,apple"), QStringLiteral("fruit red") },
                { QStringLiteral("plain.pdf"), QStringLiteral("plain words") },
                { QStringLiteral("stars.pdf,Stars"), QStringLiteral("stars night") },
                { QStringLiteral("caf\u00e9.pdf,Caf\u00e9"), QStringLiteral("caf\u00e9 cup") } },
            &log))
            << log.toStdString();
        indexer = CCSwishIndexer::initWithIndex(path);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // indexer without a check of their own.
        ASSERT_NE(indexer, nullptr);
    }
    // Members are destroyed in reverse order, so the indexer goes before the folder that holds its
    // index file.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CCSwishIndexer> indexer;
};

} // namespace

TEST(SwishQueryText, PrefixQueries)
{
    // Words of three or more characters get a "*", and the text as typed follows in "not (…)" to
    // leave out what the plain query finds. In "a bc def" only "def" is long enough; "stars*" gets
    // no second star, and the double blank in "big  dog" stays in both halves.
    const std::pair<const char*, const char*> cases[] = {
        { "red sports car", "red* sports* car* not (red sports car)" },
        { "ab", "ab not (ab)" },
        { "stars*", "stars* not (stars*)" },
        { "big  dog", "big*  dog* not (big  dog)" },
        { "a bc def", "a bc def* not (a bc def)" },
    };
    for (const auto& [text, query] : cases)
        EXPECT_EQ(CCSwishIndexer::tokenizeQuery(QString::fromUtf8(text)), QString::fromUtf8(query)) << text;
}

TEST(SwishQueryText, DocumentPathsGiveNameAndCaption)
{
    const QVariantMap plain = CCSwishIndexer::descriptorForDocPath(QStringLiteral("folder/plain.pdf"));
    EXPECT_EQ(plain.value(QStringLiteral("name")).toString(), QStringLiteral("plain.pdf"));
    EXPECT_EQ(plain.value(QStringLiteral("hint")).toString(), QStringLiteral("plain.pdf"));
    // The name is what lies between the last "/" and the first ",", and the caption ends at the
    // next ",": "x/y.pdf,Caption,more" gives "y.pdf" and "Caption", and "more" is in neither.
    const QVariantMap two = CCSwishIndexer::descriptorForDocPath(QStringLiteral("x/y.pdf,Caption,more"));
    EXPECT_EQ(two.value(QStringLiteral("name")).toString(), QStringLiteral("y.pdf"));
    EXPECT_EQ(two.value(QStringLiteral("hint")).toString(), QStringLiteral("Caption"));
}

TEST_F(SwishIndex, TheWordsComeFirstThenTheirPrefixesEachSorted)
{
    const QVariantList found = indexer->pathsForKeywords(QStringLiteral("red"));
    // "red" itself: c.jpg, red_car.pdf; then the prefix "red*" less those: redwood.
    EXPECT_EQ(namesOf(found), (QStringList { QStringLiteral("c.jpg"), QStringLiteral("red_car.pdf"), QStringLiteral("redwood.pdf") }));
    EXPECT_EQ(found[2].toMap().value(QStringLiteral("hint")).toString(), QStringLiteral("Redwood"));
}

TEST_F(SwishIndex, AnswersAreSortedByExtensionThenCaption)
{
    // a.pdf "Avocado", b.hpi "Zebra", c.jpg "apple": hpi, jpg, pdf.
    EXPECT_EQ(namesOf(indexer->pathsForKeywords(QStringLiteral("fruit"))),
        (QStringList { QStringLiteral("b.hpi"), QStringLiteral("c.jpg"), QStringLiteral("a.pdf") }));
    // Without "," the caption is the name.
    const QVariantList plain = indexer->pathsForKeywords(QStringLiteral("plain"));
    // plain.pdf matches both "plain" and "plain*", yet it is listed once because the prefix query
    // excludes the matches of the plain one.
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].toMap().value(QStringLiteral("hint")).toString(), QStringLiteral("plain.pdf"));
}

TEST_F(SwishIndex, ASyntaxErrorFailsThatQueryOnly)
{
    // queryString tells a failed query from one without matches: the first tests false, the second
    // holds an empty list, as for "nothing" below. pathsForKeywords gives an empty list in both
    // cases.
    EXPECT_FALSE(indexer->queryString(QStringLiteral("((")));
    // The prefix query of "((" is "(( not (((": an error too; the index
    // still answers afterwards.
    EXPECT_TRUE(indexer->pathsForKeywords(QStringLiteral("((")).isEmpty());
    EXPECT_EQ(indexer->queryString(QStringLiteral("stars"))->size(), 1);
    EXPECT_EQ(indexer->queryString(QStringLiteral("nothing"))->size(), 0);
}

TEST_F(SwishIndex, TextsWithoutMacRomanOrLatin1FormAreNotAsked)
{
    // é has both forms and finds the Latin-1 index's word.
    EXPECT_EQ(indexer->queryString(QStringLiteral("caf\u00e9"))->size(), 1);
    // € is in Mac Roman but not in Latin-1; ā in neither.
    EXPECT_FALSE(indexer->queryString(QStringLiteral("caf\u20ac")));
    EXPECT_FALSE(indexer->queryString(QStringLiteral("caf\u0101")));
    // "€" has a Mac Roman form, so what rules out "caf€" above is the missing Latin-1 form; a text
    // needs both.
    EXPECT_FALSE(CCSwishIndexer::hasMacRomanForm(QStringLiteral("\u0101")));
    EXPECT_TRUE(CCSwishIndexer::hasMacRomanForm(QStringLiteral("\u20ac\u00e9")));
}

TEST(SwishIndexMissing, TheLibrarysMessageThenOursAndNoIndexer)
{
    QTemporaryDir dir;
    // The folder in this path is not created either, so there is nothing to open.
    const QString path = dir.filePath(QStringLiteral("Quorvane Software/none.idx"));
    TestSupport::LogCapture log;
    EXPECT_EQ(CCSwishIndexer::initWithIndex(path), nullptr);
    ASSERT_GE(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().at(0).contains(QStringLiteral("Index file error"))) << log.lines().at(0).toStdString();
    EXPECT_TRUE(log.lines().at(1).contains(QStringLiteral("Error loading index at '\"%1\"'").arg(path)));
    // An indexer without an index answers nothing.
    CCSwishIndexer none;
    EXPECT_FALSE(none.queryString(QStringLiteral("red")));
    EXPECT_TRUE(none.pathsForKeywords(QStringLiteral("red")).isEmpty());
}
