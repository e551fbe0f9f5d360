/*
 * Draws lines, rectangles, rotated and mirrored figures, a loading placeholder and hint boxes
 * through a painter set from outside. Coordinates are design units; the device scale is used to
 * snap them to the pixel grid and to give some parts a fixed size in pixels. Colour usually
 * travels through the painter: a method first sets it there, and strokePen or fillPath then picks
 * it up, so that order matters. Figures get one combined transform, mirrored first and then
 * turned. Without a painter nothing is drawn.
 */
#include "kernel/foundation/CDDDrawer.h"

#include "kernel/foundation/DrawingMemo.h"

#include "kernel/foundation/FloatGeometryHelpers.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "platform/Localization.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

// The platform's default miter limit of a path.
constexpr double kDefaultMiterLimit = 10.0;

// Rounds x to device pixels at scale s, halves up.
double snapped(double v, double s)
{
    return std::floor((v + 0.5) * s) / s;
}

QImage makeLoadingImage()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(15); // design units are points
    const QString text = Localization::text("Loading") + QStringLiteral("...");
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
    const int w = int(std::ceil(size.width()));
    // Rounded up so that a fractional text size does not cut off the last column or row. An empty
    // text gives no image, which loadingImage turns into a null pointer.
    const int h = int(std::ceil(size.height()));
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    // Our images are stored top row first, so the text is drawn upright
    // without the vertical mirror a bottom-up image would need.
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.0f, 0.0f, 1.0f, 1.0f));
    painter.drawText(QRectF(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    return image;
}

} // namespace

CDDDrawer::CDDDrawer(bool screen)
    : mbScreen(screen)
    , mParagraphStyle(std::make_unique<ParagraphStyle>())
{
    mParagraphStyle->alignment = ParagraphStyle::LeftAlignment;
    mParagraphStyle->lineBreakMode = ParagraphStyle::TruncatingTail;
}

CDDDrawer::~CDDDrawer() = default;

void CDDDrawer::setPainter(QPainter* painter)
{
    // Null is allowed and turns the drawing methods into no-ops. The painter has to outlive its
    // use here, as only the pointer is kept.
    mPainter = painter;
}

QPainter* CDDDrawer::painter() const
{
    return mPainter;
}

double CDDDrawer::deviceScale() const
{
    // A zero, negative or non-finite scale counts as 1, because the callers divide by the result.
    return std::isfinite(mdScale) && mdScale > 0.0 ? mdScale : 1.0;
}

// ---- Snapping and adjustment ----------------------------------------------

void CDDDrawer::SnapRect(double* x, double* y, double* w, double* h) const
{
    // Null arguments are skipped, and a size is changed only together with its origin. The origin
    // has to be snapped first, as the far edge is computed from it: at scale 1, x 1.4 and w 2.3
    // give x 1, then the edge 3.3 goes to 3 and w becomes 2.
    const double s = deviceScale();
    if (x)
        *x = snapped(*x, s);
    if (y)
        *y = snapped(*y, s);
    // The width is added to the snapped origin and rounded by the same rule
    // as a coordinate.
    if (x && w)
        *w = snapped(*x + *w, s) - *x;
    if (y && h)
        *h = snapped(*y + *h, s) - *y;
}

void CDDDrawer::SnapRect(float* x, float* y, float* w, float* h) const
{
    double dx = x ? *x : 0.0;
    double dy = y ? *y : 0.0;
    double dw = w ? *w : 0.0;
    double dh = h ? *h : 0.0;
    // Null pointers are passed on as null, not as the zeros held in the copies, so a size given
    // without its origin stays as it is here too.
    SnapRect(x ? &dx : nullptr, y ? &dy : nullptr, w ? &dw : nullptr, h ? &dh : nullptr);
    if (x)
        *x = float(dx);
    if (y)
        *y = float(dy);
    if (w)
        *w = float(dw);
    if (h)
        *h = float(dh);
}

void CDDDrawer::adjustPositionAndWidth(float& position, float& width) const
{
    // The width is made positive and, above one pixel, rounded to whole pixels; its parity then
    // decides where the position goes. At scale 1, position 10.3 with width 2.6 becomes 11 with
    // width 3, and with width 2 it becomes 10.5. Widths below one pixel keep their value and are
    // placed like odd ones.
    const double s = deviceScale();
    double pixels = std::fabs(double(width) * s);
    if (pixels > 1.0)
        pixels = std::round(pixels);
    double p = double(position) * s;
    if (pixels < 1.0 || (long long)(pixels) % 2 == 1)
        p = std::floor(p) + 1.0;
    else
        p = std::floor(p) + 0.5;
    position = float(p / s);
    width = float(pixels / s);
}

