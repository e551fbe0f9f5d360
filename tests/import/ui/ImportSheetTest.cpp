// The import sheet base over the canned music sheet, driven as real
// widgets: the check box, the three ends and the stored size, loading
// behind the runner's progress sheet, the records table's filter,
// selection, header clicks and reordering, and the 400 cap of what it
// hands over.
#include "CannedMusicSheet.h"

#include "import/CCDLaunchScriptController.h"
#include "import/ImportKeys.h"
#include "import/ImportTimeTexts.h"
#include "import/ui/CCDImportRecordsTableView.h"
#include "import/ui/CCDLaunchScriptSheet.h"
#include "import/ui/ImportSheetDelegate.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

const QString kPositionKey = QStringLiteral("FTiTunesDialogPosition");

struct RecordingDelegate : ImportSheetDelegate {
    void directoryImportSheetDidEnd(QWidget* window, int code, CCDImportDialogController* sheet) override
    {
        codes.append(code);
        data = sheet->getData();
        launched = sheet->isLaunched();
    }
    QList<int> codes;
    QVariantList data;
    bool launched = false;
};

class ImportSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear();
        window.resize(900, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        sheet.reset();
        clear();
    }
    static void clear()
    {
        UserDefaults::removeObject(kPositionKey);
        UserDefaults::removeObject(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders));
    }
    // A sheet shown over the window, its canned library read.
    CannedMusicSheet* show(int tracks = 12)
    {
        if (!sheet)
            sheet = std::make_unique<CannedMusicSheet>(tracks);
        sheet->beginSheetModalForWindow(&window, &delegate);
        EXPECT_TRUE(waitUntil([&] { return sheet->isImported() && !runner().isProgressLaunching(); }));
        return sheet.get();
    }
    static CCDLaunchScriptController& runner() { return CCDLaunchScriptController::sharedLaunchScriptController(); }
    CCDImportRecordsTableView* table() const { return sheet->recordsTable(); }
    QStringList column(const char* key) const
    {
        QStringList values;
        for (const QVariantMap& record : table()->records().shownList())
            values.append(record.value(QLatin1String(key)).toString());
        return values;
    }
    void clickHeader(int column)
    {
        QHeaderView* header = table()->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    QWidget window;
    RecordingDelegate delegate;
    std::unique_ptr<CannedMusicSheet> sheet;
};

} // namespace

TEST_F(ImportSheetTest, TheSourceIsReadOnceOnAWorkerBehindTheProgressSheet)
{
    sheet = std::make_unique<CannedMusicSheet>();
    sheet->beginSheetModalForWindow(&window, &delegate);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isModal() || sheet->windowModality() == Qt::WindowModal);
    // The progress sheet over the import sheet while it reads.
    auto* progress = dynamic_cast<CCDLaunchScriptSheet*>(runner().window());
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->statusText()->text(), "Import...");
    ASSERT_TRUE(waitUntil([&] { return sheet->isImported() && !runner().isProgressLaunching(); }));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(sheet->loads(), 1);
    ASSERT_EQ(sheet->loadThreads().size(), 1);
    EXPECT_NE(sheet->loadThreads().first(), QThread::currentThreadId());
    // The library is selected and shown, sorted by artist.
    EXPECT_EQ(table()->records().count(), 12);
    EXPECT_EQ(column("Artist").first(), "Ada Brook");
    // Shown again: not read again; Update reads it again.
    sheet->btnOK();
    show();
    EXPECT_EQ(sheet->loads(), 1);
    QTest::mouseClick(sheet->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sheet->loads() == 2 && !runner().isProgressLaunching(); }));
}

TEST_F(ImportSheetTest, TheCheckBoxFollowsTheSettingAndStoresIt)
{
    show();
    EXPECT_FALSE(sheet->checkBox()->isChecked());
    EXPECT_FALSE(sheet->automaticallyRearrangeDataHolders());
    // The box's action stores the setting.
    QTest::mouseClick(sheet->checkBox(), Qt::LeftButton);
    EXPECT_TRUE(UserDefaults::boolForKey(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders)));
    QTest::mouseClick(sheet->checkBox(), Qt::LeftButton);
    EXPECT_TRUE(UserDefaults::hasStoredValue(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders)));
    EXPECT_FALSE(UserDefaults::boolForKey(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders)));
    // Setting it from code leaves the setting alone; showing takes the setting.
    sheet->setAutomaticallyRearrangeDataHolders(true);
    EXPECT_FALSE(UserDefaults::boolForKey(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders)));
    sheet->btnOK();
    UserDefaults::setObject(QLatin1String(ImportKeys::automaticallyRearrangeDataHolders), true);
    show();
    EXPECT_TRUE(sheet->checkBox()->isChecked());
}

