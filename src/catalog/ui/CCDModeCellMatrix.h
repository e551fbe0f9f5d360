#pragma once

// A row of image buttons made of the tool palette's cells (CModeCell), in
// highlight mode and without spacing: the side panel's mode buttons and
// their five-button variant. A click on an enabled cell sends the cell's
// action through the command router with the matrix as sender (its
// "tag" property then holds the clicked cell's tag); which cell is on is
// up to the owner (the matrix never selects on its own).

#include "canvas/CModeCellRow.h"

#include <QString>

#include <climits>

class CCDModeCellMatrix : public CModeCellRow {
    Q_OBJECT
public:
    static constexpr int noTag = INT_MIN;

    CCDModeCellMatrix(const QList<CellEntry>& cells, QSize cellSize, QWidget* parent = nullptr);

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

protected:
    CModeCell::ImageLookup cellImages() const override { return &CCDModeCellMatrix::modeImage; }
    // Records the clicked tag, then sends the action.
    void cellClicked(int column) override;

private:
    int mClicked = noTag;
};
