/*
 * Works out where a line of text may start and how wide it may be when wrap outlines cross it.
 * Both limit methods flatten each outline that matters to their end of the line, walk its edges
 * against the line's quadrilateral, then test whether the corners at the opposite end lie inside
 * it. The walk moves one limit point for the top edge and one for the bottom edge, and both carry
 * over to the next outline. Turned back by the frame's angle, the tighter of the two gives the
 * result. Wrap types decide which outlines count, so they must be settled before a limit is asked
 * for.
 */
#include "kernel/text/CCTextWrapGeometry.h"

#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CDDWrappingPath.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QPointF turned(QPointF p, double angle, QPointF centre)
{
    // An unturned frame skips the rotation, so its coordinates come back exactly as given.
    if (angle == 0.0)
        return p;
    double x = p.x();
    double y = p.y();
    rotatePoint(&x, &y, angle, centre.x(), centre.y());
    return { x, y };
}

// Which end of the line a limit walk looks for.
enum class LimitSide { Start, End };

// Whether the outline, flattened into the closed polygons of its subpaths,
// holds p by the non-zero winding rule over all of them together.
bool windingContains(const QList<QPolygonF>& polygons, QPointF p)
{
    // One count runs over all polygons, so an inner contour drawn against the outer one cancels it
    // (1 - 1 = 0, a hole), while one drawn the same way gives 2 and still counts as inside.
    int winding = 0;
    for (const QPolygonF& polygon : polygons) {
        const qsizetype n = polygon.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF from = polygon[i];
            // The modulo joins the last point to the first, so a polygon need not repeat its first
            // point to be closed.
            const QPointF to = polygon[(i + 1) % n];
            // The sign tells on which side of the edge p lies; with the direction tests below,
            // just the edges at a larger x than p count. Each y range includes one end only, so a
            // vertex shared by two edges that go on in the same direction is counted once, and a
            // horizontal edge adds nothing.
            const double side = (to.x() - from.x()) * (p.y() - from.y()) - (p.x() - from.x()) * (to.y() - from.y());
            if (from.y() <= p.y() && to.y() > p.y() && side > 0.0)
                ++winding;
            else if (from.y() > p.y() && to.y() <= p.y() && side < 0.0)
                --winding;
        }
    }
    return winding != 0;
}

// Walks one flattened outline against the line's quadrilateral and its top
// and bottom edges, moving the limit points T and U. Answers true when an
// outline of type 2 (`blocking`) enters the line (no room beside it).
bool walkOutline(const QList<QPolygonF>& polygons, bool blocking, LimitSide side, QPointF a, QPointF d, QPointF b,
    QPointF c, const QPolygonF& quad, QPointF& top, QPointF& bottom)
{
    // The point the start limit keeps is the one farthest along the line,
    // the end limit the one nearest to the line's start: measured along the
    // (turned) line, not as a distance from its corner, which close to the
    // line's start would favour a point lower on the line short of the
    // outline's reach.
    const double length = CCTextWrapGeometry::getDistance(a, b);
    // A line of no length has no direction of its own; the x axis stands in and avoids a division
    // by zero.
    const QPointF along = length > 0.0 ? (b - a) / length : QPointF(1.0, 0.0);
    auto better = [&](QPointF candidate, QPointF current) {
        const QPointF step = candidate - current;
        const double ahead = step.x() * along.x() + step.y() * along.y();
        return side == LimitSide::Start ? ahead >= 0.0 : ahead <= 0.0;
    };

    // The flags outlive a single edge and a single polygon: an outline may cross the top edge with
    // one segment and the bottom edge with a later one, and still block the line.
    bool topFlag = false;
    bool bottomFlag = false;
    for (const QPolygonF& polygon : polygons) {
        if (polygon.isEmpty())
            continue;
        QPointF current = polygon.front();
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QPointF p = polygon[i];
            // An outline point inside the quadrilateral sets both flags at once, so a blocking
            // outline needs no crossing to be found. It moves the top limit only, which is enough
            // because the callers take the tighter of the two limits.
            if (quad.containsPoint(current, Qt::WindingFill)) {
                topFlag = bottomFlag = true;
                if (better(current, top))
                    top = current;
            }
            if (quad.containsPoint(p, Qt::WindingFill)) {
                topFlag = bottomFlag = true;
                if (better(p, top))
                    top = p;
            }
            if (CCTextWrapGeometry::areLinesIntersected(current, p, a, b)) {
                QPointF x;
                // The crossing is computed on endless straight lines, so it is asked for only
                // after the segments are known to meet. For nearly parallel lines it fails, which
                // clears the flag and leaves the limit alone.
                topFlag = CCTextWrapGeometry::getLinesCrossPoint(&x, current, p, a, b);
                if (topFlag && better(x, top))
                    top = x;
            }
            if (CCTextWrapGeometry::areLinesIntersected(current, p, d, c)) {
                QPointF x;
                bottomFlag = CCTextWrapGeometry::getLinesCrossPoint(&x, current, p, d, c);
                if (bottomFlag && better(x, bottom))
                    bottom = x;
            }
            current = p;
            if (blocking && topFlag && bottomFlag)
                return true;
        }
    }
    return false;
}

} // namespace

