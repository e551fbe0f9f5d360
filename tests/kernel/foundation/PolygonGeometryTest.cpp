/*
 * Checks routines for vectors, lines, similarity maps, polygon measures, hulls and circles, first
 * against values worked out by hand and then, on seeded random input, against brute force or
 * against each other. The routines mostly take a count and a pointer, so a test can pass a smaller
 * count to use just the first vertices of a list. Counterclockwise order is the positive
 * orientation: it gives positive areas and negative distances inside. Refusals are checked by
 * presetting an output such as (9, 9) and looking for it unchanged afterwards. The random convex
 * polygons are themselves built with convexNlogN and area, so an error in either can surface in
 * the diameter and circle tests too.
 */
#include "kernel/foundation/PolygonGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The tolerance is absolute and applies to each coordinate separately, which suits the small
// coordinates used here; much larger ones would need a wider tolerance.
void expectNear(const Vector2d& actual, const Vector2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// Works on its own copy, so the shared constant polygons keep their order. Callers pass
// reversed(...).data() straight into a call: the temporary lives until the end of that full
// expression, but the pointer must not be stored for later.
std::vector<Vector2d> reversed(std::vector<Vector2d> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

std::vector<Vector2d> randomPoints(std::mt19937& random, unsigned int n, double extent = 10)
{
    // The distribution's algorithm is left to the standard library, so a seed repeats its points
    // with one library but not necessarily with another. The braces below fix the order of the
    // draws, x before y.
    std::uniform_real_distribution<double> coordinate(-extent, extent);
    std::vector<Vector2d> points(n);
    for (Vector2d& p : points)
        p = {coordinate(random), coordinate(random)};
    return points;
}

// Convex polygons in the positive orientation: hulls of random points.
std::vector<std::vector<Vector2d>> randomConvexPolygons(unsigned int count)
{
    // The fixed seed makes each call start the same sequence, so a failing polygon comes back on
    // the next run, and a call for 150 polygons gets the first 150 of a call for 200.
    std::mt19937 random(7);
    std::vector<std::vector<Vector2d>> polygons;
    while (polygons.size() < count) {
        std::vector<Vector2d> points = randomPoints(random, 3 + random() % 25);
        // Room for the worst case, in which each point is a hull corner. The routine writes into
        // this buffer first, and the resize then cuts it down to the returned number of corners.
        std::vector<Vector2d> hull(points.size());
        hull.resize(convexNlogN(unsigned(points.size()), points.data(), hull.data()));
        // Degenerate hulls and slivers with an area of 1 or less are dropped and drawn again, so
        // that the tolerances of the tests stay meaningful and the list still ends up with exactly
        // count polygons.
        if (hull.size() >= 3 && area(unsigned(hull.size()), hull.data()) > 1)
            polygons.push_back(hull);
    }
    return polygons;
}

const std::vector<Vector2d> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// An L of arms 2 wide; (2, 2) is its reflex vertex.
const std::vector<Vector2d> kEll = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}};

} // namespace

TEST(PolygonGeometryBasics, VectorsLinesAndSegments)
{
    Vector2d v(3, 4);
    EXPECT_DOUBLE_EQ(v.length(), 5);
    // norm scales the vector to the given length: (3, 4) has length 5, so the factor is 2 and the
    // result (6, 8). The zero vector has no direction to scale and must stay zero instead of
    // turning into NaN.
    v.norm(10);
    expectNear(v, {6, 8});
    Vector2d zero;
    zero.norm(3);
    expectNear(zero, {0, 0});
    expectNear(Vector2d(6, 8) / 2, {3, 4});

    // The left of the direction is the negative side.
    const Line2 l({0, 0}, {2, 0});
    // The normal has unit length although the two points are 2 apart: b is -1, not -2. The
    // expression a*x + b*y + c is therefore a signed distance, here -1 for the point (1, 1) on the
    // left.
    EXPECT_DOUBLE_EQ(l.a, 0);
    EXPECT_DOUBLE_EQ(l.b, -1);
    EXPECT_LT(l.a * 1 + l.b * 1 + l.c, 0);
    expectNear(l.project({5, 3}), {5, 0});
    const Line2 n = -l;
    EXPECT_DOUBLE_EQ(n.b, 1);
    // Two equal points define no direction; the normal then falls back to (1, 0), so the
    // coefficients remain usable numbers.
    const Line2 same({1, 1}, {1, 1});
    EXPECT_DOUBLE_EQ(same.a, 1);
    EXPECT_DOUBLE_EQ(same.b, 0);

    Vector2d p(7, 7);
    EXPECT_TRUE(intersection(Line2({0, 0}, {2, 2}), Line2({0, 2}, {2, 0}), p));
    expectNear(p, {1, 1});
    // The preset value shows that parallel lines not only give false but also leave the output
    // point as it was.
    p = {7, 7};
    EXPECT_FALSE(intersection(Line2({0, 0}, {1, 0}), Line2({0, 1}, {1, 1}), p));
    expectNear(p, {7, 7});

    EXPECT_DOUBLE_EQ(length(Segment2d{{1, 1}, {4, 5}}), 5);
}

