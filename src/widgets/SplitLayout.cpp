// The split views' layout, collapsing, drag moves and saved state.
#include "widgets/SplitLayout.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Computes sizes and positions of panes along one axis, with dividers between the visible ones.
// Drags and double clicks change single panes and mark the layout as due; layout() then shares out
// the length on working records in a few passes, and placePanes writes the result back and tells
// the listener. A pane is shut when its size is 0. Its fraction is then the share of the space it
// reopens with, while for an open pane it is the rest left by rounding, so size and fraction have
// to change together.
constexpr double kNoLimit = 1000000.0;
// A pane snaps shut below this share of its minimum and opens beyond the
// other.
constexpr double kSnapShut = 0.45;
// The gap between the two shares keeps a pane from flickering: with a minimum of 100 an open pane
// shuts below 45 and a shut one opens beyond 55.
constexpr double kSnapOpen = 0.55;
// Passes that hold the held pane before it is let go.
constexpr int kHoldingPasses = 3;
// Passes with no pane held, so that a held pane too large for the space gives way. If these do not
// settle either, placePanes takes up the difference.
constexpr int kFreePasses = 3;

} // namespace

// Divider numbers and layout records count along this list, not along panes.
std::vector<int> SplitLayout::visiblePanes() const
{
    std::vector<int> visible;
    for (int i = 0; i < int(panes.size()); ++i)
        if (!panes[i]->hidden)
            visible.push_back(i);
    return visible;
}

double SplitLayout::spaceWithoutDividers() const
{
    const double space = length - double(std::max<int>(0, int(panes.size()) - 1)) * dividerThickness;
    // A length of 610 with three panes and dividers of 5 gives 600. The floor of 1 matters because
    // fractions are made by dividing by this value.
    return std::max(1.0, space);
}

bool SplitLayout::isCollapsed(int pane) const
{
    return panes[pane]->size <= 0.0;
}

bool SplitLayout::canCollapse(int pane) const
{
    if (panes.size() < 2)
        return false;
    if (listener) {
        // A negative answer means no opinion, and the pane's own flag decides.
        const int answer = listener->canCollapse(pane);
        if (answer >= 0)
            return answer != 0;
    }
    return panes[pane]->canCollapse;
}

bool SplitLayout::canShrink(int pane) const
{
    const double size = std::max(0.0, panes[pane]->size);
    // A pane that may collapse can give way until it is shut, another one only down to its
    // minimum.
    return canCollapse(pane) ? size > 0.0 : size > panes[pane]->minDimension;
}

bool SplitLayout::canExpand(int pane) const
{
    return std::max(0.0, panes[pane]->size) < panes[pane]->maxDimension;
}

double SplitLayout::dimension(int pane) const
{
    const SplitPane& p = *panes[pane];
    if (p.size > 0.0)
        return p.size;
    // A shut pane answers the size it would reopen with, so ask isCollapsed whether it takes up
    // room. The clamp needs a minimum not above the maximum, which setMinMax ensures.
    return std::clamp(spaceWithoutDividers() * p.fraction, p.minDimension, p.maxDimension);
}

void SplitLayout::setDimension(int pane, double value)
{
    if (isCollapsed(pane)) {
        // The pane stays shut and remembers the size: 150 in a space of 600 is kept as 0.25.
        panes[pane]->fraction = value / spaceWithoutDividers();
        return;
    }
    panes[pane]->size = value;
    // This pane is held, so the others absorb the change.
    layout(pane);
}

void SplitLayout::setMinMax(int pane, double minimum, double maximum)
{
    SplitPane& p = *panes[pane];
    p.minDimension = std::max(1.0, std::trunc(minimum));
    // A maximum below 1 means no limit, and one below the minimum is raised to it: 100 and 80
    // become 100 and 100.
    p.maxDimension = maximum >= 1.0 ? std::trunc(maximum) : kNoLimit;
    p.maxDimension = std::max(p.maxDimension, p.minDimension);
    const double d = dimension(pane);
    // A shut pane's dimension is already clamped, so this concerns an open pane outside its new
    // limits.
    if (d < p.minDimension || d > p.maxDimension)
        mMustAdjust = true;
}

