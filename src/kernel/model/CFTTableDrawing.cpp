// How a table shows itself and answers the mouse: drawing cells, grid lines
// and a drop-target cell, the selection decorations, hit tests of the table,
// its guides and cells, cursor rectangles, selecting cells and grabbing and
// dragging guides.
#include "kernel/model/CFTTable.h"

#include "kernel/foundation/CDDDrawer.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

// The editing view's pick tolerance in screen points.
constexpr double kPickTolerance = 4.5;
// The thinnest hit band of a guide, in screen points.
constexpr double kMinimumGuideBand = 5.0;
// The band drawn around a grabbed guide: wider than the line by this,
// starting before the line's extent and running beyond it.
constexpr double kGrabbedBandExtraWidth = 6.0;
// With a line running from 100 to 200, the two values make the band run from 97 to 206.
constexpr double kGrabbedBandBefore = 3.0;
constexpr double kGrabbedBandBeyond = 6.0;
// The cursor rectangles a caller makes room for.
constexpr int kMaximumCursorRects = 64;
// While a guide is dragged alone, it stays at least this far from the nearest guide on either
// side.
constexpr double kMinimumCellExtent = 5.0;
// Shift or Command extends a cell selection.
constexpr int kExtendSelectionModifiers = 0x120000;
// What PickMe answers: on a guide, on the table.
constexpr actionType kActionOnGuide = actionType(10);
// moveHighlightTracking: the rows after the guide moved with it.
constexpr actionType kActionRowsPushed = actionType(12);

} // namespace

// ---- Drawing -----------------------------------------------------------------------

void CFTTable::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface*, bool, bool, bool)
{
    if (!drawer)
        return;
    // All cells are painted before any line, because a neighbour's background would otherwise
    // cover half of a border already drawn.
    for (CFTTableCell* c : m_cells) {
        // The zeros matter: cellBoundBox writes nothing for a cell that lacks a guide, and such a
        // cell is then drawn with no size at the table's origin.
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        c->cellBoundBox(&x1, &y1, &x2, &y2);
        c->drawCell(drawer, mdOriginX + x1, mdOriginY + y1, x2 - x1, y2 - y1, false);
    }
    // A guide is reached once from each cell that touches it, so the loop needs a rule that picks
    // a single cell to draw it.
    for (CFTTableCell* c : m_cells) {
        for (int side = tpsLeft; side <= tpsBottom; ++side) {
            const CFTTableDirectGuide* g = c->directGuideAtPlugSide(side);
            // Only the top-left cell touching a guide draws it.
            if (!g || tableSortedNearestCell(cellsForDirectGuide(g, 0)) != c)
                continue;
            // The left frame guide stands for the whole frame: its pen and colour draw one
            // rectangle around the table. The right, top and bottom frame guides match neither
            // branch and draw nothing of their own.
            const tablePlugSide plug = plugSideForDirectGuide(g);
            if (plug == tpsInner)
                drawInnerGuide(drawer, g, side);
            else if (plug == tpsLeft && g->IsStroked())
                drawer->StrokeRect(mdOriginX, mdOriginY, mdSizeX, mdSizeY, g->GetStrokeColor(), g->GetPen());
        }
    }
    // Comes last so that the marker lies on top of cells and lines. The target is looked up again
    // at each draw from the stored drop point.
    if (mbIsDropDestination) {
        if (const CFTTableCell* target = cellAtPoint(mdDropPointX, mdDropPointY)) {
            const NSRect r = GetCellNSBoundRect(target);
            drawer->StrokeRect(r.origin.x, r.origin.y, r.size.width, r.size.height, &m_dropColor, &m_dropPen);
        }
    }
}

