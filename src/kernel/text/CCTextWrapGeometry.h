#pragma once

#include <QPointF>
#include <QPolygonF>

#include <vector>

class CDDWrappingPath;

// The plane geometry of line fitting around wrap outlines. Points are in
// page coordinates; the line's corners A (top left), B (top right),
// C (bottom right) and D (bottom left) may be turned by the frame's angle
// about its centre, and Q is the closed quadrilateral A, B, C, D.
class CCTextWrapGeometry {
public:
    // Whether the segments p1-p2 and p3-p4 meet.
    static bool areLinesIntersected(QPointF p1, QPointF p2, QPointF p3, QPointF p4);
    // The crossing point of the straight lines through p1, p2 and p3, p4;
    // false when both are vertical or their slopes differ by 0.001 or less.
    static bool getLinesCrossPoint(QPointF* out, QPointF p1, QPointF p2, QPointF p3, QPointF p4);
    // The distance of p from the straight line through a and b; 0 when a
    // equals b.
    static double distBetweenPointAndLine(QPointF p, QPointF a, QPointF b);
    static double getDistance(QPointF p, QPointF q);
    // Whether c lies on the line through a and b, within 0.02 of the signed
    // difference of the two ratios; false when a and b share a coordinate.
    static bool isPointOnLine(QPointF a, QPointF b, QPointF c);
    // Sets the wrap type of every outline to most space.
    static void setMostSpaceWrapForPaths(const std::vector<CDDWrappingPath*>& paths);

    // The page x where the line may start, given the outlines that cross
    // it: the farthest reach along the line of those that limit its start;
    // 1e6 when an outline leaves no room on the line.
    static double getLeftProposedOriginLimitX(const std::vector<CDDWrappingPath*>& paths, QPointF a, QPointF d,
        QPointF b, QPointF c, QPointF centre, double angle, const QPolygonF& quad);
    // The width the line may take from the page x `origin` up to the
    // nearest reach along the line of the outlines that limit its end, at
    // most `avail`; 0 when an outline leaves no room on the line.
    static double getProposedSizeLimitX(double origin, double avail, const std::vector<CDDWrappingPath*>& paths,
        QPointF a, QPointF d, QPointF b, QPointF c, QPointF centre, double angle, const QPolygonF& quad);
};
