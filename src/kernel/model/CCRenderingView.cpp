// The off-screen rendering view: its modes, its pages, and its PDF and bitmap
// forms.
#include "kernel/model/CCRenderingView.h"

#include "kernel/foundation/PDFPageWriter.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/text/LayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The length of the cut marks' gap before each corner.
constexpr double kCutGap = 4.5;
constexpr double kCutLineWidth = 0.5;
// The largest bitmap side made, in pixels.
constexpr int kMaxBitmapSide = 32768;

// 256 even steps with both ends included: 0 gives 0.0 and 255 gives 1.0, which keeps the value
// inside the range fromRgbF accepts.
double randomUnit()
{
    return (std::rand() % 256) / 255.0;
}

// The components are drawn in separate statements because the order in which call arguments are
// evaluated is not fixed; this way a given random sequence yields red, green, blue and alpha in
// that order. Alpha is random too, so shapes may show through each other.
QColor randomColour()
{
    const double r = randomUnit();
    const double g = randomUnit();
    const double b = randomUnit();
    const double a = randomUnit();
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Widths run from 2 to 11 in whole units.
QPen randomPen()
{
    QPen pen(randomColour());
    pen.setWidthF(std::rand() % 10 + 2);
    return pen;
}

// Even shapes of a random pattern are stroked, odd ones filled.
void strokeOrFill(QPainter* painter, const QPainterPath& path, int i)
{
    if (i % 2 == 0)
        painter->strokePath(path, randomPen());
    else
        painter->fillPath(path, randomColour());
}

// A point of the random curves: -w to w by -h to h.
QPointF randomPoint(int w, int h)
{
    // For w = 100 this gives -100 to 99. Both w and h must be at least 1, or the remainder divides
    // by zero; drawRandom checks that before it calls here.
    const int x = std::rand() % (2 * w) - w;
    const int y = std::rand() % (2 * h) - h;
    return QPointF(x, y);
}

// Refuses NaN and infinity as well as zero and negatives, so a caller may divide by the value.
bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

} // namespace

CCRenderingView::CCRenderingView(NSRect frame)
    : mFrame(frame)
    , mBounds(NSMakeRect(0, 0, frame.size.width, frame.size.height))
{
}

CCRenderingView::CCRenderingView(NSRect frame, const QPainterPath& bezierPath)
    : CCRenderingView(frame)
{
    m_bezierPath = bezierPath;
}

CCRenderingView::CCRenderingView(
    NSRect frame, const LayoutManager* layoutManager, const TextContainer* textContainer, const QColor* fillColor)
    : CCRenderingView(frame)
{
    m_layoutManager = layoutManager;
    m_textContainer = textContainer;
    // The colour is copied, so the caller's may go once the view is made, unlike the layout
    // manager and the container.
    if (fillColor)
        m_textContainerFillColor = *fillColor;
}

CCRenderingView::CCRenderingView(NSRect frame, int randomType)
    : CCRenderingView(frame)
{
    m_randomType = randomType;
    m_resolution = 600;
}

// The settings not named here keep their defaults: no margin, no cut marks and no clip.
CCRenderingView::CCRenderingView(NSRect frame, CFTACoreDoc* document, int rotateMode, bool drawGlyphsPath)
    : CCRenderingView(frame, document, DocumentSettings { .rotateMode = rotateMode, .drawGlyphsPath = drawGlyphsPath })
{
}

CCRenderingView::CCRenderingView(NSRect frame, CFTACoreDoc* document, const DocumentSettings& settings)
    : CCRenderingView(frame)
{
    _document = document;
    m_ftInterface = document;
    m_markerSize = settings.markerSize;
    m_bDrawCutLines = settings.cutLines;
    m_nRotateMode = settings.rotateMode;
    m_drawGlyphsPath = settings.drawGlyphsPath;
    if (settings.clip)
        m_clipPath = *settings.clip;
    m_resolution = 600;
    m_bPrinting = true;
}

