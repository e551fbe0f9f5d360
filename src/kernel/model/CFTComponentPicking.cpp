// The base answers of the editing view's questions to a component: what is
// hit, which handle is grabbed and how it drags the frame, which cursor
// rectangles the frame offers and whether a rubber band touches it.

#include "kernel/model/CFTComponent.h"

#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/PlatformGeometry.h"
#include "kernel/model/RotationCursors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct Point {
    double x;
    double y;
};

// The four corners of a frame turned by angle about its centre, in the
// order (x, y), (x + w, y), (x + w, y + h), (x, y + h).
std::array<Point, 4> turnedFrameCorners(double x, double y, double w, double h, double angle)
{
    const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry({ FTMakeRect(x, y, w, h), angle });
    return { { { n.p0.x, n.p0.y }, { n.p1.x, n.p1.y }, { n.p2.x, n.p2.y }, { n.p3.x, n.p3.y } } };
}

// The comparisons are strict, so a point on an edge counts as outside and a rectangle without
// width or height contains no point.
bool strictlyInside(const Point& p, double minX, double minY, double maxX, double maxY)
{
    return minX < p.x && p.x < maxX && minY < p.y && p.y < maxY;
}

// Twice the signed area of the triangle o, a, b: the sign tells on which side of the line o-a the
// point b lies, and zero means the three are in line. With o (0, 0) and a (1, 0), b (0, 1) gives 1
// and b (0, -1) gives -1.
double cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the segments a-b and c-d cross each other at a point inside both:
// each segment's ends lie strictly on opposite sides of the other.
bool properlyCross(const Point& a, const Point& b, const Point& c, const Point& d)
{
    // A shared end or an overlap along one line makes a product zero, so segments that merely
    // touch do not count as crossing.
    return cross(a, b, c) * cross(a, b, d) < 0.0 && cross(c, d, a) * cross(c, d, b) < 0.0;
}

// half is half the side: centre (10, 20) with half 3 gives origin (7, 17) and size 6 by 6.
SRect squareAround(double cx, double cy, double half)
{
    return { cx - half, cy - half, 2.0 * half, 2.0 * half };
}

bool isRotationType(cursorType type)
{
    return (int(type) & cuRotateFlag) != 0;
}

} // namespace

// ---- Hit tests --------------------------------------------------------------

CFTComponent* CFTComponent::PickMe(double x, double y, bool&, double tolerance, actionType& action, int)
{
    const double ox = GetOriginX();
    const double oy = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    // This outer check is needed because the border test below measures distances to endless
    // lines; without it a point far along an edge's extension would count as a hit.
    if (!(y > oy - tolerance && x > ox - tolerance && oy + h + tolerance > y && ox + w + tolerance > x))
        return nullptr;
    // Only a band of tolerance on either side of each edge is hit, not the interior. For a frame
    // at (0, 0) of 100 by 50 and tolerance 3, (50, 2) and (50, 52) hit while (50, 25) misses.
    const bool onBorder = std::abs(x - ox) < tolerance || std::abs(y - oy) < tolerance
        || std::abs(x - (ox + w)) < tolerance || std::abs(y - (oy + h)) < tolerance;
    if (!onBorder)
        return nullptr;
    // The action is written only on a hit; after a miss the caller's value stands.
    action = atSelectionMargin;
    return this;
}

CFTComponent* CFTComponent::TestMe(double x, double y, bool& selected, double tolerance)
{
    // Callers of TestMe want no action, so the one PickMe reports goes into a local that is thrown
    // away.
    actionType scratch = atNone;
    return PickMe(x, y, selected, tolerance, scratch, 0);
}

CFTComponent* CFTComponent::PickMyRect(
    double x, double y, double, double, bool& selected, double tolerance, actionType& action, int modifierFlags)
{
    // The qualified call pins the border test of this class, whatever a derived class puts in
    // PickMe's place; the two unnamed numbers play no part.
    return CFTComponent::PickMe(x, y, selected, tolerance, action, modifierFlags);
}

CFTComponent* CFTComponent::PickSubComponent(double, double, bool&, double, actionType&, int)
{
    return nullptr;
}

bool CFTComponent::PickText(double, double, double)
{
    return false;
}