void SplitLayout::setFrame(int pane, double size, double fraction, bool report)
{
    mMustAdjust = true;
    SplitPane& p = *panes[pane];
    p.size = size;
    p.fraction = fraction;
    if (!report) {
        // No real size equals -1, so the next reported frame reaches the listener even if the size
        // is the one it was last told.
        p.reported = -1.0;
    } else if (p.reported != size) {
        // Stored before the call, so a listener that comes back here with the same size is not
        // called again.
        p.reported = size;
        if (listener)
            listener->changedFrame(pane);
    }
}

void SplitLayout::finishCollapse(int pane, double fraction)
{
    panes[pane]->animating = false;
    // The size is written and reported first, so the listener finds the pane already shut when it
    // hears of the collapse.
    setFrame(pane, 0.0, fraction, true);
    mMustClearFractions = true;
    if (listener)
        listener->didCollapse(pane);
}

void SplitLayout::finishExpand(int pane, double size, double fraction)
{
    panes[pane]->animating = false;
    setFrame(pane, size, fraction, true);
    mMustClearFractions = true;
    if (listener)
        listener->didExpand(pane);
}

double SplitLayout::collapse(int pane)
{
    if (isCollapsed(pane) || !canCollapse(pane))
        return 0.0;
    const double old = panes[pane]->size;
    finishCollapse(pane, old / spaceWithoutDividers());
    // The change in size, as a negative number; 0 above means that nothing happened.
    return -old;
}

double SplitLayout::expand(int pane, bool toMinimum)
{
    if (!isCollapsed(pane))
        return 0.0;
    const double f = panes[pane]->fraction;
    const double w = spaceWithoutDividers();
    double size = 0.0;
    double result = 0.0;
    if (toMinimum) {
        size = panes[pane]->minDimension;
        result = size;
    } else {
        // The following layout scales every pane, so the pane asks for more
        // to end with about f × W.
        size = std::trunc(f < 1.0 ? f * w / (1.0 - f) : f * w);
        // With f 0.25 and W 600 the pane asks for 200. If the others fill 600, scaling by 600/800
        // leaves it 150, the value returned here.
        result = std::trunc(f * w);
    }
    // At least 1, since a size of 0 would still count as shut.
    finishExpand(pane, std::max(1.0, size), 0.0);
    return result;
}

// Returns the change really made, which limits and snapping can make differ from delta; callers
// give the opposite to the other pane. It marks the layout as due but does not run it.
double SplitLayout::changeDimensionBy(int pane, double delta, bool mayCollapse, bool move)
{
    if (std::fabs(delta) < 1.0)
        return 0.0;
    SplitPane& p = *panes[pane];
    const double old = std::max(0.0, p.size);
    double wanted = std::max(0.0, old + delta);
    if (wanted < old) {
        if (wanted < p.minDimension) {
            // With a minimum of 100, a pane of 120 moved by -80 would be 40 and shuts, returning
            // -120. Moved by -70 it stops at 100 and returns -20.
            if (mayCollapse && canCollapse(pane) && wanted < std::max(1.0, kSnapShut * p.minDimension))
                return collapse(pane);
            wanted = p.minDimension;
        }
    } else if (wanted > old) {
        if (old < 1.0) {
            if (wanted <= kSnapOpen * p.minDimension)
                return 0.0;
            // A shut pane opens at its minimum at least: pulled to 60 with a minimum of 100, it
            // jumps to 100.
            wanted = std::max(expand(pane, true), wanted);
        }
        wanted = std::min(wanted, p.maxDimension);
    }
    if (std::trunc(wanted) != std::trunc(old)) {
        p.size = wanted;
        p.reported = -1.0;
        // For a pane behind the divider: shifting its origin against the change keeps its far edge
        // in place.
        if (move)
            p.origin -= wanted - old;
        mMustClearFractions = true;
        mMustAdjust = true;
    }
    return wanted - old;
}

