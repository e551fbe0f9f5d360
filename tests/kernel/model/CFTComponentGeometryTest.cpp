/*
 * Checks the frame of a component: its origin, size, angle and flips, and the operations that
 * change them, such as moving, rotating, rescaling, resizing with a group and stretching to a
 * bleed. The frame is kept unturned, and the angle applies about its centre, so many expected
 * numbers come from turning a corner about that point. Setters also mark cached outlines and
 * shadow images stale, which TestComponent lets the tests read and reset. Further tests cover the
 * frame saved during an operation, copying and the snap values.
 */
#include "TestComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct Frame {
    double x, y, w, h;
};

// Compares the stored, unturned frame; angle and flips are not looked at. The tolerance absorbs
// rounding from sines and divisions.
void expectFrame(const CFTComponent& c, Frame f, double tolerance = 1e-9)
{
    EXPECT_NEAR(c.GetOriginX(), f.x, tolerance);
    EXPECT_NEAR(c.GetOriginY(), f.y, tolerance);
    EXPECT_NEAR(c.GetSizeX(), f.w, tolerance);
    EXPECT_NEAR(c.GetSizeY(), f.h, tolerance);
}

} // namespace

TEST(ComponentFrame, ConstructionTakesTheFrameAndTheDefaults)
{
    TestComponent c(1, 2, 3, 4);
    expectFrame(c, { 1, 2, 3, 4 });
    EXPECT_EQ(c.GetAngle(), 0.0);
    EXPECT_FALSE(c.IsFlipX());
    EXPECT_FALSE(c.IsFlipY());
    EXPECT_FALSE(c.HasShadow());
    EXPECT_FALSE(c.IsStroked());
    EXPECT_EQ(c.GetWrapType(), twNone);
    EXPECT_EQ(c.GetInset(), 0.0);
    EXPECT_EQ(c.representationType(), 0);
    EXPECT_EQ(c.GetFillingType(), fiSolid);
    EXPECT_DOUBLE_EQ(c.GetGradientRadius(), 0.5);
    // The field holds a percentage and the getter divides it by 100, so 50 reads as 0.5.
    EXPECT_DOUBLE_EQ(c.gradientRadiusField(), 50.0);
    EXPECT_FLOAT_EQ(c.GetStrokeWidth(), 1.0f);
    EXPECT_EQ(c.GetLineStyle(), lsSolid);
}

TEST(ComponentFrame, NegativeSizeMirrorsInsteadOfGoingNegative)
{
    TestComponent c(100, 50, 30, 10);
    // A width of -20 reaches left from x = 100, so the origin moves to 80, the width is stored as
    // 20 and the flip is toggled.
    c.SetSize(-20, 10);
    expectFrame(c, { 80, 50, 20, 10 });
    EXPECT_TRUE(c.IsFlipX());
    EXPECT_FALSE(c.IsFlipY());
    // Toggling, not setting: a second negative width moves the origin on to 60 and clears the flip
    // again.
    c.SetSize(-20, 10);
    expectFrame(c, { 60, 50, 20, 10 });
    EXPECT_FALSE(c.IsFlipX());

    c.SetSize(20, -5);
    expectFrame(c, { 60, 45, 20, 5 });
    EXPECT_TRUE(c.IsFlipY());
}

TEST(ComponentFrame, SetAngleWrapsIntoMinusPiToPi)
{
    struct Case {
        double given;
        double stored;
    };
    // Both ends of the range are kept as they are: pi stays pi and -pi stays -pi. A value outside
    // is brought back by full turns, such as 4.0 to about -2.283.
    const Case cases[] = {
        { 4.0, 4.0 - 2.0 * kPi },
        { 3.0 * kPi, kPi },
        { -3.0 * kPi, -kPi },
        { kPi, kPi },
        { -kPi, -kPi },
        { 0.5, 0.5 },
        { 2.0 * kPi + 0.25, 0.25 },
        { -2.0 * kPi - 0.25, -0.25 },
        { 7.0, 7.0 - 2.0 * kPi },
    };
    for (const Case& k : cases) {
        TestComponent c(0, 0, 10, 10);
        c.SetAngle(k.given);
        EXPECT_NEAR(c.GetAngle(), k.stored, 1e-12) << "angle " << k.given;
        EXPECT_GE(c.GetAngle(), -kPi);
        EXPECT_LE(c.GetAngle(), kPi);
    }
}

