// The canvas's geometry: frame, move, angle, flips, rotation about a point,
// arrow keys and the rotation gesture.
#include "canvas/CCCoreDocView.h"

#include "canvas/SenderValues.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTPicture.h"
#include "kernel/model/FTComponentsGeometry.h"
#include "kernel/view/CFTACoreView.h"
#include "platform/UndoManager.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>
#include <limits>

using namespace SenderValues;

namespace {

// Marks a coordinate or size that the caller does not want changed; keepOr replaces it with the
// current value. A NaN is used because 0 and negative numbers are valid positions.
constexpr double kKeep = std::numeric_limits<double>::quiet_NaN();
// Differences below this count as no change when the ratio is fixed, so rounding in one field does
// not make it look as if both sizes had been requested.
constexpr double kChangeThreshold = 0.01;
constexpr double kOneDegree = M_PI / 180.0;

double keepOr(double value, double current)
{
    return std::isnan(value) ? current : value;
}

// The proportional size for a requested (w, h) with the ratio fixed. A
// current width or height of 0 has no ratio to keep: that axis keeps its
// current value.
void fixRatio(double curW, double curH, double& w, double& h)
{
    if (curW == 0 || curH == 0) {
        if (curW == 0)
            w = curW;
        if (curH == 0)
            h = curH;
        return;
    }
    const bool widthChanged = std::fabs(w - curW) >= kChangeThreshold;
    const bool heightChanged = std::fabs(h - curH) >= kChangeThreshold;
    double rw = curW;
    double rh = curH;
    // When both sizes changed, the smaller scale wins, so the result fits the requested box. From
    // 100 x 50 to a requested 150 x 120 the scales are 1.5 and 2.4; the width leads and the result
    // is 150 x 75.
    if (widthChanged && heightChanged) {
        if (h / curH > w / curW) {
            rw = w;
            rh = w * curH / curW;
        } else {
            rh = h;
            rw = h * curW / curH;
        }
    } else if (widthChanged) {
        rw = w;
        rh = w * curH / curW;
    } else if (heightChanged) {
        rh = h;
        rw = h * curW / curH;
    }
    // The zero test comes first to keep the division from running with a height of 0. A requested
    // width of 0 would make both sizes 0, so the current size is kept; so it is when the ratio
    // came out different.
    if (!(rh != 0) || !doublesEqual(rw / rh, curW / curH)) {
        rw = curW;
        rh = curH;
    }
    w = rw;
    h = rh;
}

} // namespace

// ---- Frame --------------------------------------------------------------------

void CCCoreDocView::setXYWHFixAspectRatioForObjects(
    double x, double y, double w, double h, bool fix, ComponentList objects)
{
    // The list is a by-value parameter, so removing nulls leaves the caller's list alone, and the
    // undo entry stores the cleaned one.
    std::erase(objects, nullptr);
    if (objects.empty())
        return;
    FTRect current;
    // One object is measured by its own origin and size, several by their common bounds. The undo
    // entry carries the same list, so it takes the same branch and reads its stored values in the
    // same terms.
    if (objects.size() == 1) {
        const CFTComponent* c = objects.front();
        current = FTMakeRect(c->GetOriginX(), c->GetOriginY(), c->GetSizeX(), c->GetSizeY());
    } else {
        current = FTBoundsOfComponents(objects);
    }
    x = keepOr(x, current.x);
    y = keepOr(y, current.y);
    w = keepOr(w, current.width);
    h = keepOr(h, current.height);
    if (fix)
        fixRatio(current.width, current.height, w, h);
    // Decided after the kept values and the ratio have been resolved. A request that ends at the
    // current frame therefore leaves no undo entry and no action name.
    const bool moved = x != current.x || y != current.y;
    const bool resized = w != current.width || h != current.height;
    if (!moved && !resized)
        return;
    registerUndo([current, fix, objects](CCCoreDocView* view) {
        view->setXYWHFixAspectRatioForObjects(current.x, current.y, current.width, current.height, fix, objects);
    });
    if (moved)
        setActionName("MOVE_OBJECT");
    // Comes after the move's name on purpose of order: when a call both moves and resizes,
    // CHANGE_SIZE is the name set last.
    if (resized)
        setActionName("CHANGE_SIZE");
    // Editing ends and the old area is invalidated while the objects still have their old frame.
    // The loop after the change invalidates the new area.
    for (CFTComponent* c : objects) {
        if (c->isEditing() && ftCoreView())
            ftCoreView()->endEditText();
        invalidateObject(c);
    }
    if (objects.size() == 1) {
        objects.front()->SetOrigin(x, y);
        objects.front()->SetSize(w, h);
    } else {
        // The shift comes first so that the scaling can hold the new top-left corner still. Bounds
        // at x 10 and width 100, sent to x 20 and width 200, move by 10 and then scale by 2 about
        // 20: the right edge goes from 110 to 120 to 220.
        FTTranslatePointsOfComponents(objects, x - current.x, y - current.y);
        // A set without width or height cannot be scaled along that axis.
        const double sx = current.width != 0 ? w / current.width : 1.0;
        const double sy = current.height != 0 ? h / current.height : 1.0;
        FTScalePointsOfComponents(objects, sx, sy, FTMakePoint(x, y));
    }
    // A text frame's container follows its size by itself; the alignment
    // set again lays its text out anew.
    for (CFTComponent* c : objects) {
        c->SetAlignment(c->GetAlignment());
        invalidateObject(c);
    }
    selectionChanged();
}

