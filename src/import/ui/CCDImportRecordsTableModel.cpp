// The records table's model over the sheet's shown list.
#include "import/ui/CCDImportRecordsTableModel.h"

#include <algorithm>

// Presents the sheet's shown list as a flat, read-only grid. Row and column counts are copies
// taken in reload(), so the view learns of changes only through that call's signals, while cell
// text is read live from the table. After the list is rebuilt, reload() has to run.
CCDImportRecordsTableModel::CCDImportRecordsTableModel(const ImportRecordTable* table, QObject* parent)
    : QAbstractTableModel(parent)
    , mTable(table)
{
}

bool CCDImportRecordsTableModel::reload()
{
    const int columns = int(mTable->columns().size());
    if (columns != mColumns) {
        beginResetModel();
        mColumns = columns;
        mRows = mTable->count();
        endResetModel();
        return true;
    }
    // Rows are taken out and put back instead of reset, so the header keeps its sections: going
    // from 5 rows to 3 removes 0 to 4, then inserts 0 to 2.
    if (mRows > 0) {
        beginRemoveRows(QModelIndex(), 0, mRows - 1);
        mRows = 0;
        endRemoveRows();
    }
    if (mTable->count() > 0) {
        beginInsertRows(QModelIndex(), 0, mTable->count() - 1);
        mRows = mTable->count();
        endInsertRows();
    }
    return false;
}

int CCDImportRecordsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mRows;
}

int CCDImportRecordsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mColumns;
}

QVariant CCDImportRecordsTableModel::data(const QModelIndex& index, int role) const
{
    // The table may have shrunk since the last reload(), so both the copied and the live counts
    // limit the index.
    if (!index.isValid() || index.row() >= std::min(mRows, mTable->count())
        || index.column() >= std::min(mColumns, int(mTable->columns().size())))
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const QString& key = mTable->columns().at(index.column()).key;
    return mTable->shownList().at(index.row()).value(key).toString();
}

QVariant CCDImportRecordsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= mTable->columns().size())
        return QVariant();
    return mTable->columns().at(section).title;
}

Qt::ItemFlags CCDImportRecordsTableModel::flags(const QModelIndex& index) const
{
    // The root accepts drops and the rows do not, which makes a drop fall between records.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
