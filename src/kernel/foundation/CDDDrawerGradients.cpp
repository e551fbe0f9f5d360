// Two-colour gradient fills of the drawing service: a linear gradient made
// of up to four bands along an axis, and a radial gradient about a centre
// that may be moved off the middle.

#include "kernel/foundation/CDDDrawer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// The colour runs from the start point to the end point, and the start may lie further along the
// gradient's axis than the end. A band whose points coincide has no direction and must not reach
// paintBand.
struct Band {
    QPointF start;
    QPointF end;
    QColor from;
    QColor to;
};

// Colours in calibrated RGB, as the colour function takes them.
QColor rgb(const CDDColor& c)
{
    // Without data the result is an invalid QColor, so the callers test both colours with given()
    // first.
    const QColor* data = c.getData();
    return data ? data->toRgb() : QColor();
}

bool given(const CDDColor* c)
{
    return c && c->getData();
}

// The bands of the linear gradient in drawing order. Lengths along the axis
// follow the sign pattern of the angle's quadrant; parts and points are
// floats.
std::array<Band, 4> linearBands(
    double x, double y, double w, double h, double A, double B, double C, const QColor& c1, const QColor& c2)
{
    // A is a fraction of a full turn, so 0.25 means a quarter turn. For A from 0 up to 1 the signs
    // chosen below cancel those of the cosine and sine, which keeps the lengths from along() from
    // going negative.
    const float theta = float(2.0 * std::numbers::pi * A);
    const float pi = float(std::numbers::pi);
    float sc = 1.0f, ss = 1.0f;
    if (theta >= 0.0f && theta < pi / 2.0f)
        sc = 1.0f, ss = 1.0f;
    else if (theta >= pi / 2.0f && theta < pi)
        sc = -1.0f, ss = 1.0f;
    else if (theta >= pi && theta < 3.0f * pi / 2.0f)
        sc = -1.0f, ss = -1.0f;
    else
        sc = 1.0f, ss = -1.0f;
    const float cosT = std::cos(theta);
    const float sinT = std::sin(theta);
    // This projects a box of height a and width b onto the axis. For h = 40 and w = 100, A = 0
    // gives a length of 40 and A = 0.25 gives 100.
    const auto along = [&](float a, float b) { return sc * a * cosT + ss * b * sinT; };
    const QPointF u(-sinT, cosT);
    const QPointF c(float(x + w / 2.0), float(y + h / 2.0));
    const float L = along(float(h), float(w));
    const auto fp = [](const QPointF& p) { return QPointF(float(p.x()), float(p.y())); };
    // L is the frame's extent along the axis, so lines across the axis through p0 and p3 touch the
    // frame's outermost corners and the bands between them cover it.
    const QPointF p0 = fp(c - u * (L / 2.0f));
    const QPointF p3 = fp(c + u * (L / 2.0f));

    // B splits the axis: the part from p0 takes 1 - f of it and the part from p3 takes f. At B = 0
    // or B = 100 one part has no length, and the gradient runs one way from c1 to c2.
    const float f = float(B / 100.0);
    // Dividing by 110 keeps k below 1 for C from -100 to 100, so the fading bands keep some
    // length; C = 100 gives about 0.91.
    const float k = float(std::fabs(C) / 110.0);
    const float H1 = float(h - h * f);
    const float W1 = float(w - w * f);
    const float H2 = float(h * f);
    const float W2 = float(w * f);
    const float ramp = C >= 0.0 ? 1.0f - k : k; // share of the ramps
    const float flat = C >= 0.0 ? k : 1.0f - k; // share of the plateaus
    // d1 and d3 are the bands at the outer ends, d2 and d4 the inner ones. For C >= 0 the outer
    // bands fade and the inner ones are plain c2. For negative C the outer bands are plain c1 and
    // the inner ones fade.
    const float d1 = along(ramp * H1, ramp * W1);
    const float d2 = along(flat * H1, flat * W1);
    const float d3 = along(ramp * H2, ramp * W2);
    const float d4 = along(flat * H2, flat * W2);
    // The inner bands meet where p2 and p5 coincide, apart from rounding. For the frame (0, 0,
    // 100, 40) with A = 0, B = 25 and C = 55, the y values are p0 = 0, p1 = 15, p2 = 30, p5 = 30,
    // p4 = 35 and p3 = 40.
    const QPointF p1 = fp(p0 + u * d1);
    const QPointF p2 = fp(p1 + u * d2);
    const QPointF p4 = fp(p3 - u * d3);
    const QPointF p5 = fp(p4 - u * d4);
    if (C >= 0.0)
        return { { { p0, p1, c1, c2 }, { p3, p4, c1, c2 }, { p2, p1, c2, c2 }, { p5, p4, c2, c2 } } };
    return { { { p0, p1, c1, c1 }, { p3, p4, c1, c1 }, { p2, p1, c2, c1 }, { p5, p4, c2, c1 } } };
}

