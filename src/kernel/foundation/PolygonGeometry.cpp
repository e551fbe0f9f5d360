/*
 * Measures polygons, point sets and segments, and finds their hulls, principal axes, smallest
 * enclosing circle and largest inner circle. Counter-clockwise is the positive orientation in a
 * y-up plane, and a line built from two points has a unit normal pointing to its right, so the
 * value of a point on the left, inside a positive polygon, is negative. The inner-circle searches
 * rest on that sign. Public functions that report success write their outputs only when they
 * return true. Polygons are closed implicitly: the last vertex joins the first.
 */
#include "kernel/foundation/PolygonGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>
#include <random>
#include <vector>

namespace {

double dot(const Vector2d& a, const Vector2d& b)
{
    return a.x * b.x + a.y * b.y;
}

double cross(const Vector2d& a, const Vector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

double lengthSquared(const Vector2d& a)
{
    return dot(a, a);
}

// This is a signed distance only while (a, b) has length 1, as the two-point constructor makes it.
double value(const Line2& l, const Vector2d& p)
{
    return l.a * p.x + l.b * p.y + l.c;
}

// The lowest point, the rightmost among equally low ones; scanned from the
// last point towards the second, a point replacing the current one only
// when strictly better.
unsigned int lowestRightmost(unsigned int n, const Vector2d* p)
{
    // Needs n of at least 1, since n - 1 would wrap round for 0. Among points equal to the winner,
    // index 0 is kept if it is one of them, otherwise the highest index.
    unsigned int best = 0;
    for (unsigned int i = n - 1; i >= 1; --i)
        if (p[i].y < p[best].y || (p[i].y == p[best].y && p[i].x > p[best].x))
            best = i;
    return best;
}

} // namespace

// --- Vector2d, Line2, Segment2d ---

double Vector2d::length() const
{
    return std::hypot(x, y);
}

Vector2d& Vector2d::norm(double d)
{
    const double l = length();
    // A zero vector has no direction to scale and stays zero, which also avoids a division by
    // zero. A negative d reverses the vector.
    if (l != 0.0) {
        x *= d / l;
        y *= d / l;
    }
    return *this;
}

Vector2d operator+(const Vector2d& a, const Vector2d& b)
{
    return {a.x + b.x, a.y + b.y};
}

Vector2d operator-(const Vector2d& a, const Vector2d& b)
{
    return {a.x - b.x, a.y - b.y};
}

Vector2d operator-(const Vector2d& a)
{
    return {-a.x, -a.y};
}

Vector2d operator*(const Vector2d& a, double k)
{
    return {a.x * k, a.y * k};
}

Vector2d operator*(double k, const Vector2d& a)
{
    return {a.x * k, a.y * k};
}

Vector2d operator/(const Vector2d& a, double k)
{
    return {a.x / k, a.y / k};
}

bool operator==(const Vector2d& a, const Vector2d& b)
{
    return a.x == b.x && a.y == b.y;
}

bool operator!=(const Vector2d& a, const Vector2d& b)
{
    return !(a == b);
}

Line2::Line2(const Vector2d& p, const Vector2d& q)
{
    // The normal is the direction from p to q turned clockwise by a quarter. From (0, 0) to (4, 0)
    // it is (0, -4), then (0, -1) after scaling, so the point (1, 2) has the value -2. Coinciding
    // points get the normal (1, 0), a vertical line through p.
    Vector2d n(q.y - p.y, p.x - q.x);
    if (n.length() == 0.0)
        n = {1.0, 0.0};
    n.norm(1.0);
    a = n.x;
    b = n.y;
    c = -(a * p.x + b * p.y);
}

Vector2d Line2::project(const Vector2d& p) const
{
    // Stepping back along the normal by the signed distance lands on the line; this holds because
    // the normal has unit length.
    const double v = value(*this, p);
    return {p.x - v * a, p.y - v * b};
}

Line2 operator-(const Line2& l)
{
    Line2 r;
    r.a = -l.a;
    r.b = -l.b;
    r.c = -l.c;
    return r;
}

bool intersection(const Line2& l1, const Line2& l2, Vector2d& p)
{
    // Cramer's rule on the two line equations. Only an exactly zero determinant counts as
    // parallel, so nearly parallel lines still return a point, possibly very far off.
    const double d = l1.a * l2.b - l1.b * l2.a;
    if (d == 0.0)
        return false;
    p = {(l1.b * l2.c - l2.b * l1.c) / d, (l2.a * l1.c - l1.a * l2.c) / d};
    return true;
}

double length(const Segment2d& s)
{
    return (s.b - s.a).length();
}

// --- Similar2d ---

Similar2d& Similar2d::rotateRadian(double angle)
{
    // The rotation is multiplied on the left, so it acts after what the map already does and turns
    // the existing translation about the origin as well.
    Similar2d r;
    r.m11 = std::cos(angle);
    r.m12 = -std::sin(angle);
    r.m21 = std::sin(angle);
    r.m22 = std::cos(angle);
    *this = r * *this;
    return *this;
}

Similar2d& Similar2d::rotateDegree(double d)
{
    return rotateRadian(std::numbers::pi * d / 180.0);
}

// The product applies b first and then a, which is why b's translation passes through a's matrix
// before a's own is added.
Similar2d operator*(const Similar2d& a, const Similar2d& b)
{
    Similar2d m;
    m.m11 = a.m11 * b.m11 + a.m12 * b.m21;
    m.m12 = a.m11 * b.m12 + a.m12 * b.m22;
    m.m21 = a.m21 * b.m11 + a.m22 * b.m21;
    m.m22 = a.m21 * b.m12 + a.m22 * b.m22;
    m.tx = a.m11 * b.tx + a.m12 * b.ty + a.tx;
    m.ty = a.m21 * b.tx + a.m22 * b.ty + a.ty;
    return m;
}

Similar2d operator~(const Similar2d& m)
{
    // The map must have a non-zero determinant, as each matrix term is divided by it. The
    // translation is then the inverse matrix applied to the old one, negated.
    const double det = m.m11 * m.m22 - m.m21 * m.m12;
    Similar2d r;
    r.m11 = m.m22 / det;
    r.m12 = -m.m12 / det;
    r.m21 = -m.m21 / det;
    r.m22 = m.m11 / det;
    r.tx = -(r.m11 * m.tx + r.m12 * m.ty);
    r.ty = -(r.m21 * m.tx + r.m22 * m.ty);
    return r;
}

void transform(unsigned int n, const Vector2d* in, const Similar2d& map, Vector2d* out)
{
    for (unsigned int i = 0; i < n; ++i) {
        // The copy lets `in` and `out` be the same array, since x is still needed after out[i] may
        // have replaced it.
        const Vector2d p = in[i];
        out[i] = {map.m11 * p.x + map.m12 * p.y + map.tx, map.m21 * p.x + map.m22 * p.y + map.ty};
    }
}

// --- Measures ---

double tempArea2(unsigned int n, const Vector2d* points)
{
    if (n < 3)
        return 0.0;
    // The shoelace sum, with j trailing i and beginning at the closing edge. It is twice the
    // signed area: the unit square gives 2 counter-clockwise and -2 clockwise.
    double sum = 0.0;
    for (unsigned int i = 0, j = n - 1; i < n; j = i++)
        sum += points[j].x * points[i].y - points[j].y * points[i].x;
    return sum;
}

double area(unsigned int n, const Vector2d* points)
{
    return tempArea2(n, points) / 2;
}

// The closing edge is always counted, so two points 3 apart give 6, the way there and back.
double perimeter(unsigned int n, const Vector2d* points)
{
    if (n < 2)
        return 0.0;
    double sum = 0.0;
    for (unsigned int i = 0, j = n - 1; i < n; j = i++)
        sum += (points[i] - points[j]).length();
    return sum;
}

// Adds the signed turning angle at each vertex and divides by a full turn. A simple
// counter-clockwise polygon gives 1, a clockwise one -1 and a figure of eight 0; adding 0.5 before
// floor rounds away the small error of the summed angles.
int loopNumber(unsigned int n, const Vector2d* points)
{
    if (n < 3)
        return 0;
    double turn = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const Vector2d in = points[i] - points[(i + n - 1) % n];
        const Vector2d out = points[(i + 1) % n] - points[i];
        turn += std::atan2(cross(in, out), dot(in, out));
    }
    return int(std::floor(turn / (2 * std::numbers::pi) + 0.5));
}

