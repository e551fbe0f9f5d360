#pragma once

#include "kernel/foundation/FTGeometry.h"

#include <vector>

// A straight line in normal form: the points with
// x * cos(angle) + y * sin(angle) = distance, distance >= 0. `angle` is the
// direction of the perpendicular from the origin to the line, `distance` its
// length.
//
// Degenerate input is reported by throwing one of the nested exception
// types; every caller must catch them (or build its input so that they
// cannot arise).
class FTLine {
public:
    class NotAllowEqualPointsException {
    };
    class AllowOnlyNotParallelLinesException {
    };
    class ItIsImpossibleCalculateXException {
    };
    class ItIsImpossibleCalculateYException {
    };

    // The line through two points; throws NotAllowEqualPointsException when
    // both coordinates are exactly equal.
    FTLine(const FTPoint& p1, const FTPoint& p2);
    // The line through p in the direction `direction`.
    FTLine(const FTPoint& p, double direction);

    double A() const;
    double B() const;

    bool isParallelAxisOx() const;
    bool isParallelAxisOy() const;

    // The coordinates of the line's point nearest the origin.
    // yWhenXIsZero throws ItIsImpossibleCalculateYException for a line
    // parallel to the y axis; xWhenYIsZero throws
    // ItIsImpossibleCalculateXException for one parallel to the x axis.
    double yWhenXIsZero() const;
    double xWhenYIsZero() const;
    // yWhenXIsZero for a line parallel to the x axis, else xWhenYIsZero;
    // orders parallel lines by their offset along the common normal.
    double delta() const;

    bool pointIsOnLine(const FTPoint& q) const;

    double angle = 0.0;
    double distance = 0.0;

private:
    void setFromEquation(double a, double b, double c);
};

bool FTLinesIsParallel(const FTLine& l1, const FTLine& l2);
// Throws FTLine::AllowOnlyNotParallelLinesException for parallel lines.
FTPoint FTPointOfSuppressionLines(const FTLine& l1, const FTLine& l2);
// Whether q lies on the segment a-b; throws
// FTLine::NotAllowEqualPointsException when a equals b.
bool FTPointLaysOnSegment(const FTPoint& q, const FTPoint& a, const FTPoint& b);
// The 0, 1 or 2 points where the line through a and b meets the circle, in
// increasing order of the free coordinate (x for a horizontal line, else y).
std::vector<FTPoint> FTPointsOfSuppressionLineAndCircle(const FTPoint& a, const FTPoint& b, const FTPoint& centre,
                                                        double r);
// The points where the circle of radius r about the rect's centre crosses
// the rect's edges: two per edge, in order around the rect, 8 in all; fewer
// when an edge is not crossed inside.
std::vector<FTPoint> FTPointsOfSuppressionRectAndItSelfCyrcle(const FTRect& rect, double r);
// Whether (px, py) lies within tol of the segment (x1, y1)-(x2, y2).
bool IsPointInRect(double px, double py, double x1, double y1, double x2, double y2, double tol);
// Whether the segment P1P2 meets the segment P3P4.
bool IsLinesIntersected(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