bool CCTextWrapGeometry::areLinesIntersected(QPointF p1, QPointF p2, QPointF p3, QPointF p4)
{
    const double d1x = p2.x() - p1.x();
    const double d1y = p2.y() - p1.y();
    const double d2x = p4.x() - p3.x();
    const double d2y = p4.y() - p3.y();

    // Parallel segments, and those of no length, are settled here, which keeps the divisor of s
    // below from being zero.
    if (d1x * d2y == d1y * d2x) {
        if (d2x == 0.0) {
            if (p1.x() != p3.x())
                return false;
            const double lo1 = std::min(p1.y(), p2.y());
            const double hi1 = std::max(p1.y(), p2.y());
            const double lo2 = std::min(p3.y(), p4.y());
            const double hi2 = std::max(p3.y(), p4.y());
            return (lo1 > lo2 && hi2 > lo1) || (hi1 > lo2 && hi2 > hi1);
        }
        // t is the position of p1 along p3-p4 measured by x, 0 at p3 and 1 at p4; the height there
        // must then equal that of p1 exactly.
        double t = (p1.x() - p3.x()) / d2x;
        if (t >= 0.0 && t <= 1.0)
            return p3.y() + d2y * t == p1.y();
        t = (p2.x() - p3.x()) / d2x;
        if (t < 0.0 || t > 1.0)
            return false;
        return p3.y() + d2y * t == p2.y();
    }

    // s is the position of the crossing along p3-p4 and r below the one along p1-p2; both must lie
    // in 0 to 1, ends included. For (0,0)-(4,4) and (0,2)-(4,2), s = 8 / 16 = 0.5 and r = 2 / 4 =
    // 0.5, so they meet.
    const double s = ((p3.y() - p1.y()) * d1x - d1y * (p3.x() - p1.x())) / (d1y * d2x - d1x * d2y);
    if (s < 0.0 || s > 1.0)
        return false;
    // A vertical p1-p2 would make r divide by zero, so the height of the crossing is compared with
    // the segment's y range instead.
    if (d1x == 0.0) {
        const double v = (1.0 - s) * p3.y() + s * p4.y();
        return v >= std::min(p1.y(), p2.y()) && v <= std::max(p1.y(), p2.y());
    }
    const double r = (d2x * s + p3.x() - p1.x()) / d1x;
    return r >= 0.0 && r <= 1.0;
}

bool CCTextWrapGeometry::getLinesCrossPoint(QPointF* out, QPointF p1, QPointF p2, QPointF p3, QPointF p4)
{
    const bool firstVertical = p2.x() == p1.x();
    const bool secondVertical = p4.x() == p3.x();
    if (firstVertical && secondVertical)
        return false;
    // A vertical line has no slope; the 0 is a placeholder, since the branches below use only the
    // other line's slope and intercept.
    const double k1 = firstVertical ? 0.0 : (p2.y() - p1.y()) / (p2.x() - p1.x());
    const double k2 = secondVertical ? 0.0 : (p4.y() - p3.y()) / (p4.x() - p3.x());
    const double m1 = p1.y() - p1.x() * k1;
    const double m2 = p3.y() - p3.x() * k2;
    QPointF result;
    if (firstVertical) {
        result = { p2.x(), p2.x() * k2 + m2 };
    } else if (secondVertical) {
        result = { p4.x(), m1 + k1 * p4.x() };
    } else {
        if (std::fabs(k2 - k1) <= 0.001)
            return false;
        // Equates y = k1 x + m1 and y = k2 x + m2: slopes 1 and 0 with intercepts 0 and 2 give x =
        // -2 / -1 = 2. The x is rounded to float first and y is taken from the rounded value, so
        // the two belong together on the first line.
        const float x = static_cast<float>((m1 - m2) / (k2 - k1));
        result = { x, x * k1 + m1 };
    }
    if (out)
        *out = result;
    return true;
}