// Finds the nearest vertex or edge and returns the squared distance, made negative when q is
// inside a positive polygon. For the unit square starting at (0, 0) and q = (0.5, 0.25), edge 0 is
// nearest and d2 is -0.0625. Comparisons are strict, so the first of equally near parts is
// reported.
bool tempDist2(unsigned int n, const Vector2d* points, const Vector2d& q, double& d2, unsigned int& index,
               bool& onEdge)
{
    if (n == 0)
        return false;
    double best = lengthSquared(q - points[0]);
    unsigned int bestIndex = 0;
    bool bestOnEdge = false;
    // One point has no edge and two points have a single one; only from three on is there a
    // closing edge.
    const unsigned int edges = n < 3 ? n - 1 : n;
    for (unsigned int i = 0; i < n; ++i) {
        const double dv = lengthSquared(q - points[i]);
        if (dv < best) {
            best = dv;
            bestIndex = i;
            bestOnEdge = false;
        }
        if (i >= edges)
            continue;
        const Vector2d a = points[i];
        const Vector2d e = points[(i + 1) % n] - a;
        const double len2 = lengthSquared(e);
        if (len2 == 0.0)
            continue;
        const double t = dot(q - a, e) / len2;
        // Feet at or beyond an end are left to the vertex test, so `onEdge` is true only for a
        // nearest point strictly within an edge.
        if (t <= 0.0 || t >= 1.0)
            continue;
        const double de = lengthSquared(q - (a + e * t));
        if (de < best) {
            best = de;
            bestIndex = i;
            bestOnEdge = true;
        }
    }

    bool left = false; // q lies on the left of the boundary near its nearest part
    // On the boundary the side has no meaning and the distance stays a plain zero; fewer than
    // three points have no inside.
    if (n >= 3 && best > 0.0) {
        if (bestOnEdge) {
            const Vector2d a = points[bestIndex];
            left = cross(points[(bestIndex + 1) % n] - a, q - a) > 0.0;
        } else {
            const Vector2d u = points[(bestIndex + n - 1) % n];
            const Vector2d v = points[bestIndex];
            const Vector2d w = points[(bestIndex + 1) % n];
            const bool leftOfIn = cross(v - u, q - u) > 0.0;
            const bool leftOfOut = cross(w - v, q - v) > 0.0;
            // At a left turn the inner wedge is the intersection of the two
            // half-planes, at a right turn their union.
            left = cross(v - u, w - v) > 0.0 ? (leftOfIn && leftOfOut) : (leftOfIn || leftOfOut);
        }
    }
    d2 = left ? -best : best;
    index = bestIndex;
    onEdge = bestOnEdge;
    return true;
}

bool distance(unsigned int n, const Vector2d* points, const Vector2d& q, double& d, unsigned int& index,
              bool& onEdge)
{
    double d2 = 0.0;
    if (!tempDist2(n, points, q, d2, index, onEdge))
        return false;
    // The sign of d2 carries the side, so the root is taken of its magnitude and the sign put
    // back.
    d = d2 < 0.0 ? -std::sqrt(-d2) : std::sqrt(d2);
    return true;
}

// --- Centroids ---

bool centerPnt(unsigned int n, const Vector2d* points, Vector2d& c)
{
    if (n == 0)
        return false;
    Vector2d sum;
    for (unsigned int i = 0; i < n; ++i)
        sum = sum + points[i];
    c = sum / double(n);
    return true;
}

bool centerPnt(unsigned int n, const Vector2d* points, const double* weights, Vector2d& c)
{
    Vector2d sum;
    double total = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        sum = sum + points[i] * weights[i];
        total += weights[i];
    }
    // Covers an empty set as well as weights that cancel out.
    if (total == 0.0)
        return false;
    c = sum / total;
    return true;
}

// Each edge weights the sum of its end points by its share k of twice the signed area, hence the
// divisor 3 * a. For the unit square a = 2 and cx = 3, so x = 3 / 6 = 0.5. Numerator and divisor
// change sign together, so either orientation gives the same point; a zero signed area fails.
bool centerPlg(unsigned int n, const Vector2d* points, Vector2d& c)
{
    if (n < 3)
        return false;
    double a = 0.0, cx = 0.0, cy = 0.0;
    for (unsigned int i = 0, j = n - 1; i < n; j = i++) {
        const double k = points[j].x * points[i].y - points[j].y * points[i].x;
        a += k;
        cx += (points[j].x + points[i].x) * k;
        cy += (points[j].y + points[i].y) * k;
    }
    if (a == 0.0)
        return false;
    c = Vector2d(cx, cy) / (3 * a);
    return true;
}

