#pragma once

#include <QPointF>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <memory>

class CCDCustomPaperFormatEditor;
class CCDPaperFormat;
class QPainter;
class QPrinter;

// The editable sheet of the custom paper-layout editor: the layout's paper
// in white, its labels outlined, the selected one filled with the selection
// colour with its distances from the left and top edges. Labels are picked
// and dragged by the mouse, moved by the arrow keys, turned by the space
// bar and removed by Delete; shapes dropped from the palette become labels.
// The view keeps no layout data of its own: every change goes to the
// editor, which changes the layout and asks the view to show it again.
// One view unit is one point of paper at zoom 1; the sheet is drawn
// through a y-up map (origin at the bottom-left corner).
class CCDCustomPaperView : public QWidget {
    Q_OBJECT
public:
    // The guide texts' size, and the dash of printed outlines.
    static constexpr double distanceFontSize = 15.0;
    static constexpr double printedDashOn = 1.0;
    static constexpr double printedDashOff = 5.0;

    explicit CCDCustomPaperView(CCDCustomPaperFormatEditor* editor, QWidget* parent = nullptr);

    // Shows the editor's layout again: a new layout object clears the
    // selection, an index past the labels too; the size follows the paper.
    void updateView();
    std::shared_ptr<CCDPaperFormat> paperFormat() const { return _paperFormat; }
    int selectedIndex() const { return _selectedIndex; }
    // Takes an index from -1 to the label count less one; ignores others.
    void selectLabelWithIndex(int index);
    // The label under a point in sheet points (y up); -1 for none.
    int labelIndexContainingPoint(QPointF point) const;
    // The map from sheet points to widget pixels at the zoom.
    QTransform sheetToView() const;
    // The point of the widget in sheet points.
    QPointF sheetPoint(QPointF viewPoint) const;

    // The absolute scale the sheet is shown at.
    void setZoom(double zoom);
    double zoom() const { return _zoom; }

    // The distance texts of the selected label ("%.2f %@"), x and y.
    QString distanceText(double points) const;

    // Draws the sheet: on screen with fills, the selection and its guides,
    // or as printed, the outlines dashed and unfilled.
    void drawSheet(QPainter& painter, bool printing) const;
    // Prints the outlines on the layout's paper onto a printer set up for
    // it; false when nothing could be printed.
    bool printOutlines(QPrinter* printer) const;
    // Prints the outlines through the print dialog (the calibration page's
    // printer chooser); false when cancelled or failed.
    bool print();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void drawLabel(QPainter& painter, int index, bool printing) const;
    void drawSelection(QPainter& painter) const;
    // Offers the copy for drag data from the palette, refuses other drags.
    void answerDrag(QDragMoveEvent* event);

    CCDCustomPaperFormatEditor* _paperEditor = nullptr;
    std::shared_ptr<CCDPaperFormat> _paperFormat;
    int _selectedIndex = -1;
    double _zoom = 1.0;
    bool _tracking = false;
    QPointF _previous;
};