TEST(PolygonGeometryBasics, SimilarityMaps)
{
    Similar2d turn;
    turn.rotateDegree(90);
    Vector2d p(1, 0), q;
    transform(1, &p, turn, &q);
    expectNear(q, {0, 1});

    // Composition applies the right-hand map first.
    Similar2d shift;
    shift.tx = 5;
    // The point (1, 0) is turned to (0, 1) and then shifted to (5, 1). In the other order it is
    // shifted to (6, 0) first and then turned to (0, 6).
    transform(1, &p, shift * turn, &q);
    expectNear(q, {5, 1});
    transform(1, &p, turn * shift, &q);
    expectNear(q, {0, 6});

    // Turning a map turns its translation too.
    Similar2d moved = shift;
    // The rotation acts after what the map already does: the stored translation (5, 0) becomes (0,
    // 5), which is where the origin lands.
    moved.rotateRadian(kPi / 2);
    const Vector2d origin;
    transform(1, &origin, moved, &q);
    expectNear(q, {0, 5});

    // A general matrix with shear and unequal scales. Its determinant is 2 * 3 - 1 * 0.5 = 5.5, so
    // the inverse taken with ~ exists.
    Similar2d m;
    m.m11 = 2;
    m.m12 = 1;
    m.m21 = 0.5;
    m.m22 = 3;
    m.tx = -1;
    m.ty = 4;
    std::vector<Vector2d> points = {{1, 2}, {-3, 0.5}, {10, -7}};
    const std::vector<Vector2d> original = points;
    // Input and output are the same array, so transform has to read both coordinates of a point
    // before it writes either of them.
    transform(3, points.data(), m, points.data()); // in place
    transform(3, points.data(), ~m, points.data());
    for (std::size_t i = 0; i < points.size(); ++i)
        expectNear(points[i], original[i], 1e-12);
}

TEST(PolygonGeometryMeasures, AreaPerimeterAndWinding)
{
    EXPECT_DOUBLE_EQ(area(4, kUnitSquare.data()), 1);
    // tempArea2 gives twice the area, with the same sign convention as area.
    EXPECT_DOUBLE_EQ(tempArea2(4, kUnitSquare.data()), 2);
    EXPECT_DOUBLE_EQ(area(4, reversed(kUnitSquare).data()), -1);
    EXPECT_EQ(area(2, kUnitSquare.data()), 0);
    EXPECT_DOUBLE_EQ(perimeter(4, kUnitSquare.data()), 4);
    EXPECT_DOUBLE_EQ(perimeter(2, kUnitSquare.data()), 2); // there and back
    EXPECT_EQ(perimeter(1, kUnitSquare.data()), 0);

    EXPECT_EQ(loopNumber(4, kUnitSquare.data()), 1);
    EXPECT_EQ(loopNumber(4, reversed(kUnitSquare).data()), -1);
    // The reflex vertex turns the other way: five left turns of 90 degrees less one right turn
    // leave 360 degrees, which is one loop.
    EXPECT_EQ(loopNumber(6, kEll.data()), 1);
    EXPECT_EQ(loopNumber(2, kUnitSquare.data()), 0);
    // A seven-pointed star drawn by every second point winds twice.
    std::vector<Vector2d> star;
    // Successive points are 4 * pi / 7 apart in angle, so the seven steps add up to 4 * pi, two
    // full turns.
    for (int k = 0; k < 7; ++k)
        star.push_back({std::cos(k * 4 * kPi / 7), std::sin(k * 4 * kPi / 7)});
    EXPECT_EQ(loopNumber(7, star.data()), 2);
    EXPECT_EQ(loopNumber(7, reversed(star).data()), -2);
}

