/*
 * Checks how a component answers the mouse: which handle or border a point hits, how a drag
 * changes the frame, where cursor areas lie, what a rubber band catches and which values snapping
 * uses. Frames are an origin and a size with y growing downwards, and are turned about their
 * centre. A handle is one number, column plus row: 4, 8 or 12 for left, middle or right, and 1, 2
 * or 3 for top, middle or bottom. Picking and dragging share that numbering, and a drag may hand
 * back a different handle from the one it was given.
 */
#include "TestComponent.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/RotationCursors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Uses EXPECT rather than ASSERT, so a wrong rectangle reports each of its wrong values, tagged
// with what.
void expectRect(const SRect& r, double x, double y, double w, double h, const char* what)
{
    EXPECT_NEAR(r.x, x, 1e-6) << what;
    EXPECT_NEAR(r.y, y, 1e-6) << what;
    EXPECT_NEAR(r.width, w, 1e-6) << what;
    EXPECT_NEAR(r.height, h, 1e-6) << what;
}

// Moves the x snap values away, to see which getters go through the
// virtual slot.
class ShiftedSnaps : public TestComponent {
public:
    using TestComponent::TestComponent;
    int getXSnapArrayFrom(float* values) const override
    {
        // A null array asks for the count alone, so the override has to accept it too.
        if (values)
            values[0] = values[1] = -7.0f;
        return 2;
    }
};

} // namespace

