/*
 * Checks the rectangle functions on hand-worked cases: containment, intersection, union, rounding,
 * inset and offset. What counts as empty ties them together: a rectangle with a zero side holds no
 * point, meets no other rectangle and adds nothing to a union.
 */
#include "kernel/foundation/NSGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A mismatch is reported at a line in here, not at the caller's, so find the failing call by the
// test's name and the values.
void expectRect(const NSRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

} // namespace

TEST(NSGeometry, ContainmentIsHalfOpen)
{
    const NSRect r = NSMakeRect(0, 0, 10, 5);
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case& c : { Case { 0, 0, true }, Case { 9.99f, 4.99f, true }, Case { 10, 0, false },
             Case { 0, 5, false }, Case { -0.01f, 2, false } })
        EXPECT_EQ(NSPointInRect(NSMakePoint(c.x, c.y), r), c.inside) << c.x << "," << c.y;
    EXPECT_FALSE(NSPointInRect(NSMakePoint(0, 0), NSMakeRect(0, 0, 0, 5)));

    // Rectangles may share their far edges, unlike points: r contains itself although the point
    // (10, 5) is outside it.
    EXPECT_TRUE(NSContainsRect(r, r));
    EXPECT_TRUE(NSContainsRect(r, NSMakeRect(2, 1, 8, 4)));
    EXPECT_FALSE(NSContainsRect(r, NSMakeRect(2, 1, 8.5f, 4)));
    // An empty rectangle is never contained, even inside.
    EXPECT_FALSE(NSContainsRect(r, NSMakeRect(2, 1, 0, 4)));
}

TEST(NSGeometry, TouchingOrEmptyRectanglesDoNotIntersect)
{
    const NSRect r = NSMakeRect(0, 0, 10, 10);
    EXPECT_TRUE(NSIntersectsRect(r, NSMakeRect(9.9f, 9.9f, 5, 5)));
    EXPECT_FALSE(NSIntersectsRect(r, NSMakeRect(10, 0, 5, 5)));
    EXPECT_FALSE(NSIntersectsRect(r, NSMakeRect(0, 10, 5, 5)));
    EXPECT_FALSE(NSIntersectsRect(r, NSMakeRect(2, 2, 0, 5)));
    // x runs from max(0, 5) to min(10, 15) and y from max(0, -5) to min(10, 5), which leaves 5 x 5
    // at (5, 0).
    expectRect(NSIntersectionRect(r, NSMakeRect(5, -5, 10, 10)), 5, 0, 5, 5);
    // Touching rectangles give the zero rectangle, not a strip of no width at x = 10.
    expectRect(NSIntersectionRect(r, NSMakeRect(10, 0, 5, 5)), 0, 0, 0, 0);
}

TEST(NSGeometry, UnionIgnoresEmptyRectangles)
{
    const NSRect a = NSMakeRect(10, 10, 5, 5);
    expectRect(NSUnionRect(a, NSMakeRect(0, 0, 0, 0)), 10, 10, 5, 5);
    expectRect(NSUnionRect(NSMakeRect(-100, -100, 0, 50), a), 10, 10, 5, 5);
    expectRect(NSUnionRect(a, NSMakeRect(0, 0, 1, 1)), 0, 0, 15, 15);
    // A negative width counts as empty too, and two empty rectangles give the zero rectangle.
    expectRect(NSUnionRect(NSMakeRect(3, 3, 0, 0), NSMakeRect(4, 4, -1, 2)), 0, 0, 0, 0);
}

TEST(NSGeometry, IntegralRoundsOutwardInsetAndOffset)
{
    // The edges are rounded, not the size: x spans 0.3 to 10.7 and becomes 0 to 11, y spans -0.2
    // to 4.8 and becomes -1 to 5.
    expectRect(NSIntegralRect(NSMakeRect(0.3f, -0.2f, 10.4f, 5)), 0, -1, 11, 6);
    expectRect(NSIntegralRect(NSMakeRect(2, 3, 4, 5)), 2, 3, 4, 5);
    expectRect(NSIntegralRect(NSMakeRect(2.5f, 3, 0, 5)), 0, 0, 0, 0);
    expectRect(NSInsetRect(NSMakeRect(0, 0, 10, 6), 2, 1), 2, 1, 6, 4);
    expectRect(NSInsetRect(NSMakeRect(0, 0, 10, 6), -1, -1), -1, -1, 12, 8);
    expectRect(NSOffsetRect(NSMakeRect(1, 2, 3, 4), -1, 0.5f), 0, 2.5f, 3, 4);
    // Comparisons with NaN are false, so a plain test for width <= 0 would miss this case.
    EXPECT_TRUE(NSIsEmptyRect(NSMakeRect(0, 0, std::nanf(""), 3)));
    EXPECT_FLOAT_EQ(NSMidX(NSMakeRect(1, 0, 3, 0)), 2.5f);
    EXPECT_FLOAT_EQ(NSMaxY(NSMakeRect(0, 1, 0, 3)), 4.0f);
}