void CFTTable::drawInnerGuide(CDDDrawer* drawer, const CFTTableDirectGuide* guide, int side) const
{
    // The line's extent comes from the joint box of the cells that have the guide on the given
    // side, so a guide that stops at a merged cell is drawn only as long as those cells reach.
    double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
    cellsBoundBox(cellsForDirectGuide(guide, side), &l, &t, &r, &b);
    // Preset for the left side, which the default case keeps. For a box from (10, 0) to (60, 40),
    // left gives x 10 from 0 to 40, right x 60 from 0 to 40, top y 0 from 10 to 60, and bottom y
    // 40 from 10 to 60.
    double x1 = l, y1 = t, x2 = l, y2 = b;
    switch (side) {
    case tpsRight:
        x1 = x2 = r;
        break;
    case tpsTop:
        x2 = r;
        y2 = t;
        break;
    case tpsBottom:
        y1 = y2 = b;
        x2 = r;
        break;
    default:
        break;
    }
    if (guide->IsStroked())
        drawer->StrokeLine(mdOriginX + x1, mdOriginY + y1, mdOriginX + x2, mdOriginY + y2, guide->GetStrokeColor(),
            guide->GetPen(), 0.0);
}

void CFTTable::DrawSelection(CDDDrawer* drawer, const CFTACoreView* view)
{
    if (!drawer)
        return;
    if (!m_selectedCells.empty()) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        cellsBoundBox(m_selectedCells, &l, &t, &r, &b);
        // The frame is moved out by half its own pen, and half the table's outline pen is added to
        // the size. With a selection pen of 2, an outline of 1 and cells 100 wide, it starts 1
        // before the cells and is 100 + 2 + 0.5 - 1 = 101.5 wide.
        const double w = m_selectionPen.mWidth;
        const double s = mOutlinePen.mWidth;
        drawer->StrokeRect(mdOriginX + l - w / 2, mdOriginY + t - w / 2, (r - l) + w + s / 2 - 1.0,
            (b - t) + w + s / 2 - 1.0, &m_selectionColor, &m_selectionPen);
    }
    for (const CFTTableDirectGuide* g : m_highlightTracking)
        drawGrabbedGuide(drawer, g);
    CFTComponent::DrawSelection(drawer, view);
}

void CFTTable::drawGrabbedGuide(CDDDrawer* drawer, const CFTTableDirectGuide* guide) const
{
    double a = 0.0, b = 0.0;
    // The two values are the ends of the line along its own direction: y values for a vertical
    // guide, x values for a horizontal one.
    oppositeDirectGuidePositions(guide, &a, &b);
    const double p = guide->position();
    CDDPen band;
    // The band is stroked first and the guide's own line over it, so the line stays visible in the
    // middle. A pen of 1 gets a band of 7; a hidden guide shows the band alone.
    band.mWidth = guide->GetPen()->mWidth + kGrabbedBandExtraWidth;
    if (guide->orientation() == tdgoVertical) {
        drawer->StrokeLine(mdOriginX + p, mdOriginY + a - kGrabbedBandBefore, mdOriginX + p,
            mdOriginY + b + kGrabbedBandBeyond, &m_selectionColor, &band, 0.0);
        if (guide->IsStroked())
            drawer->StrokeLine(mdOriginX + p, mdOriginY + a, mdOriginX + p, mdOriginY + b, guide->GetStrokeColor(),
                guide->GetPen(), 0.0);
    } else if (guide->orientation() == tdgoHorizontal) {
        drawer->StrokeLine(mdOriginX + a - kGrabbedBandBefore, mdOriginY + p, mdOriginX + b + kGrabbedBandBeyond,
            mdOriginY + p, &m_selectionColor, &band, 0.0);
        if (guide->IsStroked())
            drawer->StrokeLine(mdOriginX + a, mdOriginY + p, mdOriginX + b, mdOriginY + p, guide->GetStrokeColor(),
                guide->GetPen(), 0.0);
    }
}

// ---- Hit tests -------------------------------------------------------------------------

SRect CFTTable::rectOfDirectGuide(const CFTTableDirectGuide* guide, double scale) const
{
    if (!guide)
        return {};
    double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
    cellsBoundBox(cellsForDirectGuide(guide, 0), &l, &t, &r, &b);
    // Converts table units to screen points, so scale must be above zero. At scale 4.5 the factor
    // is 1 and a thin guide gets a band 5 units wide; at scale 9 it is 0.5 and the band is 10
    // units, still 5 points on screen. A pen wider than the minimum keeps its own width as the
    // band.
    const double k = kPickTolerance / scale;
    const double thickness = std::max(kMinimumGuideBand, guide->getThickness() * k) / k;
    const double p = guide->position();
    switch (guide->orientation()) {
    case tdgoHorizontal:
        return { mdOriginX + l, mdOriginY + p - thickness / 2, r - l, thickness };
    case tdgoVertical:
        return { mdOriginX + p - thickness / 2, mdOriginY + t, thickness, b - t };
    default:
        qWarning("%i is unhandled value of type tableDirectGuideOrientation", int(guide->orientation()));
        return {};
    }
}

