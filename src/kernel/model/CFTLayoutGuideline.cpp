/*
 * Implements a single straight guide line, described by its direction and one coordinate: x for a
 * vertical line, y for a horizontal one. Snapping, picking, drawing, cursor areas and moving all
 * choose the axis by the type and then work with that coordinate. The lock stops picking, moving
 * and cursor areas and changes the colour, but leaves snapping untouched. StartOperation() is to
 * be called before a series of Move() calls if the starting position is wanted later.
 */
#include "kernel/model/CFTLayoutGuideline.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"

#include <QPainter>

#include <cmath>

namespace {

// Answered as the snap limit on the axis along which a guideline runs and so has no position of
// its own.
constexpr float kFar = 1e6f;

} // namespace

CFTLayoutGuideline::CFTLayoutGuideline() = default;

CFTLayoutGuideline::CFTLayoutGuideline(guidelineType type, double position)
    : mType(type)
    , mdPosition(position)
{
}

CFTLayoutGuideline::~CFTLayoutGuideline() = default;

// A vertical guideline at 120 answers 1 and the value 120 for X, and 0 for Y. With null only the
// count is answered; with a result of 0 the buffer is not written.
int CFTLayoutGuideline::snapValue(guidelineType wanted, float* values) const
{
    if (!mbSnapping || mType != wanted)
        return 0;
    if (values)
        values[0] = float(mdPosition);
    return 1;
}

int CFTLayoutGuideline::getXSnapArrayFrom(float* values) const
{
    return snapValue(gtVertical, values);
}

int CFTLayoutGuideline::getYSnapArrayFrom(float* values) const
{
    return snapValue(gtHorizontal, values);
}

int CFTLayoutGuideline::getXSnapArrayTo(float* values) const
{
    return getXSnapArrayFrom(values);
}

int CFTLayoutGuideline::getYSnapArrayTo(float* values) const
{
    return getYSnapArrayFrom(values);
}

// A horizontal guideline has no x and answers the far value. The minimum and maximum coincide
// because a line has no extent across itself.
float CFTLayoutGuideline::getMinSnapXFrom() const
{
    return mType == gtHorizontal ? kFar : float(mdPosition);
}

float CFTLayoutGuideline::getMaxSnapXFrom() const
{
    return getMinSnapXFrom();
}

float CFTLayoutGuideline::getMinSnapYFrom() const
{
    return mType == gtVertical ? kFar : float(mdPosition);
}

float CFTLayoutGuideline::getMaxSnapYFrom() const
{
    return getMinSnapYFrom();
}

float CFTLayoutGuideline::getMinSnapXTo() const
{
    return getMinSnapXFrom();
}

float CFTLayoutGuideline::getMaxSnapXTo() const
{
    return -getMaxSnapXFrom();
}

float CFTLayoutGuideline::getMinSnapYTo() const
{
    return getMinSnapYFrom();
}

float CFTLayoutGuideline::getMaxSnapYTo() const
{
    return -getMaxSnapYFrom();
}

int CFTLayoutGuideline::getClassID() const
{
    return ciLayoutGuideline;
}

void CFTLayoutGuideline::Lock()
{
    mbLocked = true;
}

void CFTLayoutGuideline::Unlock()
{
    mbLocked = false;
}

bool CFTLayoutGuideline::isLocked() const
{
    return mbLocked;
}

CFTLayoutGuideline* CFTLayoutGuideline::PickMe(double x, double y, bool&, double tolerance, actionType&, int)
{
    if (mbLocked)
        return nullptr;
    // Only the distance across the line counts, as it has no ends. At 100 with tolerance 3, a
    // point at 102.5 hits and one at 103 does not, because the comparison is strict.
    const double distance = std::abs((mType == gtVertical ? x : y) - mdPosition);
    return distance < tolerance ? this : nullptr;
}

