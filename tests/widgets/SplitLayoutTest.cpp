// The split layout on its own: distribution with remainders, limits,
// collapsing, saved state and the drag and double-click moves.
#include "widgets/SplitLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A layout over its own panes.
struct Panes {
    // The layout below holds pointers into this vector, so it must not grow or move once the
    // constructor has run, and a copied Panes would still point at the panes it was copied from.
    std::vector<SplitPane> panes;
    SplitLayout layout;

    // The length covers the panes and the dividers between them: two panes of 100 with a divider
    // of 1 just fill 201.
    Panes(std::initializer_list<double> sizes, double length, double thickness = 1.0)
    {
        for (double s : sizes) {
            SplitPane p;
            p.size = s;
            panes.push_back(p);
        }
        // A second loop, because push_back can reallocate the vector and would leave addresses
        // taken in the first one dangling.
        for (SplitPane& p : panes)
            layout.panes.push_back(&p);
        layout.length = length;
        layout.across = 100;
        layout.dividerThickness = thickness;
    }
    double size(int i) const { return panes[i].size; }
};

// At 302 the divider leaves 301, or 150.5 for each pane. The first is placed at a whole 150 and
// carries 0.5, the last is stretched to 151 and carries -0.5, so size plus fraction is still the
// exact share.
TEST(SplitLayoutTest, TheLastPaneKeepsTheRemainderSoNoGapIsLeft)
{
    struct Case {
        double length;
        double first, second, secondFraction;
    };
    for (const Case c : { Case { 301, 150, 150, 0.0 }, Case { 302, 150, 151, -0.5 } }) {
        Panes p({ 100, 100 }, c.length);
        p.layout.layout();
        EXPECT_EQ(p.size(0), c.first) << c.length;
        EXPECT_EQ(p.size(1), c.second) << c.length;
        EXPECT_DOUBLE_EQ(p.panes[0].fraction, c.length == 302 ? 0.5 : 0.0);
        EXPECT_DOUBLE_EQ(p.panes[1].fraction, c.secondFraction);
        ASSERT_EQ(p.layout.dividers().size(), 1u);
        EXPECT_EQ(p.layout.dividers()[0].origin, c.first);
        EXPECT_EQ(p.panes[1].origin + p.size(1), c.length);
    }
}

// Of the 600 left beside the divider an even split would give 300 each. The first pane stops at
// 200 and the 100 it can't take goes to the second.
TEST(SplitLayoutTest, AMaximumHoldsWhileTheOthersTakeTheGrowth)
{
    Panes p({ 100, 100 }, 201);
    p.panes[0].maxDimension = 200;
    p.layout.length = 601;
    p.layout.layout();
    EXPECT_EQ(p.size(0), 200);
    EXPECT_EQ(p.size(1), 400);
}

// Two dividers leave 250, while three minimums need 300. With the first pane shut both dividers
// still take their room, so the other two share 250 as 125 each.
TEST(SplitLayoutTest, ATooFullLayoutCollapsesTheFirstCollapsiblePane)
{
    Panes p({ 100, 100, 100 }, 252);
    for (SplitPane& pane : p.panes) {
        pane.minDimension = 100;
        pane.canCollapse = true;
    }
    p.layout.layout();
    EXPECT_TRUE(p.layout.isCollapsed(0));
    EXPECT_EQ(p.size(1), 125);
    EXPECT_EQ(p.size(2), 125);
    // It reopens at the size it had.
    EXPECT_DOUBLE_EQ(p.layout.dimension(0), 100);
}

// A hidden pane takes its divider with it, so 301 is shared here, yet it keeps its place in the
// saved string. Field 0 is the number of panes, which makes field 2 the second pane.
TEST(SplitLayoutTest, HiddenPanesLeaveTheLayoutAndAreSavedWithH)
{
    Panes p({ 100, 100, 100 }, 302);
    p.panes[1].hidden = true;
    p.layout.layout();
    EXPECT_EQ(p.layout.dividers().size(), 1u);
    EXPECT_EQ(p.size(0) + p.size(2) + 1, 302);
    EXPECT_TRUE(p.layout.stringWithSavedState().split(' ')[2].endsWith('H'));
}

