#pragma once

// The printed sheet behind the print preview and the print: the print map
// (which design element lies on which label of a layout, a CD tray or a
// disc, or the elements stacked on plain paper), the automatic and stored
// placement, the rendered images of the placed elements, the hit test and
// the drag-and-drop decisions, and the drawing of the whole sheet onto a
// painter (screen, PDF file or printer). Points, y downward, origin at the
// sheet's top-left corner; on a direct-to-disc layout a label's x and y
// are the disc's centre. Main thread only. The widget that shows it is
// CCDPrintingView (print/ui).

#include "document/CCDPrintInfo.h"
#include "kernel/foundation/NSGeometry.h"
#include "print/CCDPrintingDesignElementContainer.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CCDDocument;
class CCDLabelFormat;
class CCDPaperFormat;
class CCRenderingView;
class CFTCDDocument;
class PrintSheetQuestions;
class QMimeData;
class QPainter;

class PrintedSheet {
public:
    // View modes.
    enum ViewMode { viewModePrint = 0, viewModePreview = 1, viewModeCalibration = 2 };

    // The plain-paper margin above and below the stack (5 mm) and the gap
    // between stacked elements (10 mm), in points.
    static const float plainPaperMargin;
    static const float plainPaperGap;
    // Cut lines: their gap from the corner (2 mm), length and width.
    static const double cutLineGap;
    static constexpr double cutLineLength = 20.0;
    static constexpr double cutLineWidth = 0.5;
    // The dotted mark: width, and its dashes in pen widths (1 on, 5 off).
    static constexpr double dottedMarkWidth = 0.25;
    // The ids of the disc publishers, whose map gets the
    // current element on its first label only.
    static const QString primeraTrayID; // "Primera CD/DVD (CD Tray)"
    static const QString imationTrayID; // "Imation D20 Disc Publisher (CD Tray)"
    static const QString lightScribeFullLabelID; // "LightScribe Full Label"
    // User defaults of the last placement.
    static const QString lastPaperNameKey; // "FTLastPaperName"
    static const QString lastDesignElementsIndexesKey; // "FTLastDesignElementsIndexes"
    // Drag types.
    static const QString designElementType; // "DesignElementPBoardType"
    static const QString designElementIndexType; // "DesignElementIndexPBoardType"
    static const QString designContainerIndexType; // "DesignContainerIndexPBoardType"
    // The sheet's answer to a view.
    static constexpr int sheetTag = 27;

    // A sheet of the print info's paper for the document (not owned; it
    // must outlive the sheet) over a copy of the layout (none: plain paper
    // or an empty sheet), asking `controller` (may be null) for bleed and
    // medium. The mark and mirror choices of the preview start as the print
    // info's; the map is built and rendered.
    PrintedSheet(PrintSheetQuestions* controller, CCDDocument* document, const CCDPrintInfo& printInfo,
        const CCDPaperFormat* paper, bool vectorPrinting, bool plainPaper, int resolution, int viewMode);
    ~PrintedSheet();
    PrintedSheet(const PrintedSheet&) = delete;
    PrintedSheet& operator=(const PrintedSheet&) = delete;

    // Empties the image cache and puts the document's merge fields back
    // (clearObjects); the sheet holds no document afterwards.
    void clearPV();
    void clearObjects();

    // ---- Mode and output settings ----
    // Answers the resolution used in print mode.
    float setPrintViewMode(int mode);
    int viewMode() const { return _viewMode; }
    bool previewMode() const { return _viewMode == viewModePreview; }
    bool calibrationMode() const { return _viewMode == viewModeCalibration; }
    static float resolutionForViewMode(int mode);
    float resolution() const { return _resolution; }
    void setResolution(int dpi) { _resolution = float(dpi); }
    void setDrawCutMarkers(bool flag) { _bDrawCutMarkers = flag; }
    void setDrawDotMarkers(bool flag) { _bDrawDotMarkers = flag; }
    void setVectorPrinting(bool flag) { _bVectorPrinting = flag; }
    void setMirrorImage(bool flag) { _bMirrorImage = flag; }
    bool drawsCutMarkers() const { return _bDrawCutMarkers; }
    bool drawsDotMarkers() const { return _bDrawDotMarkers; }
    bool mirrorsImage() const { return _bMirrorImage; }
    bool vectorPrinting() const { return _bVectorPrinting; }
    void setSinglePaper(bool flag) { _singlePaper = flag; }
    bool isSinglePaper() const { return _singlePaper; }
    // The print info of the print: its printer's calibration and its mark
    // and mirror choices apply outside the preview.
    const CCDPrintInfo& printInfo() const { return mPrintInfo; }
    void setPrintInfo(const CCDPrintInfo& info) { mPrintInfo = info; }
    // The sheet becomes the page of the size type; a Canon CD tray (type
    // 7) with a first label is twice that label's x wide.
    void setPaperSize(int paperSizeType);
    QRectF printRect() const { return _printRect; }
    float bleed() const { return _bleed; }
    const CCDPaperFormat* paper() const { return _paper.get(); }
    CCDDocument* document() const { return _document; }

