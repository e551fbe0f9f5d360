// The records table's rules without widgets: the filter over the music
// fields, the numbering, the selection kept across rebuilds, sorting by
// header clicks, the gathering rules, the 400 cap with the total playing
// time, and moving dragged rows in the source list.
#include "import/ImportGathering.h"
#include "import/ImportKeys.h"
#include "import/ImportRecordCap.h"
#include "import/ImportRecordReorder.h"
#include "import/ImportRecordTable.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

const QStringList kMusicFields { "Name", "Total Time", "Artist", "Album", "Composer", "Year" };

QVariantMap track(int id, const QString& name, const QString& artist = QString(), const QString& album = QString())
{
    QVariantMap record { { "Track ID", id }, { "Name", name } };
    if (!artist.isEmpty())
        record.insert("Artist", artist);
    if (!album.isEmpty())
        record.insert("Album", album);
    return record;
}

QList<ImportGatheredRecord> gathered(const QList<QVariantMap>& records)
{
    QList<ImportGatheredRecord> list;
    for (int i = 0; i < records.size(); ++i)
        list.append({ records.at(i), i });
    return list;
}

ImportRecordTable musicTable()
{
    ImportRecordTable::Setup setup;
    setup.filterFields = kMusicFields;
    setup.identityKey = "Track ID";
    setup.numbersTracks = true;
    ImportRecordTable table(setup);
    const auto column = [](const char* key, ImportComparison comparison) {
        return ImportTableColumn { key, key, key, ImportSortDescriptor { key, true, comparison } };
    };
    table.setColumns({ column("Playlist Track ID", ImportComparison::Default),
        column("Name", ImportComparison::CaseInsensitive), column("Artist", ImportComparison::CaseInsensitive),
        column("Album", ImportComparison::CaseInsensitive),
        ImportTableColumn { "comment", "Comment", "Comment", std::nullopt } });
    return table;
}

QStringList names(const ImportRecordTable& table)
{
    QStringList list;
    for (const QVariantMap& record : table.shownList())
        list.append(record.value("Name").toString());
    return list;
}

QStringList values(const ImportRecordTable& table, const char* key)
{
    QStringList list;
    for (const QVariantMap& record : table.shownList())
        list.append(record.value(key).toString());
    return list;
}

} // namespace

TEST(ImportRecordTableTest, TheFilterKeepsWhatOneOfTheSixFieldsHoldsInAnyCase)
{
    // One track per field holding "rock", one holding it nowhere, one with
    // it only in a field the filter does not read.
    const QList<QVariantMap> tracks {
        { { "Track ID", 1 }, { "Name", "Rock Me" } },
        { { "Track ID", 2 }, { "Name", "a" }, { "Total Time", "rock" } },
        { { "Track ID", 3 }, { "Name", "b" }, { "Artist", "The Rockers" } },
        { { "Track ID", 4 }, { "Name", "c" }, { "Album", "Hard ROCK" } },
        { { "Track ID", 5 }, { "Name", "d" }, { "Composer", "Brock" } },
        { { "Track ID", 6 }, { "Name", "e" }, { "Year", "Rock 1999" } },
        { { "Track ID", 7 }, { "Name", "f" }, { "Artist", "Jazz" } },
        { { "Track ID", 8 }, { "Name", "g" }, { "Genre", "Rock" } },
    };
    for (const char* filter : { "rock", "ROCK", "RoCk" }) {
        ImportRecordTable table = musicTable();
        table.setFilter(filter);
        table.updateFilteredAll(gathered(tracks), {});
        EXPECT_EQ(names(table), QStringList({ "Rock Me", "a", "b", "c", "d", "e" })) << filter;
    }
    // Numbers are read in their decimal form.
    EXPECT_TRUE(ImportRecordTable::recordMatchesFilter({ { "Year", 1999 } }, "99", kMusicFields));
    // Clearing the filter shows every gathered track again.
    ImportRecordTable table = musicTable();
    table.setFilter("rock");
    table.updateFilteredAll(gathered(tracks), {});
    table.setFilter(QString());
    table.updateFilteredAll(gathered(tracks), {});
    EXPECT_EQ(table.count(), 8);
    // Dates are read as "%b %e, %Y".
    EXPECT_EQ(ImportRecordTable::filterText(QDateTime(QDate(2024, 1, 5), QTime(10, 0))), "Jan  5, 2024");
    EXPECT_EQ(ImportRecordTable::filterText(QDate(2023, 11, 25)), "Nov 25, 2023");
}

