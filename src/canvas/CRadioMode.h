#pragma once

// The tool palette of the document window's toolbar: one row of six tool
// buttons (33 × 32 points each, no spacing). A click on a button sends its
// tool command through the program's command router to the canvas; a
// double click binds the tool ("bindSelectedRadioMode:"), so that it stays
// after an object has been made. The window keeps the selected button and
// the bound look in step with the canvas's tool.

#include "canvas/CModeCellRow.h"

class CRadioMode : public CModeCellRow {
    Q_OBJECT
public:
    static constexpr int cellWidth = 33;
    static constexpr int cellHeight = 32;
    static constexpr int cellCount = 6;

    explicit CRadioMode(QWidget* parent = nullptr);

    // The cell of the canvas's tool becomes the one on (the line tool 3 is
    // the cell tagged -1); every bound look is cleared.
    void selectCellForTool(int tool);
    // The cell that is on shows the bound look.
    void bindSelectedCell();

    // Where the artwork comes from: the program's images by default; a
    // lookup that answers null images draws nothing.
    static void setImageLookup(CModeCell::ImageLookup lookup);
    static CModeCell::ImageLookup imageLookup();
    // The program's own artwork of a name; null for names it has none of.
    static QImage standardImage(const QString& name);

protected:
    CModeCell::ImageLookup cellImages() const override { return imageLookup(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
