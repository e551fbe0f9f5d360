// The circle text's frame: picking on its drawn glyphs and the handles
// that resize the ellipse about its centre.
#include "kernel/model/CFTACircleText.h"

#include "kernel/foundation/FTGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Modifier flag: Shift leaves the dragged vector alone.
constexpr int kShiftFlag = 0x20000;
// Handle-code bits: 1 top or bottom row, 2 bottom, 4 left or right
// column, 8 right.
constexpr int kRowBit = 1;
constexpr int kBottomBit = 2;
constexpr int kColumnBit = 4;
constexpr int kRightBit = 8;
// A start size below this in magnitude has no proportion to keep.
constexpr double kMinimumProportionSide = 1.0;

// By the handle bits, 6 is the left edge, 14 the right, 9 the top and 11 the bottom. The corners
// 5, 7, 13 and 15 have both the row bit and the column bit set.
bool isEdgeHandle(int dot)
{
    return dot == 6 || dot == 9 || dot == 11 || dot == 14;
}

} // namespace

// ---- Picking ----

QRectF CFTACircleText::glyphBounds(const FTAGlyphLocation& glyph)
{
    double xs[4] = { glyph.x, glyph.x, glyph.x + glyph.width, glyph.x + glyph.width };
    double ys[4] = { glyph.y, glyph.y + glyph.height, glyph.y + glyph.height, glyph.y };
    // Starts at 1 because corner 0 is the pivot and stays put. A box 10 wide and 4 high after a
    // quarter turn gets bounds 4 wide and 10 high.
    for (int i = 1; i < 4; ++i)
        rotatePoint(&xs[i], &ys[i], glyph.angle, glyph.x, glyph.y);
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
    return QRectF(QPointF(*minX, *minY), QPointF(*maxX, *maxY));
}

CFTComponent* CFTACircleText::PickMe(double x, double y, bool& selected, double, actionType& action, int)
{
    // The frame test on the point turned back, so that glyphs of a turned
    // wide ellipse outside the unturned frame can be clicked too.
    double ux = x;
    // The frame test gets copies; the glyph test below needs the point as it was clicked.
    double uy = y;
    if (!containsUnturned(ux, uy))
        return nullptr;
    if (mGlyphLocations.empty()) {
        action = atPick;
        return this;
    }
    for (const FTAGlyphLocation& glyph : mGlyphLocations) {
        const QRectF bounds = glyphBounds(glyph);
        if (x > bounds.left() && x < bounds.right() && y > bounds.top() && y < bounds.bottom()) {
            action = atPick;
            return this;
        }
    }
    if (selected) {
        action = atSelectionMargin;
        return this;
    }
    action = atPick;
    return nullptr;
}

CFTComponent* CFTACircleText::TestMe(double x, double y, bool&, double)
{
    return containsUnturned(x, y) ? this : nullptr;
}

bool CFTACircleText::isIntersectRect(double x1, double y1, double x2, double y2)
{
    if (mGlyphLocations.empty())
        return CFTComponent::isIntersectRect(x1, y1, x2, y2);
    // The band's corners may come in either order, but the overlap test needs the smaller one
    // first. A box that only touches the band's edge does not count.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    return std::any_of(mGlyphLocations.begin(), mGlyphLocations.end(), [&](const FTAGlyphLocation& glyph) {
        const QRectF b = glyphBounds(glyph);
        return b.right() > x1 && x2 > b.left() && b.bottom() > y1 && y2 > b.top();
    });
}

// ---- Handles ----

int CFTACircleText::PickMyDot(double x, double y, double tolerance)
{
    // The base class tests handles of an unturned frame, so the point is turned back about the
    // frame's centre first.
    if (mdAngle != 0.0)
        rotatePoint(&x, &y, -mdAngle, mdOriginX + mdSizeX / 2, mdOriginY + mdSizeY / 2);
    return CFTComponent::PickMyDot(x, y, tolerance);
}

