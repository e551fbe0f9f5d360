/*
 * Draws and edits a straight rule that runs along whichever of its two sizes is larger in
 * magnitude. Direction is not stored: drawing, picking, dots and cursor rectangles ask
 * isVertical() afresh, so it can flip while a drag changes the sizes. A creation drag runs through
 * StartOperation, MoveDot and EndOperation in that order, and the last one leaves a single
 * non-negative length with the other size zero. The visible line is mColor stroked with mPen.
 */
#include "kernel/model/CFTSeparator.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"

#include <algorithm>
#include <cmath>

CFTSeparator::CFTSeparator(CFTComponent*)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
}

// The stroke colour of the defaults goes in through the fill setter, because the line is the whole
// component. Null defaults leave the colour and pen as constructed.
CFTSeparator::CFTSeparator(double x, double y, double width, double height, CFTComponent* defaults)
    : CFTComponent(x, y, width, height)
{
    if (!defaults)
        return;
    SetFillColor(defaults->GetStrokeColor());
    mPen.mWidth = double(float(defaults->GetStrokeWidth()));
}

CFTSeparator::~CFTSeparator() = default;

bool CFTSeparator::isVertical() const
{
    // Signs are ignored, so 50 by -80 is vertical. Equal sizes, including zero by zero, count as
    // horizontal.
    return std::abs(GetSizeY()) > std::abs(GetSizeX());
}

bool CFTSeparator::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    // The base stores its own outline pen under the same key just before:
    // the rule's pen replaces it.
    CFTComponent::Serialize(archive, list);
    if (archive.IsStoring())
        archive.SetData("Pen Width", mPen);
    else
        archive.GetData("Pen Width", mPen);
    return true;
}

compType CFTSeparator::getType() const
{
    return ctSeparator;
}

int CFTSeparator::getClassID() const
{
    return ciSeparator;
}

void CFTSeparator::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface*, bool, bool, bool)
{
    if (!drawer)
        return;
    const double x = GetOriginX();
    const double y = GetOriginY();
    if (isVertical())
        drawer->StrokeLine(x, y, x, y + GetSizeY(), &mColor, &mPen, 0.0);
    else
        drawer->StrokeLine(x, y, x + GetSizeX(), y, &mColor, &mPen, 0.0);
}

void CFTSeparator::DrawWithBleeds(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, double bleed,
    double x, double y, double width, double height, bool highlighted, bool flag5, bool flag6)
{
    const double ox = mdOriginX, oy = mdOriginY, w = mdSizeX, h = mdSizeY;
    // Direction is read before the bleed adjustment, which may change the sizes it depends on. The
    // axis across the rule then gets its saved values back, so only the lengthwise extent can
    // differ.
    const bool vertical = isVertical();
    MakeBleedCompatible(bleed, x, y, width, height);
    if (vertical) {
        mdOriginX = ox;
        mdSizeX = w;
    } else {
        mdOriginY = oy;
        mdSizeY = h;
    }
    Draw(drawer, flag, container, highlighted, flag5, flag6);
    // The adjusted geometry serves this one drawing pass and must not stay in the model.
    mdOriginX = ox;
    mdOriginY = oy;
    mdSizeX = w;
    mdSizeY = h;
    invalidateCaches();
}

void CFTSeparator::DrawSelection(CDDDrawer* drawer, const CFTACoreView* view)
{
    if (!drawer || !view)
        return;
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double ex = isVertical() ? x : x + GetSizeX();
    const double ey = isVertical() ? y + GetSizeY() : y;
    // The drawer carries the view's scale: the dots keep their device size.
    const double scale = std::isfinite(drawer->mdScale) && drawer->mdScale > 0.0 ? drawer->mdScale : 1.0;
    // Dividing by the scale cancels the zoom: at scale 3 the side is 1.5 units, still 4.5 on the
    // device.
    const double side = 4.5 / scale;
    drawer->DrawDot(x - side * 0.5, y - side * 0.5, side, side);
    drawer->DrawDot(ex - side * 0.5, ey - side * 0.5, side, side);
}

void CFTSeparator::GetDrawRect(double* x1, double* y1, double* x2, double* y2, bool, bool) const
{
    const double p = double(float(mPen.mWidth));
    const double x = GetOriginX();
    const double y = GetOriginY();
    if (x1)
        *x1 = x - 0.5 * p;
    if (y1)
        *y1 = y - 0.5 * p;
    if (x2)
        *x2 = std::max(x + GetSizeX() + p, 1.0);
    if (y2)
        *y2 = std::max(y + GetSizeY() + p, 1.0);
}