bool CFTComponent::isIntersectRect(double x1, double y1, double x2, double y2)
{
    // The band may be dragged in any direction, so its two corners are put in order first.
    const double minX = std::min(x1, x2);
    const double maxX = std::max(x1, x2);
    const double minY = std::min(y1, y2);
    const double maxY = std::max(y1, y2);
    const double ox = GetOriginX();
    const double oy = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();

    if (GetAngle() == 0.0) {
        const Point frame[4] = { { ox, oy }, { ox + w, oy }, { ox, oy + h }, { ox + w, oy + h } };
        for (const Point& p : frame)
            if (strictlyInside(p, minX, minY, maxX, maxY))
                return true;
        // Catches a band that begins or ends inside the frame, including one lying wholly within
        // it, which contains no frame corner.
        const Point band[4] = { { minX, minY }, { maxX, minY }, { minX, maxY }, { maxX, maxY } };
        for (const Point& p : band)
            if (strictlyInside(p, ox, oy, ox + w, oy + h))
                return true;
        // A band can cross the frame like a plus sign with no corner of either inside the other:
        // frame (0, 0) of 100 by 50, band x from -10 to 110 and y from 20 to 30. Testing minY
        // alone is enough, because a band with only maxY inside the frame's height would already
        // hold the frame corners at oy. The next test does the same for a tall band.
        if (minX < ox && ox + w < maxX && oy < minY && minY < oy + h)
            return true;
        if (minY < oy && oy + h < maxY && ox < minX && minX < ox + w)
            return true;
        return false;
    }

    const std::array<Point, 4> corners = turnedFrameCorners(ox, oy, w, h, GetAngle());
    for (const Point& p : corners)
        if (strictlyInside(p, minX, minY, maxX, maxY))
            return true;
    // Here the corners must run round the outline, unlike in the branch above, because neighbours
    // band[j] and band[(j + 1) % 4] are taken as edges. Each of the four frame edges is then tried
    // against each of the four band edges.
    const Point band[4] = { { minX, minY }, { maxX, minY }, { maxX, maxY }, { minX, maxY } };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (properlyCross(corners[size_t(i)], corners[size_t((i + 1) % 4)], band[j], band[(j + 1) % 4]))
                return true;
    return false;
}

// ---- Handles ----------------------------------------------------------------

int CFTComponent::PickMyDot(double x, double y, double tolerance)
{
    return PickDot(x, y, tolerance, GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY());
}

// The result is a column (4, 8 or 12 for x at ox, the middle, or ox + width) plus a row (1, 2 or 3
// for y at oy, the middle, or oy + height). So 5 is the corner at the origin, 14 the middle of the
// far side and 0 no handle. ChangeBoundWithDot relies on these codes.
int CFTComponent::PickDot(double x, double y, double tolerance, double ox, double oy, double width, double height)
{
    int column = 0;
    // The outer positions are tried before the middle, so on a frame small enough for the ranges
    // to overlap a corner wins over a side's midpoint.
    if (std::abs(x - ox) < tolerance)
        column = 4;
    else if (std::abs(x - (ox + width)) < tolerance)
        column = 12;
    else if (std::abs(x - (ox + width * 0.5)) < tolerance)
        column = 8;
    int row = 0;
    // The middle row is refused when the column is the middle one, so the centre of the frame is
    // no handle and code 10 does not occur.
    if (std::abs(y - oy) < tolerance)
        row = 1;
    else if (std::abs(y - (oy + height)) < tolerance)
        row = 3;
    else if (column != 8 && std::abs(y - (oy + height * 0.5)) < tolerance)
        row = 2;
    return column && row ? column + row : 0;
}

void CFTComponent::ChangeBoundWithDot(
    int& dot, double dx, double dy, double& x, double& y, double& width, double& height, bool normalise)
{
    // Handles in the column at x move the origin and take the same amount off the width, so the
    // opposite edge stays put: x 10, width 100 and dx 20 give x 30, width 80, with the far edge
    // still at 110. Codes 9 and 11 leave the width alone, as 6 and 14 leave the height in the
    // second switch.
    switch (dot) {
    case 5:
    case 6:
    case 7:
        x += dx;
        width -= dx;
        break;
    case 13:
    case 14:
    case 15:
        width += dx;
        break;
    default:
        break;
    }
    switch (dot) {
    case 5:
    case 9:
    case 13:
        y += dy;
        height -= dy;
        break;
    case 7:
    case 11:
    case 15:
        height += dy;
        break;
    default:
        break;
    }
    // Without normalise, a handle dragged past the opposite edge leaves a negative width or height
    // for the caller.
    if (!normalise)
        return;
    if (width < 0.0) {
        // Flipping bit 8 swaps columns 4 and 12, so the handle keeps its identity under the
        // pointer. Dragging dot 5 by 30 on a frame with x 0 and width 10 gives x 30, width -20;
        // that becomes dot 13, x 10, width 20. x has to be worked out before the width changes
        // sign.
        dot ^= 8;
        x = std::min(x, x + width);
        width = -width;
    }
    if (height < 0.0) {
        // Bit 2 swaps rows 1 and 3, for example 5 with 7 or 13 with 15.
        dot ^= 2;
        y = std::min(y, y + height);
        height = -height;
    }
}

// dot is passed by reference because a drag across the opposite edge changes which handle is held;
// the caller must use the updated code for its next step.
void CFTComponent::MoveDot(int& dot, double dx, double dy, const CFTACoreView*)
{
    double x = GetOriginX();
    double y = GetOriginY();
    double w = GetSizeX();
    double h = GetSizeY();
    ChangeBoundWithDot(dot, dx, dy, x, y, w, h, true);
    SetOrigin(x, y);
    SetSize(w, h);
}

void CFTComponent::ModifyVectorForConstrain(int, double*, double*, int) { }

