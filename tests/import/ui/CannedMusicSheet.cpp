// The canned music sheet.
#include "CannedMusicSheet.h"

#include "canvas/SenderValues.h"
#include "import/CCDLaunchScriptController.h"
#include "import/ImportGathering.h"
#include "import/ImportKeys.h"
#include "import/ImportRecordReorder.h"
#include "import/ImportTimeTexts.h"
#include "import/ui/CCDImportRecordsTableView.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureImage.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QThread>

namespace {

// The lengths 4, 6 and 3 are written out as the divisors in track(), and 6 again as the loop bound
// in albumColour(). Change them together with these tables.
const char* const kArtists[] = { "Ada Brook", "Ben Carter", "Cleo Dane", "Dario Voss" };
const char* const kAlbums[] = { "Blue Hours", "Coastline", "Night Train", "Paper Moon", "Quiet Fire", "Silver Lake" };
const char* const kComposers[] = { "Miles Tern", "Nora Lind", "Otto Graf" };

} // namespace

// The tracks can be filled in after the other constructor has run, since mTracks is first read by
// readSource().
CannedMusicSheet::CannedMusicSheet(int trackCount, QWidget* parent)
    : CannedMusicSheet(QList<QVariantMap>(), parent)
{
    for (int i = 0; i < trackCount; ++i)
        mTracks.append(track(i));
}

CannedMusicSheet::CannedMusicSheet(const QList<QVariantMap>& tracks, QWidget* parent)
    : CCDImportDialogController(parent)
    , mTracks(tracks)
{
    setWindowTitle(QStringLiteral("iTunes"));
    setSelectText(QStringLiteral("Choose playlists and tracks:"));
    mPlaylists = new QListWidget;
    mPlaylists->setObjectName(QStringLiteral("playlists"));
    mPlaylists->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(mPlaylists, &QListWidget::itemSelectionChanged, this, [this] { updateFilteredAll(); });
    setLeftView(mPlaylists);
    const auto column = [](const char* identifier, const char* title, const char* key, const char* sortKey,
                            ImportComparison comparison) {
        return ImportTableColumn { QLatin1String(identifier), QLatin1String(title), QLatin1String(key),
            ImportSortDescriptor { QLatin1String(sortKey), true, comparison } };
    };
    // The order must match the Column enum in the header, whose values serve as column indexes:
    // artistColumn is 3, the fourth entry here.
    const QList<ImportTableColumn> columns {
        column("number", "#", ImportKeys::playlistTrackID, ImportKeys::playlistTrackID, ImportComparison::Default),
        column("name", "Name", ImportKeys::name, ImportKeys::name, ImportComparison::CaseInsensitive),
        // The time shows its clock text and sorts by its length.
        column("time", "Time", ImportKeys::totalTime, ImportKeys::totalTimeSeconds, ImportComparison::Default),
        column("artist", "Artist", ImportKeys::artist, ImportKeys::artist, ImportComparison::CaseInsensitive),
        column("album", "Album", ImportKeys::album, ImportKeys::album, ImportComparison::CaseInsensitive),
        column("composer", "Composer", ImportKeys::composer, ImportKeys::composer, ImportComparison::CaseInsensitive),
        column("year", "Year", ImportKeys::year, ImportKeys::year, ImportComparison::Default),
    };
    ImportRecordTable::Setup setup;
    setup.filterFields = { QLatin1String(ImportKeys::name), QLatin1String(ImportKeys::totalTime),
        QLatin1String(ImportKeys::artist), QLatin1String(ImportKeys::album), QLatin1String(ImportKeys::composer),
        QLatin1String(ImportKeys::year) };
    setup.identityKey = QLatin1String(ImportKeys::trackID);
    setup.identity = ImportRecordTable::Identity::Integer;
    setup.numbersTracks = true;
    setUpRecordsTable(setup, columns, true);
    // Comes after setUpRecordsTable, which gives the table the columns this index refers to.
    recordsTable()->records().startSortingByColumn(artistColumn);
}

QVariantMap CannedMusicSheet::track(int i)
{
    // Lengths run from 150 to 329 s: track 1 gets 150 + 37 = 187 s, "3:07", and track 5 gets 150 +
    // 185 % 180 = 155 s, "2:35". As 37 and 180 share no factor, a length repeats only after 180
    // tracks. The value stored under totalTimeSeconds is in milliseconds, which getData() relies
    // on.
    const qint64 milliseconds = (150 + (i * 37) % 180) * 1000;
    return {
        { QLatin1String(ImportKeys::trackID), 100 + i },
        { QLatin1String(ImportKeys::name), QStringLiteral("Song %1").arg(i + 1, 2, 10, QLatin1Char('0')) },
        { QLatin1String(ImportKeys::artist), QLatin1String(kArtists[i % 4]) },
        { QLatin1String(ImportKeys::album), QLatin1String(kAlbums[i % 6]) },
        { QLatin1String(ImportKeys::composer), QLatin1String(kComposers[i % 3]) },
        { QLatin1String(ImportKeys::year), 1990 + i % 30 },
        { QLatin1String(ImportKeys::totalTime), getSecondsStringMicroseconds(milliseconds) },
        { QLatin1String(ImportKeys::totalTimeSeconds), milliseconds },
    };
}