NSRect CDDDrawer::peAdjusting(NSRect r) const
{
    // The leading "::" is needed: without it the name would find this member, which takes no
    // scale.
    return ::peAdjusting(r, deviceScale());
}

// ---- Painting helpers ------------------------------------------------------

QTransform CDDDrawer::mirrorTransform(double x, double y, double w, double h, bool flipX, bool flipY)
{
    // Mirrors within the rectangle, so it maps onto itself. QTransform applies the step added last
    // first: a point is shifted, then negated. With x 10 and w 20, the point 12 becomes 12 - 40 =
    // -28 and then 28.
    QTransform t;
    t.scale(flipX ? -1.0 : 1.0, flipY ? -1.0 : 1.0);
    if (flipY)
        t.translate(0.0, -(2.0 * y + h));
    if (flipX)
        t.translate(-(2.0 * x + w), 0.0);
    return t;
}

QTransform CDDDrawer::figureTransform(double x, double y, double w, double h, double angle, bool flipX, bool flipY)
{
    // Each step acts on a point before the ones set up ahead of it: a point
    // of the outline is mirrored first, then turned about the centre.
    QTransform t;
    if (angle != 0.0) {
        const float cx = float(x + w / 2.0);
        const float cy = float(y + h / 2.0);
        t.translate(cx, cy);
        t.rotateRadians(angle);
        t.translate(-cx, -cy);
    }
    // In a QTransform product the left operand acts first, so swapping the two would mirror the
    // figure after it was turned and reverse the direction of the turn for a single flip. The
    // angle is in radians.
    return mirrorTransform(x, y, w, h, flipX, flipY) * t;
}

QPen CDDDrawer::strokePen(const CDDPen* pen, double miterLimit) const
{
    // The colour comes from the painter's current pen, so callers that were given a colour must
    // set it on the painter before they ask for the stroke.
    return strokePen(pen, miterLimit, mPainter ? mPainter->pen().color() : QColor(Qt::black));
}

QPen CDDDrawer::strokePen(const CDDPen* pen, double miterLimit, const QColor& colour)
{
    QPen stroke(colour);
    // One unit is the width when no pen is given; a pen may replace it. Cap and join are set after
    // the pen so that these strokes end flat and have mitered corners whatever the pen did.
    stroke.setWidthF(1.0);
    if (pen)
        pen->set(stroke);
    stroke.setCapStyle(Qt::FlatCap);
    stroke.setJoinStyle(Qt::MiterJoin);
    // Qt measures the miter from the joint, the platform over the whole
    // miter length: half the platform's number gives the same cut-off.
    stroke.setMiterLimit(miterLimit / 2.0);
    return stroke;
}

void CDDDrawer::strokePath(const QPainterPath& path, const QPen& pen) const
{
    if (mPainter)
        mPainter->strokePath(path, pen);
}

void CDDDrawer::fillPath(const QPainterPath& path) const
{
    if (!mPainter)
        return;
    // A painter that was never given a fill colour fills in the platform's
    // default, black.
    const QBrush brush = mPainter->brush().style() == Qt::NoBrush ? QBrush(Qt::black) : mPainter->brush();
    mPainter->fillPath(path, brush);
}

// ---- Figures ---------------------------------------------------------------

void CDDDrawer::StrokeAndFillFigure(QPainterPath* path, double x, double y, double w, double h, double angle,
    const CDDColor* strokeColor, const CDDPen* pen, const CDDColor* fillColor, bool flipX, bool flipY,
    DrawingMemo* memo)
{
    if (!mPainter || !path)
        return;
    // A missing colour, or a colour object that holds none, leaves out the fill or the stroke. The
    // colours go into the figure directly, so the painter's own pen and brush are not touched.
    DrawingMemo::Figure figure { *path, figureTransform(x, y, w, h, angle, flipX, flipY), std::nullopt, std::nullopt };
    if (fillColor && fillColor->getData())
        figure.fill = QBrush(*fillColor->getData());
    if (strokeColor && strokeColor->getData())
        figure.stroke = strokePen(pen, 25.0, *strokeColor->getData());
    // The fill is painted first and the stroke over it, so the inner half of the outline stays
    // visible. The function refers to the local figure and must not be kept after this call
    // returns.
    const auto paint = [this, &figure] {
        mPainter->save();
        mPainter->setTransform(figure.local, true);
        if (figure.fill)
            mPainter->fillPath(figure.path, *figure.fill);
        if (figure.stroke)
            mPainter->strokePath(figure.path, *figure.stroke);
        mPainter->restore();
    };
    if (memo)
        memo->draw(mPainter, figure, paint);
    else
        paint();
}