TEST(ImportRecordTableTest, KeptTracksAreNumberedInGatheringOrderAndStaySelectedByTrackId)
{
    ImportRecordTable table = musicTable();
    const QList<QVariantMap> tracks { track(10, "one"), track(11, "two"), track(12, "three"), track(13, "four") };
    // The first run remembers nothing.
    EXPECT_TRUE(table.updateFilteredAll(gathered(tracks), { 0, 1 }).isEmpty());
    EXPECT_EQ(values(table, "Playlist Track ID"), QStringList({ "0", "1", "2", "3" }));
    // Rows 1 ("two") and 3 ("four") selected; the filter "o" drops "three".
    table.setFilter("o");
    const QList<int> rows = table.updateFilteredAll(gathered(tracks), { 1, 3 });
    EXPECT_EQ(names(table), QStringList({ "one", "two", "four" }));
    EXPECT_EQ(values(table, "Playlist Track ID"), QStringList({ "0", "1", "2" }));
    EXPECT_EQ(rows, QList<int>({ 1, 2 }));
    // Track IDs compare as integers: "11" stored as text still matches.
    QList<QVariantMap> texts = tracks;
    texts[1]["Track ID"] = "11";
    EXPECT_EQ(table.updateFilteredAll(gathered(texts), { 1 }), QList<int>({ 1 }));

    // Paths compare as equal strings.
    ImportRecordTable::Setup setup;
    setup.filterFields = { "File Name With Ext" };
    setup.identityKey = "Path";
    setup.identity = ImportRecordTable::Identity::String;
    ImportRecordTable files(setup);
    const QList<QVariantMap> list { { { "Path", "/a/x.txt" } }, { { "Path", "/a/y.txt" } } };
    files.updateFilteredAll(gathered(list), {});
    EXPECT_EQ(files.updateFilteredAll(gathered({ list.at(1), list.at(0) }), { 0 }), QList<int>({ 1 }));
}

TEST(ImportRecordTableTest, HeaderClicksOfAFreshMusicSheet)
{
    ImportRecordTable table = musicTable();
    const int artist = 2;
    const int album = 3;
    table.startSortingByColumn(artist);
    ASSERT_TRUE(table.sortDescriptor());
    EXPECT_EQ(table.sortDescriptor()->key, "Artist");
    EXPECT_TRUE(table.sortDescriptor()->ascending);
    EXPECT_EQ(table.lastClickedColumn(), artist);

    const QList<QVariantMap> tracks { track(1, "n1", "beta", "Z"), track(2, "n2", "Alpha", "y"),
        track(3, "n3", "gamma", "x") };
    // The first user click on Artist sorts descending, the next ascending
    // (case-insensitively).
    ASSERT_TRUE(table.didClickTableColumn(artist));
    table.updateFilteredAll(gathered(tracks), {});
    EXPECT_EQ(values(table, "Artist"), QStringList({ "gamma", "beta", "Alpha" }));
    ASSERT_TRUE(table.didClickTableColumn(artist));
    table.updateFilteredAll(gathered(tracks), {});
    EXPECT_EQ(values(table, "Artist"), QStringList({ "Alpha", "beta", "gamma" }));
    // Album in its own remembered direction: ascending.
    ASSERT_TRUE(table.didClickTableColumn(album));
    table.updateFilteredAll(gathered(tracks), {});
    EXPECT_EQ(values(table, "Album"), QStringList({ "x", "y", "Z" }));
    EXPECT_EQ(table.sortDirections(), QList<bool>({ true, true, true, true, true }));
    // A column without a sort descriptor changes nothing.
    EXPECT_FALSE(table.didClickTableColumn(4));
    EXPECT_EQ(table.lastClickedColumn(), album);
    // Numbers sort as numbers; a record without the key comes first.
    ImportRecordTable byNumber = musicTable();
    QList<QVariantMap> numbered { { { "Track ID", 1 }, { "N", 10 } }, { { "Track ID", 2 }, { "N", 9 } },
        { { "Track ID", 3 } } };
    byNumber.setSortDescriptor({ "N", true, ImportComparison::Default }, 0);
    byNumber.updateFilteredAll(gathered(numbered), {});
    EXPECT_EQ(values(byNumber, "Track ID"), QStringList({ "3", "2", "1" }));
}

