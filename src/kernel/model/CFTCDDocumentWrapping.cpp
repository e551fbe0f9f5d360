// The fold lines and the text-wrap outline of the disc and card element.

#include "kernel/model/CFTCDDocument.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/text/CDDWrappingPath.h"

#include <algorithm>

namespace {

// The fixed outline of the LightScribe label kinds.
constexpr double kLightScribeOuterDiameter = 206.92913385826773; // 73 mm
constexpr double kLightScribeContentHole = 142.0157480314961; // 50.1 mm
constexpr double kLightScribeTitleHole = 178.01574803149606; // 62.8 mm

// These kinds take no printing margins in GetPathsForTextWrap. The content and title kinds also
// replace the stored diameters by the fixed ones above, while the full kind keeps its own.
bool isLightScribe(documentType kind)
{
    return kind == dtLightScribeFull || kind == dtLightScribeContent || kind == dtLightScribeTitle;
}

} // namespace

// Rebuilds the whole coordinate list from mFoldLines; one fold line can yield one or two entries,
// so the indexes of the two lists do not correspond.
void CFTCDDocument::CalculateFoldLinesCoordinates()
{
    const double W = getDocumentSizeX();
    const double H = getDocumentSizeY();
    const double LI = mdLeftIndent;
    const double LHI = mdLeftHeightIndent;
    const double RI = mdRightIndent;
    const double RHI = mdRightHeightIndent;
    const double SH = mdSkewHeight;
    const double SL = mdSkewLength;
    const documentType K = mDocumentType;

    mFoldLinesCoordinates.clear();
    auto add = [this](double x1, double y1, double x2, double y2) {
        // A line starting exactly at the origin is dropped: it would lie on the element's edge, as
        // with a relative size of 0.
        if (x1 != 0.0 || y1 != 0.0)
            mFoldLinesCoordinates.push_back({ x1, y1, x2, y2 });
    };
    // Centres a line of the given span on the height: height 300 and span 200 run from 50 to 250.
    auto vertical = [&](double x, double span) { add(x, (H - span) / 2.0, x, H - (H - span) / 2.0); };

    const std::vector<_foldLine> lines = mFoldLines;
    for (const _foldLine& line : lines) {
        const double s = line.size;
        // Size and position are in millimetres here, while the sides are in points. The relative
        // case below uses the raw size instead.
        const double d = s * kPointsPerMillimetre;
        const double q = line.position * kPointsPerMillimetre;
        const bool isVertical = line.type == 1;
        // The size is a fraction of the side, so 0.5 on a width of 400 folds at 200; the position
        // is ignored.
        if (line.sizeType == 1) {
            if (isVertical)
                add(s * W, 0.0, s * W, H);
            else
                add(0.0, s * H, W, s * H);
        } else if (line.position == -1.0) {
            // Position -1 means a pair around the middle, the size being the gap: width 400 and a
            // gap of 20 points give 190 and 210.
            if (isVertical) {
                add(W / 2.0 - d / 2.0, 0.0, W / 2.0 - d / 2.0, H);
                add(W / 2.0 + d / 2.0, 0.0, W / 2.0 + d / 2.0, H);
            } else {
                add(0.0, H / 2.0 - d / 2.0, W, H / 2.0 - d / 2.0);
                add(0.0, H / 2.0 + d / 2.0, W, H / 2.0 + d / 2.0);
            }
        } else if (line.position == -2.0) {
            // Position -2 means a pair set in by the size from both opposite edges. With indents,
            // the vertical line on the indented side spans the indent height and the other one the
            // skew height.
            if (isVertical) {
                if (LI > 0.0 && LHI > 0.0) {
                    vertical(d, LHI);
                    vertical(W - d, SH);
                } else if (RI > 0.0 && RHI > 0.0) {
                    vertical(d, SH);
                    vertical(W - d, RHI);
                } else {
                    add(d, 0.0, d, H);
                    add(W - d, 0.0, W - d, H);
                }
            } else {
                // Horizontal lines cover only the indented part. Width 400, left indent 100 and
                // skew length 20 give x from 280 to 380; the same values on the right give 20 to
                // 120.
                double x1 = 0.0;
                double x2 = W;
                if (LI > 0.0 && LHI > 0.0 && K != dtCDDVDEnvelope) {
                    x1 = W - LI - SL;
                    x2 = W - SL;
                } else if (RI > 0.0 && RHI > 0.0) {
                    x1 = SL;
                    x2 = RI + SL;
                }
                add(x1, d, x2, d);
                add(x1, H - d, x2, H - d);
            }
        } else if (!isVertical) {
            // The position counts back from the full height, and the size plays no part.
            add(0.0, H - q, W, H - q);
        } else if (RHI != 0.0) {
            // Outside the envelope kind the position counts back from the right and a second line
            // follows at the size: width 400, position 100 and size 10 give 300 and 310. The
            // envelope gets a single line, counted from the left.
            const double x = K == dtCDDVDEnvelope ? q : W - q;
            vertical(x, RHI);
            if (K != dtCDDVDEnvelope)
                vertical(x + d, RHI);
        } else {
            add(q, 0.0, q, H);
        }
    }
}