// True means the records fill the space to within a pixel. False asks for another pass, after
// trying to shut panes that overfill the space or to open shut ones that could fill it.
bool SplitLayout::distributionPass(
    std::vector<Record>& records, const std::vector<int>& visible, int held, bool holding)
{
    const int n = int(visible.size());
    double total = 0.0;
    for (Record& r : records) {
        r.fixed = false;
        if (r.size > 0.0)
            total += inScrollView ? r.size : r.size + r.fraction;
    }
    // With every pane shut, the one of the smallest minimum opens.
    int chosen = -1;
    if (std::none_of(records.begin(), records.end(), [](const Record& r) { return r.size > 0.0; })) {
        for (int k = 0; k < n; ++k)
            if (chosen < 0 || panes[visible[k]]->minDimension < panes[visible[chosen]]->minDimension)
                chosen = k;
        records[chosen].size = panes[visible[chosen]]->minDimension;
        records[chosen].fraction = 0.0;
        total += records[chosen].size;
    }
    if (inScrollView) {
        // In a scroll view the panes keep their sizes and the length follows from them.
        length = total + dividerThickness * (n - 1);
        return true;
    }
    const double available = length - dividerThickness * (n - 1);
    if (total < 1.0) {
        const int k = chosen < 0 ? 0 : chosen;
        records[k].size = available;
        records[k].fraction = 0.0;
        total = available;
    }

    double rest = available;
    bool fixedSome = true;
    // A pane fixed at a limit changes what is left for the others, so the sharing repeats until a
    // round fixes none. With 600 for panes of 100, 300 and 400 and a minimum of 100 each, the
    // ratio is 0.75: the first would get 75 and is fixed at 100, and the others share 500 and end
    // at 214 and 286.
    while (fixedSome && total > 0.0) {
        fixedSome = false;
        const double ratio = rest / total;
        std::vector<double> wants(n, 0.0);
        for (int k = 0; k < n; ++k) {
            Record& r = records[k];
            if (r.size <= 0.0 || r.fixed)
                continue;
            const SplitPane& p = *panes[visible[k]];
            const double want = (r.size + r.fraction) * ratio;
            wants[k] = want;
            double v = 0.0;
            bool fix = true;
            if (p.animating)
                v = r.size;
            else if (holding && visible[k] == held && dimension(held) > 0.0)
                v = dimension(held);
            else if (want < p.minDimension)
                v = p.minDimension;
            else if (want > p.maxDimension)
                v = p.maxDimension;
            else
                fix = false;
            if (fix) {
                r.size = v;
                r.fraction = 0.0;
                r.fixed = true;
                rest -= v;
                fixedSome = true;
            }
        }
        total = 0.0;
        for (int k = 0; k < n; ++k) {
            Record& r = records[k];
            if (r.size <= 0.0 || r.fixed)
                continue;
            // A remainder of exactly one half rounds down.
            const double whole = std::ceil(wants[k] - 0.5);
            r.size = whole;
            // Carried into the next round, so that rounding does not pile up: 285.7 is kept as 286
            // and -0.3.
            r.fraction = wants[k] - whole;
            total += whole;
        }
    }
    double sum = 0.0;
    for (const Record& r : records)
        if (r.size > 0.0)
            sum += r.size + r.fraction;
    const double excess = sum - available;
    if (excess > -1.0 && excess < 1.0)
        return true;
    if (excess >= 1.0) {
        // Too full: fixed panes that may collapse go, in order.
        for (int k = 0; k < n; ++k) {
            Record& r = records[k];
            const int i = visible[k];
            if (!r.fixed || i == held || panes[i]->animating || !canCollapse(i))
                continue;
            sum -= r.size;
            // Leaves the loop before the size is cleared, so the last open pane stays open.
            if (sum < 1.0)
                break;
            r.size = 0.0;
            if (sum - available < 1.0)
                break;
        }
    } else {
        // Too empty: shut panes open at their minimum, in order.
        for (int k = 0; k < n; ++k) {
            Record& r = records[k];
            if (r.size > 0.0)
                continue;
            r.size = panes[visible[k]]->minDimension;
            r.fraction = 0.0;
            sum += r.size;
            if (sum - available > -1.0)
                break;
        }
    }
    return false;
}