void CDDDrawer::DrawFigure(QPainterPath* path, double x, double y, double w, double h, double angle,
    const CDDColor* color, const CDDPen* pen, bool flipX, bool flipY)
{
    if (!mPainter || !path)
        return;
    // The colour is set before the painter's state is saved, so it stays on the painter
    // afterwards. It also has to come before strokePen, which reads it from there.
    if (color)
        color->set(mPainter);
    const QPen stroke = strokePen(pen, 25.0);
    mPainter->save();
    mPainter->setTransform(figureTransform(x, y, w, h, angle, flipX, flipY), true);
    // The pen decides the kind of drawing: with one the outline is only stroked, without one it is
    // only filled.
    if (pen)
        strokePath(*path, stroke);
    else
        fillPath(*path);
    mPainter->restore();
}

bool CDDDrawer::IsPointInPath(
    QPainterPath* path, double px, double py, double x, double y, double w, double h, bool flipX, bool flipY) const
{
    if (!path)
        return false;
    // The mirrored outline replaces the caller's path, so each call needs an outline that is not
    // mirrored yet. No rotation is applied; for a turned figure the point must already be given in
    // unturned coordinates.
    if (flipX || flipY)
        *path = mirrorTransform(x, y, w, h, flipX, flipY).map(*path);
    return path->contains(QPointF(px, py));
}

void CDDDrawer::DrawSeparator(double x, double y, double w, double h, double angle, int kind, const CDDColor* color,
    const CDDPen* pen, bool flipX, bool flipY)
{
    if (!mPainter)
        return;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Kinds 0 and 1 are the horizontal and vertical centre lines of the rectangle, 2 and 3 its
    // diagonals.
    switch (kind) {
    case 0:
        x1 = float(x), y1 = float(y + h / 2.0), x2 = float(x + w), y2 = float(y + h / 2.0);
        break;
    case 1:
        x1 = float(x + w / 2.0), y1 = float(y), x2 = float(x + w / 2.0), y2 = float(y + h);
        break;
    case 2:
        x1 = float(x), y1 = float(y), x2 = float(x + w), y2 = float(y + h);
        break;
    case 3:
        x1 = float(x + w), y1 = float(y), x2 = float(x), y2 = float(y + h);
        break;
    default:
        // Only the four directions of a separator are defined.
        return;
    }
    // Both ends are snapped before the transform applies, in the rectangle's own coordinates. For
    // kind 0 with y 0 and h 41 at scale 1, both ends go from 20.5 to 21, so the line stays level.
    SnapRect(&x1, &y1, static_cast<float*>(nullptr), nullptr);
    SnapRect(&x2, &y2, static_cast<float*>(nullptr), nullptr);
    mPainter->save();
    mPainter->setTransform(figureTransform(x, y, w, h, angle, flipX, flipY), true);
    if (color)
        color->set(mPainter);
    QPainterPath segment;
    segment.moveTo(x1, y1);
    segment.lineTo(x2, y2);
    strokePath(segment, strokePen(pen, kDefaultMiterLimit));
    mPainter->restore();
}

// ---- Lines and rectangles --------------------------------------------------

void CDDDrawer::StrokeLine(
    double x1, double y1, double x2, double y2, const CDDColor* color, const CDDPen* pen, double angle)
{
    if (!mPainter)
        return;
    mPainter->save();
    SnapRect(&x1, &y1, static_cast<double*>(nullptr), nullptr);
    SnapRect(&x2, &y2, static_cast<double*>(nullptr), nullptr);
    // The line turns about its own midpoint, taken from the snapped ends. Snapping comes first, so
    // the ends of a turned line need not lie on the pixel grid.
    if (angle != 0.0) {
        const double mx = x1 + (x2 - x1) / 2.0;
        const double my = y1 + (y2 - y1) / 2.0;
        QTransform t;
        t.translate(mx, my);
        t.rotateRadians(angle);
        t.translate(-mx, -my);
        mPainter->setTransform(t, true);
    }
    if (color)
        color->set(mPainter);
    QPainterPath line;
    line.moveTo(float(x1), float(y1));
    line.lineTo(float(x2), float(y2));
    strokePath(line, strokePen(pen, kDefaultMiterLimit));
    mPainter->restore();
}

