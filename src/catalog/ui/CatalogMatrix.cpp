// The catalogs' matrix: rows and columns, the column rule, the scroll area,
// drawing of the exposed cells, and a press that clicks or drags a cell.
#include "catalog/ui/CatalogMatrix.h"

#include "platform/CommandRouter.h"
#include "widgets/CCScrollViewWithText.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <cmath>

namespace {

// The share of a column by which a width must pass whole columns to give
// one more: growing, and not growing.
constexpr double kGrowingShare = 0.5;
constexpr double kShrinkingShare = 0.4;

// The extent n cells and their spacing take.
double cellsExtent(int n, double cell, double spacing)
{
    // There is one gap fewer than cells: 3 cells of 10 with spacing 2 take 34. Without the test,
    // no cells would give a negative extent.
    return n > 0 ? n * cell + (n - 1) * spacing : 0.0;
}

// Scroll bars as the catalogs have them: the vertical one always there, the
// horizontal one when the grid is wider than the visible width.
void setCatalogScrollBars(QScrollArea* area)
{
    // With the bar permanently there, the visible width does not depend on the number of rows, so
    // a refit that changes the rows cannot upset the width it was made for.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace

CatalogMatrix::CatalogMatrix(QWidget* parent)
    : QWidget(parent)
{
    setProperty("tag", matrixTag);
}

void CatalogMatrix::attachToScrollView(QScrollArea* scrollArea)
{
    mScrollArea = scrollArea;
    if (!scrollArea)
        return;
    // The matrix sets its own size in sizeToCells, so the scroll area must not stretch it.
    scrollArea->setWidgetResizable(false);
    setCatalogScrollBars(scrollArea);
    prepareScrollView(scrollArea);
    // The scroll area owns the matrix from here on.
    scrollArea->setWidget(this);
    mViewport = scrollArea->viewport();
    // The viewport's resizes are what count for the columns; the matrix's own size merely follows
    // its cells.
    mViewport->installEventFilter(this);
    // Not treated as a live resize, so the first fit may go to more or fewer columns than the
    // matrix had.
    fitMatrixWithSize(scrollArea->viewport()->size(), size(), false);
    updateScrollViewHint();
}

int CatalogMatrix::scrollViewWidthForColumns(int columns)
{
    // What a scroll area set up as the catalogs' takes beside its viewport.
    QScrollArea area;
    area.setFrameShape(QFrame::NoFrame);
    setCatalogScrollBars(&area);
    constexpr int kProbeWidth = 1000;
    area.resize(kProbeWidth, kProbeWidth);
    // Measured on an area that is never shown, so it follows the current style: if 985 of the 1000
    // points are left for the viewport, the result is 15.
    const int besideViewport = kProbeWidth - area.maximumViewportSize().width();
    return int(std::ceil(gridSize(1, columns).width())) + besideViewport;
}

void CatalogMatrix::updateScrollViewHint()
{
    // A scroll area of another class has no hint, and the call then does nothing.
    if (auto* view = qobject_cast<CCScrollViewWithText*>(mScrollArea.data()))
        view->setContentEmpty(cellCount() == 0 || m_countImages == 0);
}

// ---- Rows and columns ----

int CatalogMatrix::rowsFor(int count, int columns)
{
    // Rounds up so that a partly filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3
    // = 3 rows.
    return columns > 0 ? (count + columns - 1) / columns : 0;
}

void CatalogMatrix::renewRows(int rows, int columns)
{
    mRows = std::max(0, rows);
    // At least one column remains even in an empty grid, because the click code divides by
    // mColumns.
    mColumns = std::max(1, columns);
    resizeCells(cellCount());
    // -1 stands for no selection and is kept for an empty grid. Otherwise a selection still in
    // range keeps its index, and one out of range moves to the first cell.
    if (cellCount() == 0)
        mSelected = -1;
    else if (mSelected < 0 || mSelected >= cellCount())
        mSelected = 0;
}

void CatalogMatrix::removeRowsFrom(int row)
{
    // Can only shorten the grid: a row at or past the end changes nothing, and a negative one
    // removes all rows.
    if (row < mRows)
        renewRows(std::max(0, row), mColumns);
}

void CatalogMatrix::clearMatrix()
{
    renewRows(0, mColumns);
    sizeToCells();
    // The count has to go to zero as well, or the next change of columns in fitMatrixWithSize
    // would work out rows from it and bring cells back.
    m_countImages = 0;
    updateScrollViewHint();
    update();
}

int CatalogMatrix::indexAtRow(int row, int column) const
{
    if (row < 0 || row >= mRows || column < 0 || column >= mColumns)
        return -1;
    // Cells are numbered row by row: row 2, column 1 in a grid of 3 columns is cell 7.
    return row * mColumns + column;
}

void CatalogMatrix::selectCellAtRow(int row, int column)
{
    // A position outside the grid leaves the selection alone, though it is still described and
    // redrawn.
    if (const int index = indexAtRow(row, column); index >= 0)
        mSelected = index;
    describeSelection();
    update();
}

// ---- Geometry ----

int CatalogMatrix::columnsForWidth(double newWidth, double oldWidth, bool liveResize, int current)
{
    const double w = newWidth;
    const bool grew = oldWidth < w;
    const double share = grew ? kGrowingShare : kShrinkingShare;
    int k = int(w / columnWidth);
    // Gives at least one column however narrow the width is, and one more when the rest beyond the
    // whole columns exceeds the share.
    if (k == 0 || w - columnWidth * k > columnWidth * share)
        ++k;
    // During a live resize the count may move only in the direction of the drag. Shrinking to 3.45
    // columns with 3 showing would give 4 by the share alone; the minimum keeps it at 3.
    if (liveResize) {
        if (grew)
            k = std::max(k, current);
        else
            k = std::min(k, current);
    }
    return k;
}

QSizeF CatalogMatrix::gridSize(int rows, int columns)
{
    // The margin is added once per direction, matching gridCellFrame, which puts it before the
    // first column and row.
    return QSizeF(cellsExtent(columns, CCDPictCell::cellWidth, cellSpacing) + gridMargin,
        cellsExtent(rows, CCDPictCell::cellHeight, cellSpacing) + gridMargin);
}

double CatalogMatrix::fitMatrixWithSize(QSizeF newSize, QSizeF oldSize, bool liveResize)
{
    const double w = newSize.width();
    const int k = columnsForWidth(w, oldSize.width(), liveResize, mColumns);
    if (k != mColumns) {
        // The rows come from the number of pictures, not from the old rows: 7 pictures going from
        // 3 columns to 2 need 4 rows.
        renewRows(rowsFor(m_countImages, k), k);
        sizeToCells();
        resize(int(std::ceil(w)), height());
    }
    sizeToCells();
    update();
    return w;
}

void CatalogMatrix::sizeToCells()
{
    const QSizeF grid = gridSize(mRows, mColumns);
    resize(int(std::ceil(grid.width())), int(std::ceil(grid.height())));
    // A grid without rows shows nothing to scroll to.
    const Qt::ScrollBarPolicy across = mRows > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    // Set only on a difference, since a new policy makes the area lay itself out again, which may
    // resize the viewport and lead back here through eventFilter.
    if (mScrollArea && mScrollArea->horizontalScrollBarPolicy() != across)
        mScrollArea->setHorizontalScrollBarPolicy(across);
}

QRectF CatalogMatrix::gridCellFrame(int row, int column)
{
    return QRectF(column * columnWidth + gridMargin, row * rowHeight + gridMargin, CCDPictCell::cellWidth,
        CCDPictCell::cellHeight);
}

QRectF CatalogMatrix::cellFrameAtRow(int row, int column) const
{
    return gridCellFrame(row, column);
}

bool CatalogMatrix::getRow(int* row, int* column, QPointF point) const
{
    return gridCellAt(point, mRows, mColumns, row, column);
}

bool CatalogMatrix::gridCellAt(QPointF point, int rows, int columns, int* row, int* column)
{
    const QPointF p = point - QPointF(gridMargin, gridMargin);
    // Must come before the conversion to int, which cuts toward zero and would turn a point just
    // inside the margin into column or row 0.
    if (p.x() < 0 || p.y() < 0)
        return false;
    const int c = int(p.x() / columnWidth);
    const int r = int(p.y() / rowHeight);
    if (c >= columns || r >= rows)
        return false;
    // A point in the gap right of or below a cell hits nothing. On every failure the caller's row
    // and column stay untouched.
    if (p.x() - c * columnWidth >= CCDPictCell::cellWidth || p.y() - r * rowHeight >= CCDPictCell::cellHeight)
        return false;
    // Either output may be null if the caller does not need it.
    if (row)
        *row = r;
    if (column)
        *column = c;
    return true;
}

// ---- Drawing ----

bool CatalogMatrix::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mViewport.data() && mViewport && event->type() == QEvent::Resize) {
        const auto* resized = static_cast<QResizeEvent*>(event);
        // After the framework's resizing: fit to the visible width, as a
        // live resize once there was a size before.
        fitMatrixWithSize(resized->size(), resized->oldSize(), resized->oldSize().isValid());
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogMatrix::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect exposed = event->rect();
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            const QRectF frame = cellFrameAtRow(r, c);
            if (frame.intersects(exposed))
                drawCell(painter, r * mColumns + c, frame);
        }
    }
}

