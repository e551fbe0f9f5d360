// The stored size of an import sheet and the music tab's covers query.
#include "import/ImportCoverSearch.h"
#include "import/ImportSheetPosition.h"
#include "kernel/foundation/UserDefaults.h"

#include <gtest/gtest.h>

TEST(ImportSheetPositionTest, AStoredSizeRestoresOnlyWhenCompleteWithTheLeftPaneAtLeast100)
{
    const QVariantMap stored { { "split_left_part", 0.0 }, { "split_right_part", 500.0 }, { "width_window", 640.0 },
        { "height_window", 420.0 } };
    std::optional<ImportSheetPosition> position = ImportSheetPosition::restoredFrom(stored);
    ASSERT_TRUE(position);
    EXPECT_DOUBLE_EQ(position->splitLeft, 100.0);
    EXPECT_DOUBLE_EQ(position->splitRight, 400.0);
    EXPECT_DOUBLE_EQ(position->width, 640.0);
    EXPECT_DOUBLE_EQ(position->height, 420.0);
    // Wide enough: as stored.
    QVariantMap wide = stored;
    wide["split_left_part"] = 180.0;
    EXPECT_DOUBLE_EQ(ImportSheetPosition::restoredFrom(wide)->splitRight, 500.0);
    // Any value missing or no number: nothing.
    for (const char* key : { "split_left_part", "split_right_part", "width_window", "height_window" }) {
        QVariantMap incomplete = stored;
        incomplete.remove(key);
        EXPECT_FALSE(ImportSheetPosition::restoredFrom(incomplete)) << key;
        incomplete[key] = "wide";
        EXPECT_FALSE(ImportSheetPosition::restoredFrom(incomplete)) << key;
    }
    // Stored under its key and read back.
    UserDefaults::removeObject("FTiTunesDialogPosition");
    EXPECT_FALSE(ImportSheetPosition::restoredFrom(QStringLiteral("FTiTunesDialogPosition")));
    ImportSheetPosition { 150, 450, 700, 480 }.store("FTiTunesDialogPosition");
    EXPECT_EQ(UserDefaults::dictionaryForKey("FTiTunesDialogPosition").value("width_window").toDouble(), 700.0);
    EXPECT_DOUBLE_EQ(ImportSheetPosition::restoredFrom(QStringLiteral("FTiTunesDialogPosition"))->splitLeft, 150.0);
    UserDefaults::removeObject("FTiTunesDialogPosition");
}

TEST(ImportCoverSearchTest, QueriesOfArtistsAndOfProjectTracks)
{
    const auto byArtist = [](std::initializer_list<const char*> artists) {
        QVariantList list;
        for (const char* a : artists)
            list.append(QVariantMap { { "Artist", a }, { "Name", "ignored" } });
        return list;
    };
    const auto project = [](const char* playlist, std::initializer_list<const char*> names) {
        QVariantList list;
        for (const char* n : names)
            list.append(QVariantMap { { "PlayList Name", playlist }, { "Name", n } });
        return list;
    };
    struct Case {
        QVariantList records;
        int source;
        int number;
        std::optional<QString> query;
    };
    const Case cases[] = {
        // Several records by X: X in one pair of quotes; one record: two.
        { byArtist({ "X", "X", "Y" }), 0, 0, "\"X\"" },
        { byArtist({ "X" }), 1, 0, "\"\"X\"\"" },
        // The second search asks for the first artist alone: for library
        // records the first query again.
        { byArtist({ "X", "Y" }), 0, 1, "\"X\"" },
        { byArtist({ "X" }), 0, 1, "\"\"X\"\"" },
        // A burning-project track: "P" "N"; two: clauses joined by OR.
        { project("P", { "N" }), 3, 0, "\"P\" \"N\"" },
        { project("P", { "N1", "N2" }), 3, 0, "\"\"P\" \"N1\"\" OR \"\"P\" \"N2\"\"" },
        // A name already in the query adds nothing.
        { project("Blue Night", { "Blue", "night" }), 3, 0, "\"Blue Night\" \"Blue\"" },
        // No usable artist: no search.
        { byArtist({ "", "" }), 0, 0, std::nullopt },
        { QVariantList { QVariantMap { { "Name", "alone" } } }, 0, 0, std::nullopt },
        { QVariantList(), 0, 0, std::nullopt },
        // The library's artist is not the project's playlist.
        { project("P", { "N" }), 0, 0, std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportCoverSearch::prepareSearchString(c.records, c.source, c.number), c.query)
            << c.query.value_or("none").toStdString();
}