void CCCoreDocView::setXYWHFixAspectRatioForObject(double x, double y, double w, double h, bool fix, CFTComponent* c)
{
    setXYWHFixAspectRatioForObjects(x, y, w, h, fix, ComponentList { c });
}

void CCCoreDocView::moveByDxByDyForObject(double dx, double dy, CFTComponent* c)
{
    if (!c)
        return;
    setXYWHFixAspectRatioForObject(c->GetOriginX() + dx, c->GetOriginY() + dy, kKeep, kKeep, false, c);
}

void CCCoreDocView::moveSelectedByDxByDy(double dx, double dy)
{
    performSelector(&CCCoreDocView::moveByDxByDyForObject, ftGeometrySituation, dx, dy);
}

// With each set, every object gets the given origin itself, so several objects can end up at the
// same x. Otherwise they move as one box whose corner goes there, and their spacing stays.
void CCCoreDocView::setOriginForSelectedXY(double x, double y, bool each)
{
    if (each)
        performSelector(&CCCoreDocView::setXYWHFixAspectRatioForObject, ftGeometrySituation, x, y, kKeep, kKeep, false);
    else
        setXYWHFixAspectRatioForObjects(x, y, kKeep, kKeep, false, respondingComponentsForSituation(ftGeometrySituation));
}

// The ratio setting is read from the environment once per call, so all objects of one command
// follow the same rule. The each flag chooses between single objects and their common box, as for
// the origin.
void CCCoreDocView::setSizeForSelectedWH(double w, double h, bool each)
{
    const bool fix = CAEnvironment::sharedEnvironment().fixAspectRatio();
    if (each)
        performSelector(&CCCoreDocView::setXYWHFixAspectRatioForObject, ftGeometrySituation, kKeep, kKeep, w, h, fix);
    else
        setXYWHFixAspectRatioForObjects(kKeep, kKeep, w, h, fix, respondingComponentsForSituation(ftGeometrySituation));
}

// Passes the y coordinate as kept, so objects line up in x and stay at their own heights. An empty
// value from the sender changes nothing.
void CCCoreDocView::setOriginXAction(QObject* sender)
{
    if (!stringValue(sender).isEmpty())
        setOriginForSelectedXY(doubleValue(sender), kKeep, true);
}

void CCCoreDocView::setOriginYAction(QObject* sender)
{
    if (!stringValue(sender).isEmpty())
        setOriginForSelectedXY(kKeep, doubleValue(sender), true);
}

void CCCoreDocView::setWidthAction(QObject* sender)
{
    if (!stringValue(sender).isEmpty())
        setSizeForSelectedWH(doubleValue(sender), kKeep, true);
}

void CCCoreDocView::setHeightAction(QObject* sender)
{
    if (!stringValue(sender).isEmpty())
        setSizeForSelectedWH(kKeep, doubleValue(sender), true);
}

void CCCoreDocView::setImageOriginalSizeForObject(CFTComponent* c)
{
    // The cast gives null for a null component as well as for one that is no picture, so c can be
    // used after this test. The ratio is not fixed, as both sizes come from the image.
    auto* picture = dynamic_cast<CFTPicture*>(c);
    if (!picture || !c->hasImageOriginalSize())
        return;
    const double w = picture->picture().getImageSizeX();
    const double h = picture->picture().getImageSizeY();
    if (w != c->GetSizeX() || h != c->GetSizeY())
        setXYWHFixAspectRatioForObject(kKeep, kKeep, w, h, false, c);
}

void CCCoreDocView::setImageOriginalSizeAction(QObject*)
{
    performSelector(&CCCoreDocView::setImageOriginalSizeForObject, ftGeometrySituation);
}

// ---- Angle, rotation, flips ---------------------------------------------------------

