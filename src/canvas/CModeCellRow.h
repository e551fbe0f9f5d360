#pragma once

// One row of CModeCell buttons of one size, without spacing: what the tool
// palette and the side panel's mode buttons share. A press on an enabled
// cell highlights it while the pointer stays over it; releasing it there
// clicks the cell, which sends the cell's action through the command
// router with the row as sender. A press on a disabled cell, or one let go
// off its cell, clicks nothing. Each cell shows its localized tool tip.

#include "canvas/CModeCell.h"

#include <QList>
#include <QSize>
#include <QWidget>

class CModeCellRow : public QWidget {
    Q_OBJECT
public:
    // One cell's set-up: image, tag, action, tool tip (an English text,
    // localized when shown).
    struct CellEntry {
        const char* image;
        int tag;
        const char* action;
        const char* toolTip;
    };

    // The cells in column order, each `cellSize`; the row takes exactly
    // their size.
    CModeCellRow(const QList<CellEntry>& cells, QSize cellSize, QWidget* parent = nullptr);

    int count() const { return int(mCells.size()); }
    QSize cellSize() const { return mCellSize; }
    const CModeCell& cell(int column) const { return mCells.at(column); }
    CModeCell& cell(int column) { return mCells[column]; }
    // The column of the first cell with the tag; -1 for none.
    int columnOfTag(int tag) const;
    // The cell's frame in the row.
    QRect cellFrame(int column) const;
    // The localized tool tip of a column; empty outside the row.
    QString toolTipOfColumn(int column) const;

    QSize sizeHint() const override;

protected:
    // Where the cells' artwork comes from.
    virtual CModeCell::ImageLookup cellImages() const = 0;
    // A click on an enabled cell: sends its action.
    virtual void cellClicked(int column);
    // Forgets the press being tracked (its release clicks nothing).
    void cancelPress() { mPressed = -1; }
    // The column under a point of the row; -1 outside every cell.
    int columnAt(QPoint point) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QList<CModeCell> mCells;
    QSize mCellSize;
    int mPressed = -1;
};
