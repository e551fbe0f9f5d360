// The marks that are not part of a design: selection frames, drop-target
// highlights, handles, snap lines and guides. Their widths and dash lengths
// are device pixels, divided by the scale so they keep their size at every
// zoom.

#include "kernel/foundation/CDDDrawer.h"

#include "kernel/foundation/PathArcs.h"
#include "platform/Localization.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {

// The path of a rounded box: from (x, y + r) through the corners (x, y + h),
// (x + w, y + h), (x + w, y) and (x, y), each arc heading along the next
// side.
QPainterPath roundedBox(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // r is used as given. The last arc ends at (x, y + r), where the path began, so closing the
    // subpath adds no visible edge.
    path.moveTo(x, y + r);
    appendTangentArc(path, QPointF(x, y + h), QPointF(x + w, y + h), r);
    appendTangentArc(path, QPointF(x + w, y + h), QPointF(x + w, y), r);
    appendTangentArc(path, QPointF(x + w, y), QPointF(x, y), r);
    appendTangentArc(path, QPointF(x, y), QPointF(x, y + r), r);
    path.closeSubpath();
    return path;
}

QPainterPath segment(double x1, double y1, double x2, double y2)
{
    QPainterPath path;
    // The path stays open and has no area, so it is meant for stroking. DrawPlus appends a second
    // line to the returned path.
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    return path;
}

QPen hairline(const QColor& color, double width)
{
    QPen pen(color);
    pen.setWidthF(width);
    // Flat caps end a line exactly at its end points, and mitre joins keep the corners of the
    // frames square. strokeFocusRing replaces both with round ones.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QPen dashed(const QColor& color, double width, double dash, double gap)
{
    // The width must not be zero, because it divides both lengths below. For width 1/s, dash 5/s
    // and gap 2/s the pattern becomes { 5, 2 } at any scale.
    QPen pen = hairline(color, width);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({ dash / width, gap / width });
    pen.setDashOffset(0.0);
    return pen;
}

// The rotation about the centre of (x, y, w, h); none for exactly 0.
QTransform turnAboutCentre(double x, double y, double w, double h, double angle)
{
    // The angle is in radians. Each call on a QTransform acts before the earlier ones, so a point
    // is first moved by (-cx, -cy), then turned, then moved back. For the box (0, 0, 10, 20) the
    // point (5, 10) stays in place. Skipping the steps at angle 0 leaves an exact identity without
    // rounding residue.
    QTransform t;
    if (angle != 0.0) {
        const double cx = x + w / 2.0;
        const double cy = y + h / 2.0;
        t.translate(cx, cy);
        t.rotateRadians(angle);
        t.translate(-cx, -cy);
    }
    return t;
}

} // namespace

// ---- Colours ---------------------------------------------------------------

QColor CDDDrawer::knobColor()
{
    // The Active group is asked for explicitly, so the marks keep their colour when the window
    // loses focus.
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor CDDDrawer::shadowColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Shadow);
}

QColor CDDDrawer::focusRingColor()
{
    QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    // The alpha replaces the palette's own and lets the content under the ring show through.
    c.setAlphaF(0.6f);
    return c;
}

QColor CDDDrawer::guideColor()
{
    return QColor::fromRgbF(145.0f / 255.0f, 200.0f / 255.0f, 215.0f / 255.0f, 1.0f);
}

QColor CDDDrawer::frameBlueGreyColor()
{
    return QColor::fromRgbF(112.0f / 255.0f, 151.0f / 255.0f, 185.0f / 255.0f, 0.8f);
}

QColor CDDDrawer::handleGreyColor()
{
    return QColor::fromRgbF(0.75f, 0.75f, 0.83203125f, 1.0f);
}

QColor CDDDrawer::cropRedColor()
{
    return QColor::fromRgbF(1.0f, 0.0f, 0.0f, 1.0f);
}

// mPainter is used without a check, so callers must test it first. The pen is passed to
// strokePath, which leaves the painter's own pen unchanged.
void CDDDrawer::strokeFocusRing(const QPainterPath& path) const
{
    // The system's focus ring is a soft glow along the path, about three
    // device pixels wide.
    const double s = deviceScale();
    QPen glow = hairline(focusRingColor(), 3.0 / s);
    glow.setJoinStyle(Qt::RoundJoin);
    glow.setCapStyle(Qt::RoundCap);
    mPainter->strokePath(path, glow);
}