void CCCoreDocView::setAngleForObject(double angle, CFTComponent* c)
{
    if (!c || c->GetAngle() == angle)
        return;
    const double current = c->GetAngle();
    registerUndo([current, c](CCCoreDocView* view) { view->setAngleForObject(current, c); });
    invalidateObject(c);
    c->SetAngle(angle);
    invalidateObject(c);
    selectionChanged();
    setActionName("SET_ANGLE");
}

void CCCoreDocView::setAngleAction(QObject* sender)
{
    if (!stringValue(sender).isEmpty())
        performSelector(&CCCoreDocView::setAngleForObject, ftGeometrySituation, doubleValue(sender));
}

// Turns the objects as one body, and the inverse is the same call with the angle negated. The
// centre is rounded to single precision on each call, so turn and undo use the identical point. An
// angle of 0 counts as done and records nothing.
bool CCCoreDocView::turnOnObjectsAround(double angle, ComponentList objects, FTPoint centre)
{
    if (angle == 0)
        return true;
    registerUndo([angle, objects, centre](CCCoreDocView* view) { view->turnOnObjectsAround(-angle, objects, centre); });
    FTRotatePointsOfComponents(objects, angle, FTMakePoint(float(centre.x), float(centre.y)));
    setActionName("Rotate");
    for (CFTComponent* c : objects)
        invalidateObject(c);
    selectionChanged();
    return true;
}

// The centre is computed once here and then stored in the undo entry, so undo does not depend on
// where the objects' centre of gravity lies later. If no centre can be found, nothing turns and
// the result is false.
bool CCCoreDocView::turnOnObjects(double angle, const ComponentList& objects)
{
    FTPoint centre;
    if (!FTCenterOfGravity(objects, centre))
        return false;
    return turnOnObjectsAround(angle, objects, centre);
}

bool CCCoreDocView::turnOn(double angle)
{
    return turnOnObjects(angle, respondingComponentsForSituation(ftGeometrySituation));
}

void CCCoreDocView::rotateLeftBy90Action(QObject*)
{
    turnOn(-M_PI / 2);
}

void CCCoreDocView::rotateRightBy90Action(QObject*)
{
    turnOn(M_PI / 2);
}

// A component that cannot be flipped, or already has the value, is left alone without an undo
// entry. The toggles go through this setter, so the same checks cover them.
void CCCoreDocView::setFlipXForObject(bool value, CFTComponent* c)
{
    if (!c || !c->canFlipX() || c->IsFlipX() == value)
        return;
    const bool current = c->IsFlipX();
    registerUndo([current, c](CCCoreDocView* view) { view->setFlipXForObject(current, c); });
    invalidateObject(c);
    c->setFlipX(value);
    invalidateObject(c);
    selectionChanged();
    setActionName("SET_FLIP");
}

void CCCoreDocView::toggleFlipXForObject(CFTComponent* c)
{
    if (c)
        setFlipXForObject(!c->IsFlipX(), c);
}

void CCCoreDocView::setFlipYForObject(bool value, CFTComponent* c)
{
    if (!c || !c->canFlipY() || c->IsFlipY() == value)
        return;
    const bool current = c->IsFlipY();
    registerUndo([current, c](CCCoreDocView* view) { view->setFlipYForObject(current, c); });
    invalidateObject(c);
    c->setFlipY(value);
    invalidateObject(c);
    selectionChanged();
    setActionName("SET_FLIP");
}

void CCCoreDocView::toggleFlipYForObject(CFTComponent* c)
{
    if (c)
        setFlipYForObject(!c->IsFlipY(), c);
}

void CCCoreDocView::toggleFlipXAction(QObject*)
{
    performSelector(&CCCoreDocView::toggleFlipXForObject, ftGeometrySituation);
}

void CCCoreDocView::toggleFlipYAction(QObject*)
{
    performSelector(&CCCoreDocView::toggleFlipYForObject, ftGeometrySituation);
}

// ---- Keyboard -------------------------------------------------------------------

float CCCoreDocView::convertToPoint(float length) const
{
    const CFTACoreView* view = ftCoreView();
    const double scale = view && view->getScale() > 0 ? view->getScale() : 1.0;
    return float(10000.0 * length * scale / 10000.0);
}

// Converts a step on the screen into design units, so an arrow key moves objects equally far on
// screen at any zoom. At a scale of 2, a window step of 1 becomes 0.5 in the design.
void CCCoreDocView::moveSelection(double windowStep, double dx, double dy)
{
    const double step = windowStep / convertToPoint(1.0f);
    moveSelectedByDxByDy(dx * step, dy * step);
}

