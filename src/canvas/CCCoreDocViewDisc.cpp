// The canvas's placement of objects around the centre of the design:
// distance and angle from the centre, common radius and equal angles.
#include "canvas/CCCoreDocView.h"

#include "canvas/SenderValues.h"
#include "kernel/foundation/PolygonGeometry.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/FTComponentsGeometry.h"
#include "kernel/view/CFTACoreView.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Has two uses here: as a result it means that there is no design or object to measure, and as a
// width or height passed to setXYWHFixAspectRatioForObject it means that the current size is kept.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Handles of the top-left and bottom-right corners after rotation.
constexpr int kTopLeftDot = 5;
constexpr int kBottomRightDot = 15;

// Turns the component's bounds and angle into four corner points. Moves and turns can then be
// applied to plain points and converted back to a rectangle with an angle.
FTNewObjectsGeometry cornersOf(const CFTComponent* c)
{
    FTOldObjectsGeometry g;
    g.rect = FTBoundsOfComponent(c);
    g.angle = c->GetAngle();
    return FTNewFromOldObjectsGeometry(g);
}

} // namespace

// Without a design element both coordinates are NaN. Callers test only x, which is enough because
// the two are set together.
FTPoint CCCoreDocView::designCentre() const
{
    const CFTACoreView* view = ftCoreView();
    const CFTACoreDoc* element = view ? view->getCurrentDocument() : nullptr;
    if (!element)
        return FTMakePoint(kNaN, kNaN);
    return FTMakePoint(element->getDocumentSizeX(0) / 2, element->getDocumentSizeY(0) / 2);
}

double CCCoreDocView::distanceBetweenDocumentsCenterAndCenterOfComponent(CFTComponent* c) const
{
    const FTPoint centre = designCentre();
    if (!c || std::isnan(centre.x))
        return kNaN;
    return FTDistanceBetweenPoints(centre, FTCenterOfRect(FTBoundsOfComponent(c)));
}

// Moves the object along the ray from the design centre through its own centre. With the centre at
// (100, 100) and the object at (100, 150), a distance of 80 gives a delta of 30 and puts it at
// (100, 180).
void CCCoreDocView::setDistanceBetweenDocumentsCenterAndComponentCenterForObject(double d, CFTComponent* c)
{
    const FTPoint centre = designCentre();
    if (!c || std::isnan(centre.x))
        return;
    const FTPoint own = FTCenterOfRect(FTBoundsOfComponent(c));
    const double delta = d - FTDistanceBetweenPoints(centre, own);
    // On the centre the ray is that of angle 0 (atan2(0, 0)).
    const double theta = std::atan2(own.y - centre.y, own.x - centre.x);
    FTNewObjectsGeometry corners = cornersOf(c);
    for (FTPoint* p : { &corners.p0, &corners.p1, &corners.p2, &corners.p3 }) {
        // Turning by -theta lays the ray along the x axis, so the change of distance becomes a
        // plain shift in x. Turning back by theta restores the direction, and the object's own
        // angle with it.
        FTPoint q = FTRotatePoint(*p, -theta, centre);
        q = FTTranslatePoint(q, delta, 0);
        *p = FTRotatePoint(q, theta, centre);
    }
    const FTOldObjectsGeometry moved = FTOldFromNewObjectsGeometry(corners);
    // Only the position is passed on; the NaN sizes keep width and height as they are. Undo
    // registration and redrawing happen inside that call.
    setXYWHFixAspectRatioForObject(moved.rect.x, moved.rect.y, kNaN, kNaN, false, c);
}

void CCCoreDocView::setDistanceBetweenDocumentsCenterAndComponentCenterAction(QObject* sender)
{
    if (SenderValues::stringValue(sender).isEmpty())
        return;
    performSelector(&CCCoreDocView::setDistanceBetweenDocumentsCenterAndComponentCenterForObject,
        ftGeometrySituation, SenderValues::doubleValue(sender));
}