TEST_F(ImportSheetTest, ImportCancelAndTheCloseButtonEndTheSheet)
{
    // Import: 1, launched, the size stored.
    show();
    sheet->resize(760, 480);
    QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
    EXPECT_EQ(delegate.codes, QList<int>({ 1 }));
    EXPECT_TRUE(delegate.launched);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(delegate.data.size(), 12);
    QVariantMap stored = UserDefaults::dictionaryForKey(kPositionKey);
    EXPECT_EQ(QStringList(stored.keys()),
        QStringList({ "height_window", "split_left_part", "split_right_part", "width_window" }));
    EXPECT_EQ(stored.value("width_window").toDouble(), 760.0);
    EXPECT_EQ(stored.value("height_window").toDouble(), 480.0);
    EXPECT_EQ(stored.value("split_left_part").toDouble(), sheet->leftView()->width());
    EXPECT_EQ(stored.value("split_right_part").toDouble(), table()->width());

    // Cancel: 0, stored again.
    UserDefaults::removeObject(kPositionKey);
    show();
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(delegate.codes, QList<int>({ 1, 0 }));
    EXPECT_TRUE(UserDefaults::hasStoredValue(kPositionKey));
    // Escape is Cancel.
    UserDefaults::removeObject(kPositionKey);
    show();
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_EQ(delegate.codes, QList<int>({ 1, 0, 0 }));
    EXPECT_TRUE(UserDefaults::hasStoredValue(kPositionKey));

    // The close button: 0, nothing stored.
    UserDefaults::removeObject(kPositionKey);
    show();
    EXPECT_TRUE(sheet->close());
    EXPECT_EQ(delegate.codes, QList<int>({ 1, 0, 0, 0 }));
    EXPECT_FALSE(UserDefaults::hasStoredValue(kPositionKey));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ImportSheetTest, AStoredSizeIsRestoredWhenComplete)
{
    // 0 and 500 restore panes of 100 and 400.
    UserDefaults::setObject(kPositionKey,
        QVariantMap { { "split_left_part", 0.0 }, { "split_right_part", 500.0 }, { "width_window", 640.0 },
            { "height_window", 420.0 } });
    show();
    EXPECT_EQ(sheet->size(), QSize(640, 420));
    const QList<int> sizes = sheet->splitView()->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // The left pane at 100; the records table takes the rest of the window.
    EXPECT_EQ(sizes.at(0), 100);
    EXPECT_GE(sizes.at(1), 400);
    sheet->btnOK();

    // An incomplete dictionary keeps the sheet's own size.
    sheet.reset();
    UserDefaults::setObject(kPositionKey, QVariantMap { { "width_window", 300.0 }, { "height_window", 200.0 } });
    sheet = std::make_unique<CannedMusicSheet>();
    const QSize own = sheet->size();
    show();
    EXPECT_EQ(sheet->size(), own);
}

TEST_F(ImportSheetTest, TheFilterKeepsWhatItKeepsInAnyCaseAndTheSelectionStays)
{
    show();
    QLineEdit* search = sheet->searchField();
    // The tracks by Ada Brook: 0, 4, 8.
    QTest::keyClicks(search, "ada");
    const QStringList lower = column("Name");
    EXPECT_EQ(lower, QStringList({ "Song 01", "Song 05", "Song 09" }));
    search->clear();
    QTest::keyClicks(search, "ADA");
    EXPECT_EQ(column("Name"), lower);
    // Numbered 0, 1, 2 … in gathering (playlist) order.
    EXPECT_EQ(column("Playlist Track ID"), QStringList({ "0", "1", "2" }));
    // Clearing shows all tracks of the selected playlists.
    search->clear();
    EXPECT_EQ(table()->records().count(), 12);
    sheet->selectPlaylists({ 1, 2 });
    EXPECT_EQ(table()->records().count(), 12); // Evening and Road Trip share none
    sheet->selectPlaylists({ 1 });
    EXPECT_EQ(table()->records().count(), 4);
    sheet->selectPlaylists({ 0 });

    // Rows still shown stay selected (by "Track ID"), the first in view.
    const int song05 = int(column("Name").indexOf("Song 05"));
    const int song02 = int(column("Name").indexOf("Song 02"));
    table()->selectRows({ song05, song02 });
    QTest::keyClicks(search, "Song 0");
    QStringList selected;
    for (int row : table()->selectedRows())
        selected.append(column("Name").at(row));
    selected.sort();
    EXPECT_EQ(selected, QStringList({ "Song 02", "Song 05" }));
    QTest::keyClicks(search, "5");
    ASSERT_EQ(table()->selectedRows().size(), 1);
    EXPECT_EQ(column("Name").at(table()->selectedRows().first()), "Song 05");

    // No left selection: an empty table and Import disabled.
    sheet->selectPlaylists({});
    EXPECT_EQ(table()->model()->rowCount(), 0);
    EXPECT_FALSE(sheet->importButton()->isEnabled());
    sheet->selectPlaylists({ 0 });
    EXPECT_TRUE(sheet->importButton()->isEnabled());
}