// ---- Lines -----------------------------------------------------------------

void CDDDrawer::DrawSnapLine(double x1, double y1, double x2, double y2)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    // Each end is snapped by itself. A point has no size, so the width and height pointers are
    // null. The parameters are by-value copies, and the caller's coordinates stay as they were.
    SnapRect(&x1, &y1, static_cast<double*>(nullptr), nullptr);
    SnapRect(&x2, &y2, static_cast<double*>(nullptr), nullptr);
    mPainter->save();
    mPainter->strokePath(segment(x1, y1, x2, y2), dashed(QColor(Qt::blue), 1.0 / s, 5.0 / s, 2.0 / s));
    mPainter->restore();
}

// Unlike DrawSnapLine, this uses the coordinates unsnapped. DrawGuidelineArea calls it for two
// sides of an area.
void CDDDrawer::DrawGuideLine(double x1, double y1, double x2, double y2)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    mPainter->save();
    mPainter->strokePath(segment(x1, y1, x2, y2), dashed(guideColor(), 1.0 / s, 6.0 / s, 4.0 / s));
    mPainter->restore();
}

// The last argument is ignored: the thickness is the fixed one set by strokeFocusRing.
void CDDDrawer::DrawSelectionDropLine(double x1, double y1, double x2, double y2, double)
{
    if (!mPainter)
        return;
    SnapRect(&x1, &y1, static_cast<double*>(nullptr), nullptr);
    SnapRect(&x2, &y2, static_cast<double*>(nullptr), nullptr);
    strokeFocusRing(segment(x1, y1, x2, y2));
}

// ---- Frames ----------------------------------------------------------------

void CDDDrawer::DrawSelectionBox(double x, double y, double w, double h, double angle)
{
    if (!mPainter)
        return;
    // The scale is read before the rotation is added to the painter, and the line width below
    // depends on it.
    const double s = deviceScale();
    mPainter->save();
    // Turned first, so the rectangle snaps in the turned coordinates.
    mPainter->setTransform(turnAboutCentre(x, y, w, h, angle), true);
    SnapRect(&x, &y, &w, &h);
    mPainter->strokePath(PathRect(x, y, w, h), hairline(knobColor(), 0.8 / s));
    mPainter->restore();
}

void CDDDrawer::DrawSelectionDropBox(double x, double y, double w, double h, double angle)
{
    if (!mPainter)
        return;
    mPainter->save();
    // The argument true multiplies the rotation onto the current transform. Replacing that
    // transform would lose the view's zoom and offset. The restore at the end takes the rotation
    // off again.
    mPainter->setTransform(turnAboutCentre(x, y, w, h, angle), true);
    SnapRect(&x, &y, &w, &h);
    strokeFocusRing(PathRect(x, y, w, h));
    mPainter->restore();
}

void CDDDrawer::DrawSelectTextRect(double x, double y, double w, double h, double angle)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    mPainter->save();
    mPainter->setTransform(turnAboutCentre(x, y, w, h, angle), true);
    const QPainterPath rect = PathRect(x, y, w, h);
    // The black line goes down first and the wider, translucent ring over it, so the line still
    // shows through the middle of the glow.
    mPainter->strokePath(rect, hairline(QColor(Qt::black), 1.0 / s));
    strokeFocusRing(rect);
    mPainter->restore();
}

void CDDDrawer::FrameTextRect(double x, double y, double w, double h)
{
    if (!mPainter)
        return;
    // The margin of 1.0 is in drawing units, not device pixels, so it grows with the zoom while
    // the line width does not. The box (10, 10, 50, 20) is framed at (9, 9, 52, 22).
    mPainter->strokePath(PathRect(x - 1.0, y - 1.0, w + 2.0, h + 2.0), hairline(knobColor(), 1.0 / deviceScale()));
}

void CDDDrawer::DrawNamedRect(double x, double y, double w, double h)
{
    if (!mPainter)
        return;
    // The frame lies on the rectangle itself, with neither the margin of FrameTextRect nor any
    // snapping.
    mPainter->strokePath(PathRect(x, y, w, h), hairline(knobColor(), 1.0 / deviceScale()));
}

