/*
 * Implements the platform's rectangle rules on single-precision records. The edge accessors derive
 * the maximum edges from origin and size, and the tests and combinations build on them and on the
 * emptiness test. Nothing is modified in place: each function returns a value computed from its
 * arguments alone.
 */
#include "kernel/foundation/NSGeometry.h"

#include <algorithm>
#include <cmath>

float NSMinX(const NSRect& r)
{
    return r.origin.x;
}

float NSMinY(const NSRect& r)
{
    return r.origin.y;
}

float NSMaxX(const NSRect& r)
{
    return r.origin.x + r.size.width;
}

float NSMaxY(const NSRect& r)
{
    return r.origin.y + r.size.height;
}

float NSMidX(const NSRect& r)
{
    return r.origin.x + r.size.width * 0.5f;
}

float NSMidY(const NSRect& r)
{
    return r.origin.y + r.size.height * 0.5f;
}

float NSWidth(const NSRect& r)
{
    return r.size.width;
}

float NSHeight(const NSRect& r)
{
    return r.size.height;
}

bool NSIsEmptyRect(const NSRect& r)
{
    // Written as negated comparisons because NaN > 0 is false, so a NaN side counts as empty; a
    // test for <= 0 would let it through.
    return !(r.size.width > 0.0f) || !(r.size.height > 0.0f);
}

bool NSEqualRects(const NSRect& a, const NSRect& b)
{
    return a == b;
}

bool NSEqualPoints(const NSPoint& a, const NSPoint& b)
{
    return a == b;
}

bool NSPointInRect(const NSPoint& p, const NSRect& r)
{
    return p.x >= NSMinX(r) && p.x < NSMaxX(r) && p.y >= NSMinY(r) && p.y < NSMaxY(r);
}

bool NSContainsRect(const NSRect& a, const NSRect& b)
{
    // Only b is tested for emptiness; for a, the edge comparisons alone decide.
    return !NSIsEmptyRect(b) && NSMinX(a) <= NSMinX(b) && NSMinY(a) <= NSMinY(b) && NSMaxX(a) >= NSMaxX(b)
        && NSMaxY(a) >= NSMaxY(b);
}

bool NSIntersectsRect(const NSRect& a, const NSRect& b)
{
    if (NSIsEmptyRect(a) || NSIsEmptyRect(b))
        return false;
    // Strict comparisons keep touching rects apart: x ranges 0 to 10 and 10 to 20 fail on 10 < 10.
    return NSMinX(a) < NSMaxX(b) && NSMinX(b) < NSMaxX(a) && NSMinY(a) < NSMaxY(b) && NSMinY(b) < NSMaxY(a);
}

NSRect NSIntersectionRect(const NSRect& a, const NSRect& b)
{
    // Without this test, separate rects would yield a negative width or height below.
    if (!NSIntersectsRect(a, b))
        return NSZeroRect;
    const float x = std::max(NSMinX(a), NSMinX(b));
    const float y = std::max(NSMinY(a), NSMinY(b));
    return NSMakeRect(x, y, std::min(NSMaxX(a), NSMaxX(b)) - x, std::min(NSMaxY(a), NSMaxY(b)) - y);
}

NSRect NSUnionRect(const NSRect& a, const NSRect& b)
{
    const bool aEmpty = NSIsEmptyRect(a);
    const bool bEmpty = NSIsEmptyRect(b);
    if (aEmpty && bEmpty)
        return NSZeroRect;
    if (aEmpty)
        return b;
    if (bEmpty)
        return a;
    const float x = std::min(NSMinX(a), NSMinX(b));
    const float y = std::min(NSMinY(a), NSMinY(b));
    return NSMakeRect(x, y, std::max(NSMaxX(a), NSMaxX(b)) - x, std::max(NSMaxY(a), NSMaxY(b)) - y);
}

NSRect NSIntegralRect(const NSRect& r)
{
    if (NSIsEmptyRect(r))
        return NSZeroRect;
    // In doubles, so that a far edge is not rounded before it is rounded up.
    const double x = std::floor(double(r.origin.x));
    const double y = std::floor(double(r.origin.y));
    // An x of 0.5 and a width of 1 reach 1.5, so the result runs from 0 to 2.
    const double maxX = std::ceil(double(r.origin.x) + double(r.size.width));
    const double maxY = std::ceil(double(r.origin.y) + double(r.size.height));
    return NSMakeRect(x, y, maxX - x, maxY - y);
}

NSRect NSInsetRect(const NSRect& r, float dx, float dy)
{
    // The size loses both margins, so a width of 10 with dx 6 becomes -2, which NSIsEmptyRect
    // reports as empty.
    return {{r.origin.x + dx, r.origin.y + dy}, {r.size.width - 2.0f * dx, r.size.height - 2.0f * dy}};
}

NSRect NSOffsetRect(const NSRect& r, float dx, float dy)
{
    return {{r.origin.x + dx, r.origin.y + dy}, r.size};
}
