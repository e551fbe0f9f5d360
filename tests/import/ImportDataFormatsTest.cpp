// The offered data formats and fields by tab and source, the user's own
// formats, and the pane's format state: choice, stored title, tab stops
// and the field table's rows.
#include "import/ImportDataFormats.h"
#include "import/DataFormatExpansion.h"
#include "import/ImportFormatState.h"
#include "import/ImportKeys.h"
#include "kernel/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// A map without a description gives an empty string instead of being skipped, so positions here
// match those in the format list.
QStringList descriptions(const QVariantList& formats)
{
    QStringList list;
    for (const QVariant& f : formats)
        list.append(f.toMap().value(ImportKeys::formatDescription).toString());
    return list;
}

// The stored user formats and the custom fields are reached through static calls and outlive a
// single test. Clearing both before and after each test keeps one test's formats and fields out of
// the next, whatever order they run in.
class ImportDataFormatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::removeObject(ImportKeys::customImportFormats);
        DataFormatExpansion::setCustomFields({});
    }
    void TearDown() override { SetUp(); }
};

TEST_F(ImportDataFormatsTest, BuiltInFormatsByTabAndSource)
{
    // The closing empty string is the separator row, so the 13 formats take indexes 0 to 12 and
    // the separator index 13.
    const QStringList music { "Title", "Title,", "Title Duration", "Title Duration;", "#. Title (Duration)",
        "Total Time", "Artist - Title", "Artist - Title,", "Artist - Title (Duration)", "All Albums", "All Artists",
        "All Artists - All Albums", "All Playlists", "" };
    EXPECT_EQ(descriptions(ImportDataFormats::dataFormats(ImportTab::Music, ImportFormatSource::Any)), music);
    // This source loses the three "Artist - Title" forms and the three album and artist lists,
    // leaving 7 of the 13 formats before the separator.
    EXPECT_EQ(
        descriptions(ImportDataFormats::dataFormats(ImportTab::Music, ImportFormatSource::BurningApplicationProjects)),
        (QStringList { "Title", "Title,", "Title Duration", "Title Duration;", "#. Title (Duration)", "Total Time",
            "All Playlists", "" }));
    // Sizes are written as formats plus separator: five photo formats and one closing row.
    EXPECT_EQ(ImportDataFormats::dataFormats(ImportTab::Photo, ImportFormatSource::Any).size(), 5 + 1);
    EXPECT_EQ(descriptions(ImportDataFormats::dataFormats(ImportTab::Data, ImportFormatSource::TextFile)),
        (QStringList { "First Field Column", "First Field Row", "All Fields", "" }));
    EXPECT_EQ(ImportDataFormats::dataFormats(ImportTab::Data, ImportFormatSource::Any).size(), 6 + 1);
    EXPECT_TRUE(ImportDataFormats::dataFormats(ImportTab::Other, ImportFormatSource::Any).isEmpty());

    // Index 4 counts from 0 and is "#. Title (Duration)". Its tabs and parentheses are literal
    // text between the field codes, while the delimiter is kept apart from the format string.
    const QVariantMap numbered
        = ImportDataFormats::dataFormats(ImportTab::Music, ImportFormatSource::Any).at(4).toMap();
    EXPECT_EQ(numbered.value(ImportKeys::formatString).toString(), QStringLiteral("#NO.\t#SN\t(#SD)"));
    EXPECT_EQ(numbered.value(ImportKeys::formatDelimiter).toString(), QStringLiteral("\n"));
}