TEST(PolygonGeometryMeasures, SignedDistanceToPolygonSegmentAndPoint)
{
    // The expected distance d is negative inside a positively oriented polygon, and reversing the
    // vertices flips the sign. With onEdge set, index i names the edge from vertex i to the next
    // one; otherwise it names the nearest vertex itself. For the reversed square the bottom edge
    // is therefore number 2 instead of 0. Polygons of one or two vertices have no inside, and
    // their distances here are positive.
    struct Case {
        std::vector<Vector2d> polygon;
        Vector2d q;
        double d;
        unsigned int index;
        bool onEdge;
        const char* what;
    };
    const Case cases[] = {
        {kUnitSquare, {0.5, 0.25}, -0.25, 0, true, "inside, nearest the bottom edge"},
        {kUnitSquare, {1.5, 0.5}, 0.5, 1, true, "outside the right edge"},
        {kUnitSquare, {2, 2}, std::sqrt(2.0), 2, false, "outside a corner"},
        {reversed(kUnitSquare), {0.5, 0.25}, 0.25, 2, true, "inside a polygon in the negative orientation"},
        {kEll, {1.5, 1.5}, -std::sqrt(0.5), 3, false, "inside, nearest the reflex vertex"},
        {kEll, {2.5, 2.2}, 0.2, 2, true, "in the notch, outside"},
        {{{0, 0}, {2, 0}}, {1, -1}, 1, 0, true, "segment"},
        {{{0, 0}, {2, 0}}, {3, 0}, 1, 1, false, "beyond the segment's end"},
        {{{1, 1}}, {4, 5}, 5, 0, false, "point"},
    };
    for (const Case& c : cases) {
        // The outputs start with values that differ from the expected ones, onEdge even with its
        // opposite, so a result that is never written fails the checks.
        double d = 99;
        unsigned int index = 99;
        bool onEdge = !c.onEdge;
        ASSERT_TRUE(distance(unsigned(c.polygon.size()), c.polygon.data(), c.q, d, index, onEdge)) << c.what;
        EXPECT_NEAR(d, c.d, 1e-12) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(onEdge, c.onEdge) << c.what;
        // tempDist2 gives the squared distance but keeps the sign, hence d * |d|: a distance of
        // -0.25 becomes -0.0625.
        double d2 = 0;
        tempDist2(unsigned(c.polygon.size()), c.polygon.data(), c.q, d2, index, onEdge);
        EXPECT_NEAR(d2, c.d * std::abs(c.d), 1e-12) << c.what;
    }
    double d = 0;
    unsigned int index = 0;
    bool onEdge = false;
    // Without vertices there is nothing to measure from, which is the case reported as false.
    EXPECT_FALSE(distance(0, kUnitSquare.data(), {0, 0}, d, index, onEdge));
}

TEST(PolygonGeometryCentroids, PointsPolygonsAndSegments)
{
    Vector2d c(9, 9);
    EXPECT_TRUE(centerPnt(4, kUnitSquare.data(), c));
    expectNear(c, {0.5, 0.5});
    // The weighted mean is (0 * 1 + 2 * 3) / 4 = 1.5 along x.
    const double weights[] = {1, 3};
    const std::vector<Vector2d> two = {{0, 0}, {2, 0}};
    EXPECT_TRUE(centerPnt(2, two.data(), weights, c));
    expectNear(c, {1.5, 0});

    c = {9, 9};
    // Weights that add up to zero leave no divisor for the mean, so the call has to refuse
    // although there are points.
    const double cancelling[] = {1, -1};
    EXPECT_FALSE(centerPnt(2, two.data(), cancelling, c));
    EXPECT_FALSE(centerPnt(0, two.data(), c));
    expectNear(c, {9, 9});

    EXPECT_TRUE(centerPlg(4, kUnitSquare.data(), c));
    expectNear(c, {0.5, 0.5});
    c = {9, 9};
    // Reversing the order negates both the area and the first moments, and the sign cancels in
    // their quotient.
    EXPECT_TRUE(centerPlg(4, reversed(kUnitSquare).data(), c));
    expectNear(c, {0.5, 0.5});
    // The two bars have areas 12 and 8, so both coordinates come to 44 / 20 = 2.2. This point lies
    // in the notch, outside the L, which is correct for a centroid.
    EXPECT_TRUE(centerPlg(6, kEll.data(), c));
    // A 6 x 2 bar (centroid (3, 1)) and a 2 x 4 bar on top (centroid (1, 4)).
    expectNear(c, {(12 * 3 + 8 * 1) / 20.0, (12 * 1 + 8 * 4) / 20.0});

    c = {9, 9};
    // Three vertices are enough in number, but on a common line they enclose no area to divide by.
    const std::vector<Vector2d> collinear = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_FALSE(centerPlg(3, collinear.data(), c));
    EXPECT_FALSE(centerPlg(2, kUnitSquare.data(), c));
    expectNear(c, {9, 9});

    // Midpoints are weighted by length: (1, 0) with 2 and (0, 0.5) with 1, which gives (2 / 3, 0.5
    // / 3).
    const Segment2d segments[] = {{{0, 0}, {2, 0}}, {{0, 0}, {0, 1}}};
    EXPECT_TRUE(centerSgm(2, segments, c));
    expectNear(c, {4.0 / 6, 1.0 / 6});
    c = {9, 9};
    // A segment of zero length has no weight, so the total is zero and the centre undefined.
    const Segment2d dots[] = {{{1, 1}, {1, 1}}};
    EXPECT_FALSE(centerSgm(1, dots, c));
    expectNear(c, {9, 9});
}