// Each segment acts as its midpoint weighted by its length. The halving of a + b is put off to the
// final division by 2 * total, and segments without length have no influence.
bool centerSgm(unsigned int n, const Segment2d* segments, Vector2d& c)
{
    Vector2d sum;
    double total = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const double l = length(segments[i]);
        sum = sum + (segments[i].a + segments[i].b) * l;
        total += l;
    }
    if (total == 0.0)
        return false;
    c = sum / (2 * total);
    return true;
}

// --- Second moments ---

double momentum2pnt(unsigned int n, const Vector2d* points, const Line2& line)
{
    double sum = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const double v = value(line, points[i]);
        sum += v * v;
    }
    return sum;
}

double momentum2pnt(unsigned int n, const Vector2d* points, const double* weights, const Line2& line)
{
    double sum = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const double v = value(line, points[i]);
        sum += weights[i] * v * v;
    }
    return sum;
}

double momentum2plg(unsigned int n, const Vector2d* points, const Line2& line)
{
    if (n < 3)
        return 0.0;
    // Fan triangles from the first vertex; the integral of a squared linear
    // function over a triangle is area / 6 * (sum of squares + sum of
    // pairwise products) of its corner values.
    const double f0 = value(line, points[0]);
    double sum = 0.0, signedArea = 0.0;
    for (unsigned int i = 1; i + 1 < n; ++i) {
        const double a = cross(points[i] - points[0], points[i + 1] - points[0]) / 2;
        const double f1 = value(line, points[i]);
        const double f2 = value(line, points[i + 1]);
        sum += a / 6 * (f0 * f0 + f1 * f1 + f2 * f2 + f0 * f1 + f0 * f2 + f1 * f2);
        signedArea += a;
    }
    // In a concave polygon some fan triangles have negative area and take away what others cover
    // too much. A clockwise polygon reverses all these signs, which is undone here.
    return signedArea < 0.0 ? -sum : sum;
}

double momentum2sgm(unsigned int n, const Segment2d* segments, const Line2& line)
{
    double sum = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const double d1 = value(line, segments[i].a);
        const double d2 = value(line, segments[i].b);
        // The exact integral of the squared distance, which changes linearly along the segment:
        // for length 3 running from distance 0 to 3 it is 3 * 9 / 3 = 9.
        sum += length(segments[i]) * (d1 * d1 + d1 * d2 + d2 * d2) / 3;
    }
    return sum;
}

// Eigenvalues and unit eigenvectors of the symmetric matrix with rows (p, q) and (q, r), with m1
// never above m2 because the root is not negative. For p = 3, q = 0, r = 1, half and root are both
// 1, so m2 = 3 and m1 = 1.
void solve(double p, double q, double r, double& m1, Vector2d& u1, double& m2, Vector2d& u2)
{
    const double half = (p - r) / 2;
    const double root = std::sqrt(q * q + half * half);
    m2 = (p + r) / 2 + root;
    m1 = p + r - m2;
    u2 = Vector2d(-q, half - root);
    // The vector vanishes when q is 0 and p is not below r. The x axis then belongs to the larger
    // value, or, when p equals r, serves as well as any other direction.
    if (u2.length() == 0.0)
        u2 = Vector2d(1.0, 0.0);
    else
        u2.norm(1.0);
    u1 = Vector2d(-u2.y, u2.x);
}

namespace {

// Second moments about the centroid, as sums of x^2, x*y and y^2.
bool principalAxes(double sxx, double sxy, double syy, double& m1, Vector2d& u1, double& m2, Vector2d& u2)
{
    // The moment about an axis through the centroid along (x, y) is x^2 * syy - 2 * x * y * sxy +
    // y^2 * sxx, which explains the swapped order and the minus sign. The first axis is thus the
    // one the shape lies along: points (-1, 0) and (1, 0) give m1 = 0 along x and m2 = 2 across
    // it.
    solve(syy, -sxy, sxx, m1, u1, m2, u2);
    return true;
}

bool principalOfPoints(unsigned int n, const Vector2d* points, const double* weights, Vector2d& c, double& m1,
                       Vector2d& u1, double& m2, Vector2d& u2)
{
    Vector2d centre;
    // Null weights mean a weight of 1 for each point. The centre is kept in a local until success
    // is certain.
    if (!(weights ? centerPnt(n, points, weights, centre) : centerPnt(n, points, centre)))
        return false;
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const Vector2d d = points[i] - centre;
        const double w = weights ? weights[i] : 1.0;
        sxx += w * d.x * d.x;
        sxy += w * d.x * d.y;
        syy += w * d.y * d.y;
    }
    c = centre;
    return principalAxes(sxx, sxy, syy, m1, u1, m2, u2);
}

} // namespace

bool momentum2pnt(unsigned int n, const Vector2d* points, Vector2d& c, double& m1, Vector2d& u1, double& m2,
                  Vector2d& u2)
{
    return principalOfPoints(n, points, nullptr, c, m1, u1, m2, u2);
}

bool momentum2pnt(unsigned int n, const Vector2d* points, const double* weights, Vector2d& c, double& m1,
                  Vector2d& u1, double& m2, Vector2d& u2)
{
    return principalOfPoints(n, points, weights, c, m1, u1, m2, u2);
}

bool momentum2plg(unsigned int n, const Vector2d* points, Vector2d& c, double& m1, Vector2d& u1, double& m2,
                  Vector2d& u2)
{
    Vector2d centre;
    if (!centerPlg(n, points, centre))
        return false;
    // Exact area integrals over the fan triangles from the centroid.
    double ixx = 0.0, ixy = 0.0, iyy = 0.0, signedArea = 0.0;
    for (unsigned int i = 0, j = n - 1; i < n; j = i++) {
        const Vector2d a = points[j] - centre;
        const Vector2d b = points[i] - centre;
        // Twice the signed area of the triangle formed by the centroid and this edge. That factor
        // is why the final divisors are 12 for the squares and 24 for the mixed product, twice the
        // usual 6 and 12 of the triangle formulas.
        const double k = cross(a, b);
        signedArea += k;
        ixx += k * (a.x * a.x + a.x * b.x + b.x * b.x);
        iyy += k * (a.y * a.y + a.y * b.y + b.y * b.y);
        ixy += k * (a.x * b.y + 2 * a.x * a.y + 2 * b.x * b.y + b.x * a.y);
    }
    // A clockwise polygon makes all three integrals negative; the sign turns them back before the
    // axes are solved for.
    const double sign = signedArea < 0.0 ? -1.0 : 1.0;
    c = centre;
    return principalAxes(sign * ixx / 12, sign * ixy / 24, sign * iyy / 12, m1, u1, m2, u2);
}