void CDDDrawer::DrawSelectionBox2(double x, double y, double w, double h, double r)
{
    if (!mPainter)
        return;
    mPainter->save();
    // The corner radius is in drawing units and scales with the box; the 1.5 pixel line width
    // stays constant on screen.
    mPainter->strokePath(roundedBox(x, y, w, h, r), hairline(frameBlueGreyColor(), 1.5 / deviceScale()));
    mPainter->restore();
}

void CDDDrawer::DrawHighlightBox(double x, double y, double w, double h, double r)
{
    if (!mPainter)
        return;
    mPainter->save();
    // The alpha of 10/255 is about 4 percent, so this slightly darkens what is underneath instead
    // of covering it.
    mPainter->fillPath(roundedBox(x, y, w, h, r), QColor::fromRgbF(0.0f, 0.0f, 0.0f, 10.0f / 255.0f));
    mPainter->restore();
}

void CDDDrawer::DrawFilledBox(double x, double y, double w, double h, double r, const CDDColor* color)
{
    // A colour object may exist without holding a colour. Both cases must be ruled out before
    // getData() is dereferenced below.
    if (!mPainter || !color || !color->getData())
        return;
    mPainter->save();
    mPainter->fillPath(roundedBox(x, y, w, h, r), *color->getData());
    mPainter->restore();
}

// ---- Handles ---------------------------------------------------------------

void CDDDrawer::DrawColorDot(double x, double y, double, double, const CDDColor& color)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    // The half is added in drawing units before scaling, and the floor puts the corner on a whole
    // device pixel. With x = 10.3, scale 1 gives floor(10.8) = 10, and scale 2 gives floor(21.6) /
    // 2 = 10.5.
    const double sx = std::floor((x + 0.5) * s) / s;
    const double sy = std::floor((y + 0.5) * s) / s;
    // The handle is 4 device pixels square whatever size the caller passes; the width and height
    // parameters are unnamed and unused.
    const double d = 4.0 / s;
    const QPen outline = hairline(shadowColor(), 0.8 / s);
    mPainter->save();
    // A one-pixel dark shadow towards larger x and y, then the handle.
    const QPainterPath shadow = PathRect(sx + 1.0 / s, sy + 1.0 / s, d, d);
    mPainter->fillPath(shadow, shadowColor());
    mPainter->strokePath(shadow, outline);
    // The face is drawn over the shadow, which stays visible along two edges. A colour without
    // data leaves the face unfilled, so the shadow shows inside the outline.
    const QPainterPath face = PathRect(sx, sy, d, d);
    if (color.getData())
        mPainter->fillPath(face, *color.getData());
    mPainter->strokePath(face, hairline(knobColor(), 0.8 / s));
    mPainter->restore();
}

void CDDDrawer::DrawDot(double x, double y, double w, double h)
{
    // The null check on the painter is left to DrawColorDot.
    DrawColorDot(x, y, w, h, CDDColor(handleGreyColor()));
}

void CDDDrawer::DrawCropDot(double x, double y, double w, double h)
{
    DrawColorDot(x, y, w, h, CDDColor(cropRedColor()));
}