// Measures the direction to the centroid of the convex hull around the corners of all listed
// objects, not the average of their centres. An empty list or a missing design gives NaN.
double CCCoreDocView::angleOfComponentsCenterFromDocumentsCenter(const ComponentList& list) const
{
    const FTPoint centre = designCentre();
    if (list.empty() || std::isnan(centre.x))
        return kNaN;
    std::vector<Vector2d> points;
    for (const CFTComponent* c : list) {
        const FTNewObjectsGeometry g = cornersOf(c);
        for (const FTPoint& p : { g.p0, g.p1, g.p2, g.p3 })
            points.emplace_back(p.x, p.y);
    }
    // The copy is taken before convexMN works on the array, whose front then serves as the hull.
    // The fallback below needs the full set of corners.
    std::vector<Vector2d> all = points;
    const unsigned hull = convexMN(unsigned(points.size()), points.data());
    Vector2d centroid;
    if (!centerPlg(hull, points.data(), centroid)) {
        qWarning("Center Not Found");
        // A hull without area (one line): the middle of the corners' box.
        double left = all.front().x, right = left, top = all.front().y, bottom = top;
        for (const Vector2d& p : all) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        centroid = Vector2d((left + right) / 2, (top + bottom) / 2);
    }
    return std::atan2(centroid.y - centre.y, centroid.x - centre.x);
}

void CCCoreDocView::setAngleOfComponentsCenterFromDocumentsCenter(double angle)
{
    const FTPoint centre = designCentre();
    if (std::isnan(centre.x))
        return;
    const ComponentList list = respondingComponentsForSituation(ftGeometrySituation);
    // The list is measured as one group and every member turns by the same delta, so the group
    // keeps its shape. An empty list makes the delta NaN, and the test below stops there.
    const double delta = angle - angleOfComponentsCenterFromDocumentsCenter(list);
    if (!std::isfinite(delta))
        return;
    for (CFTComponent* c : list) {
        FTNewObjectsGeometry corners = cornersOf(c);
        for (FTPoint* p : { &corners.p0, &corners.p1, &corners.p2, &corners.p3 })
            *p = FTRotatePoint(*p, delta, centre);
        const FTOldObjectsGeometry turned = FTOldFromNewObjectsGeometry(corners);
        // Position and angle are separate undoable steps: the first moves the unrotated frame to
        // where the turned corners put it, the second sets the new angle.
        setXYWHFixAspectRatioForObject(turned.rect.x, turned.rect.y, kNaN, kNaN, false, c);
        setAngleForObject(turned.angle, c);
    }
}

void CCCoreDocView::setAngleOfComponentsCenterFromDocumentsCenterAction(QObject* sender)
{
    if (!SenderValues::stringValue(sender).isEmpty())
        setAngleOfComponentsCenterFromDocumentsCenter(SenderValues::doubleValue(sender));
}

// The offsets of the object's centre (midway between its turned top-left
// and bottom-right corners) from the design centre, whose half sizes are
// taken in single precision.
static bool discOffsets(const CFTACoreView* view, const CFTComponent* c, double& dx, double& dy)
{
    const CFTACoreDoc* element = view ? view->getCurrentDocument() : nullptr;
    if (!c || !element)
        return false;
    double x5 = 0, y5 = 0, x15 = 0, y15 = 0;
    c->GetDotCoord(kTopLeftDot, &x5, &y5);
    c->GetDotCoord(kBottomRightDot, &x15, &y15);
    dx = (x5 + x15) / 2 - float(element->getDocumentSizeX(0) / 2);
    dy = (y5 + y15) / 2 - float(element->getDocumentSizeY(0) / 2);
    return true;
}

// Returns 0 when there is no object or no design. keptDiscObjects treats that like an object lying
// on the centre and leaves it out.
double CCCoreDocView::getRadiusOfObject(CFTComponent* c) const
{
    double dx = 0, dy = 0;
    return discOffsets(ftCoreView(), c, dx, dy) ? std::sqrt(dx * dx + dy * dy) : 0.0;
}

