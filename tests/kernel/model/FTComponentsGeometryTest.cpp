#include "kernel/model/FTComponentsGeometry.h"

#include "TestComponent.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct Placement {
    double x, y, w, h, angle;
};

Placement placementOf(const CFTComponent& c)
{
    return { c.GetOriginX(), c.GetOriginY(), c.GetSizeX(), c.GetSizeY(), c.GetAngle() };
}

void expectSame(const Placement& a, const Placement& b)
{
    // Unchanged means bit for bit.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.w, b.w);
    EXPECT_EQ(a.h, b.h);
    EXPECT_EQ(a.angle, b.angle);
}

// Records every call of the frame setters.
class CountingComponent : public TestComponent {
public:
    using TestComponent::TestComponent;
    void SetOrigin(double x, double y) override
    {
        ++origins;
        TestComponent::SetOrigin(x, y);
    }
    void SetSize(double w, double h) override
    {
        ++sizes;
        TestComponent::SetSize(w, h);
    }
    void SetAngle(double a) override
    {
        ++angles;
        TestComponent::SetAngle(a);
    }
    int origins = 0, sizes = 0, angles = 0;
};

} // namespace

TEST(ComponentsGeometry, BoundsOfOneAndOfSeveralComponents)
{
    TestComponent a(0, 0, 100, 50);
    a.SetAngle(kPi / 2);
    const FTRect frame = FTBoundsOfComponent(&a);
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.width, 100);

    TestComponent b(200, 10, 10, 10);
    const FTRect all = FTBoundsOfComponents({ &a, &b });
    EXPECT_NEAR(all.x, 25, 1e-9);
    EXPECT_NEAR(all.y, -25, 1e-9);
    EXPECT_NEAR(all.x + all.width, 210, 1e-9);
    EXPECT_NEAR(all.y + all.height, 75, 1e-9);

    const FTRect none = FTBoundsOfComponents({});
    EXPECT_EQ(none.x, std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isinf(none.width) && none.width < 0);
}

TEST(ComponentsGeometry, SetGeomCallsOnlyTheSettersThatChangeSomething)
{
    CountingComponent c(1, 2, 3, 4);
    c.SetAngle(0.5);
    c.angles = 0;
    FTSetGeomForComp({ FTMakeRect(1, 2, 3, 4 + 1e-12), 0.5 + 2 * kPi }, &c);
    EXPECT_EQ(c.origins + c.sizes + c.angles, 0);

    FTSetGeomForComp({ FTMakeRect(5, 6, 7, 8), 0.5 }, &c);
    EXPECT_EQ(c.origins, 1);
    EXPECT_EQ(c.sizes, 1);
    EXPECT_EQ(c.angles, 0);
    FTSetGeomForComp({ FTMakeRect(5, 6, 7, 8), 1.0 }, &c);
    EXPECT_EQ(c.angles, 1);
    EXPECT_DOUBLE_EQ(c.GetAngle(), 1.0);
}

TEST(ComponentsGeometry, RotateAndTranslateMoveEveryComponent)
{
    TestComponent a(90, -10, 20, 20); // centre (100, 0)
    TestComponent b(-5, -5, 10, 10); // centre (0, 0)
    ASSERT_TRUE(FTRotatePointsOfComponents({ &a, &b }, kPi / 2, FTMakePoint(0, 0)));
    EXPECT_NEAR(a.GetOriginX() + 10, 0, 1e-9);
    EXPECT_NEAR(a.GetOriginY() + 10, 100, 1e-9);
    EXPECT_NEAR(std::remainder(a.GetAngle() - kPi / 2, 2 * kPi), 0, 1e-9);
    EXPECT_NEAR(b.GetOriginX(), -5, 1e-9);
    EXPECT_NEAR(b.GetSizeX(), 10, 1e-9);

    ASSERT_TRUE(FTTranslatePointsOfComponents({ &a, nullptr, &b }, 3, 4));
    EXPECT_NEAR(b.GetOriginX(), -2, 1e-9);
    EXPECT_NEAR(b.GetOriginY(), -1, 1e-9);
}