TEST(ComponentFrame, NotANumberAngleChangesNothing)
{
    TestComponent c(0, 0, 10, 10);
    c.SetAngle(0.3);
    // A value that is not a number compares false with everything, so it has to be turned away
    // before it reaches the wrapping.
    c.SetAngle(std::nan(""));
    EXPECT_DOUBLE_EQ(c.GetAngle(), 0.3);
}

TEST(ComponentFrame, EveryFrameSetterMarksTheCachesStaleButAnEqualAngleDoesNot)
{
    TestComponent c(0, 0, 10, 10);
    // Set before the caches are made valid, so the call below meets an equal angle and must leave
    // both flags alone.
    c.SetAngle(1.0);

    c.makeCachesValid();
    c.SetAngle(1.0);
    EXPECT_TRUE(c.wrapOutlineValid());
    EXPECT_TRUE(c.shadowImageValid());

    // The shadow image holds the unturned, unmirrored silhouette: angle and
    // flips leave it valid.
    const std::pair<std::function<void(CFTComponent&)>, bool> setters[] = {
        { [](CFTComponent& k) { k.SetAngle(0.5); }, false },
        { [](CFTComponent& k) { k.SetOrigin(1, 1); }, true },
        { [](CFTComponent& k) { k.SetSize(4, 4); }, true },
        { [](CFTComponent& k) { k.setFlipX(true); }, false },
        { [](CFTComponent& k) { k.setFlipY(true); }, false },
    };
    for (const auto& [set, marksShadow] : setters) {
        // Both flags are reset for each setter, as the component is shared and an earlier change
        // would otherwise hide a missing one.
        c.makeCachesValid();
        set(c);
        EXPECT_FALSE(c.wrapOutlineValid());
        EXPECT_EQ(c.shadowImageValid(), !marksShadow);
    }
}

TEST(ComponentFrame, DegreesAndFloatRectangles)
{
    TestComponent c(0.1, 0.2, 10.3, 20.4);
    c.SetAngleByDegrees(90);
    EXPECT_NEAR(c.GetAngle(), kPi / 2, 1e-15);
    EXPECT_NEAR(c.GetAngleByDegrees(), 90.0, 1e-12);

    // The rectangle holds floats, so the doubles are narrowed and have to be compared with float
    // literals.
    const NSRect r = c.GetNSBoundRect();
    EXPECT_EQ(r.origin.x, 0.1f);
    EXPECT_EQ(r.size.height, 20.4f);

    // The negative width goes through the same mirroring as SetSize: 5 - 7 = -2, width 7, flipped.
    c.SetNSBoundRect(NSMakeRect(5, 6, -7, 8));
    expectFrame(c, { -2, 6, 7, 8 });
    EXPECT_TRUE(c.IsFlipX());
}

TEST(ComponentFrame, DrawRectIsTheBoxOfTheTurnedFrame)
{
    TestComponent c(0, 0, 100, 50);
    double x1, y1, x2, y2;
    c.GetDrawRect(&x1, &y1, &x2, &y2, false, false);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 100);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 50);

    // A quarter turn about the centre (50, 25) swaps the extents: 50 wide gives 25 to 75, and 100
    // high gives -25 to 75.
    c.SetAngle(kPi / 2);
    c.GetDrawRect(&x1, &y1, &x2, &y2, false, false);
    EXPECT_NEAR(x1, 25, 1e-9);
    EXPECT_NEAR(x2, 75, 1e-9);
    EXPECT_NEAR(y1, -25, 1e-9);
    EXPECT_NEAR(y2, 75, 1e-9);

    // The last flag asks for the unturned frame even though the angle is set.
    c.GetDrawRect(&x1, &y1, &x2, &y2, false, true);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y2, 50);

    c.GetDrawRect(nullptr, nullptr, &x2, nullptr, false, false); // null outputs skipped
    EXPECT_NEAR(x2, 75, 1e-9);
}