void SplitLayout::placePanes(std::vector<Record>& records, const std::vector<int>& visible, double available)
{
    const int n = int(visible.size());
    double origin = 0.0;
    int lastVisible = -1;
    for (int k = 0; k < n; ++k) {
        const int i = visible[k];
        Record& r = records[k];
        // A shut pane keeps its fraction, which is its share for reopening.
        if (r.size > 0.0 && mMustClearFractions)
            r.fraction = 0.0;
        SplitPane& p = *panes[i];
        p.origin = origin;
        // Read before the size is written, so that a change between open and shut is announced as
        // such and anything else as a plain frame change.
        const bool wasCollapsed = isCollapsed(i);
        if (r.size < 1.0 && !wasCollapsed)
            finishCollapse(i, p.size / available);
        else if (r.size < 1.0)
            setFrame(i, 0.0, r.fraction, true);
        else if (wasCollapsed)
            finishExpand(i, r.size, r.fraction);
        else
            setFrame(i, r.size, r.fraction, true);
        origin += std::max(0.0, p.size);
        if (p.size > 0.0)
            lastVisible = k;
        if (k + 1 < n) {
            mDividers[k] = { origin, dividerThickness };
            origin += dividerThickness;
        }
    }
    const double rest = length - origin;
    if (rest != 0.0 && lastVisible >= 0) {
        SplitPane& p = *panes[visible[lastVisible]];
        // Whole sizes can miss the length, so the last open pane takes the difference and its
        // fraction gives it back: three equal panes sharing 601 become 200, 200 and 201, the last
        // with a fraction of -0.67.
        p.size += rest;
        p.fraction -= rest;
        // The dividers and shut panes behind that pane move along with its far edge.
        for (int k = lastVisible; k + 1 < n; ++k)
            mDividers[k].origin += rest;
        for (int k = lastVisible + 1; k < n; ++k)
            panes[visible[k]]->origin += rest;
    }
}

void SplitLayout::layout(int held)
{
    mMustAdjust = false;
    const std::vector<int> visible = visiblePanes();
    const int n = int(visible.size());
    // The running flag keeps a listener called during placing from starting a second layout inside
    // this one. Without a visible pane the divider count below would be negative.
    if (n == 0 || length < 1.0 || across < 1.0 || mRunning)
        return;
    mRunning = true;
    mDividers.assign(n - 1, Divider {});
    // The passes work on copies, so the listener is told of the final sizes and not of trial ones.
    std::vector<Record> records(n);
    for (int k = 0; k < n; ++k) {
        records[k].size = std::max(0.0, panes[visible[k]]->size);
        records[k].fraction = panes[visible[k]]->fraction;
    }
    const bool holding = held >= 0 && held < int(panes.size()) && !isCollapsed(held);
    bool settled = false;
    for (int pass = 0; holding && !settled && pass < kHoldingPasses; ++pass)
        settled = distributionPass(records, visible, held, true);
    for (int pass = 0; !settled && pass < kFreePasses; ++pass)
        settled = distributionPass(records, visible, -1, false);
    placePanes(records, visible, std::max(1.0, length - dividerThickness * (n - 1)));
    // Placing the panes has set this again through setFrame.
    mMustAdjust = false;
    mMustClearFractions = false;
    mRunning = false;
}

int SplitLayout::leadingPane(int divider) const
{
    const std::vector<int> visible = visiblePanes();
    // Dividers are numbered among the visible panes: with the middle one of three panes hidden,
    // divider 0 lies between panes 0 and 2.
    return divider >= 0 && divider + 1 < int(visible.size()) ? visible[divider] : -1;
}

int SplitLayout::trailingPane(int divider) const
{
    const std::vector<int> visible = visiblePanes();
    return divider >= 0 && divider + 1 < int(visible.size()) ? visible[divider + 1] : -1;
}

// Moves the divider towards the start, so delta is negative. With always, as in a drag, a move
// beyond the other side's room is cut to that room; without it, as in a double click, nothing
// happens unless the whole pane fits.
void SplitLayout::shortenLeading(int shrinking, int divider, int growing, double delta, bool always)
{
    const bool resize = listener && listener->shouldResizeWindow(divider, shrinking, growing, false);
    double room = kNoLimit;
    if (resize)
        room = listener->windowRoomToShrink();
    else if (growing >= 0)
        room = panes[growing]->maxDimension - dimension(growing);
    if (room < -delta) {
        if (!always)
            return;
        delta = -room;
    }
    // A pane of 200 against a room of 150 may shrink but not shut, since the other side could not
    // fill the gap.
    const bool mayCollapse = dimension(shrinking) <= room;
    if (!always && !mayCollapse)
        return;
    const double change = changeDimensionBy(shrinking, delta, mayCollapse, false);
    if (resize) {
        listener->resizeWindowBy(change);
    } else if (growing >= 0) {
        // The neighbour grows by what was really given up, which a minimum can make less than
        // delta.
        changeDimensionBy(growing, -change, false, true);
    }
}