    // ---- Print map ----
    using Map = std::vector<CCDPrintingDesignElementContainer>;
    const Map& designElementsMap() const { return _designElementsMap; }
    void createDesignElementsMapWithPaperFormat(const CCDPaperFormat* paper);
    void createDesignElementsMapWithDirectPrintingFormat(const CCDPaperFormat* paper);
    void indexingDesignElementsMap();
    void clearDesignElementsMap() { _designElementsMap.clear(); }
    // Both ignore a container index outside the map.
    void addDesignElementIntoMap(int containerIndex, int designElementIndex);
    void removeDesignElementFromMap(int containerIndex);
    // Renders every placed element that has no image yet.
    void processDesignElementsMap();
    void clearImageList() { _imageDictionary.clear(); }
    bool notEmpty() const;
    int currentDesignIndex() const;
    int designElementIndexForLightScribe() const { return firstContainerIndex(); }
    int designElementIndexForLabelFlash() const { return firstContainerIndex(); }
    NSRect designElementRectForLightScribe() const { return firstContainerRect(); }
    NSRect designElementRectForLabelFlash() const { return firstContainerRect(); }
    void assignBleedsSizeWithPaperFormat(const CCDPaperFormat* paper);
    void saveLastPaperPreferences() const;

    // ---- Plain paper ----
    void addDEOnPlainPaper(int designElementIndex);
    void removeDEFromPlainPaper(int containerIndex);
    void replaceDEOnPlainPaper(int containerIndex, int designElementIndex);
    // Whether the element still fits the stack, in place of container
    // `replaceIndex` (-1, or an index outside the map: added).
    bool canAddDesignElementIntoPlainPaper(int designElementIndex, int replaceIndex) const;
    void rearrangeDEsOnPlainPaper();
    // Whether a size does not fit the sheet unturned.
    bool rotateDesignElement(QSizeF size) const;

    // ---- Rendered images ----
    // One placed element's rendering: a bitmap, or the rendering view that
    // draws it as vectors wherever it is placed (text stays text); its size
    // in points (for the view, with the bleed on every side). The view
    // points into the element: the document is not edited while a sheet
    // lives.
    struct RenderedImage {
        QImage bitmap;
        std::shared_ptr<CCRenderingView> view;
        bool isVector = false;
        QSizeF size;
    };
    // Null when the element has none.
    const RenderedImage* cachedImage(int designElementIndex) const;
    // Where an image of the size is drawn in a container of the size,
    // relative to the container's origin; the turned box for an image of
    // the other orientation, the bleed around it.
    QRectF imageRectForImage(QSizeF imageSize, QSizeF containerSize) const;
    // The quarter turn clockwise that lays image rectangle r of a turned
    // element onto its label: (u, v) → (2·r.y + r.h − v, u).
    static QTransform turnTransform(const QRectF& r);
    // The mirror about r's vertical centre line: u → 2·r.x + r.w − u.
    static QTransform mirrorTransform(const QRectF& r);
    // Whether the container's element lies turned on its label.
    bool isTurned(const CCDPrintingDesignElementContainer& container) const;

    // ---- Hit test ----
    // The container's outline in sheet coordinates, at inner bleed 0;
    // none for an empty plain-paper container.
    std::optional<QPainterPath> containerOutline(int containerIndex) const;
    int designContainerIndexByPoint(QPointF point) const;