TEST(ComponentFrame, DotCoordinatesTurnWithTheComponent)
{
    TestComponent c(0, 0, 100, 50);
    struct Case {
        int dot;
        double x, y;
    };
    // In this table the upper two bits of a dot number choose the column and the lower two the
    // row, with 1, 2 and 3 for start, middle and end. For example 13 is 3 × 4 + 1: right column,
    // top row.
    const Case unrotated[] = { { 5, 0, 0 }, { 7, 0, 50 }, { 13, 100, 0 }, { 15, 100, 50 }, { 6, 0, 25 }, { 9, 50, 0 },
        { 11, 50, 50 }, { 14, 100, 25 } };
    for (const Case& k : unrotated) {
        // No expected coordinate is -1, so an output left unwritten is noticed.
        double x = -1, y = -1;
        c.GetDotCoord(k.dot, &x, &y);
        EXPECT_DOUBLE_EQ(x, k.x) << "dot " << k.dot;
        EXPECT_DOUBLE_EQ(y, k.y) << "dot " << k.dot;
    }

    c.SetAngle(kPi / 2);
    double x = 0, y = 0;
    // The corner (0, 0) lies (-50, -25) from the centre and turns to (25, -50), which gives (75,
    // -25).
    c.GetDotCoord(5, &x, &y);
    EXPECT_NEAR(x, 75, 1e-9);
    EXPECT_NEAR(y, -25, 1e-9);
    c.GetDotCoord(15, &x, &y);
    EXPECT_NEAR(x, 25, 1e-9);
    EXPECT_NEAR(y, 75, 1e-9);

    double only = 0;
    // Turning a point needs both of its coordinates, so asking for one alone returns x = 100 of
    // the unturned frame.
    c.GetDotCoord(15, &only, nullptr); // one output is answered unturned
    EXPECT_DOUBLE_EQ(only, 100);
}

TEST(ComponentTransforms, MoveAndVectorShiftTheOrigin)
{
    TestComponent c(10, 20, 5, 5);
    c.Move(3, -4, nullptr);
    expectFrame(c, { 13, 16, 5, 5 });
    c.updateCoordWithVector(-13, 4);
    expectFrame(c, { 0, 20, 5, 5 });
}

TEST(ComponentTransforms, RotateAboutItsOwnCentreChangesOnlyTheAngle)
{
    TestComponent c(10, 20, 40, 30);
    // The point (30, 35) is the frame's own centre, so it stays put, and the angle goes down by
    // the given amount. The second call then adds 0.5: -0.3 + 0.5 = 0.2.
    c.Rotate(0.3, 30, 35);
    EXPECT_NEAR(c.GetAngle(), -0.3, 1e-15);
    expectFrame(c, { 10, 20, 40, 30 }, 1e-9);

    c.Rotate(-0.5, 30, 35);
    EXPECT_NEAR(c.GetAngle(), 0.2, 1e-15);
    expectFrame(c, { 10, 20, 40, 30 }, 1e-9);
}

TEST(ComponentTransforms, RotateAboutAPointCarriesTheCentre)
{
    // A quarter turn of the object about the origin: its angle decreases by
    // the given angle, its centre turns by minus that angle.
    TestComponent c(90, -10, 20, 20); // centre (100, 0)
    c.Rotate(kPi / 2, 0, 0);
    EXPECT_NEAR(c.GetAngle(), -kPi / 2, 1e-12);
    double x5, y5, x15, y15;
    c.GetDotCoord(5, &x5, &y5);
    c.GetDotCoord(15, &x15, &y15);
    // Dots 5 and 15 are opposite corners, so their midpoint is the centre whatever the angle. It
    // has gone from (100, 0) to (0, -100).
    EXPECT_NEAR((x5 + x15) / 2, 0, 1e-9);
    EXPECT_NEAR((y5 + y15) / 2, -100, 1e-9);
    EXPECT_NEAR(c.GetSizeX(), 20, 1e-12);

    // Past -pi the angle wraps to the positive side.
    TestComponent d(0, 0, 10, 10);
    d.SetAngle(-3.0);
    // -3.0 - 0.5 = -3.5 lies below -pi, so a full turn is added, giving about 2.783.
    d.Rotate(0.5, 5, 5);
    EXPECT_NEAR(d.GetAngle(), -3.5 + 2 * kPi, 1e-12);
}

