/*
 * Holds a line in its normal form, cos(angle) * x + sin(angle) * y = distance, and finds where
 * lines, segments and circles meet. The constructors fill angle and distance, and the parallel,
 * on-line and crossing tests use the cosine and sine as A() and B(). A box is crossed with a
 * circle edge by edge, each point being checked against its edge by FTPointLaysOnSegment. The last
 * two functions work on plain coordinates without an FTLine.
 */
#include "kernel/foundation/FTLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FTLine::FTLine(const FTPoint& p1, const FTPoint& p2)
{
    if (p1.x == p2.x && p1.y == p2.y)
        throw NotAllowEqualPointsException();
    // a * x + b * y + c = 0
    setFromEquation(p2.y - p1.y, p1.x - p2.x, p2.x * p1.y - p1.x * p2.y);
}

FTLine::FTLine(const FTPoint& p, double direction)
{
    if (anglesEqual(direction, std::numbers::pi / 2)) {
        // A vertical line has no finite slope, so it is set directly. At x = -3 the normal points
        // along -x, giving angle pi and distance 3.
        angle = p.x < 0.0 ? std::numbers::pi : 0.0;
        distance = std::abs(p.x);
        return;
    }
    const double k = std::tan(direction);
    setFromEquation(-k, 1.0, k * p.x - p.y);
}

// Expects a and b not both zero, as n divides everything; the first constructor ensures this by
// refusing equal points, the second by passing b = 1. For (0, 3) and (4, 3) the equation is 0, -4,
// 12, so n = -4, the angle is pi/2 and the distance 3.
void FTLine::setFromEquation(double a, double b, double c)
{
    // Dividing by n turns the equation into the normal form with a
    // non-negative distance.
    const double n = (c >= 0.0 ? -1.0 : 1.0) * std::hypot(a, b);
    angle = std::atan2(b / n, a / n);
    distance = -c / n + 0.0; // + 0.0: a line through the origin gets +0, not -0
}

double FTLine::A() const
{
    return std::cos(angle);
}

double FTLine::B() const
{
    return std::sin(angle);
}

bool FTLine::isParallelAxisOx() const
{
    // The tolerance is needed because cos(pi/2) in doubles is about 6e-17, not 0.
    return doublesEqual(A(), 0.0);
}

bool FTLine::isParallelAxisOy() const
{
    return doublesEqual(B(), 0.0);
}

double FTLine::yWhenXIsZero() const
{
    if (isParallelAxisOy())
        throw ItIsImpossibleCalculateYException();
    return std::sin(angle) * distance;
}

double FTLine::xWhenYIsZero() const
{
    if (isParallelAxisOx())
        throw ItIsImpossibleCalculateXException();
    return std::cos(angle) * distance;
}

double FTLine::delta() const
{
    return isParallelAxisOx() ? yWhenXIsZero() : xWhenYIsZero();
}

bool FTLine::pointIsOnLine(const FTPoint& q) const
{
    return doublesEqual(A() * q.x + B() * q.y - distance, 0.0);
}

bool FTLinesIsParallel(const FTLine& l1, const FTLine& l2)
{
    // The difference of these products is the sine of the angle between the normals, so coinciding
    // lines and opposite normals count as parallel too.
    return doublesEqual(l1.A() * l2.B(), l1.B() * l2.A());
}

FTPoint FTPointOfSuppressionLines(const FTLine& l1, const FTLine& l2)
{
    if (FTLinesIsParallel(l1, l2))
        throw FTLine::AllowOnlyNotParallelLinesException();
    const double a1 = l1.A(), b1 = l1.B(), p1 = l1.distance;
    const double a2 = l2.A(), b2 = l2.B(), p2 = l2.distance;
    // Cramer's rule; the parallel test above keeps det away from zero.
    const double det = a1 * b2 - b1 * a2;
    return {(p1 * b2 - b1 * p2) / det, (a1 * p2 - a2 * p1) / det};
}

bool FTPointLaysOnSegment(const FTPoint& q, const FTPoint& a, const FTPoint& b)
{
    const FTLine line(a, b);
    return line.pointIsOnLine(q) && std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x)
        && std::min(a.y, b.y) <= q.y && q.y <= std::max(a.y, b.y);
}

