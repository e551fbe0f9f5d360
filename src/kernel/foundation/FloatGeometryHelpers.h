#pragma once

#include "kernel/foundation/NSGeometry.h"

// Small operations on the platform's float geometry records; lengths are
// points.

NSPoint multPoint(NSPoint p, double k);
NSRect multRect(NSRect r, double k);
NSPoint centerRect(NSRect r);
NSRect makeRectByCenterAndSize(NSPoint center, NSSize size);
NSRect makeRectByOriginAndSize(NSPoint origin, NSSize size);
// The size scaled to the width (or height) with its proportions kept; a
// size without width (or height) has no proportions and keeps its other
// side.
NSSize proportionalResizeWidthBy(NSSize s, double width);
NSSize proportionalResizeHeightBy(NSSize s, double height);
NSSize insetSize(NSSize s, double d);

// The rectangle aligned to the device-pixel grid of the scale (device
// pixels per point) for a crisp one-pixel frame; logs when it is empty. A
// scale that is not positive leaves the rectangle as it is.
NSRect peAdjusting(NSRect rect, double scale);
// The point on the centre of its device pixel.
NSPoint peAdjusting(NSPoint point, double scale);