void SplitLayout::shortenTrailing(int shrinking, int divider, int growing, double delta, bool always)
{
    const bool resize = listener && listener->shouldResizeWindow(divider, growing, shrinking, true);
    const double room = resize ? listener->windowRoomToGrow() : panes[growing]->maxDimension - dimension(growing);
    if (room < delta) {
        delta = room;
        if (!always)
            return;
    }
    const bool mayCollapse = resize || room >= (shrinking >= 0 ? dimension(shrinking) : kNoLimit);
    if (!always && !mayCollapse)
        return;
    // When the window grows, the new room comes from it and the pane behind the divider keeps its
    // size.
    if (resize) {
        listener->resizeWindowBy(changeDimensionBy(growing, delta, false, false));
        return;
    }
    if (shrinking < 0)
        return;
    // The shrinking pane goes first, because its limits decide how much the other one gains.
    delta = -changeDimensionBy(shrinking, -delta, mayCollapse, true);
    changeDimensionBy(growing, delta, false, false);
}

void SplitLayout::expandLeading(int collapsed, int divider, int shrinking, double delta)
{
    const bool resize = listener && listener->shouldResizeWindow(divider, collapsed, shrinking, true);
    double room = kNoLimit;
    if (resize)
        room = listener->windowRoomToGrow();
    else if (shrinking >= 0)
        room = dimension(shrinking);
    const SplitPane& opening = *panes[collapsed];
    if (room < opening.minDimension)
        return;
    if (shrinking >= 0 && !resize && room < opening.minDimension + panes[shrinking]->minDimension) {
        // The far pane would fall below its minimum: it gives all its room
        // or nothing.
        if (!(canCollapse(shrinking) && delta > kSnapOpen * room && room >= opening.maxDimension))
            return;
        // Taken before the collapse, after which dimension() would answer the clamped size for
        // reopening.
        const double given = dimension(shrinking);
        collapse(shrinking);
        changeDimensionBy(collapsed, given, false, false);
        return;
    }
    const double change = changeDimensionBy(collapsed, delta, false, false);
    if (resize)
        listener->resizeWindowBy(change);
    else if (shrinking >= 0)
        changeDimensionBy(shrinking, -change, false, true);
}

void SplitLayout::expandTrailing(int collapsed, int shrinking, double delta)
{
    const SplitPane& opening = *panes[collapsed];
    const double room = dimension(shrinking);
    if (room < opening.minDimension)
        return;
    if (opening.minDimension + panes[shrinking]->minDimension <= room) {
        // delta is negative here. The pane may open wider than the drag or not at all, so the
        // neighbour gives up the returned change and not delta.
        const double change = changeDimensionBy(collapsed, -delta, false, true);
        changeDimensionBy(shrinking, -change, false, false);
        return;
    }
    if (!(canCollapse(shrinking) && -delta > kSnapOpen * room && room >= opening.maxDimension))
        return;
    collapse(shrinking);
    changeDimensionBy(collapsed, room, false, true);
}

void SplitLayout::dragDivider(int divider, double delta)
{
    const std::vector<int> visible = visiblePanes();
    if (divider < 0 || divider + 1 >= int(visible.size()) || delta == 0.0)
        return;
    if (delta < 0.0) {
        int shrinking = visible[divider];
        // The nearest pane that can still give way is used, so a drag pushes on past panes already
        // at their minimum. If none can, the adjacent pane stays chosen.
        for (int k = divider; k >= 0; --k)
            if (canShrink(visible[k])) {
                shrinking = visible[k];
                break;
            }
        // In a scroll view no neighbour has to take up the room, as the length follows the panes.
        const int growing = inScrollView ? -1 : visible[divider + 1];
        if (growing >= 0 && isCollapsed(growing))
            expandTrailing(growing, shrinking, delta);
        else
            shortenLeading(shrinking, divider, growing, delta, true);
        return;
    }
    int shrinking = inScrollView ? -1 : visible[divider + 1];
    if (!inScrollView)
        for (int k = divider + 1; k < int(visible.size()); ++k)
            if (canShrink(visible[k])) {
                shrinking = visible[k];
                break;
            }
    const int growing = visible[divider];
    if (isCollapsed(growing))
        expandLeading(growing, divider, shrinking, delta);
    else
        shortenTrailing(shrinking, divider, growing, delta, true);
}

