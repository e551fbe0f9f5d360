#pragma once

// The grid of thumbnails every catalog pane shows (clip art, basic shapes,
// user folders, web results, covers): a widget inside a scroll area with
// one CCDPictCell per item. It fills itself from item descriptors and a
// folder, reads each cell's picture only when the cell is first drawn,
// fits its number of columns to its width, and lets the user click a cell
// (its action through the command router: "replaceImage:" or
// "replaceBasicShape:", the catalog as sender) or drag it into a design.
//
// Geometry (points): cells 74 × 90, spacing 3, so one column takes 77; a
// margin of 2.5 at the left and top (every cell frame lies 2.5 further
// right and down, points are moved back before the hit test, and the frame
// is 2.5 larger than the cells need). One cell is always selected while
// there are cells. A new catalog has 1 row and 2 columns.
//
// The twin variant (the second catalog of some browsers) gives web results
// no caption, draws the picture in a 2-point lower area, takes a picture of
// zero width or height as loaded and turns off its scroll view's
// background.

#include "catalog/CatalogItemDescriptor.h"
#include "catalog/ui/CCCatalogScroller.h"
#include "catalog/ui/CCDPictCell.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <vector>

class CCGoogleSearch;
class CCGoogleSearchItem;
class QMimeData;
#include <QScrollArea>

class CCDPictCatalog : public QWidget, public CCCatalogScrollerDelegate {
    Q_OBJECT
public:
    enum class Variant { Standard, Twin };

    static constexpr double cellSpacing = 3.0;
    static constexpr double gridMargin = 2.5;
    static constexpr double columnWidth = CCDPictCell::cellWidth + cellSpacing;
    static constexpr double rowHeight = CCDPictCell::cellHeight + cellSpacing;
    static constexpr int matrixTag = 2;
    // The width of a drag image of a full-size or file picture.
    static constexpr double fullDragImageWidth = 196.0;
    static const QString basicShapesFolderName; // "BasicShapes"
    static const QString replaceImageCommand; // "replaceImage:"
    static const QString replaceBasicShapeCommand; // "replaceBasicShape:"
    static const QString namedImageMimeType; // of "Named Image PasteBoard Type"

    // The caption's paragraph style: left aligned, cut at the tail.
    struct CaptionStyle {
        Qt::Alignment alignment = Qt::AlignLeft;
        Qt::TextElideMode elide = Qt::ElideRight;
    };

    explicit CCDPictCatalog(QWidget* parent = nullptr, Variant variant = Variant::Standard);
    ~CCDPictCatalog() override;

    // Puts the catalog into the scroll area (its widget) with a catalog
    // scroller as its vertical scroll bar, and fits the columns to the
    // area's width from then on.
    void attachToScrollView(QScrollArea* scrollArea);
    QScrollArea* scrollView() const { return mScrollArea; }
    CCCatalogScroller* scroller() const { return mScroller; }

    // ---- Filling ----
    // Fills the grid from the descriptors and their folder. Items whose
    // file is missing, and names that leave the folder (absolute, or with a
    // ".." component, logged), are left out; those after them move up.
    void changeBySearch(const std::vector<CatalogItemDescriptor>& items, const QString& folder);
    // A missing list empties the grid.
    void changeBySearch(const std::vector<CatalogItemDescriptor>* items, const QString& folder);
    // No rows, the same columns, count 0.
    void clearMatrix();
    int imagesCount() const { return m_countImages; }