void CDDDrawer::DrawSpecialDot(double x, double y, double cx, double cy, double angle, int kind)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    mPainter->save();
    // The rotation is about (cx, cy), which is separate from the dot's own position, so a handle
    // can travel round the centre of a turned frame and turn with it.
    if (angle != 0.0) {
        QTransform t;
        t.translate(cx, cy);
        t.rotateRadians(angle);
        t.translate(-cx, -cy);
        mPainter->setTransform(t, true);
    }
    constexpr double dSpecialDotSize = 8.0;
    // This rounds s * x to the nearest device pixel and steps back 4 pixels, half the square, so
    // the centre falls on that pixel position. At scale 1, x = 10 gives floor(6.5) = 6 and a
    // square from 6 to 14 centred on 10.
    const double ox = std::floor(s * x - 3.5) / s;
    const double oy = std::floor(s * y - 3.5) / s;
    const double d = dSpecialDotSize / s;
    const double mx = ox + d / 2.0;
    const double my = oy + d / 2.0;
    const QPainterPath square = PathRect(ox, oy, d, d);
    mPainter->fillPath(square, QColor(Qt::white));
    QColor mark = knobColor();
    QPainterPath lines;
    // Kind 1 is a red plus inset 1.5 pixels from the sides, and kind 2 a small mark of two
    // uprights and a short bar. Any other kind leaves the path empty and gives a plain square.
    if (kind == 1) {
        mark = QColor(Qt::red);
        lines.moveTo(ox + 1.5 / s, my);
        lines.lineTo(ox + d - 1.5 / s, my);
        lines.moveTo(mx, oy + 1.5 / s);
        lines.lineTo(mx, oy + d - 1.5 / s);
    } else if (kind == 2) {
        lines.moveTo(mx - 1.0 / s, oy + 1.5 / s);
        lines.lineTo(mx - 1.0 / s, oy + d - 1.5 / s);
        lines.moveTo(mx, oy + 2.5 / s);
        lines.lineTo(mx, oy + d - 2.5 / s);
        lines.moveTo(mx - 1.0 / s, my);
        lines.lineTo(mx + 1.5 / s, my);
    }
    // The outline shares this pen with the mark, so the whole handle turns red for kind 1. Drawing
    // the outline last keeps it on top.
    const QPen pen = hairline(mark, 0.8 / s);
    if (!lines.isEmpty())
        mPainter->strokePath(lines, pen);
    mPainter->strokePath(square, pen);
    mPainter->restore();
}

void CDDDrawer::DrawPlus(double x, double y, double w, double h)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    // The half pixel puts the edge in the middle of a pixel row or column, so a one-pixel line
    // fills it sharply. For x = 10.3 at scale 2 this is (20 + 0.5) / 2 = 10.25. Rounding the size
    // up to whole pixels keeps the opposite edge on a pixel middle too.
    const double px = (std::floor(s * x) + 0.5) / s;
    const double py = (std::floor(s * y) + 0.5) / s;
    const double pw = std::ceil(s * w) / s;
    const double ph = std::ceil(s * h) / s;
    const QPen pen = hairline(QColor(Qt::black), 1.0 / s);
    const QPainterPath box = PathRect(px, py, pw, ph);
    mPainter->fillPath(box, QColor(Qt::white));
    mPainter->strokePath(box, pen);
    QPainterPath plus = segment(px + pw / 2.0, py, px + pw / 2.0, py + ph);
    plus.moveTo(px, py + ph / 2.0);
    plus.lineTo(px + pw, py + ph / 2.0);
    mPainter->strokePath(plus, pen);
}

// ---- Guide areas -----------------------------------------------------------

void CDDDrawer::DrawGuidelineArea(double x, double y, double w, double h, bool recipient, bool withLabel, bool)
{
    if (!mPainter)
        return;
    const double s = deviceScale();
    mPainter->save();
    QString label;
    QPointF at;
    if (recipient) {
        mPainter->save();
        mPainter->strokePath(PathRect(x, y, w, h), dashed(guideColor(), 1.0 / s, 6.0 / s, 4.0 / s));
        mPainter->restore();
        label = Localization::text("Recipient Address Area");
        at = QPointF(x + w - 93.0, y + h - 10.0);
    } else {
        // Only the sides at y + h and x + w are drawn here. They meet at the corner (x + w, y +
        // h), near which the label is placed.
        DrawGuideLine(x, y + h, x + w, y + h);
        DrawGuideLine(x + w, y + h, x + w, y);
        label = Localization::text("Sender Address Area");
        // The offsets are in design units, so the label scales with the design while the line
        // widths do not. An area (0, 0, 200, 100) puts this label at (117, 90), and the
        // recipient's at (107, 90).
        at = QPointF(x + w - 83.0, y + h - 10.0);
    }
    if (withLabel) {
        // This is a copy, so the new size does not reach the application's font. The painter's
        // font and pen are put back by the restore below.
        QFont font = QGuiApplication::font();
        font.setPixelSize(8); // design units are points
        mPainter->setFont(font);
        mPainter->setPen(guideColor());
        // The point is the top left of the text.
        mPainter->drawText(QRectF(at, QSizeF(1000.0, 100.0)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            label);
    }
    mPainter->restore();
}