void SplitLayout::doubleClickDivider(int divider)
{
    const int lead = leadingPane(divider);
    const int trail = trailingPane(divider);
    if (lead < 0)
        return;
    const bool leadShut = isCollapsed(lead);
    const bool trailShut = isCollapsed(trail);
    if (trailShut && !leadShut) {
        // Reopens at the remembered size; negative because the divider moves towards the start.
        expandTrailing(trail, lead, -dimension(trail));
    } else if (leadShut && !trailShut) {
        expandLeading(lead, divider, trail, dimension(lead));
    } else if (!leadShut && !trailShut) {
        const bool mayLead = canCollapse(lead);
        const bool mayTrail = canCollapse(trail);
        int shutting = -1;
        if (mayLead && mayTrail) {
            shutting = listener ? listener->collapseLeadingOrTrailing(lead, trail) : -1;
            // An answer naming neither pane leaves it to the sizes: the smaller one shuts, and the
            // trailing one if they are equal.
            if (shutting != lead && shutting != trail)
                shutting = dimension(trail) > dimension(lead) ? lead : trail;
        } else if (mayLead) {
            shutting = lead;
        } else if (mayTrail) {
            shutting = trail;
        }
        if (shutting == lead)
            shortenLeading(lead, divider, trail, -dimension(lead), false);
        if (shutting == trail && !mMustAdjust)
            shortenTrailing(trail, divider, lead, dimension(trail), false);
    }
    // The helpers change sizes without placing the panes, so a click that had an effect ends in a
    // layout.
    if (mMustAdjust) {
        mMustClearFractions = true;
        layout();
    }
}

QString SplitLayout::stringWithSavedState() const
{
    QString state = QString::number(int(panes.size()));
    for (int i = 0; i < int(panes.size()); ++i) {
        // A shut pane is written as the negative of its reopening size and an open one with its
        // fraction. Three panes may give "3 200.333 -150 80H", the H marking a hidden one.
        const double value = isCollapsed(i) ? -dimension(i) : dimension(i) + panes[i]->fraction;
        state += QString::asprintf(panes[i]->hidden ? " %gH" : " %g", value);
    }
    return state;
}

bool SplitLayout::setStateFromString(const QString& state)
{
    if (state.isEmpty())
        return false;
    const QStringList words = state.split(QLatin1Char(' '));
    if (words.size() < 2)
        return false;
    bool countRead = false;
    const int count = words.first().toInt(&countRead);
    if (!countRead || count != int(panes.size()) || words.size() - 1 != count)
        return false;
    struct Entry {
        double value;
        bool hidden;
    };
    // All words are parsed before a pane is touched, so a malformed text leaves the panes as they
    // were.
    std::vector<Entry> entries;
    for (int k = 1; k < words.size(); ++k) {
        QString word = words[k];
        const bool hidden = word.endsWith(QLatin1Char('H'));
        if (hidden)
            word.chop(1);
        bool read = false;
        const double value = word.toDouble(&read);
        if (!read || !std::isfinite(value))
            return false;
        entries.push_back({ value, hidden });
    }
    for (int i = 0; i < count; ++i) {
        SplitPane& p = *panes[i];
        const double magnitude = std::fabs(entries[i].value);
        if (entries[i].value <= 0.0) {
            // Shut, and due to reopen at the saved size.
            p.size = 0.0;
            // A saved -150 in a space of 600 becomes 0.25.
            p.fraction = magnitude / spaceWithoutDividers();
        } else {
            p.size = std::trunc(magnitude);
            p.fraction = magnitude - p.size;
        }
        p.hidden = entries[i].hidden;
    }
    // The listener has not been told yet; the next layout places the panes and reports them.
    mMustAdjust = true;
    return true;
}