// An axial shading: paints only between the lines through its start and
// end point, across the whole of the current clip.
void paintBand(QPainter* painter, const Band& band, const QRectF& area)
{
    // The start and end must differ, because the length divides the components of the normal
    // below.
    const QPointF v = band.end - band.start;
    const double length = std::hypot(v.x(), v.y());
    const QPointF n(-v.y() / length, v.x() / length);
    // The reach is the strip's half width. It exceeds the distance from the start to the farthest
    // corner of the area, so the strip spans the area at any angle.
    double reach = length + 1.0;
    for (const QPointF& corner : { area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight() })
        reach = std::max(reach, std::hypot(corner.x() - band.start.x(), corner.y() - band.start.y()) + 1.0);
    QLinearGradient gradient(band.start, band.end);
    // Components are blended separately, without premultiplying by alpha, which matters when the
    // two colours differ in opacity. Interpolate blends in the same way.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setColorAt(0.0, band.from);
    gradient.setColorAt(1.0, band.to);
    const QPolygonF strip({ band.start + n * reach, band.end + n * reach, band.end - n * reach,
        band.start - n * reach });
    // Neighbouring strips meet on a common line: without antialiasing they
    // tile the area without a seam. The clip keeps the outline's edge soft.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawPolygon(strip);
    painter->restore();
}

void paintLinear(QPainter* painter, const QRectF& area, double x, double y, double w, double h, double A, double B,
    double C, const QColor& c1, const QColor& c2)
{
    for (const Band& band : linearBands(x, y, w, h, A, B, C, c1, c2)) {
        // Bands without length occur in normal use: C = 0 makes both plateaus empty, and B = 0
        // empties the two bands on the p3 side.
        if (band.start == band.end)
            continue;
        paintBand(painter, band, area);
    }
}

void paintRadial(QPainter* painter, const QRectF& area, double x, double y, double w, double h, double A, double B,
    double R, const QColor& c1, const QColor& c2)
{
    const float theta = float(2.0 * std::numbers::pi * A);
    const double M = std::max(w, h);
    // The centre moves by D / 2 in the direction A. With a longer side of 100, B = 70 moves it by
    // 50: towards smaller y for A = 0 and towards larger x for A = 0.25. B = 0 leaves it in the
    // middle.
    const double D = M * B / 70.0;
    const QPointF centre(float(x + w / 2.0 + (D / 2.0) * std::sin(theta)),
        float(y + h / 2.0 - (D / 2.0) * std::cos(theta)));
    // R is relative to the longer side: R = 0.35 with a side of 100 gives a radius of 50. The
    // small substitute for 0 still scales with the side, so the size test below decides whether a
    // gradient is built.
    const double radius = (R == 0.0 ? 0.00001 : R) * M / 0.7;
    painter->save();
    painter->setPen(Qt::NoPen);
    // Everything beyond the end circle shows the second colour; a circle
    // too small to resolve leaves nothing else to see.
    if (!(radius > 1e-4) || !std::isfinite(radius)) {
        // The negated comparison also brings a radius that is not a number here, as well as zero
        // and negative ones.
        painter->setBrush(c2);
    } else {
        QRadialGradient gradient(centre, radius, centre);
        gradient.setInterpolationMode(QGradient::ComponentInterpolation);
        gradient.setSpread(QGradient::PadSpread);
        gradient.setColorAt(0.0, c1);
        gradient.setColorAt(1.0, c2);
        painter->setBrush(gradient);
    }
    painter->drawRect(area);
    painter->restore();
}

} // namespace

