// The records table of the import sheets: selection, header clicks and the
// reordering drag.
#include "import/ui/CCDImportRecordsTableView.h"

#include "import/ui/CCDImportRecordsTableModel.h"
#include "platform/PasteboardTypes.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>

#include <algorithm>

// Shows the records in a table whose rows can be reordered by dragging within it. startDrag packs
// the selected row numbers into a payload, the drag events accept it only from this same view and
// between rows, and dropEvent passes the rows and the target position to the mDropped callback.
// The view moves no records itself: once the list has changed, reloadData makes the model read it
// again and sets the sort arrow.
const QString CCDImportRecordsTableView::songsListMimeType
    = PasteboardTypes::mimeTypeForPasteboardType(QStringLiteral("Songs List PasteBoard Type"));

namespace {

// The small system font of the records.
constexpr double kSmallFontPoints = 10.0;
constexpr int kNumberColumnWidth = 36;

} // namespace

CCDImportRecordsTableView::CCDImportRecordsTableView(ImportRecordTable::Setup setup, QWidget* parent)
    : QTableView(parent)
    , mTable(std::move(setup))
{
    setObjectName(QStringLiteral("recordsTable"));
    mModel = new CCDImportRecordsTableModel(&mTable, this);
    setModel(mModel);
    QFont small = font();
    small.setPointSizeF(kSmallFontPoints);
    setFont(small);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CCDImportRecordsTableView::headerClicked);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    setDefaultDropAction(Qt::MoveAction);
    // Must follow setDragDropMode, which turns drops on for this mode; they stay off until
    // setAcceptsRowDrops allows them.
    setAcceptDrops(false);
}

CCDImportRecordsTableView::~CCDImportRecordsTableView() = default;

void CCDImportRecordsTableView::reloadData()
{
    // True only when the columns changed, so widths the user set survive an ordinary reload.
    if (mModel->reload()) {
        // New columns: a narrow number column, the others at their default
        // width.
        if (!mTable.columns().isEmpty() && mTable.columns().first().identifier == QLatin1String("number"))
            horizontalHeader()->resizeSection(0, kNumberColumnWidth);
    }
    if (const std::optional<ImportSortDescriptor>& sort = mTable.sortDescriptor()) {
        const int column = mTable.lastClickedColumn();
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(column, sort->ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

QList<int> CCDImportRecordsTableView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no row order; sorted, a selection of 5, 2, 3 is dragged as 2,
    // 3, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CCDImportRecordsTableView::selectRows(const QList<int>& rows)
{
    QItemSelection selection;
    const int last = mModel->columnCount() - 1;
    // Row numbers outside the model are ignored, so a selection taken before the list shrank can
    // be passed in; an empty list clears the selection.
    for (int row : rows)
        if (row >= 0 && row < mModel->rowCount())
            selection.select(mModel->index(row, 0), mModel->index(row, std::max(0, last)));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (!rows.isEmpty() && rows.first() < mModel->rowCount())
        scrollTo(mModel->index(rows.first(), 0));
}

void CCDImportRecordsTableView::setAcceptsRowDrops(bool accepts)
{
    mAcceptsDrops = accepts;
    setAcceptDrops(accepts);
    // Drag events reach a scroll area through its viewport, so both must agree.
    viewport()->setAcceptDrops(accepts);
}

std::unique_ptr<QMimeData> CCDImportRecordsTableView::dragPayload(const QList<int>& rows) const
{
    // Without a mCanDrag callback dragging is allowed; a null result makes startDrag give up.
    if (rows.isEmpty() || (mCanDrag && !mCanDrag()))
        return nullptr;
    QStringList places;
    for (int row : rows)
        places.append(QString::number(row));
    auto data = std::make_unique<QMimeData>();
    data->setData(songsListMimeType, places.join(QLatin1Char(',')).toLatin1());
    return data;
}

QList<int> CCDImportRecordsTableView::rowsOfPayload(const QMimeData* data)
{
    QList<int> rows;
    if (!data || !data->hasFormat(songsListMimeType))
        return rows;
    // Parts that are negative or not numbers are dropped: "2,x,-1,5" gives 2 and 5.
    for (const QByteArray& part : data->data(songsListMimeType).split(',')) {
        bool ok = false;
        const int row = part.toInt(&ok);
        if (ok && row >= 0)
            rows.append(row);
    }
    return rows;
}

bool CCDImportRecordsTableView::validateDrop(const QMimeData* data, const QObject* source, bool ontoRow) const
{
    // Row numbers have a meaning only in the table they came from, so a payload from another view
    // is refused even with the right type.
    return mAcceptsDrops && !ontoRow && source == this && data && data->hasFormat(songsListMimeType);
}

void CCDImportRecordsTableView::startDrag(Qt::DropActions)
{
    const QList<int> rows = selectedRows();
    std::unique_ptr<QMimeData> data = dragPayload(rows);
    if (!data)
        return;
    // The rows are kept just for the length of the drag, since exec returns only after the drop or
    // a cancel.
    mDraggedRows = rows;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    mDraggedRows.clear();
}

void CCDImportRecordsTableView::dragEnterEvent(QDragEnterEvent* event)
{
    // No place between or on rows is known on entry, so that test is left to dragMoveEvent.
    if (!validateDrop(event->mimeData(), event->source(), false)) {
        event->ignore();
        return;
    }
    QTableView::dragEnterEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CCDImportRecordsTableView::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class runs first because it updates the drop indicator position read next; its own
    // verdict on the event is then replaced.
    QTableView::dragMoveEvent(event);
    const bool onto = dropIndicatorPosition() == QAbstractItemView::OnItem;
    if (!validateDrop(event->mimeData(), event->source(), onto)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void CCDImportRecordsTableView::dropEvent(QDropEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    const DropIndicatorPosition position = dropIndicatorPosition();
    if (!validateDrop(event->mimeData(), event->source(), position == QAbstractItemView::OnItem)) {
        event->ignore();
        return;
    }
    // The target counts gaps in the list as it stands before the move: above row 4 gives 4, below
    // it gives 5, and empty space gives the row count, which is the end.
    int row = mModel->rowCount();
    if (at.isValid() && position == QAbstractItemView::AboveItem)
        row = at.row();
    else if (at.isValid() && position == QAbstractItemView::BelowItem)
        row = at.row() + 1;
    // Reported as a copy, because moving the rows is left to mDropped and the drag's source has
    // nothing to remove.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The rows move in the sheet's source list; the table is rebuilt.
    if (mDropped)
        mDropped(rowsOfPayload(event->mimeData()), row);
}
