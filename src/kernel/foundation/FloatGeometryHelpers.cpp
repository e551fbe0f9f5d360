/*
 * Scales, centres and resizes points, sizes and rectangles, and aligns them to device pixels. The
 * two peAdjusting overloads multiply by the scale, round there and divide again, so their results
 * stay in points; both return their input unchanged unless the scale is finite and positive. No
 * state is kept between calls.
 */
#include "kernel/foundation/FloatGeometryHelpers.h"

#include <QDebug>

#include <cmath>

namespace {

bool usableScale(double scale)
{
    return std::isfinite(scale) && scale > 0.0;
}

double pixelCentre(double v, double scale)
{
    // For v = 1.3 at scale 2, floor(2.6) is 2, and 2.5 / 2 gives 1.25.
    return (std::floor(v * scale) + (v >= 0.0 ? 0.5 : -0.5)) / scale;
}

} // namespace

NSPoint multPoint(NSPoint p, double k)
{
    return NSMakePoint(p.x * k, p.y * k);
}

NSRect multRect(NSRect r, double k)
{
    return NSMakeRect(r.origin.x * k, r.origin.y * k, r.size.width * k, r.size.height * k);
}

NSPoint centerRect(NSRect r)
{
    return NSMakePoint(r.origin.x + r.size.width / 2.0, r.origin.y + r.size.height / 2.0);
}

NSRect makeRectByCenterAndSize(NSPoint center, NSSize size)
{
    return NSMakeRect(center.x - size.width / 2.0, center.y - size.height / 2.0, size.width, size.height);
}

NSRect makeRectByOriginAndSize(NSPoint origin, NSSize size)
{
    return {origin, size};
}

NSSize proportionalResizeWidthBy(NSSize s, double width)
{
    // A zero width cannot be divided by; otherwise 4 by 3 at width 8 becomes 8 by 6.
    if (s.width == 0.0f)
        return NSMakeSize(width, s.height);
    return NSMakeSize(width, width / s.width * s.height);
}

NSSize proportionalResizeHeightBy(NSSize s, double height)
{
    if (s.height == 0.0f)
        return NSMakeSize(s.width, height);
    return NSMakeSize(height / s.height * s.width, height);
}

NSSize insetSize(NSSize s, double d)
{
    return NSMakeSize(s.width - 2.0 * d, s.height - 2.0 * d);
}

NSRect peAdjusting(NSRect rect, double scale)
{
    const bool empty = rect.size.width <= 0.0f || rect.size.height <= 0.0f;
    if (empty)
        qWarning().noquote() << "peAdjust: the width or height of Rectangle is 0 or negative";
    if (!usableScale(scale))
        return rect;
    // The smallest whole-number rectangle holding the scaled one; none for
    // an empty rectangle.
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    if (!empty) {
        x = std::floor(rect.origin.x * scale);
        y = std::floor(rect.origin.y * scale);
        // Summing in double keeps float rounding from moving the far edge before ceil.
        w = std::ceil((double(rect.origin.x) + rect.size.width) * scale) - x;
        h = std::ceil((double(rect.origin.y) + rect.size.height) * scale) - y;
    }
    // The half pixel puts the frame's line on pixel centres: x = 1 and width 2.25 at scale 2 scale
    // to 2 and 6.5, round out to 2 and 7, and give x = 1.25 and width 2.5.
    return NSMakeRect((x + 0.5) / scale, (y + 0.5) / scale, w / scale, h / scale);
}

NSPoint peAdjusting(NSPoint point, double scale)
{
    if (!usableScale(scale))
        return point;
    return NSMakePoint(pixelCentre(point.x, scale), pixelCentre(point.y, scale));
}
