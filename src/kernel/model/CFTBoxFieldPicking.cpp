// How a basic shape answers the editing view: hits by its outline, the
// rubber band, cursor rectangles, handle drags and their constraints. The
// four lines have rules of their own throughout.

#include "kernel/model/CFTBoxField.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/FTLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Tested as a bit mask, so other modifiers held at the same time do not disturb it.
constexpr int kShiftFlag = 0x20000;
constexpr compType kMoon = compType(29);

struct Corner {
    double x;
    double y;
};

// The angle is in radians. True between 45 and 135 degrees in either direction: at 60 degrees the
// distance to a quarter turn is 30, which is below 45.
bool nearerToQuarterTurn(double angle)
{
    return angle != 0.0 && std::abs(std::numbers::pi / 2.0 - std::abs(angle)) < std::numbers::pi / 4.0;
}

} // namespace

// ---- Hit tests --------------------------------------------------------------

CFTComponent* CFTBoxField::hitTest(
    double px, double py, bool selected, double tolerance, actionType& action, bool borderRule)
{
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();

    // The base is called by its qualified name, because the virtual PickMe would come back here
    // and turn the point a second time. The flag is a local copy, so whatever the base does to it
    // does not reach the caller.
    if (borderRule && mType == ctRectangle && !mbFilled) {
        // The inside of an unfilled rectangle lets clicks through.
        if (!CFTComponent::PickMe(px, py, selected, tolerance, action, 0))
            return nullptr;
        action = atPick;
        return this;
    }

    if (isLine()) {
        const LineEnds e = lineEnds();
        // Thick lines can be hit across their full width and thin ones stay reachable: a pen of 10
        // with tolerance 3 reaches 5 units, a pen of 1 reaches 3.
        const double reach = std::max(0.5 * mOutlinePen.mWidth, tolerance);
        if (IsPointInRect(px, py, e.x1, e.y1, e.x2, e.y2, reach))
            return this;
    } else {
        CDDDrawer drawer(false);
        QPainterPath outline = GetPath(&drawer);
        // The path comes unmirrored, so the frame and the flips are passed along for the test.
        if (drawer.IsPointInPath(&outline, px, py, x, y, w, h, _flipX, _flipY)) {
            action = atPick;
            return this;
        }
        // A crescent thinner than about a tenth of its height is too thin to
        // aim at: its whole frame counts.
        if (mType == kMoon && mdCurveRadius > 0.7 && x < px && px < x + w && y < py && py < y + h) {
            action = atPick;
            return this;
        }
    }

    // Tried after the outline has missed, so a hit on the shape itself takes precedence over its
    // frame. The separate variable leaves the caller's action alone unless the border is really
    // hit.
    if (selected) {
        actionType border = atNone;
        if (CFTComponent::PickMe(px, py, selected, tolerance, border, 0)) {
            action = atSelectionMargin;
            return this;
        }
    }
    return nullptr;
}

CFTComponent* CFTBoxField::PickMe(double px, double py, bool& selected, double tolerance, actionType& action, int)
{
    // The parameters are copies, so the turn does not affect the caller. hitTest expects the point
    // in the frame's axes.
    if (mdAngle != 0.0)
        rotatePoint(&px, &py, -mdAngle, GetOriginX() + GetSizeX() * 0.5, GetOriginY() + GetSizeY() * 0.5);
    return hitTest(px, py, selected, tolerance, action, true);
}

CFTComponent* CFTBoxField::TestMe(double px, double py, bool& selected, double tolerance)
{
    if (mdAngle != 0.0)
        rotatePoint(&px, &py, -mdAngle, GetOriginX() + GetSizeX() * 0.5, GetOriginY() + GetSizeY() * 0.5);
    // hitTest needs somewhere to write the action, which this test has no way to return.
    actionType scratch = atNone;
    return hitTest(px, py, selected, tolerance, scratch, false);
}

