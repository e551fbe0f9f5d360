// Walking along the ellipses of circle text.
#include "kernel/text/CircleTextGeometry.h"

#include <algorithm>
#include <cmath>

namespace CircleTextGeometry {

namespace {

// The step of the numerical sums.
constexpr double kSumStep = 0.001;
// The chord of a glyph's tangent: pi / 1000.
constexpr double kTangentStep = 0.0031415926535897933;

// Turns away NaN, infinite, zero and negative radii, so the closed form for circles cannot divide
// by zero.
bool isRing(double radiusX, double radiusY)
{
    return std::isfinite(radiusX) && std::isfinite(radiusY) && radiusX > 0.0 && radiusY > 0.0;
}

} // namespace

// Bit 2 is tested first, so an alignment of 3 is anchored right.
LineAnchor anchorForAlignment(int alignment)
{
    if (alignment & 2)
        return LineAnchor::Right;
    if (alignment & 1)
        return LineAnchor::Centre;
    return LineAnchor::Left;
}

// For a circle of radius r each of the 3142 steps adds 0.001 r, which gives about 3.142 r.
double halfEllipsePerimeter(double b, double a)
{
    const double a2 = a * a;
    const double d = a2 - b * b;
    double sum = 0.0;
    for (double t = 0.0; t < M_PI; t += kSumStep) {
        const double s = std::sin(t);
        sum += std::sqrt(a2 - s * s * d) * kSumStep;
    }
    return sum;
}

// On a circle of radius 50 a length of 25 moves the angle by 0.5. A NaN length fails the first
// test and leaves the start as it is.
double calculateAngleForArcLength(double start, bool growing, double radiusX, double radiusY, double length)
{
    if (!(length > 0.0) || !isRing(radiusX, radiusY))
        return start;
    if (radiusX == radiusY)
        return growing ? start + length / radiusX : start - length / radiusX;
    const double ry2 = radiusY * radiusY;
    const double d = ry2 - radiusX * radiusX;
    const double step = growing ? kSumStep : -kSumStep;
    double walked = 0.0;
    double x = start;
    // Each step adds the arc length at the angle it starts from, and the walk stops at the first
    // step that reaches the length, so it can overshoot by up to one step.
    while (walked < length) {
        const double s = std::sin(x);
        walked += std::sqrt(ry2 - s * s * d) * kSumStep;
        x += step;
    }
    return x;
}

// On a circle of radius 50, a line of length 100 moves the start by 1 radian when centred and by 2
// when right-anchored.
double calculateStartTextAngle(
    bool growing, double radiusX, double radiusY, double start, double length, LineAnchor anchor)
{
    switch (anchor) {
    case LineAnchor::Centre:
        return calculateAngleForArcLength(start, growing, radiusX, radiusY, length / 2.0);
    case LineAnchor::Right:
        return calculateAngleForArcLength(start, growing, radiusX, radiusY, length);
    case LineAnchor::Left:
        break;
    }
    return start;
}

GlyphPlace calcAngleAndLocation(
    bool growing, QPointF centre, double radiusX, double radiusY, QSizeF glyphSize, double& angle)
{
    GlyphPlace place;
    const double a = angle;
    place.location = QPointF(float(centre.x() + radiusX * std::cos(a)), float(centre.y() - radiusY * std::sin(a)));
    // A short chord from the glyph's angle gives both the tangent's direction and the arc length
    // per step of angle at this place.
    const double dx = radiusX * (std::cos(a + kTangentStep) - std::cos(a));
    const double dy = radiusY * (std::sin(a + kTangentStep) - std::sin(a));
    const double ds = std::sqrt(dx * dx + dy * dy);
    // Without a usable chord the tangent stays 0 and the caller's angle is not moved.
    if (!(ds > 0.0) || !std::isfinite(ds))
        return place;
    // Rounding can push the quotient just past 1, where acos would give NaN. acos also loses the
    // sign, which dy restores.
    place.tangent = std::acos(std::clamp(dx / ds, -1.0, 1.0));
    if (dy > 0)
        place.tangent = -place.tangent;
    // With a radius of 100 the chord is about 0.314, so a glyph 10 wide moves the angle by about
    // 0.1.
    const double advance = glyphSize.width() / ds * kTangentStep;
    angle = growing ? a + advance : a - advance;
    return place;
}

} // namespace CircleTextGeometry