bool momentum2sgm(unsigned int n, const Segment2d* segments, Vector2d& c, double& m1, Vector2d& u1, double& m2,
                  Vector2d& u2)
{
    Vector2d centre;
    if (!centerSgm(n, segments, centre))
        return false;
    // Exact line integrals along each segment.
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
        const Vector2d a = segments[i].a - centre;
        const Vector2d b = segments[i].b - centre;
        const double l = length(segments[i]);
        sxx += l * (a.x * a.x + a.x * b.x + b.x * b.x) / 3;
        syy += l * (a.y * a.y + a.y * b.y + b.y * b.y) / 3;
        sxy += l * (2 * a.x * a.y + a.x * b.y + b.x * a.y + 2 * b.x * b.y) / 6;
    }
    c = centre;
    return principalAxes(sxx, sxy, syy, m1, u1, m2, u2);
}

// --- Hulls and polygons ---

unsigned int convexMN(unsigned int n, Vector2d* points)
{
    // Gift wrapping: starting at the lowest point, each round picks the next hull vertex by the
    // smallest turn and swaps it into place. The caller's array is reordered, the hull ending up
    // counter-clockwise in its first places and the count being returned. The cost is the number
    // of points times the number of hull vertices.
    if (n < 2)
        return n;
    std::swap(points[0], points[lowestRightmost(n, points)]);

    Vector2d reference(1.0, 0.0);
    for (unsigned int i = 0;; ++i) {
        // The score c * |c| / |d|^2 orders candidates like the angle between
        // the reference direction and d: the larger, the smaller the turn.
        auto score = [&](const Vector2d& d) {
            const double c = dot(reference, d);
            return c * std::abs(c) / lengthSquared(d);
        };
        unsigned int best = 0;
        bool found = false;
        // Below the lowest score possible in the first round, where the reference has length 1 and
        // scores run from -1 to 1. Later rounds replace it with the score of the closing edge back
        // to points[0].
        double bestScore = -2.0;
        double bestLength = 0.0;
        if (i > 0) {
            reference = points[i] - points[i - 1];
            const Vector2d d = points[0] - points[i];
            bestScore = score(d);
            bestLength = lengthSquared(d);
            found = true;
        }
        for (unsigned int j = i + 1; j < n; ++j) {
            const Vector2d d = points[j] - points[i];
            const double len = lengthSquared(d);
            if (len == 0.0)
                continue;
            const double s = score(d);
            // At equal scores the longer step wins, so points in the middle of a straight hull
            // edge are passed over. A duplicate of points[0] ties with it in both values and
            // cannot extend the hull.
            if (s > bestScore || (s == bestScore && len > bestLength)) {
                best = j;
                bestScore = s;
                bestLength = len;
                found = true;
            }
        }
        // The hull is closed when nothing beats the way back to points[0]. In the first round this
        // means that all points coincide, and the result is 1.
        if (!found || best == 0)
            return i + 1;
        std::swap(points[i + 1], points[best]);
    }
}

namespace {

// Stable merge sort of point indices by x, then y.
void mergeSort123(std::vector<unsigned int>& order, const Vector2d* points)
{
    std::stable_sort(order.begin(), order.end(), [points](unsigned int a, unsigned int b) {
        return points[a].x < points[b].x || (points[a].x == points[b].x && points[a].y < points[b].y);
    });
}

// The monotone chain hull as indices, in the positive orientation.
std::vector<unsigned int> monotoneChain(unsigned int n, const Vector2d* p)
{
    std::vector<unsigned int> order(n);
    for (unsigned int i = 0; i < n; ++i)
        order[i] = i;
    mergeSort123(order, p);
    const Vector2d f = p[order.front()];
    const Vector2d l = p[order.back()];
    // In sorted order, equal first and last points mean that all points coincide.
    if (f == l)
        return {order.front()};

    // Positive when the path from a over b to q turns left, zero when the three are in line.
    auto turn = [p](unsigned int a, unsigned int b, const Vector2d& q) {
        return (p[b].y - q.y) * (p[a].x - q.x) - (p[b].x - q.x) * (p[a].y - q.y);
    };
    std::vector<unsigned int> lower, upper;
    lower.reserve(n);
    upper.reserve(n);
    for (unsigned int i : order) {
        const Vector2d& q = p[i];
        // Tells the side of the line from the first to the last sorted point: negative below,
        // positive above. The two end points give exactly 0 and enter both chains, so each chain
        // has at least two entries.
        const double s = (l.x - f.x) * (q.y - l.y) - (l.y - f.y) * (q.x - l.x);
        if (s <= 0.0) {
            // The lower chain keeps strict left turns and the upper one strict right turns; points
            // in line with their neighbours are dropped too.
            while (lower.size() >= 2 && !(turn(lower[lower.size() - 2], lower.back(), q) > 0.0))
                lower.pop_back();
            lower.push_back(i);
        }
        if (s >= 0.0) {
            while (upper.size() >= 2 && !(turn(upper[upper.size() - 2], upper.back(), q) < 0.0))
                upper.pop_back();
            upper.push_back(i);
        }
    }
    std::vector<unsigned int> hull = lower;
    // The upper chain is added from right to left without its first and last entries, which the
    // lower chain already holds. The test k-- > 1 runs the body down to index 1.
    for (std::size_t k = upper.size() - 1; k-- > 1;)
        hull.push_back(upper[k]);
    return hull;
}

// The hull of a simple polygon by one walk around it, as indices in the
// positive orientation, starting at the lowest vertex.
std::vector<unsigned int> polygonHull(unsigned int n, const Vector2d* p)
{
    std::vector<unsigned int> stack;
    if (n < 4) {
        for (unsigned int i = 0; i < n; ++i)
            stack.push_back(i);
        return stack;
    }
    // The walk keeps left turns; a polygon in the negative orientation is
    // walked backwards so that its hull is found all the same.
    const bool forward = tempArea2(n, p) >= 0.0;
    auto next = [n, forward](unsigned int i) { return forward ? (i + 1) % n : (i + n - 1) % n; };

    // The lowest vertex is certain to be on the hull, so the stack can shrink back to it but never
    // lose it.
    const unsigned int start = lowestRightmost(n, p);
    const Vector2d s = p[start];
    stack.reserve(n);
    stack.push_back(start);
    stack.push_back(next(start));
    for (unsigned int iq = next(next(start)); iq != start; iq = next(iq)) {
        const Vector2d q = p[iq];
        std::size_t top = stack.size() - 1;
        // Vertices are taken off until the top edge turns left towards q. If none does, the hull
        // restarts as the start vertex and q.
        for (; top >= 1; --top) {
            const Vector2d a = p[stack[top - 1]];
            const Vector2d b = p[stack[top]];
            if ((a.y - b.y) * (q.x - b.x) - (a.x - b.x) * (q.y - b.y) > 0.0)
                break;
        }
        if (top >= 1) {
            stack.resize(top + 1);
            const Vector2d b = p[stack[top]];
            // Not negative when q lies on or to the left of the edge from the top of the stack
            // back to the start, the edge that would close the hull now.
            if ((q.y - s.y) * (q.x - b.x) - (q.x - s.x) * (q.y - b.y) >= 0.0)
                continue; // inside the hull found so far
            stack.push_back(iq);
        } else {
            stack.resize(1);
            stack.push_back(iq);
        }
    }
    return stack;
}

} // namespace