TEST_F(ImportDataFormatsTest, UserFormatsFollowASeparatorUnderTheirKind)
{
    const QVariantMap mine = ImportDataFormats::formatRecord("Mine", "#SA", "; ");
    // User formats are stored as one map from kind name to list. The same record appears twice
    // under "folder" to show that duplicates are kept, and "photo" has an empty list.
    UserDefaults::setObject(ImportKeys::customImportFormats,
        QVariantMap { { "music", QVariantList { mine } }, { "folder", QVariantList { mine, mine } },
            { "photo", QVariantList {} } });
    const QVariantList music = ImportDataFormats::dataFormats(ImportTab::Music, ImportFormatSource::Any);
    // 13 built-in formats, a separator, one user format and the closing separator make 16, which
    // puts the user's format at index 14. The fatal check stops the test before at() could run
    // past a shorter list.
    ASSERT_EQ(music.size(), 13 + 1 + 1 + 1);
    EXPECT_TRUE(ImportDataFormats::isSeparator(music.at(13).toMap()));
    EXPECT_EQ(music.at(14).toMap(), mine);
    EXPECT_TRUE(ImportDataFormats::isSeparator(music.last().toMap()));
    // The data tab reads "folder" for this source, giving 6 + 1 + 2 + 1 = 10 rows. With a text
    // file it reads another kind, which has nothing stored here, so only the built-in rows remain.
    EXPECT_EQ(ImportDataFormats::dataFormats(ImportTab::Data, ImportFormatSource::Any).size(), 6 + 1 + 2 + 1);
    EXPECT_EQ(ImportDataFormats::dataFormats(ImportTab::Data, ImportFormatSource::TextFile).size(), 3 + 1);
    // An empty user list adds no second separator.
    EXPECT_EQ(ImportDataFormats::dataFormats(ImportTab::Photo, ImportFormatSource::Any).size(), 5 + 1);
}

TEST_F(ImportDataFormatsTest, OfferedFields)
{
    using Tags = QList<int>;
    EXPECT_EQ(ImportDataFormats::textTagAttributes(ImportTab::Music, ImportFormatSource::BurningApplicationProjects),
        (Tags { 22, 19, 12, 18, 25 }));
    EXPECT_EQ(ImportDataFormats::textTagAttributes(ImportTab::Music, ImportFormatSource::Any),
        (Tags { 22, 19, 12, 13, 14, 15, 16, 17, 18, 25 }));
    EXPECT_EQ(ImportDataFormats::textTagAttributes(ImportTab::Photo, ImportFormatSource::Any), (Tags { 22, 6, 10 }));
    EXPECT_EQ(ImportDataFormats::textTagAttributes(ImportTab::Data, ImportFormatSource::Any), (Tags { 22, 1, 2, 3 }));
    // Custom fields are numbered on from 27 in list order, so three names give 27, 28 and 29 after
    // the leading 22.
    DataFormatExpansion::setCustomFields({ "a", "b", "c" });
    EXPECT_EQ(
        ImportDataFormats::textTagAttributes(ImportTab::Data, ImportFormatSource::TextFile), (Tags { 22, 27, 28, 29 }));
    // A tab without fields gives no value at all, which callers can tell apart from an empty list.
    EXPECT_FALSE(ImportDataFormats::textTagAttributes(ImportTab::Other, ImportFormatSource::Any).has_value());
}

// "music", "photo" and "folder" are also the keys under which the user's formats are stored, so
// changing a name here would orphan saved formats.
TEST_F(ImportDataFormatsTest, SourceNamesAndTitleKeys)
{
    EXPECT_EQ(
        ImportDataFormats::importDataSourceName(ImportTab::Music, ImportFormatSource::Any), QStringLiteral("music"));
    EXPECT_EQ(
        ImportDataFormats::importDataSourceName(ImportTab::Photo, ImportFormatSource::Any), QStringLiteral("photo"));
    EXPECT_EQ(
        ImportDataFormats::importDataSourceName(ImportTab::Data, ImportFormatSource::TextFile), QStringLiteral("file"));
    EXPECT_EQ(
        ImportDataFormats::importDataSourceName(ImportTab::Data, ImportFormatSource::Any), QStringLiteral("folder"));
    EXPECT_TRUE(ImportDataFormats::importDataSourceName(ImportTab::Other, ImportFormatSource::Any).isNull());
}