TEST(ComponentTransforms, ChangeObjectRadiusMovesAlongTheRay)
{
    // With the centre on the given point there is no ray to follow, so the object moves by -5 on
    // both axes instead.
    TestComponent centred(40, 40, 20, 20); // centre (50, 50)
    centred.ChangeObjectRadius(5, 50, 50);
    expectFrame(centred, { 35, 35, 20, 20 });

    TestComponent away(90, -10, 20, 20); // centre (100, 0), 100 right of the point
    // The ray runs from the point (0, 0) to the centre (100, 0), so the whole radius change goes
    // into x. A negative change brings the object back along it.
    away.ChangeObjectRadius(5, 0, 0);
    expectFrame(away, { 95, -10, 20, 20 }, 1e-9);
    away.ChangeObjectRadius(-5, 0, 0);
    expectFrame(away, { 90, -10, 20, 20 }, 1e-9);
}

TEST(ComponentTransforms, RescaleWithTheDesignElement)
{
    // Without an angle each axis takes its factor directly, and a size of 0.5 is allowed.
    TestComponent plain(10, 20, 5, 5);
    plain.updateCoordWithKoeff(0.1, 0.1, 12, 12);
    expectFrame(plain, { 1, 2, 0.5, 0.5 }, 1e-12);

    // A turned frame does not go below a size of 1: 5 × 0.1 = 0.5 is raised to 1.0 on both axes.
    TestComponent turned(10, 20, 5, 5);
    turned.SetAngle(0.7);
    turned.updateCoordWithKoeff(0.1, 0.1, 12, 12);
    EXPECT_NEAR(turned.GetSizeX(), 1.0, 1e-12);
    EXPECT_NEAR(turned.GetSizeY(), 1.0, 1e-12);
    EXPECT_FALSE(turned.wrapOutlineValid());

    // Well above that limit, equal factors scale a turned frame like an unturned one: origin and
    // size double.
    TestComponent big(10, 20, 50, 30);
    big.SetAngle(0.7);
    big.updateCoordWithKoeff(2, 2, 0, 0);
    EXPECT_NEAR(big.GetSizeX(), 100, 1e-9);
    EXPECT_NEAR(big.GetSizeY(), 60, 1e-9);
    EXPECT_NEAR(big.GetOriginX(), 20, 1e-9);
    EXPECT_NEAR(big.GetOriginY(), 40, 1e-9);
}

TEST(ComponentTransforms, ResizeWithGroupSizeFitsTheNewFrame)
{
    TestComponent c(10, 10, 20, 10);
    // The group goes from 100 × 100 at (0, 0) to 200 × 50 at (50, 50), so the factors are 2 and
    // 0.5. The origin becomes 50 + 10 × 2 = 70 and 50 + 10 × 0.5 = 55.
    c.ResizeWithGroupSize(0, 0, 100, 100, 50, 50, 200, 50);
    expectFrame(c, { 70, 55, 40, 5 }, 1e-9);
}

TEST(ComponentTransforms, ResizeWithAGroupOfNoWidthKeepsThatAxis)
{
    // The old group frame has no width: the horizontal factor is undefined and
    // the component keeps its width instead of being divided by zero.
    TestComponent c(0, 10, 0, 10);
    // The vertical axis still scales by 200 / 100 = 2, and the component still follows the group's
    // new left edge to x = 5.
    c.ResizeWithGroupSize(0, 0, 0, 100, 5, 0, 30, 200);
    expectFrame(c, { 5, 20, 0, 20 }, 1e-9);
}

TEST(ComponentOperation, StartSavesTheFrameOnlyForGeometryModes)
{
    TestComponent c(1, 2, 3, 4);
    c.SetAngle(0.25);
    // These modes do not change the frame of an existing object, so nothing is saved and the
    // component does not count as operating.
    for (operMode mode : { omIdle, omPressedCreate, omPressedEmpty, omBand, omMoving, omTextEditing }) {
        c.StartOperation(mode, nullptr, 0, 9);
        EXPECT_FALSE(c.IsOperating()) << "mode " << mode;
    }
    for (operMode mode : { omPressedObject, omPressedHandle, omCreating, omResizing }) {
        // A fresh component for each mode, so that state left by one mode cannot satisfy the
        // checks of the next.
        TestComponent d(1, 2, 3, 4);
        d.SetAngle(0.25);
        d.makeCachesValid();
        d.StartOperation(mode, nullptr, 0, 13);
        EXPECT_TRUE(d.IsOperating());
        EXPECT_EQ(d.GetLastOperDot(), 13);
        EXPECT_FALSE(d.wrapOutlineValid());
        // The frame is changed after the start, so the checks below can tell the saved frame from
        // the current one.
        d.SetOrigin(50, 60);
        d.SetSize(7, 8);
        EXPECT_TRUE(d.GetNSLastRect() == NSMakeRect(1, 2, 3, 4));
        EXPECT_DOUBLE_EQ(d.GetLastAngle(), 0.25);
        d.EndOperation(mode);
        EXPECT_FALSE(d.IsOperating());
    }
}