TEST(PolygonGeometryMoments, MomentsAboutALine)
{
    const std::vector<Vector2d> rect = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    const Line2 middle({0, 1}, {4, 1});
    // For a rectangle of width w and height h the second moment about its middle line is w * h^3 /
    // 12, and about its base w * h^3 / 3. The result stays positive in the reversed order, unlike
    // the area.
    EXPECT_NEAR(momentum2plg(4, rect.data(), middle), 4 * 8 / 12.0, 1e-12);
    EXPECT_NEAR(momentum2plg(4, reversed(rect).data(), middle), 4 * 8 / 12.0, 1e-12);
    EXPECT_NEAR(momentum2plg(4, rect.data(), Line2({0, 0}, {4, 0})), 4 * 8 / 3.0, 1e-12);
    EXPECT_EQ(momentum2plg(2, rect.data(), middle), 0);
    // Each corner is at distance 1 from the middle line, so the sum of squared distances is 4, and
    // with weights it is the sum of the weights, 10.
    EXPECT_NEAR(momentum2pnt(4, rect.data(), middle), 4, 1e-12);
    const double weights[] = {1, 2, 3, 4};
    EXPECT_NEAR(momentum2pnt(4, rect.data(), weights, middle), 10, 1e-12);

    // A rod of length 2 about a perpendicular line through its middle.
    const Segment2d rod[] = {{{-1, 0}, {1, 0}}};
    // A thin rod of length L has the moment L^3 / 12 about its perpendicular bisector, here 8 /
    // 12, and none about the line it lies on.
    EXPECT_NEAR(momentum2sgm(1, rod, Line2({0, 0}, {0, 1})), 8 / 12.0, 1e-12);
    EXPECT_NEAR(momentum2sgm(1, rod, Line2({0, 0}, {1, 0})), 0, 1e-12);
}

