#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The query of the music tab's web search for album covers, built from the
// imported records: their artists, or for a project of the disc-burning
// application its playlist and track names, each in double quotes.
class ImportCoverSearch {
public:
    // The music tab's source whose records name their playlist and tracks.
    static constexpr int burningProjectSource = 3;

    // The query for the records of the source (0 music library, 1 music
    // files, 2 audio CD, 3 the burning application's project) at the
    // search's number for these records (0 the first search, 1 the second
    // after a page without results). Several records by X give "X" in one
    // pair of quotes, one record two pairs; a project's tracks give
    // "P" "N" clauses joined by " OR ". Nothing when no record has a
    // usable artist or playlist.
    static std::optional<QString> prepareSearchString(const QVariantList& records, int source, int numberSearchies);
};