CFTTableDirectGuide* CFTTable::directGuideAtPoint(double x, double y, double scale) const
{
    const NSPoint p = NSMakePoint(x, y);
    // Vertical guides are tried first, so where two bands cross the vertical guide wins. Within a
    // family the first hit in stored order is taken.
    for (const auto* f : { &m_vertDirectGuides, &m_horizDirectGuides })
        for (CFTTableDirectGuide* g : *f) {
            const SRect r = rectOfDirectGuide(g, scale);
            if (NSPointInRect(p, NSMakeRect(r.x, r.y, r.width, r.height)))
                return g;
        }
    return nullptr;
}

CFTComponent* CFTTable::PickMe(double x, double y, bool&, double tolerance, actionType& action, int)
{
    // The bounds are strict, and a miss leaves action untouched.
    if (!(y > mdOriginY - tolerance && x > mdOriginX - tolerance && mdOriginY + mdSizeY + tolerance > y
            && mdOriginX + mdSizeX + tolerance > x))
        return nullptr;
    // The pick tolerance doubles as the scale of the guide bands. Hitting a guide drops the cell
    // selection, so later attribute changes go to guides; a hit elsewhere on the table keeps it.
    if (directGuideAtPoint(x, y, tolerance)) {
        action = kActionOnGuide;
        m_selectedCells.clear();
    } else {
        action = atPick;
    }
    return this;
}

void CFTTable::MarkAsDropDestination(bool flag)
{
    MarkAsDropDestination(flag, 0.0, 0.0);
}

void CFTTable::MarkAsDropDestination(bool flag, double x, double y)
{
    // The point is stored whatever the flag is, and Draw reads it only while the flag is set.
    mbIsDropDestination = flag;
    mdDropPointX = x;
    mdDropPointY = y;
}

int CFTTable::getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects)
{
    // The base class fills the first entries and the guides' rectangles are appended after them,
    // so the limit below covers both together.
    int n = CFTComponent::getCursorRectsByType(type, rects, half, pointsOfRectForCursorRects(0));
    const std::vector<CFTTableDirectGuide*>* f = nullptr;
    if (type == cuResizeH)
        f = &m_vertDirectGuides;
    else if (type == cuResizeV)
        f = &m_horizDirectGuides;
    if (!f || !rects)
        return n;
    for (const CFTTableDirectGuide* g : *f) {
        if (n >= kMaximumCursorRects)
            break;
        // Frame guides are left out, matching moveHighlightTracking, which moves inner guides
        // only.
        if (plugSideForDirectGuide(g) == tpsInner)
            rects[n++] = rectOfDirectGuide(g, 2 * half);
    }
    return n;
}

void CFTTable::StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot)
{
    CFTComponent::StartOperation(mode, view, modifierFlags, dot);
    if (mode != omSubMove1)
        return;
    // From here on, the state before the drag is recorded. The guide remembered is the last one
    // grabbed, the same one moveHighlightTracking moves.
    mbIsOperating = true;
    if (!m_highlightTracking.empty()) {
        m_lastHighlightTrackingObject = m_highlightTracking.back();
        mdLastHighlightTrackingPosition = m_lastHighlightTrackingObject->position();
    }
    mbIsLastPathValid = false;
    mdLastOriginX = mdOriginX;
    mdLastOriginY = mdOriginY;
    mdLastSizeX = mdSizeX;
    mdLastSizeY = mdSizeY;
    mdLastAngle = mdAngle;
    mLastOperDot = dot;
}

// ---- Selecting cells ----------------------------------------------------------------------