CCRenderingView::CCRenderingView(NSRect frame, const ComponentList* components, const ComponentList* backComponents,
    const ListSettings& settings)
    : CCRenderingView(frame)
{
    m_markerSize = settings.markerSize;
    m_components = components;
    m_backComps = backComponents;
    if (settings.clip)
        m_clipPath = *settings.clip;
    m_bDrawCutLines = settings.cutLines;
    m_nRotateMode = settings.rotateMode;
    m_bFitAddressPanel = settings.fitAddressPanel;
    m_bFIMBarcodeDrawing = settings.FIMBarcodeDrawing;
    m_bPrinting = settings.withPrinting;
    m_bDrawBackground = settings.drawBackground;
    // A resolution of 299.9 becomes 299. NaN and infinity become 0, because converting them to int
    // is undefined.
    m_resolution = std::isfinite(settings.imageResolution) ? int(settings.imageResolution) : 0;
    m_ftInterface = settings.ftInterface;
    m_drawGlyphsPath = settings.drawGlyphsPath;
    _scale = settings.scalingFactor;
}

// Drawing depends on this call: listsToDraw takes the document's page from the number kept here.
// The number is not checked against the page count.
NSRect CCRenderingView::rectForPage(int n)
{
    _currPage = n;
    return mBounds;
}

// The range counts from 1 and its end is exclusive, so three sides give location 1, length 3 and
// the pages 1, 2 and 3.
bool CCRenderingView::knowsPageRange(AttributedString::Range* range) const
{
    if (range) {
        range->location = 1;
        range->length = _document ? _document->getSidesCount(false) : 1;
    }
    return true;
}

void CCRenderingView::setMasterComponents(
    const ComponentList* masterComponents, const ComponentList* masterBackComponents)
{
    m_master_Components = masterComponents;
    m_master_BackComps = masterBackComponents;
}

// In list mode the view's own pointers are answered as they stand. In document mode the page's
// lists replace fore and back, while each master list set through setMasterComponents wins over
// the page's own. The two master sides are decided separately, so setting just one leaves the
// other to the document.
PageRenderer::Lists CCRenderingView::listsToDraw() const
{
    PageRenderer::Lists lists { .masterBack = m_master_BackComps,
        .masterFore = m_master_Components,
        .back = m_backComps,
        .fore = m_components };
    if (!_document)
        return lists;
    // The page's own lists always; its master page's where none were set.
    const PageRenderer::Lists page = PageRenderer::pageLists(*_document, _currPage - 1);
    if (!lists.masterBack)
        lists.masterBack = page.masterBack;
    if (!lists.masterFore)
        lists.masterFore = page.masterFore;
    lists.back = page.back;
    lists.fore = page.fore;
    return lists;
}

// The first content found is drawn, in the order lists, path, text, random pattern. The save and
// restore around it keep the clip, pen and shift set below from reaching the caller's painter.
void CCRenderingView::drawRect(QPainter* painter, NSRect rect)
{
    if (!painter)
        return;
    const PageRenderer::Lists lists = listsToDraw();
    painter->save();
    if (!lists.isEmpty()) {
        drawLists(painter, lists);
    } else if (m_bezierPath) {
        clipEvenOdd(painter);
        // A painter without a brush would fill nothing, so black stands in. renderInto already
        // sets a black brush; this matters to callers that use drawRect directly.
        const QBrush current = painter->brush().style() == Qt::NoBrush ? QBrush(Qt::black) : painter->brush();
        painter->fillPath(*m_bezierPath, current);
    } else if (m_textContainer) {
        drawText(painter);
    } else if (m_randomType >= 0 && m_randomType <= 2) {
        drawRandom(painter, rect);
    }
    painter->restore();
}

// Used for the path content alone; lists get their clip through PageRenderer::draw. The fill rule
// is set on a copy, so the kept path stays unchanged, and intersecting means a clip already on the
// painter can only shrink.
void CCRenderingView::clipEvenOdd(QPainter* painter) const
{
    if (!m_clipPath)
        return;
    QPainterPath clip = *m_clipPath;
    clip.setFillRule(Qt::OddEvenFill);
    painter->setClipPath(clip, Qt::IntersectClip);
}

