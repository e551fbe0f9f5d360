/*
 * Checks the outlines as plain geometry: each test calls static path builders of CDDDrawer and
 * inspects the returned QPainterPath, so no painter or canvas is involved. Straight-edged shapes
 * are mostly reduced to a vertex list and compared with computed points, while curved ones are
 * probed with points just inside and just outside the expected edge, or by their bounds.
 * Coordinates have y growing downwards, so the top of a frame is its smallest y. The tests share
 * only the small helpers below and no state, so they can run in any order.
 */
#include "kernel/foundation/CDDDrawer.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kPi = std::numbers::pi;

// The points of the path's line and move elements, in order, without the
// segment that closes a subpath back to its start.
std::vector<QPointF> vertices(const QPainterPath& path)
{
    std::vector<QPointF> points;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        if (e.isMoveTo()) {
            // Remembered for each subpath, because a closing line can only be recognised by
            // comparing its end with the point where that subpath began.
            start = p;
        } else if (e.isLineTo() && p == start
            && (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo())) {
            // A closed triangle is stored as one move and three lines, the last returning to the
            // start; dropping it gives 3 points instead of 4. A line that touches the start in the
            // middle of a subpath is kept, since only the last element of a subpath can close it.
            continue;
        } else if (!e.isLineTo()) {
            // Curve elements and their control points are left out, so for a curved outline the
            // list holds only the moves and the ends of straight lines.
            continue;
        }
        points.push_back(p);
    }
    return points;
}

// Every subpath begins with a move element, so counting the moves counts the separate outlines: 2
// for a ring, 1 for a single closed shape.
int subpaths(const QPainterPath& path)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).isMoveTo() ? 1 : 0;
    return n;
}

void expectPoint(const QPointF& p, double x, double y, double tolerance = 1e-4)
{
    EXPECT_NEAR(p.x(), x, tolerance);
    EXPECT_NEAR(p.y(), y, tolerance);
}

void expectBounds(const QPainterPath& path, double x, double y, double w, double h, double tolerance = 1e-3)
{
    // boundingRect follows the curve itself, whereas controlPointRect would also take in control
    // points lying outside the shape.
    const QRectF b = path.boundingRect();
    EXPECT_NEAR(b.x(), x, tolerance);
    EXPECT_NEAR(b.y(), y, tolerance);
    EXPECT_NEAR(b.width(), w, tolerance);
    EXPECT_NEAR(b.height(), h, tolerance);
}

} // namespace

TEST(CDDDrawerPaths, LineIsOpenAndRectangleIsTheFrame)
{
    const QPainterPath line = CDDDrawer::PathLine(10, 20, 30, 40);
    // The last two arguments are an extent and not an end point: 10 + 30 and 20 + 40 give the end
    // (40, 60).
    const std::vector<QPointF> v = vertices(line);
    ASSERT_EQ(v.size(), 2u);
    expectPoint(v[0], 10, 20);
    expectPoint(v[1], 40, 60);

    const QPainterPath rect = CDDDrawer::PathRect(1, 2, 3, 4);
    EXPECT_EQ(rect.boundingRect(), QRectF(1, 2, 3, 4));
    // QPainterPath starts out with the odd-even rule, so this holds only if the builder sets the
    // winding rule itself.
    EXPECT_EQ(rect.fillRule(), Qt::WindingFill);
}

