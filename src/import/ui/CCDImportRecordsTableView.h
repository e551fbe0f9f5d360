#pragma once

#include "import/ImportRecordTable.h"

#include <QTableView>

#include <functional>
#include <memory>

class CCDImportRecordsTableModel;
class QMimeData;

// The records table of an import sheet: a table view in the small system
// font over the sheet's ImportRecordTable, rows selected whole. A header
// click goes to the sheet (it sorts and rebuilds); while the sheet allows
// it, rows can be dragged to another place of the table (never onto a row,
// never from another table) and the sheet moves them.
class CCDImportRecordsTableView : public QTableView {
    Q_OBJECT
public:
    // "Songs List PasteBoard Type": what a drag of rows carries (the
    // dragged rows of the shown list, as text).
    static const QString songsListMimeType;

    explicit CCDImportRecordsTableView(ImportRecordTable::Setup setup, QWidget* parent = nullptr);
    ~CCDImportRecordsTableView() override;

    ImportRecordTable& records() { return mTable; }
    const ImportRecordTable& records() const { return mTable; }
    CCDImportRecordsTableModel* recordsModel() const { return mModel; }

    // Re-reads the shown list after a rebuild.
    void reloadData();
    // The selected rows, ascending.
    QList<int> selectedRows() const;
    // Replaces the selection by the rows and scrolls the first into view.
    void selectRows(const QList<int>& rows);

    // Whether rows may be dragged now (the sheet's rule).
    void setCanDrag(std::function<bool()> canDrag) { mCanDrag = std::move(canDrag); }
    // The sheet moves dragged rows (rows of the shown list) above the drop
    // row (the count: below the last).
    void setRowsDropped(std::function<void(const QList<int>& rows, int dropRow)> dropped)
    {
        mDropped = std::move(dropped);
    }
    // Whether the table takes drops at all (registered for the drag type).
    void setAcceptsRowDrops(bool accepts);
    bool acceptsRowDrops() const { return mAcceptsDrops; }

    // What a drag of the rows carries; null when rows may not be dragged.
    std::unique_ptr<QMimeData> dragPayload(const QList<int>& rows) const;
    // Whether a drop is taken: our own drag of rows, between rows (not onto
    // one), while the table takes drops.
    bool validateDrop(const QMimeData* data, const QObject* source, bool ontoRow) const;
    // The dragged rows a payload names.
    static QList<int> rowsOfPayload(const QMimeData* data);

signals:
    void headerClicked(int column);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ImportRecordTable mTable;
    CCDImportRecordsTableModel* mModel = nullptr;
    std::function<bool()> mCanDrag;
    std::function<void(const QList<int>&, int)> mDropped;
    bool mAcceptsDrops = false;
    // The rows of our own drag while it runs.
    QList<int> mDraggedRows;
};