// The returned pointers belong to the element and last until rearrangeWrappingPath is called.
std::vector<CDDWrappingPath*> CFTCDDocument::GetPathsForTextWrap(
    CDDDrawer*, NSRect rect, bool flag, textWrap mode) const
{
    std::vector<CDDWrappingPath*> answer;
    if (!mbIsWrap || (mdCornerRadius == 0.0 && mdInnerDiameter == 0.0 && mdOuterDiameter == 0.0))
        return answer;
    const double W = getDocumentSizeX();
    const double H = getDocumentSizeY();
    const double cx = W / 2.0;
    const double cy = H / 2.0;

    if (mdCornerRadius == 0.0 && mdOuterDiameter != 0.0) {
        double w = W;
        double h = H;
        double D = mdOuterDiameter;
        if (mDocumentType == dtLightScribeContent || mDocumentType == dtLightScribeTitle)
            w = h = D = kLightScribeOuterDiameter;
        const double m = isLightScribe(mDocumentType) ? 0.0 : mdOuterMarginDiameter;
        const NSRect clip = NSMakeRect(-1e6, -1e6, 2e6, 2e6);
        for (const bool left : { false, true }) {
            // Line fitting asks for every line: the outline is made once.
            std::unique_ptr<CDDWrappingPath>& cached = left ? mpLeftWrapPath : mpRightWrapPath;
            if (!cached) {
                // The margin shrinks the box on both sides but the radius once: with 340 for box
                // and diameter and a margin of 5, the box is 330 and the radius 165.
                const QPainterPath outside
                    = CDDDrawer::PathArcWithCentre(cx, cy, w - 2.0 * m, h - 2.0 * m, D / 2.0 - m, left, flag, clip);
                // The outside on the right sends text to its left and the one on the left sends it
                // to its right, so lines stay on the disc.
                cached = std::make_unique<CDDWrappingPath>(outside, left ? twRight : twLeft, 0.0, 0.0, false, false);
            }
            if (mode == twAll && NSIntersectsRect(fromQRectF(cached->getPath().boundingRect()), rect))
                answer.push_back(cached.get());
        }
    }

    // Independent of the outer edge, so a shape with rounded corners can have a hole too. It is
    // returned for any mode and rectangle.
    if (!mpHoleWrapPath && mdInnerDiameter != 0.0) {
        double d = mdInnerDiameter;
        if (mDocumentType == dtLightScribeContent)
            d = kLightScribeContentHole;
        else if (mDocumentType == dtLightScribeTitle)
            d = kLightScribeTitleHole;
        const double mi = isLightScribe(mDocumentType) ? 0.0 : mdInnerMarginDiameter;
        // The margin widens the hole on every side: diameter 100 and margin 5 give a circle of 110
        // about the same centre.
        const QPainterPath hole
            = CDDDrawer::PathCircle(cx - d / 2.0 - mi, cy - d / 2.0 - mi, d + 2.0 * mi, d + 2.0 * mi, 0.0);
        mpHoleWrapPath = std::make_unique<CDDWrappingPath>(hole, twMostSpace, 0.0, 0.0, false, false);
    }
    if (mpHoleWrapPath)
        answer.push_back(mpHoleWrapPath.get());
    return answer;
}

// Shifts the corners, turns them about the given centre, then asks with the upright box around
// them. A 100 x 20 rectangle after a quarter turn asks with 20 x 100. The centre is used as
// passed, without the shift.
std::vector<CDDWrappingPath*> CFTCDDocument::GetIntersectPathForRect(
    NSRect rect, double dx, double dy, double cx, double cy, double angle, void*, textWrap mode) const
{
    const float x0 = rect.origin.x;
    const float y0 = rect.origin.y;
    const float x1 = rect.origin.x + rect.size.width;
    const float y1 = rect.origin.y + rect.size.height;
    double xs[4] = { x0 + dx, x1 + dx, x1 + dx, x0 + dx };
    double ys[4] = { y0 + dy, y0 + dy, y1 + dy, y1 + dy };
    if (angle != 0.0)
        for (int i = 0; i < 4; ++i)
            rotatePoint(&xs[i], &ys[i], angle, cx, cy);
    const float left = float(*std::min_element(xs, xs + 4));
    const float right = float(*std::max_element(xs, xs + 4));
    const float top = float(*std::min_element(ys, ys + 4));
    const float bottom = float(*std::max_element(ys, ys + 4));
    // Only fills the parameter; GetPathsForTextWrap does not use its drawer.
    CDDDrawer drawer(false);
    return GetPathsForTextWrap(&drawer, NSMakeRect(left, top, right - left, bottom - top), true, mode);
}
