// The expansion of data formats over record lists: fields and their runs,
// grouping, the availability test and the lists led by column names.
#include "import/DataFormatExpansion.h"
#include "import/ExpansionRuns.h"
#include "kernel/foundation/CAEnvironment.h"

#include <gtest/gtest.h>

namespace {

using Runs = std::vector<std::pair<QString, int>>;

// Builds one record with just the given fields. A null QString leaves its key out, while an empty
// but not null text would be stored as an empty value, so the two can be told apart in tests of
// missing fields.
QVariantMap track(const QString& name, const QString& time = QString(), const QString& artist = QString(),
    const QString& album = QString())
{
    QVariantMap record;
    if (!name.isNull())
        record.insert(QStringLiteral("Name"), name);
    if (!time.isNull())
        record.insert(QStringLiteral("Total Time"), time);
    if (!artist.isNull())
        record.insert(QStringLiteral("Artist"), artist);
    if (!album.isNull())
        record.insert(QStringLiteral("Album"), album);
    return record;
}

QVariantMap artistAlbum(const QString& artist, const QString& album = QString())
{
    return track(QString(), QString(), artist, album);
}

QString expand(const QVariantList& list, const QString& format, const QString& delimiter = QStringLiteral("\n"))
{
    // Keeps the characters and drops the attributes; tests about runs call formatList themselves
    // and pass the result to tagRuns.
    return DataFormatExpansion::formatList(list, format, delimiter).string();
}

class DataFormatExpansionTest : public ::testing::Test {
protected:
    // The custom fields are static and outlive a test: formatting a list led by column names
    // replaces them. They are cleared before and after each test so that the order of tests does
    // not matter.
    void SetUp() override { DataFormatExpansion::setCustomFields({}); }
    void TearDown() override { DataFormatExpansion::setCustomFields({}); }
};

TEST_F(DataFormatExpansionTest, NumberedTitlesWithDurationsFormOneFieldEach)
{
    const QVariantList tracks { track("A", "3:00"), track("B", "4:30"), track("C", "1:00") };
    const AttributedString text
        = DataFormatExpansion::formatList(tracks, QStringLiteral("#NO.\t#SN\t(#SD)"), QStringLiteral("\n"));
    EXPECT_EQ(text.string(), QStringLiteral("1.\tA\t(3:00)\n2.\tB\t(4:30)\n3.\tC\t(1:00)"));
    // Each pair is a run's text and the tag of its field: 22 for the number, 12 for the name, 18
    // for the time and 0 for text of no field. The full stop and the brackets join the field they
    // touch, the tabs do not. The delimiter joins the closing run of its record, so the last
    // "(1:00)" has no line break.
    const Runs expected { { "1.", 22 }, { "\t", 0 }, { "A", 12 }, { "\t", 0 }, { "(3:00)\n", 18 }, { "2.", 22 },
        { "\t", 0 }, { "B", 12 }, { "\t", 0 }, { "(4:30)\n", 18 }, { "3.", 22 }, { "\t", 0 }, { "C", 12 }, { "\t", 0 },
        { "(1:00)", 18 } };
    EXPECT_EQ(tagRuns(text), expected);
}

TEST_F(DataFormatExpansionTest, SpecifiersAndValues)
{
    struct Case {
        const char* format;
        QVariantList list;
        const char* expected;
    };
    QVariantMap numbered = track("A");
    // A record's own "Number" wins over its position: the first record gives 7, while the second
    // has none and counts as 2.
    numbered.insert(QStringLiteral("Number"), QStringLiteral("7"));
    // Lower-case specifiers work too. A record without the field still takes its delimiter, so the
    // third one leaves "A\nB\n" with nothing after it. A value that itself contains "#SN" is
    // inserted as plain text and not expanded again.
    const Case cases[] = {
        { "#sn", { track("A"), track("B") }, "A\nB" },
        { "#NO", { numbered, track("B") }, "7\n2" },
        { "#SN", { track("A"), track("B"), track(QString()) }, "A\nB\n" },
        { "#SN", { track("x#SNy") }, "x#SNy" },
        // A mark whose two characters name no field stays, and the
        // search goes on after it.
        { "#zz#SN", { track("A") }, "#zzA" },
        { "##SN", { track("A") }, "#A" },
        { "#-5#SN", { track("A") }, "#-5A" },
        // Fewer than two characters after the mark: plain text.
        { "#SN #", { track("A") }, "A #" },
        { "#SN#S", { track("A") }, "A#S" },
        { "#", { track("A") }, "#" },
    };
    // The format is added to the message because all rows share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(expand(c.list, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected)) << c.format;
}

TEST_F(DataFormatExpansionTest, NilAndEmptyListsGiveEmptyText)
{
    EXPECT_TRUE(DataFormatExpansion::formatList(QVariantList(), QStringLiteral("#SN"), QStringLiteral("\n")).isEmpty());
    // A leading list of texts is the column names and not a record, so a list holding nothing else
    // gives no output.
    EXPECT_TRUE(DataFormatExpansion::formatList(
        QVariantList { QStringList { "a", "b" } }, QStringLiteral("#00"), QStringLiteral("\n"))
                    .isEmpty());
}

TEST_F(DataFormatExpansionTest, PunctuationJoinsTheFieldItTouches)
{
    const QVariantList list { track("Song", QString(), "Band") };
    // The hyphen touches the artist directly and takes its tag 13. With spaces around it, as in
    // the next check, " - " becomes a run of its own with tag 0.
    EXPECT_EQ(tagRuns(DataFormatExpansion::formatList(list, QStringLiteral("#SA-#SN"), QStringLiteral("\n"))),
        (Runs { { "Band-", 13 }, { "Song", 12 } }));
    EXPECT_EQ(tagRuns(DataFormatExpansion::formatList(list, QStringLiteral("#SA - #SN"), QStringLiteral("\n"))),
        (Runs { { "Band", 13 }, { " - ", 0 }, { "Song", 12 } }));
}

TEST_F(DataFormatExpansionTest, DelimiterAfterAFieldBelongsToIt)
{
    const AttributedString text
        = DataFormatExpansion::formatList({ track("A"), track("B") }, QStringLiteral("#SN"), QStringLiteral("\n"));
    // The line break takes tag 12 from "A", the same tag as "B", so all three characters merge
    // into one run.
    EXPECT_EQ(tagRuns(text), (Runs { { "A\nB", 12 } }));
}

TEST_F(DataFormatExpansionTest, Grouping)
{
    // "#GP" makes the field after it the grouping key, so the third record, a second X, adds no
    // line.
    EXPECT_EQ(expand({ artistAlbum("X"), artistAlbum("Y"), artistAlbum("X") }, QStringLiteral("#GP#SA")),
        QStringLiteral("X\nY"));
    // The result is not in list order. The first round takes one record for each artist, "X - a"
    // and "Y - a"; the second X has another album and so follows in a later round as "X - b".
    EXPECT_EQ(
        expand({ artistAlbum("X", "a"), artistAlbum("X", "b"), artistAlbum("Y", "a") }, QStringLiteral("#GP#SA - #SL")),
        QStringLiteral("X - a\nY - a\nX - b"));
    QVariantList albums;
    for (const char* artist : { "X", "Y", "X" }) {
        QVariantMap record = artistAlbum(QString::fromUtf8(artist));
        record.insert(QStringLiteral("Album Name"), QStringLiteral("Best"));
        albums.append(record);
    }
    // Text and fields before the prefix are repeated for each group, though the album name is the
    // same in all three records. The second X matches the first in every field and drops out.
    EXPECT_EQ(expand(albums, QStringLiteral("Disc #PA: #GP#SA")), QStringLiteral("Disc Best: X\nDisc Best: Y"));
    // No specifier after the prefix: never groups; later records lose
    // every specifier.
    EXPECT_EQ(expand({ track("A"), track("B") }, QStringLiteral("#SN #GP")), QStringLiteral("A \n "));
}

TEST_F(DataFormatExpansionTest, GroupingValueHoldingThePrefixEndsAfterOneRegroup)
{
    // The saved grouping format holds the first record's values as text: a
    // value holding "#GP" must not start one further pass after another.
    const QString value = QStringLiteral("#SA#GP#SA");
    const QVariantList list { artistAlbum(value), artistAlbum("Y") };
    const QString text = expand(list, QStringLiteral("#SA#GP#SA"));
    // Checks just the beginning of the text; that formatList returns at all is the other half of
    // the test.
    EXPECT_TRUE(text.startsWith(value)) << qPrintable(text);
}

TEST_F(DataFormatExpansionTest, GroupValuesKeepsFirstRecordOfEachValue)
{
    // The column names at the front are passed over. Of the four records, two have artist X and
    // two have none, so one of each remains.
    const QVariantList list { QStringList { "c" }, artistAlbum("X", "a"), artistAlbum(QString(), "b"),
        artistAlbum("X", "c"), artistAlbum(QString(), "d") };
    const QVariantList grouped = DataFormatExpansion::groupValuesWithTextTagList({ 13 }, list);
    ASSERT_EQ(grouped.size(), 2);
    // Whole records are compared, which shows that the earlier one is kept: X with album "a", not
    // the one with "c".
    EXPECT_EQ(grouped.at(0), list.at(1));
    EXPECT_EQ(grouped.at(1), list.at(2)); // a missing value counts as one empty text
}

TEST_F(DataFormatExpansionTest, Availability)
{
    const QVariantList names { QStringList { "Col A", "Col B" } };
    QVariantMap row;
    // The row fills the second column but not the first; one filled column is enough for "#AF".
    row.insert(QStringLiteral("Col B"), QStringLiteral("v"));
    QVariantMap numbered;
    numbered.insert(QStringLiteral("Number"), 3);
    struct Case {
        QVariantList list;
        const char* format;
        bool available;
    };
    // One field present in the sample makes a format available, as the row with "#SN\t#SD" and a
    // time alone shows. The sample is the second entry when there is one, which is also the first
    // data row behind column names. "#NO" needs a stored "Number" here, although formatting would
    // count the records itself.
    const Case cases[] = {
        { {}, "#SN", false },
        { names, "#AF", false },
        { { track("A"), track("B") }, "#SN", true },
        { { track("A"), track(QString(), "1:00") }, "#SN", false }, // the second record is the sample
        { { track(QString(), "1:00") }, "#SN\t#SD", true },
        { { names.first(), row }, "#AF", true },
        { { names.first(), track("A") }, "#AF", false },
        { { track("A") }, "#AF", false }, // no names array
        { { track("A") }, "#NO", false },
        { { numbered }, "#NO", true },
        { { track("A") }, "#GP", false },
        { { track("A") }, "#zz #", false },
        { { track("A") }, "##SN", true },
        { { track("A") }, "#S", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFormatExpansion::isFormatAvailable(c.list, QString::fromUtf8(c.format)), c.available) << c.format;
    EXPECT_FALSE(DataFormatExpansion::isFormatAvailable({ track("A") }, QString()));
}

TEST_F(DataFormatExpansionTest, NamesArrayReplacesCustomFields)
{
    const QStringList columns { "c0", "c1", "c2", "c3", "c4" };
    QVariantMap row { { "c0", "v0" }, { "c1", "v1" }, { "c2", "v2" } };
    // "Row ID" is not among the column names, so it must not show up in the output.
    QVariantMap second { { "c1", "w1" }, { "Row ID", 2 } };
    // The leading list of names becomes the custom fields as a side effect of formatting, which
    // the next three checks look at.
    const AttributedString text
        = DataFormatExpansion::formatList({ columns, row, second }, QStringLiteral("#NO\t#AF"), QStringLiteral("\n"));
    EXPECT_EQ(DataFormatExpansion::customFields(), columns);
    // Custom columns take the tags from 27 upwards in list order: c0 is 27, c1 is 28 and c2 is 29.
    // The runs below carry the same numbers.
    EXPECT_EQ(CAEnvironment::labelForTextTagAttribute(27), QStringLiteral("c0"));
    EXPECT_EQ(CAEnvironment::keyForTextTagAttribute(29), QStringLiteral("c2"));
    // Numbers count from 1 on the first data row; tabs only between values
    // present (none after the last, none for "Row ID").
    EXPECT_EQ(tagRuns(text),
        (Runs { { "1", 22 }, { "\t", 0 }, { "v0", 27 }, { "\t", 0 }, { "v1", 28 }, { "\t", 0 }, { "v2\n", 29 },
            { "2", 22 }, { "\t", 0 }, { "w1", 28 } }));
    // Two digits after the mark pick a column counted from 0, so "#00,#02" reads c0 and c2.
    EXPECT_EQ(expand({ columns, row }, QStringLiteral("#00,#02")), QStringLiteral("v0,v2"));
}

TEST_F(DataFormatExpansionTest, UnusedLookupsOfTheList)
{
    // The tag is stored once as text and once as a number. The lookup of 12 must pass over the
    // first entry and find the second.
    const QVariantList entries { QVariantMap { { "attributeKey", "13" }, { "attributeValue", "X" } },
        QVariantMap { { "attributeKey", 12 }, { "attributeValue", "Song" } } };
    EXPECT_EQ(DataFormatExpansion::valueFromData(entries, 12).toString(), QStringLiteral("Song"));
    // A tag that no entry holds gives an invalid variant, not an empty text.
    EXPECT_FALSE(DataFormatExpansion::valueFromData(entries, 14).isValid());
    const QVariantList byTag { QVariantMap { { "12", "A" } }, QVariantMap { { "12", "B" } } };
    // Here the tag is the key itself, written as text. The answer is the index of the matching
    // record, 1 for "B", or -1 when no record has the value.
    EXPECT_EQ(DataFormatExpansion::findValue(QStringLiteral("B"), 12, byTag), 1);
    EXPECT_EQ(DataFormatExpansion::findValue(QStringLiteral("C"), 12, byTag), -1);
}

} // namespace