void CDDDrawer::StrokeVerticalLine(double x, double y1, double y2, const CDDColor* color, const CDDPen* pen)
{
    // The line takes its width from the pen; there is nothing to draw
    // without one.
    if (!mPainter || !pen)
        return;
    // Only x is snapped; the two ends keep their exact position. The colour set next stays on the
    // painter, as this method does not save its state.
    SnapRect(&x, static_cast<double*>(nullptr), nullptr, nullptr);
    if (color)
        color->set(mPainter);
    // The style is forced to 0 on a copy, because the caller's pen is const and may be in use
    // elsewhere.
    CDDPen solid(*pen);
    solid.mStyle = 0;
    QPainterPath line;
    line.moveTo(float(x), float(std::min(y1, y2)));
    line.lineTo(float(x), float(std::max(y1, y2)));
    strokePath(line, strokePen(&solid, kDefaultMiterLimit));
}

void CDDDrawer::StrokeHorizontalLine(double x1, double x2, double y, const CDDColor* color, const CDDPen* pen)
{
    if (!mPainter || !pen)
        return;
    // The counterpart of StrokeVerticalLine: here y is snapped and the ends are put in order of x.
    SnapRect(static_cast<double*>(nullptr), &y, nullptr, nullptr);
    if (color)
        color->set(mPainter);
    CDDPen solid(*pen);
    solid.mStyle = 0;
    QPainterPath line;
    line.moveTo(float(std::min(x1, x2)), float(y));
    line.lineTo(float(std::max(x1, x2)), float(y));
    strokePath(line, strokePen(&solid, kDefaultMiterLimit));
}

void CDDDrawer::StrokeRect(double x, double y, double w, double h, const CDDColor* color, const CDDPen* pen)
{
    if (!mPainter)
        return;
    // Origin and size are snapped together so that all four edges end up on the same grid.
    SnapRect(&x, &y, &w, &h);
    if (color)
        color->set(mPainter);
    strokePath(PathRect(x, y, w, h), strokePen(pen, kDefaultMiterLimit));
}

void CDDDrawer::drawLine(NSPoint from, NSPoint to, float width, const CDDColor* color) const
{
    if (!mPainter)
        return;
    if (color)
        color->set(mPainter);
    QPainterPath line;
    line.moveTo(toQPointF(from));
    line.lineTo(toQPointF(to));
    QPen stroke = strokePen(nullptr, kDefaultMiterLimit);
    // A negative width counts by its amount. A width that is not finite becomes 0, which Qt
    // strokes as a hairline one device pixel wide.
    stroke.setWidthF(std::isfinite(width) ? std::fabs(width) : 0.0);
    strokePath(line, stroke);
}

void CDDDrawer::peAxisLine(axis a, float p1, float w1, float k1, float p2, float w2, float k2, float position,
    float width, const CDDColor* color) const
{
    if (a != axisX && a != axisY) {
        qWarning().noquote() << QStringLiteral("%1 is unhandled value of type axis").arg(int(a));
        return;
    }
    // The parameters are copies, so adjusting them here does not reach the caller. Each end is
    // moved by a multiple of its own adjusted width: at scale 1, p1 10.3, w1 2 and k1 -0.5 give
    // 10.5 - 1 = 9.5.
    adjustPositionAndWidth(p1, w1);
    adjustPositionAndWidth(p2, w2);
    adjustPositionAndWidth(position, width);
    const float from = p1 + k1 * w1;
    const float to = p2 + k2 * w2;
    if (a == axisX)
        drawLine(NSPoint { from, position }, NSPoint { to, position }, width, color);
    else
        drawLine(NSPoint { position, from }, NSPoint { position, to }, width, color);
}

