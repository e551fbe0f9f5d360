#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The platform's single-precision geometry records. Kernel coordinates are
// doubles; these records appear only where a value deliberately passes
// through 32-bit floats (frames handed to drawing and to the interface
// layer), so that precision is what the stored forms and callers expect.
struct NSPoint {
    float x = 0.0f;
    float y = 0.0f;
};

struct NSSize {
    float width = 0.0f;
    float height = 0.0f;
};

struct NSRect {
    NSPoint origin;
    NSSize size;
};

inline NSPoint NSMakePoint(double x, double y)
{
    return {float(x), float(y)};
}

inline NSSize NSMakeSize(double w, double h)
{
    return {float(w), float(h)};
}

inline NSRect NSMakeRect(double x, double y, double w, double h)
{
    return {{float(x), float(y)}, {float(w), float(h)}};
}

inline bool operator==(const NSPoint& a, const NSPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

inline bool operator==(const NSSize& a, const NSSize& b)
{
    return a.width == b.width && a.height == b.height;
}

inline bool operator==(const NSRect& a, const NSRect& b)
{
    return a.origin == b.origin && a.size == b.size;
}

inline QPointF toQPointF(const NSPoint& p)
{
    return {p.x, p.y};
}

inline QSizeF toQSizeF(const NSSize& s)
{
    return {s.width, s.height};
}

inline QRectF toQRectF(const NSRect& r)
{
    return {r.origin.x, r.origin.y, r.size.width, r.size.height};
}

inline NSRect fromQRectF(const QRectF& r)
{
    return NSMakeRect(r.x(), r.y(), r.width(), r.height());
}

// --- The platform's rectangle rules ---
// They differ from QRectF's: containment is half-open (the maximum edges do
// not belong to the rectangle), rectangles that only touch do not
// intersect, a union ignores empty rectangles and the integral rectangle
// rounds outward. Every kernel test of float rectangles goes through these.

inline constexpr NSRect NSZeroRect {};

float NSMinX(const NSRect& r);
float NSMinY(const NSRect& r);
float NSMaxX(const NSRect& r);
float NSMaxY(const NSRect& r);
float NSMidX(const NSRect& r);
float NSMidY(const NSRect& r);
float NSWidth(const NSRect& r);
float NSHeight(const NSRect& r);

// True when the width or the height is not positive (or not a number).
bool NSIsEmptyRect(const NSRect& r);
bool NSEqualRects(const NSRect& a, const NSRect& b);
bool NSEqualPoints(const NSPoint& a, const NSPoint& b);
// Minimum edges inside, maximum edges outside; never inside an empty rect.
bool NSPointInRect(const NSPoint& p, const NSRect& r);
// True when b is not empty and lies within a (edges may coincide).
bool NSContainsRect(const NSRect& a, const NSRect& b);
// True when the two share an area: empty rects and rects that only touch
// do not intersect.
bool NSIntersectsRect(const NSRect& a, const NSRect& b);
// The common area; the zero rect when they do not intersect.
NSRect NSIntersectionRect(const NSRect& a, const NSRect& b);
// The smallest rect holding both; an empty rect counts as absent, and the
// union of two empty rects is the zero rect.
NSRect NSUnionRect(const NSRect& a, const NSRect& b);
// The smallest rect with whole-number edges holding r; the zero rect for
// an empty one.
NSRect NSIntegralRect(const NSRect& r);
// Moves every edge inward by dx and dy (outward for negative values).
NSRect NSInsetRect(const NSRect& r, float dx, float dy);
NSRect NSOffsetRect(const NSRect& r, float dx, float dy);
