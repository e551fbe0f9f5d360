// The drag and release entry points of the editing view: moving the
// selection or a guideline with snapping, dragging a handle of one object or
// of the common frame of a multi-selection, the rubber band, and the end of
// every operation.

#include "kernel/view/CFTACoreView.h"

#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTLayoutGuideline.h"
#include "kernel/model/CFTTextServices.h"

#include <algorithm>
#include <cmath>

// Carries a gesture from its first movement to its release, as a state machine over mOperMode.
// MouseMove turns a pressed mode into its dragging mode, starts the operation on the objects and
// then applies the displacement since mdLastX and mdLastY through MoveSelected or
// MoveOperObjectDot. Both refill the class-wide snap tables before reading them, and report the
// snap offset back so that the reference point stays in step with the objects. MouseUp ends the
// operation, chooses the result flags, drops an unbound tool and hides the snap lines.
float CFTACoreView::xSnapArrayFrom[kSnapValueCount];
float CFTACoreView::ySnapArrayFrom[kSnapValueCount];
float CFTACoreView::xSnapArrayTo[kSnapValueCount];
float CFTACoreView::ySnapArrayTo[kSnapValueCount];
// Number of valid entries in each value table. The readers cap it at kSnapValueCount, so a larger
// count does not read past the table.
int CFTACoreView::xFilledCountFrom = 0;
int CFTACoreView::yFilledCountFrom = 0;
int CFTACoreView::xFilledCountTo = 0;
int CFTACoreView::yFilledCountTo = 0;
// Runs name the owners of the values in table order, and a null object ends them. Static storage
// starts zeroed, so a table that was not yet filled reads as having no runs.
CFTACoreView::ftSnapRun CFTACoreView::xObjectSnapsFrom[kSnapRunCount];
CFTACoreView::ftSnapRun CFTACoreView::yObjectSnapsFrom[kSnapRunCount];
CFTACoreView::ftSnapRun CFTACoreView::xObjectSnapsTo[kSnapRunCount];
CFTACoreView::ftSnapRun CFTACoreView::yObjectSnapsTo[kSnapRunCount];

namespace {

constexpr int kAddressPanelType = 5;

// The object whose run holds value index i; null past the last run.
CFTSnapObject* runObject(const CFTACoreView::ftSnapRun* runs, int index)
{
    if (!runs)
        return nullptr;
    // Adds up the run lengths until they pass the index. With counts 3 and 2, index 2 belongs to
    // the first object, index 3 to the second, and index 5 to none.
    long covered = 0;
    for (int r = 0; r < CFTACoreView::kSnapRunCount && runs[r].object; ++r) {
        covered += runs[r].count;
        if (index < covered)
            return runs[r].object;
    }
    return nullptr;
}

// A snap line at a position from one end to the other; it was not shown
// before as far as the canvas needs to erase it.
void showSnapLine(bool& shown, bool& wasShown, float* line, float position, float from, float to)
{
    shown = true;
    wasShown = false;
    line[0] = position;
    line[1] = from;
    line[2] = to;
}

void hideSnapLine(bool& shown, bool& wasShown)
{
    // The old state is saved before it is cleared. The canvas can thus see that a line has to be
    // erased, and a second call in a row clears that mark too.
    wasShown = shown;
    shown = false;
}

bool isCorner(int dot)
{
    // Corner handles move both edges; the group resize keeps proportions just for these.
    return dot == 5 || dot == 7 || dot == 13 || dot == 15;
}

} // namespace

// Tries every dragged value moved by delta against the targets; keeps the
// smallest offset found, the first of equal ones.
void CFTACoreView::snapAxis(double delta, float threshold, const float* from, int fromCount, const ftSnapRun* fromRuns,
    const float* to, int toCount, const ftSnapRun* toRuns, float& best, float& pos, CFTSnapObject*& fromObject,
    CFTSnapObject*& toObject)
{
    // An axis without movement does not snap, so a purely horizontal drag cannot pull the objects
    // up or down.
    if (delta == 0.0)
        return;
    for (int i = 0; i < std::min(fromCount, kSnapValueCount); ++i) {
        CFTSnapObject* target = nullptr;
        const float moved = float(from[i] + delta);
        const float r = getSnap(moved, to, toCount, threshold, toRuns, &target);
        // 0 means no snap, both as an answer and as the starting value of best. The strict
        // comparison keeps the earlier of equal distances: offsets 3, -2 and 2 leave -2.
        if (r != 0.0f && (std::fabs(r) < std::fabs(best) || best == 0.0f)) {
            best = r;
            // The position before snapping is kept, so best + pos is the coordinate of the target,
            // where the caller draws the line.
            pos = moved;
            fromObject = runObject(fromRuns, i);
            toObject = target;
        }
    }
}