TEST(ComponentOperation, SnapshotAndRestore)
{
    TestComponent c(1, 2, 3, 4);
    // The snapshot has to be taken before the changes; restoring brings back both origin and size.
    c.snapshotObject();
    c.SetOrigin(10, 10);
    c.SetSize(30, 30);
    c.restoreObject();
    expectFrame(c, { 1, 2, 3, 4 });
}

TEST(ComponentCopy, KeepsOnlyFloatPrecisionOfTheFrame)
{
    TestComponent source(0.1, 1.0 / 3.0, 100.123456789, 2.0 / 3.0);
    source.SetAngle(0.123456789);
    TestComponent copy(0, 0, 1, 1);
    copy.Copy(&source);
    // The frame passes through a float rectangle on its way, so the copy holds the nearest float
    // of 0.1, not the double. The angle is copied on its own and keeps its full precision.
    EXPECT_EQ(copy.GetOriginX(), double(0.1f));
    EXPECT_EQ(copy.GetOriginY(), double(float(1.0 / 3.0)));
    EXPECT_EQ(copy.GetSizeX(), double(100.123456789f));
    EXPECT_EQ(copy.GetSizeY(), double(float(2.0 / 3.0)));
    EXPECT_NE(copy.GetOriginX(), 0.1);
    EXPECT_DOUBLE_EQ(copy.GetAngle(), 0.123456789);
}

TEST(ComponentCopy, TakesTheAppearanceButNotFlipsOrWrapSettings)
{
    TestComponent source(0, 0, 10, 10);
    source.setFlipX(true);
    source.SetWrapType(twLeft);
    source.SetInset(4);
    source.setRepresentationType(objectRepType(2), false);
    source.SetHasShadow(true);
    source.SetShadowBlurRadius(3);
    source.SetShadowOffset(2, 5);
    const CDDColor red(1, 0, 0, 1);
    const CDDColor blue(0, 0, 1, 0.5f);
    const CDDColor green(0, 1, 0, 1);
    source.SetStrokeColor(&red);
    source.SetLineWidth(2.5);
    source.SetLineStyle(lineStyle(3));
    // Has to follow the colour, width and style setters, since those can turn the outline on
    // again.
    source.SetStroked(false);
    source.SetFillColor(&blue);
    source.SetSecondGradientFillColor(&green);
    source.SetGradientAngle(0.1);
    source.SetGradientOffset(0.2);
    source.SetGradientRadialAngle(0.3);
    source.SetGradientRadialOffset(0.4);
    source.SetGradientRadius(0.75);
    source.SetGradientWidth(6);
    source.SetFillingType(fiRadialGradient);

    TestComponent copy(0, 0, 1, 1);
    copy.Copy(&source);
    // Flips, wrap type, inset and representation type were all changed on the source, yet the copy
    // keeps its own values for them.
    EXPECT_FALSE(copy.IsFlipX());
    EXPECT_EQ(copy.GetWrapType(), twNone);
    EXPECT_EQ(copy.GetInset(), 0.0);
    EXPECT_EQ(copy.representationType(), 0);
    EXPECT_TRUE(copy.HasShadow());
    EXPECT_DOUBLE_EQ(copy.GetShadowBlurRadius(), 3);
    EXPECT_DOUBLE_EQ(copy.GetShadowOffsetX(), 2);
    EXPECT_DOUBLE_EQ(copy.GetShadowOffsetY(), 5);
    EXPECT_TRUE(*copy.GetStrokeColor() == red);
    EXPECT_FLOAT_EQ(copy.GetStrokeWidth(), 2.5f);
    EXPECT_EQ(copy.GetLineStyle(), 3);
    EXPECT_FALSE(copy.IsStroked());
    EXPECT_TRUE(*copy.GetFillColor() == blue);
    EXPECT_TRUE(*copy.GetFirstGradientFillColor() == *source.GetFirstGradientFillColor());
    EXPECT_TRUE(*copy.GetSecondGradientFillColor() == green);
    EXPECT_DOUBLE_EQ(copy.GetGradientAngle(), 0.1);
    EXPECT_DOUBLE_EQ(copy.GetGradientOffset(), 0.2);
    EXPECT_DOUBLE_EQ(copy.GetGradientRadialAngle(), 0.3);
    EXPECT_DOUBLE_EQ(copy.GetGradientRadialOffset(), 0.4);
    EXPECT_DOUBLE_EQ(copy.GetGradientRadius(), 0.75);
    EXPECT_DOUBLE_EQ(copy.GetGradientWidth(), 6);
    EXPECT_EQ(copy.GetFillingType(), fiRadialGradient);
    // The copied appearance no longer fits any shadow image made earlier, so the image has to
    // count as stale.
    EXPECT_FALSE(copy.shadowImageValid());

    copy.Copy(nullptr); // nothing to take
    // A null source leaves the component as it was, including what the first copy brought in.
    EXPECT_TRUE(copy.HasShadow());
}

