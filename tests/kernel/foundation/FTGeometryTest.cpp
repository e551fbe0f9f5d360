#include "kernel/foundation/FTGeometry.h"

#include "GeometryExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(FTGeometryComparisons, DoublesEqualIsRelativeAboveOneAndAbsoluteBelow)
{
    struct Case {
        double a, b;
        bool equal;
    };
    const Case cases[] = {
        {1e-9, 0.0, true},         {1000.0, 1000.000005, true}, {1000.0, 1000.0001, false},
        {2e-8, 0.0, false},        {-1e9, -1e9 - 5.0, true},    {1.0, -1.0, false},
        {std::nan(""), 0.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doublesEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(FTGeometryComparisons, AnglesEqualComparesNormalisedAnglesWithoutFloor)
{
    EXPECT_TRUE(anglesEqual(0.0, 2 * kPi));
    EXPECT_TRUE(anglesEqual(-kPi / 2, 3 * kPi / 2));
    EXPECT_FALSE(anglesEqual(0.0, 1e-13));
    // Angles on either side of 0 are not equal.
    EXPECT_FALSE(anglesEqual(0.0, 2 * kPi - 1e-9));
    EXPECT_TRUE(anglesEqual(1.0, 1.0 + 1e-13));
}

TEST(FTGeometryComparisons, RecordsCompareFieldByField)
{
    EXPECT_TRUE(pointsEqual({1, 2}, {1 + 1e-10, 2}));
    EXPECT_FALSE(pointsEqual({1, 2}, {1, 2.001}));
    EXPECT_TRUE(sizesEqual({3, 4}, {3, 4 + 1e-9}));
    EXPECT_TRUE(rectsEqual({1, 2, 3, 4}, {1, 2, 3, 4}));
    EXPECT_FALSE(rectsEqual({1, 2, 3, 4}, {1, 2, 3, 4.1}));
    EXPECT_FALSE(rectsEqual({1, 2, 3, 4}, {1.1, 2, 3, 4}));
}

TEST(FTGeometryAngles, NormalizeMathAngleLandsInHalfOpenTurn)
{
    const double negZero = FTNormalizeMathAngle(-0.0);
    EXPECT_EQ(negZero, 0.0);
    EXPECT_FALSE(std::signbit(negZero));
    EXPECT_DOUBLE_EQ(FTNormalizeMathAngle(-kPi / 2), 3 * kPi / 2);
    EXPECT_EQ(FTNormalizeMathAngle(2 * kPi), 0.0);
    EXPECT_DOUBLE_EQ(FTNormalizeMathAngle(5 * kPi), kPi);
    EXPECT_EQ(FTNormalizeMathAngle(1.25), 1.25);

    // A whole negative turn gives +0, and a tiny negative angle does not
    // round up to a full turn.
    EXPECT_FALSE(std::signbit(FTNormalizeMathAngle(-2 * kPi)));
    for (double a : {-1e-20, -1e-17, -4 * kPi - 1e-17}) {
        const double n = FTNormalizeMathAngle(a);
        EXPECT_GE(n, 0.0) << a;
        EXPECT_LT(n, 2 * kPi) << a;
    }
}

TEST(FTGeometryAngles, CounterClockwiseOrder)
{
    EXPECT_TRUE(FTCounterClockwiseAngels(0, kPi / 2, kPi));
    EXPECT_FALSE(FTCounterClockwiseAngels(0, kPi, kPi / 2));
    // Across the zero direction.
    EXPECT_TRUE(FTCounterClockwiseAngels(3 * kPi / 2, 0.1, kPi / 2));
    EXPECT_FALSE(FTCounterClockwiseAngels(3 * kPi / 2, kPi / 2, 0.1));
    EXPECT_TRUE(FTCounterClockwiseAngels(-kPi / 2, 0, 5 * kPi / 2 - 2 * kPi));
}

TEST(FTGeometryAngles, CounterClockwiseOrderThrowsForEqualAngles)
{
    EXPECT_THROW(FTCounterClockwiseAngels(0, 0, 1), FTCounterClockwiseAngelsTwoAngleEqualsException);
    EXPECT_THROW(FTCounterClockwiseAngels(0, 1, 2 * kPi), FTCounterClockwiseAngelsTwoAngleEqualsException);
    EXPECT_THROW(FTCounterClockwiseAngels(1, 2, 2 + 2 * kPi), FTCounterClockwiseAngelsTwoAngleEqualsException);
}

TEST(FTGeometryAngles, AngleOfVectorInBothPrecisions)
{
    EXPECT_DOUBLE_EQ(FTAngleOfVector(FTPoint{1, 1}, FTPoint{1, 3}), kPi / 2);
    EXPECT_DOUBLE_EQ(FTAngleOfVector(FTPoint{1, 1}, FTPoint{0, 1}), kPi);
    EXPECT_DOUBLE_EQ(FTAngleOfVector(NSMakePoint(0, 0), NSMakePoint(-1, -1)), -3 * kPi / 4);
}

TEST(FTGeometryConversions, MakingAndConverting)
{
    const FTRect r = FTMakeRectByCenterAndSize({10, 20}, {4, 6});
    EXPECT_TRUE(rectsEqual(r, {8, 17, 4, 6}));
    EXPECT_DOUBLE_EQ(FTMaxX(r), 12);
    EXPECT_DOUBLE_EQ(FTMaxY(r), 23);
    expectPointNear(FTCenterOfRect(r), {10, 20});

    const NSRect ns = nsRect({1.5, 2.25, 3, 4});
    EXPECT_EQ(ns, NSMakeRect(1.5, 2.25, 3, 4));
    EXPECT_TRUE(rectsEqual(ftRect(ns), {1.5, 2.25, 3, 4}));
    EXPECT_TRUE(rectsEqual(sRect(ns), ftRect(ns)));
    // Floats on the way out lose precision on purpose.
    EXPECT_EQ(nsPoint({0.1, 0.2}).x, 0.1f);

    const FTPolarPoint polar = convertPoint(FTPoint{-3, 4});
    EXPECT_DOUBLE_EQ(polar.radius, 5);
    EXPECT_DOUBLE_EQ(polar.angle, std::atan2(4.0, -3.0));
    expectPointNear(convertPoint(polar), {-3, 4});
}

TEST(FTGeometryPoints, RotateScaleAndTranslate)
{
    expectPointNear(FTRotatePoint({2, 1}, kPi / 2, {1, 1}), {1, 2});
    expectPointNear(FTScalePoint({3, 5}, 2, 0.5, {1, 1}), {5, 3});
    expectPointNear(FTTranslatePoint({3, 5}, -1, 2), {2, 7});
    EXPECT_DOUBLE_EQ(FTDistanceBetweenPoints(NSMakePoint(0, 0), NSMakePoint(3, 4)), 5);

    double x = 2, y = 1;
    rotatePoint(&x, &y, kPi, 1, 1);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    rotatePoint(nullptr, &y, 1.0, 0, 0);
    rotatePoint(&x, nullptr, 1.0, 0, 0);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
}

TEST(FTGeometrySizes, FittingKeepsProportions)
{
    struct Case {
        FTSize s, box, fit, fitOut;
    };
    const Case cases[] = {
        {{100, 50}, {50, 50}, {50, 25}, {100, 50}},
        {{50, 100}, {50, 50}, {25, 50}, {50, 100}},
        {{10, 10}, {40, 20}, {20, 20}, {40, 40}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sizesEqual(FTFit(c.s, c.box), c.fit)) << c.s.width << "x" << c.s.height;
        EXPECT_TRUE(sizesEqual(FTFitOut(c.s, c.box), c.fitOut)) << c.s.width << "x" << c.s.height;
        const NSSize f = fit(nsSize(c.s), nsSize(c.box));
        const NSSize o = fitOut(nsSize(c.s), nsSize(c.box));
        EXPECT_TRUE(sizesEqual(ftSize(f), c.fit));
        EXPECT_TRUE(sizesEqual(ftSize(o), c.fitOut));
    }
    EXPECT_DOUBLE_EQ(FTSizeRatio({30, 20}), 1.5);
}

TEST(FTGeometrySizes, FitReduceOnlyEnlargesNothing)
{
    // Equal heights are not strictly larger: FTFit decides, and keeps it.
    EXPECT_TRUE(sizesEqual(FTFitReduceOnly({100, 50}, {200, 50}), {100, 50}));
    EXPECT_TRUE(sizesEqual(FTFitReduceOnly({100, 50}, {300, 300}), {100, 50}));
    EXPECT_TRUE(sizesEqual(FTFitReduceOnly({100, 50}, {50, 300}), {50, 25}));
}

TEST(FTGeometrySizes, SizesWithoutWidthOrHeightStayFinite)
{
    for (const FTSize& s : {FTSize{0, 0}, FTSize{0, 10}, FTSize{10, 0}}) {
        for (const FTSize& r : {FTFit(s, {20, 20}), FTFitOut(s, {20, 20}), FTFitReduceOnly(s, {5, 5}),
                                FTProportionalResizeWidthBy(s, 7), FTProportionalResizeHeightBy(s, 7)}) {
            EXPECT_TRUE(std::isfinite(r.width) && std::isfinite(r.height)) << s.width << "x" << s.height;
        }
        const NSSize f = fit(nsSize(s), NSMakeSize(20, 20));
        const NSSize o = fitOut(nsSize(s), NSMakeSize(20, 20));
        EXPECT_TRUE(std::isfinite(f.width) && std::isfinite(f.height) && std::isfinite(o.width)
                    && std::isfinite(o.height));
    }
    EXPECT_EQ(FTSizeRatio({10, 0}), 0.0);
}

TEST(FTObjectsGeometry, CornersOfAFrame)
{
    const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry({{0, 0, 4, 2}, 0});
    expectPointNear(n.p0, {0, 0});
    expectPointNear(n.p1, {4, 0});
    expectPointNear(n.p2, {4, 2});
    expectPointNear(n.p3, {0, 2});

    // A quarter turn about the centre (2, 1).
    const FTNewObjectsGeometry t = FTNewFromOldObjectsGeometry({{0, 0, 4, 2}, kPi / 2});
    expectPointNear(t.p0, {3, -1});
    expectPointNear(t.p1, {3, 3});
    expectPointNear(t.p2, {1, 3});
    expectPointNear(t.p3, {1, -1});
    EXPECT_TRUE(rectsEqual(FTOutliningRect(t), {1, -1, 2, 4}));
    EXPECT_TRUE(isRectangle(t));
}

TEST(FTObjectsGeometry, FrameFromCornersRoundTrips)
{
    const FTRect frames[] = {{10, 20, 40, 10}, {-5, 3, 1, 7}, {0, 0, 100, 100}};
    const double angles[] = {0, 0.3, 1, kPi / 2, 2.5, kPi, 4, 3 * kPi / 2, 5.9, -0.7, 1e-3};
    for (const FTRect& frame : frames) {
        for (double angle : angles) {
            const FTOldObjectsGeometry back = FTOldFromNewObjectsGeometry(FTNewFromOldObjectsGeometry({frame, angle}));
            EXPECT_TRUE(rectsEqual(back.rect, frame))
                << angle << ": " << back.rect.x << " " << back.rect.y << " " << back.rect.width << " "
                << back.rect.height;
            EXPECT_TRUE(anglesEqual(back.angle, angle) || (angle == 0 && back.angle == 0))
                << angle << " came back as " << back.angle;
        }
    }
}

TEST(FTObjectsGeometry, FrameFromCornersOfFramesWithoutWidthOrHeight)
{
    // No height: the angle is the direction of p0 -> p1.
    FTOldObjectsGeometry g = FTOldFromNewObjectsGeometry(FTNewFromOldObjectsGeometry({{0, 0, 10, 0}, 0.5}));
    EXPECT_TRUE(anglesEqual(g.angle, 0.5));
    EXPECT_TRUE(rectsEqual(g.rect, {0, 0, 10, 0}));
    // No width: the direction of p0 -> p3 less a quarter turn.
    g = FTOldFromNewObjectsGeometry(FTNewFromOldObjectsGeometry({{0, 0, 0, 10}, 0.5}));
    EXPECT_TRUE(anglesEqual(g.angle, 0.5));
    EXPECT_TRUE(rectsEqual(g.rect, {0, 0, 0, 10}));
    // A point.
    g = FTOldFromNewObjectsGeometry({{3, 4}, {3, 4}, {3, 4}, {3, 4}});
    EXPECT_EQ(g.angle, 0.0);
    EXPECT_TRUE(rectsEqual(g.rect, {3, 4, 0, 0}));
}

TEST(FTObjectsGeometry, FrameFromCollinearCornersThrows)
{
    EXPECT_THROW(FTOldFromNewObjectsGeometry({{0, 0}, {1, 0}, {2, 0}, {3, 0}}),
                 FTCounterClockwiseAngelsTwoAngleEqualsException);
}

TEST(FTObjectsGeometry, OutliningRectAndShapeTests)
{
    const FTNewObjectsGeometry square = FTNewFromOldObjectsGeometry({{0, 0, 2, 2}, kPi / 4});
    const double h = std::sqrt(2.0);
    EXPECT_TRUE(rectsEqual(FTOutliningRect(square), {1 - h, 1 - h, 2 * h, 2 * h}));

    // A turned frame scaled unevenly is a parallelogram but no rectangle.
    FTNewObjectsGeometry sheared = FTNewFromOldObjectsGeometry({{0, 0, 4, 2}, 0.4});
    for (FTPoint* p : {&sheared.p0, &sheared.p1, &sheared.p2, &sheared.p3})
        *p = FTScalePoint(*p, 2, 1, {0, 0});
    EXPECT_TRUE(isParallelogram(sheared));
    EXPECT_FALSE(isRectangle(sheared));

    const FTNewObjectsGeometry kite{{0, 0}, {2, 0}, {3, 3}, {0, 2}};
    EXPECT_FALSE(isParallelogram(kite));
}

TEST(FTObjectsGeometry, LayoutSchemaOfATurnedRectangle)
{
    const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry({{0, 0, 40, 10}, 0.5});
    const std::vector<double> schema = FTSchemaOfLayoutRect(n);
    ASSERT_EQ(schema.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(schema[i], std::floor(schema[i]));
        EXPECT_GE(schema[i], 0);
        EXPECT_LE(schema[i], 7);
    }
    EXPECT_GT(schema[4], 0);
    EXPECT_LT(schema[4], 1);

    // Applied to the same corners it gives them back.
    const std::vector<FTPoint> same = FTApplySchemaToObject(schema, n);
    ASSERT_EQ(same.size(), 4u);
    EXPECT_TRUE(pointsEqual(same[0], n.p0));
    EXPECT_TRUE(pointsEqual(same[1], n.p1));
    EXPECT_TRUE(pointsEqual(same[2], n.p2));
    EXPECT_TRUE(pointsEqual(same[3], n.p3));

    // Applied to an unevenly scaled copy it lays a rectangle into the new
    // bounding box.
    FTNewObjectsGeometry scaled = n;
    for (FTPoint* p : {&scaled.p0, &scaled.p1, &scaled.p2, &scaled.p3})
        *p = FTScalePoint(*p, 1.5, 0.8, {0, 0});
    const std::vector<FTPoint> laid = FTApplySchemaToObject(schema, scaled);
    ASSERT_EQ(laid.size(), 4u);
    const FTNewObjectsGeometry result{laid[0], laid[1], laid[2], laid[3]};
    EXPECT_TRUE(isRectangle(result));
    EXPECT_TRUE(rectsEqual(FTOutliningRect(result), FTOutliningRect(scaled)));
}

TEST(FTObjectsGeometry, LayoutSchemaRefusesWhatItCannotUse)
{
    const FTNewObjectsGeometry kite{{0, 0}, {2, 0}, {3, 3}, {0, 2}};
    EXPECT_TRUE(FTSchemaOfLayoutRect(kite).empty());

    const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry({{0, 0, 40, 10}, 0.5});
    EXPECT_TRUE(FTApplySchemaToObject({1, 2, 3}, n).empty());
    EXPECT_TRUE(FTApplySchemaToObject({1, 2, 3, 4, 0.5}, kite).empty());
    // Indices out of range or not whole never reach the point list.
    EXPECT_TRUE(FTApplySchemaToObject({1, 2, 3, 9, 0.5}, n).empty());
    EXPECT_TRUE(FTApplySchemaToObject({1, 2.5, 3, 4, 0.5}, n).empty());
    EXPECT_TRUE(FTApplySchemaToObject({-1, 2, 3, 4, 0.5}, n).empty());
    EXPECT_TRUE(FTApplySchemaToObject({std::nan(""), 2, 3, 4, 0.5}, n).empty());
}
