#pragma once

#include "import/ImportRecordTable.h"

#include <QList>
#include <QString>
#include <QVariant>

// The gathering rules of the sheets' records tables: which records of the
// source the left view's selection stands for, in which order, and where
// each stands in the list rows are reordered in.
class ImportGathering {
public:
    // The music library (and the audio CD's entries): for each selected
    // playlist, in ascending order of its place, its tracks in stored
    // order; a playlist beyond the track lists read so far ends the
    // gathering. A record's source place is its place in its playlist.
    static QList<ImportGatheredRecord> playlistTracks(
        const QList<QVariantList>& trackLists, const QList<int>& selectedPlaylists);

    // The music folder: the selected folders' paths in row order (a folder
    // whose path contains a path already taken, case-insensitively, is
    // skipped), then for each path every scanned file whose "Path"
    // contains it (case-insensitively), in scan order. A record's source
    // place is its place in the scanned files.
    static QList<ImportGatheredRecord> folderFiles(const QVariantList& scannedFiles, const QStringList& selectedFolders);
};