TEST(ComponentSnapping, ValuesAreTheExtremesOfTheTurnedFrame)
{
    TestComponent c(0, 0, 100, 50);
    float v[2] = { -1, -1 };
    EXPECT_EQ(c.getXSnapArrayFrom(v), 2);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 100.0f);
    EXPECT_EQ(c.getYSnapArrayTo(v), 2);
    EXPECT_EQ(v[1], 50.0f);
    // With a null array the values are not written and only their count is returned.
    EXPECT_EQ(c.getXSnapArrayFrom(nullptr), 2);

    c.SetAngle(kPi / 2);
    // After a quarter turn the snap values are those of the turned box, x from 25 to 75 and y from
    // -25 to 75, smaller value first.
    c.getXSnapArrayTo(v);
    EXPECT_NEAR(v[0], 25.0f, 1e-4);
    EXPECT_NEAR(v[1], 75.0f, 1e-4);
    c.getYSnapArrayFrom(v);
    EXPECT_NEAR(v[0], -25.0f, 1e-4);
    EXPECT_NEAR(v[1], 75.0f, 1e-4);
    EXPECT_NEAR(c.getMinSnapXFrom(), 25.0f, 1e-4);
    EXPECT_NEAR(c.getMaxSnapXTo(), 75.0f, 1e-4);
    EXPECT_NEAR(c.getMinSnapYTo(), -25.0f, 1e-4);
    EXPECT_NEAR(c.getMaxSnapYFrom(), 75.0f, 1e-4);
}

TEST(ComponentBleed, EdgesNearTheTrimAreStretchedToTheBleed)
{
    TestComponent c(0.1, 50, 99.8, 10);
    // The left edge 0.1 and the right edge 99.9 both lie within 0.2 of the trim, so they move to
    // -3 and 103, a width of 106. Top and bottom, at 50 and 60, are far from it and stay.
    c.MakeBleedCompatible(3, 0, 0, 100, 100);
    expectFrame(c, { -3, 50, 106, 10 }, 1e-9);

    // Exactly on left - bleed or on left + 0.2: not stretched on that side.
    for (double x : { -3.0, 0.2 }) {
        TestComponent d(x, 50, 10, 10);
        d.MakeBleedCompatible(3, 0, 0, 100, 100);
        expectFrame(d, { x, 50, 10, 10 });
    }

    // Only the right edge, 99.9, and the bottom edge, 99.95, are near the trim. Both go to 103
    // while the origin stays, so the size becomes 103 - 90 = 13 by 103 - 95 = 8.
    TestComponent corner(90, 95, 9.9, 4.95);
    corner.MakeBleedCompatible(3, 0, 0, 100, 100);
    expectFrame(corner, { 90, 95, 13, 8 }, 1e-9);
}