void CFTACircleText::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    // A drag is a displacement and not a position, so it turns about zero and not about the
    // centre.
    if (mdAngle != 0.0)
        rotatePoint(&dx, &dy, -mdAngle, 0.0, 0.0);
    // Size, proportion and centre are taken before the base class moves the handle and changes the
    // frame. The proportion is the shorter side over the longer; a frame of 0 by 0 gives no finite
    // value, and the corner rule below is then skipped.
    const bool heightLeads = mdSizeY > mdSizeX;
    const double proportion = heightLeads ? mdSizeX / mdSizeY : mdSizeY / mdSizeX;
    const double centreX = float(mdOriginX + mdSizeX / 2);
    const double centreY = float(mdOriginY + mdSizeY / 2);
    const double width = mdSizeX;
    const double height = mdSizeY;

    const int before = dot;
    CFTComponent::MoveDot(dot, dx, dy, view);
    // The base class changes the handle code when the drag crosses an edge. From 7 to 5 the codes
    // differ by 2, the bottom bit, so the direction turns; from 7 to 15 they differ by 8 and it
    // stays.
    if (dot != before && ((dot ^ before) & kBottomBit))
        SetRightTextDirection(!GetRightTextDirection());

    // The ellipse grows on both sides; a step that would turn it over
    // leaves it flat instead.
    double newWidth = std::max(0.0, 2 * mdSizeX - width);
    // The base class moved one side only, so its change is doubled: a height of 50 that became 60
    // gives 2 * 60 - 50 = 70. One that shrank to 20 would give -10 and is held at 0.
    double newHeight = std::max(0.0, 2 * mdSizeY - height);
    // At a corner the longer side leads: a frame of 100 by 50 whose width becomes 140 gets a
    // height of 0.5 * 140 = 70.
    if (!isEdgeHandle(dot) && std::isfinite(proportion)) {
        if (heightLeads)
            newWidth = proportion * newHeight;
        else
            newHeight = proportion * newWidth;
    }
    mdSizeX = newWidth;
    mdSizeY = newHeight;
    // Overwrites the origin the base class left, so the centre stays where it was before the drag.
    mdOriginX = centreX - newWidth / 2;
    mdOriginY = centreY - newHeight / 2;
    invalidateCaches();
}

void CFTACircleText::ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags)
{
    if (!dx || !dy || (modifierFlags & kShiftFlag) || isEdgeHandle(dot))
        return;
    double vx = *dx;
    double vy = *dy;
    if (mdAngle != 0.0)
        rotatePoint(&vx, &vy, -mdAngle, 0.0, 0.0);
    const double width = mdSizeX;
    const double height = mdSizeY;
    int mirrored = dot;
    bool changed = false;
    // The larger part of the drag leads and the other is derived from it; a tie goes to the
    // horizontal part. When the leading side was too short at the start, the vector stays as
    // given.
    if (std::abs(vx) >= std::abs(vy) && (dot & kRowBit) && std::abs(mdLastSizeX) >= kMinimumProportionSide) {
        const double r = mdLastSizeY / mdLastSizeX;
        if (dot == 5 || dot == 7) {
            // The left corner has passed the right edge. For handle 5 on a frame of 100 by 50, a
            // drag of 120 gives 20 * 0.5 - 50 = -40, and the sign change below makes it 40: the
            // top moves down 40 and leaves 20 by 10.
            if (vx > width) {
                vy = (vx - width) * r - height;
                mirrored = dot ^ kBottomBit;
            } else {
                vy = vx * r;
            }
            changed = true;
        } else if (dot == 13 || dot == 15) {
            if (vx + width < 0) {
                vy = (vx + width) * r + height;
                mirrored = dot ^ kBottomBit;
            } else {
                vy = vx * r;
            }
            changed = true;
        }
        // Corners 13 and 7 lie on the rising diagonal, where a move to the right goes with a move
        // up, so the derived part changes sign.
        if (changed && (mirrored == 13 || mirrored == 7))
            vy = -vy;
    } else if (std::abs(vy) > std::abs(vx) && (dot & kColumnBit) && std::abs(mdLastSizeY) >= kMinimumProportionSide) {
        // The same rule with the axes exchanged: the vertical part leads, and crossing the
        // opposite edge flips the right bit instead of the bottom bit.
        const double r = mdLastSizeX / mdLastSizeY;
        if (dot == 5 || dot == 13) {
            if (vy > height) {
                vx = (vy - height) * r - width;
                mirrored = dot ^ kRightBit;
            } else {
                vx = vy * r;
            }
            changed = true;
        } else if (dot == 7 || dot == 15) {
            if (vy + height < 0) {
                vx = (vy + height) * r + width;
                mirrored = dot ^ kRightBit;
            } else {
                vx = vy * r;
            }
            changed = true;
        }
        if (changed && (mirrored == 13 || mirrored == 7))
            vx = -vx;
    }
    if (!changed)
        return;
    // The vector goes back to the page's axes because MoveDot turns it into the frame's axes
    // itself.
    if (mdAngle != 0.0)
        rotatePoint(&vx, &vy, mdAngle, 0.0, 0.0);
    *dx = vx;
    *dy = vy;
}