    // ---- Drag and drop ----
    enum class DragOperation { none, copy, generic, remove };
    // The three values of a drag of a design element; `valid` is false
    // when a type is missing or an index is no decimal text, or names no
    // element (the element) or no container (the source, -1 allowed).
    struct DragPayload {
        bool valid = false;
        int designElementIndex = -1;
        int containerIndex = -1;
    };
    DragPayload dragPayload(const QMimeData* data) const;
    // The drag data of container i's element (none for an empty container).
    std::unique_ptr<QMimeData> mimeDataForContainer(int containerIndex) const;
    static std::unique_ptr<QMimeData> mimeDataForPaletteElement(int designElementIndex);
    // The operation of a drag over the point; sets the highlights and the
    // cursor kind to show (-1 for none). `redraw` tells whether the
    // highlights changed.
    DragOperation dragOperationForDrag(
        const DragPayload& drag, QPointF point, bool fromPalette, int* cursorType, bool* redraw);
    bool performDragOperation(const DragPayload& drag, QPointF point) const;
    void concludeDragOperation(const DragPayload& drag, QPointF point);
    // Clears the highlights; false when none was set. Sets the cursor to
    // show.
    bool draggingExited(bool fromPalette, int* cursorType);
    int highlightedContainer() const { return _hightlightDEIndex; }
    bool isSheetHighlighted() const { return _bHightPrintRect; }

    // ---- Drawing ----
    // Draws the whole sheet. Preview: white ground, outlines, highlights and
    // frame. Other modes: nothing on a screen; on a printer or PDF the
    // sheet moved by the calibration of the print info's printer.
    void draw(QPainter* painter);

private:
    int firstContainerIndex() const;
    NSRect firstContainerRect() const;
    bool isDirectToDisc() const;
    bool fits(QSizeF size) const { return !rotateDesignElement(size); }
    // A label's own size does not fit, its exchanged size does.
    bool isTurnedSize(QSizeF size) const;
    QSizeF elementSize(int designElementIndex) const;
    CFTCDDocument* element(int designElementIndex) const;
    bool placeStoredIndexes();
    std::shared_ptr<CCDLabelFormat> plainPaperLabel(int designElementIndex) const;
    void afterPlainPaperChange();
    // The element's outline in its own rectangle (0, 0, size) grown by the
    // bleed b (inner bleed b), turned when asked.
    std::optional<QPainterPath> elementOutline(int designElementIndex, double b, bool turned) const;
    std::optional<QPainterPath> labelOutline(const CCDLabelFormat& label, QRectF rect, double b) const;
    std::optional<QPainterPath> lightScribeRing(const CCDLabelFormat& label) const;
    QPointF calibrationOffset(const QPainter* painter) const;
    void drawContainer(QPainter* painter, const CCDPrintingDesignElementContainer& container, int index,
        bool cutLines, bool dottedMark, bool mirror);
    void drawImage(QPainter* painter, const CCDPrintingDesignElementContainer& container, const RenderedImage& image,
        bool turned, bool mirror, bool* marksAllowed);
    void drawMarks(QPainter* painter, const CCDPrintingDesignElementContainer& container, bool turned, bool cutLines,
        bool dottedMark) const;
    void drawPreviewOutline(QPainter* painter, const CCDPrintingDesignElementContainer& container, int index,
        bool turned) const;
    // The grey copy of a cached image for a disc-surface medium, made once.
    const QImage& greyCopy(const RenderedImage& image, QImage* store);

    CCDDocument* _document = nullptr;
    Map _designElementsMap;
    std::shared_ptr<CCDPaperFormat> _paper;
    std::map<int, RenderedImage> _imageDictionary;
    PrintSheetQuestions* _printController = nullptr;
    CCDPrintInfo mPrintInfo;
    bool _bDrawCutMarkers = false;
    bool _bDrawDotMarkers = false;
    bool _bVectorPrinting = false;
    bool _bMirrorImage = false;
    int _viewMode = viewModePreview;
    float _resolution = 0.0f;
    QRectF _printRect;
    float _bleed = 0.0f;
    bool _singlePaper = false;
    int _hightlightDEIndex = -1;
    bool _bHightPrintRect = false;
    QImage _lsImage;
    QImage _lfImage;
};