CFTComponent* CFTSeparator::PickMe(double px, double py, bool&, double tolerance, actionType&, int)
{
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    GetDrawRect(&left, &top, &right, &bottom, false, false);
    // Across the rule the slack is at least the pen width; along it only the tolerance counts. A
    // vertical rule at x 10 with pen 2 and tolerance 6 spans 9 to 12, widened to 6 to 15.
    const double m = std::max(mPen.mWidth, tolerance);
    double rx = 0.0, ry = 0.0, rw = 0.0, rh = 0.0;
    if (isVertical()) {
        rx = left - m / 2.0;
        ry = top - tolerance / 2.0;
        rw = right - left + m;
        rh = bottom - top + tolerance;
    } else {
        rx = left - tolerance / 2.0;
        ry = top - m / 2.0;
        rw = right - left + tolerance;
        rh = bottom - top + m;
    }
    // The platform's point-in-rectangle test, in its single precision:
    // minimum edges inside, maximum edges outside.
    const float fx = float(px), fy = float(py);
    const float minX = float(rx), minY = float(ry);
    const bool inside = fx >= minX && fx < minX + float(rw) && fy >= minY && fy < minY + float(rh);
    return inside ? this : nullptr;
}

int CFTSeparator::PickMyDot(double px, double py, double tolerance)
{
    const double x = GetOriginX();
    const double y = GetOriginY();
    // The start is tested first, so it wins when a short rule has both ends within tolerance.
    if (std::abs(px - x) < tolerance && std::abs(py - y) < tolerance)
        return isVertical() ? 9 : 6;
    if (std::abs(px - (x + GetSizeX())) < tolerance && std::abs(py - (y + GetSizeY())) < tolerance)
        return isVertical() ? 11 : 14;
    return 0;
}

int CFTSeparator::getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects)
{
    // The caller's array needs room for two rectangles, one centred on each end.
    const cursorType own = isVertical() ? cuResizeV : cuResizeH;
    if (!rects || type != own)
        return 0;
    const double x = GetOriginX();
    const double y = GetOriginY();
    rects[0] = { x - half, y - half, 2.0 * half, 2.0 * half };
    rects[1] = { x + GetSizeX() - half, y + GetSizeY() - half, 2.0 * half, 2.0 * half };
    return 2;
}

void CFTSeparator::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    // During creation the dot number is ignored: the origin stays put and sizes may go negative
    // until EndOperation.
    if (!mbDragging) {
        CFTComponent::MoveDot(dot, dx, dy, view);
        return;
    }
    mdSizeX += dx;
    mdSizeY += dy;
    invalidateCaches();
}

void CFTSeparator::StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int)
{
    if (mode == omPressedCreate || mode == omCreating)
        mbDragging = true;
    CFTComponent::StartOperation(mode, view, modifierFlags, 0);
}

void CFTSeparator::EndOperation(operMode mode)
{
    CFTComponent::EndOperation(mode);
    // This matches the isVertical() test, so the direction shown during the drag is kept. From x
    // 100, a drag of -80 by 5 becomes origin 20, width 80, height 0.
    if (std::abs(mdSizeY) > std::abs(mdSizeX))
        mdSizeX = 0.0;
    else
        mdSizeY = 0.0;
    if (mdSizeX < 0.0) {
        mdOriginX += mdSizeX;
        mdSizeX = -mdSizeX;
    }
    if (mdSizeY < 0.0) {
        mdOriginY += mdSizeY;
        mdSizeY = -mdSizeY;
    }
    mbDragging = false;
    invalidateCaches();
}

bool CFTSeparator::IsStroked() const
{
    return true;
}

float CFTSeparator::GetStrokeWidth() const
{
    return float(mPen.mWidth);
}

void CFTSeparator::SetLineWidth(double width)
{
    mPen.mWidth = width;
}

lineStyle CFTSeparator::GetLineStyle() const
{
    return lineStyle(mPen.mStyle);
}

void CFTSeparator::SetLineStyle(lineStyle style)
{
    invalidateShadow();
    mPen.mStyle = int(style);
}
