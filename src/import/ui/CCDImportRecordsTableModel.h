#pragma once

#include "import/ImportRecordTable.h"

#include <QAbstractTableModel>

// The records table of an import sheet as a table model: one row per
// record of the sheet's shown list, one column per column of its table,
// each cell the record's value under the column's key as text.
class CCDImportRecordsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The table is the sheet's and outlives the model.
    explicit CCDImportRecordsTableModel(const ImportRecordTable* table, QObject* parent = nullptr);

    // Re-reads rows and columns after the shown list was rebuilt: the rows
    // go and come (the columns keep their widths); true when the columns
    // changed and were read anew.
    bool reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const ImportRecordTable* mTable;
    // The rows and columns as last read.
    int mRows = 0;
    int mColumns = 0;
};