TEST(PolygonGeometryMoments, PrincipalAxes)
{
    double m1 = 0, m2 = 0;
    Vector2d u1, u2, c;

    // A 4 x 2 rectangle turned by 30 degrees about (1, 1).
    const double a = kPi / 6;
    Similar2d turn;
    // The shift is set before the rotation so that (1, 1) goes to the origin first and the turn
    // then happens about it; back moves the centre to its place again.
    turn.tx = -1;
    turn.ty = -1;
    turn.rotateRadian(a);
    Similar2d back;
    back.tx = 1;
    back.ty = 1;
    std::vector<Vector2d> rect = {{-1, 0}, {3, 0}, {3, 2}, {-1, 2}};
    transform(4, rect.data(), back * turn, rect.data());
    ASSERT_TRUE(momentum2plg(4, rect.data(), c, m1, u1, m2, u2));
    expectNear(c, {1, 1});
    // m1 is the smaller moment, about the long axis (4 * 2^3 / 12), and m2 the larger, about the
    // short one (2 * 4^3 / 12).
    EXPECT_NEAR(m1, 4 * 8 / 12.0, 1e-9);
    EXPECT_NEAR(m2, 2 * 64 / 12.0, 1e-9);
    // An axis has no preferred sense, so u1 may point either way along it; the absolute value of
    // the dot product accepts both.
    EXPECT_NEAR(std::abs(u1.x * std::cos(a) + u1.y * std::sin(a)), 1, 1e-9);
    EXPECT_NEAR(u1.x * u2.x + u1.y * u2.y, 0, 1e-12);
    EXPECT_NEAR(u2.length(), 1, 1e-12);

    // Points spread more along y: the axis of least moment runs along y.
    const std::vector<Vector2d> cross = {{-1, 0}, {1, 0}, {0, -2}, {0, 2}};
    ASSERT_TRUE(momentum2pnt(4, cross.data(), c, m1, u1, m2, u2));
    // About the y axis the squared distances are 1 + 1 = 2, about the x axis 4 + 4 = 8. The equal
    // weights of 2 further down double both moments and leave the axes alone.
    EXPECT_NEAR(m1, 2, 1e-12);
    EXPECT_NEAR(m2, 8, 1e-12);
    EXPECT_NEAR(std::abs(u1.y), 1, 1e-12);
    const double weights[] = {2, 2, 2, 2};
    ASSERT_TRUE(momentum2pnt(4, cross.data(), weights, c, m1, u1, m2, u2));
    EXPECT_NEAR(m1, 4, 1e-12);
    EXPECT_NEAR(m2, 16, 1e-12);

    const Segment2d rod[] = {{{-1, 5}, {1, 5}}};
    ASSERT_TRUE(momentum2sgm(1, rod, c, m1, u1, m2, u2));
    expectNear(c, {0, 5});
    EXPECT_NEAR(m1, 0, 1e-12);
    EXPECT_NEAR(m2, 8 / 12.0, 1e-12);
    EXPECT_NEAR(std::abs(u1.x), 1, 1e-12);

    // Nothing to measure: false, outputs untouched.
    c = {9, 9};
    m1 = 7;
    EXPECT_FALSE(momentum2plg(2, rect.data(), c, m1, u1, m2, u2));
    EXPECT_FALSE(momentum2pnt(0, rect.data(), c, m1, u1, m2, u2));
    expectNear(c, {9, 9});
    EXPECT_EQ(m1, 7);

    // The matrix diag(p, r) with p < r: the larger moment's axis is (0, 1).
    solve(1, 0, 3, m1, u1, m2, u2);
    EXPECT_DOUBLE_EQ(m1, 1);
    EXPECT_DOUBLE_EQ(m2, 3);
    EXPECT_NEAR(std::abs(u2.y), 1, 1e-12);
    // With equal moments any direction is a principal axis. The test pins the pair that solve
    // picks, signs included, so that the result stays defined.
    solve(2, 0, 2, m1, u1, m2, u2);
    expectNear(u2, {1, 0});
    expectNear(u1, {0, 1});
}

TEST(PolygonGeometryHulls, GiftWrappingInPlace)
{
    std::vector<Vector2d> points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {1, 1}};
    // The hull overwrites the front of the input array, and the return value says how many entries
    // count. The edge point (1, 0) and the inner point (1, 1) are dropped.
    ASSERT_EQ(convexMN(6, points.data()), 4u);
    expectNear(points[0], {2, 0});
    expectNear(points[1], {2, 2});
    expectNear(points[2], {0, 2});
    expectNear(points[3], {0, 0});

    std::vector<Vector2d> same = {{1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(convexMN(3, same.data()), 1u);
    EXPECT_EQ(convexMN(1, same.data()), 1u);
    EXPECT_EQ(convexMN(0, same.data()), 0u);
    std::vector<Vector2d> line = {{0, 0}, {3, 3}, {1, 1}, {2, 2}};
    // Collinear points reduce to the two ends of their span, just as coinciding points reduce to
    // one.
    EXPECT_EQ(convexMN(4, line.data()), 2u);
}

TEST(PolygonGeometryHulls, MonotoneChain)
{
    const std::vector<Vector2d> points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0}, {1, 1}, {0, 1}};
    // This form returns positions in the input instead of points. The buffer needs one entry per
    // input point, since any of them might be a corner.
    unsigned int indices[7];
    ASSERT_EQ(convexNlogN(7, points.data(), indices), 4u);
    EXPECT_EQ(std::vector<unsigned int>(indices, indices + 4), (std::vector<unsigned int>{0, 1, 2, 3}));

    const std::vector<Vector2d> line = {{2, 2}, {0, 0}, {3, 3}, {1, 1}};
    ASSERT_EQ(convexNlogN(4, line.data(), indices), 2u);
    // The ends of the line are (0, 0) at position 1 and (3, 3) at position 2.
    EXPECT_EQ(indices[0], 1u);
    EXPECT_EQ(indices[1], 2u);

    const std::vector<Vector2d> same = {{1, 1}, {1, 1}};
    Vector2d hull[2];
    EXPECT_EQ(convexNlogN(2, same.data(), hull), 1u);
    EXPECT_EQ(convexNlogN(0, same.data(), hull), 0u);
}

