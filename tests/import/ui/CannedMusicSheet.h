#pragma once

// A music-library import sheet of canned records for the tests, the
// window on the virtual display and the benchmarks: playlists of tracks
// made up in memory (loaded through the import runner like a real source),
// the records table of the music sheets, the 400 cap with "Total
// Duration" in milliseconds and one cover per album.

#include "import/ui/CCDImportDialogController.h"

#include <QColor>

class QListWidget;

class CannedMusicSheet : public CCDImportDialogController {
    Q_OBJECT
public:
    // The columns: "number", "name", "time", "artist", "album", "composer",
    // "year".
    enum Column { numberColumn, nameColumn, timeColumn, artistColumn, albumColumn, composerColumn, yearColumn };

    // The library of `trackCount` tracks (the first playlist, "Library"),
    // then "Evening" (every third track) and "Road Trip" (tracks 1, 2, 4,
    // 5 … without every third); `loads` counts the readings.
    explicit CannedMusicSheet(int trackCount = 12, QWidget* parent = nullptr);
    // The same playlists over these tracks (records as `track` makes them).
    explicit CannedMusicSheet(const QList<QVariantMap>& tracks, QWidget* parent = nullptr);

    ImportSourceTag tag() const override { return mTag; }
    // Stands for another music source (the music library by default).
    void setSourceTag(ImportSourceTag tag) { mTag = tag; }
    QString positionKey() const override { return QStringLiteral("FTiTunesDialogPosition"); }
    QVariantList getData() const override;
    std::function<QVariantList()> getArtWorksTask() const override;
    void updateSource(QObject* sender) override;

    // The track of a number: "Track ID" 100 + i, "Name", "Artist" of four,
    // "Album" of six, "Composer", "Year", "Total Time" ("3:05"), "Total
    // Time Seconds" (milliseconds).
    static QVariantMap track(int i);
    // The cover colour of an album.
    static QColor albumColour(const QString& album);

    QListWidget* playlists() const { return mPlaylists; }
    // Selects the playlists (rows of the left view) and rebuilds.
    void selectPlaylists(const QList<int>& rows);
    const QList<QVariantList>& trackLists() const { return mTrackLists; }
    int loads() const { return mLoads; }
    // The thread each reading ran on.
    QList<Qt::HANDLE> loadThreads() const { return mLoadThreads; }

protected:
    QList<ImportGatheredRecord> gatherRecords() const override;
    int leftSelectedRowCount() const override;
    void moveSourceEntries(const QList<int>& places, int target) override;
    void readSourceIfNeeded() override;

private:
    void readSource();

    QList<QVariantMap> mTracks;
    ImportSourceTag mTag = ImportSourceTag::iTunes;
    QListWidget* mPlaylists = nullptr;
    QStringList mPlaylistNames;
    QList<QVariantList> mTrackLists;
    int mLoads = 0;
    QList<Qt::HANDLE> mLoadThreads;
};
