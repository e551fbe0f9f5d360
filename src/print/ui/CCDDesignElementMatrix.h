#pragma once

// The print sheet's palette of the document's design elements: a grid of
// two columns of previews (cells of 100 × 75 points, 3 points apart, the
// frame 6 points larger than the cells), from which an element is dragged
// onto a label of the printed-sheet view. Element i lies in row i / 2,
// column i mod 2; each cell's tool tip is the element's type name.

#include <QWidget>

#include <functional>
#include <vector>

#include "print/ui/CCDDesignElementCell.h"

class CCDDocument;
class QDrag;

class CCDDesignElementMatrix : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 3;
    static constexpr int columns = 2;

    explicit CCDDesignElementMatrix(QWidget* parent = nullptr);

    // Shows the document's elements (not owned): ceil(count / 2) rows.
    void loadDesignElementsFromDocument(CCDDocument* document);
    int numberOfRows() const { return mRows; }
    int cellCount() const { return int(mCells.size()); }
    const CCDDesignElementCell& cellAt(int index) const { return mCells.at(size_t(index)); }
    // The frame of a cell, moved by 3, 3.
    QRect cellFrameAtRow(int row, int column) const;
    // The cell under a point; false when none.
    bool getRow(int* row, int* column, QPoint point) const;
    // The element index of the cell under the point; -1 for none or an
    // empty cell.
    int elementIndexAt(QPoint point) const;
    QString toolTipOfCell(int index) const;
    QSize sizeHint() const override;

    // Runs a drag the palette starts; by default QDrag::exec. Tests
    // replace it to read the drag's data.
    using DragRunner = std::function<void(QDrag*)>;
    void setDragRunner(DragRunner runner) { mDragRunner = std::move(runner); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void sizeToCells();
    void startDrag(int index, QPoint pressed);

    CCDDocument* mDocument = nullptr;
    std::vector<CCDDesignElementCell> mCells;
    QStringList mToolTips;
    int mRows = 3;
    int mPressedIndex = -1;
    QPoint mPressPoint;
    DragRunner mDragRunner;
};
