#pragma once

// A row of image buttons made of the tool palette's cells (CModeCell), in
// highlight mode and without spacing: the side panel's mode buttons and
// their five-button variant. A click on an enabled cell sends the cell's
// action through the command router with the matrix as sender (its
// "tag" property then holds the clicked cell's tag); which cell is on is
// up to the owner (the matrix never selects on its own).

#include "canvas/CModeCell.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <climits>

class CCDModeCellMatrix : public QWidget {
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
    static constexpr int noTag = INT_MIN;

    CCDModeCellMatrix(const QList<CellEntry>& cells, QSize cellSize, QWidget* parent = nullptr);

    int count() const { return int(mCells.size()); }
    QSize cellSize() const { return mCellSize; }
    const CModeCell& cell(int column) const { return mCells.at(column); }
    CModeCell& cell(int column) { return mCells[column]; }
    QRect cellFrame(int column) const;
    // The localized tool tip of a column; empty outside the row.
    QString toolTipOfColumn(int column) const;
    // The tag of the cell that is on; noTag when none is.
    int selectedTag() const;
    // The tag of the cell last clicked (the sender's tag while its action
    // runs); noTag before any click.
    int clickedTag() const { return mClicked; }
    // Turns on the cell with the tag (every other off); false when no cell
    // has it.
    bool selectCellWithTag(int tag);
    void deselectAllCells();

    // The artwork: the tool palette's backgrounds and the side panel's
    // icons ("import_audio", "import_photo", "import_data", "import_movie",
    // "clipart").
    static QImage modeImage(const QString& name);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int columnAt(QPoint point) const;

    QList<CModeCell> mCells;
    QSize mCellSize;
    int mPressed = -1;
    int mClicked = noTag;
};
