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