// The margin is taken off both sides and the origin moved to the corner of the remaining area:
// bounds 230 wide with a margin of 9 leave W = 212, starting at x = 0. Content and cut marks both
// count from that corner.
void CCRenderingView::drawLists(QPainter* painter, const PageRenderer::Lists& lists)
{
    const NSRect b = mBounds;
    const double m = m_markerSize;
    const double W = b.size.width - 2.0 * m;
    const double H = b.size.height - 2.0 * m;
    if (m > 0)
        painter->translate(m, m);

    if (_document)
        PageRenderer::refreshFieldValues(*_document, _currPage - 1);
    // The device scale comes from the view's stored resolution, 600 / 72 or about 8.33 in document
    // mode, and not from the resolution handed to bitmapImageRep.
    PageRenderer::draw(painter, lists, NSMakeSize(W, H),
        { .deviceScale = m_resolution / 72.0,
            .forScreen = !m_bPrinting,
            .glyphPaths = m_drawGlyphsPath,
            .rotateMode = m_nRotateMode,
            .contentScale = _scale,
            .clip = m_clipPath ? &*m_clipPath : nullptr,
            .whiteBackground = m_bDrawBackground,
            .FIMBarcode = m_bFIMBarcodeDrawing,
            .container = m_ftInterface });

    // The marks come after the content so that they lie on top of it, and they rely on the shift
    // by the margin made above.
    if (m_bDrawCutLines)
        drawCutMarks(painter, W, H, m);
}

// With m = 18 the upper left horizontal mark runs from x = -18 to -4.5, so it is 13.5 long. The
// flat cap keeps that length exact, where Qt's default square cap would add half the line width at
// each end. The pen stays set on the painter; within the view, drawRect's restore undoes it.
void CCRenderingView::drawCutMarks(QPainter* painter, double W, double H, double m)
{
    QPen pen(Qt::black);
    pen.setWidthF(kCutLineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    const QLineF marks[] = {
        { -m, 0, -kCutGap, 0 },
        { -m, H, -kCutGap, H },
        { W + kCutGap, 0, W + m, 0 },
        { W + kCutGap, H, W + m, H },
        { 0, -m, 0, -kCutGap },
        { W, -m, W, -kCutGap },
        { 0, H + kCutGap, 0, H + m },
        { W, H + kCutGap, W, H + m },
    };
    painter->drawLines(marks, 8);
}

void CCRenderingView::drawText(QPainter* painter)
{
    // The area under the text is the whole view.
    if (m_textContainerFillColor)
        painter->fillRect(toQRectF(mBounds), *m_textContainerFillColor);
    // The fill colour is painted before this test, so a view without a layout manager still shows
    // its background.
    if (!m_layoutManager)
        return;
    const TextStorage* storage = m_layoutManager->textStorage();
    if (!storage)
        return;
    // Run ranges and this glyph range are compared directly below, so both must count in the same
    // numbering.
    const AttributedString::Range glyphs = m_layoutManager->glyphRangeForTextContainer(m_textContainer);
    painter->setPen(Qt::NoPen);
    for (const AttributedString::Run& run : storage->attributedString().runs()) {
        // Glyphs without a font are passed over; each run's glyphs are
        // filled in its colour, black without one.
        if (!run.attributes.font)
            continue;
        // Cuts the run down to the part laid into this container: a run of 10 to 30 against glyphs
        // 0 to 20 leaves 10 to 20, a length of 10. Runs wholly outside give to <= from and are
        // skipped.
        const qsizetype from = std::max(run.range.location, glyphs.location);
        const qsizetype to = std::min(run.range.end(), glyphs.end());
        if (to <= from)
            continue;
        for (const auto& [outline, colour] :
            m_layoutManager->glyphOutlinesForGlyphRange(AttributedString::Range { from, to - from }, QPointF()))
            painter->fillPath(outline, colour);
    }
}

void CCRenderingView::drawRandom(QPainter* painter, NSRect rect) const
{
    // Sizes are truncated, so 0.9 becomes 0 and is caught by the test below, which also protects
    // every remainder by w or h. Only the size of rect counts; its origin is not used.
    const int w = int(rect.size.width);
    const int h = int(rect.size.height);
    // An area under one unit has no room for a random point.
    if (w < 1 || h < 1)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    switch (m_randomType) {
    case 0:
        for (int i = 0; i < 20; ++i) {
            // Position and size are drawn independently, so a rectangle can reach past the area:
            // with w = 100, x = 80 and a width of 60 end at 140. Nothing here clips it.
            const int x = std::rand() % w;
            const int y = std::rand() % h;
            const int rw = std::rand() % w;
            const int rh = std::rand() % h;
            QPainterPath path;
            path.addRect(x, y, rw, rh);
            strokeOrFill(painter, path, i);
        }
        break;
    case 1:
        for (int i = 0; i < 20; ++i) {
            const int cx = std::rand() % w;
            const int cy = std::rand() % h;
            // The radius stays below the shorter side and may be 0.
            const int r = std::rand() % std::min(w, h);
            QPainterPath path;
            path.addEllipse(QPointF(cx, cy), r, r);
            strokeOrFill(painter, path, i);
        }
        break;
    case 2:
        for (int i = 0; i < 10; ++i) {
            // Between 0 and 17 segments, curves at even j and lines at odd: n = 5 gives three
            // curves and two lines.
            const int n = std::rand() % 18;
            // Drawn for each shape although just the filled ones use it. Moving it into that
            // branch would shift the random sequence for everything after it.
            const QPointF end = randomPoint(w, h);
            QPainterPath path(randomPoint(w, h));
            for (int j = 0; j < n; ++j) {
                if (j % 2 == 0) {
                    const QPointF c1 = randomPoint(w, h);
                    const QPointF c2 = randomPoint(w, h);
                    path.cubicTo(c1, c2, randomPoint(w, h));
                } else {
                    path.lineTo(randomPoint(w, h));
                }
            }
            if (i % 2 == 0) {
                painter->strokePath(path, randomPen());
            } else {
                // A filled shape gets one more curve to its end point before it is closed. These
                // control points lie between 0 and twice the size, not around the origin as
                // randomPoint's do.
                const QPointF c1(std::rand() % (2 * w), std::rand() % (2 * h));
                const QPointF c2(std::rand() % (2 * w), std::rand() % (2 * h));
                path.cubicTo(c1, c2, end);
                path.closeSubpath();
                painter->fillPath(path, randomColour());
            }
        }
        break;
    default:
        break;
    }
}

// Painter transforms apply to a point in reverse order of the calls: first the shift by the
// bounds' origin, then the scale from bounds to frame, then the device scale. With a frame 100
// wide, bounds 200 wide starting at 50 and a device scale of 2, x = 150 becomes 100, then 50, then
// 100.
void CCRenderingView::renderInto(QPainter* painter, double deviceScale)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->scale(deviceScale, deviceScale);
    // Bounds without a usable size fall back to a scale of 1, which avoids a division by zero.
    const double sx = positive(mBounds.size.width) ? mFrame.size.width / mBounds.size.width : 1.0;
    const double sy = positive(mBounds.size.height) ? mFrame.size.height / mBounds.size.height : 1.0;
    painter->scale(sx, sy);
    painter->translate(-mBounds.origin.x, -mBounds.origin.y);
    // The platform's current colour at the start of a rendering.
    painter->setPen(Qt::black);
    // The path content is filled with the painter's current brush, so this makes it black.
    painter->setBrush(Qt::black);
    drawRect(painter, mBounds);
    painter->restore();
}