TEST(ImportRecordTableTest, RowsMayBeReorderedOnlyInOnePlaylistSortedByNumber)
{
    ImportRecordTable table = musicTable();
    table.updateFilteredAll(gathered({ track(1, "a"), track(2, "b") }), {});
    EXPECT_FALSE(table.canReorder(1)); // no sort yet
    table.didClickTableColumn(0);
    EXPECT_TRUE(table.canReorder(1));
    EXPECT_FALSE(table.canReorder(2));
    EXPECT_FALSE(table.canReorder(0));
    table.didClickTableColumn(1);
    EXPECT_FALSE(table.canReorder(1));
    // Drop places: the record shown at the row, below the last the place
    // after it.
    table.didClickTableColumn(0); // its remembered direction: descending
    table.didClickTableColumn(0); // flipped: ascending
    table.updateFilteredAll(gathered({ track(1, "a"), track(2, "b"), track(3, "c") }), {});
    EXPECT_EQ(table.sourceIndexForDropRow(0), 0);
    EXPECT_EQ(table.sourceIndexForDropRow(3), 3);
    table.didClickTableColumn(0); // descending
    table.updateFilteredAll(gathered({ track(1, "a"), track(2, "b"), track(3, "c") }), {});
    EXPECT_EQ(table.sourceIndexForDropRow(0), 2);
    EXPECT_EQ(table.sourceIndexForDropRow(2), 0);
    EXPECT_EQ(table.sourceIndexForDropRow(3), 1);
}

TEST(ImportRecordTableTest, DraggedEntriesMoveToTheSourcePlaceOfTheDropRecord)
{
    const QVariantList source { "a", "b", "c", "d", "e" };
    struct Case {
        QList<int> dragged;
        int target;
        QStringList expected;
    };
    const Case cases[] = {
        { { 3 }, 1, { "a", "d", "b", "c", "e" } },
        { { 0 }, 5, { "b", "c", "d", "e", "a" } },
        { { 4, 0 }, 2, { "b", "e", "a", "c", "d" } }, // in dragged order
        { { 1, 2 }, 2, { "a", "b", "c", "d", "e" } }, // onto a dragged one: its own place
        { { 1, 1, 9, -1 }, 0, { "b", "a", "c", "d", "e" } }, // twice and outside: left aside
        { {}, 3, { "a", "b", "c", "d", "e" } },
    };
    for (const Case& c : cases) {
        QStringList result;
        for (const QVariant& v : ImportRecordReorder::moveEntries(source, c.dragged, c.target))
            result.append(v.toString());
        EXPECT_EQ(result, c.expected) << c.target;
    }
    // A playlist holding a track twice keeps both copies: only the dragged
    // place moves.
    const QVariantMap same = track(7, "twice");
    const QVariantList twice { same, QVariantMap(track(8, "other")), same };
    const QVariantList moved = ImportRecordReorder::moveEntries(twice, { 2 }, 0);
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved.at(0), QVariant(same));
    EXPECT_EQ(moved.at(2).toMap().value("Name"), "other");
}

TEST(ImportRecordTableTest, GatheringRules)
{
    const QList<QVariantList> playlists { { QVariantMap { { "Name", "p0a" } }, QVariantMap { { "Name", "p0b" } } },
        { QVariantMap { { "Name", "p1a" } } }, { QVariantMap { { "Name", "p2a" } } } };
    QStringList got;
    for (const ImportGatheredRecord& r : ImportGathering::playlistTracks(playlists, { 2, 0, 7, 1 }))
        got.append(r.record.value("Name").toString() + "@" + QString::number(r.sourceIndex));
    // Ascending by place; a playlist beyond the lists read ends it.
    EXPECT_EQ(got, QStringList({ "p0a@0", "p0b@1", "p1a@0", "p2a@0" }));
    got.clear();
    for (const ImportGatheredRecord& r : ImportGathering::playlistTracks(playlists, { 5, 0 }))
        got.append(r.record.value("Name").toString());
    EXPECT_EQ(got, QStringList({ "p0a", "p0b" }));

    const QVariantList files { QVariantMap { { "Path", "/Music/A/1.mp3" } }, QVariantMap { { "Path", "/Music/B/2.mp3" } },
        QVariantMap { { "Path", "/music/a/sub/3.mp3" } } };
    got.clear();
    // "/Music/A/sub" contains the path taken before it: skipped.
    for (const ImportGatheredRecord& r : ImportGathering::folderFiles(files, { "/Music/B", "/Music/A", "/Music/A/sub" }))
        got.append(r.record.value("Path").toString() + "@" + QString::number(r.sourceIndex));
    EXPECT_EQ(got, QStringList({ "/Music/B/2.mp3@1", "/Music/A/1.mp3@0", "/music/a/sub/3.mp3@2" }));
}

