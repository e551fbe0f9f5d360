#include "kernel/foundation/FTLine.h"

#include "GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(FTLine, ThroughTwoPointsInNormalForm)
{
    struct Case {
        FTPoint p1, p2;
        double angle, distance;
    };
    const Case cases[] = {
        {{0, 1}, {1, 1}, kPi / 2, 1},
        {{0, -1}, {1, -1}, -kPi / 2, 1},
        {{3, 0}, {3, 5}, 0, 3},
        {{-3, 0}, {-3, 5}, kPi, 3},
        {{2, 0}, {0, 2}, kPi / 4, std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        const FTLine line(c.p1, c.p2);
        EXPECT_TRUE(anglesEqual(line.angle, c.angle)) << c.p1.x << "," << c.p1.y << ": " << line.angle;
        EXPECT_NEAR(line.distance, c.distance, 1e-12) << c.p1.x << "," << c.p1.y;
        EXPECT_TRUE(line.pointIsOnLine(c.p1));
        EXPECT_TRUE(line.pointIsOnLine(c.p2));
    }
    // The normal form keeps atan2's range: below the x axis the angle is
    // negative.
    EXPECT_DOUBLE_EQ(FTLine({0, -1}, {1, -1}).angle, -kPi / 2);
    EXPECT_DOUBLE_EQ(FTLine({0, 1}, {1, 1}).angle, kPi / 2);

    // Through the origin the distance is +0, never negative.
    const FTLine diagonal({-1, -1}, {1, 1});
    EXPECT_EQ(diagonal.distance, 0.0);
    EXPECT_FALSE(std::signbit(diagonal.distance));
    EXPECT_FALSE(std::signbit(FTLine({0, 0}, 0.0).distance));
    EXPECT_FALSE(std::signbit(FTLine({-2, 0}, {2, -0.0}).distance));
    EXPECT_TRUE(diagonal.pointIsOnLine({5, 5}));
    EXPECT_FALSE(diagonal.pointIsOnLine({5, 5.001}));
}

TEST(FTLine, ThroughEqualPointsThrows)
{
    EXPECT_THROW(FTLine({1, 2}, {1, 2}), FTLine::NotAllowEqualPointsException);
}

TEST(FTLine, ThroughAPointAtAnAngle)
{
    // Only pi/2 is taken as vertical; its side follows x.
    const FTLine left({-3, 7}, kPi / 2);
    EXPECT_EQ(left.angle, kPi);
    EXPECT_EQ(left.distance, 3);
    const FTLine right({3, 7}, kPi / 2);
    EXPECT_EQ(right.angle, 0);
    EXPECT_EQ(right.distance, 3);

    for (double a : {0.0, 0.3, 1.2, 2.0, kPi, 3 * kPi / 2 + 0.01, -0.8}) {
        const FTPoint p{2, -5};
        const FTLine line(p, a);
        EXPECT_GE(line.distance, 0.0);
        EXPECT_TRUE(line.pointIsOnLine(p)) << a;
        EXPECT_TRUE(line.pointIsOnLine({p.x + 10 * std::cos(a), p.y + 10 * std::sin(a)})) << a;
    }
}

TEST(FTLine, AxisValuesAndTheirExceptions)
{
    const FTLine horizontal({0, 4}, {1, 4});
    EXPECT_TRUE(horizontal.isParallelAxisOx());
    EXPECT_FALSE(horizontal.isParallelAxisOy());
    EXPECT_NEAR(horizontal.yWhenXIsZero(), 4, 1e-12);
    EXPECT_THROW(horizontal.xWhenYIsZero(), FTLine::ItIsImpossibleCalculateXException);
    EXPECT_NEAR(horizontal.delta(), 4, 1e-12);

    const FTLine vertical({-2, 0}, {-2, 1});
    EXPECT_TRUE(vertical.isParallelAxisOy());
    EXPECT_NEAR(vertical.xWhenYIsZero(), -2, 1e-12);
    EXPECT_THROW(vertical.yWhenXIsZero(), FTLine::ItIsImpossibleCalculateYException);
    EXPECT_NEAR(vertical.delta(), -2, 1e-12);

    // The values are those of the point nearest the origin.
    const FTLine slanted({2, 0}, {0, 2});
    EXPECT_NEAR(slanted.xWhenYIsZero(), 1, 1e-12);
    EXPECT_NEAR(slanted.yWhenXIsZero(), 1, 1e-12);
}

TEST(FTLine, DeltaOrdersParallelLinesByTheirOffset)
{
    // Lines at one angle through points ever farther along the normal,
    // crossing the origin on the way.
    for (double a : {0.0, 0.4, kPi / 2, 2.0, 3.0}) {
        const FTPoint normal{-std::sin(a), std::cos(a)};
        double previous = 0;
        bool increasing = false;
        for (int i = -3; i <= 3; ++i) {
            const FTLine line({normal.x * i + 1e-3, normal.y * i}, a);
            const double d = line.delta();
            if (i == -2)
                increasing = d > previous;
            if (i > -3) {
                EXPECT_NE(d, previous) << a;
                EXPECT_EQ(d > previous, increasing) << a << " at " << i;
            }
            previous = d;
        }
    }
}

TEST(FTLine, IntersectionOfLines)
{
    const FTPoint p = FTPointOfSuppressionLines(FTLine({0, 1}, {4, 1}), FTLine({3, -2}, {3, 9}));
    expectPointNear(p, {3, 1});
    const FTPoint q = FTPointOfSuppressionLines(FTLine({0, 0}, 0.5), FTLine({0, 10}, 0.5 + kPi / 2));
    EXPECT_TRUE(FTLine({0, 0}, 0.5).pointIsOnLine(q));
    EXPECT_TRUE(FTLine({0, 10}, 0.5 + kPi / 2).pointIsOnLine(q));

    EXPECT_TRUE(FTLinesIsParallel(FTLine({0, 0}, {1, 1}), FTLine({0, 3}, {2, 5})));
    EXPECT_THROW(FTPointOfSuppressionLines(FTLine({0, 0}, {1, 1}), FTLine({0, 3}, {2, 5})),
                 FTLine::AllowOnlyNotParallelLinesException);
}

TEST(FTLine, PointOnSegment)
{
    EXPECT_TRUE(FTPointLaysOnSegment({1, 1}, {0, 0}, {2, 2}));
    EXPECT_TRUE(FTPointLaysOnSegment({2, 2}, {0, 0}, {2, 2}));
    EXPECT_FALSE(FTPointLaysOnSegment({3, 3}, {0, 0}, {2, 2}));
    EXPECT_FALSE(FTPointLaysOnSegment({1, 1.1}, {0, 0}, {2, 2}));
    EXPECT_THROW(FTPointLaysOnSegment({1, 1}, {2, 2}, {2, 2}), FTLine::NotAllowEqualPointsException);
}

TEST(FTLine, LineAndCircleCrossingsInOrder)
{
    std::vector<FTPoint> points = FTPointsOfSuppressionLineAndCircle({-2, 0}, {2, 0}, {0, 0}, 1);
    ASSERT_EQ(points.size(), 2u);
    expectPointNear(points[0], {-1, 0});
    expectPointNear(points[1], {1, 0});

    points = FTPointsOfSuppressionLineAndCircle({-2, 1}, {2, 1}, {0, 0}, 1);
    ASSERT_EQ(points.size(), 1u);
    expectPointNear(points[0], {0, 1});

    // A line that is not horizontal is ordered by y, whatever its direction.
    points = FTPointsOfSuppressionLineAndCircle({5, 8}, {5, -8}, {5, 3}, 2);
    ASSERT_EQ(points.size(), 2u);
    expectPointNear(points[0], {5, 1});
    expectPointNear(points[1], {5, 5});
    points = FTPointsOfSuppressionLineAndCircle({0, 0}, {1, 1}, {0, 0}, std::sqrt(2.0));
    ASSERT_EQ(points.size(), 2u);
    expectPointNear(points[0], {-1, -1});
    expectPointNear(points[1], {1, 1});

    EXPECT_TRUE(FTPointsOfSuppressionLineAndCircle({-2, 3}, {2, 3}, {0, 0}, 1).empty());
    EXPECT_TRUE(FTPointsOfSuppressionLineAndCircle({1, 1}, {1, 1}, {0, 0}, 5).empty());
}

TEST(FTLine, RectAndItsOwnCircleGivesTwoPointsPerEdge)
{
    const FTRect rect{0, 0, 4, 2};
    const double r = 2.2;
    const std::vector<FTPoint> points = FTPointsOfSuppressionRectAndItSelfCyrcle(rect, r);
    ASSERT_EQ(points.size(), 8u);
    const double dx = std::sqrt(r * r - 1);
    const double dy = std::sqrt(r * r - 4);
    const FTPoint expected[8] = {{2 - dx, 0}, {2 + dx, 0}, {4, 1 - dy}, {4, 1 + dy},
                                 {2 + dx, 2}, {2 - dx, 2}, {0, 1 + dy}, {0, 1 - dy}};
    for (int i = 0; i < 8; ++i) {
        expectPointNear(points[i], expected[i]);
        EXPECT_NEAR(FTDistanceBetweenPoints(points[i], {2, 1}), r, 1e-9);
    }
}

TEST(FTLine, RectAndItsOwnCircleStopsAtTheFirstEdgeNotCrossedInside)
{
    // Too small to reach the short sides: only the long top edge.
    EXPECT_EQ(FTPointsOfSuppressionRectAndItSelfCyrcle({0, 0, 4, 2}, 1.5).size(), 2u);
    // Too large: the top edge's line is crossed outside the edge.
    EXPECT_TRUE(FTPointsOfSuppressionRectAndItSelfCyrcle({0, 0, 4, 2}, 3).empty());
    // Touching the long sides: each tangent point twice.
    const std::vector<FTPoint> tangent = FTPointsOfSuppressionRectAndItSelfCyrcle({0, 0, 2, 2}, 1);
    ASSERT_EQ(tangent.size(), 8u);
    expectPointNear(tangent[0], {1, 0});
    expectPointNear(tangent[1], {1, 0});
    expectPointNear(tangent[2], {2, 1});
    // A rect without height has coinciding corners: no crossings, no throw.
    EXPECT_EQ(FTPointsOfSuppressionRectAndItSelfCyrcle({0, 0, 4, 0}, 2).size(), 2u);
    EXPECT_TRUE(FTPointsOfSuppressionRectAndItSelfCyrcle({0, 0, 0, 0}, 2).empty());
}

TEST(FTLine, PointNearASegment)
{
    struct Case {
        double px, py;
        bool hit;
    };
    // Segment (0, 0)-(10, 0), tolerance 2.
    const Case cases[] = {
        {5, 1.5, true}, {5, -2, true}, {5, 2.5, false}, {-1.5, 0.5, true}, {-2.5, 0, false}, {12, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointInRect(c.px, c.py, 0, 0, 10, 0, 2), c.hit) << c.px << "," << c.py;
    // A slanted segment: distance from (0, 10) to the line x = y is 7.07.
    EXPECT_TRUE(IsPointInRect(0, 10, 0, 0, 10, 10, 7.1));
    EXPECT_FALSE(IsPointInRect(0, 10, 0, 0, 10, 10, 7.0));
    // A segment of no length is its end point.
    EXPECT_TRUE(IsPointInRect(3, 3.5, 3, 3, 3, 3, 1));
    EXPECT_FALSE(IsPointInRect(3.9, 3.9, 3, 3, 3, 3, 1));
}

TEST(FTLine, SegmentIntersection)
{
    struct Case {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {0, 0, 4, 4, 0, 4, 4, 0, true, "crossing diagonals"},
        {0, 0, 1, 1, 3, 0, 4, -1, false, "apart"},
        {0, 0, 4, 0, 2, -1, 2, 3, true, "T crossing"},
        {0, -1, 0, 3, -2, 1, 2, 1, true, "vertical first segment"},
        {0, -1, 0, 0.5, -2, 1, 2, 1, false, "vertical first segment too short"},
        {0, 0, 2, 0, 1, 0, 3, 0, true, "collinear overlapping"},
        {0, 0, 2, 0, 1, 1, 3, 1, false, "parallel apart"},
        {0, 0, 0, 2, 1, 1, 1, 3, true, "parallel verticals with overlapping ranges"},
        {0, 0, 0, 4, 1, 1, 1, 3, false, "vertical containing the other's range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLinesIntersected(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.hit) << c.what;
}