// `indices` needs room for up to n entries. The zero case must return here, because monotoneChain
// reads the first sorted point.
unsigned int convexNlogN(unsigned int n, const Vector2d* points, unsigned int* indices)
{
    if (n == 0)
        return 0;
    const std::vector<unsigned int> hull = monotoneChain(n, points);
    std::copy(hull.begin(), hull.end(), indices);
    return unsigned(hull.size());
}

unsigned int convexNlogN(unsigned int n, const Vector2d* points, Vector2d* hull)
{
    if (n == 0)
        return 0;
    // The indices are complete before any point is written, but points are still read while `hull`
    // is filled, so the two arrays must not overlap.
    const std::vector<unsigned int> indices = monotoneChain(n, points);
    for (std::size_t k = 0; k < indices.size(); ++k)
        hull[k] = points[indices[k]];
    return unsigned(indices.size());
}

unsigned int convexPolygon(unsigned int n, const Vector2d* points, unsigned int* indices)
{
    const std::vector<unsigned int> hull = polygonHull(n, points);
    std::copy(hull.begin(), hull.end(), indices);
    return unsigned(hull.size());
}

unsigned int convexPolygon(unsigned int n, const Vector2d* points, Vector2d* hull)
{
    const std::vector<unsigned int> indices = polygonHull(n, points);
    if (indices.empty())
        return 0;
    // Begins the output at the hull vertex with the lowest input index instead of the lowest
    // point; the cyclic order is unchanged.
    const std::size_t first = std::size_t(std::min_element(indices.begin(), indices.end()) - indices.begin());
    for (std::size_t k = 0; k < indices.size(); ++k)
        hull[k] = points[indices[(first + k) % indices.size()]];
    return unsigned(indices.size());
}

// Rotating calipers: k is the vertex farthest from the current edge and only moves forward, so the
// whole walk is linear. It relies on heights over an edge rising to one peak and falling again, as
// they do in a convex polygon. For the unit square, edge 0 moves k from 1 to 3, and the squared
// distances 1, 2 and 1 give the square root of 2.
double convexPolygonDiameter(unsigned int n, const Vector2d* points)
{
    if (n < 2)
        return 0.0;
    // Heights are measured towards the polygon's inside in either
    // orientation.
    const double side = tempArea2(n, points) < 0.0 ? -1.0 : 1.0;
    auto height = [side](const Vector2d& e, const Vector2d& q) { return side * (e.x * q.y - e.y * q.x); };

    Vector2d e = points[0] - points[n - 1];
    unsigned int k = 1;
    while (k + 1 < n && height(e, points[k + 1]) > height(e, points[k]))
        ++k;
    double best = 0.0;
    for (unsigned int i = 0; i + 1 < n; ++i) {
        e = points[i + 1] - points[i];
        const unsigned int from = k;
        while (k + 1 < n && height(e, points[k + 1]) >= height(e, points[k]))
            ++k;
        for (unsigned int j = from; j <= k; ++j)
            best = std::max(best, lengthSquared(points[j] - points[i]));
        // The farthest vertex would now wrap round to index 0, and pairs with the early vertices
        // were measured when those were points[i].
        if (k == n - 1 && height(e, points[0]) >= height(e, points[k]))
            break;
    }
    return std::sqrt(best);
}

// --- Circles ---

bool getCircle(const Vector2d& p1, const Vector2d& p2, const Vector2d& p3, Vector2d& c, double& r2)
{
    // Works relative to p1 and solves for the offset u of the centre. For (0, 0), (2, 0) and (0,
    // 2), det is 8, u is (1, 1) and r2 is 2. The determinant is zero when the points are in line
    // or two coincide.
    const Vector2d b = p2 - p1;
    const Vector2d d = p3 - p1;
    const double det = 2 * cross(b, d);
    if (det == 0.0)
        return false;
    const double bb = lengthSquared(b), dd = lengthSquared(d);
    const Vector2d u((d.y * bb - b.y * dd) / det, (b.x * dd - d.x * bb) / det);
    c = p1 + u;
    r2 = lengthSquared(u);
    return true;
}

namespace {

struct Circle {
    Vector2d c;
    double r2 = 0.0;

    // Points on the circle count as contained, so they start no new round in minCircle.
    bool contains(const Vector2d& p) const { return lengthSquared(p - c) <= r2; }
};

Circle diameterCircle(const Vector2d& a, const Vector2d& b)
{
    const Vector2d c = (a + b) / 2;
    return {c, lengthSquared(a - c)};
}

Circle circleThrough(const Vector2d& a, const Vector2d& b, const Vector2d& q)
{
    Circle circle;
    if (getCircle(a, b, q, circle.c, circle.r2))
        return circle;
    // Collinear within rounding: the circle on the farthest pair.
    Circle best = diameterCircle(a, b);
    for (const Circle& other : {diameterCircle(a, q), diameterCircle(b, q)})
        if (other.r2 > best.r2)
            best = other;
    return best;
}

} // namespace