// Each page is made current before it is drawn, so the view is left on the last page afterwards.
// If a page cannot be begun, the pages already written are dropped and the data is empty.
QByteArray CCRenderingView::dataWithPDF()
{
    if (!positive(mFrame.size.width) || !positive(mFrame.size.height))
        return {};
    AttributedString::Range pages;
    knowsPageRange(&pages);
    PDFPageWriter writer;
    for (qsizetype n = pages.location; n < pages.end(); ++n) {
        rectForPage(int(n));
        QPainter* painter = writer.beginPage(toQSizeF(mFrame.size));
        if (!painter)
            return {};
        // PDF pages are measured in points, as the frame is, so no device scale is needed.
        renderInto(painter, 1.0);
    }
    return writer.finish();
}

// A point is 1/72 inch: a frame 612 wide at 150 dots per inch gives 612 × 150 / 72 = 1275 pixels.
QImage CCRenderingView::bitmapImageRep(double resolution)
{
    const double k = positive(resolution) ? resolution / 72.0 : 1.0;
    // Part of a pixel counts as a whole one, so 10.5 gives 11. The small subtraction stops
    // rounding noise from adding a pixel, as 1275.0000000002 would otherwise give 1276.
    const double w = std::ceil(mFrame.size.width * k - 1e-6);
    const double h = std::ceil(mFrame.size.height * k - 1e-6);
    // This must come before the conversion to int: it turns away NaN, infinity and sizes over the
    // limit. A side of exactly 32768 still passes.
    if (!positive(w) || !positive(h) || w > kMaxBitmapSide || h > kMaxBitmapSide)
        return {};
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage holds uninitialised pixels, so it has to be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderInto(&painter, k);
    // The painter is ended by hand because it would otherwise still be active on the image when
    // that is returned.
    painter.end();
    return image;
}