TEST(ComponentsGeometry, DegenerateCornersLeaveEveryComponentAsItWas)
{
    // A frame so thin that its corner directions coincide within the angle
    // tolerance: turning its corners back into a frame fails in the geometry
    // layer. Neither it nor the healthy component before it may change.
    TestComponent healthy(0, 0, 10, 10);
    TestComponent sliver(0, 0, 1e-6, 1e6);
    const Placement h0 = placementOf(healthy);
    const Placement s0 = placementOf(sliver);

    EXPECT_FALSE(FTTranslatePointsOfComponents({ &healthy, &sliver }, 5, 5));
    EXPECT_FALSE(FTRotatePointsOfComponents({ &healthy, &sliver }, 0.3, FTMakePoint(0, 0)));
    EXPECT_FALSE(FTScalePointsOfComponents({ &healthy, &sliver }, 1, 1e-6, FTMakePoint(0, 0)));
    expectSame(placementOf(healthy), h0);
    expectSame(placementOf(sliver), s0);
}

TEST(ComponentsGeometry, ScaleScalesFramesAboutTheCentre)
{
    TestComponent a(10, 10, 20, 10);
    TestComponent b(50, 0, 10, 40);
    ASSERT_TRUE(FTScalePointsOfComponents({ &a, &b }, 2, 0.5, FTMakePoint(10, 0)));
    EXPECT_NEAR(a.GetOriginX(), 10, 1e-9);
    EXPECT_NEAR(a.GetOriginY(), 5, 1e-9);
    EXPECT_NEAR(a.GetSizeX(), 40, 1e-9);
    EXPECT_NEAR(a.GetSizeY(), 5, 1e-9);
    EXPECT_NEAR(b.GetOriginX(), 90, 1e-9);
    EXPECT_NEAR(b.GetSizeY(), 20, 1e-9);
}

TEST(ComponentsGeometry, UnevenScaleOfATurnedFrameKeepsARectangle)
{
    TestComponent c(0, 0, 40, 20);
    c.SetAngle(0.4);
    double x1, y1, x2, y2;
    c.GetDrawRect(&x1, &y1, &x2, &y2, false, false);
    ASSERT_TRUE(FTScalePointsOfComponents({ &c }, 2, 1, FTMakePoint(0, 0)));
    // Laid into the scaled bounding box.
    double nx1, ny1, nx2, ny2;
    c.GetDrawRect(&nx1, &ny1, &nx2, &ny2, false, false);
    EXPECT_NEAR(nx1, 2 * x1, 1e-6);
    EXPECT_NEAR(nx2, 2 * x2, 1e-6);
    EXPECT_NEAR(ny1, y1, 1e-6);
    EXPECT_NEAR(ny2, y2, 1e-6);
    EXPECT_GT(c.GetSizeX(), 0);
    EXPECT_GT(c.GetSizeY(), 0);
}