std::vector<FTPoint> FTPointsOfSuppressionLineAndCircle(const FTPoint& a, const FTPoint& b, const FTPoint& centre,
                                                        double r)
{
    std::vector<FTPoint> result;
    if (a.x == b.x && a.y == b.y)
        return result;
    // A horizontal line takes x as the free coordinate u, any other line y;
    // w is the dependent one.
    const bool horizontal = a.y == b.y;
    const double ua = horizontal ? a.x : a.y, wa = horizontal ? a.y : a.x;
    const double ub = horizontal ? b.x : b.y, wb = horizontal ? b.y : b.x;
    const double cu = horizontal ? centre.x : centre.y, cw = horizontal ? centre.y : centre.x;

    // Substituting w = wa + k * (u - ua) into the circle's equation leaves a quadratic in u. The
    // choice of u makes ub - ua non-zero. For the line x = 3 and radius 5 about the origin, k = 0,
    // e = 3, qc = -16 and d = 64, so u is -4 and 4.
    const double k = (wb - wa) / (ub - ua);
    const double e = wa - cw - k * ua;
    const double qa = 1 + k * k;
    const double qb = 2 * (k * e - cu);
    const double qc = cu * cu + e * e - r * r;
    const double d = qb * qb - 4 * qa * qc;

    auto add = [&](double u) {
        const double w = wa + k * (u - ua);
        result.push_back(horizontal ? FTPoint{u, w} : FTPoint{w, u});
    };
    // Rounding seldom leaves d at exactly 0 for a tangent, so a d within 1e-8 of it gives one
    // point.
    if (doublesEqual(std::abs(d), 0.0)) {
        add(-qb / (2 * qa));
    } else if (d > 0.0) {
        const double root = std::sqrt(d);
        add((-qb - root) / (2 * qa));
        add((root - qb) / (2 * qa));
    }
    return result;
}

std::vector<FTPoint> FTPointsOfSuppressionRectAndItSelfCyrcle(const FTRect& rect, double r)
{
    std::vector<FTPoint> result;
    const FTPoint centre = FTCenterOfRect(rect);
    const FTPoint corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x, rect.y + rect.height}};
    for (int i = 0; i < 4; ++i) {
        const FTPoint& from = corners[i];
        const FTPoint& to = corners[(i + 1) % 4];
        const std::vector<FTPoint> points = FTPointsOfSuppressionLineAndCircle(from, to, centre, r);
        // Crossing points come only from an edge of two distinct corners, so
        // the segment test cannot meet equal end points.
        for (const FTPoint& p : points)
            if (!FTPointLaysOnSegment(p, from, to))
                return result;
        // A touching point is entered twice so that edge i keeps indices 2 * i and 2 * i + 1,
        // which the layout schema relies on.
        if (points.size() == 1) {
            result.push_back(points[0]);
            result.push_back(points[0]);
        } else if (points.size() == 2) {
            // Roots come in rising u, which runs against the direction of the third and fourth
            // edges of a box with positive sides; the swap puts the point nearer to from first.
            const bool swap = FTDistanceBetweenPoints(points[1], from) <= FTDistanceBetweenPoints(points[0], from);
            result.push_back(points[swap ? 1 : 0]);
            result.push_back(points[swap ? 0 : 1]);
        } else {
            return result;
        }
    }
    return result;
}

bool IsPointInRect(double px, double py, double x1, double y1, double x2, double y2, double tol)
{
    if (std::min(x1, x2) - tol > px || px > std::max(x1, x2) + tol)
        return false;
    if (std::min(y1, y2) - tol > py || py > std::max(y1, y2) + tol)
        return false;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // A segment of no length is its end point.
    if (length == 0.0)
        return tol >= std::hypot(px - x1, py - y1);
    // The cross product over the length is the distance from the line. For (0, 0) to (3, 4) and
    // the point (1, 2) it is -2, giving 2 / 5 = 0.4. Truncation makes any product smaller than 1
    // in size count as 0.
    const double cross = std::trunc((y1 - py) * (x2 - x1) - (x1 - px) * (y2 - y1));
    return tol >= std::abs(cross) / length;
}

bool IsLinesIntersected(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    const double d1x = x2 - x1, d1y = y2 - y1;
    const double d2x = x4 - x3, d2y = y4 - y3;

    if (d1x * d2y == d1y * d2x) {
        if (d2x == 0.0) {
            const double lo = std::min(y3, y4), hi = std::max(y3, y4);
            const double a = std::min(y1, y2), b = std::max(y1, y2);
            return (lo < a && a < hi) || (lo < b && b < hi);
        }
        const double t = (x1 - x3) / d2x;
        if (0.0 <= t && t <= 1.0)
            return y1 == t * d2y + y3;
        const double t2 = (x2 - x3) / d2x;
        return 0.0 <= t2 && t2 <= 1.0 && y2 == t2 * d2y + y3;
    }

    // s is the crossing's position along the second segment, r below along the first, and both
    // must lie in 0 to 1, ends included. For (0, 0) to (4, 4) and (0, 4) to (4, 0), s = 16 / 32 =
    // 0.5 and r = 0.5.
    const double s = ((y3 - y1) * d1x - d1y * (x3 - x1)) / (d1y * d2x - d1x * d2y);
    if (s < 0.0 || s > 1.0)
        return false;
    // r would divide by zero for a vertical first segment, so the crossing's y is compared with
    // its ends instead.
    if (d1x == 0.0) {
        const double y = y4 * s + y3 * (1 - s);
        return (y1 <= y && y <= y2) || (y2 <= y && y <= y1);
    }
    const double r = (s * d2x + x3 - x1) / d1x;
    return 0.0 <= r && r <= 1.0;
}