// mPainter and the data of both colours must have been checked by the caller. CorR is passed on as
// C for a linear gradient and as R for a radial one.
void CDDDrawer::fillGradient(const QPainterPath& clip, bool linear, double x, double y, double w, double h, double A,
    double B, double CorR, const CDDColor& c1, const CDDColor& c2) const
{
    mPainter->save();
    mPainter->setClipPath(clip, Qt::IntersectClip);
    // The area is just what has to be covered. The gradient's geometry follows the frame (x, y, w,
    // h), even if the path is smaller or larger than it.
    const QRectF area = clip.boundingRect();
    if (linear)
        paintLinear(mPainter, area, x, y, w, h, A, B, CorR, rgb(c1), rgb(c2));
    else
        paintRadial(mPainter, area, x, y, w, h, A, B, CorR, rgb(c1), rgb(c2));
    mPainter->restore();
}

void CDDDrawer::StrokeAndFillGradientLinearFigure(QPainterPath* path, double x, double y, double w, double h,
    double angle, const CDDColor* strokeColor, const CDDPen* pen, bool flipX, bool flipY, double A, double B,
    double C, const CDDColor* c1, const CDDColor* c2)
{
    if (!mPainter || !path)
        return;
    mPainter->save();
    // The transform is set before filling, so the gradient turns and mirrors together with the
    // figure.
    mPainter->setTransform(figureTransform(x, y, w, h, angle, flipX, flipY), true);
    if (given(c1) && given(c2))
        fillGradient(*path, true, x, y, w, h, A, B, C, *c1, *c2);
    // The outline comes after the fill, so its inner half is not covered. It does not depend on
    // the gradient: with a gradient colour missing, the outline is still drawn.
    if (given(strokeColor)) {
        strokeColor->set(mPainter);
        strokePath(*path, strokePen(pen, 25.0));
    }
    mPainter->restore();
}

void CDDDrawer::StrokeAndFillGradientRadialFigure(QPainterPath* path, double x, double y, double w, double h,
    double angle, const CDDColor* strokeColor, const CDDPen* pen, bool flipX, bool flipY, double A, double B,
    double R, const CDDColor* c1, const CDDColor* c2)
{
    if (!mPainter || !path)
        return;
    mPainter->save();
    mPainter->setTransform(figureTransform(x, y, w, h, angle, flipX, flipY), true);
    // CorR carries the radius R here; apart from that and the flag the steps are those of the
    // linear figure.
    if (given(c1) && given(c2))
        fillGradient(*path, false, x, y, w, h, A, B, R, *c1, *c2);
    if (given(strokeColor)) {
        strokeColor->set(mPainter);
        strokePath(*path, strokePen(pen, 25.0));
    }
    mPainter->restore();
}

namespace {

// Note the parameter order: y, w, h, then x. The result maps the frame onto itself, and applying
// it twice gives the identity, which fillInImage relies on.
QTransform inImageMirror(double y, double w, double h, double x, bool flipX, bool flipY, signed char mirrorAlways)
{
    QTransform t;
    if (mirrorAlways == 0) {
        t.scale(flipX ? -1.0 : 1.0, flipY ? -1.0 : 1.0);
        if (flipY)
            t.translate(0.0, -(2.0 * y + h));
    } else {
        // With a nonzero mirrorAlways the vertical mirroring always happens and flipY has no
        // effect. For y = 10 and h = 20 a point at 10 goes to 30 and one at 30 to 10.
        t.scale(flipX ? -1.0 : 1.0, -1.0);
        t.translate(0.0, -(2.0 * y + h));
    }
    if (flipX)
        t.translate(-(2.0 * x + w), 0.0);
    return t;
}

} // namespace