// The string is the pane count, then size plus fraction for each pane: 520 and 0.5 are written as
// 520.5. A collapsed pane is written as minus the size it reopens at, here -180, while its
// neighbour has the whole 700.
TEST(SplitLayoutTest, SavedStateStrings)
{
    Panes p({ 180, 520 }, 701);
    p.panes[1].fraction = 0.5;
    EXPECT_EQ(p.layout.stringWithSavedState(), "2 180 520.5");

    Panes shut({ 180, 520 }, 701);
    shut.panes[0].canCollapse = true;
    shut.layout.layout();
    shut.layout.collapse(0);
    shut.layout.layout();
    EXPECT_EQ(shut.size(1), 700);
    EXPECT_EQ(shut.layout.stringWithSavedState(), "2 -180 700");

    // Read back into fresh panes: the same string comes out.
    Panes read({ 50, 50 }, 701);
    read.panes[0].canCollapse = true;
    ASSERT_TRUE(read.layout.setStateFromString("2 -180 700"));
    read.layout.layout();
    EXPECT_TRUE(read.layout.isCollapsed(0));
    EXPECT_DOUBLE_EQ(read.layout.dimension(0), 180);
    EXPECT_EQ(read.layout.stringWithSavedState(), "2 -180 700");
    // No layout() follows this call, so the checks below see what reading the string itself
    // writes: 520.5 is split back into the size 520 and the fraction 0.5.
    ASSERT_TRUE(read.layout.setStateFromString("2 180 520.5"));
    EXPECT_EQ(read.size(0), 180);
    EXPECT_EQ(read.size(1), 520);
    EXPECT_DOUBLE_EQ(read.panes[1].fraction, 0.5);
}

TEST(SplitLayoutTest, StateStringsThatDoNotMatchAreRefusedWhole)
{
    // The cases are a missing or wrong count, too few or too many sizes, values that are not
    // finite numbers, and a doubled space, which makes an empty field. A good first size must not
    // be applied when a later one fails.
    for (const char* state : { "", "2", "3 100 100", "2 100", "2 100 100 100", "2 100 nan", "2 100 inf", "2 100 abc",
             "x 100 100", "2  100 100" }) {
        Panes p({ 70, 80 }, 151);
        EXPECT_FALSE(p.layout.setStateFromString(QString::fromLatin1(state))) << state;
        EXPECT_EQ(p.size(0), 70) << state;
        EXPECT_EQ(p.size(1), 80) << state;
    }
}

// While the pane is shut, dimension() answers with the remembered size and setDimension() replaces
// just that, so the neighbour keeps its 500. The new 120 shows once the pane is expanded and laid
// out, give or take one point for rounding.
TEST(SplitLayoutTest, ACollapsedPaneReportsAndChangesOnlyItsReopeningSize)
{
    Panes p({ 200, 300 }, 501);
    p.panes[0].canCollapse = true;
    p.layout.layout();
    p.layout.collapse(0);
    p.layout.layout();
    EXPECT_DOUBLE_EQ(p.layout.dimension(0), 200);
    p.layout.setDimension(0, 120);
    EXPECT_TRUE(p.layout.isCollapsed(0));
    EXPECT_EQ(p.size(1), 500);
    EXPECT_DOUBLE_EQ(p.layout.dimension(0), 120);
    p.layout.expand(0);
    p.layout.layout();
    EXPECT_NEAR(p.size(0), 120, 1);
}

// The percentages are of the pane's minimum, 100 here, so it shuts below 45 and opens beyond 55.
// Between the two it stays as it was, open at 46 and shut at 54, which keeps it from flickering
// around one threshold.
TEST(SplitLayoutTest, DraggingSnapsAPaneShutBelow45PercentAndOpenBeyond55)
{
    Panes p({ 200, 300 }, 501);
    p.panes[0].minDimension = 100;
    p.panes[0].canCollapse = true;
    p.layout.layout();
    // dragDivider() takes a change, not a position, so the target is measured from where the last
    // layout() put the divider.
    auto dragTo = [&](double x) {
        p.layout.dragDivider(0, x - p.layout.dividers()[0].origin);
        p.layout.layout();
    };
    dragTo(120);
    EXPECT_EQ(p.size(0), 120);
    dragTo(60);
    EXPECT_EQ(p.size(0), 100) << "stops at its minimum";
    dragTo(46);
    EXPECT_EQ(p.size(0), 100);
    dragTo(44);
    EXPECT_TRUE(p.layout.isCollapsed(0)) << "shuts below 45";
    EXPECT_EQ(p.size(1), 500);
    dragTo(54);
    EXPECT_TRUE(p.layout.isCollapsed(0)) << "stays shut up to 55";
    dragTo(56);
    EXPECT_EQ(p.size(0), 100) << "opens at its minimum";
    dragTo(150);
    EXPECT_EQ(p.size(0), 150);
    EXPECT_EQ(p.size(1), 350);
}

