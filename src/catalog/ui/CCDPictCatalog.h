#pragma once

// The grid of thumbnails every catalog pane shows (clip art, basic shapes,
// user folders, web results, covers): a widget inside a scroll area with
// one CCDPictCell per item. It fills itself from item descriptors and a
// folder, reads each cell's picture only when the cell is first drawn,
// fits its number of columns to its width, and lets the user click a cell
// (its action through the command router: "replaceImage:" or
// "replaceBasicShape:", the catalog as sender) or drag it into a design.
//
// Geometry, columns, selection and the press are the catalogs' matrix's
// (CatalogMatrix): one cell is always selected while there are cells, and a
// new catalog has 1 row and 2 columns.
//
// The twin variant (the second catalog of some browsers) gives web results
// no caption, draws the picture in a 2-point lower area, takes a picture of
// zero width or height as loaded and turns off its scroll view's
// background.

#include "catalog/CatalogItemDescriptor.h"
#include "catalog/ui/CCCatalogScroller.h"
#include "catalog/ui/CCDPictCell.h"
#include "catalog/ui/CatalogMatrix.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <vector>

class CCGoogleSearch;
class CCGoogleSearchItem;
class QMimeData;

class CCDPictCatalog : public CatalogMatrix, public CCCatalogScrollerDelegate {
    Q_OBJECT
public:
    enum class Variant { Standard, Twin };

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

    // attachToScrollView gives the scroll area a catalog scroller as its
    // vertical scroll bar.
    CCCatalogScroller* scroller() const { return mScroller; }

    // ---- Filling ----
    // Fills the grid from the descriptors and their folder. Items whose
    // file is missing, and names that leave the folder (absolute, or with a
    // ".." component, logged), are left out; those after them move up.
    void changeBySearch(const std::vector<CatalogItemDescriptor>& items, const QString& folder);
    // A missing list empties the grid.
    void changeBySearch(const std::vector<CatalogItemDescriptor>* items, const QString& folder);

    // ---- Web results (the actions of a CCGoogleSearch) ----
    // The clear action: itemCount "loading" placeholders.
    void prepareMatrixWithSender(CCGoogleSearch* search);
    // The add action: the result's picture into cell `current`.
    void DynamicAddImage(CCGoogleSearch* search, CCGoogleSearchItem* item);
    // The search stopped: in the first row holding a placeholder, every
    // placeholder is emptied; the rows after it go.
    void clearLoadingCells();

    // ---- Cells ----
    CCDPictCell* cellAtRow(int row, int column) const;
    CCDPictCell* cellAtIndex(int index) const;
    CCDPictCell* selectedCell() const { return cellAtIndex(selectedIndex()); }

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
    void resizeCells(int count) override;
    void setCellHighlighted(int index, bool on) override;
    void drawCell(QPainter& painter, int index, const QRectF& frame) override;
    bool cellTakesClick(int index) const override;
    void dragCell(int index, QPointF motion) override;
    // The canvas reads of its sender the chosen cell's image name and
    // reference (the image itself it finds by its name).
    void describeSelection() override;
    void prepareScrollView(QScrollArea* scrollArea) override;
    bool event(QEvent* event) override;

private:
    struct DragPicture;
    // The picture and name a press on the cell takes.
    DragPicture dragPicture(const CCDPictCell& cell) const;
    std::unique_ptr<QMimeData> basicShapePayload(const CCDPictCell& cell, const DragPicture& picture, QImage* dragImage) const;
    std::unique_ptr<QMimeData> picturePayload(const CCDPictCell& cell, const DragPicture& picture, QImage* dragImage) const;

    CaptionStyle _cellCaptionParagraphStyle;
    bool _bRefLoad = true;
    bool _bAllowLoadWhileScroll = true;
    bool _bAllowToolTips = true;
    int _toolTipFormat = 0;

    Variant mVariant;
    std::vector<std::unique_ptr<CCDPictCell>> mCells;
    QPointer<CCCatalogScroller> mScroller;
};