float CFTACoreView::getSnap(
    float value, const float* table, int count, float threshold, const ftSnapRun* runs, CFTSnapObject** object)
{
    if (!table || threshold <= 0.0f || count <= 0)
        return 0.0f;
    count = std::min(count, kSnapValueCount);
    float best = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float s = table[i];
        // The range is open at both ends. For value 10 and threshold 4.5, a target at 5.5 is out,
        // while 13 and 8 are in with offsets 3 and -2, and -2 wins.
        if (!(s - threshold < value && value < s + threshold))
            continue;
        const float d = s - value;
        if (std::fabs(d) < std::fabs(best) || best == 0.0f) {
            best = d;
            if (runs && object)
                *object = runObject(runs, i);
        }
    }
    return best;
}

void CFTACoreView::hideSnapLines()
{
    hideSnapLine(mbXSnapLine, mbXSnapLineWas);
    hideSnapLine(mbYSnapLine, mbYSnapLineWas);
}

// Moves the grabbed guideline, or else the whole selection, by one drag step plus the snap offset.
// It answers 0x40 when something snapped; the caller adds the geometry flag. The snap outputs are
// written just when snapping ran, so the caller must set them to 0 beforehand.
int CFTACoreView::MoveSelected(double dx, double dy, int flags, double* snapDX, double* snapDY)
{
    const float thr = float(tolerance());
    float bestX = 0.0f, bestY = 0.0f;
    float xPos = 0.0f, yPos = 0.0f;
    CFTSnapObject* xFrom = nullptr;
    CFTSnapObject* xTo = nullptr;
    CFTSnapObject* yFrom = nullptr;
    CFTSnapObject* yTo = nullptr;

    if (mpOperGuideline) {
        // A guideline moves without snapping (also with Command held).
        mpOperGuideline->Move(dx, dy, this);
    } else {
        if (!(flags & kCommandKey)) {
            // The tables are shared by all views and hold positions from the last fill, so they
            // must be refilled before this step's values are compared.
            FillSnapArrays(false);
            snapAxis(dx, thr, xSnapArrayFrom, xFilledCountFrom, xObjectSnapsFrom, xSnapArrayTo, xFilledCountTo,
                xObjectSnapsTo, bestX, xPos, xFrom, xTo);
            snapAxis(dy, thr, ySnapArrayFrom, yFilledCountFrom, yObjectSnapsFrom, ySnapArrayTo, yFilledCountTo,
                yObjectSnapsTo, bestY, yPos, yFrom, yTo);
            if (snapDX)
                *snapDX = bestX;
            if (snapDY)
                *snapDY = bestY;
            dx += bestX;
            dy += bestY;
        }
        // Every object gets the same displacement, so the selection keeps its inner layout even if
        // just one of its values snapped.
        for (CFTComponent* c : mSelection)
            c->Move(dx, dy, this);
    }

    // The line stands at the snapped position and spans both the moved object and its target. With
    // a guideline or with Command held the offsets are still 0, so any old line is hidden.
    if (xTo && xFrom && bestX != 0.0f)
        showSnapLine(mbXSnapLine, mbXSnapLineWas, mXSnapLine, bestX + xPos,
            std::min(xTo->getMinSnapYTo(), xFrom->getMinSnapYFrom()),
            std::max(xTo->getMaxSnapYTo(), xFrom->getMaxSnapYFrom()));
    else
        hideSnapLine(mbXSnapLine, mbXSnapLineWas);
    if (yTo && yFrom && bestY != 0.0f)
        showSnapLine(mbYSnapLine, mbYSnapLineWas, mYSnapLine, bestY + yPos,
            std::min(yTo->getMinSnapXTo(), yFrom->getMinSnapXFrom()),
            std::max(yTo->getMaxSnapXTo(), yFrom->getMaxSnapXFrom()));
    else
        hideSnapLine(mbYSnapLine, mbYSnapLineWas);
    return (bestX != 0.0f || bestY != 0.0f) ? 0x40 : 0;
}