// The middle pane is already at its minimum and can give nothing, so the 50 points come out of the
// third, from 200 to 150, and the middle one just moves along.
TEST(SplitLayoutTest, PastANeighbourAtItsMinimumTheNextPaneShrinks)
{
    Panes p({ 100, 100, 200 }, 402);
    p.panes[1].minDimension = 100;
    p.layout.layout();
    p.layout.dragDivider(0, 50);
    p.layout.layout();
    EXPECT_EQ(p.size(0), 150);
    EXPECT_EQ(p.size(1), 100);
    EXPECT_EQ(p.size(2), 150);
}

TEST(SplitLayoutTest, DoubleClickShutsTheSmallerPaneAndReopensIt)
{
    struct Case {
        double first, second;
        int shut;
    };
    // The middle case is the tie: with equal sizes the second pane is the one to shut.
    for (const Case c : { Case { 200, 300, 0 }, Case { 250, 250, 1 }, Case { 300, 200, 1 } }) {
        Panes p({ c.first, c.second }, c.first + c.second + 1);
        for (SplitPane& pane : p.panes)
            pane.canCollapse = true;
        p.layout.layout();
        p.layout.doubleClickDivider(0);
        EXPECT_TRUE(p.layout.isCollapsed(c.shut)) << c.first << " " << c.second;
        EXPECT_FALSE(p.layout.isCollapsed(1 - c.shut));
        EXPECT_EQ(p.size(1 - c.shut), c.first + c.second);
        p.layout.doubleClickDivider(0);
        EXPECT_EQ(p.size(0), c.first) << c.first << " " << c.second;
        EXPECT_EQ(p.size(1), c.second);
    }
}

// Dividers that resize the window: the listener plays the window.
class Window : public SplitLayout::Listener {
public:
    bool shouldResizeWindow(int, int, int, bool) const override { return true; }
    double windowRoomToShrink() const override { return width - minimum; }
    double windowRoomToGrow() const override { return 1000; }
    // The layout's length has to change along with the window's width, or the panes would be laid
    // out for a window of another size.
    void resizeWindowBy(double change) override
    {
        width += change;
        layout->length += change;
    }
    double width = 501;
    double minimum = 400;
    // Must be set before a divider is dragged, since resizeWindowBy() uses it unchecked.
    SplitLayout* layout = nullptr;
};

// The first drag takes 50 off the left pane and the window, and the right pane keeps its 300. The
// second asks for 120, but from 451 to 400 there is room for 51, so the left pane ends at 150 - 51
// = 99.
TEST(SplitLayoutTest, AWindowResizingDividerNeverTakesTheWindowBelowItsMinimum)
{
    Panes p({ 200, 300 }, 501);
    Window window;
    window.layout = &p.layout;
    p.layout.listener = &window;
    p.layout.layout();
    p.layout.dragDivider(0, -50);
    p.layout.layout();
    EXPECT_EQ(p.size(0), 150);
    EXPECT_EQ(p.size(1), 300);
    EXPECT_EQ(window.width, 451);
    p.layout.dragDivider(0, -120);
    p.layout.layout();
    EXPECT_EQ(window.width, 400) << "only down to the minimum";
    EXPECT_EQ(p.size(0), 99);
    EXPECT_EQ(p.size(1), 300);
}

// The shortest animation worth running lies between the durations for 12 and 13 points, so 12
// itself still counts as too short.
TEST(SplitLayoutTest, AnimationsOf12PointsOrLessAreNotWorthRunning)
{
    EXPECT_DOUBLE_EQ(SplitLayout::defaultAnimationDuration(150), 0.2);
    EXPECT_LE(SplitLayout::defaultAnimationDuration(12), SplitLayout::kShortestAnimation);
    EXPECT_GT(SplitLayout::defaultAnimationDuration(13), SplitLayout::kShortestAnimation);
}

} // namespace