// ---- Click and drag ----

void CatalogMatrix::mousePressEvent(QMouseEvent* event)
{
    int r = 0;
    int c = 0;
    // Another button, or a press beside the cells, drops any earlier press, so a later move or
    // release starts nothing.
    if (event->button() != Qt::LeftButton || !getRow(&r, &c, event->position())) {
        mPressed = -1;
        QWidget::mousePressEvent(event);
        return;
    }
    mPressed = r * mColumns + c;
    mPressPoint = event->position();
    setCellHighlighted(mPressed, true);
    update(cellFrameAtRow(r, c).toAlignedRect());
}

void CatalogMatrix::mouseMoveEvent(QMouseEvent* event)
{
    if (mPressed < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF motion = event->position() - mPressPoint;
    // The sum of both distances counts, so moving 6 across and 5 down is 11 and starts a drag when
    // the start distance is 10.
    if (motion.manhattanLength() < QApplication::startDragDistance())
        return;
    // The cell stays highlighted while it is dragged; the drag ends the
    // press.
    const int pressed = mPressed;
    // Cleared before the drag, which runs its own event loop: mouse events arriving meanwhile must
    // not find a press and start a second drag or a click.
    mPressed = -1;
    dragCell(pressed, motion);
    endPress(pressed);
}

void CatalogMatrix::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || mPressed < 0) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The place of the release is not looked at: short of a drag, the cell that was pressed gets
    // the click even if the pointer has slipped off it.
    const int pressed = mPressed;
    mPressed = -1;
    endPress(pressed);
    if (!cellTakesClick(pressed))
        return;
    // The selection changes before the action runs, so a command that asks the matrix for its
    // selection finds the clicked cell.
    selectCellAtRow(pressed / mColumns, pressed % mColumns);
    if (!mAction.isEmpty())
        CommandRouter::shared().perform(mAction, this);
}

void CatalogMatrix::endPress(int index)
{
    // The grid may have been rebuilt with fewer cells since the press, above all during a drag, so
    // the index is checked again.
    if (index >= 0 && index < cellCount()) {
        setCellHighlighted(index, false);
        update(cellFrameAtRow(index / mColumns, index % mColumns).toAlignedRect());
    }
}

void CatalogMatrix::runDrag(std::unique_ptr<QMimeData> data, const QImage& image, QPoint hotSpot)
{
    auto* drag = new QDrag(this);
    // The drag object takes over the data, hence the release from the unique pointer.
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(hotSpot);
    }
    // Returns when the drag has ended. Only copying is offered, so a drop target cannot ask for
    // the picture to be moved out of the catalog.
    drag->exec(Qt::CopyAction);
}
