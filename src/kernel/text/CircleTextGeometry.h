// Walking along the ellipses of circle text.
#pragma once

#include <QPointF>
#include <QSizeF>

// The arithmetic that puts circle text on its rings. The point at angle a
// on the ellipse with centre (cx, cy) and radii (rx, ry) is
// (cx + rx cos a, cy - ry sin a): pi/2 is the top, -pi/2 the bottom, and a
// growing angle runs counter-clockwise on the page (y down). A circle (two
// exactly equal radii) takes the closed forms, an ellipse the numerical
// sums in steps of 0.001 radian. Radii that are not positive describe no
// ring: walks on them stay where they start.
namespace CircleTextGeometry {

// Where a line is anchored on its ring.
enum class LineAnchor { Left, Centre, Right };

// The anchor of a kernel alignment: bit 2 right, else bit 1 centre, else
// left (justified lines are anchored as left ones).
LineAnchor anchorForAlignment(int alignment);

// The sum of sqrt(a^2 - sin^2 t (a^2 - b^2)) x 0.001 from t = 0 while t stays
// below pi: half the perimeter of the ellipse with semi-axes b
// (horizontal) and a (vertical).
double halfEllipsePerimeter(double b, double a);

// The angle reached by walking `length` along the ellipse from `start`,
// with a growing angle or a shrinking one; `start` for a length of 0 or
// less.
double calculateAngleForArcLength(double start, bool growing, double radiusX, double radiusY, double length);

// The angle at which a line of `length` begins, walking in the given
// direction: left lines begin at `start`, centred ones half their length
// before it, right ones their whole length before it, so that they end
// there.
double calculateStartTextAngle(
    bool growing, double radiusX, double radiusY, double start, double length, LineAnchor anchor);

// One glyph placed at the current angle: its baseline origin on the
// ellipse (single precision), the angle of the tangent towards a growing
// angle, and the current angle moved on by the glyph's width along the
// ellipse in the walking direction.
struct GlyphPlace {
    QPointF location;
    double tangent = 0.0;
};
GlyphPlace calcAngleAndLocation(
    bool growing, QPointF centre, double radiusX, double radiusY, QSizeF glyphSize, double& angle);

} // namespace CircleTextGeometry
