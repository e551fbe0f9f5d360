// The outline builders of the drawing service: one path per basic shape,
// built in the frame, unrotated and unmirrored.

#include "kernel/foundation/CDDDrawer.h"

#include "kernel/foundation/PathArcs.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180.0 / kPi;

// Points are computed in doubles and handed to the path as floats.
QPointF P(double x, double y)
{
    return QPointF(float(x), float(y));
}

// A new path with the platform's default winding rule, non-zero.
QPainterPath newPath()
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath closedPolygon(std::initializer_list<QPointF> points)
{
    QPainterPath path = newPath();
    bool first = true;
    for (const QPointF& p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// A shape ratio as the outlines take it: 0..1, 0.5 for a value that is not
// a number.
double usableRatio(double ratio)
{
    if (std::isnan(ratio))
        return 0.5;
    return std::clamp(ratio, 0.0, 1.0);
}

// A side or point count as the outlines take it: a whole number 3..1000,
// 5 for a value that is not a number.
int usableCount(double n)
{
    if (std::isnan(n))
        return 5;
    return int(std::clamp(n, 3.0, 1000.0));
}

// Maps every point (X, Y) of a shape built in a frame of height h to
// (x + X * factor, y + Y); a frame without height maps everything onto x.
QPainterPath stretched(const QPainterPath& path, double x, double y, double factor)
{
    QTransform t;
    t.translate(x, y);
    t.scale(factor, 1.0);
    return t.map(path);
}

} // namespace

// ---- Line, rectangle, ellipse and ring -------------------------------------

QPainterPath CDDDrawer::PathLine(double x, double y, double w, double h)
{
    QPainterPath path = newPath();
    path.moveTo(P(x, y));
    path.lineTo(P(x + w, y + h));
    return path;
}

QPainterPath CDDDrawer::PathRect(double x, double y, double w, double h)
{
    QPainterPath path = newPath();
    path.addRect(QRectF(P(x, y), QSizeF(float(w), float(h))));
    return path;
}

QPainterPath CDDDrawer::PathCircle(double x, double y, double w, double h, double ratio)
{
    QPainterPath path = newPath();
    path.addEllipse(QRectF(P(x, y), QSizeF(float(w), float(h))));
    const double k0 = usableRatio(ratio);
    if (k0 == 0.0)
        return path;
    // The inner oval never coincides with the outer one.
    const double k = k0 == 1.0 ? 0.995 : k0;
    path.setFillRule(Qt::OddEvenFill);
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    path.addEllipse(QRectF(P(cx - k * w / 2.0, cy - k * h / 2.0), QSizeF(float(k * w), float(k * h))));
    return path;
}

// ---- Rounded rectangle -----------------------------------------------------

QPainterPath CDDDrawer::PathRoundedRectangle(double x, double y, double w, double h, double ratio)
{
    const double r = std::min(w, h) * 0.5 * usableRatio(ratio);
    QPainterPath path = newPath();
    path.moveTo(P(x, y + h - r));
    appendTangentArc(path, P(x, y), P(x + r, y), r);
    appendTangentArc(path, P(x + w, y), P(x + w, y + r), r);
    appendTangentArc(path, P(x + w, y + h), P(x + w - r, y + h), r);
    appendTangentArc(path, P(x, y + h), P(x, y + h - r), r);
    path.closeSubpath();
    return path;
}

// ---- Regular polygon and star ----------------------------------------------

QPainterPath CDDDrawer::PathPolygon(double x, double y, double w, double h, double, double sides)
{
    const int n = usableCount(sides);
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    // A flat top edge for even counts above 4, a vertex at the top centre
    // otherwise; the vertices follow towards the right.
    const double theta0 = (n % 2 == 0 && n > 4) ? kPi / n : 0.0;
    QPainterPath path = newPath();
    for (int k = 0; k < n; ++k) {
        const double theta = theta0 + 2.0 * kPi * k / n;
        const QPointF v = P(cx + (w / 2.0) * std::sin(theta), cy - (h / 2.0) * std::cos(theta));
        if (k == 0)
            path.moveTo(v);
        else
            path.lineTo(v);
    }
    path.closeSubpath();
    return path;
}

QPainterPath CDDDrawer::PathStar(double x, double y, double w, double h, double ratio, double points)
{
    const int n = usableCount(points);
    const double r = usableRatio(ratio);
    // A tiny inner radius keeps the star a set of spokes.
    const double k = r == 0.0 ? 0.005 : r;
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    QPainterPath path = newPath();
    for (int j = 0; j < n; ++j) {
        const double outer = 2.0 * kPi * j / n;
        const double inner = outer + kPi / n;
        const QPointF p = P(cx + (w / 2.0) * std::sin(outer), cy - (h / 2.0) * std::cos(outer));
        if (j == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
        path.lineTo(P(cx + k * (w / 2.0) * std::sin(inner), cy - k * (h / 2.0) * std::cos(inner)));
    }
    path.closeSubpath();
    return path;
}

// ---- Triangles and fixed polygons ------------------------------------------

QPainterPath CDDDrawer::PathTriangle(double x, double y, double w, double h, int direction, bool rightAngled)
{
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    QPointF a, b, c;
    if (!rightAngled) {
        switch (direction) {
        case 1:
            a = P(cx, y + h), b = P(x + w, y), c = P(x, y);
            break;
        case 2:
            a = P(x, cy), b = P(x + w, y + h), c = P(x + w, y);
            break;
        case 3:
            a = P(x + w, cy), b = P(x, y), c = P(x, y + h);
            break;
        default:
            a = P(cx, y), b = P(x, y + h), c = P(x + w, y + h);
            break;
        }
    } else {
        switch (direction) {
        case 1:
            a = P(x + w, y), b = P(x + w, y + h), c = P(x, y + h);
            break;
        case 2:
            a = P(x + w, y), b = P(x, y + h), c = P(x, y);
            break;
        case 3:
            a = P(x, y), b = P(x + w, y), c = P(x + w, y + h);
            break;
        default:
            a = P(x, y), b = P(x, y + h), c = P(x + w, y + h);
            break;
        }
    }
    return closedPolygon({ a, b, c, a });
}

QPainterPath CDDDrawer::PathOctagon(double x, double y, double w, double h)
{
    const double qx = w / 4.0;
    const double qy = h / 4.0;
    return closedPolygon({ P(x + qx, y), P(x + 3 * qx, y), P(x + w, y + qy), P(x + w, y + 3 * qy),
        P(x + 3 * qx, y + h), P(x + qx, y + h), P(x, y + 3 * qy), P(x, y + qy) });
}

QPainterPath CDDDrawer::PathHexagon(double x, double y, double w, double h)
{
    const double qx = w / 4.0;
    const double cy = y + h / 2.0;
    return closedPolygon(
        { P(x + qx, y), P(x + 3 * qx, y), P(x + w, cy), P(x + 3 * qx, y + h), P(x + qx, y + h), P(x, cy) });
}

QPainterPath CDDDrawer::PathCross(double x, double y, double w, double h)
{
    const double qx = w / 4.0;
    const double qy = h / 4.0;
    return closedPolygon({ P(x + qx, y), P(x + 3 * qx, y), P(x + 3 * qx, y + qy), P(x + w, y + qy),
        P(x + w, y + 3 * qy), P(x + 3 * qx, y + 3 * qy), P(x + 3 * qx, y + h), P(x + qx, y + h),
        P(x + qx, y + 3 * qy), P(x, y + 3 * qy), P(x, y + qy), P(x + qx, y + qy) });
}

QPainterPath CDDDrawer::PathArrow(double x, double y, double w, double h)
{
    const double qx = w / 4.0;
    const double qy = h / 4.0;
    return closedPolygon({ P(x, y + qy), P(x + 3 * qx, y + qy), P(x + 3 * qx, y), P(x + w, y + h / 2.0),
        P(x + 3 * qx, y + h), P(x + 3 * qx, y + 3 * qy), P(x, y + 3 * qy) });
}

QPainterPath CDDDrawer::PathTwoWayArrow(double x, double y, double w, double h)
{
    const double qx = w / 4.0;
    const double qy = h / 4.0;
    const double cy = y + h / 2.0;
    return closedPolygon({ P(x, cy), P(x + qx, y), P(x + qx, y + qy), P(x + 3 * qx, y + qy), P(x + 3 * qx, y),
        P(x + w, cy), P(x + 3 * qx, y + h), P(x + 3 * qx, y + 3 * qy), P(x + qx, y + 3 * qy), P(x + qx, y + h) });
}

QPainterPath CDDDrawer::PathTrapezoid(double x, double y, double w, double h, double ratio)
{
    const double cut = usableRatio(ratio) * w / 2.0;
    return closedPolygon({ P(x, y), P(x + w, y), P(x + w - cut, y + h), P(x + cut, y + h) });
}

// ---- Moon, callout, cloud and wave -----------------------------------------

QPainterPath CDDDrawer::PathMoon(double x, double y, double w, double h, double ratio)
{
    // Built in a frame h high and h/2 wide, then stretched to the width.
    const double R = h / 2.0;
    QPainterPath path = newPath();
    appendArc(path, R, R, R, 90.0, 270.0, true);
    const double r0 = usableRatio(ratio);
    const double k = r0 == 1.0 ? 0.995 : r0;
    // Below 0.1 the outline stays the half disc.
    if (k >= 0.1) {
        const double d = 1.0 - std::pow(1.0 - k, 3.0);
        const double r2 = R / d;
        const double a = std::asin(d) * kDegrees;
        appendArc(path, R + r2 * std::cos(a / kDegrees), R, r2, 180.0 + a, 180.0 - a, false);
    }
    path.closeSubpath();
    return stretched(path, x, y, h != 0.0 ? 2.0 * w / h : 0.0);
}

QPainterPath CDDDrawer::PathCallout(double x, double y, double w, double h)
{
    // An ellipse with a 21 degree gap at its lower left, closed by a tail
    // to the bottom-left corner.
    const double R = h / 2.0;
    QPainterPath path = newPath();
    appendArc(path, R, R, R, 146.0, 125.0, true);
    const QPointF start = path.elementCount() > 0 ? QPointF(path.elementAt(0)) : QPointF();
    path.lineTo(0.0, h);
    path.lineTo(start);
    path.closeSubpath();
    return stretched(path, x, y, h != 0.0 ? w / h : 0.0);
}

QPainterPath CDDDrawer::PathCloud(double x, double y, double w, double h)
{
    // Bumps of uneven size around an oval: each bump is the outer arc of a
    // circle through two neighbouring points of the oval. The finished
    // outline is laid exactly onto the frame, so the cloud fills it.
    static const double kAngles[] = { 160, 195, 228, 262, 296, 330, 2, 40, 78, 112 };
    constexpr int kCount = int(std::size(kAngles));
    QPointF points[kCount];
    for (int i = 0; i < kCount; ++i) {
        const double t = kAngles[i] / kDegrees;
        points[i] = QPointF(0.5 + 0.45 * std::cos(t), 0.5 + 0.4 * std::sin(t));
    }
    QPainterPath unit = newPath();
    for (int i = 0; i < kCount; ++i) {
        const QPointF a = points[i];
        const QPointF b = points[(i + 1) % kCount];
        const QPointF mid = (a + b) / 2.0;
        const double chord = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double radius = 0.58 * chord;
        // The circle's centre lies towards the middle of the oval.
        QPointF inward(-(b.y() - a.y()) / chord, (b.x() - a.x()) / chord);
        if ((QPointF(0.5, 0.5) - mid).x() * inward.x() + (QPointF(0.5, 0.5) - mid).y() * inward.y() < 0.0)
            inward = -inward;
        const QPointF centre = mid + inward * std::sqrt(radius * radius - chord * chord / 4.0);
        const double from = std::atan2(a.y() - centre.y(), a.x() - centre.x()) * kDegrees;
        double sweep = std::atan2(b.y() - centre.y(), b.x() - centre.x()) * kDegrees - from;
        while (sweep > 180.0)
            sweep -= 360.0;
        while (sweep < -180.0)
            sweep += 360.0;
        appendArc(unit, centre.x(), centre.y(), radius, from, from + sweep, sweep >= 0.0);
    }
    unit.closeSubpath();
    const QRectF bounds = unit.boundingRect();
    QTransform t;
    t.translate(x, y);
    t.scale(w / bounds.width(), h / bounds.height());
    t.translate(-bounds.x(), -bounds.y());
    QPainterPath path = t.map(unit);
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath CDDDrawer::PathWave(double x, double y, double w, double h)
{
    const double inset = 0.198 * h * 0.5;
    const double rise = 0.49 * h * 0.5;
    const double dip = 0.88 * h * 0.5;
    const double spread = 0.3 * w * 0.5;
    const double cx = x + w / 2.0;
    QPainterPath path = newPath();
    path.moveTo(P(x, y + inset));
    path.cubicTo(P(cx - spread, y - rise), P(cx + spread, y + dip), P(x + w, y + inset));
    path.lineTo(P(x + w, y + h - inset));
    path.cubicTo(P(cx + spread, y + h + rise), P(cx - spread, y + h - dip), P(x, y + h - inset));
    path.lineTo(P(x, y + inset));
    path.closeSubpath();
    return path;
}

// ---- Arcs about a centre and corner spandrels ------------------------------

namespace {

// The arc of the disc outlines: radius at least half the shorter side, its
// ends half the shorter side above and below the centre.
void appendCentreArc(QPainterPath& path, double cx, double cy, double w, double h, double radius, bool left)
{
    const double half = std::min(w, h) / 2.0;
    const double R = std::max(half, radius);
    const double a = R > 0.0 ? std::asin(std::clamp(half / R, -1.0, 1.0)) * kDegrees : 90.0;
    const double base = left ? 180.0 : 0.0;
    appendArc(path, cx, cy, R, base - a, base + a, true);
}

} // namespace

QPainterPath CDDDrawer::PathArcWithCentre(
    double cx, double cy, double w, double h, double radius, bool left, bool, NSRect rect)
{
    QPainterPath path = newPath();
    appendCentreArc(path, cx, cy, w, h, radius, left);
    const double py = path.currentPosition().y();
    const double rx = rect.origin.x;
    const double ry = rect.origin.y;
    const double rw = rect.size.width;
    const double rh = rect.size.height;
    path.lineTo(P(cx, py));
    if (left) {
        path.lineTo(P(cx, ry));
        path.lineTo(P(rx, ry));
        path.lineTo(P(rx, ry + rh));
        path.lineTo(P(cx, ry + rh));
    } else {
        path.lineTo(P(cx, ry + rh));
        path.lineTo(P(rx + rw, ry + rh));
        path.lineTo(P(rx + rw, ry));
        path.lineTo(P(cx, ry));
    }
    path.lineTo(P(cx, 2.0 * cy - py));
    path.closeSubpath();
    return path;
}

QPainterPath CDDDrawer::PathJustArcWithCentre(double cx, double cy, double w, double h, double radius, bool left, bool)
{
    QPainterPath path = newPath();
    appendCentreArc(path, cx, cy, w, h, radius, left);
    const QPointF end = path.currentPosition();
    path.lineTo(P(cx, end.y()));
    path.moveTo(P(end.x(), 2.0 * cy - end.y()));
    path.lineTo(P(cx, 2.0 * cy - end.y()));
    path.closeSubpath();
    return path;
}

QPainterPath CDDDrawer::PathArcWithPoints(double x, double y, double w, double h, double r, int corner)
{
    QPointF c, e1, e2;
    switch (corner) {
    case 0:
        c = P(x, y), e1 = P(x, y + r), e2 = P(x + r, y);
        break;
    case 1:
        c = P(x, y + h), e1 = P(x + r, y + h), e2 = P(x, y + h - r);
        break;
    case 2:
        c = P(x + w, y + h), e1 = P(x + w, y + h - r), e2 = P(x + w - r, y + h);
        break;
    case 3:
        c = P(x + w, y), e1 = P(x + w, y + r), e2 = P(x + w - r, y);
        break;
    default:
        // No corner: every point stays at the origin.
        break;
    }
    QPainterPath path = newPath();
    path.moveTo(c);
    path.lineTo(e1);
    appendTangentArc(path, c, e2, r);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}
