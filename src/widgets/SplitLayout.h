// The geometry of a split view without widgets: the panes along one
// direction, their limits, collapsing and reopening, the layout that keeps
// sub-point remainders, the saved-state string, and what a divider drag or
// a double click on a divider does to the panes.
#pragma once

#include <QString>

#include <functional>
#include <vector>

// One pane as the layout sees it. Lengths are points along the split
// direction (width of a vertical split view's pane, height of a horizontal
// one's).
struct SplitPane {
    double minDimension = 1.0;
    double maxDimension = 1000000.0;
    // While expanded: the rounding remainder the last layout did not give
    // the pane; while collapsed: its size before collapsing divided by the
    // split view's space without dividers.
    double fraction = 0.0;
    // The frame's length along the split direction; 0 or less: collapsed.
    double size = 0.0;
    double origin = 0.0;
    // The size last reported to the listener; -1 after a change that was
    // not reported.
    double reported = -1.0;
    bool canCollapse = false;
    bool hidden = false;
    // An animation runs on the pane: layouts keep its size.
    bool animating = false;
};

// Lays out a list of panes (owned by the caller) inside a length, with
// dividers of a fixed thickness between neighbouring visible panes.
class SplitLayout {
public:
    // What the owner answers and hears. Every question has a default that
    // stands for "the owner does not answer it".
    class Listener {
    public:
        virtual ~Listener() = default;
        // Replaces the pane's own collapse flag; -1 leaves it.
        virtual int canCollapse(int pane) const { return -1; }
        // A divider move resizes the window instead of the far pane.
        virtual bool shouldResizeWindow(int divider, int leading, int trailing, bool willGrow) const { return false; }
        // Which of two panes that may both collapse a double click shuts; -1
        // lets the smaller one go.
        virtual int collapseLeadingOrTrailing(int leading, int trailing) const { return -1; }
        // How far the window may shrink or grow along the split direction.
        virtual double windowRoomToShrink() const { return 0.0; }
        virtual double windowRoomToGrow() const { return 0.0; }
        // The window's length changes by the amount; the layout's length
        // follows.
        virtual void resizeWindowBy(double change) { (void)change; }
        virtual void didCollapse(int pane) { (void)pane; }
        virtual void didExpand(int pane) { (void)pane; }
        // A pane was given a frame different from the last one reported.
        virtual void changedFrame(int pane) { (void)pane; }
    };

    // Placement of one divider along the split direction.
    struct Divider {
        double origin = 0.0;
        double thickness = 0.0;
    };

    std::vector<SplitPane*> panes;
    // The bounds along and across the split direction.
    double length = 0.0;
    double across = 0.0;
    double dividerThickness = 0.0;
    // Inside a scroll view the length follows the panes instead.
    bool inScrollView = false;
    Listener* listener = nullptr;

    // ---- Layout ----
    // Lays the visible panes out now, holding the size of `held` (-1:
    // none; a collapsed pane is not held). Nothing when no pane is visible,
    // the bounds are below 1 point either way, or a layout runs.
    void layout(int held = -1);
    bool mustAdjust() const { return mMustAdjust; }
    void setMustAdjust() { mMustAdjust = true; }
    void setMustClearFractions() { mMustClearFractions = true; }
    const std::vector<Divider>& dividers() const { return mDividers; }
    // The visible panes in order.
    std::vector<int> visiblePanes() const;
    // The length minus the dividers between all panes, hidden ones
    // included; at least 1.
    double spaceWithoutDividers() const;

    // ---- One pane ----
    bool isCollapsed(int pane) const;
    bool canCollapse(int pane) const;
    bool canShrink(int pane) const;
    bool canExpand(int pane) const;
    // The visible size; for a collapsed pane the size it reopens at.
    double dimension(int pane) const;
    // On an expanded pane the size, laid out holding it; on a collapsed
    // one only the size it reopens at.
    void setDimension(int pane, double value);
    // Whole points, minimum at least 1, maximum at least the minimum (1000000
    // for a maximum below 1); a layout is due when the size lies outside.
    void setMinMax(int pane, double minimum, double maximum);
    // Collapses now when allowed: minus the old size, else 0.
    double collapse(int pane);
    // Reopens now at the remembered size (or the minimum): the size given.
    double expand(int pane, bool toMinimum = false);
    // Changes the size by delta within the limits; may snap the pane shut
    // below 45% of its minimum and opens it only beyond 55%. Answers the
    // change made.
    double changeDimensionBy(int pane, double delta, bool mayCollapse, bool move);

    // ---- Mouse ----
    // One drag step of the divider by delta (negative: toward the leading
    // side).
    void dragDivider(int divider, double delta);
    // A double click on the divider: shuts the smaller pane (or the one the
    // listener names), reopens a shut one.
    void doubleClickDivider(int divider);
    // The leading and trailing visible pane of a divider.
    int leadingPane(int divider) const;
    int trailingPane(int divider) const;

    // ---- Saved state ----
    // "<count>" then " <value>" per pane (minus the reopening size when
    // collapsed, size plus remainder otherwise), "H" after a hidden one's.
    QString stringWithSavedState() const;
    // Refuses (false, nothing changed) a string that does not match the
    // panes: empty, fewer than two words, a count or word count that is not
    // the pane count, or a word that is no finite number.
    bool setStateFromString(const QString& state);

    // Seconds a collapse or expansion of that size takes by default.
    static double defaultAnimationDuration(double dimension) { return dimension / 750.0; }
    // Shortest animation worth running.
    static constexpr double kShortestAnimation = 1.0 / 60.0;

private:
    struct Record {
        double size = 0.0;
        double fraction = 0.0;
        bool fixed = false;
    };
    void setFrame(int pane, double size, double fraction, bool report);
    void finishCollapse(int pane, double fraction);
    void finishExpand(int pane, double size, double fraction);
    // One pass of the distribution; true when it settled.
    bool distributionPass(std::vector<Record>& records, const std::vector<int>& visible, int held, bool holding);
    void placePanes(std::vector<Record>& records, const std::vector<int>& visible, double available);

    // The four moves of a drag step and of a double click.
    void shortenLeading(int shrinking, int divider, int growing, double delta, bool always);
    void shortenTrailing(int shrinking, int divider, int growing, double delta, bool always);
    void expandLeading(int collapsed, int divider, int shrinking, double delta);
    void expandTrailing(int collapsed, int shrinking, double delta);

    std::vector<Divider> mDividers;
    bool mMustAdjust = false;
    bool mMustClearFractions = false;
    bool mRunning = false;
};