namespace {

// The common part of the in-image gradient fills: mirror the path as the
// image is, then lay the gradient over the path's bounds as an image of the
// frame would be and composite it onto what is already there.
void fillInImage(QPainter* painter, QPainterPath* path, double x, double y, double w, double h, bool flipX,
    bool flipY, signed char mirrorAlways, bool paint, const std::function<void(const QRectF&)>& paintGradient)
{
    const QTransform t = inImageMirror(y, w, h, x, flipX, flipY, mirrorAlways);
    *path = t.map(*path);
    // The caller's path has already been replaced by its mirrored form, even when nothing is
    // painted. The negated comparisons also reject sizes that are not numbers, and they protect
    // the divisions by w and h below.
    if (!paint || !(w > 0.0) || !(h > 0.0))
        return;
    painter->save();
    // The path is already mirrored, so applying t again brings its bounds back to where they were,
    // while the gradient inside appears mirrored.
    painter->setTransform(t, true);
    const QRectF target = path->boundingRect();
    // Read from the last call up: the frame's corner goes to the origin, the frame is scaled to
    // the size of the bounds, then moved to their corner. A frame 100 wide over bounds 50 wide is
    // scaled by 0.5.
    QTransform place;
    place.translate(target.x(), target.y());
    place.scale(target.width() / w, target.height() / h);
    place.translate(-x, -y);
    painter->setTransform(place, true);
    const QRectF image(x, y, w, h);
    painter->setClipRect(image, Qt::IntersectClip);
    // The path is not used as a clip. This mode paints in proportion to the alpha already present
    // and leaves that alpha unchanged, so the existing pixels give the fill its shape.
    painter->setCompositionMode(QPainter::CompositionMode_SourceAtop);
    paintGradient(image);
    painter->restore();
}

} // namespace

void CDDDrawer::FillGradientLinearFigureInImage(QPainterPath* path, double x, double y, double w, double h, double,
    bool flipX, bool flipY, double A, double B, double C, const CDDColor* c1, const CDDColor* c2,
    signed char mirrorAlways)
{
    if (!mPainter || !path)
        return;
    // The lambda dereferences c1 and c2, which may be null. That holds because fillInImage calls
    // it only when the flag from given() is true.
    fillInImage(mPainter, path, x, y, w, h, flipX, flipY, mirrorAlways, given(c1) && given(c2),
        [&](const QRectF& image) { paintLinear(mPainter, image, x, y, w, h, A, B, C, rgb(*c1), rgb(*c2)); });
}

void CDDDrawer::FillGradientRadialFigureInImage(QPainterPath* path, double x, double y, double w, double h, double,
    bool flipX, bool flipY, double A, double B, double R, const CDDColor* c1, const CDDColor* c2,
    signed char mirrorAlways)
{
    if (!mPainter || !path)
        return;
    // The path is mirrored here as well when a colour is missing, because the flag suppresses just
    // the painting.
    fillInImage(mPainter, path, x, y, w, h, flipX, flipY, mirrorAlways, given(c1) && given(c2),
        [&](const QRectF& image) { paintRadial(mPainter, image, x, y, w, h, A, B, R, rgb(*c1), rgb(*c2)); });
}

void CDDDrawer::Interpolate(void* info, const float* in, float* out)
{
    if (!info || !in || !out)
        return;
    // info must point to a GradientColours, and out needs room for four floats: red, green, blue
    // and alpha. The input is not clamped. With t = 0.25, components 0.2 and 0.6 give 0.3.
    const auto* colours = static_cast<const GradientColours*>(info);
    const float t = in[0];
    const QColor a = colours->start.toRgb();
    const QColor b = colours->end.toRgb();
    const float start[4] = { float(a.redF()), float(a.greenF()), float(a.blueF()), float(a.alphaF()) };
    const float end[4] = { float(b.redF()), float(b.greenF()), float(b.blueF()), float(b.alphaF()) };
    for (int k = 0; k < 4; ++k)
        out[k] = (1.0f - t) * start[k] + t * end[k];
}

void CDDDrawer::ReleaseInfo(void* info)
{
    // The cast restores the type that delete needs. The object must have come from new, and it
    // must not be passed to Interpolate afterwards. A null pointer does nothing.
    delete static_cast<GradientColours*>(info);
}