TEST_F(ImportSheetTest, HeaderClicksOfAFreshSheetSortByArtistThenAlbum)
{
    show();
    // Sorted by artist ascending from the start.
    EXPECT_EQ(column("Artist").first(), "Ada Brook");
    clickHeader(CannedMusicSheet::artistColumn);
    EXPECT_EQ(column("Artist").first(), "Dario Voss");
    EXPECT_EQ(column("Artist").last(), "Ada Brook");
    clickHeader(CannedMusicSheet::artistColumn);
    EXPECT_EQ(column("Artist").first(), "Ada Brook");
    clickHeader(CannedMusicSheet::albumColumn);
    QStringList albums = column("Album");
    QStringList sorted = albums;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(albums, sorted);
    EXPECT_EQ(table()->horizontalHeader()->sortIndicatorSection(), int(CannedMusicSheet::albumColumn));
}

TEST_F(ImportSheetTest, RowsAreReorderedBetweenRowsOfOnePlaylistSortedByNumber)
{
    show();
    // Sorted by artist: no reordering.
    table()->selectRows({ 0 });
    EXPECT_FALSE(sheet->canReorderRows());
    EXPECT_FALSE(table()->dragPayload({ 0 }));
    clickHeader(CannedMusicSheet::numberColumn);
    EXPECT_EQ(column("Name").first(), "Song 01");
    EXPECT_TRUE(sheet->canReorderRows());
    EXPECT_TRUE(table()->acceptsRowDrops());
    // Two playlists: no reordering.
    sheet->selectPlaylists({ 1, 2 });
    EXPECT_FALSE(sheet->canReorderRows());
    EXPECT_FALSE(sheet->tableViewAcceptDrop({ 1 }, 0));
    sheet->selectPlaylists({ 0 });

    // Only our own drag, only between rows.
    std::unique_ptr<QMimeData> payload = table()->dragPayload({ 3, 5 });
    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->hasFormat(CCDImportRecordsTableView::songsListMimeType));
    EXPECT_TRUE(table()->validateDrop(payload.get(), table(), false));
    EXPECT_FALSE(table()->validateDrop(payload.get(), table(), true));
    QTableView other;
    EXPECT_FALSE(table()->validateDrop(payload.get(), &other, false));
    EXPECT_FALSE(table()->validateDrop(payload.get(), nullptr, false));
    EXPECT_EQ(CCDImportRecordsTableView::rowsOfPayload(payload.get()), QList<int>({ 3, 5 }));

    // Songs 04 and 06 go above the first row.
    ASSERT_TRUE(sheet->tableViewAcceptDrop({ 3, 5 }, 0));
    EXPECT_EQ(column("Name").mid(0, 4), QStringList({ "Song 04", "Song 06", "Song 01", "Song 02" }));
    EXPECT_EQ(column("Playlist Track ID").mid(0, 3), QStringList({ "0", "1", "2" }));
    EXPECT_EQ(sheet->trackLists().first().first().toMap().value("Name"), "Song 04");
    // Below the last row.
    ASSERT_TRUE(sheet->tableViewAcceptDrop({ 0 }, table()->records().count()));
    EXPECT_EQ(column("Name").last(), "Song 04");
    // The other playlists keep their order.
    EXPECT_EQ(sheet->trackLists().at(1).first().toMap().value("Name"), "Song 01");
}

TEST_F(ImportSheetTest, WhatTheSheetHandsOverIsCappedAt400)
{
    show(450);
    ASSERT_EQ(table()->records().count(), 450);
    table()->selectAll();
    QVariantList data = sheet->getData();
    ASSERT_EQ(data.size(), 400);
    // In row order, each a copy with the total playing time of the 400.
    qint64 sum = 0;
    for (int row = 0; row < 400; ++row) {
        EXPECT_EQ(data.at(row).toMap().value("Track ID"), table()->records().shownList().at(row).value("Track ID"));
        sum += table()->records().shownList().at(row).value("Total Time Seconds").toLongLong();
    }
    EXPECT_EQ(data.first().toMap().value("Total Duration").toString(), getSecondsStringMicroseconds(sum));
    EXPECT_FALSE(table()->records().shownList().first().contains("Total Duration"));
    EXPECT_EQ(sheet->getArtWorks().size(), 400);
    // None selected but a playlist: the first 400 shown.
    table()->clearSelection();
    EXPECT_EQ(sheet->getData().size(), 400);
    table()->selectRows({ 7 });
    EXPECT_EQ(sheet->getData().size(), 1);
    // Nothing at all: nothing.
    sheet->selectPlaylists({});
    EXPECT_TRUE(sheet->getData().isEmpty());
    EXPECT_TRUE(sheet->getArtWorks().isEmpty());
}