void CDDDrawer::peStrokRect(NSRect r, float width, const CDDColor* color) const
{
    // Four axis lines that cover every corner exactly once.
    const float x = r.origin.x;
    const float y = r.origin.y;
    const float W = r.size.width;
    const float H = r.size.height;
    const float half = width / 2.0f;
    // The calls go round the rectangle, along y, x + W, y + H and x. Each line stops short of the
    // corner at which the next one starts, which matters for translucent colours, where a double
    // stroke would show.
    peAxisLine(axisX, x - half, width, -0.5f, x + W - half, width, -0.5f, y, width, color);
    peAxisLine(axisY, y - half, width, -0.5f, y + H - half, width, -0.5f, x + W, width, color);
    peAxisLine(axisX, x + W + half, width, 0.5f, x + half, width, 0.5f, y + H, width, color);
    peAxisLine(axisY, y + H + half, width, 0.5f, y + half, width, 0.5f, x, width, color);
}

// ---- Placeholder and hint --------------------------------------------------

const QImage* CDDDrawer::loadingImage()
{
    // Made on the first call and kept until the program ends, so the pointer is not the caller's
    // to delete and the text keeps the language of that first call. A failed attempt is remembered
    // as well and is not repeated.
    static const std::optional<QImage> image = [] {
        QImage made = makeLoadingImage();
        return made.isNull() ? std::optional<QImage>() : std::optional<QImage>(made);
    }();
    return image ? &*image : nullptr;
}

NSSize CDDDrawer::loadingImageSize()
{
    const QImage* image = loadingImage();
    // Without an image the size is zero.
    return image ? NSMakeSize(image->width(), image->height()) : NSSize {};
}

void CDDDrawer::DrawLoadingText(double x, double y, double w, double h)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    // The band is 20 device pixels high, so at scale 2 it takes 10 design units. It lies along the
    // edge at y + h.
    const double band = 20.0 / s;
    const QRectF bandRect(float(x), float(y + h - band), float(w), float(band));
    mPainter->fillRect(bandRect, QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.5f));
    const QImage* image = loadingImage();
    if (!image)
        return;
    const double iw = image->width() / s;
    // The image's pixels count as device pixels, hence the division above. If the text is not
    // narrower than the rectangle, only the translucent band is drawn. Otherwise the text is
    // centred and its height fitted to the band.
    if (iw < w) {
        const QRectF target(float(x + w / 2.0 - iw / 2.0), float(y + h - band), float(iw), float(band));
        mPainter->save();
        // Mode and opacity are fixed for the image so that the text shows in full whatever the
        // painter was set to.
        mPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        mPainter->setOpacity(1.0);
        mPainter->drawImage(target, *image);
        mPainter->restore();
    }
}

void CDDDrawer::DrawHintBox(double x, double y, const CDDString& text) const
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    const double m = 3.0 / s;
    // A string without attributes: the platform's default text font, 12
    // points, black.
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    const QString string = text.getData();
    const QSizeF textSize = QFontMetricsF(font).size(Qt::TextSingleLine, string);
    // The measured size is brought to design units and made slightly smaller by the added 0.1: at
    // scale 1 a text 110 wide gets 100. The image below is scaled into this area.
    double tw = textSize.width() / (s + 0.1);
    double th = textSize.height() / (s + 0.1);
    SnapRect(&x, &y, &tw, &th);
    mPainter->save();
    // The margin of three device pixels is added on both sides, so at scale 1 a text area 100 wide
    // gives a box 106 wide.
    const QRectF box(x, y, tw + 2.0 * m, th + 2.0 * m);
    mPainter->fillRect(box, QColor::fromRgbF(1.0f, 1.0f, 0.88f, 1.0f));
    QPen frame(Qt::black);
    frame.setWidthF(1.0 / s);
    frame.setJoinStyle(Qt::MiterJoin);
    mPainter->strokePath(PathRect(box.x(), box.y(), box.width(), box.height()), frame);
    const int iw = int(std::ceil(textSize.width()));
    const int ih = int(std::ceil(textSize.height()));
    // An empty text skips only the image; the box and its frame are already painted.
    if (iw > 0 && ih > 0) {
        QImage image(iw, ih, QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRectF(0, 0, iw, ih), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, string);
            // Painting on the image must be finished before the image is drawn with the other
            // painter.
            p.end();
            mPainter->drawImage(QRectF(x + m, y + m, tw, th), image);
        }
    }
    mPainter->restore();
}