// An incremental search: a point outside the circle so far must lie on the boundary of the new
// one, so each inner loop rebuilds the circle with one more boundary point fixed. Three fixed
// points determine it. The random order keeps the expected time linear, and the shuffle moves
// pointers, not the caller's points.
bool minCircle(unsigned int n, const Vector2d* points, Vector2d& c, double& r2)
{
    if (n < 1)
        return false;
    if (n == 1) {
        c = points[0];
        r2 = 0.0;
        return true;
    }
    std::vector<const Vector2d*> p(n);
    for (unsigned int i = 0; i < n; ++i)
        p[i] = &points[i];
    // A fixed seed keeps the results reproducible from call to call.
    std::minstd_rand random(20240611u);
    for (unsigned int i = 0; i < n; ++i)
        std::swap(p[i], p[random() % n]);

    Circle circle = diameterCircle(*p[0], *p[1]);
    for (unsigned int i = 2; i < n; ++i) {
        if (circle.contains(*p[i]))
            continue;
        // p[i] is now held on the boundary. The circle starts at the pair with p[0] and is tested
        // against the other earlier points.
        circle = diameterCircle(*p[i], *p[0]);
        for (unsigned int j = 1; j < i; ++j) {
            if (circle.contains(*p[j]))
                continue;
            circle = diameterCircle(*p[i], *p[j]);
            for (unsigned int k = 0; k < j; ++k)
                if (!circle.contains(*p[k]))
                    circle = circleThrough(*p[i], *p[j], *p[k]);
        }
    }
    c = circle.c;
    r2 = circle.r2;
    return true;
}

namespace {

// The point inside equidistant from three lines, and that distance.
bool equidistant(const Line2& l0, const Line2& l1, const Line2& l2, Vector2d& centre, double& r)
{
    // a_j x + b_j y + c_j = -r for all three; subtracting the middle line's
    // equation leaves a 2 x 2 system.
    const double a11 = l0.a - l1.a, a12 = l0.b - l1.b, b1 = l1.c - l0.c;
    const double a21 = l2.a - l1.a, a22 = l2.b - l1.b, b2 = l1.c - l2.c;
    const double det = a11 * a22 - a12 * a21;
    if (det == 0.0)
        return false;
    centre = {(b1 * a22 - a12 * b2) / det, (a11 * b2 - b1 * a21) / det};
    // Positive when the centre lies to the left of the lines, the inside of a positive polygon.
    // The edges of the triangle (0, 0), (4, 0), (0, 3) give the centre (1, 1) and r = 1.
    r = -value(l1, centre);
    return true;
}

// With unit normals this is the sine of the angle from one direction to the other: positive for a
// left turn and zero for parallel lines.
double turnOf(const Line2& from, const Line2& to)
{
    return from.a * to.b - from.b * to.a;
}

// Edge lines of a polygon starting at vertex `first`; false when two
// consecutive vertices coincide.
bool edgeLines(unsigned int n, const Vector2d* points, unsigned int first, std::vector<Line2>& lines)
{
    lines.clear();
    lines.reserve(n);
    for (unsigned int k = 0; k < n; ++k) {
        const Vector2d& p = points[(first + k) % n];
        const Vector2d& q = points[(first + k + 1) % n];
        if (p == q)
            return false;
        lines.emplace_back(p, q);
    }
    return true;
}

} // namespace

