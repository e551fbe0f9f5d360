// The sheets' gathering rules over their sources.
#include "import/ImportGathering.h"

#include "import/ImportKeys.h"

#include <algorithm>

// Both functions turn a left-view selection into records paired with their index in the list they
// came from, and keep no state. Playlists are sorted and deduplicated first, so clicking order has
// no effect and no playlist is gathered twice.
QList<ImportGatheredRecord> ImportGathering::playlistTracks(
    const QList<QVariantList>& trackLists, const QList<int>& selectedPlaylists)
{
    QList<int> playlists = selectedPlaylists;
    std::sort(playlists.begin(), playlists.end());
    playlists.erase(std::unique(playlists.begin(), playlists.end()), playlists.end());
    QList<ImportGatheredRecord> gathered;
    for (int playlist : playlists) {
        if (playlist < 0)
            continue;
        // The numbers ascend, so every later playlist would be out of range too.
        if (playlist >= trackLists.size())
            break;
        const QVariantList& tracks = trackLists.at(playlist);
        for (int i = 0; i < tracks.size(); ++i)
            gathered.append({ tracks.at(i).toMap(), i });
    }
    return gathered;
}

QList<ImportGatheredRecord> ImportGathering::folderFiles(const QVariantList& scannedFiles, const QStringList& selectedFolders)
{
    QStringList paths;
    for (const QString& folder : selectedFolders) {
        // With "/m/Rock" taken, "/m/rock/Live" is skipped, because the search for the first path
        // below already finds its files and they would be gathered twice.
        const bool taken = std::any_of(
            paths.begin(), paths.end(), [&](const QString& path) { return folder.contains(path, Qt::CaseInsensitive); });
        if (!taken)
            paths.append(folder);
    }
    QList<ImportGatheredRecord> gathered;
    for (const QString& path : paths)
        for (int i = 0; i < scannedFiles.size(); ++i) {
            const QVariantMap file = scannedFiles.at(i).toMap();
            if (file.value(QLatin1String(ImportKeys::path)).toString().contains(path, Qt::CaseInsensitive))
                gathered.append({ file, i });
        }
    return gathered;
}
