#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/model/PageRenderer.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>

#include <optional>
#include <vector>

class CFTACoreDoc;
class CFTComponent;
class CFTComponentsInterface;
class LayoutManager;
class QPainter;
class TextContainer;

// The off-screen rendering view: the one way kernel drawing becomes PDF
// data or a bitmap (exports, saving, clipboard and drag images of
// components, paths and text containers, generated pictures). It is made for
// one rendering with a frame and a content and never shown; it draws one of
// five contents:
//   1. a page of a design element (document mode),
//   2. up to four component lists: foreground, background and the two lists
//      of a master page (list mode),
//   3. a path filled in the current colour,
//   4. the glyphs of a text container as filled outlines over an optional
//      fill colour,
//   5. a random pattern of rectangles, circles or curves.
//
// Like a platform view it has a frame (its size is the size of the output,
// in points) and bounds (its own coordinate system, by default the frame's
// size at the origin); the bounds are mapped onto the frame. The view is
// flipped (y grows downward) and opaque.
//
// The design element, the lists, the layout manager and the text container
// are not owned and must outlive the rendering; the view keeps its own
// copies of the clip and the path.
class CCRenderingView {
public:
    using ComponentList = PageRenderer::ComponentList;

    // Plain: page 1, no content.
    explicit CCRenderingView(NSRect frame);
    // Bezier: fills a copy of the path.
    CCRenderingView(NSRect frame, const QPainterPath& bezierPath);
    // Text: the text the layout manager laid into the container, over the
    // fill colour when one is given.
    CCRenderingView(
        NSRect frame, const LayoutManager* layoutManager, const TextContainer* textContainer, const QColor* fillColor);
    // Random pattern of kind 0 (rectangles), 1 (circles) or 2 (curves).
    CCRenderingView(NSRect frame, int randomType);
    // The settings of a document-mode view that its callers choose.
    struct DocumentSettings {
        // Width of the margin kept around the drawing area (for cut marks).
        float markerSize = 0.0f;
        // Cut marks at the corners of the drawing area.
        bool cutLines = false;
        // Quarter turns of the content, 0 to 3.
        int rotateMode = 0;
        // Texts are drawn as glyph outlines.
        bool drawGlyphsPath = false;
        // Clip of the drawing (even-odd rule); copied, none when null.
        const QPainterPath* clip = nullptr;
    };
    // The settings of a list-mode view.
    struct ListSettings {
        float markerSize = 0.0f;
        // Clip of the drawing (even-odd rule); copied, none when null.
        const QPainterPath* clip = nullptr;
        bool cutLines = false;
        int rotateMode = 0;
        // Kept with the view; drawing does not use it.
        bool fitAddressPanel = false;
        // A FIM A postal barcode between the background and the foreground.
        bool FIMBarcodeDrawing = false;
        // The drawing goes to a printer or a file (the drawing service's
        // screen flag off); false draws for the screen.
        bool withPrinting = true;
        // The drawing area is filled white first.
        bool drawBackground = false;
        // Dots per inch, truncated to whole dots; the drawing service's
        // scale is the resolution / 72.
        float imageResolution = 0.0f;
        // The container handed to every component's drawing; none when null.
        const CFTComponentsInterface* ftInterface = nullptr;
        bool drawGlyphsPath = false;
        // Scale of the content about the centre of the drawing area.
        float scalingFactor = 1.0f;
    };

    // Document: the element's pages; resolution 600, printing, no FIM bar
    // code, no white background. Components draw with the element as their
    // container.
    CCRenderingView(NSRect frame, CFTACoreDoc* document, int rotateMode, bool drawGlyphsPath = false);
    CCRenderingView(NSRect frame, CFTACoreDoc* document, const DocumentSettings& settings);
    // List: the two lists (either may be null).
    CCRenderingView(NSRect frame, const ComponentList* components, const ComponentList* backComponents,
        const ListSettings& settings);

    NSRect frame() const { return mFrame; }
    NSRect bounds() const { return mBounds; }
    void setBounds(NSRect bounds) { mBounds = bounds; }
    bool isFlipped() const { return true; }
    bool isOpaque() const { return true; }

    // Makes page n (from 1) current; answers the bounds (one page is the
    // whole view).
    NSRect rectForPage(int n);
    // Pages 1 to the element's page count, or page 1 without an element.
    bool knowsPageRange(AttributedString::Range* range) const;
    void setMasterComponents(const ComponentList* masterComponents, const ComponentList* masterBackComponents);

    // Draws the content into the painter, whose coordinates are the view's
    // bounds coordinates; rect is the area to draw.
    void drawRect(QPainter* painter, NSRect rect);

    // Every page of the view as PDF data (each page the frame's size, in
    // points), written through PDFPageWriter; empty data when the frame is
    // empty or the writing failed.
    QByteArray dataWithPDF();
    // The view at the resolution (dots per inch; 72 when not a positive
    // number), transparent where nothing is drawn; a null image when the
    // frame is empty or the image cannot be made.
    QImage bitmapImageRep(double resolution);

    // The settings, as made.
    int currentPage() const { return _currPage; }
    float markerSize() const { return m_markerSize; }
    int resolution() const { return m_resolution; }
    int rotateMode() const { return m_nRotateMode; }
    float scale() const { return _scale; }
    bool isPrinting() const { return m_bPrinting; }
    bool fitsAddressPanel() const { return m_bFitAddressPanel; }

    // The eight cut marks around a W × H trim area with a bleed of m: 0.5
    // wide in black, each running in the bleed from its outer edge to 4.5
    // points short of the trim corner.
    static void drawCutMarks(QPainter* painter, double W, double H, double m);

private:
    // The bounds mapped onto a device area of the frame's size times the
    // device scale.
    void renderInto(QPainter* painter, double deviceScale);
    // The clip path, if any, under the even-odd rule.
    void clipEvenOdd(QPainter* painter) const;
    // The lists of the current page, or the view's own lists.
    PageRenderer::Lists listsToDraw() const;
    // The lists in the content area inside the marker margin, then the cut
    // marks.
    void drawLists(QPainter* painter, const PageRenderer::Lists& lists);

    void drawText(QPainter* painter);
    void drawRandom(QPainter* painter, NSRect rect) const;

    NSRect mFrame {};
    NSRect mBounds {};
    int _currPage = 1;
    CFTACoreDoc* _document = nullptr;
    const ComponentList* m_components = nullptr;
    const ComponentList* m_backComps = nullptr;
    const ComponentList* m_master_Components = nullptr;
    const ComponentList* m_master_BackComps = nullptr;
    bool m_drawGlyphsPath = false;
    int m_randomType = -1;
    bool m_bDrawCutLines = false;
    int m_nRotateMode = 0;
    bool m_bDrawBackground = false;
    std::optional<QPainterPath> m_clipPath;
    float m_markerSize = 0.0f;
    int m_resolution = 0;
    bool m_bFitAddressPanel = false;
    bool m_bFIMBarcodeDrawing = false;
    bool m_bPrinting = false;
    const CFTComponentsInterface* m_ftInterface = nullptr;
    std::optional<QPainterPath> m_bezierPath;
    const LayoutManager* m_layoutManager = nullptr;
    const TextContainer* m_textContainer = nullptr;
    std::optional<QColor> m_textContainerFillColor;
    float _scale = 1.0f;
};
