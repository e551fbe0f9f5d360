#pragma once

#include "kernel/foundation/NSGeometry.h"

#include <vector>

// The kernel's plane geometry in doubles: points, sizes, rectangles, polar
// points, and the two equivalent descriptions of an object's placement.
// Coordinates are in points; angles are radians, a positive angle turning
// from the +x axis towards the +y axis. Every equality test of the kernel's
// geometry goes through the tolerant comparisons below.

struct FTPoint {
    double x = 0.0;
    double y = 0.0;
};

struct FTSize {
    double width = 0.0;
    double height = 0.0;
};

// Origin is the corner with the smallest coordinates when width and height
// are positive.
struct FTRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct FTPolarPoint {
    double angle = 0.0;
    double radius = 0.0;
};

// An object's placement as its unrotated frame and the rotation angle about
// the frame's centre.
struct FTOldObjectsGeometry {
    FTRect rect;
    double angle = 0.0;
};

// An object's placement as the frame's corners (x, y), (x + w, y),
// (x + w, y + h), (x, y + h), in this order, after rotation. After uneven
// scaling they form a parallelogram.
struct FTNewObjectsGeometry {
    FTPoint p0;
    FTPoint p1;
    FTPoint p2;
    FTPoint p3;
};

// Thrown by FTCounterClockwiseAngels when two of its angles are equal.
class FTCounterClockwiseAngelsTwoAngleEqualsException {
};

// --- Tolerance comparisons ---

// abs(a - b) <= 1e-8 * max(abs(a), abs(b), 1): relative above 1, absolute
// below.
bool doublesEqual(double a, double b);
// Compares the normalised angles relatively (1e-12, no floor): 0 and a tiny
// positive angle differ, 0 and 2*pi are equal.
bool anglesEqual(double a, double b);
bool pointsEqual(const FTPoint& p, const FTPoint& q);
bool sizesEqual(const FTSize& s, const FTSize& t);
bool rectsEqual(const FTRect& r, const FTRect& s);

// --- Angles ---

// The angle in [0, 2*pi); negative zero becomes +0.
double FTNormalizeMathAngle(double a);
// True when, turning counter-clockwise from a, one meets b strictly before c.
// Throws FTCounterClockwiseAngelsTwoAngleEqualsException when two of the
// angles are equal (anglesEqual); callers must catch it.
bool FTCounterClockwiseAngels(double a, double b, double c);
// atan2 of the vector from `from` to `to`, in (-pi, pi].
double FTAngleOfVector(const FTPoint& from, const FTPoint& to);
double FTAngleOfVector(const NSPoint& from, const NSPoint& to);

// --- Making and converting ---

FTPoint FTMakePoint(double x, double y);
FTSize FTMakeSize(double w, double h);
FTRect FTMakeRect(double x, double y, double w, double h);
FTRect FTMakeRectByCenterAndSize(const FTPoint& c, const FTSize& s);

NSPoint nsPoint(const FTPoint& p);
NSSize nsSize(const FTSize& s);
NSRect nsRect(const FTRect& r);
FTPoint ftPoint(const NSPoint& p);
FTSize ftSize(const NSSize& s);
FTRect ftRect(const NSRect& r);
FTRect sRect(const NSRect& r);

// Polar to cartesian: (r * cos angle, r * sin angle).
FTPoint convertPoint(const FTPolarPoint& p);
// Cartesian to polar: (atan2(y, x), hypot(x, y)).
FTPolarPoint convertPoint(const FTPoint& p);

// --- Rect accessors ---

double FTMinX(const FTRect& r);
double FTMinY(const FTRect& r);
double FTMaxX(const FTRect& r);
double FTMaxY(const FTRect& r);
double FTMidX(const FTRect& r);
double FTMidY(const FTRect& r);
double FTWidth(const FTRect& r);
double FTHeight(const FTRect& r);
FTPoint FTCenterOfRect(const FTRect& r);

// --- Points and sizes ---

double FTDistanceBetweenPoints(const FTPoint& a, const FTPoint& b);
// Computed in doubles.
double FTDistanceBetweenPoints(const NSPoint& a, const NSPoint& b);
FTPoint FTTranslatePoint(const FTPoint& p, double dx, double dy);
FTPoint FTRotatePoint(const FTPoint& p, double angle, const FTPoint& centre);
// The same rotation in place; does nothing when either pointer is null.
void rotatePoint(double* x, double* y, double angle, double cx, double cy);
FTPoint FTScalePoint(const FTPoint& p, double sx, double sy, const FTPoint& centre);

// width / height; 0 for a size without height.
double FTSizeRatio(const FTSize& s);
// (w, height scaled alike); a size without width comes back unchanged.
FTSize FTProportionalResizeWidthBy(const FTSize& s, double w);
// (width scaled alike, h); a size without height comes back unchanged.
FTSize FTProportionalResizeHeightBy(const FTSize& s, double h);
// The largest size of the proportions of s that fits in box.
FTSize FTFit(const FTSize& s, const FTSize& box);
// The smallest size of the proportions of s that covers box.
FTSize FTFitOut(const FTSize& s, const FTSize& box);
// s itself when box is strictly larger in both directions, else FTFit.
FTSize FTFitReduceOnly(const FTSize& s, const FTSize& box);
// FTFit and FTFitOut on the platform's float sizes; a size without width or
// height comes back unchanged.
NSSize fit(const NSSize& s, const NSSize& box);
NSSize fitOut(const NSSize& s, const NSSize& box);

// --- Object geometry ---

// The corners of g.rect, turned about the rect's centre by g.angle.
FTNewObjectsGeometry FTNewFromOldObjectsGeometry(const FTOldObjectsGeometry& g);
// Frame and angle of four corners. Throws
// FTCounterClockwiseAngelsTwoAngleEqualsException when the three corner
// directions seen from p0 are not distinct (a degenerate frame that is not
// simply of zero width or height); callers must catch it.
FTOldObjectsGeometry FTOldFromNewObjectsGeometry(const FTNewObjectsGeometry& n);
// The axis-parallel bounding rect of the four corners.
FTRect FTOutliningRect(const FTNewObjectsGeometry& n);
bool isParallelogram(const FTNewObjectsGeometry& n);
bool isRectangle(const FTNewObjectsGeometry& n);
// How a rotated rectangle sits in its bounding box: four indices of the
// crossing points of the box and the circle through the corners, and the
// circle's relative radius. Empty unless n is a rectangle the schema can
// describe.
std::vector<double> FTSchemaOfLayoutRect(const FTNewObjectsGeometry& n);
// The four corners of a rectangle laid into the bounding box of n by the
// schema; empty unless the schema holds 5 usable numbers, n is a
// parallelogram and the circle crosses the box in 8 points.
std::vector<FTPoint> FTApplySchemaToObject(const std::vector<double>& schema, const FTNewObjectsGeometry& n);