// Moves all edges inwards at equal speed and removes each one as its length reaches zero, until
// three are left whose common circle is the answer. For a 4 x 2 rectangle starting at (0, 0), both
// short edges vanish at distance 1; the one with the lower index goes first, and the other three
// give the centre (1, 1) and radius 1. The lines must be in order and turn strictly left at each
// corner.
bool maxCircle_NlogN(unsigned int n, const Line2* lines, Vector2d& c, double& r)
{
    if (n < 3)
        return false;
    for (unsigned int i = 0; i < n; ++i)
        if (!(turnOf(lines[(i + n - 1) % n], lines[i]) > 0.0))
            return false;

    std::vector<unsigned int> prev(n), next(n), version(n, 0);
    std::vector<bool> alive(n, true);
    for (unsigned int i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    struct Event {
        double distance;
        unsigned int line;
        unsigned int version;
        bool operator>(const Event& o) const
        {
            // Events at equal distance come out by line index, so ties are settled the same way in
            // each run.
            return distance > o.distance || (distance == o.distance && line > o.line);
        }
    };
    // A line's event is replaced by pushing a newer version; older entries
    // are skipped when they come up.
    std::priority_queue<Event, std::vector<Event>, std::greater<Event>> heap;
    // Computes when line i shrinks to nothing between its present neighbours. It must be called
    // again whenever prev[i] or next[i] changes; raising the version makes the older entry stale.
    auto schedule = [&](unsigned int i) {
        Vector2d centre;
        double d = 0.0;
        if (!equidistant(lines[prev[i]], lines[i], lines[next[i]], centre, d))
            return false;
        heap.push({d, i, ++version[i]});
        return true;
    };

    if (n > 3) {
        for (unsigned int i = 0; i < n; ++i)
            if (!schedule(i))
                return false;
        // The line whose event comes first is the first edge to vanish as
        // the polygon shrinks; its neighbours become adjacent.
        for (unsigned int remaining = n; remaining > 3; --remaining) {
            Event e = heap.top();
            heap.pop();
            // Each living line has one entry with its current version, so the heap cannot run
            // empty before a valid event is found.
            while (!alive[e.line] || e.version != version[e.line]) {
                e = heap.top();
                heap.pop();
            }
            const unsigned int i = e.line;
            alive[i] = false;
            next[prev[i]] = next[i];
            prev[next[i]] = prev[i];
            if (!schedule(prev[i]) || !schedule(next[i]))
                return false;
        }
    }
    // Any remaining line gives the common event of the last three.
    unsigned int last = 0;
    while (!alive[last])
        ++last;
    Vector2d centre;
    double radius = 0.0;
    if (!equidistant(lines[prev[last]], lines[last], lines[next[last]], centre, radius))
        return false;
    c = centre;
    r = radius;
    return true;
}

bool maxCircle_NlogN(unsigned int n, const Vector2d* points, Vector2d& c, double& r)
{
    std::vector<Line2> lines;
    if (n < 3 || !edgeLines(n, points, 0, lines))
        return false;
    return maxCircle_NlogN(n, lines.data(), c, r);
}

// Narrows the range of edges from lo to hi. The edge k stops the circle that touches both ends; if
// the three lines enclose it, the circle is the answer, otherwise k replaces one end. In a 4 x 2
// rectangle, the bottom and left edges are stopped by the top one at radius 1, and the search ends
// at once.
bool maxCircleInConvexPolygon(unsigned int n, const Line2* lines, Vector2d& c, double& r)
{
    if (n < 3)
        return false;
    // The turn is the sine of the corner angle, so right turns and corners that are straight to
    // within about 1e-12 are refused.
    for (unsigned int i = 0; i < n; ++i)
        if (turnOf(lines[(i + n - 1) % n], lines[i]) < 1e-12)
            return false;

    unsigned int lo = 0, hi = n - 1;
    Vector2d centre;
    double radius = 0.0;
    while (hi - lo + 1 > 3) {
        // The circle touching lo and hi grows along their bisector until it
        // meets the first other edge.
        unsigned int k = 0;
        bool found = false;
        Vector2d kCentre;
        double kRadius = 0.0;
        for (unsigned int j = lo + 1; j < hi; ++j) {
            Vector2d p;
            double d = 0.0;
            if (!equidistant(lines[lo], lines[j], lines[hi], p, d))
                continue;
            if (!found || d < kRadius) {
                found = true;
                k = j;
                kCentre = p;
                kRadius = d;
            }
        }
        if (!found)
            return false;
        // From lo to k the boundary has turned by more than half a circle. Neighbouring edges turn
        // left, as checked above, so k is not lo + 1 here, nor hi - 1 in the last branch, and at
        // least three edges remain.
        if (turnOf(lines[lo], lines[k]) < 0.0) {
            hi = k;
        } else if (!(turnOf(lines[k], lines[hi]) < 0.0)) {
            c = kCentre;
            r = kRadius;
            return true;
        } else {
            lo = k;
        }
    }
    if (!equidistant(lines[lo], lines[lo + 1], lines[hi], centre, radius))
        return false;
    c = centre;
    r = radius;
    return true;
}

bool maxCircleInConvexPolygon(unsigned int n, const Vector2d* points, Vector2d& c, double& r)
{
    // The edge lines are listed from the chosen vertex on, so its outgoing edge is the first lo
    // and its incoming edge the first hi.
    if (n < 3)
        return false;
    // Start at the flattest vertex: the largest dot product of its incoming
    // and outgoing edges.
    unsigned int first = n - 1;
    auto flatness = [n, points](unsigned int i) {
        return dot(points[i] - points[(i + n - 1) % n], points[(i + 1) % n] - points[i]);
    };
    double best = flatness(first);
    for (unsigned int i = 0; i + 1 < n; ++i) {
        const double f = flatness(i);
        if (f > best) {
            best = f;
            first = i;
        }
    }
    std::vector<Line2> lines;
    if (!edgeLines(n, points, first, lines))
        return false;
    return maxCircleInConvexPolygon(n, lines.data(), c, r);
}

namespace {

// Centres c(s) = p + s * d with radius r(s) = r0 + s * rho.
struct CircleFamily {
    Vector2d p;
    Vector2d d;
    double r0 = 0.0;
    double rho = 0.0;
};

// Calls visit(centre, radius) for the circles of the family through v.
template <typename Visit>
void circlesThrough(const CircleFamily& f, const Vector2d& v, Visit visit)
{
    // Setting the squared distance from c(s) to v equal to r(s)^2 gives qa * s^2 + qb * s + qc =
    // 0. With p and v at the origin, d = (1, 0), r0 = 1 and rho = 0, the solutions are s = -1 and
    // s = 1. A reported radius can be negative; consider() drops those.
    const Vector2d pv = f.p - v;
    const double qa = lengthSquared(f.d) - f.rho * f.rho;
    const double qb = 2 * (dot(f.d, pv) - f.r0 * f.rho);
    const double qc = lengthSquared(pv) - f.r0 * f.r0;
    auto report = [&](double s) { visit(f.p + f.d * s, f.r0 + s * f.rho); };
    // When the centre moves about as fast as the radius grows, the square term vanishes and one
    // solution is left. The bound is relative to the terms qa was formed from, so the scale of the
    // family does not matter.
    if (std::abs(qa) < 1e-12 * (lengthSquared(f.d) + f.rho * f.rho)) {
        if (qb != 0.0)
            report(-qc / qb);
        return;
    }
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0.0)
        return;
    const double root = std::sqrt(disc);
    report((-qb - root) / (2 * qa));
    report((-qb + root) / (2 * qa));
}

// The centres at equal distance inside two lines, by that distance; false
// for lines facing the same way.
bool tangentFamily(const Line2& l1, const Line2& l2, CircleFamily& f)
{
    const double det = l1.a * l2.b - l1.b * l2.a;
    if (det != 0.0) {
        // (x, y) = M^-1 (-c1 - r, -c2 - r)
        auto solve2 = [&](double u, double w) {
            return Vector2d((u * l2.b - l1.b * w) / det, (l1.a * w - l2.a * u) / det);
        };
        // At radius 0 the centre is the crossing point of the lines, and d is its shift per unit
        // of radius, so s is the radius itself. For the bottom and left sides of a square at the
        // origin, d is (1, 1).
        f.p = solve2(-l1.c, -l2.c);
        f.d = solve2(-1.0, -1.0);
        f.r0 = 0.0;
        f.rho = 1.0;
        return true;
    }
    if (l1.a * l2.a + l1.b * l2.b >= 0.0)
        return false;
    // Facing lines: the radius is half their distance, the centres lie on
    // the middle line.
    f.r0 = -(l1.c + l2.c) / 2;
    // The point on l1's normal whose value on l1 is -r0, from where d runs parallel to both lines.
    f.p = Vector2d(l1.a, l1.b) * (-l1.c - f.r0);
    f.d = Vector2d(-l1.b, l1.a);
    f.rho = 0.0;
    return true;
}

// Even-odd crossing test.
bool insidePolygon(unsigned int n, const Vector2d* p, const Vector2d& q)
{
    bool inside = false;
    for (unsigned int i = 0, j = n - 1; i < n; j = i++) {
        // An end exactly at the height of q counts as not above it, so a ray through a vertex is
        // counted consistently. Horizontal edges never pass this test, which keeps the division
        // below from having a zero divisor.
        if ((p[i].y > q.y) != (p[j].y > q.y)) {
            const double x = p[j].x + (q.y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
            if (q.x < x)
                inside = !inside;
        }
    }
    return inside;
}

double segmentDistance2(const Vector2d& a, const Vector2d& b, const Vector2d& q)
{
    const Vector2d e = b - a;
    const double len2 = lengthSquared(e);
    // The clamp makes an end point the nearest one when the foot lies outside the segment; a
    // segment without length is treated as its point a.
    const double t = len2 == 0.0 ? 0.0 : std::clamp(dot(q - a, e) / len2, 0.0, 1.0);
    return lengthSquared(q - (a + e * t));
}

// The search for the largest circle inside a simple polygon in the positive
// orientation, among circles touching three of its elements (edges and
// vertices).
class InscribedCircleSearch {
public:
    // The points are not copied, so the array must outlive the search. Edges without length get a
    // line too, which keeps edge and vertex indices equal; hasLength tells them apart.
    InscribedCircleSearch(unsigned int n, const Vector2d* points) : mN(n), mP(points)
    {
        for (unsigned int i = 0; i < n; ++i)
            mLines.emplace_back(points[i], points[(i + 1) % n]);
    }

    const Line2& line(unsigned int edge) const { return mLines[edge]; }
    bool hasLength(unsigned int edge) const { return mP[edge] != mP[(edge + 1) % mN]; }

    // A candidate touching the given edges and vertices (at most three in
    // all) is kept when it is larger than the best so far, touches every
    // element from the inside (tangent points inside the edges, vertex
    // contacts where the vertex is the nearest point of both its edges), and
    // no other edge comes closer than its radius.
    void consider(const Vector2d& centre, double radius, std::initializer_list<unsigned int> edges,
                  std::initializer_list<unsigned int> vertices)
    {
        // The cheapest test comes first and drops most later candidates once a good circle is
        // known. Its negated form also refuses a NaN radius.
        if (!(radius > mBestR) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
            return;
        std::vector<bool>& exempt = mExempt;
        exempt.assign(mN, false);
        for (unsigned int e : edges) {
            const Vector2d a = mP[e];
            const Vector2d ab = mP[(e + 1) % mN] - a;
            // The position of the centre's foot along the edge, 0 to 1 being on it. The division
            // needs an edge with length, which the caller's edge list provides.
            const double t = dot(centre - a, ab) / lengthSquared(ab);
            if (!(value(mLines[e], centre) < 0.0) || t < 0.0 || t > 1.0)
                return;
            exempt[e] = true;
        }
        for (unsigned int v : vertices) {
            const unsigned int in = (v + mN - 1) % mN;
            const Vector2d u = mP[in], p = mP[v], w = mP[(v + 1) % mN];
            // The centre may not lie before the end of the incoming edge nor past the start of the
            // outgoing one; otherwise a point within an edge would be nearer than the vertex.
            if (dot(centre - p, p - u) < 0.0 || dot(centre - p, w - p) > 0.0)
                return;
            const bool leftOfIn = cross(p - u, centre - u) > 0.0;
            const bool leftOfOut = cross(w - p, centre - p) > 0.0;
            if (!(cross(p - u, w - p) > 0.0 ? (leftOfIn && leftOfOut) : (leftOfIn || leftOfOut)))
                return;
            // Both edges at the vertex are exactly one radius away, and rounding could make them
            // look closer in the loop below.
            exempt[in] = true;
            exempt[v] = true;
        }
        // Slightly less than the squared radius, so that a further edge touching the same circle,
        // as in a square, does not reject it through rounding.
        const double limit = 0.999999999999 * radius * radius;
        for (unsigned int e = 0; e < mN; ++e)
            if (!exempt[e] && segmentDistance2(mP[e], mP[(e + 1) % mN], centre) < limit)
                return;
        // The side tests above look only at the touched elements; this one weighs the whole
        // boundary.
        if (!insidePolygon(mN, mP, centre))
            return;
        mBestR = radius;
        mBestC = centre;
    }

    double bestRadius() const { return mBestR; }
    Vector2d bestCentre() const { return mBestC; }

private:
    unsigned int mN;
    const Vector2d* mP;
    std::vector<Line2> mLines;
    std::vector<bool> mExempt;
    double mBestR = 0.0;
    Vector2d mBestC;
};

} // namespace

// Tries each combination of three elements and lets the search keep the largest valid circle. With
// up to n edges tested for each candidate, the time grows with the fourth power of n. This also
// handles concave polygons, where the circle may rest on inward corners.
bool maxCircleInPolygonN4(unsigned int n, const Vector2d* points, Vector2d& c, double& r)
{
    if (n < 3)
        return false;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (unsigned int i = 1; i < n; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    const double a = area(n, points);
    // Refuses clockwise polygons, NaN areas and slivers that fill less than a billionth of their
    // bounding box.
    if (!(a > 0.0) || a < 1e-9 * (maxX - minX) * (maxY - minY))
        return false;

    InscribedCircleSearch search(n, points);
    std::vector<unsigned int> edges; // edges of positive length
    for (unsigned int i = 0; i < n; ++i)
        if (search.hasLength(i))
            edges.push_back(i);

    for (std::size_t i = 0; i < edges.size(); ++i) {
        const unsigned int ei = edges[i];
        const Line2& li = search.line(ei);
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const unsigned int ej = edges[j];
            const Line2& lj = search.line(ej);
            // Three edges.
            for (std::size_t k = j + 1; k < edges.size(); ++k) {
                const unsigned int ek = edges[k];
                Vector2d centre;
                double radius = 0.0;
                if (equidistant(li, lj, search.line(ek), centre, radius))
                    search.consider(centre, radius, {ei, ej, ek}, {});
            }
            // Two edges and a vertex.
            CircleFamily family;
            if (tangentFamily(li, lj, family))
                for (unsigned int v = 0; v < n; ++v)
                    circlesThrough(family, points[v], [&](const Vector2d& centre, double radius) {
                        search.consider(centre, radius, {ei, ej}, {v});
                    });
        }
        // One edge and two vertices: the centres lie on the vertices'
        // perpendicular bisector.
        for (unsigned int v = 0; v < n; ++v) {
            for (unsigned int w = v + 1; w < n; ++w) {
                if (points[v] == points[w])
                    continue;
                CircleFamily family;
                const Vector2d vw = points[w] - points[v];
                family.p = (points[v] + points[w]) / 2;
                family.d = Vector2d(-vw.y, vw.x);
                // The radius is the distance of the centre from the edge on its inner side, which
                // changes linearly along the bisector; r0 is its value at the midpoint and rho its
                // change per step of d.
                family.r0 = -value(li, family.p);
                family.rho = -(li.a * family.d.x + li.b * family.d.y);
                // Passing through v is enough, since each centre on the bisector is equally far
                // from w.
                circlesThrough(family, points[v], [&](const Vector2d& centre, double radius) {
                    search.consider(centre, radius, {ei}, {v, w});
                });
            }
        }
    }
    // Three vertices.
    for (unsigned int u = 0; u < n; ++u)
        for (unsigned int v = u + 1; v < n; ++v)
            for (unsigned int w = v + 1; w < n; ++w) {
                Vector2d centre;
                double r2 = 0.0;
                if (getCircle(points[u], points[v], points[w], centre, r2))
                    search.consider(centre, std::sqrt(r2), {}, {u, v, w});
            }

    // Still zero when no candidate passed the tests.
    if (!(search.bestRadius() > 0.0))
        return false;
    c = search.bestCentre();
    r = search.bestRadius();
    return true;
}