std::vector<CFTTableCell*> CFTTable::cellsInRect(const NSRect& rect) const
{
    std::vector<CFTTableCell*> result;
    NSRect r = rect;
    // Each hit enlarges the rectangle, which may now reach cells already passed over, so the scan
    // repeats until a pass adds nothing. Take two cells side by side above one merged cell: a
    // rectangle touching the left one and the merged one grows to the full width and then takes in
    // the right one too. A cell is added at most once, so the loop ends.
    bool changed = true;
    while (changed) {
        changed = false;
        for (CFTTableCell* c : m_cells) {
            const NSRect full = GetCellNSBoundRect(c);
            // Shrinking the cell by the table tolerance keeps neighbours that merely share an edge
            // from counting as hit. The union below uses the full rectangle, so the grown area
            // ends on real cell borders.
            const NSRect inner = NSInsetRect(full, float(TDGS_MIN_DIFFERRENCE), float(TDGS_MIN_DIFFERRENCE));
            if (NSIntersectsRect(r, inner) && std::find(result.begin(), result.end(), c) == result.end()) {
                result.push_back(c);
                r = NSUnionRect(full, r);
                changed = true;
            }
        }
    }
    return result;
}

void CFTTable::addSelectedCell(CFTTableCell* cell)
{
    // Null and duplicates are dropped here, so callers may pass overlapping lists.
    if (cell && std::find(m_selectedCells.begin(), m_selectedCells.end(), cell) == m_selectedCells.end())
        m_selectedCells.push_back(cell);
}

void CFTTable::selectCells(const std::vector<CFTTableCell*>& cells)
{
    for (CFTTableCell* c : cells)
        addSelectedCell(c);
}

const std::vector<CFTTableCell*>& CFTTable::selectedCells() const
{
    return m_selectedCells;
}

unsigned CFTTable::selectedCellsCount() const
{
    return unsigned(m_selectedCells.size());
}

CFTComponent* CFTTable::PickSubComponent(double x, double y, bool&, double, actionType&, int modifierFlags)
{
    // A click that hits no cell leaves both the selection and the grabbed guides as they were.
    CFTTableCell* cell = cellAtPoint(x, y);
    if (!cell)
        return nullptr;
    // Grabbed guides take precedence in getHighlightedItems, so they must go for the cells to
    // receive attributes.
    m_highlightTracking.clear();
    NSRect r = GetCellNSBoundRect(cell);
    if (modifierFlags & kExtendSelectionModifiers) {
        // The list is copied before the selection is cleared. The union of old and new cells is
        // then selected as a block: with row 1, column 1 selected, a click on row 2, column 3
        // selects all six cells between them.
        std::vector<CFTTableCell*> list = m_selectedCells;
        list.push_back(cell);
        m_selectedCells.clear();
        r = unionRectsOfCells(list);
    } else {
        m_selectedCells.clear();
    }
    selectCells(cellsInRect(r));
    // The result is left in m_selectedCells; the return value is null even on a hit.
    return nullptr;
}

CFTComponent* CFTTable::PickMyRect(double x1, double y1, double x2, double y2, bool& selected, double tolerance,
    actionType& action, int modifierFlags)
{
    m_highlightTracking.clear();
    m_selectedCells.clear();
    // Lets the drag run in any direction: from (90, 70) to (20, 30) gives origin (20, 30) and size
    // 70 by 40.
    const NSRect r = NSMakeRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    selectCells(cellsInRect(r));
    // The qualified call goes past the table's own PickMe, which would clear the selection just
    // made if the first corner lay on a guide.
    return CFTComponent::PickMe(x1, y1, selected, tolerance, action, modifierFlags);
}

void CFTTable::deselectAll()
{
    m_selectedCells.clear();
    m_highlightTracking.clear();
}

// ---- Grabbing and dragging guides -----------------------------------------------------------

const std::vector<CFTTableDirectGuide*>& CFTTable::highlightTracking() const
{
    return m_highlightTracking;
}

namespace {

// The four frame guides in the order they are grabbed.
std::vector<CFTTableDirectGuide*> frameGuides(CFTTable& table)
{
    std::vector<CFTTableDirectGuide*> frame;
    // A family with a single guide returns it as both first and last, hence the duplicate check;
    // an empty family gives null, which is skipped.
    for (CFTTableDirectGuide* g : { table.firstTableDirectGuide(tdgoHorizontal),
             table.lastTableDirectGuide(tdgoHorizontal), table.firstTableDirectGuide(tdgoVertical),
             table.lastTableDirectGuide(tdgoVertical) })
        if (g && std::find(frame.begin(), frame.end(), g) == frame.end())
            frame.push_back(g);
    return frame;
}

} // namespace