double CCTextWrapGeometry::distBetweenPointAndLine(QPointF p, QPointF a, QPointF b)
{
    const double length = getDistance(a, b);
    if (length == 0.0)
        return 0.0;
    // The cross product is twice the area of the triangle a, b, p, and dividing by the base a-b
    // leaves its height: a (0,0), b (4,0) and p (1,3) give 12 / 4 = 3.
    return std::fabs((b.x() - a.x()) * (a.y() - p.y()) - (a.x() - p.x()) * (b.y() - a.y())) / length;
}

double CCTextWrapGeometry::getDistance(QPointF p, QPointF q)
{
    return std::hypot(q.x() - p.x(), q.y() - p.y());
}

bool CCTextWrapGeometry::isPointOnLine(QPointF a, QPointF b, QPointF c)
{
    if (b.x() == a.x() || b.y() == a.y())
        return false;
    return (c.y() - a.y()) / (b.y() - a.y()) - (c.x() - a.x()) / (b.x() - a.x()) <= 0.02;
}

void CCTextWrapGeometry::setMostSpaceWrapForPaths(const std::vector<CDDWrappingPath*>& paths)
{
    for (CDDWrappingPath* path : paths) {
        if (path)
            path->setWrapType(twMostSpace);
    }
}

double CCTextWrapGeometry::getLeftProposedOriginLimitX(const std::vector<CDDWrappingPath*>& paths, QPointF a, QPointF d,
    QPointF b, QPointF c, QPointF centre, double angle, const QPolygonF& quad)
{
    QPointF top = a;
    QPointF bottom = d;
    double value = a.x();
    // Turning on by the rest of a full circle undoes the frame's angle, so the limits can be
    // compared by x alone.
    const double back = angle == 0.0 ? 0.0 : 2.0 * std::numbers::pi - angle;
    for (const CDDWrappingPath* outline : paths) {
        if (!outline)
            continue;
        const textWrap type = outline->getWrapType();
        if (type == twRight || type == twNoTextBeside) {
            // The walk and the containment take the same flattening: a line
            // corner between a curve and its chord belongs to the outline.
            const QList<QPolygonF> flat = outline->getPath().toSubpathPolygons();
            if (walkOutline(flat, type == twNoTextBeside, LimitSide::Start, a, d, b, c, quad, top, bottom))
                return 1e6;
            // An outline that holds a corner at the line's far end covers the line up to there,
            // leaving no start to its right, even if none of its edges touch the line.
            if (windingContains(flat, b) || windingContains(flat, c))
                return 1e6;
        }
        // The later of the two limits counts, so the whole height of the line clears the outline:
        // reaches of 150 at the top and 170 at the bottom start the line at 170.
        value = std::max(turned(top, back, centre).x(), turned(bottom, back, centre).x());
    }
    return value;
}

double CCTextWrapGeometry::getProposedSizeLimitX(double origin, double avail,
    const std::vector<CDDWrappingPath*>& paths, QPointF a, QPointF d, QPointF b, QPointF c, QPointF centre,
    double angle, const QPolygonF& quad)
{
    QPointF top = b;
    QPointF bottom = c;
    double value = avail;
    const double back = angle == 0.0 ? 0.0 : 2.0 * std::numbers::pi - angle;
    for (const CDDWrappingPath* outline : paths) {
        if (!outline)
            continue;
        const textWrap type = outline->getWrapType();
        if (type == twLeft || type == twNoTextBeside) {
            const QList<QPolygonF> flat = outline->getPath().toSubpathPolygons();
            if (walkOutline(flat, type == twNoTextBeside, LimitSide::End, a, d, b, c, quad, top, bottom))
                return 0.0;
            if (windingContains(flat, a) || windingContains(flat, d))
                return 0.0;
        }
        // The nearer limit ends the line: with origin 100, reaches of 260 and 240 leave a width of
        // 140. Where nothing limits the end, this measures to the line's own end, and the return
        // caps it at avail.
        value = std::min(turned(top, back, centre).x(), turned(bottom, back, centre).x()) - origin;
    }
    return value > avail ? avail : value;
}