TEST(CDDDrawerPaths, CircleAndRing)
{
    const QPainterPath disc = CDDDrawer::PathCircle(0, 0, 100, 50, 0);
    EXPECT_EQ(disc.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(disc.contains(QPointF(50, 25)));
    EXPECT_FALSE(disc.contains(QPointF(3, 3)));

    // Ratio 1 keeps a thin ring of 0.995: the middle is open.
    const QPainterPath ring = CDDDrawer::PathCircle(0, 0, 100, 50, 1);
    EXPECT_EQ(ring.fillRule(), Qt::OddEvenFill);
    // The inner ellipse has a half width of 0.995 * 50 = 49.75, so on the middle line the ring
    // runs from x = 0 to 0.25. That puts 0.12 inside it and 1.0 already in the hole.
    EXPECT_FALSE(ring.contains(QPointF(50, 25)));
    EXPECT_FALSE(ring.contains(QPointF(1.0, 25)));
    EXPECT_TRUE(ring.contains(QPointF(0.12, 25)));
    EXPECT_EQ(subpaths(ring), 2);

    // The radii are 50 and 25 about (50, 50): a point 40 above the centre lies in the band, one 20
    // above it in the hole.
    const QPainterPath donut = CDDDrawer::PathCircle(0, 0, 100, 100, 0.5);
    EXPECT_FALSE(donut.contains(QPointF(50, 50)));
    EXPECT_TRUE(donut.contains(QPointF(50, 10)));
    EXPECT_FALSE(donut.contains(QPointF(50, 30)));
}

TEST(CDDDrawerPaths, RoundedRectangleRadiusIsHalfTheShorterSide)
{
    for (const QSizeF size : { QSizeF(100, 40), QSizeF(40, 100) }) {
        const QPainterPath p = CDDDrawer::PathRoundedRectangle(0, 0, size.width(), size.height(), 1);
        expectBounds(p, 0, 0, size.width(), size.height());
        // The corner arc about (20, 20) has radius 20 in both orientations.
        for (const double d : { 19.8, 20.2 }) {
            // The point lies on the diagonal towards the corner, at distance d from the arc's
            // centre, so 19.8 and 20.2 bracket a radius of 20.
            const QPointF q(20 - d / std::sqrt(2.0), 20 - d / std::sqrt(2.0));
            EXPECT_EQ(p.contains(q), d < 20) << size.width() << " " << d;
        }
        EXPECT_TRUE(p.contains(QPointF(20, 0.2)));
    }
    // Ratio 0 keeps sharp corners.
    EXPECT_TRUE(CDDDrawer::PathRoundedRectangle(0, 0, 100, 40, 0).contains(QPointF(0.2, 0.2)));
}

TEST(CDDDrawerPaths, PolygonVertexPlacement)
{
    struct Case {
        int n;
        bool flatTop;
    };
    for (const Case& c : { Case { 4, false }, Case { 5, false }, Case { 6, true }, Case { 8, true } }) {
        const std::vector<QPointF> v = vertices(CDDDrawer::PathPolygon(0, 0, 200, 100, 0.7, c.n));
        ASSERT_EQ(v.size(), size_t(c.n)) << c.n;
        // Half a step of rotation puts an edge at the top instead of a vertex. With n = 6 the
        // first vertex is at 30 degrees, (150, 6.7), and the last at 330 degrees, (50, 6.7).
        const double theta0 = c.flatTop ? kPi / c.n : 0.0;
        for (int k = 0; k < c.n; ++k) {
            const double t = theta0 + 2 * kPi * k / c.n;
            // Angles run clockwise from the top, and each axis uses half of its own side, 100 and
            // 50, so the vertices lie on the ellipse inscribed in the frame. The ratio argument
            // does not enter the formula.
            expectPoint(v[size_t(k)], 100 + 100 * std::sin(t), 50 - 50 * std::cos(t));
        }
        // A flat top edge: the first and last vertices share the top.
        if (c.flatTop)
            EXPECT_NEAR(v.front().y(), v.back().y(), 1e-4);
        else
            expectPoint(v.front(), 100, 0);
    }
    // The diamond's second vertex is at the right middle.
    expectPoint(vertices(CDDDrawer::PathPolygon(0, 0, 200, 100, 0, 4))[1], 200, 50);
}

TEST(CDDDrawerPaths, StarAlternatesOuterAndInnerPoints)
{
    const std::vector<QPointF> v = vertices(CDDDrawer::PathStar(0, 0, 100, 100, 0.5, 5));
    ASSERT_EQ(v.size(), 10u);
    for (int j = 0; j < 5; ++j) {
        const double outer = 2 * kPi * j / 5;
        expectPoint(v[size_t(2 * j)], 50 + 50 * std::sin(outer), 50 - 50 * std::cos(outer));
        // Inner points sit half a step, pi / 5, after their outer point, at ratio 0.5 times the
        // outer radius of 50.
        expectPoint(v[size_t(2 * j + 1)], 50 + 25 * std::sin(outer + kPi / 5), 50 - 25 * std::cos(outer + kPi / 5));
    }
    // Ratio 0 keeps spokes of inner radius 0.005 of the outer one.
    const std::vector<QPointF> spokes = vertices(CDDDrawer::PathStar(0, 0, 100, 100, 0, 5));
    EXPECT_NEAR(std::hypot(spokes[1].x() - 50, spokes[1].y() - 50), 0.25, 1e-4);
}

TEST(CDDDrawerPaths, DocumentValuesAreLimitedWhenTheOutlineIsBuilt)
{
    struct Case {
        double n;
        size_t vertices;
    };
    // The count is cut to a whole number, not rounded (7.6 gives 7), and kept within 3 and 1000,
    // infinities included. Not-a-number needs a case of its own, as it compares false with both
    // limits, and gives 5.
    for (const Case& c : { Case { 0, 3 }, Case { 2.9, 3 }, Case { 7.6, 7 }, Case { 1e12, 1000 },
             Case { std::nan(""), 5 }, Case { -INFINITY, 3 } })
        EXPECT_EQ(vertices(CDDDrawer::PathPolygon(0, 0, 10, 10, 0, c.n)).size(), c.vertices) << c.n;
    // Each star point has an outer and an inner vertex, so the limit of 1000 points gives 2000.
    EXPECT_EQ(vertices(CDDDrawer::PathStar(0, 0, 10, 10, 0.5, INFINITY)).size(), 2000u);

    // A ratio above 1 counts as 1, one that is not a number as 0.5.
    const std::vector<QPointF> full = vertices(CDDDrawer::PathStar(0, 0, 100, 100, 5, 4));
    EXPECT_NEAR(std::hypot(full[1].x() - 50, full[1].y() - 50), 50, 1e-4);
    const std::vector<QPointF> mid = vertices(CDDDrawer::PathStar(0, 0, 100, 100, std::nan(""), 4));
    EXPECT_NEAR(std::hypot(mid[1].x() - 50, mid[1].y() - 50), 25, 1e-4);
    expectBounds(CDDDrawer::PathTrapezoid(0, 0, 100, 50, -3), 0, 0, 100, 50);
    // Near the lower edge the middle is inside but x = 10 is not, so a large ratio narrows the
    // bottom side, and 7 does not turn the outline inside out.
    EXPECT_TRUE(CDDDrawer::PathTrapezoid(0, 0, 100, 50, 7).contains(QPointF(50, 45)));
    EXPECT_FALSE(CDDDrawer::PathTrapezoid(0, 0, 100, 50, 7).contains(QPointF(10, 45)));
}

TEST(CDDDrawerPaths, TrianglesByDirection)
{
    struct Case {
        int direction;
        bool right;
        QPointF inside;
        QPointF outside;
    };
    // Directions 0 to 3 put the apex at the top, bottom, left and right. With the right-angled
    // form they place the right angle at the bottom left, bottom right, top left and top right.
    for (const Case& c : {
             Case { 0, false, { 50, 5 }, { 5, 5 } },
             Case { 1, false, { 50, 95 }, { 5, 95 } },
             Case { 2, false, { 5, 50 }, { 5, 5 } },
             Case { 3, false, { 95, 50 }, { 95, 5 } },
             Case { 0, true, { 5, 95 }, { 95, 5 } },
             Case { 1, true, { 95, 95 }, { 5, 5 } },
             Case { 2, true, { 5, 5 }, { 95, 95 } },
             Case { 3, true, { 95, 5 }, { 5, 95 } },
         }) {
        const QPainterPath t = CDDDrawer::PathTriangle(0, 0, 100, 100, c.direction, c.right);
        EXPECT_TRUE(t.contains(c.inside)) << c.direction << c.right;
        EXPECT_FALSE(t.contains(c.outside)) << c.direction << c.right;
    }
}

TEST(CDDDrawerPaths, FixedPolygonsOnQuarterDivisions)
{
    // A quarter of the frame is 10 wide and 20 high, so the corner cuts start at (10, 0) and reach
    // the right edge at (40, 20).
    const std::vector<QPointF> octagon = vertices(CDDDrawer::PathOctagon(0, 0, 40, 80));
    ASSERT_EQ(octagon.size(), 8u);
    expectPoint(octagon[0], 10, 0);
    expectPoint(octagon[2], 40, 20);
    const std::vector<QPointF> cross = vertices(CDDDrawer::PathCross(0, 0, 40, 80));
    ASSERT_EQ(cross.size(), 12u);
    expectPoint(cross[3], 40, 20);
    EXPECT_FALSE(CDDDrawer::PathCross(0, 0, 40, 80).contains(QPointF(5, 5)));
    const QPainterPath arrow = CDDDrawer::PathArrow(0, 0, 40, 80);
    EXPECT_TRUE(arrow.contains(QPointF(38, 40)));
    EXPECT_FALSE(arrow.contains(QPointF(5, 10)));
    // Close to the top edge the arrow is filled only towards the right, where its head spreads
    // wider than the shaft.
    EXPECT_TRUE(arrow.contains(QPointF(31, 5)));
    const QPainterPath twoWay = CDDDrawer::PathTwoWayArrow(0, 0, 40, 80);
    EXPECT_TRUE(twoWay.contains(QPointF(2, 40)));
    EXPECT_TRUE(twoWay.contains(QPointF(38, 40)));
    EXPECT_FALSE(twoWay.contains(QPointF(20, 5)));
    expectBounds(CDDDrawer::PathHexagon(0, 0, 40, 80), 0, 0, 40, 80);
}

TEST(CDDDrawerPaths, MoonBecomesThinnerWithTheRatio)
{
    // Below 0.1 the moon is the half disc.
    const QPainterPath half = CDDDrawer::PathMoon(0, 0, 50, 100, 0.05);
    expectBounds(half, 0, 0, 50, 100);
    EXPECT_TRUE(half.contains(QPointF(45, 50)));
    // The disc is centred on the middle of the right edge, (50, 50), with radius 50; this point is
    // about 47.2 away and so just inside.
    EXPECT_TRUE(half.contains(QPointF(25, 10)));

    // Its horns are the right corners, its back touches the left edge and
    // its middle is about 0.21h thick at 0.5 before the stretch.
    const QPainterPath crescent = CDDDrawer::PathMoon(0, 0, 50, 100, 0.5);
    expectBounds(crescent, 0, 0, 50, 100, 0.05);
    EXPECT_TRUE(crescent.contains(QPointF(1, 50)));
    // With h = 100 the expected thickness is about 21, which the probes at x = 20 and x = 22
    // bracket.
    EXPECT_TRUE(crescent.contains(QPointF(20, 50)));
    EXPECT_FALSE(crescent.contains(QPointF(22, 50)));
    EXPECT_FALSE(crescent.contains(QPointF(45, 50)));

    // 1 is taken as 0.995: still a closed, very thin crescent.
    const QPainterPath thin = CDDDrawer::PathMoon(0, 0, 50, 100, 1);
    EXPECT_FALSE(thin.contains(QPointF(5, 50)));
    EXPECT_FALSE(thin.isEmpty());

    // A frame twice as wide stretches it.
    expectBounds(CDDDrawer::PathMoon(10, 10, 200, 100, 0.05), 10, 10, 200, 100);
    // A frame without height collapses instead of dividing by zero.
    const QRectF flat = CDDDrawer::PathMoon(10, 10, 50, 0, 0.5).boundingRect();
    // Dividing zero by zero would give not-a-number and other values an infinity; isfinite rejects
    // both.
    EXPECT_TRUE(std::isfinite(flat.x()) && std::isfinite(flat.width()));
}

TEST(CDDDrawerPaths, CalloutWaveAndCloud)
{
    const QPainterPath callout = CDDDrawer::PathCallout(0, 0, 200, 100);
    expectBounds(callout, 0, 0, 200, 100, 0.05);
    EXPECT_TRUE(callout.contains(QPointF(10, 95)));
    EXPECT_TRUE(callout.contains(QPointF(100, 50)));
    EXPECT_FALSE(callout.contains(QPointF(195, 95)));

    const QPainterPath wave = CDDDrawer::PathWave(0, 0, 100, 100);
    const std::vector<QPointF> ends = vertices(wave);
    expectPoint(ends.front(), 0, 9.9);
    EXPECT_TRUE(wave.contains(QPointF(50, 50)));
    EXPECT_FALSE(wave.contains(QPointF(50, 1)));

    // The cloud is a closed outline that fills its frame.
    const QPainterPath cloud = CDDDrawer::PathCloud(10, 20, 160, 90);
    // The tolerance is much tighter than for the other curved shapes, so the cloud has to meet its
    // frame practically exactly.
    expectBounds(cloud, 10, 20, 160, 90, 1e-6);
    EXPECT_TRUE(cloud.contains(QPointF(90, 65)));
    EXPECT_FALSE(cloud.contains(QPointF(11, 21)));
    EXPECT_EQ(subpaths(cloud), 1);
}

TEST(CDDDrawerPaths, ArcsAboutACentre)
{
    // A radius below half the shorter side gives a half circle.
    const QPainterPath left
        = CDDDrawer::PathArcWithCentre(100, 100, 60, 80, 10, true, false, NSMakeRect(0, 0, 200, 200));
    // Half the shorter side is 30, which replaces the radius of 10. The shape is the left part of
    // the outer rectangle without the half disc: (80, 100) is 20 from the centre and cut away,
    // (80, 140) is about 44.7 away and stays.
    EXPECT_TRUE(left.contains(QPointF(10, 10)));
    EXPECT_FALSE(left.contains(QPointF(80, 100))); // inside the cut-away half disc
    EXPECT_TRUE(left.contains(QPointF(80, 140)));
    EXPECT_FALSE(left.contains(QPointF(110, 10)));
    const QPainterPath right
        = CDDDrawer::PathArcWithCentre(100, 100, 60, 80, 50, false, false, NSMakeRect(0, 0, 200, 200));
    EXPECT_TRUE(right.contains(QPointF(190, 100)));
    EXPECT_FALSE(right.contains(QPointF(120, 100)));
    EXPECT_FALSE(right.contains(QPointF(90, 100)));

    const QPainterPath just = CDDDrawer::PathJustArcWithCentre(100, 100, 60, 80, 10, true, false);
    EXPECT_EQ(subpaths(just), 2);
    // The left half of a circle of radius 30 about (100, 100) spans x from 70 to 100 and y from 70
    // to 130.
    expectBounds(just, 70, 70, 30, 60);
}

TEST(CDDDrawerPaths, CornerSpandrels)
{
    struct Case {
        int corner;
        QPointF in;
        QPointF out;
    };
    // Corners count from the top left through bottom left and bottom right to the top right. For
    // corner 0 the arc's centre is (20, 20): (1, 1) is about 26.9 away, beyond the radius of 20
    // and so in the spandrel, while (6, 6) is about 19.8 away and outside it.
    for (const Case& c : { Case { 0, { 1, 1 }, { 6, 6 } }, Case { 1, { 1, 99 }, { 6, 94 } },
             Case { 2, { 99, 99 }, { 94, 94 } }, Case { 3, { 99, 1 }, { 94, 6 } } }) {
        const QPainterPath p = CDDDrawer::PathArcWithPoints(0, 0, 100, 100, 20, c.corner);
        EXPECT_TRUE(p.contains(c.in)) << c.corner;
        EXPECT_FALSE(p.contains(c.out)) << c.corner;
        EXPECT_NEAR(p.boundingRect().width(), 20, 1e-3);
    }
    // 4 names no corner, so no vertex may depend on the frame, whose origin is (5, 5) here to tell
    // it apart from (0, 0).
    for (const QPointF& v : vertices(CDDDrawer::PathArcWithPoints(5, 5, 100, 100, 20, 4)))
        EXPECT_EQ(v, QPointF(0, 0));
}