void CFTLayoutGuideline::Draw(
    CDDDrawer* drawer, double x, double y, double width, double height, bool, bool, bool lockedLook)
{
    if (!drawer)
        return;
    const CDDColor color = mbLocked || lockedLook ? CDDColor::propertyLockedLayoutGuidelineColor()
                                                  : CDDColor::propertyUnlockedLayoutGuidelineColor();
    // Dividing by the scale keeps the line equally thick on screen: thickness 1 becomes 0.5 at
    // scale 2. A scale that is zero, negative or not finite counts as 1, so the width stays
    // usable.
    const double scale = drawer->mdScale > 0.0 && std::isfinite(drawer->mdScale) ? drawer->mdScale : 1.0;
    const float lineWidth = float(mdThickness / scale);
    QPainter* painter = drawer->painter();
    if (painter)
        painter->save();
    if (mType == gtVertical)
        drawer->peAxisLine(
            CDDDrawer::axisY, float(y), 0, 0, float(y + height), 0, 0, float(mdPosition), lineWidth, &color);
    else if (mType == gtHorizontal)
        drawer->peAxisLine(
            CDDDrawer::axisX, float(x), 0, 0, float(x + width), 0, 0, float(mdPosition), lineWidth, &color);
    if (painter)
        painter->restore();
}

// Answers the number of areas, 0 or 1; rect may be null when just the count is wanted.
int CFTLayoutGuideline::getCursorRectsByType(cursorType type, SRect* rect, double size, pointsOfRectForCursorRects)
{
    if (mbLocked)
        return 0;
    // The band is centred on the line: position 100, thickness 1 and size 6 give a start of 100 -
    // 0.5 - 3 = 96.5 and a width of 7, so it ends at 103.5.
    const double near = mdPosition - mdThickness / 2.0 - size / 2.0;
    SRect band;
    if (type == cuResizeH && mType == gtVertical)
        band = { near, -1e6, size + mdThickness, 2e6 };
    else if (type == cuResizeV && mType == gtHorizontal)
        band = { -1e6, near, 2e6, size + mdThickness };
    else
        return 0;
    if (rect)
        *rect = band;
    return 1;
}

// Move() leaves this value alone, so during a drag it can be compared with the current position.
void CFTLayoutGuideline::StartOperation(operMode, const CFTACoreView*, int, int)
{
    mdStartPosition = mdPosition;
}

void CFTLayoutGuideline::Move(double dx, double dy, const CFTACoreView*)
{
    if (mbLocked)
        return;
    // The steps add up, so dx and dy are the movement since the last call, not since the start.
    // The part along the line is ignored.
    mdPosition += mType == gtVertical ? dx : dy;
}

// Along its own direction the line gets a span of a million units either way. Each output pointer
// may be null.
void CFTLayoutGuideline::GetDrawRect(double* left, double* top, double* right, double* bottom, bool, bool) const
{
    double l = -1e6, t = -1e6, r = 1e6, b = 1e6;
    if (mType == gtVertical) {
        l = mdPosition - mdThickness / 2.0;
        r = mdPosition + mdThickness / 2.0;
    } else {
        t = mdPosition - mdThickness / 2.0;
        b = mdPosition + mdThickness / 2.0;
    }
    r = std::max(r, 1.0);
    b = std::max(b, 1.0);
    if (left)
        *left = l;
    if (top)
        *top = t;
    if (right)
        *right = r;
    if (bottom)
        *bottom = b;
}

bool CFTLayoutGuideline::Serialize(const CDDArchive& archive, std::vector<CFTLayoutGuideline*>*)
{
    if (archive.IsStoring()) {
        archive.SetClassID(getClassID());
        archive.SetData("Origin", mdPosition);
        archive.SetData("Locked", mbLocked);
        archive.SetData("Layout Guideline Type", int(mType));
        return true;
    }
    archive.GetData("Origin", &mdPosition);
    archive.GetData("Locked", &mbLocked);
    // Starts from the present type, which therefore stays when the archive has no such key. The
    // snapping flag and the thickness are not stored; a guideline made by SerializeFromArchive()
    // has their defaults.
    int type = int(mType);
    if (archive.GetData("Layout Guideline Type", &type))
        mType = guidelineType(type);
    return true;
}

// The list receives the same pointer that is returned, so the object must be deleted once, not
// through both.
CFTLayoutGuideline* CFTLayoutGuideline::SerializeFromArchive(
    const CDDArchive& archive, std::vector<CFTLayoutGuideline*>* list)
{
    if (archive.IsStoring())
        return nullptr;
    auto* guideline = new CFTLayoutGuideline();
    guideline->Serialize(archive, list);
    if (list)
        list->push_back(guideline);
    return guideline;
}
