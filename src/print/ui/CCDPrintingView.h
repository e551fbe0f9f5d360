#pragma once

// The printed-sheet view: shows a PrintedSheet in the print sheet's scroll
// area (zoom scales its painting; a sheet smaller than the scroll area
// stands centred), takes drops of design elements onto, between and off
// its labels and starts drags of placed elements. Print mode draws nothing
// on screen; the print goes through PrintInfoPrinter.

#include <QWidget>

#include <functional>
#include <memory>

class CCDDocument;
class CCDPaperFormat;
class CCDPrintInfo;
class PrintSheetQuestions;
class PrintedSheet;
class QDrag;
class QScrollArea;

class CCDPrintingView : public QWidget {
    Q_OBJECT
public:
    // The sheet as PrintedSheet makes it; the view takes drops at once.
    CCDPrintingView(PrintSheetQuestions* controller, CCDDocument* document, const CCDPrintInfo& printInfo,
        const CCDPaperFormat* paper, bool vectorPrinting, bool plainPaper, int resolution, int viewMode,
        QWidget* parent = nullptr);
    ~CCDPrintingView() override;

    PrintedSheet& sheet() { return *mSheet; }
    int tag() const;
    // Sets the mode; print and calibration modes size the view to the sheet.
    float setPrintViewMode(int mode);
    // Scales the painting by z inside the scroll area the view sits in,
    // keeping the sheet point at the visible top-left corner in place.
    void setZoom(double z);
    double zoom() const { return mZoom; }
    // The sheet point under a point of the view.
    QPointF sheetPoint(QPointF viewPoint) const;
    // The cursor kind the last drag step asked for (-1: none).
    int dragCursorType() const { return mDragCursor; }
    // Runs a drag the view starts; by default QDrag::exec. Tests replace
    // it to read the drag's data.
    using DragRunner = std::function<void(QDrag*)>;
    void setDragRunner(DragRunner runner) { mDragRunner = std::move(runner); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void resizeToSheet();
    QScrollArea* scrollArea() const;
    void startDrag(QPointF viewPoint);
    // Answers the drag step of an enter or move event.
    void answerDrag(QDropEvent* event);

    std::unique_ptr<PrintedSheet> mSheet;
    double mZoom = 1.0;
    bool mPressed = false;
    QPoint mPressPoint;
    bool mDragFromPalette = false;
    int mDragCursor = -1;
    DragRunner mDragRunner;
};