bool CFTBoxField::isIntersectRect(double x1, double y1, double x2, double y2)
{
    if (!isLine())
        return CFTComponent::isIntersectRect(x1, y1, x2, y2);

    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    const double cx = x + w * 0.5;
    const double cy = y + h * 0.5;
    const double p = mOutlinePen.mWidth;
    // atan(h / w) for a frame of positive size, and level for none.
    const double theta = std::atan2(h, w);
    // The offset (a, -b) is perpendicular to the main diagonal and half a pen long. For a frame 30
    // by 40 and a pen of 10, the sine is 0.8 and the cosine 0.6, so a is 4 and b is 3: the length
    // is 5, and 30 * 4 - 40 * 3 is 0.
    const double a = 0.5 * p * std::sin(theta);
    const double b = 0.5 * p * std::cos(theta);

    // The segment widened to the pen: corners A, C, B, D around it.
    std::array<Corner, 4> q;
    if (mType == compType(36))
        q = { { { x, cy - p / 2 }, { x + w, cy - p / 2 }, { x + w, cy + p / 2 }, { x, cy + p / 2 } } };
    else if (mType == compType(37))
        q = { { { cx - p / 2, y }, { cx + p / 2, y }, { cx + p / 2, y + h }, { cx - p / 2, y + h } } };
    else if (liesOnMainDiagonal())
        q = { { { x + a, y - b }, { x + w + a, y + h - b }, { x + w - a, y + h + b }, { x - a, y + b } } };
    else
        q = { { { x - a, y + h - b }, { x + w - a, y - b }, { x + w + a, y + b }, { x + a, y + h + b } } };
    // Turned after widening, so the outline keeps its pen width at any angle.
    if (mdAngle != 0.0)
        for (Corner& c : q)
            rotatePoint(&c.x, &c.y, mdAngle, cx, cy);
    const Corner& A = q[0];
    const Corner& C = q[1];
    const Corner& B = q[2];
    const Corner& D = q[3];

    // The band may be dragged in any direction, so its corners are sorted first.
    const double minX = std::min(x1, x2);
    const double maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2);
    const double maxY = std::max(y1, y2);
    double qMinX = A.x, qMaxX = A.x, qMinY = A.y, qMaxY = A.y;
    for (const Corner& c : q) {
        qMinX = std::min(qMinX, c.x);
        qMaxX = std::max(qMaxX, c.x);
        qMinY = std::min(qMinY, c.y);
        qMaxY = std::max(qMaxY, c.y);
    }
    // Cheap rejection by bounding boxes; boxes that merely touch go on to the exact tests.
    if (maxX < qMinX || qMaxX < minX || maxY < qMinY || qMaxY < minY)
        return false;
    // Also covers a line lying wholly inside the band, where no edges would cross.
    for (const Corner* c : { &A, &B, &C, &D })
        if (minX < c->x && c->x < maxX && minY < c->y && c->y < maxY)
            return true;

    const Corner band[4] = { { minX, minY }, { maxX, minY }, { maxX, maxY }, { minX, maxY } };
    const std::array<std::pair<const Corner*, const Corner*>, 4> edges
        = { { { &A, &C }, { &C, &B }, { &B, &D }, { &D, &A } } };
    // Finds a line that passes through the band with its corners outside, by testing the four band
    // sides against the four outline edges.
    for (int i = 0; i < 4; ++i) {
        const Corner& r1 = band[i];
        const Corner& r2 = band[(i + 1) % 4];
        for (const auto& [e1, e2] : edges)
            if (IsLinesIntersected(r1.x, r1.y, r2.x, r2.y, e1->x, e1->y, e2->x, e2->y))
                return true;
    }
    return false;
}

// ---- Cursor rectangles ------------------------------------------------------

int CFTBoxField::getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects)
{
    if (!isLine())
        return CFTComponent::getCursorRectsByType(type, rects, half, prAllCorners);

    if ((int(type) & cuRotateFlag) != 0) {
        // Rotation squares only at the two corners the line joins.
        bool mainDiagonal = _flipX == _flipY;
        // For horizontal and vertical lines liesOnMainDiagonal has no meaning, so the flips alone
        // choose their corner pair.
        if (mType == ctLeftDiagonalLine || mType == ctLastBasicShape)
            mainDiagonal = liesOnMainDiagonal();
        return CFTComponent::getCursorRectsByType(type, rects, half, mainDiagonal ? prCorners0And2 : prCorners1And3);
    }
    if (mType != ctLeftDiagonalLine && mType != ctLastBasicShape)
        return 0;
    cursorType seen = type;
    // The requested cursor is a direction on the page. Near a quarter turn the diagonals trade
    // places: a main-diagonal line turned by 60 degrees answers to cuResizeD2, which is mapped
    // back to cuResizeD1 here. The base still gets the type as requested.
    if (nearerToQuarterTurn(mdAngle)) {
        if (seen == cuResizeD1)
            seen = cuResizeD2;
        else if (seen == cuResizeD2)
            seen = cuResizeD1;
    }
    const cursorType own = liesOnMainDiagonal() ? cuResizeD1 : cuResizeD2;
    if (seen != own)
        return 0;
    return CFTComponent::getCursorRectsByType(type, rects, half, prAllCorners);
}

// ---- Handle drags -----------------------------------------------------------

void CFTBoxField::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    const double angle = mdAngle;
    // The drag is a vector, not a point, so it turns about (0, 0) and not about the centre.
    if (angle != 0.0)
        rotatePoint(&dx, &dy, -angle, 0.0, 0.0);
    // The centre has to be read before the base call, which changes the frame.
    const double cx0 = GetOriginX() + GetSizeX() * 0.5;
    const double cy0 = GetOriginY() + GetSizeY() * 0.5;
    const int before = dot;
    CFTComponent::MoveDot(dot, dx, dy, view);
    if (dot != before) {
        // Dragged through itself, the shape is mirrored rather than
        // inverted.
        if ((dot & 8) != (before & 8))
            setFlipX(!IsFlipX());
        if ((dot & 2) != (before & 2))
            setFlipY(!IsFlipY());
    }
    // Resizing moves the centre the frame is turned about, so the opposite handle would jump.
    // Turning the new centre about the old one cancels this. At a half turn, a frame from 0 to 100
    // widened to 120 has its centre moved from 50 to 60; it is put at 40, and the left handle
    // still shows at 100.
    if (angle != 0.0) {
        const double w = GetSizeX();
        const double h = GetSizeY();
        double ncx = GetOriginX() + w * 0.5;
        double ncy = GetOriginY() + h * 0.5;
        rotatePoint(&ncx, &ncy, angle, cx0, cy0);
        SetOrigin(ncx - w * 0.5, ncy - h * 0.5);
    }
}

