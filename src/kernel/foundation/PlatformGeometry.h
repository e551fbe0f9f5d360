#pragma once

#include "kernel/foundation/NSGeometry.h"

#include <QList>
#include <QPainterPath>

// Geometry on the platform's float records, used by the component base for
// handle squares, cursor rectangles and wrap outlines.

// The 8 squares of side `size` around p: centred at (p.x + i * size,
// p.y + j * size) for i = -1, 0, 1 (outer) and j = -1, 0, 1 (inner),
// without i = j = 0.
QList<NSRect> buildNearestSquares(const NSPoint& p, float size);

// The bounding rect of `rect` turned by `angle` about its centre; the rect
// itself when angle is a whole multiple of pi.
NSRect outliningRect(const NSRect& rect, double angle);

// The size and angle of a rect of `size` turned by `angle` once its bounding
// box became `newOutline`. Does nothing when either output pointer is null,
// or when the rect is too degenerate for the inverse to exist.
void outlinedRect(const NSSize& size, double angle, const NSSize& newOutline, NSSize* outSize, double* outAngle);

// Orders rects by the distance of their centres from `context`: -1 when b's
// centre is farther than a's, 1 when a's is farther, 0 otherwise.
int sortFunctionDistanceCenterRectFromPoint(const NSRect& a, const NSRect& b, const NSPoint& context);

// Appends to `path` the side region of a wrap outline reaching to the
// right (wrap 0) or left (wrap 1) edge of `rect`, the object being turned by
// `angle`; other wrap values leave the path unchanged.
void modifyPathForWrapType(QPainterPath& path, int wrap, const NSRect& rect, double angle);

// The size group of a label of width x height points of the design element
// type `type` (1 envelope, 42 postcard, others labels).
int getSizeGroupType(double width, double height, int type);