bool CFTTable::addHighlightTrackingAtPoint(double x, double y, double scale)
{
    // Works as a toggle: true means the guide is now grabbed, false that it was released or that
    // no guide was hit.
    CFTTableDirectGuide* g = directGuideAtPoint(x, y, scale);
    if (!g)
        return false;
    const bool frame = plugSideForDirectGuide(g) != tpsInner;
    const std::vector<CFTTableDirectGuide*> affected = frame ? frameGuides(*this) : std::vector { g };
    // The state of the guide that was hit decides for the whole frame, so the four frame guides
    // are grabbed or released together.
    if (std::find(m_highlightTracking.begin(), m_highlightTracking.end(), g) == m_highlightTracking.end()) {
        for (CFTTableDirectGuide* a : affected)
            if (std::find(m_highlightTracking.begin(), m_highlightTracking.end(), a) == m_highlightTracking.end())
                m_highlightTracking.push_back(a);
        return true;
    }
    for (CFTTableDirectGuide* a : affected)
        m_highlightTracking.erase(
            std::remove(m_highlightTracking.begin(), m_highlightTracking.end(), a), m_highlightTracking.end());
    return false;
}

bool CFTTable::setHighlightTrackingAtPoint(bool on, double x, double y, double scale)
{
    // Replaces the grabbed guides instead of adding to them. Switching off succeeds without
    // looking at the point; switching on over no guide returns false and leaves nothing grabbed.
    m_highlightTracking.clear();
    if (!on)
        return true;
    CFTTableDirectGuide* g = directGuideAtPoint(x, y, scale);
    if (!g)
        return false;
    if (plugSideForDirectGuide(g) != tpsInner)
        m_highlightTracking = frameGuides(*this);
    else
        m_highlightTracking.push_back(g);
    return true;
}

bool CFTTable::moveHighlightTracking(double dx, double dy, actionType& action)
{
    // Only the guide grabbed last is moved, and nothing happens if it belongs to the frame. Each
    // path returns false; the caller learns from action that rows were pushed.
    CFTTableDirectGuide* g = m_highlightTracking.empty() ? nullptr : m_highlightTracking.back();
    if (!g || plugSideForDirectGuide(g) != tpsInner)
        return false;
    if (mbPushFollowingRows && g->orientation() == tdgoHorizontal) {
        if (rearrangeDirectGuides(g, dx, dy))
            action = kActionRowsPushed;
        return false;
    }
    moveGuideAlone(g, dx, dy);
    return false;
}

void CFTTable::moveGuideAlone(CFTTableDirectGuide* guide, double dx, double dy)
{
    int side = 5;
    double shift = 0.0;
    if (guide->orientation() == tdgoHorizontal) {
        side = tpsBottom;
        shift = dy;
    } else if (guide->orientation() == tdgoVertical) {
        side = tpsRight;
        shift = dx;
    }
    const auto positionOf = [](const CFTTableDirectGuide* g) { return g ? g->position() : 0.0; };
    double low = std::numeric_limits<double>::lowest();
    // The lower limit comes from the cells that end at the guide: the greatest of their starting
    // positions counts. The upper limit mirrors this with the cells that begin there.
    for (const CFTTableCell* c : cellsForDirectGuide(guide, side))
        low = std::max(low, positionOf(c->storedDirectGuide(oppositeSide(side))));
    low += kMinimumCellExtent;
    double high = std::numeric_limits<double>::max();
    for (const CFTTableCell* c : cellsForDirectGuide(guide, oppositeSide(side)))
        high = std::min(high, positionOf(c->storedDirectGuide(side)));
    high -= kMinimumCellExtent;
    // With neighbours at 20 and 100 and the guide at 50, a shift of -40 stops at 25 and one of +60
    // at 95. If the neighbours are less than twice the minimum apart, the lower limit wins: 20 and
    // 28 give 25.
    guide->setPosition(std::max(low, std::min(guide->position() + shift, high)));
}

const CFTTableDirectGuide* CFTTable::lastHighlightTrackingObject() const
{
    // Set by StartOperation, so it does not follow later changes to the grabbed guides.
    return m_lastHighlightTrackingObject;
}

double CFTTable::lastHighlightTrackingPosition() const
{
    return mdLastHighlightTrackingPosition;
}
