#pragma once

#include "formats/ui/CCDLabelCell.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

class QDrag;

// The shape palette of the custom paper-layout editor: a grid of cells
// (110 × 80, spacing 3 across and 5 down, a margin of 4) of three columns,
// each a design-element shape that is dragged onto the sheet view. In
// direct-printing mode it offers the disc only.
class CCDLabelMatrix : public QWidget {
    Q_OBJECT
public:
    static constexpr int cellWidth = 110;
    static constexpr int cellHeight = 80;
    static constexpr int horizontalSpacing = 3;
    static constexpr int verticalSpacing = 5;
    static constexpr int margin = 4;

    explicit CCDLabelMatrix(QWidget* parent = nullptr);

    // Fills the cells for the mode (Algorithms of the palette: the disc
    // alone, or every shape and then the user's custom elements).
    void loadLabelsWithDirectPrinting(bool directPrinting);
    bool isDirectPrinting() const { return _bDirectPrinting; }
    int numberOfRows() const { return _rows; }
    int numberOfColumns() const;
    const CCDLabelCell& cellAt(int row, int column) const;
    // The cell under a point of the widget; false between and beside cells.
    bool getRowColumnForPoint(QPoint point, int* row, int* column) const;
    QRect cellFrameAtRow(int row, int column) const;
    QSize sizeHint() const override;

    // Runs a drag the palette prepared; the default runs it as a copy.
    // Tests look at the drag instead.
    static std::function<void(QDrag*)> dragRunner;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void startDrag();

    bool _bDirectPrinting = false;
    int _rows = 0;
    std::vector<CCDLabelCell> _cells;
    // The press that may become a drag; row -1 for none.
    int _pressRow = -1;
    int _pressColumn = -1;
    QPoint _pressPoint;
};