// Drags handle mnOperDot by one step. A multi-selection, or a missing mpOperObject, resizes the
// common frame without snapping; otherwise the handle of the one object moves and may snap. As in
// MoveSelected, the snap outputs are written just when snapping ran.
int CFTACoreView::MoveOperObjectDot(double dx, double dy, int flags, double* snapDX, double* snapDY)
{
    if (isSmartSelectionMode() || !mpOperObject) {
        // The old frame is copied because the call below changes the members, and each object
        // needs both frames to scale itself from one to the other.
        const double x0 = mdGroupX, y0 = mdGroupY, w0 = mdGroupWidth, h0 = mdGroupHeight;
        // Without Shift a corner keeps the proportions, and the longer side leads. For a 50 x 100
        // frame with handle 15, dy = 20 gives dx = 10. Handles 7 and 13 grow the frame with
        // opposite signs, so the derived value is negated. The size test prevents a division by
        // zero.
        if (!(flags & kShiftKey) && isCorner(mnOperDot) && w0 > 0 && h0 > 0) {
            if (w0 < h0) {
                dx = (w0 / h0) * dy;
                if (mnOperDot == 7 || mnOperDot == 13)
                    dx = -dx;
            } else {
                dy = (h0 / w0) * dx;
                if (mnOperDot == 7 || mnOperDot == 13)
                    dy = -dy;
            }
        }
        CFTComponent::ChangeBoundWithDot(mnOperDot, dx, dy, mdGroupX, mdGroupY, mdGroupWidth, mdGroupHeight, true);
        for (CFTComponent* c : getRespondingComponentsForSituation(ftGeometrySituation, true))
            c->ResizeWithGroupSize(x0, y0, w0, h0, mdGroupX, mdGroupY, mdGroupWidth, mdGroupHeight);
        return 0;
    }

    const bool command = (flags & kCommandKey) != 0;
    float snapX = 0.0f, snapY = 0.0f;
    CFTSnapObject* xTo = nullptr;
    CFTSnapObject* yTo = nullptr;
    double px = 0.0, py = 0.0;
    // Read before the move: the snap search needs the old handle position, and so does the end
    // point of the snap lines.
    mpOperObject->GetDotCoord(mnOperDot, &px, &py);
    if (!command) {
        const float thr = float(tolerance());
        FillSnapArrays(true);
        // Bit 4 of the handle means that it moves in x, bit 1 that it moves in y. An upright
        // object snaps just on those axes. On a turned one any handle can shift on both, so both
        // are tried.
        const bool turned = mpOperObject->GetAngle() != 0.0;
        if (dx != 0.0 && ((mnOperDot & 4) || turned))
            snapX = getSnap(float(px + dx), xSnapArrayTo, xFilledCountTo, thr, xObjectSnapsTo, &xTo);
        if (dy != 0.0 && ((mnOperDot & 1) || turned))
            snapY = getSnap(float(py + dy), ySnapArrayTo, yFilledCountTo, thr, yObjectSnapsTo, &yTo);
        if (snapDX)
            *snapDX = snapX;
        if (snapDY)
            *snapDY = snapY;
        dx += snapX;
        dy += snapY;
    }

    // The object may constrain the vector after the snap was added, so the handle can end up
    // elsewhere than on the target. For the rectangle tool and crop handles this happens just with
    // Shift, and with flags passed as 0; the circle text tool is constrained just when crop
    // handles are on and Shift is held.
    if (mToolMode != tmCircleText && mToolMode != tmRectangle && !mbCropHandles)
        mpOperObject->ModifyVectorForConstrain(mnOperDot, &dx, &dy, flags);
    else if ((mToolMode == tmRectangle || mbCropHandles) && (flags & kShiftKey))
        mpOperObject->ModifyVectorForConstrain(mnOperDot, &dx, &dy, 0);

    mpOperObject->MoveDot(mnOperDot, dx, dy, this);

    // Uses the final vector, so the lines pass through the point where the handle was sent and
    // reach from there to the target's extent.
    const double hx = px + dx, hy = py + dy;
    if (!command && snapX != 0.0f && xTo)
        showSnapLine(mbXSnapLine, mbXSnapLineWas, mXSnapLine, float(hx), std::min(xTo->getMinSnapYTo(), float(hy)),
            std::max(xTo->getMaxSnapYTo(), float(hy)));
    else
        hideSnapLine(mbXSnapLine, mbXSnapLineWas);
    if (!command && snapY != 0.0f && yTo)
        showSnapLine(mbYSnapLine, mbYSnapLineWas, mYSnapLine, float(hy), std::min(yTo->getMinSnapXTo(), float(hx)),
            std::max(yTo->getMaxSnapXTo(), float(hx)));
    else
        hideSnapLine(mbYSnapLine, mbYSnapLineWas);
    return (snapX != 0.0f || snapY != 0.0f) ? 0x40 : 0;
}

