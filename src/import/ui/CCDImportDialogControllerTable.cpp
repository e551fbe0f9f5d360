// The records table's behaviour shared by the import sheets: rebuilding
// the shown list with the selection kept, sorting by a header click, the
// reordering drag and the 400 cap of what is handed over.
#include "import/ui/CCDImportDialogController.h"

#include "import/ui/CCDImportRecordsTableView.h"

#include <QPushButton>
#include <QSplitter>

void CCDImportDialogController::setUpRecordsTable(
    const ImportRecordTable::Setup& setup, const QList<ImportTableColumn>& columns, bool reorders)
{
    // A second call replaces the table, and deleting the old one also drops its signal connection.
    // The new one is made without a parent; the splitter takes ownership in addWidget.
    delete mTable;
    mTable = new CCDImportRecordsTableView(setup);
    mTable->records().setColumns(columns);
    mReorders = reorders;
    splitView()->addWidget(mTable);
    // The left pane has factor 0, so width gained by enlarging the sheet goes to the table.
    splitView()->setStretchFactor(splitView()->indexOf(mTable), 1);
    // A callback instead of a fixed flag, because the answer changes with the left view's
    // selection and the sort column.
    mTable->setCanDrag([this] { return canReorderRows(); });
    mTable->setRowsDropped([this](const QList<int>& rows, int dropRow) { tableViewAcceptDrop(rows, dropRow); });
    connect(mTable, &CCDImportRecordsTableView::headerClicked, this,
        &CCDImportDialogController::tableViewDidClickTableColumn);
    mTable->reloadData();
    updateImportButton();
}

void CCDImportDialogController::updateFilteredAll()
{
    if (!mTable)
        return;
    // Read before the rebuild, since these row numbers refer to the old list. The rebuild answers
    // the rows to select in the new one, which can only be applied after reloadData.
    const QList<int> selected = mTable->selectedRows();
    const QList<int> keep = mTable->records().updateFilteredAll(gatherRecords(), selected);
    mTable->reloadData();
    mTable->selectRows(keep);
    updateImportButton();
}

void CCDImportDialogController::updateImportButton()
{
    // An empty shown list disables Import; a sheet without a table keeps the button as it is.
    if (mTable)
        importButton()->setEnabled(mTable->records().count() > 0);
}

void CCDImportDialogController::tableViewDidClickTableColumn(int column)
{
    if (!mTable || !mTable->records().didClickTableColumn(column))
        return;
    updateFilteredAll();
    // Checked after the rebuild, because the new sort column decides whether rows may be
    // reordered.
    if (mReorders)
        mTable->setAcceptsRowDrops(canReorderRows());
}

bool CCDImportDialogController::canReorderRows() const
{
    return mReorders && mTable && mTable->records().canReorder(leftSelectedRowCount());
}

bool CCDImportDialogController::tableViewAcceptDrop(const QList<int>& rows, int dropRow)
{
    if (!mTable || !mTable->records().hasShownList() || !canReorderRows())
        return false;
    const ImportRecordTable& table = mTable->records();
    // Shown rows are turned into places in the source list, because that is the list the move
    // changes. Rows without a source place are skipped.
    QList<int> places;
    for (int row : rows) {
        const int place = table.sourceIndexOfRow(row);
        if (place >= 0)
            places.append(place);
    }
    // Worked out before the move, while the places still match the source list; a negative target
    // refuses the drop.
    const int target = table.sourceIndexForDropRow(dropRow);
    if (places.isEmpty() || target < 0)
        return false;
    moveSourceEntries(places, target);
    updateFilteredAll();
    return true;
}

void CCDImportDialogController::moveSourceEntries(const QList<int>&, int)
{
}

// ---- The cap ----

std::optional<QList<QVariantMap>> CCDImportDialogController::recordsOfChoice() const
{
    // No table gives nullopt, which musicRecordsOfChoice turns into an empty list.
    if (!mTable)
        return std::nullopt;
    return ImportRecordCap::chosenRecords(mTable->records().shownList(), mTable->selectedRows(), leftViewHasSelection());
}

QVariantList CCDImportDialogController::musicRecordsOfChoice(ImportRecordCap::TimeUnit unit) const
{
    const std::optional<QList<QVariantMap>> records = recordsOfChoice();
    return records ? ImportRecordCap::withTotalDuration(*records, unit) : QVariantList();
}

std::function<QVariantList()> CCDImportDialogController::artWorksTaskOfChoice(
    ImportRecordCap::ItemsOfRecord itemsOfRecord) const
{
    if (!mTable)
        return {};
    const std::optional<ImportRecordCap::ArtworkChoice> choice
        = ImportRecordCap::artworkChoice(mTable->records().shownList(), mTable->selectedRows(), leftViewHasSelection());
    if (!choice)
        return {};
    // The choice was taken above from the widgets; the task holds only its own copies and not the
    // sheet, so it can run on another thread or after the selection has changed.
    return [choice = *choice, itemsOfRecord = std::move(itemsOfRecord)] {
        return ImportRecordCap::collectArtWorks(choice, itemsOfRecord);
    };
}