QColor CannedMusicSheet::albumColour(const QString& album)
{
    // The hue is 60 degrees per place in the table, so "Night Train" at index 2 gets 120. An album
    // not in the table, or an empty name, gets grey.
    for (int i = 0; i < 6; ++i)
        if (album == QLatin1String(kAlbums[i]))
            return QColor::fromHsv(i * 60, 200, 220);
    return Qt::gray;
}

void CannedMusicSheet::readSourceIfNeeded()
{
    if (!isImported())
        readSource();
}

void CannedMusicSheet::updateSource(QObject*)
{
    // Reads again even when the tracks are already loaded, unlike readSourceIfNeeded().
    readSource();
}

void CannedMusicSheet::readSource()
{
    CCDLaunchScriptController::sharedLaunchScriptController().launchScriptForSelector(
        [this, tracks = mTracks](const QVariant&) -> CCDLaunchScriptController::MainThreadStep {
            // Gathered into lists of the task's own.
            QList<QVariantList> lists(3);
            for (int i = 0; i < tracks.size(); ++i) {
                // A stop does not discard anything: the lists gathered so far are still handed
                // over and the sheet counts as imported.
                if (CAEnvironment::sharedEnvironment().isTerminateScriptExecutionFlag())
                    break;
                const QVariantMap& record = tracks[i];
                // List 0 takes every track, list 1 those at 0, 3, 6 and so on, list 2 the rest: 12
                // tracks give 12, 4 and 8. The lists must stay in the order of mPlaylistNames,
                // because a playlist's row is used as the index of its list.
                lists[0].append(record);
                (i % 3 == 0 ? lists[1] : lists[2]).append(record);
            }
            // Taken here because the step below runs on the main thread and would note the wrong
            // one.
            const Qt::HANDLE thread = QThread::currentThreadId();
            return [this, lists, thread] {
                mTrackLists = lists;
                mPlaylistNames = { QStringLiteral("Library"), QStringLiteral("Evening"), QStringLiteral("Road Trip") };
                ++mLoads;
                mLoadThreads.append(thread);
                _bImported = true;
                // Clearing and selecting would otherwise emit itemSelectionChanged and rebuild the
                // records in the middle of the filling. The runner calls updateControls on this
                // sheet after the step.
                const QSignalBlocker blocker(mPlaylists);
                mPlaylists->clear();
                mPlaylists->addItems(mPlaylistNames);
                mPlaylists->setCurrentRow(0);
            };
        },
        this, this, QVariant());
}

void CannedMusicSheet::selectPlaylists(const QList<int>& rows)
{
    {
        // Without the block each row would trigger a rebuild of its own. The scope ends it before
        // the single updateFilteredAll below.
        const QSignalBlocker blocker(mPlaylists);
        mPlaylists->clearSelection();
        // A row outside the list has no item and is passed over.
        for (int row : rows)
            if (QListWidgetItem* item = mPlaylists->item(row))
                item->setSelected(true);
    }
    updateFilteredAll();
}

QList<ImportGatheredRecord> CannedMusicSheet::gatherRecords() const
{
    QList<int> rows;
    for (const QModelIndex& index : mPlaylists->selectionModel()->selectedRows())
        rows.append(index.row());
    return ImportGathering::playlistTracks(mTrackLists, rows);
}

int CannedMusicSheet::leftSelectedRowCount() const
{
    return int(mPlaylists->selectionModel()->selectedRows().size());
}

void CannedMusicSheet::moveSourceEntries(const QList<int>& places, int target)
{
    const QModelIndexList rows = mPlaylists->selectionModel()->selectedRows();
    // Entries can be moved only when exactly one playlist is selected, since the places refer to
    // one list. The second test keeps a row without a list from being used as an index.
    if (rows.size() != 1 || rows.first().row() >= mTrackLists.size())
        return;
    // A reference, so the loaded list itself is changed. mTracks keeps its order, and the next
    // reading brings the original order back.
    QVariantList& list = mTrackLists[rows.first().row()];
    list = ImportRecordReorder::moveEntries(list, places, target);
}

QVariantList CannedMusicSheet::getData() const
{
    return musicRecordsOfChoice(ImportRecordCap::TimeUnit::Milliseconds);
}

std::function<QVariantList()> CannedMusicSheet::getArtWorksTask() const
{
    // The function for a record captures nothing of the sheet and works with QImage, which unlike
    // QPixmap may be used outside the GUI thread.
    return artWorksTaskOfChoice([](const QVariantMap& record) {
        const QString album = record.value(QLatin1String(ImportKeys::album)).toString();
        QImage cover(120, 120, QImage::Format_ARGB32_Premultiplied);
        cover.fill(albumColour(album));
        std::shared_ptr<PictureImage> picture = PictureImage::fromBitmap(cover);
        return QVariantList { QVariantMap { { QStringLiteral("name"), album }, { QStringLiteral("hint"), album },
            { QStringLiteral("image"), QVariant::fromValue(picture) } } };
    });
}