TEST(ImportRecordCapTest, TheChoiceIsCappedAt400InRowOrder)
{
    QList<QVariantMap> shown;
    for (int i = 0; i < 500; ++i)
        shown.append({ { "Track ID", i }, { "Total Time Seconds", 1000 } });
    // 450 selected, given in any order: the first 400 in row order.
    QList<int> selected;
    for (int i = 449; i >= 0; --i)
        selected.append(i);
    std::optional<QList<QVariantMap>> chosen = ImportRecordCap::chosenRecords(shown, selected, true);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->size(), 400);
    EXPECT_EQ(chosen->first().value("Track ID"), 0);
    EXPECT_EQ(chosen->last().value("Track ID"), 399);
    // None selected but a left row: the first 400 shown.
    chosen = ImportRecordCap::chosenRecords(shown, {}, true);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->size(), 400);
    EXPECT_EQ(ImportRecordCap::chosenRecords(shown.mid(0, 7), {}, true)->size(), 7);
    // Nothing at all: nil.
    EXPECT_FALSE(ImportRecordCap::chosenRecords(shown, {}, false));
    // Selected rows count even without a left row.
    EXPECT_EQ(ImportRecordCap::chosenRecords(shown, { 3 }, false)->size(), 1);
}

TEST(ImportRecordCapTest, TotalDurationIsTheSumAsTimeText)
{
    const QList<QVariantMap> records { { { "Total Time Seconds", 61000 } }, { { "Name", "none" } },
        { { "Total Time Seconds", "4000" } } };
    // Milliseconds for the library: 65 s; seconds otherwise.
    const QVariantList library = ImportRecordCap::withTotalDuration(records, ImportRecordCap::TimeUnit::Milliseconds);
    ASSERT_EQ(library.size(), 3);
    for (const QVariant& r : library)
        EXPECT_EQ(r.toMap().value("Total Duration"), "1:05");
    EXPECT_EQ(ImportRecordCap::totalDurationText(
                  { { { "Total Time Seconds", 3725 } } }, ImportRecordCap::TimeUnit::Seconds),
        "1:2:05");
    // A sum of 0 adds nothing; the records are copies.
    const QVariantList silent
        = ImportRecordCap::withTotalDuration({ { { "Name", "x" } } }, ImportRecordCap::TimeUnit::Seconds);
    EXPECT_FALSE(silent.first().toMap().contains("Total Duration"));
}

TEST(ImportRecordCapTest, ArtworkCountsItsItemsBeforeEachRecord)
{
    QList<QVariantMap> shown;
    for (int i = 0; i < 500; ++i)
        shown.append({ { "Track ID", i } });
    const auto threeEach = [](const QVariantMap& record) {
        return QVariantList { record.value("Track ID"), record.value("Track ID"), record.value("Track ID") };
    };
    QList<int> all;
    for (int i = 0; i < 500; ++i)
        all.append(i);
    // 133 records give 399 items, so a 134th passes: 402.
    std::optional<ImportRecordCap::ArtworkChoice> choice = ImportRecordCap::artworkChoice(shown, all, true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(ImportRecordCap::collectArtWorks(*choice, threeEach).size(), 402);
    // Without a selection: the first 400 rows, without a limit on items.
    choice = ImportRecordCap::artworkChoice(shown, {}, true);
    ASSERT_TRUE(choice);
    EXPECT_EQ(ImportRecordCap::collectArtWorks(*choice, threeEach).size(), 1200);
    EXPECT_FALSE(ImportRecordCap::artworkChoice(shown, {}, false));
}