TEST_F(ImportDataFormatsTest, StateChoiceAndStoredTitle)
{
    ImportFormatState state;
    EXPECT_EQ(state.delimiter(), QStringLiteral("\n"));
    state.setTab(ImportTab::Photo);
    state.validateDataFormats();
    // Index 4 is the last of the five photo formats, the one titled "Album - Title,"; the comma in
    // its title stands for the ", " delimiter expected below.
    const QVariantMap record = state.dataFormats().at(4).toMap();
    state.chooseFormat(record, QStringLiteral("Album - Title,"));
    state.storeSelectedTitle(QStringLiteral("Album - Title,"));
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#PA - #PN"));
    EXPECT_EQ(state.delimiter(), QStringLiteral(", "));
    // The title is read back without the state object, and also under the photo tab's own key.
    EXPECT_EQ(ImportFormatState::previousFormatTitle(), QStringLiteral("Album - Title,"));
    EXPECT_EQ(UserDefaults::stringForKey(ImportKeys::photoFormatTitle), QStringLiteral("Album - Title,"));
    // A null string is ignored, so the chosen format stays in force.
    state.setDataFormatString(QString());
    EXPECT_EQ(state.dataFormatString(), QStringLiteral("#PA - #PN"));

    EXPECT_EQ(state.tabStops(), QList<double> { 0.0 });
    state.setTab(ImportTab::Data);
    EXPECT_EQ(state.tabStops(), QList<double> { 5.0 });
}

TEST_F(ImportDataFormatsTest, RecordsTextOfTheState)
{
    ImportFormatState state;
    state.setTab(ImportTab::Music);
    state.setDataFormatString(QStringLiteral("#SN"));
    state.setDelimiter(QStringLiteral(", "));
    // An invalid variant gives empty text.
    EXPECT_TRUE(state.importDataFromList(QVariant()).isEmpty());
    const QVariantList list { QVariantMap { { "Name", "A" } }, QVariantMap { { "Name", "B" } } };
    // The delimiter goes between records only, with none after the last.
    EXPECT_EQ(state.importDataFromList(list).string(), QStringLiteral("A, B"));
    // The format passed in replaces the stored "#SN" for this call, while the state's delimiter
    // still joins the records.
    EXPECT_EQ(state.formatList(list, QStringLiteral("<#SN>")).string(), QStringLiteral("<A>, <B>"));
    state.setTab(ImportTab::Music, ImportFormatSource::VideoDiscProject);
    // For this source the list holds plain strings. Each is followed by a newline, the last one
    // included, and the ", " set above is not used; the text stays one untagged run.
    const AttributedString plain = state.importDataFromList(QStringList { "one", "two" });
    EXPECT_EQ(plain.string(), QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(plain.runs().size(), 1u);
    EXPECT_FALSE(plain.runs().front().attributes.textTag.has_value());
}

TEST_F(ImportDataFormatsTest, FieldTableRows)
{
    ImportFormatState state;
    // Row 0 exists even before any fields are loaded, so the row count is the number of tags plus
    // one.
    EXPECT_EQ(state.fieldTableRowCount(), 1);
    EXPECT_EQ(state.fieldTableValue("name", 1), QString(""));
    state.setTab(ImportTab::Photo);
    state.validateTextTagAttributes();
    EXPECT_EQ(state.numberOfTextTagAttributes(), 3);
    EXPECT_EQ(state.fieldTableRowCount(), 4);
    EXPECT_EQ(state.fieldTableValue("number", 0), QStringLiteral("1"));
    // Numbers shown count from 1, so row 3 reads "4".
    EXPECT_EQ(state.fieldTableValue("number", 3), QStringLiteral("4"));
    EXPECT_EQ(state.fieldTableValue("name", 0), QStringLiteral("Space"));
    EXPECT_EQ(state.fieldTableValue("name", 1), QStringLiteral("Number"));
    EXPECT_EQ(state.fieldTableValue("name", 3), QStringLiteral("Album"));
    EXPECT_EQ(state.fieldTableValue("other", 1), QString(""));
    // Row 0 maps to -1 and row r to the tag at r - 1: with tags 22, 6, 10, rows 2 and 3 give 6 and
    // 10. Row 9 lies past the four rows and is dropped.
    EXPECT_EQ(state.fieldTableTags({ 0, 2, 3, 9 }), (QList<int> { -1, 6, 10 }));
}

} // namespace
