/*
 * Fits a line of text beside the wrap outlines that reach a frame, moving it down by its own
 * height until a place is found or the bottom is passed. The outlines come from the provider on
 * each try; those of the most-space kind are first resolved to a side, and CCTextWrapGeometry then
 * yields the left limit and the width. The resolving changes outlines that others share, so a
 * CCMostSpaceGuard sets them back. Origin, angle, provider and the outlines last noted all feed
 * one placement counter, through which a change reaches revision().
 */
#include "kernel/text/CCTextExtContainer.h"

#include "kernel/foundation/FTGeometry.h"
#include "kernel/text/CCMostSpaceGuard.h"
#include "kernel/text/CCTextWrapGeometry.h"
#include "kernel/text/CCWrapOutlineProvider.h"
#include "kernel/text/CDDWrappingPath.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

QPointF turned(QPointF p, double angle, QPointF centre)
{
    // Without a turn the point is passed through exactly, with no rounding from the rotation.
    if (angle == 0.0)
        return p;
    double x = p.x();
    double y = p.y();
    rotatePoint(&x, &y, angle, centre.x(), centre.y());
    return { x, y };
}

// The smallest rectangle with whole-point edges holding r.
QRectF roundedOut(const QRectF& r)
{
    if (r.isEmpty())
        return QRectF();
    const double left = std::floor(r.left());
    const double top = std::floor(r.top());
    return QRectF(left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top);
}

// Whether the frame edge p-q runs through the bounds: it crosses one of
// their sides, or lies inside them altogether (an outline reaching beyond
// the frame's whole height, such as the disc's hole beside a small frame).
bool edgeMeetsBounds(QPointF p, QPointF q, const QRectF& bounds)
{
    const QPointF corners[4] = { bounds.topLeft(), bounds.topRight(), bounds.bottomRight(), bounds.bottomLeft() };
    for (int i = 0; i < 4; ++i)
        if (CCTextWrapGeometry::areLinesIntersected(p, q, corners[i], corners[(i + 1) % 4]))
            return true;
    // The bounds are convex, so with both ends inside, the whole edge is inside although it
    // crosses no side.
    return bounds.contains(p) && bounds.contains(q);
}

// Chooses, for one line, the side of the frame each most-space outline
// leaves the text on: the side its bounds are farther from, unless a frame
// edge runs through them (text then keeps to the other side).
void resolveMostSpace(const std::vector<CDDWrappingPath*>& paths, QPointF f1, QPointF f2, QPointF f3, QPointF f4)
{
    for (CDDWrappingPath* outline : paths) {
        if (!outline)
            continue;
        const QRectF bounds = outline->getPath().boundingRect();
        const double dLeft = CCTextWrapGeometry::distBetweenPointAndLine(bounds.topLeft(), f1, f4);
        const double dRight = CCTextWrapGeometry::distBetweenPointAndLine(bounds.bottomRight(), f2, f3);
        const bool leftCross = edgeMeetsBounds(f1, f4, bounds);
        const bool rightCross = edgeMeetsBounds(f2, f3, bounds);
        // A crossing decides before the distances do, and the left edge before the right when both
        // cross. Otherwise a distance of 10 on the left and 60 on the right gives twRight; equal
        // distances give twLeft.
        if (leftCross)
            outline->setWrapType(twRight);
        else if (rightCross)
            outline->setWrapType(twLeft);
        else
            outline->setWrapType(dRight > dLeft ? twRight : twLeft);
    }
}

} // namespace

CCTextExtContainer::CCTextExtContainer(QSizeF size, const CCWrapOutlineProvider* provider)
    : TextContainer(size)
    , m_ftInterface(provider)
{
}

const CCWrapOutlineProvider* CCTextExtContainer::ftComponentsInterface() const
{
    return m_ftInterface;
}

void CCTextExtContainer::setFTComponentsInterface(const CCWrapOutlineProvider* provider)
{
    // As in the other setters, setting the present value leaves the counter alone, so repeating it
    // before a draw does not make a finished layout look outdated.
    if (provider == m_ftInterface)
        return;
    m_ftInterface = provider;
    ++mPlacementRevision;
}

double CCTextExtContainer::getOriginX() const
{
    return mdOriginX;
}

void CCTextExtContainer::setOriginX(double x)
{
    if (x == mdOriginX)
        return;
    mdOriginX = x;
    ++mPlacementRevision;
}

double CCTextExtContainer::getOriginY() const
{
    return mdOriginY;
}

void CCTextExtContainer::setOriginY(double y)
{
    if (y == mdOriginY)
        return;
    mdOriginY = y;
    ++mPlacementRevision;
}

double CCTextExtContainer::getAngle() const
{
    return mdAngle;
}

void CCTextExtContainer::setAngle(double angle)
{
    if (angle == mdAngle)
        return;
    mdAngle = angle;
    ++mPlacementRevision;
}

