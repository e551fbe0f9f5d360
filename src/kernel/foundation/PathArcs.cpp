#include "kernel/foundation/PathArcs.h"

#include <QRectF>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Qt measures arc angles counter-clockwise on the screen, that is from +x
// towards -y: its angles are ours negated.
void qtArc(QPainterPath& path, double cx, double cy, double radius, double startDeg, double sweepDeg)
{
    const QRectF box(cx - radius, cy - radius, 2.0 * radius, 2.0 * radius);
    // Qt gives every path whose fill rule was set a starting point at the
    // origin: a path holding nothing but a starting point counts as empty.
    if (path.elementCount() == 0 || (path.elementCount() == 1 && path.elementAt(0).isMoveTo()))
        path.arcMoveTo(box, -startDeg);
    path.arcTo(box, -startDeg, -sweepDeg);
}

double normalisedSweep(double sweep)
{
    if (!std::isfinite(sweep))
        return 0.0;
    sweep = std::fmod(sweep, 360.0);
    if (sweep < 0.0)
        sweep += 360.0;
    return sweep;
}

} // namespace

void appendArc(QPainterPath& path, double cx, double cy, double radius, double startDeg, double endDeg, bool rising)
{
    const double difference = rising ? endDeg - startDeg : startDeg - endDeg;
    double sweep = normalisedSweep(difference);
    // A difference of a whole number of full turns other than none is a
    // full circle.
    if (sweep == 0.0 && difference != 0.0 && std::isfinite(difference))
        sweep = 360.0;
    qtArc(path, cx, cy, radius, startDeg, rising ? sweep : -sweep);
}

void appendTangentArc(QPainterPath& path, const QPointF& corner, const QPointF& towards, double radius)
{
    if (path.elementCount() == 0) {
        path.moveTo(corner);
        return;
    }
    const QPointF current = path.currentPosition();
    const QPointF in = corner - current;
    const QPointF out = towards - corner;
    const double inLength = std::hypot(in.x(), in.y());
    const double outLength = std::hypot(out.x(), out.y());
    if (!(radius > 0.0) || !std::isfinite(radius) || inLength == 0.0 || outLength == 0.0) {
        path.lineTo(corner);
        return;
    }
    const QPointF dIn = in / inLength;
    const QPointF dOut = out / outLength;
    const double cross = dIn.x() * dOut.y() - dIn.y() * dOut.x();
    const double dot = dIn.x() * dOut.x() + dIn.y() * dOut.y();
    const double turn = std::atan2(std::fabs(cross), dot); // 0 .. pi
    if (std::fabs(cross) < 1e-12 || turn >= std::numbers::pi - 1e-9) {
        path.lineTo(corner);
        return;
    }
    const double tangentLength = radius * std::tan(turn / 2.0);
    const QPointF t1 = corner - dIn * tangentLength;
    const double side = cross > 0.0 ? 1.0 : -1.0;
    // The centre lies on the inner side of the turn, one radius from the
    // first tangent point.
    const QPointF centre = t1 + QPointF(-dIn.y(), dIn.x()) * (side * radius);
    path.lineTo(t1);
    const double startDeg = std::atan2(t1.y() - centre.y(), t1.x() - centre.x()) * kDegrees;
    qtArc(path, centre.x(), centre.y(), radius, startDeg, side * turn * kDegrees);
}