TEST(ComponentPicking, PickDotFindsTheHandleUnderThePoint)
{
    struct Case {
        double x, y;
        int dot;
    };
    // The tolerance applies to each axis separately: (104.4, -4.4) is about 6.2 away from the
    // corner (100, 0), yet picks 13 because both offsets are below 4.5.
    const Case cases[] = {
        { 0, 0, 5 },
        { 50, 25, 0 }, // the centre is never a handle
        { 100, 25, 14 },
        { 50, 50, 11 },
        { 2, 48, 7 },
        { 50, 0, 9 },
        { 0, 25, 6 },
        { 100, 50, 15 },
        { 104.4, -4.4, 13 },
        { 104.5, 0, 0 }, // the tolerance is strict
        { 50, 20, 0 }, // the middle column has no middle row
        { 25, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFTComponent::PickDot(c.x, c.y, 4.5, 0, 0, 100, 50), c.dot) << c.x << "," << c.y;
    // On a frame narrower than the tolerance the origin column wins.
    EXPECT_EQ(CFTComponent::PickDot(2, 0, 4.5, 0, 0, 3, 50), 5);

    // PickMyDot takes the component's own frame, here x 10 to 110 and y 20 to 70, so (110, 70) is
    // its bottom right corner.
    TestComponent c(10, 20, 100, 50);
    EXPECT_EQ(c.PickMyDot(110, 70, 4.5), 15);
    EXPECT_EQ(c.PickMyDot(60, 45, 4.5), 0);
}

TEST(ComponentPicking, TheBaseIsHitOnlyNearItsBorder)
{
    TestComponent c(0, 0, 200, 100);
    bool selected = false;
    actionType action = atNone;
    EXPECT_EQ(c.PickMe(100, 50, selected, 4.5, action, 0), nullptr);
    EXPECT_EQ(action, atNone);
    EXPECT_EQ(c.PickMe(1, 50, selected, 4.5, action, 0), &c);
    EXPECT_EQ(action, atSelectionMargin);
    EXPECT_FALSE(selected);

    const std::pair<double, double> hits[] = { { 100, 99 }, { 203, 50 }, { 100, -4 }, { -4.4, 102 } };
    for (auto [x, y] : hits) {
        // Reset in each round, or the value left by the previous hit would satisfy the check
        // below.
        action = atNone;
        EXPECT_EQ(c.TestMe(x, y, selected, 4.5), &c) << x << "," << y;
        EXPECT_EQ(c.PickMyRect(x, y, 50, 50, selected, 4.5, action, 0), &c) << x << "," << y;
        EXPECT_EQ(action, atSelectionMargin);
    }
    // (100, 95) lies 5 inside the bottom edge and (204.5, 50) exactly 4.5 outside the right one;
    // both miss, as the tolerance itself is excluded.
    const std::pair<double, double> misses[] = { { 100, 95 }, { 204.5, 50 }, { -5, 50 }, { 100, 105 }, { 300, 0 } };
    for (auto [x, y] : misses)
        EXPECT_EQ(c.TestMe(x, y, selected, 4.5), nullptr) << x << "," << y;
}

TEST(ComponentPicking, ChangeBoundWithDotMovesTheGrabbedEdgesAndTurnsOver)
{
    int dot = 5;
    double x = 0, y = 0, w = 100, h = 50;
    // The numbers after dot are a movement, not a target. The left edge goes from 0 to 120, past
    // the right edge at 100, which makes the width -20. With the last argument true the frame is
    // turned over to x 100 and width 20, and the handle moves from the left column to the right
    // one, 5 to 13.
    CFTComponent::ChangeBoundWithDot(dot, 120, 0, x, y, w, h, true);
    EXPECT_EQ(dot, 13);
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_DOUBLE_EQ(w, 20);
    EXPECT_DOUBLE_EQ(h, 50);

    dot = 11;
    x = 0, y = 0, w = 100, h = 50;
    // The bottom edge goes from 50 to -30, so the turned over frame runs from -30 to 0 and bottom
    // handle 11 becomes top handle 9.
    CFTComponent::ChangeBoundWithDot(dot, 7, -80, x, y, w, h, true);
    EXPECT_EQ(dot, 9);
    EXPECT_DOUBLE_EQ(y, -30);
    EXPECT_DOUBLE_EQ(h, 30);
    EXPECT_DOUBLE_EQ(x, 0); // the middle column has no horizontal edge
    EXPECT_DOUBLE_EQ(w, 100);

    dot = 15;
    x = 0, y = 0, w = 100, h = 50;
    // With false the negative sizes stay, 100 - 130 = -30 and 50 - 60 = -10, and the handle keeps
    // its number.
    CFTComponent::ChangeBoundWithDot(dot, -130, -60, x, y, w, h, false);
    EXPECT_EQ(dot, 15);
    EXPECT_DOUBLE_EQ(w, -30);
    EXPECT_DOUBLE_EQ(h, -10);

    // 10 would be the middle row of the middle column, 3 has no column, and 0 and 16 fit no handle
    // either. Such numbers must leave the frame and dot untouched.
    for (int unknown : { 0, 10, 3, 16 }) {
        dot = unknown;
        x = 1, y = 2, w = 3, h = 4;
        CFTComponent::ChangeBoundWithDot(dot, 9, 9, x, y, w, h, true);
        EXPECT_EQ(dot, unknown);
        EXPECT_TRUE(x == 1 && y == 2 && w == 3 && h == 4) << unknown;
    }
}

TEST(ComponentPicking, MoveDotResizesThroughTheAccessors)
{
    TestComponent c(0, 0, 100, 50);
    int dot = 5;
    // The handle is updated in place, so a drag made of several moves has to pass the same
    // variable on. Here the left edge turns over, while the top only moves down to 10 and leaves a
    // height of 40.
    c.MoveDot(dot, 120, 10, nullptr);
    EXPECT_EQ(dot, 13);
    EXPECT_DOUBLE_EQ(c.GetOriginX(), 100);
    EXPECT_DOUBLE_EQ(c.GetOriginY(), 10);
    EXPECT_DOUBLE_EQ(c.GetSizeX(), 20);
    EXPECT_DOUBLE_EQ(c.GetSizeY(), 40);
    // The base leaves a drag vector alone.
    double dx = 2, dy = 3;
    c.ModifyVectorForConstrain(15, &dx, &dy, 0);
    EXPECT_TRUE(dx == 2 && dy == 3);
}

TEST(ComponentPicking, SideHandlesOfATurnedFrameLieOnTheSideMidpoints)
{
    TestComponent c(0, 0, 100, 50);
    c.SetAngle(kPi / 2);
    // Turned a quarter about (50, 25): the top side now runs down x = 75.
    const struct {
        int dot;
        double x, y;
    } cases[] = { { 9, 75, 25 }, { 11, 25, 25 }, { 6, 50, -25 }, { 14, 50, 75 }, { 5, 75, -25 }, { 15, 25, 75 } };
    // Handle 9 starts at (50, 0), which is (0, -25) from the centre; a quarter turn makes that
    // (25, 0), so it lands on (75, 25).
    for (const auto& k : cases) {
        double x = 0, y = 0;
        c.GetDotCoord(k.dot, &x, &y);
        EXPECT_NEAR(x, k.x, 1e-9) << k.dot;
        EXPECT_NEAR(y, k.y, 1e-9) << k.dot;
    }
}

TEST(ComponentCursorRects, ResizeTypesGiveTwoSquaresAtTheirHandles)
{
    TestComponent c(0, 0, 100, 50);
    SRect rects[8];
    // The 3 is half the side of a square: the left handle at (0, 25) gives a square 6 wide from
    // (-3, 22). ASSERT ends the test on a wrong count before the entries are read.
    ASSERT_EQ(c.getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 2);
    expectRect(rects[0], -3, 22, 6, 6, "left");
    expectRect(rects[1], 97, 22, 6, 6, "right");
    ASSERT_EQ(c.getCursorRectsByType(cuResizeV, rects, 3, prAllCorners), 2);
    expectRect(rects[0], 47, -3, 6, 6, "top");
    expectRect(rects[1], 47, 47, 6, 6, "bottom");
    ASSERT_EQ(c.getCursorRectsByType(cuResizeD1, rects, 3, prAllCorners), 2);
    expectRect(rects[0], -3, -3, 6, 6, "top left");
    expectRect(rects[1], 97, 47, 6, 6, "bottom right");
    ASSERT_EQ(c.getCursorRectsByType(cuResizeD2, rects, 3, prAllCorners), 2);
    expectRect(rects[0], 97, -3, 6, 6, "top right");
    expectRect(rects[1], -3, 47, 6, 6, "bottom left");
    EXPECT_EQ(c.getCursorRectsByType(cuIBeam, rects, 3, prAllCorners), 0);

    // A quarter turn asks for the other direction, moved with the frame.
    c.SetAngle(kPi / 2);
    ASSERT_EQ(c.getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 2);
    expectRect(rects[0], 72, 22, 6, 6, "turned top");
    expectRect(rects[1], 22, 22, 6, 6, "turned bottom");
    // A small turn keeps the type and only moves the squares.
    c.SetAngle(0.1);
    ASSERT_EQ(c.getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 2);
    // The expected centre is the left handle (0, 25), turned by the same angle about the centre
    // (50, 25).
    double mx = 0, my = 25;
    rotatePoint(&mx, &my, 0.1, 50, 25);
    expectRect(rects[0], mx - 3, my - 3, 6, 6, "slightly turned left");
}

TEST(ComponentCursorRects, RotationTypesGiveTheOuterSquaresOfTheirCorner)
{
    TestComponent c(0, 0, 100, 100);
    SRect rects[8];
    // The top-left corner looks north-west from the centre.
    ASSERT_EQ(c.getCursorRectsByType(cuRotateNW, rects, 3, prAllCorners), 3);
    // The square on the corner itself, from -3 to 3, is not among the three. The farthest one
    // comes last; the other two may come in either order.
    expectRect(rects[2], -9, -9, 6, 6, "farthest");
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE((rects[i].x == -9 && rects[i].y == -3) || (rects[i].x == -3 && rects[i].y == -9)) << i;
    ASSERT_EQ(c.getCursorRectsByType(cuRotateSE, rects, 3, prAllCorners), 3);
    expectRect(rects[2], 103, 103, 6, 6, "bottom right");
    // Corner 0 is left out by the option of corners 1 and 3.
    EXPECT_EQ(c.getCursorRectsByType(cuRotateNW, rects, 3, prCorners1And3), 0);
    EXPECT_EQ(c.getCursorRectsByType(cuRotateNE, rects, 3, prCorners1And3), 3);
    EXPECT_EQ(c.getCursorRectsByType(cuRotateNE, rects, 3, prCorners0And2), 0);
    EXPECT_EQ(c.getCursorRectsByType(cuRotateN, rects, 3, prAllCorners), 0);
    // Turned by an eighth, the top-left corner looks north.
    c.SetAngle(kPi / 4);
    // The corner's direction of -135 degrees plus 45 is -90, which is north with y pointing down.
    EXPECT_EQ(c.getCursorRectsByType(cuRotateN, rects, 3, prAllCorners), 3);
    EXPECT_EQ(c.getCursorRectsByType(cuRotateNW, rects, 3, prAllCorners), 0);
}

TEST(ComponentIntersection, RubberBandAgainstUnturnedAndTurnedFrames)
{
    TestComponent c(0, 0, 200, 200);
    struct Case {
        double x1, y1, x2, y2;
        bool hit;
    };
    const Case unturned[] = {
        { 50, 50, 60, 60, true }, // wholly inside
        { 190, 190, 250, 250, true }, // over a corner
        { 250, 250, 190, 190, true }, // corners in any order
        { -10, -10, 300, 300, true }, // around it
        { -10, 50, 300, 60, true }, // across it
        { 50, -10, 60, 300, true }, // down through it
        { 210, 0, 300, 300, false }, { 200, 50, 300, 60, false }, // touching an edge does not count
    };
    for (const Case& k : unturned)
        EXPECT_EQ(c.isIntersectRect(k.x1, k.y1, k.x2, k.y2), k.hit) << k.x1 << "," << k.y1;

    c.SetAngle(0.1);
    // Turned by 0.1, the frame spans about -9.5 to 209.5 each way. The band from -50 to 250
    // encloses it without crossing an edge, so only the corners can reveal it, while the flat band
    // from 90 to 110 holds no corner and is found by its crossings.
    const Case turned[] = {
        { 50, 50, 60, 60, false }, // inside but touching no edge
        { -50, -50, 250, 250, true }, // the corners lie inside
        { -50, 90, 250, 110, true }, // edges cross
        { 300, 300, 400, 400, false },
    };
    for (const Case& k : turned)
        EXPECT_EQ(c.isIntersectRect(k.x1, k.y1, k.x2, k.y2), k.hit) << k.x1 << "," << k.y1;
}

TEST(ComponentSnapping, ExtremesOfTheTurnedFrameAndTheVirtualTargets)
{
    TestComponent c(0, 0, 100, 50);
    float values[2] = {};
    EXPECT_EQ(c.getXSnapArrayFrom(nullptr), 2);
    EXPECT_EQ(c.getYSnapArrayTo(values), 2);
    EXPECT_FLOAT_EQ(values[0], 0);
    EXPECT_FLOAT_EQ(values[1], 50);
    c.SetAngle(kPi / 2);
    // The quarter turn swaps the half sizes 50 and 25 about the centre (50, 25), so x runs from 25
    // to 75 and y from -25 to 75.
    EXPECT_EQ(c.getXSnapArrayFrom(values), 2);
    EXPECT_NEAR(values[0], 25, 1e-4);
    EXPECT_NEAR(values[1], 75, 1e-4);
    EXPECT_NEAR(c.getMinSnapYTo(), -25, 1e-4);
    EXPECT_NEAR(c.getMaxSnapYFrom(), 75, 1e-4);

    ShiftedSnaps s(0, 0, 10, 10);
    // This getter is not overridden, so a -7 shows that it asks getXSnapArrayFrom through the
    // virtual call.
    EXPECT_EQ(s.getXSnapArrayTo(values), 2);
    EXPECT_EQ(values[0], -7.0f);
}

TEST(RotationCursors, EachSectorGivesItsCursor)
{
    const cursorType bySector[8]
        = { cuRotateE, cuRotateSE, cuRotateS, cuRotateSW, cuRotateW, cuRotateNW, cuRotateN, cuRotateNE };
    EXPECT_EQ(int(bySector[0]), 259);
    EXPECT_EQ(int(bySector[6]), 257);
    // A sector reaches pi/8, about 0.393, to either side of its centre, so 0.3 stays inside it.
    // Taking off a full turn checks that negative angles wrap round.
    for (int i = 0; i < 8; ++i) {
        const double centre = i * kPi / 4;
        EXPECT_EQ(lookRotateCursorByAngle(centre), bySector[i]) << i;
        EXPECT_EQ(lookRotateCursorByAngle(centre + 0.3), bySector[i]) << i;
        EXPECT_EQ(lookRotateCursorByAngle(centre - 0.3), bySector[i]) << i;
        EXPECT_EQ(lookRotateCursorByAngle(centre - 2 * kPi), bySector[i]) << i;
    }
    EXPECT_EQ(lookRotateCursorByAngle(-kPi / 2), cuRotateN);
    EXPECT_EQ(lookRotateCursorByAngle(std::nan("")), cuArrow);
    // A boundary belongs to the sector it opens, without an exception.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(lookRotateCursorByAngle(i * kPi / 4 - kPi / 8), bySector[i]) << i;
}