// ---- Cursor rectangles ------------------------------------------------------

int CFTComponent::getCursorRectsByType(cursorType type, SRect* rects, double half, double x, double y, double width,
    double height, double angle, pointsOfRectForCursorRects points)
{
    // The caller supplies the room: two squares for a resize type, and up to twelve for a rotation
    // type, three at each of four corners.
    if (!rects)
        return 0;
    int count = 0;
    const double cx = x + width * 0.5;
    const double cy = y + height * 0.5;
    // Resize squares are placed on the level frame, ignoring angle; the overload without a frame
    // turns them afterwards.
    switch (type) {
    case cuResizeV:
        rects[count++] = squareAround(cx, y, half);
        rects[count++] = squareAround(cx, y + height, half);
        break;
    case cuResizeH:
        rects[count++] = squareAround(x, cy, half);
        rects[count++] = squareAround(x + width, cy, half);
        break;
    case cuResizeD1:
        rects[count++] = squareAround(x, y, half);
        rects[count++] = squareAround(x + width, y + height, half);
        break;
    case cuResizeD2:
        rects[count++] = squareAround(x + width, y, half);
        rects[count++] = squareAround(x, y + height, half);
        break;
    default:
        break;
    }
    if (!isRotationType(type))
        return count;

    // Rotation squares start from corners that are already turned, so they must not be turned a
    // second time.
    const std::array<Point, 4> corners = turnedFrameCorners(x, y, width, height, angle);
    const NSPoint centre { float(cx), float(cy) };
    for (int i = 0; i < 4; ++i) {
        const bool wanted = points == prAllCorners || (points == prCorners0And2 && i % 2 == 0)
            || (points == prCorners1And3 && i % 2 == 1);
        if (!wanted)
            continue;
        const Point& corner = corners[size_t(i)];
        // The direction from the centre to the turned corner decides its cursor, so which corners
        // answer to a given type changes as the frame turns.
        if (lookRotateCursorByAngle(FTAngleOfVector(FTMakePoint(cx, cy), FTMakePoint(corner.x, corner.y))) != type)
            continue;
        // The three squares of the ring around the corner that lie farthest
        // from the centre, outside the frame.
        QList<NSRect> squares = buildNearestSquares(NSPoint { float(corner.x), float(corner.y) }, float(2.0 * half));
        std::stable_sort(squares.begin(), squares.end(), [&](const NSRect& a, const NSRect& b) {
            return sortFunctionDistanceCenterRectFromPoint(a, b, centre) < 0;
        });
        // Takes the last three after sorting by distance, which relies on the list holding at
        // least three squares. The stable sort keeps squares at equal distance in the order they
        // were built.
        for (qsizetype k = squares.size() - 3; k < squares.size(); ++k) {
            const NSRect& r = squares[k];
            rects[count++] = { r.origin.x, r.origin.y, r.size.width, r.size.height };
        }
    }
    return count;
}

int CFTComponent::getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points)
{
    // At 80 degrees the distance to a quarter turn is 10, below 45, so types are swapped; at 30 or
    // 180 degrees it is 60 or 90 and they stay. Taking the absolute angle treats both turning
    // directions alike.
    const double angle = GetAngle();
    // Turned nearer to a quarter turn than to level, the frame's width runs
    // up the screen: the resize directions trade places.
    if (angle != 0.0 && std::abs(std::numbers::pi / 2.0 - std::abs(angle)) < std::numbers::pi / 4.0) {
        // At a quarter turn, a request for cuResizeH fetches the squares of cuResizeV at the
        // middles of the edges y and y + height; the turn below then carries them to the sides on
        // screen.
        switch (type) {
        case cuResizeH:
            type = cuResizeV;
            break;
        case cuResizeV:
            type = cuResizeH;
            break;
        case cuResizeD1:
            type = cuResizeD2;
            break;
        case cuResizeD2:
            type = cuResizeD1;
            break;
        default:
            break;
        }
    }
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    const int count = getCursorRectsByType(type, rects, half, x, y, w, h, angle, points);
    if (angle != 0.0 && !isRotationType(type)) {
        const double cx = x + w * 0.5;
        const double cy = y + h * 0.5;
        for (int i = 0; i < count; ++i) {
            SRect& r = rects[i];
            double mx = r.x + r.width * 0.5;
            double my = r.y + r.height * 0.5;
            // Only each square's centre is turned about the frame's centre; the square itself
            // keeps its size and stays level, as an SRect has no angle.
            rotatePoint(&mx, &my, angle, cx, cy);
            r.x = mx - r.width * 0.5;
            r.y = my - r.height * 0.5;
        }
    }
    return count;
}

// ---- Drop targets -----------------------------------------------------------

void CFTComponent::MarkAsDropDestination(bool) { }

bool CFTComponent::IsDropDestination() const
{
    return false;
}

void CFTComponent::MarkAsDropDestination(bool flag, double, double)
{
    // The two extra numbers are ignored here, so this form acts just like the one with the flag
    // alone.
    MarkAsDropDestination(flag);
}