// The first step of a creation or a resize: the reference point becomes
// the press point and the grabbed objects are told the operation starts.
void CFTACoreView::startDrag(int flags)
{
    mdLastX = mdPressX;
    mdLastY = mdPressY;
    // The caller must have set mOperMode and mnOperDot already, since both are passed to
    // StartOperation.
    if (!isSmartSelectionMode() && mpOperObject) {
        addInvalObject(mpOperObject);
        mpOperObject->StartOperation(mOperMode, this, flags, mnOperDot);
    } else {
        // The common frame is measured once, at the start. Later steps change it in
        // MoveOperObjectDot, and the objects follow it.
        getSelObjectsRect(&mdGroupX, &mdGroupY, &mdGroupWidth, &mdGroupHeight);
        for (CFTComponent* c : mSelection) {
            addInvalObject(c);
            c->StartOperation(mOperMode, this, flags, mnOperDot);
        }
    }
}

// Handles one pointer movement. The first movement after a press changes the mode and starts the
// operation; later ones continue it.
int CFTACoreView::MouseMove(double x, double y, int flags)
{
    mdCurrentX = x;
    mdCurrentY = y;
    int result = 0;
    double sx = 0.0, sy = 0.0;
    const bool shift = (flags & kShiftKey) != 0;

    switch (mOperMode) {
    case omPressedCreate:
        result = dragStepCreate(flags, &sx, &sy);
        break;
    case omPressedHandle:
        // The mode changes before startDrag, so the objects are told of a resize and not of a
        // press.
        mOperMode = omResizing;
        startDrag(flags);
        result |= MoveOperObjectDot(x - mdLastX, y - mdLastY, flags, &sx, &sy) | 1;
        break;
    case omCreating:
        // A circle follows the pointer position itself, not a displacement, and does not snap.
        if (mToolMode == tmCircleText) {
            if (mpOperObject)
                circleTextThroughPoint(mpOperObject, x, y, true);
            result |= 1;
        } else {
            result |= MoveOperObjectDot(x - mdLastX, y - mdLastY, flags, &sx, &sy) | 1;
        }
        break;
    case omResizing:
        result |= MoveOperObjectDot(x - mdLastX, y - mdLastY, flags, &sx, &sy) | 1;
        break;
    case omPressedObject:
        mdLastX = mdPressX;
        mdLastY = mdPressY;
        mOperMode = omMoving;
        // Dragging an object that is not selected makes it the sole selection first, because
        // MoveSelected moves the selection and not mpOperObject.
        if (mpOperObject && !isSelected(mpOperObject)) {
            prependSelectionToInval();
            deselectAll();
            select(mpOperObject);
            addInvalObject(mpOperObject);
            result |= 4;
        }
        // The objects are told of omPressedObject, although the mode is already omMoving.
        for (CFTComponent* c : mSelection)
            c->StartOperation(omPressedObject, this, flags, 0);
        // Nothing moves in this step.
        break;
    case omMoving:
        result |= MoveSelected(x - mdLastX, y - mdLastY, flags, &sx, &sy) | 1;
        break;
    case omPressedEmpty:
        mOperMode = omBand;
        [[fallthrough]];
    case omBand:
        result = 8;
        // The band is tested anew at each step from the press point to the pointer, so objects
        // enter and leave the selection as it grows and shrinks.
        for (CFTComponent* c : GetCurrentComponents()) {
            if (c->isIntersectRect(mdPressX, mdPressY, x, y)) {
                // A linked text is selected again even if it already is, so each step it is
                // touched reports a selection change.
                if (!isSelected(c) || isLinkedText(c)) {
                    addInvalObject(c);
                    select(c);
                    result |= 4;
                }
                c->clearSelectedSubComponents();
            } else if (isSelected(c) && !shift) {
                addInvalObject(c);
                deselect(c);
                result |= 4;
            }
        }
        break;
    case omGuidelineCreated:
    case omPressedGuideline:
        // A new guideline keeps a mode of its own, so that the release can report it as created
        // instead of moved.
        mOperMode = mOperMode == omGuidelineCreated ? omGuidelineDragCreated : omMovingGuideline;
        mdLastX = mdPressX;
        mdLastY = mdPressY;
        if (mpOperGuideline)
            mpOperGuideline->StartOperation(omPressedGuideline, this, flags, 0);
        // Unlike an object, a guideline moves already in this first step, by the full distance
        // from the press point.
        result |= MoveSelected(x - mdLastX, y - mdLastY, flags, &sx, &sy) | 1;
        break;
    case omGuidelineDragCreated:
    case omMovingGuideline:
        result |= MoveSelected(x - mdLastX, y - mdLastY, flags, &sx, &sy) | 1;
        break;
    case omSubPressed:
        // With selected sub-components the drag becomes a band inside the object; otherwise it
        // moves the object.
        if (mpOperObject && isSelected(mpOperObject) && !mpOperObject->getSelectedSubComponents().empty())
            mOperMode = omSubBand2;
        else
            mOperMode = omMoving;
        break;
    case omSubBand2:
        if (mpOperObject) {
            bool scratch = false;
            actionType action = atPick;
            // The call is made for its effect on the object; scratch and action are required
            // arguments whose values are dropped.
            mpOperObject->PickMyRect(mdPressX, mdPressY, x, y, scratch, 0, action, 0);
        }
        break;
    case omSubMove1:
        mdLastX = mdPressX;
        mdLastY = mdPressY;
        mOperMode = omSubMove2;
        addInvalObject(mpOperObject);
        for (CFTComponent* c : mSelection)
            c->StartOperation(omSubMove1, this, flags, 0);
        break;
    default:
        break;
    }
    // The snap offset is part of the reference point, so a snapped object does not drift from the
    // pointer. If the last x is 100, the pointer 103 and the snap 2, the object moves 5 and the
    // reference becomes 105. A pointer at 104 then gives -1, a total of 4, which matches the
    // pointer again.
    mdLastX = x + sx;
    mdLastY = y + sy;
    return result;
}