TEST(PolygonGeometryHulls, AllHullsAgreeOnRandomPoints)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<Vector2d> points = randomPoints(random, 5 + random() % 200);
        const unsigned int n = unsigned(points.size());
        std::vector<Vector2d> chain(n);
        chain.resize(convexNlogN(n, points.data(), chain.data()));
        ASSERT_GT(area(unsigned(chain.size()), chain.data()), 0);
        // convexMN destroys its input, so it gets a copy; the original points are still needed for
        // the containment check.
        std::vector<Vector2d> wrapped = points;
        wrapped.resize(convexMN(n, wrapped.data()));
        // The two hulls may start at different corners, so they are compared by size and
        // membership. Exact equality is good enough because corners are input points, not computed
        // ones.
        ASSERT_EQ(wrapped.size(), chain.size());
        for (const Vector2d& p : wrapped)
            EXPECT_NE(std::find(chain.begin(), chain.end(), p), chain.end());
        // Every point lies inside or on the hull.
        for (const Vector2d& p : points) {
            double d = 0;
            unsigned int index = 0;
            bool onEdge = false;
            distance(unsigned(chain.size()), chain.data(), p, d, index, onEdge);
            // Inside points have negative distances, so one upper bound covers both inside and
            // boundary; the tolerance is for corners and points on an edge.
            EXPECT_LE(d, 1e-9);
        }
    }
}

TEST(PolygonGeometryHulls, HullOfASimplePolygon)
{
    const std::vector<Vector2d> pentagon = {{0, 0}, {2, 1}, {1, 3}, {-1, 3}, {-2, 1}};
    Vector2d hull[5];
    ASSERT_EQ(convexPolygon(5, pentagon.data(), hull), 5u);
    for (int i = 0; i < 5; ++i)
        expectNear(hull[i], pentagon[i]);
    // In the negative orientation too.
    EXPECT_EQ(convexPolygon(5, reversed(pentagon).data(), hull), 5u);

    // (2, 1) is the tip of the notch and must go. The index form starts its result at vertex 1,
    // the point form below at vertex 0: the same cycle with a different beginning.
    const std::vector<Vector2d> notched = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    unsigned int indices[5];
    ASSERT_EQ(convexPolygon(5, notched.data(), indices), 4u);
    EXPECT_EQ(std::vector<unsigned int>(indices, indices + 4), (std::vector<unsigned int>{1, 2, 4, 0}));
    ASSERT_EQ(convexPolygon(5, notched.data(), hull), 4u);
    expectNear(hull[0], {0, 0});
    expectNear(hull[1], {4, 0});
    expectNear(hull[2], {4, 4});
    expectNear(hull[3], {0, 4});

    // The L loses its reflex vertex. Its first three vertices alone form a triangle, which keeps
    // all three.
    ASSERT_EQ(convexPolygon(6, kEll.data(), indices), 5u);
    ASSERT_EQ(convexPolygon(3, kEll.data(), indices), 3u);
}

TEST(PolygonGeometryHulls, DiameterOfConvexPolygons)
{
    EXPECT_DOUBLE_EQ(convexPolygonDiameter(4, kUnitSquare.data()), std::sqrt(2.0));
    EXPECT_EQ(convexPolygonDiameter(1, kUnitSquare.data()), 0);
    const std::vector<Vector2d> two = {{0, 0}, {3, 4}};
    EXPECT_DOUBLE_EQ(convexPolygonDiameter(2, two.data()), 5);

    for (const std::vector<Vector2d>& polygon : randomConvexPolygons(200)) {
        // The largest distance over all pairs is the reference. The routine has to reach it in
        // either orientation.
        double brute = 0;
        for (const Vector2d& p : polygon)
            for (const Vector2d& q : polygon)
                brute = std::max(brute, (p - q).length());
        const unsigned int n = unsigned(polygon.size());
        EXPECT_NEAR(convexPolygonDiameter(n, polygon.data()), brute, 1e-9);
        EXPECT_NEAR(convexPolygonDiameter(n, reversed(polygon).data()), brute, 1e-9);
    }
}