void CCCoreDocView::moveLeft(QObject*)
{
    moveSelection(1, -1, 0);
}

void CCCoreDocView::moveRight(QObject*)
{
    moveSelection(1, 1, 0);
}

void CCCoreDocView::moveUp(QObject*)
{
    moveSelection(1, 0, -1);
}

void CCCoreDocView::moveDown(QObject*)
{
    moveSelection(1, 0, 1);
}

void CCCoreDocView::moveLeftAndModifySelection(QObject*)
{
    moveSelection(5, -1, 0);
}

void CCCoreDocView::moveRightAndModifySelection(QObject*)
{
    moveSelection(5, 1, 0);
}

void CCCoreDocView::moveUpAndModifySelection(QObject*)
{
    moveSelection(5, 0, -1);
}

void CCCoreDocView::moveDownAndModifySelection(QObject*)
{
    moveSelection(5, 0, 1);
}

void CCCoreDocView::keyDown(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool option = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    // Tested before the switch, because the same arrow keys would otherwise move the selection.
    // Option with left or right turns by 1 degree, or 5 with shift; option with up or down falls
    // through and moves as usual.
    if (option && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        const double step = (shift ? 5 : 1) * kOneDegree;
        turnOn(key == Qt::Key_Left ? -step : step);
        return;
    }
    switch (key) {
    case Qt::Key_Left:
        shift ? moveLeftAndModifySelection(nullptr) : moveLeft(nullptr);
        return;
    case Qt::Key_Right:
        shift ? moveRightAndModifySelection(nullptr) : moveRight(nullptr);
        return;
    case Qt::Key_Up:
        shift ? moveUpAndModifySelection(nullptr) : moveUp(nullptr);
        return;
    case Qt::Key_Down:
        shift ? moveDownAndModifySelection(nullptr) : moveDown(nullptr);
        return;
    case Qt::Key_Backspace:
        deleteBackward(nullptr);
        return;
    case Qt::Key_Delete:
        deleteForward(nullptr);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- Rotation gesture ----------------------------------------------------------------

void CCCoreDocView::mouseDown(QMouseEvent* event)
{
    mPreviousMousePoint = event->position();
    mHasPreviousMouse = true;
    if (!isRotateState() || !ftCoreView())
        return;
    RotationDrag drag;
    // The objects and their centre are fixed at the press and used for the whole gesture.
    // Recomputing the centre during the drag could let it wander from step to step.
    drag.objects = respondingComponentsForSituation(ftGeometrySituation);
    if (!FTCenterOfGravity(drag.objects, drag.around))
        return;
    mMouseDragCache = std::move(drag);
}

void CCCoreDocView::mouseDragged(QMouseEvent* event)
{
    UndoManager* undo = undoManager();
    // Every mouse move turns the objects through the undoable method. Registration is switched off
    // meanwhile, so that a drag does not fill the history with tiny steps, and is switched on
    // again below on the same condition.
    if (undo)
        undo->disableUndoRegistration();
    if (isRotateState() && mMouseDragCache && mHasPreviousMouse) {
        const FTPoint c = mMouseDragCache->around;
        const FTPoint p0 = convertFromWindow(mPreviousMousePoint);
        const FTPoint p1 = convertFromWindow(event->position());
        // Each step is the angle between the previous and the current mouse position as seen from
        // the centre. The steps are summed for mouseUp: 0.1, 0.2 and -0.05 give 0.25.
        const double step = FTAngleOfVector(c, p1) - FTAngleOfVector(c, p0);
        turnOnObjectsAround(step, mMouseDragCache->objects, c);
        mMouseDragCache->accumulatorDelta += step;
    }
    if (undo)
        undo->enableUndoRegistration();
    mPreviousMousePoint = event->position();
    mHasPreviousMouse = true;
}

void CCCoreDocView::mouseUp(QMouseEvent*)
{
    if (isRotateState() && ftCoreView() && mMouseDragCache) {
        // A copy of the gesture, used to turn the drag into one undo step. The objects first go
        // back to their starting place unrecorded, then turn by the whole sum with registration
        // on. A sum of 0 records nothing.
        const RotationDrag drag = *mMouseDragCache;
        UndoManager* undo = undoManager();
        if (undo)
            undo->disableUndoRegistration();
        turnOnObjectsAround(-drag.accumulatorDelta, drag.objects, drag.around);
        if (undo)
            undo->enableUndoRegistration();
        turnOnObjectsAround(drag.accumulatorDelta, drag.objects, drag.around);
    }
    // Cleared outside the test, so a drag whose rotate state ended before the release does not
    // leave its objects behind for the next one.
    mMouseDragCache.reset();
}
