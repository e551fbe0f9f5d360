/*
 * Computes plane geometry with free functions that keep no state, from tolerant comparisons and
 * angle normalisation up to object placement. A placement goes from frame and angle to corners by
 * turning each corner about the frame's centre, and back by reading the angle off the directions
 * seen from p0. The layout schema records a turned rectangle's corners as indices among the points
 * where a circle crosses its bounding box; applying it picks the same indices from another
 * object's box. Both schema functions need exactly eight crossing points and otherwise stop.
 */
#include "kernel/foundation/FTGeometry.h"

#include "kernel/foundation/FTLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The double nearest 2 * pi, as the angle normalisation uses it.
constexpr double kTwoPi = 6.283185307179586;

double distance(const FTPoint& a, const FTPoint& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

// --- Tolerance comparisons ---

bool doublesEqual(double a, double b)
{
    // The floor of 1.0 keeps the margin at 1e-8 near zero, where a purely relative one would
    // shrink to nothing. For 1000 and 1000.000005 the difference 5e-6 is within 1e-5, so they are
    // equal.
    return std::abs(a - b) <= 1e-8 * std::max({std::abs(a), std::abs(b), 1.0});
}

bool anglesEqual(double a, double b)
{
    const double na = FTNormalizeMathAngle(a);
    const double nb = FTNormalizeMathAngle(b);
    return std::abs(na - nb) <= 1e-12 * std::max(std::abs(na), std::abs(nb));
}

bool pointsEqual(const FTPoint& p, const FTPoint& q)
{
    return doublesEqual(p.x, q.x) && doublesEqual(p.y, q.y);
}

bool sizesEqual(const FTSize& s, const FTSize& t)
{
    return doublesEqual(s.width, t.width) && doublesEqual(s.height, t.height);
}

bool rectsEqual(const FTRect& r, const FTRect& s)
{
    return pointsEqual({r.x, r.y}, {s.x, s.y}) && sizesEqual({r.width, r.height}, {s.width, s.height});
}

// --- Angles ---

double FTNormalizeMathAngle(double a)
{
    if (a == 0.0)
        return 0.0; // negative zero becomes +0
    if (a >= 0.0 && a < kTwoPi)
        return a;
    double whole = 0.0;
    // modf keeps the sign of its argument, so a negative angle leaves a negative fraction that is
    // lifted by one turn. For -pi/2 the fraction -0.25 becomes 0.75 and the result 3*pi/2.
    double fraction = std::modf(a / kTwoPi, &whole);
    if (fraction < 0.0)
        fraction += 1.0;
    const double result = fraction * kTwoPi + 0.0; // + 0.0 turns -0 into +0
    // A tiny negative angle rounds up to a whole turn, which is 0.
    return result >= kTwoPi ? 0.0 : result;
}

bool FTCounterClockwiseAngels(double a, double b, double c)
{
    if (anglesEqual(a, b) || anglesEqual(a, c) || anglesEqual(b, c))
        throw FTCounterClockwiseAngelsTwoAngleEqualsException();
    a = FTNormalizeMathAngle(a);
    b = FTNormalizeMathAngle(b);
    c = FTNormalizeMathAngle(c);
    // Angles below a are lifted by a turn so that all three compare as plain numbers. In degrees,
    // 270, 10, 90 gives b1 = 370 and c1 = 450, so true; with c = 300, c1 stays 300 and the result
    // is false.
    const double b1 = a > b ? b + kTwoPi : b;
    if (!(b1 > a))
        return false;
    const double c1 = c < a ? c + kTwoPi : c;
    return c1 > b1;
}

double FTAngleOfVector(const FTPoint& from, const FTPoint& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

double FTAngleOfVector(const NSPoint& from, const NSPoint& to)
{
    return std::atan2(double(to.y) - double(from.y), double(to.x) - double(from.x));
}

// --- Making and converting ---

FTPoint FTMakePoint(double x, double y)
{
    return {x, y};
}

FTSize FTMakeSize(double w, double h)
{
    return {w, h};
}

FTRect FTMakeRect(double x, double y, double w, double h)
{
    return {x, y, w, h};
}

FTRect FTMakeRectByCenterAndSize(const FTPoint& c, const FTSize& s)
{
    return {c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
}

NSPoint nsPoint(const FTPoint& p)
{
    return NSMakePoint(p.x, p.y);
}

NSSize nsSize(const FTSize& s)
{
    return NSMakeSize(s.width, s.height);
}

NSRect nsRect(const FTRect& r)
{
    return NSMakeRect(r.x, r.y, r.width, r.height);
}

FTPoint ftPoint(const NSPoint& p)
{
    return {p.x, p.y};
}

FTSize ftSize(const NSSize& s)
{
    return {s.width, s.height};
}

FTRect ftRect(const NSRect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

FTRect sRect(const NSRect& r)
{
    return ftRect(r);
}

FTPoint convertPoint(const FTPolarPoint& p)
{
    return {p.radius * std::cos(p.angle), p.radius * std::sin(p.angle)};
}

FTPolarPoint convertPoint(const FTPoint& p)
{
    return {std::atan2(p.y, p.x), std::hypot(p.x, p.y)};
}

// --- Rect accessors ---

double FTMinX(const FTRect& r)
{
    return r.x;
}

double FTMinY(const FTRect& r)
{
    return r.y;
}

double FTMaxX(const FTRect& r)
{
    return r.x + r.width;
}

double FTMaxY(const FTRect& r)
{
    return r.y + r.height;
}

double FTMidX(const FTRect& r)
{
    return r.x + r.width / 2;
}

double FTMidY(const FTRect& r)
{
    return r.y + r.height / 2;
}

double FTWidth(const FTRect& r)
{
    return r.width;
}

double FTHeight(const FTRect& r)
{
    return r.height;
}

FTPoint FTCenterOfRect(const FTRect& r)
{
    return {FTMidX(r), FTMidY(r)};
}

// --- Points and sizes ---

double FTDistanceBetweenPoints(const FTPoint& a, const FTPoint& b)
{
    return distance(a, b);
}

double FTDistanceBetweenPoints(const NSPoint& a, const NSPoint& b)
{
    return distance(ftPoint(a), ftPoint(b));
}

FTPoint FTTranslatePoint(const FTPoint& p, double dx, double dy)
{
    return {p.x + dx, p.y + dy};
}

FTPoint FTRotatePoint(const FTPoint& p, double angle, const FTPoint& centre)
{
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Turning (2, 1) about (1, 1) by pi/2 has dx = 1 and dy = 0 and gives (1, 2), up to rounding.
    return {dx * c - dy * s + centre.x, dx * s + dy * c + centre.y};
}

void rotatePoint(double* x, double* y, double angle, double cx, double cy)
{
    if (!x || !y)
        return;
    // Both results are computed before either is stored, since the new y depends on the old x.
    const FTPoint p = FTRotatePoint({*x, *y}, angle, {cx, cy});
    *x = p.x;
    *y = p.y;
}

FTPoint FTScalePoint(const FTPoint& p, double sx, double sy, const FTPoint& centre)
{
    return {(p.x - centre.x) * sx + centre.x, (p.y - centre.y) * sy + centre.y};
}

double FTSizeRatio(const FTSize& s)
{
    return s.height == 0.0 ? 0.0 : s.width / s.height;
}

FTSize FTProportionalResizeWidthBy(const FTSize& s, double w)
{
    if (s.width == 0.0)
        return s; // no proportions to keep
    return {w, s.height * w / s.width};
}

FTSize FTProportionalResizeHeightBy(const FTSize& s, double h)
{
    if (s.height == 0.0)
        return s;
    return {s.width * h / s.height, h};
}

FTSize FTFit(const FTSize& s, const FTSize& box)
{
    // The width is tried first and the height decides. For 4 x 2 in 10 x 10 the width gives 10 x
    // 5, which is kept; in 10 x 4 that is too high, so fitting by height gives 8 x 4.
    const FTSize t = FTProportionalResizeWidthBy(s, box.width);
    if (box.height > t.height)
        return t;
    return FTProportionalResizeHeightBy(s, box.height);
}

FTSize FTFitOut(const FTSize& s, const FTSize& box)
{
    const FTSize t = FTProportionalResizeWidthBy(s, box.width);
    if (t.height > box.height)
        return t;
    return FTProportionalResizeHeightBy(s, box.height);
}

FTSize FTFitReduceOnly(const FTSize& s, const FTSize& box)
{
    if (box.width > s.width && box.height > s.height)
        return s;
    return FTFit(s, box);
}

NSSize fit(const NSSize& s, const NSSize& box)
{
    // Both sides are divisors below, so they are tested together.
    if (s.width == 0.0f || s.height == 0.0f)
        return s;
    const float h = box.width / s.width * s.height;
    if (box.height > h)
        return {box.width, h};
    return {s.width * (box.height / s.height), box.height};
}

NSSize fitOut(const NSSize& s, const NSSize& box)
{
    if (s.width == 0.0f || s.height == 0.0f)
        return s;
    const float h = box.width / s.width * s.height;
    if (h > box.height)
        return {box.width, h};
    return {s.width * (box.height / s.height), box.height};
}

// --- Object geometry ---

FTNewObjectsGeometry FTNewFromOldObjectsGeometry(const FTOldObjectsGeometry& g)
{
    const FTRect& r = g.rect;
    FTNewObjectsGeometry n{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    if (!anglesEqual(g.angle, 0.0)) {
        const FTPoint c = FTCenterOfRect(r);
        n.p0 = FTRotatePoint(n.p0, g.angle, c);
        n.p1 = FTRotatePoint(n.p1, g.angle, c);
        n.p2 = FTRotatePoint(n.p2, g.angle, c);
        n.p3 = FTRotatePoint(n.p3, g.angle, c);
    }
    return n;
}

FTOldObjectsGeometry FTOldFromNewObjectsGeometry(const FTNewObjectsGeometry& n)
{
    const FTRect b = FTOutliningRect(n);
    const double a1 = FTNormalizeMathAngle(FTAngleOfVector(n.p0, n.p1));
    const double a2 = FTNormalizeMathAngle(FTAngleOfVector(n.p0, n.p2));
    double a3 = FTNormalizeMathAngle(FTAngleOfVector(n.p0, n.p3));

    // These cases must be settled before FTCounterClockwiseAngels is called. In a parallelogram
    // without height p2 falls on p1, so a1 equals a2 and the call would throw; without width p2
    // falls on p3 and a2 equals a3.
    const bool flat = pointsEqual(n.p0, n.p3);   // no height
    const bool narrow = pointsEqual(n.p0, n.p1); // no width
    double angle = 0.0;
    if (flat && narrow) {
        angle = 0.0;
    } else if (flat) {
        angle = FTNormalizeMathAngle(a1);
    } else if (narrow) {
        // The side from p0 to p1 has no direction here, so the angle comes from the side towards
        // p3, a quarter turn ahead of it.
        angle = FTNormalizeMathAngle(a3 - std::numbers::pi / 2);
    } else {
        // The angle is the mean of both side directions less that of an unturned frame, so a skew
        // is shared equally. In degrees, sides at 300 and 30 become 300 and 390, and (690 - 90) /
        // 2 = 300; skewed sides at 0 and 60 give -15. In a mirrored frame the second side stands
        // at 270 instead of 90, so sides at 0 and 270 give 0.
        const bool ccw = FTCounterClockwiseAngels(a1, a2, a3);
        if (a1 > a3)
            a3 += kTwoPi;
        angle = (a1 + a3 - (ccw ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2)) * 0.5;
    }

    FTNewObjectsGeometry u = n;
    if (!anglesEqual(angle, 0.0)) {
        // A parallelogram shares its centre with its bounding box, so this undoes the turn made by
        // FTNewFromOldObjectsGeometry. p2 stays unturned because the frame is read from p0, p1 and
        // p3 alone.
        const FTPoint c = FTCenterOfRect(b);
        u.p0 = FTRotatePoint(u.p0, -angle, c);
        u.p1 = FTRotatePoint(u.p1, -angle, c);
        u.p3 = FTRotatePoint(u.p3, -angle, c);
    }
    return {{u.p0.x, u.p0.y, u.p1.x - u.p0.x, u.p3.y - u.p0.y}, angle};
}

FTRect FTOutliningRect(const FTNewObjectsGeometry& n)
{
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    // The negated maximum is needed because numeric_limits<double>::min() is a tiny positive
    // number and would win over negative coordinates.
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    for (const FTPoint& p : {n.p0, n.p1, n.p2, n.p3}) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool isParallelogram(const FTNewObjectsGeometry& n)
{
    return doublesEqual(distance(n.p2, n.p3), distance(n.p0, n.p1))
        && doublesEqual(distance(n.p1, n.p2), distance(n.p0, n.p3));
}

bool isRectangle(const FTNewObjectsGeometry& n)
{
    return isParallelogram(n) && doublesEqual(distance(n.p1, n.p3), distance(n.p0, n.p2));
}

std::vector<double> FTSchemaOfLayoutRect(const FTNewObjectsGeometry& n)
{
    std::vector<double> schema;
    if (!isRectangle(n))
        return schema;
    const FTRect b = FTOutliningRect(n);
    // Half a diagonal is the radius of the circle through all four corners, so each corner is a
    // point where that circle meets the box.
    const double r = distance(n.p0, n.p2) / 2;
    const std::vector<FTPoint> points = FTPointsOfSuppressionRectAndItSelfCyrcle(b, r);
    if (points.size() != 8)
        return schema;
    // The circle crosses all four sides, so the box has two positive sides
    // and R > m below.
    const double bigR = std::hypot(b.width, b.height) / 2;
    const double m = std::max(b.width, b.height) / 2;
    // t is 0 when the circle only touches the sides at distance m and 1 when it passes through the
    // box's corners. An unturned frame 0, 0, 8, 6 has r = bigR = 5 and m = 4, so t is 1 and the
    // schema is {0, 1, 3, 5, 1}.
    const double t = (r - m) / (bigR - m);

    // One running index for all corners: each corner is found at or after
    // the crossing point of the previous one.
    unsigned int j = 0;
    for (const FTPoint& corner : {n.p0, n.p1, n.p2, n.p3}) {
        while (!pointsEqual(corner, points[j % 8])) {
            ++j;
            // With p0 found at 7 at the latest and the next corners at most two places apart each,
            // p3 is met by 13.
            if (j > 13)
                return schema;
        }
        schema.push_back(double(j % 8));
    }
    schema.push_back(t);
    return schema;
}

std::vector<FTPoint> FTApplySchemaToObject(const std::vector<double>& schema, const FTNewObjectsGeometry& n)
{
    std::vector<FTPoint> result;
    if (schema.size() != 5 || !isParallelogram(n))
        return result;
    for (int i = 0; i < 4; ++i) {
        // A schema from elsewhere may hold anything: only whole indices 0..7.
        const double index = schema[i];
        // The negated range also refuses NaN, and the cast to std::size_t below relies on it.
        if (!(index >= 0.0 && index <= 7.0) || index != std::floor(index))
            return result;
    }
    const FTRect b = FTOutliningRect(n);
    const double bigR = std::hypot(b.width, b.height) / 2;
    const double m = std::max(b.width, b.height) / 2;
    // Undoes the scaling of t for this object's box: a 12 x 5 box has bigR = 6.5 and m = 6, so
    // schema[4] = 1 gives 6.5 and 0 gives 6.
    const double radius = (bigR - m) * schema[4] + m;
    const std::vector<FTPoint> points = FTPointsOfSuppressionRectAndItSelfCyrcle(b, radius);
    if (points.size() != 8)
        return result;
    for (int i = 0; i < 4; ++i)
        result.push_back(points[std::size_t(schema[i])]);
    return result;
}