    // ---- Web results (the actions of a CCGoogleSearch) ----
    // The clear action: itemCount "loading" placeholders.
    void prepareMatrixWithSender(CCGoogleSearch* search);
    // The add action: the result's picture into cell `current`.
    void DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item);
    // The search stopped: in the first row holding a placeholder, every
    // placeholder is emptied; the rows after it go.
    void clearLoadingCells();

    // ---- Geometry ----
    // Sets the number of columns for the new width and returns it.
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
    void sizeToCells();
    QRectF cellFrameAtRow(int row, int column) const;
    // The cell under a point of the widget; false between and outside cells.
    bool getRow(int* row, int* column, QPointF point) const;
    int numberOfRows() const { return mRows; }
    int numberOfColumns() const { return mColumns; }
    CCDPictCell* cellAtRow(int row, int column) const;
    CCDPictCell* cellAtIndex(int index) const;
    int cellCount() const { return int(mCells.size()); }

    // ---- Selection and action ----
    CCDPictCell* selectedCell() const { return cellAtIndex(mSelected); }
    int selectedIndex() const { return mSelected; }
    void selectCellAtRow(int row, int column);
    // "replaceImage:" or "replaceBasicShape:"; empty: none.
    void setAction(const QString& command) { mAction = command; }
    const QString& action() const { return mAction; }

    // ---- Options ----
    void setLoadByReference(bool on) { _bRefLoad = on; }
    bool isLoadByReference() const { return _bRefLoad; }
    void setAllowLoadingWhileScroll(bool on) { _bAllowLoadWhileScroll = on; }
    bool isAllowLoadingWhileScroll() const { return _bAllowLoadWhileScroll; }
    bool allowToolTips() const { return _bAllowToolTips; }
    // 1 once the catalog was filled from a "BasicShapes" folder, else 0.
    int toolTipFormat() const { return _toolTipFormat; }
    const CaptionStyle& getCellCaptionParagraphStyle() const { return _cellCaptionParagraphStyle; }
    bool isTwin() const { return mVariant == Variant::Twin; }
    // True while the user drags the knob of the catalog's scroller.
    bool isTrackingScrollerKnob() const;

    // The artwork records {"Thumb Path", "Image Path"} of the cells: a file
    // reference gives its file, a clip-art name its file in the clip-art
    // folder, web cells and placeholders nothing.
    QList<QVariantMap> getImages() const;

    // ---- Drag ----
    // What a drag of the cell carries, and its drag image: a basic shape as
    // "ProductDocumentType" (one shape's component archive) then its PDF;
    // another picture as its PDF, else TIFF, then (loading by reference)
    // "Named Image PasteBoard Type" with its name. Null for an empty cell or
    // a placeholder.
    std::unique_ptr<QMimeData> dragPayload(const CCDPictCell& cell, QImage* dragImage = nullptr) const;

    void stopTrackingScrollerKnob(CCCatalogScroller* scroller) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct DragPicture;
    // Rows × columns cells, reusing the present cells in order.
    void renewRows(int rows, int columns);
    void removeRowsFrom(int row);
    int rowsFor(int count, int columns) const;
    // The picture and name a press on the cell takes.
    DragPicture dragPicture(const CCDPictCell& cell) const;
    std::unique_ptr<QMimeData> basicShapePayload(const CCDPictCell& cell, const DragPicture& picture, QImage* dragImage) const;
    std::unique_ptr<QMimeData> picturePayload(const CCDPictCell& cell, const DragPicture& picture, QImage* dragImage) const;
    void startDrag(QMouseEvent* event);
    void endPress();
    void updateScrollViewHint();

    CaptionStyle _cellCaptionParagraphStyle;
    int m_countImages = 0;
    bool _bRefLoad = true;
    bool _bAllowLoadWhileScroll = true;
    bool _bAllowToolTips = true;
    int _toolTipFormat = 0;

    Variant mVariant;
    std::vector<std::unique_ptr<CCDPictCell>> mCells;
    int mRows = 1;
    int mColumns = 2;
    int mSelected = 0;
    QString mAction;
    QPointer<QScrollArea> mScrollArea;
    QPointer<CCCatalogScroller> mScroller;
    // The scroll area's viewport, whose resizing the columns follow.
    QPointer<QWidget> mViewport;
    // The press being tracked.
    int mPressed = -1;
    QPointF mPressPoint;
    bool mPressTakesPicture = false;
};
