// The outline of a custom design element.
#include "formats/CCDCustomElementRepresentation.h"

#include "formats/CCDCustomElement.h"
#include "kernel/foundation/PathArcs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// std::asin answers radians, while the arcs here are given in degrees.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// A closed circle about (cx, cy), begun at its rightmost point and run
// clockwise (falling angles with y up), against a counter-clockwise outline.
void appendHole(QPainterPath& path, double cx, double cy, double diameter)
{
    const double r = diameter / 2.0;
    path.moveTo(cx + r, cy);
    appendArc(path, cx, cy, r, 0.0, -360.0, false);
    path.closeSubpath();
}

} // namespace

// The values are copied and no link to the element is kept, so a later change to it shows only
// after another call.
void _CCDCustomElementRepresentation::setElement(const CCDCustomElement& element)
{
    _isRectangular = element.isRectangular();
    _width = element.width();
    _height = element.height();
    _outerDiameter = element.outerDiameter();
    _innerDiameter = element.innerDiameter();
    _holeDiameter = element.holeDiameter();
    _cornerRadius = element.cornerRadius();
}

QPainterPath _CCDCustomElementRepresentation::getElementPath(double& width, double& height) const
{
    QPainterPath path;
    if (!_isRectangular) {
        const double D = _outerDiameter;
        const double h = _holeDiameter;
        width = height = D;
        path.moveTo(D, D / 2.0);
        appendArc(path, D / 2.0, D / 2.0, D / 2.0, 0.0, 360.0, true);
        path.closeSubpath();
        if (h > 0 && D > h)
            appendHole(path, D / 2.0, D / 2.0, h);
        return path;
    }

    const double W = _width;
    const double H = _height;
    const double D = _outerDiameter;
    const double r = _cornerRadius;
    const double m = std::min(W, H);
    const double M = std::max(W, H);
    width = W;
    height = H;
    // For W 200, H 100 and D 150, a is asin(50 / 75), about 41.8 degrees. The right arc runs from
    // -41.8 to 41.8 and the left from 138.2 to 221.8, so their ends meet the long sides at y 0 and
    // 100. The strict test against m keeps the asin argument below 1.
    if (m < D && D < M) {
        // The short ends cut by the circle of the outer diameter.
        const double R = D / 2.0;
        const double cx = W / 2.0;
        const double cy = H / 2.0;
        const double base = H > W ? 90.0 : 0.0;
        const double a = std::asin((m / 2.0) / R) * kDegrees;
        appendArc(path, cx, cy, R, base - a, base + a, true);
        appendArc(path, cx, cy, R, base + 180.0 - a, base + 180.0 + a, true);
        path.closeSubpath();
    } else if (r == 0.0 || r > m) {
        path.addRect(0, 0, W, H);
    } else {
        // Starts one radius past the origin corner, where the fourth arc's side leads back to, so
        // the outline closes on itself.
        path.moveTo(r, 0);
        appendTangentArc(path, QPointF(W, 0), QPointF(W, H - r), r);
        appendTangentArc(path, QPointF(W, H), QPointF(r, H), r);
        appendTangentArc(path, QPointF(0, H), QPointF(0, r), r);
        appendTangentArc(path, QPointF(0, 0), QPointF(r, 0), r);
        path.closeSubpath();
    }
    const double h = _holeDiameter;
    // The hole is measured against the shorter side: in a 200 by 100 rectangle a hole of 100 is
    // left out, one of 99 is drawn.
    if (h > 0 && m > h)
        appendHole(path, W / 2.0, H / 2.0, h);
    return path;
}