int CFTACoreView::endResize(int result)
{
    if (!isSmartSelectionMode()) {
        if (mpOperObject) {
            // Ends the operation under the mode it still has; the switch to text editing comes
            // afterwards.
            mpOperObject->EndOperation(mOperMode);
            addInvalObject(mpOperObject);
        }
    } else {
        for (CFTComponent* c : mSelection) {
            c->EndOperation(mOperMode);
            addInvalObject(c);
        }
    }
    // Texts made by dragging go straight into editing. Other new objects stay in omCreating and so
    // do not get the geometry flag below.
    if (mOperMode == omCreating
        && (mToolMode == tmSimpleText || mToolMode == tmSmartField || mToolMode == tmCircleText)) {
        mOperMode = omTextEditing;
        result |= 0x20;
    }
    if (mOperMode != omCreating)
        result |= 1;
    return result;
}

int CFTACoreView::MouseUp(double x, double y, int flags)
{
    int result = 0;
    const bool shift = (flags & kShiftKey) != 0;
    switch (mOperMode) {
    // The button came up before a drag step had made an object. The linked-text and frame tools
    // then create at the press point, and the other tools make nothing.
    case omPressedCreate: {
        CFTComponent* made = nullptr;
        if (mToolMode == tmLinkedText)
            made = CreateTextExtBoxWithMousePos();
        else if (mToolMode == tmNextFrame)
            made = AddNextTextExtBoxWithMousePos(mnLinkOriginSide, &result);
        else if (mToolMode == tmPreviousFrame)
            made = AddPrevTextExtBoxWithMousePos(mnLinkOriginSide, &result);
        // Only what was made is reported made and edited.
        if (made) {
            mpOperObject = made;
            mOperMode = omTextEditing;
            result |= 0x22;
        }
        break;
    }
    case omPressedObject:
        // A click without a drag. Without Shift it reduces a multi-selection to the clicked
        // object; with Shift the selection stays as it is.
        if (!shift) {
            prependSelectionToInval();
            deselectAll();
            result |= 4;
        }
        if (mpOperObject) {
            addInvalObject(mpOperObject);
            if (!isSelected(mpOperObject) && !shift)
                select(mpOperObject);
            result |= 4;
            // A click that hits the text of an address panel starts editing it at once.
            if (mpOperObject->getType() == kAddressPanelType && mpOperObject->PickText(x, y, 0)) {
                mOperMode = omTextEditing;
                result |= 0x20;
            }
        }
        break;
    case omPressedEmpty:
        prependSelectionToInval();
        // Linked texts are told to drop their own inner selection, since clearing the list does
        // not reach into them.
        for (CFTComponent* c : mSelection)
            if (isLinkedText(c))
                c->deselectAll();
        mSelection.clear();
        result |= 4;
        break;
    case omCreating:
        result = (mToolMode == tmNextFrame || mToolMode == tmPreviousFrame) ? 0 : 2;
        if (mToolMode == tmLinkedText || mToolMode == tmNextFrame || mToolMode == tmPreviousFrame) {
            // The frame flags depend on whether the new frame is on the page where the link
            // started: a next frame gives 0x2000 there and 0x1000 elsewhere, a previous one 0x8000
            // and 0x4000. Each is combined with 0x22.
            const bool samePage = getCurrentSideSmart() == mnLinkOriginSide;
            result = 0x22;
            if (mToolMode == tmNextFrame)
                result = samePage ? 0x2022 : 0x1022;
            else if (mToolMode == tmPreviousFrame)
                result = samePage ? 0x8022 : 0x4022;
            // Set before endResize, which then passes omTextEditing to EndOperation and adds the
            // geometry flag.
            mOperMode = omTextEditing;
        }
        // The drag creation cleared the selection without selecting the new object, so this is
        // done here, before endResize may walk the selection.
        if (mpOperObject && !isSelected(mpOperObject))
            select(mpOperObject);
        result = endResize(result);
        break;
    case omResizing:
        result = endResize(result);
        break;
    case omBand:
        result = 8;
        mOperMode = omIdle;
        break;
    case omMoving:
        // Mirrors endResize: a single object is ended through mpOperObject, a multi-selection one
        // by one.
        if (!isSmartSelectionMode()) {
            if (mpOperObject)
                mpOperObject->EndOperation(omMoving);
        } else {
            for (CFTComponent* c : mSelection)
                c->EndOperation(omMoving);
        }
        prependSelectionToInval();
        result |= 1;
        break;
    case omPressedPrevLink:
        result = 0x800;
        break;
    case omPressedNextLink:
        result = 0x400;
        break;
    case omGuidelineCreated:
    case omGuidelineDragCreated:
        result = 2;
        mOperMode = omIdle;
        break;
    case omPressedGuideline:
        mOperMode = omIdle;
        break;
    case omMovingGuideline:
        result = 0x10000;
        mOperMode = omIdle;
        break;
    case omSubPressed:
        if (mpOperObject) {
            bool scratch = false;
            actionType action = atPick;
            // A press released without a drag picks the sub-component under the pointer, using the
            // screen-based tolerance.
            mpOperObject->PickSubComponent(x, y, scratch, tolerance(), action, flags);
        }
        prependSelectionToInval();
        result |= 4;
        break;
    case omSubBand1:
    case omSubBand2:
        prependSelectionToInval();
        result |= 4;
        break;
    case omSubMove1:
        if (mpOperObject) {
            prependSelectionToInval();
            result |= 4;
        }
        break;
    case omSubMove2:
    case omSubEnd:
        if (mpOperObject) {
            prependSelectionToInval();
            result |= mOperMode == omSubMove2 ? 0x40004 : 0x80004;
        }
        break;
    default:
        break;
    }
    // Has to come after the switch, whose cases still read the tool. A tool bound by the palette
    // stays for the next object.
    if (!mbBindToolMode)
        mToolMode = tmSelection;
    // Saves which lines were shown before clearing them; the 0x40 added to every answer tells the
    // canvas to look.
    hideSnapLines();
    return result | 0x40;
}