void CFTBoxField::ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags)
{
    if (!dx || !dy)
        return;
    // Sums the raw drag, before any constraint and before the early returns, so the wanted handle
    // position stays right when Shift is pressed or released midway.
    mdDotX += *dx;
    mdDotY += *dy;
    if ((modifierFlags & kShiftFlag) != 0) {
        if (mType == ctLeftDiagonalLine)
            constrainLine(dot, *dx, *dy);
        return;
    }
    if (mLastOperDot == 0)
        return;
    if (mType == ctLastBasicShape)
        constrainLine(dot, *dx, *dy);
    else if (!isLine())
        constrainProportionally(dot, *dx, *dy);
}

void CFTBoxField::constrainProportionally(int dot, double& dx, double& dy) const
{
    // Side handles change one dimension and stay free.
    if (dot != 5 && dot != 7 && dot != 13 && dot != 15)
        return;
    const double w0 = mdLastSizeX;
    const double h0 = mdLastSizeY;
    // A shape that started without width or height has no proportions to
    // keep.
    if (w0 == 0.0 || h0 == 0.0)
        return;
    // Proportions belong to the frame's axes, so the vector is turned in here and turned back at
    // the end.
    if (mdAngle != 0.0)
        rotatePoint(&dx, &dy, -mdAngle, 0.0, 0.0);
    // At the top-right and bottom-left corners, growing means opposite signs in x and y. The
    // longer starting side leads: for 200 by 100, a dx of 20 gives a dy of 10 at handle 15 and -10
    // at handle 13.
    const double sign = dot == 13 || dot == 7 ? -1.0 : 1.0;
    if (w0 >= h0)
        dy = sign * h0 * dx / w0;
    else
        dx = sign * w0 * dy / h0;
    if (mdAngle != 0.0)
        rotatePoint(&dx, &dy, mdAngle, 0.0, 0.0);
}

void CFTBoxField::constrainLine(int dot, double& dx, double& dy) const
{
    double hx = 0.0, hy = 0.0;
    GetDotCoord(dot, &hx, &hy);
    // The distance from where the constrained handle is to where the unconstrained drag would have
    // put it, in page axes.
    const double ux = mdDotX - hx;
    const double uy = mdDotY - hy;

    double bx = GetOriginX();
    double by = GetOriginY();
    double bw = GetSizeX();
    double bh = GetSizeY();
    if (mdAngle != 0.0) {
        // The page-aligned box of the two ends, and which of its corners
        // the grabbed end now is.
        double ox = 0.0, oy = 0.0;
        // Inverting bits 8 and 2 names the opposite corner: 5 becomes 15 and 13 becomes 7.
        GetDotCoord(dot ^ 10, &ox, &oy);
        bx = std::min(hx, ox);
        by = std::min(hy, oy);
        bw = std::abs(hx - ox);
        bh = std::abs(hy - oy);
        if (hy > oy)
            dot |= 2;
        else if (hy < oy)
            dot &= ~2;
        if (hx > ox)
            dot |= 8;
        else if (hx < ox)
            dot &= ~8;
    }
    // ChangeBoundWithDot takes the handle and the box by reference, so the original code is kept
    // for the level and upright cases, which undo the old height or width.
    const int code = dot;
    int moved = dot;
    double nx = bx, ny = by, nw = bw, nh = bh;
    ChangeBoundWithDot(moved, ux, uy, nx, ny, nw, nh, true);

    const double r = nh != 0.0 ? nw / nh : 0.0;
    // Flatter than 2 to 1 snaps level: a box of 100 by 40 dragged by handle 15 to 120 by 50 has
    // ratio 2.4, so dy is -40 and the height closes to 0. A zero height lands here too, without a
    // division.
    if (nh == 0.0 || r > 2.0) {
        dy = (code & 2) ? -bh : bh;
        dx = ux;
    } else if (r < 0.5) {
        dx = (code & 8) ? -bw : bw;
        dy = uy;
    } else if (r > 1.0) {
        dy = (moved & 2) ? nw - bh : bh - nw;
        dx = (moved & 8) ? nw - bw : bw - nw;
    } else {
        dx = (moved & 8) ? nh - bw : bw - nh;
        dy = (moved & 2) ? nh - bh : bh - nh;
    }
}