TEST(ComponentsGeometry, ScaleRefusesAndChangesNothing)
{
    // The healthy component comes first, so a refusal must undo nothing: the
    // first pass computes every frame before any is applied.
    struct Case {
        const char* name;
        Placement refused; // the component that cannot be scaled
        double sx, sy;
        const char* log; // null: refused without a log line
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { "below 0.01 points", { 0, 0, 1, 1, 0 }, 0.005, 0.005, nullptr },
        { "below 0.01 points when turned", { 0, 0, 1, 1, 0.7 }, 0.005, 0.005, nullptr },
        { "aspect below 0.0001", { 0, 0, 1000, 20, 0 }, 1, 0.001, nullptr },
        { "aspect below 0.0001 horizontally", { 0, 0, 20, 1000, 0 }, 0.001, 1, nullptr },
        { "not a number", { 0, 0, 10, 10, 0 }, nan, 1, nullptr },
        // Far from the origin a small frame's corners lose the precision that
        // makes them a parallelogram, or a rectangle the layout schema needs.
        { "no parallelogram", { 1e8, 1e8, 0.05, 0.035, 0.3 }, 1, 1, "Not isParallelogram(n)" },
        { "no layout schema", { 1e10, 1e10, 0.5, 0.35, 0.3 }, 1, 1, "schema.size() != 5" },
    };
    for (const Case& k : cases) {
        TestComponent fine(0, 0, 1000, 1000);
        TestComponent refused(k.refused.x, k.refused.y, k.refused.w, k.refused.h);
        refused.SetAngle(k.refused.angle);
        const Placement f0 = placementOf(fine);
        const Placement r0 = placementOf(refused);
        TestSupport::LogCapture log;
        EXPECT_FALSE(FTScalePointsOfComponents({ &fine, &refused }, k.sx, k.sy, FTMakePoint(0, 0))) << k.name;
        expectSame(placementOf(fine), f0);
        expectSame(placementOf(refused), r0);
        if (k.log)
            EXPECT_EQ(log.lines(), QStringList { QString::fromLatin1(k.log) }) << k.name;
        else
            EXPECT_TRUE(log.lines().isEmpty()) << k.name << ": " << log.lines().join("|").toStdString();
    }
}

TEST(ComponentsGeometry, ScaleOfAFrameWithoutExtentSkipsTheSizeChecks)
{
    TestComponent line(0, 10, 0, 10);
    ASSERT_TRUE(FTScalePointsOfComponents({ &line }, 1, 0.0005, FTMakePoint(0, 0)));
    EXPECT_NEAR(line.GetOriginY(), 0.005, 1e-12);
    EXPECT_NEAR(line.GetSizeY(), 0.005, 1e-12);
}

TEST(ComponentsGeometry, CenterOfGravity)
{
    FTPoint c { -1, -1 };
    TestComponent square(0, 0, 2, 2);
    ASSERT_TRUE(FTCenterOfGravity({ &square }, c));
    EXPECT_NEAR(c.x, 1, 1e-12);
    EXPECT_NEAR(c.y, 1, 1e-12);

    // Turning about its own centre keeps the centroid.
    TestComponent turned(10, 20, 30, 10);
    turned.SetAngle(0.6);
    ASSERT_TRUE(FTCenterOfGravity({ &turned }, c));
    EXPECT_NEAR(c.x, 25, 1e-9);
    EXPECT_NEAR(c.y, 25, 1e-9);

    // Two squares: the hull is the rectangle spanning both.
    TestComponent left(0, 0, 1, 1), right(2, 0, 1, 1);
    ASSERT_TRUE(FTCenterOfGravity({ &left, nullptr, &right }, c));
    EXPECT_NEAR(c.x, 1.5, 1e-12);
    EXPECT_NEAR(c.y, 0.5, 1e-12);

    // The hull's centroid, not the mean of the corners: a small square far
    // from a big one pulls less than its four corners would.
    TestComponent big(0, 0, 10, 10), small(20, 4, 2, 2);
    ASSERT_TRUE(FTCenterOfGravity({ &big, &small }, c));
    double ax = 0;
    for (double x : { 0.0, 10.0, 10.0, 0.0, 20.0, 22.0, 22.0, 20.0 })
        ax += x / 8;
    EXPECT_NE(c.x, ax);
    EXPECT_GT(c.x, 5);
    EXPECT_LT(c.x, 11);
    EXPECT_NEAR(c.y, 5, 1e-9);

    // No area: no centroid, the answer stays (0, 0).
    c = { 7, 7 };
    EXPECT_FALSE(FTCenterOfGravity({}, c));
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    TestComponent flat(0, 0, 10, 0);
    c = { 7, 7 };
    EXPECT_FALSE(FTCenterOfGravity({ &flat }, c));
    EXPECT_EQ(c.x, 0);
}
