#pragma once

#include <QPainterPath>
#include <QPointF>

// Arcs appended to an outline the way the kernel describes them: angles in
// degrees measured from the +x axis towards the +y axis of the y-down
// drawing surfaces.

// Appends the arc about (cx, cy) with the radius from startDeg to endDeg.
// A rising arc sweeps through increasing angles, a falling one through
// decreasing angles; the sweep is taken modulo 360 (a full turn stays a full
// turn). A path with a current point first gets a straight segment to the
// arc's start; an empty path, or one holding nothing but a starting point,
// starts at the arc's start.
void appendArc(QPainterPath& path, double cx, double cy, double radius, double startDeg, double endDeg, bool rising);

// The tangent arc through a corner: a straight segment from the current
// point towards the corner, then an arc of the radius tangent to both legs
// of the corner, ending on the leg corner -> towards at the tangent point.
// A zero or negative radius, or legs that are degenerate or collinear, give
// a straight segment to the corner; an empty path starts at the corner.
void appendTangentArc(QPainterPath& path, const QPointF& corner, const QPointF& towards, double radius);