TEST(PolygonGeometryCircles, CircleThroughThreePoints)
{
    Vector2d c(9, 9);
    double r2 = 0;
    // The circle comes back with its squared radius: from (1, 1) to the origin it is 1 + 1 = 2.
    ASSERT_TRUE(getCircle({0, 0}, {2, 0}, {0, 2}, c, r2));
    expectNear(c, {1, 1});
    EXPECT_DOUBLE_EQ(r2, 2);
    c = {9, 9};
    EXPECT_FALSE(getCircle({0, 0}, {1, 1}, {3, 3}, c, r2));
    expectNear(c, {9, 9});
}

TEST(PolygonGeometryCircles, SmallestEnclosingCircle)
{
    Vector2d c;
    double r2 = 0;
    // The angle at (1, 1) is a right angle, so the circle on the other two points as diameter
    // passes exactly through it: the borderline between two and three deciding points.
    const std::vector<Vector2d> three = {{0, 0}, {2, 0}, {1, 1}};
    ASSERT_TRUE(minCircle(3, three.data(), c, r2));
    expectNear(c, {1, 0});
    EXPECT_NEAR(r2, 1, 1e-12);

    ASSERT_TRUE(minCircle(1, three.data(), c, r2));
    expectNear(c, {0, 0});
    EXPECT_EQ(r2, 0);
    ASSERT_TRUE(minCircle(2, three.data(), c, r2));
    expectNear(c, {1, 0});
    EXPECT_NEAR(r2, 1, 1e-12);
    EXPECT_FALSE(minCircle(0, three.data(), c, r2));

    // Against every circle on two or three of the points.
    std::mt19937 random(11);
    for (int trial = 0; trial < 30; ++trial) {
        const std::vector<Vector2d> points = randomPoints(random, 3 + random() % 15);
        const unsigned int n = unsigned(points.size());
        ASSERT_TRUE(minCircle(n, points.data(), c, r2));
        for (const Vector2d& p : points)
            EXPECT_LE((p - c).length(), std::sqrt(r2) * (1 + 1e-12) + 1e-12);
        // The slack lets in the points that define a candidate, whose recomputed distance may
        // round to slightly more than the radius.
        auto encloses = [&](const Vector2d& centre, double radius2) {
            return std::all_of(points.begin(), points.end(), [&](const Vector2d& p) {
                const Vector2d d = p - centre;
                return d.x * d.x + d.y * d.y <= radius2 * (1 + 1e-9);
            });
        };
        // The smallest enclosing circle is fixed by two points as a diameter or by three on its
        // rim, so the least candidate that encloses everything is the answer. The search is of
        // fourth order, hence at most 17 points per trial.
        double best = 1e300;
        for (unsigned int i = 0; i < n; ++i)
            for (unsigned int j = i + 1; j < n; ++j) {
                const Vector2d mid = (points[i] + points[j]) / 2;
                const double rr = ((points[i] - mid).length()) * ((points[i] - mid).length());
                if (encloses(mid, rr))
                    best = std::min(best, rr);
                for (unsigned int k = j + 1; k < n; ++k) {
                    Vector2d centre;
                    double radius2 = 0;
                    // Collinear triples have no circle and are skipped; the pair of their outer
                    // points already covers them.
                    if (getCircle(points[i], points[j], points[k], centre, radius2) && encloses(centre, radius2))
                        best = std::min(best, radius2);
                }
            }
        EXPECT_NEAR(r2, best, 1e-9 * best);
    }
}