bool CCTextExtContainer::isSimpleRectangularTextContainer() const
{
    return false;
}

quint64 CCTextExtContainer::revision() const
{
    // Both counters go into the sum, so a caller comparing revisions also notices a change of
    // placement alone.
    return TextContainer::revision() + mPlacementRevision;
}

void CCTextExtContainer::noteWrapOutlines()
{
    std::vector<std::pair<textWrap, QPainterPath>> outlines;
    if (m_ftInterface) {
        const QSizeF size = containerSize();
        const QPointF centre(mdOriginX + size.width() / 2.0, mdOriginY + size.height() / 2.0);
        // Wrap types and paths are copied, not the pointers, so that an outline changed in place
        // is noticed at the next call.
        for (const CDDWrappingPath* outline : m_ftInterface->GetIntersectPathForRect(QRectF(QPointF(0, 0), size),
                 mdOriginX, mdOriginY, centre.x(), centre.y(), mdAngle, this, twAll))
            if (outline)
                outlines.emplace_back(outline->getWrapType(), outline->getPath());
    }
    // The lists are compared in order. Losing the provider gives an empty list, which counts as a
    // change if outlines were noted before.
    if (outlines == mWrapOutlines)
        return;
    mWrapOutlines = std::move(outlines);
    ++mPlacementRevision;
}

QRectF CCTextExtContainer::lineFragmentRect(const QRectF& proposed) const
{
    const double cw = containerSize().width();
    const double ch = containerSize().height();
    const double x = proposed.x();
    double y = proposed.y();
    const double h = proposed.height();
    const double width = cw - x;

    // A line that is not a number or has a negative height would never
    // reach the bottom while it is moved down.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(h) || h < 0.0 || width <= 0.0)
        return QRectF();
    if (y + h > ch)
        return QRectF();
    if (!m_ftInterface)
        return QRectF(x, y, width, h);

    const double ox = mdOriginX;
    const double oy = mdOriginY;
    const double a = mdAngle;
    // The centre is that of the whole frame, not of the line, so every line turns together with
    // its frame.
    const QPointF centre(ox + cw / 2.0, oy + ch / 2.0);

    CCMostSpaceGuard mostSpace;
    for (;;) {
        // A line of no height would stay at the same y for ever when moved down by h, so it ends
        // here.
        if (y + h > ch || h == 0.0)
            return QRectF();

        // The line is passed in container coordinates with the origin beside it; the frame further
        // down is already in page coordinates and therefore goes with an origin of 0, 0.
        const std::vector<CDDWrappingPath*> outlines = m_ftInterface->GetIntersectPathForRect(
            QRectF(x, y, width, h), ox, oy, centre.x(), centre.y(), a, this, twAll);
        if (outlines.empty())
            return roundedOut(QRectF(x, y, width, h));

        const QPointF pa = turned(QPointF(x + ox, y + oy), a, centre);
        const QPointF pb = turned(QPointF(cw + ox, y + oy), a, centre);
        const QPointF pc = turned(QPointF(cw + ox, y + h + oy), a, centre);
        const QPointF pd = turned(QPointF(x + ox, y + h + oy), a, centre);
        const QPolygonF quad({ pa, pb, pc, pd, pa });

        const QRectF frame(ox, oy, cw, ch);
        // Must come before the limits are computed, as the outlines of the line may include
        // most-space ones whose side has to be settled by then. The reset also sets back those of
        // the previous round.
        mostSpace.reset(m_ftInterface->GetIntersectPathForRect(
            frame, 0, 0, frame.center().x(), frame.center().y(), a, this, twMostSpace));
        const QPointF f1 = turned(frame.topLeft(), a, centre);
        const QPointF f2 = turned(frame.topRight(), a, centre);
        const QPointF f3 = turned(frame.bottomRight(), a, centre);
        const QPointF f4 = turned(frame.bottomLeft(), a, centre);
        resolveMostSpace(mostSpace.paths(), f1, f2, f3, f4);

        const double origin
            = CCTextWrapGeometry::getLeftProposedOriginLimitX(outlines, pa, pd, pb, pc, centre, a, quad);
        // The origin is a page coordinate; subtracting ox gives the container's. With ox 50, cw
        // 200 and an origin of 90, the line starts at 40 and has 160 left. A size of 100 then ends
        // at 140 and fits.
        const double avail = cw - (origin - ox);
        if (avail > 0.0) {
            const double size
                = CCTextWrapGeometry::getProposedSizeLimitX(origin, avail, outlines, pa, pd, pb, pc, centre, a, quad);
            if (size > 0.0 && origin < cw + ox && origin + size - ox <= cw)
                return roundedOut(QRectF(origin - ox, y, size, h));
        }
        mostSpace.restore();
        // Tests the bottom of the next line before moving to it: with ch 100, h 12 and y 80 it
        // would end at 104, so the search stops.
        if (y + 2.0 * h > ch)
            return QRectF();
        y += h;
    }
}
