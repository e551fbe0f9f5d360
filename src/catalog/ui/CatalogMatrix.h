#pragma once

// The matrix both thumbnail grids of the catalogs stand on (the picture
// catalog and the document galleries' catalog): rows × columns cells of
// 74 × 90 points (the picture cell's size) with 3 points between them and a margin of 2.5 at the left
// and top, inside a scroll area whose width sets the number of columns.
// It keeps the rows, the columns, the selected cell and the action; draws
// the cells a paint event exposes; and tracks a press on a cell: a release
// selects the cell and sends the action through the command router with
// the matrix as sender, a drag hands the cell to the grid's own drag.
//
// The grid keeps the size its cells need, so where the column rule gives
// one column more than the visible width holds, the scroll area scrolls
// horizontally (a grid without rows never does); its vertical scroll bar is always shown, so that the
// visible width, and with it the number of columns, depends on the scroll
// area's width alone.

#include "catalog/ui/CCDPictCell.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QImage;
class QMimeData;
class QPainter;

class CatalogMatrix : public QWidget {
    Q_OBJECT
public:
    static constexpr double cellSpacing = 3.0;
    static constexpr double gridMargin = 2.5;
    static constexpr double columnWidth = CCDPictCell::cellWidth + cellSpacing;
    static constexpr double rowHeight = CCDPictCell::cellHeight + cellSpacing;
    static constexpr int matrixTag = 2;

    // Puts the matrix into the scroll area (its widget) and fits the
    // columns to the area's visible width from then on.
    void attachToScrollView(QScrollArea* scrollArea);
    QScrollArea* scrollView() const { return mScrollArea; }

    // No rows, the same columns, count 0.
    void clearMatrix();
    // The number of cells the last fill filled.
    int imagesCount() const { return m_countImages; }

    // ---- Geometry ----
    // Sets the number of columns for the new width and returns the width.
    double fitMatrixWithSize(QSizeF newSize, QSizeF oldSize, bool liveResize);
    // The column rule every thumbnail grid shares: width / 77 columns, one
    // more when none fit or the rest exceeds 0.4 of a column while the
    // width shrinks or stays (0.5 while it grows); during a live resize the
    // count never grows while the width shrinks, nor shrinks while it grows.
    static int columnsForWidth(double newWidth, double oldWidth, bool liveResize, int current);
    // The size of a grid of rows × columns cells with its margin, a cell's
    // frame in it, and the cell under a point of it (false between and
    // outside cells).
    static QSizeF gridSize(int rows, int columns);
    static QRectF gridCellFrame(int row, int column);
    static bool gridCellAt(QPointF point, int rows, int columns, int* row, int* column);
    // The width of a scroll area (without frame) whose matrix shows that
    // many whole columns beside the vertical scroll bar.
    static int scrollViewWidthForColumns(int columns);
    void sizeToCells();
    QRectF cellFrameAtRow(int row, int column) const;
    // The cell under a point of the widget; false between and outside cells.
    bool getRow(int* row, int* column, QPointF point) const;
    int numberOfRows() const { return mRows; }
    int numberOfColumns() const { return mColumns; }
    int cellCount() const { return mRows * mColumns; }
    // The index of the cell at the row and column; -1 outside the grid.
    int indexAtRow(int row, int column) const;

    // ---- Selection and action ----
    int selectedIndex() const { return mSelected; }
    // Selects the cell (none outside the grid) and describes the selection
    // to the action's receivers.
    void selectCellAtRow(int row, int column);
    // The command a click sends; empty: none.
    void setAction(const QString& command) { mAction = command; }
    const QString& action() const { return mAction; }

protected:
    // Subclasses lay out their first cells (1 row, 2 columns).
    explicit CatalogMatrix(QWidget* parent);

    // ---- What each grid answers of its cells ----
    // The cell list now holds `count` cells, the present ones kept in order.
    virtual void resizeCells(int count) = 0;
    virtual void setCellHighlighted(int index, bool on) = 0;
    // Draws the cell into its frame (loading what it shows when due).
    virtual void drawCell(QPainter& painter, int index, const QRectF& frame) = 0;
    // A release on the cell selects it and sends the action.
    virtual bool cellTakesClick(int index) const = 0;
    // Starts the cell's drag (nothing for a cell that drags nothing);
    // `motion` is the pointer's movement since the press.
    virtual void dragCell(int index, QPointF motion) = 0;
    // Sets the properties the action's receivers read of the sender.
    virtual void describeSelection() { }
    // Before the matrix becomes the scroll area's widget.
    virtual void prepareScrollView(QScrollArea*) { }

    // Rows × columns cells, reusing the present cells in order.
    void renewRows(int rows, int columns);
    void removeRowsFrom(int row);
    static int rowsFor(int count, int columns);
    // The scroll view's hint shows while no cell is filled.
    void updateScrollViewHint();
    // Runs a copy drag of the data with the image held at the hot spot.
    void runDrag(std::unique_ptr<QMimeData> data, const QImage& image, QPoint hotSpot);

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    int m_countImages = 0;

private:
    // The pressed cell is no longer highlighted.
    void endPress(int index);

    int mRows = 0;
    int mColumns = 1;
    int mSelected = -1;
    QString mAction;
    QPointer<QScrollArea> mScrollArea;
    // The scroll area's viewport, whose resizing the columns follow.
    QPointer<QWidget> mViewport;
    // The press being tracked.
    int mPressed = -1;
    QPointF mPressPoint;
};

// A grid's cell at the index; null outside the list.
template <class Cell>
Cell* cellInList(const std::vector<std::unique_ptr<Cell>>& cells, int index)
{
    return index >= 0 && index < int(cells.size()) ? cells[size_t(index)].get() : nullptr;
}

// Resizes a grid's list of cells to `count`, keeping the present ones.
template <class Cell>
void resizeCellList(std::vector<std::unique_ptr<Cell>>& cells, int count)
{
    const size_t n = size_t(std::max(0, count));
    while (cells.size() > n)
        cells.pop_back();
    while (cells.size() < n)
        cells.push_back(std::make_unique<Cell>());
}