TEST(PolygonGeometryCircles, LargestCircleInAConvexPolygon)
{
    const std::vector<Vector2d> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The sides are 3, 4 and 5, so the inscribed radius is twice the area over the perimeter, 12 /
    // 12 = 1.
    const std::vector<Vector2d> triangle = {{0, 0}, {3, 0}, {0, 4}};
    using PointForm = bool (*)(unsigned int, const Vector2d*, Vector2d&, double&);
    // The pointer type selects the overload that takes points; two of these methods also have a
    // form that takes lines. The flag limits the check on coinciding vertices to the methods that
    // promise a refusal.
    struct Method {
        PointForm f;
        bool refusesCoincidingVertices;
        const char* name;
    };
    const Method methods[] = {{maxCircle_NlogN, true, "maxCircle_NlogN"},
                              {maxCircleInConvexPolygon, true, "maxCircleInConvexPolygon"},
                              {maxCircleInPolygonN4, false, "maxCircleInPolygonN4"}};
    for (const Method& m : methods) {
        Vector2d c;
        double r = 0;
        ASSERT_TRUE(m.f(4, square.data(), c, r)) << m.name;
        expectNear(c, {1, 1});
        EXPECT_NEAR(r, 1, 1e-12) << m.name;
        ASSERT_TRUE(m.f(3, triangle.data(), c, r)) << m.name;
        expectNear(c, {1, 1});
        EXPECT_NEAR(r, 1, 1e-12) << m.name;

        // The negative orientation, too few vertices, coinciding vertices.
        c = {9, 9};
        EXPECT_FALSE(m.f(4, reversed(square).data(), c, r)) << m.name;
        EXPECT_FALSE(m.f(2, square.data(), c, r)) << m.name;
        const std::vector<Vector2d> doubled = {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}};
        if (m.refusesCoincidingVertices) {
            EXPECT_FALSE(m.f(5, doubled.data(), c, r)) << m.name;
        }
        expectNear(c, {9, 9});
    }

    // The line forms, and a non-convex line sequence.
    const Line2 lines[] = {Line2({0, 0}, {2, 0}), Line2({2, 0}, {2, 2}), Line2({2, 2}, {0, 2}),
                           Line2({0, 2}, {0, 0})};
    Vector2d c;
    double r = 0;
    ASSERT_TRUE(maxCircle_NlogN(4, lines, c, r));
    EXPECT_NEAR(r, 1, 1e-12);
    ASSERT_TRUE(maxCircleInConvexPolygon(4, lines, c, r));
    EXPECT_NEAR(r, 1, 1e-12);
    // Bottom, top, right, left: the second line is parallel to the first and runs the opposite
    // way, so neighbours do not meet in the corners of a convex polygon.
    const Line2 zigzag[] = {lines[0], lines[2], lines[1], lines[3]};
    EXPECT_FALSE(maxCircle_NlogN(4, zigzag, c, r));
    EXPECT_FALSE(maxCircleInConvexPolygon(4, zigzag, c, r));
}

TEST(PolygonGeometryCircles, ConvexInscribedCircleMethodsAgree)
{
    for (const std::vector<Vector2d>& polygon : randomConvexPolygons(150)) {
        const unsigned int n = unsigned(polygon.size());
        Vector2d c1, c2, c3;
        double r1 = 0, r2 = 0, r3 = 0;
        ASSERT_TRUE(maxCircle_NlogN(n, polygon.data(), c1, r1));
        ASSERT_TRUE(maxCircleInConvexPolygon(n, polygon.data(), c2, r2));
        ASSERT_TRUE(maxCircleInPolygonN4(n, polygon.data(), c3, r3));
        // The radii are compared but not the centres, because the largest circle need not be
        // unique: in a long rectangle it can slide along.
        EXPECT_NEAR(r1, r2, 1e-9);
        EXPECT_NEAR(r1, r3, 1e-9);
        // The circle lies inside, touching the boundary.
        double d = 0;
        unsigned int index = 0;
        bool onEdge = false;
        distance(n, polygon.data(), c1, d, index, onEdge);
        EXPECT_NEAR(-d, r1, 1e-9);
    }
}

TEST(PolygonGeometryCircles, LargestCircleInASimplePolygon)
{
    // In the corner square of the L the circle touches the two outer edges
    // and the reflex vertex (2, 2): r = sqrt(2) * (2 - r).
    Vector2d c;
    double r = 0;
    ASSERT_TRUE(maxCircleInPolygonN4(6, kEll.data(), c, r));
    // Solving r * (1 + sqrt(2)) = 2 * sqrt(2) gives 4 - 2 * sqrt(2), about 1.17. The centre is r
    // away from both outer edges, hence at (r, r).
    const double expected = 4 - 2 * std::sqrt(2.0);
    EXPECT_NEAR(r, expected, 1e-9);
    expectNear(c, {expected, expected});

    // A bow tie whose two lobes almost cancel has too little area for its
    // extent.
    const std::vector<Vector2d> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2 + 1e-9}};
    // The signed area is about 1e-9. Being positive, it shows that the refusal below is not due to
    // the orientation.
    ASSERT_GT(area(4, bowTie.data()), 0);
    EXPECT_FALSE(maxCircleInPolygonN4(4, bowTie.data(), c, r));
    EXPECT_FALSE(maxCircleInPolygonN4(6, reversed(kEll).data(), c, r));
}