double CCCoreDocView::getAngleOfObject(CFTComponent* c) const
{
    double dx = 0, dy = 0;
    if (!discOffsets(ftCoreView(), c, dx, dy))
        return 0.0;
    // The arc cosine covers only 0 to pi, so the sign of dy chooses the half. An offset of (0,
    // -50) gives pi/2 and (0, 50) gives -pi/2. The division needs a radius above 0, which
    // keptDiscObjects ensures for the spacing command.
    const double angle = std::acos(dx / std::sqrt(dx * dx + dy * dy));
    return dy > 0 ? -angle : angle;
}

// The inverse is the same call with the angle negated, about the design centre as it stands when
// undo runs. The object is invalidated before and after the turn to cover both its old and its new
// place.
void CCCoreDocView::rotateObjectByAngle(CFTComponent* c, double angle)
{
    const FTPoint centre = designCentre();
    if (!c || std::isnan(centre.x))
        return;
    registerUndo([c, angle](CCCoreDocView* v) { v->rotateObjectByAngle(c, -angle); });
    invalidateObject(c);
    c->Rotate(angle, centre.x, centre.y);
    invalidateObject(c);
    selectionChanged();
}

void CCCoreDocView::changeObjectRadiusByDelta(CFTComponent* c, double delta)
{
    const FTPoint centre = designCentre();
    if (!c || std::isnan(centre.x))
        return;
    registerUndo([c, delta](CCCoreDocView* v) { v->changeObjectRadiusByDelta(c, -delta); });
    c->ChangeObjectRadius(delta, centre.x, centre.y);
    invalidateObject(c);
}

// Drops objects whose centre lies on the design centre: they have no direction to move along and
// no angle to sort by.
CCCoreDocView::ComponentList CCCoreDocView::keptDiscObjects() const
{
    ComponentList kept;
    for (CFTComponent* c : respondingComponentsForSituation(ftGeometrySituation))
        if (getRadiusOfObject(c) > 0)
            kept.push_back(c);
    return kept;
}

void CCCoreDocView::distributeCircleAlignMiddleButton(QObject*)
{
    const ComponentList kept = keptDiscObjects();
    if (kept.size() < 2)
        return;
    double sum = 0;
    for (CFTComponent* c : kept)
        sum += getRadiusOfObject(c);
    // The mean is fixed before the first object moves, so each change aims at the same radius.
    // Radii of 40, 60 and 80 give a mean of 60 and deltas of 20, 0 and -20.
    const double mean = sum / double(kept.size());
    for (CFTComponent* c : kept)
        changeObjectRadiusByDelta(c, mean - getRadiusOfObject(c));
    setActionName("CHANGE_ANGLE");
    selectMode();
}

void CCCoreDocView::distributeCircleSpacingButton(QObject*)
{
    ComponentList kept = keptDiscObjects();
    if (kept.size() < 2)
        return;
    std::vector<std::pair<double, CFTComponent*>> byAngle;
    // The angles are stored before anything turns, and both the sort and the rotations use these
    // stored values. The stable sort keeps objects with equal angles in their listed order.
    for (CFTComponent* c : kept)
        byAngle.emplace_back(getAngleOfObject(c), c);
    std::stable_sort(byAngle.begin(), byAngle.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    // The full circle is divided by the number of objects, not by the number of gaps between first
    // and last, since the ring closes on itself. Four objects give a step of pi/2.
    const double step = 2 * M_PI / double(byAngle.size());
    for (std::size_t i = 0; i < byAngle.size(); ++i)
        rotateObjectByAngle(byAngle[i].second, double(i) * step - byAngle[i].first - M_PI / 2);
    setActionName("CHANGE_ANGLE");
    selectMode();
}
