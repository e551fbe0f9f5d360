/*
 * Checks the separator, a straight rule whose longer side decides its direction and whose cross
 * size becomes 0 when an operation ends. While it is drawn out, its size may be negative or
 * slanted, and EndOperation() turns that into a level or upright rule, so tests of the final frame
 * close the operation first. Other tests cover the handles at both ends, picking, cursor
 * rectangles, drawing into the bleed and storing through XML.
 */
#include "kernel/model/CFTSeparator.h"

#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTDefComponentBox.h"

#include "../foundation/DrawerCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The address of a static int stands in for a view. It may be compared with null but never
// followed, as there is no view behind it.
const CFTACoreView* someView()
{
    static int token = 0;
    return reinterpret_cast<const CFTACoreView*>(&token);
}

// Stored, written as an XML property list, read back and loaded through
// the factory.
std::unique_ptr<CFTComponent> roundTrip(CFTComponent& c, QByteArray* xml = nullptr)
{
    CDDArchive out(true, ptOrdinary);
    c.Serialize(out, nullptr);
    const QByteArray bytes = xmlPropertyListFromArchive(*out.GetDictionary());
    // The text is handed back on request, for tests that look at the stored form as well as the
    // loaded component.
    if (xml)
        *xml = bytes;
    CDDArchive in(false, ptOrdinary);
    in.Attach(archiveFromPropertyList(bytes));
    std::unique_ptr<CFTComponent> loaded(CFTComponent::SerializeFromArchive(in, nullptr, nullptr));
    in.Dettach();
    return loaded;
}

void expectFrame(const CFTComponent& c, double x, double y, double w, double h)
{
    EXPECT_DOUBLE_EQ(c.GetOriginX(), x);
    EXPECT_DOUBLE_EQ(c.GetOriginY(), y);
    EXPECT_DOUBLE_EQ(c.GetSizeX(), w);
    EXPECT_DOUBLE_EQ(c.GetSizeY(), h);
}

} // namespace

TEST(Separator, OrientationDrawingAndTheEndOfAnOperation)
{
    CFTSeparator rule(10, 10, 50, 50, nullptr);
    EXPECT_FALSE(rule.isVertical()); // a tie is horizontal
    EXPECT_EQ(int(rule.getType()), 2);
    EXPECT_EQ(rule.getClassID(), 2);
    EXPECT_TRUE(rule.IsStroked());

    const CDDColor red(1, 0, 0, 1);
    // The rule is painted in its fill colour, which the red pixel below confirms. The pen of 2 is
    // centred on y 10 and so covers 9 to 11.
    rule.SetFillColor(&red);
    rule.SetLineWidth(2);
    DrawerCanvas canvas(100, 100);
    rule.Draw(&canvas.drawer, false, nullptr, false, false, false);
    const QRect painted = canvas.painted();
    EXPECT_NEAR(painted.left(), 10, 1);
    EXPECT_NEAR(painted.right(), 60, 1);
    EXPECT_NEAR(painted.top(), 9, 1);
    EXPECT_NEAR(painted.bottom(), 11, 1);
    EXPECT_GT(canvas.at(35, 10).red(), 200);

    // Even a press without movement flattens the rule: the tie counts as horizontal, so the width
    // stays and the height of 50 becomes 0.
    rule.StartOperation(omPressedObject, nullptr, 0, 0);
    rule.EndOperation(omPressedObject);
    expectFrame(rule, 10, 10, 50, 0);
}

TEST(Separator, DrawnOutByDraggingEndsAsARule)
{
    CFTSeparator rule(100, 100, 0, 0, nullptr);
    rule.StartOperation(omCreating, nullptr, 0, 15);
    EXPECT_EQ(rule.GetLastOperDot(), 0); // the handle is never passed on
    int dot = 15;
    rule.MoveDot(dot, -20, 30, nullptr);
    // Moves add up: (-20, 30) and (-20, 40) give (-40, 70). As 70 is the larger extent, the rule
    // ends upright, with width 0 and its origin unmoved.
    rule.MoveDot(dot, -20, 40, nullptr);
    EXPECT_DOUBLE_EQ(rule.GetSizeX(), -40); // sizes may turn negative meanwhile
    rule.EndOperation(omCreating);
    expectFrame(rule, 100, 100, 0, 70);
    EXPECT_TRUE(rule.isVertical());

    CFTSeparator upwards(100, 100, 0, 0, nullptr);
    upwards.StartOperation(omPressedCreate, nullptr, 0, 0);
    dot = 0;
    upwards.MoveDot(dot, 5, -60, nullptr);
    // The height of -60 is made positive by moving the origin up from 100 to 40; the 5 across is
    // dropped.
    upwards.EndOperation(omPressedCreate);
    expectFrame(upwards, 100, 40, 0, 60);

    // Outside a drag, a handle resizes as the base does.
    CFTSeparator resized(0, 0, 50, 0, nullptr);
    resized.StartOperation(omResizing, nullptr, 0, 14);
    dot = 14;
    resized.MoveDot(dot, 10, 0, nullptr);
    resized.EndOperation(omResizing);
    expectFrame(resized, 0, 0, 60, 0);
}

TEST(Separator, HandlesPickingAndCursorRectangles)
{
    CFTSeparator level(10, 20, 100, 0, nullptr);
    // A level rule answers with handle 6 at its start and 14 at its end, an upright one with 9 and
    // 11. Elsewhere along the rule the answer is 0, for no handle.
    EXPECT_EQ(level.PickMyDot(11, 21, 2), 6);
    EXPECT_EQ(level.PickMyDot(109, 20, 2), 14);
    EXPECT_EQ(level.PickMyDot(60, 20, 2), 0);
    CFTSeparator upright(10, 20, 0, 100, nullptr);
    EXPECT_EQ(upright.PickMyDot(10, 20, 2), 9);
    EXPECT_EQ(upright.PickMyDot(10, 120, 2), 11);

    // Pen 8, tolerance 2: y - 8 to y + 12 across, x - 5 to x + w + 9 along.
    level.SetLineWidth(8);
    bool selected = false;
    actionType action = atNone;
    // The near limits belong to the area and the far ones do not: with the rule at (10, 20) and
    // 100 long, y runs from 12 up to but not including 32, and x from 5 up to but not including
    // 119.
    const std::pair<double, double> hits[] = { { 60, 12 }, { 60, 31.9 }, { 5, 20 }, { 118.9, 20 } };
    for (auto [x, y] : hits)
        EXPECT_EQ(level.PickMe(x, y, selected, 2, action, 0), &level) << x << "," << y;
    const std::pair<double, double> misses[] = { { 60, 11.9 }, { 60, 32 }, { 4.9, 20 }, { 119, 20 } };
    for (auto [x, y] : misses)
        EXPECT_EQ(level.PickMe(x, y, selected, 2, action, 0), nullptr) << x << "," << y;
    // Hits leave the action as it was, so a caller cannot read the kind of hit from it.
    EXPECT_EQ(action, atNone);

    double l = 0, t = 0, r = 0, b = 0;
    CFTSeparator nearOrigin(0, 0, 0.1, 0, nullptr);
    nearOrigin.GetDrawRect(&l, &t, &r, &b, false, false);
    EXPECT_DOUBLE_EQ(l, -0.5);
    EXPECT_DOUBLE_EQ(r, 1.1);
    EXPECT_DOUBLE_EQ(b, 1.0);

    SRect rects[8];
    EXPECT_EQ(level.getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 2);
    // The rectangles are centred on the ends at x 10 and 110, with 3 taken off in both directions:
    // 7, 107, and y 17.
    EXPECT_DOUBLE_EQ(rects[0].x, 7);
    EXPECT_DOUBLE_EQ(rects[1].x, 107);
    EXPECT_DOUBLE_EQ(rects[1].y, 17);
    EXPECT_EQ(level.getCursorRectsByType(cuResizeV, rects, 3, prAllCorners), 0);
    EXPECT_EQ(upright.getCursorRectsByType(cuResizeH, rects, 3, prAllCorners), 0);
    EXPECT_EQ(upright.getCursorRectsByType(cuRotateNW, rects, 3, prAllCorners), 0);
    EXPECT_EQ(upright.getCursorRectsByType(cuResizeV, rects, 3, prAllCorners), 2);
}

TEST(Separator, SelectionDotsAtBothEnds)
{
    CFTSeparator rule(20, 30, 0, 40, nullptr);
    DrawerCanvas canvas(100, 100);
    rule.DrawSelection(&canvas.drawer, nullptr);
    EXPECT_TRUE(canvas.painted().isEmpty()); // nothing without a view
    DrawerCanvas selected(100, 100);
    rule.DrawSelection(&selected.drawer, someView());
    const QRect painted = selected.painted();
    EXPECT_NEAR(painted.top(), 28, 2);
    EXPECT_NEAR(painted.bottom(), 72, 2);
    EXPECT_GT(selected.alpha(20, 30), 0);
    // Halfway between the ends nothing is painted, so the selection has no connecting line.
    EXPECT_EQ(selected.alpha(20, 50), 0);
}

TEST(Separator, BleedsStretchTheRuleAlongItsDirectionOnly)
{
    // A rule that starts at the left trim edge reaches into the bleed; its
    // thickness does not follow the top edge.
    CFTSeparator rule(0.1, 0.1, 50, 0, nullptr);
    DrawerCanvas canvas(100, 100);
    // Makes room for the bleed, which has negative page coordinates: canvas x 12 is page x -8,
    // within the bleed of 10.
    canvas.painter.translate(20, 20);
    rule.DrawWithBleeds(&canvas.drawer, false, nullptr, 10, 0, 0, 80, 80, false, false, false);
    EXPECT_GT(canvas.alpha(12, 20), 0);
    EXPECT_EQ(canvas.alpha(20, 12), 0);
    // The stretching is for drawing alone; the stored frame must be the same afterwards.
    expectFrame(rule, 0.1, 0.1, 50, 0);
}

TEST(Separator, StoresAndRestoresThroughTheFactory)
{
    CFTDefComponentBox defaults;
    const CDDColor blue(0, 0, 1, 1);
    defaults.SetStrokeColor(&blue);
    defaults.SetLineWidth(3);
    // The default stroke colour arrives as the rule's fill colour, the one it is drawn with.
    CFTSeparator rule(5, 6, 70, 0, &defaults);
    EXPECT_FLOAT_EQ(rule.GetStrokeWidth(), 3);
    EXPECT_EQ(*rule.GetFillColor(), blue);
    rule.SetLineStyle(lineStyle(2));

    QByteArray xml;
    std::unique_ptr<CFTComponent> loaded = roundTrip(rule, &xml);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(xml.contains("<string>Separator</string>"));
    // Pen width with two decimals, then the line style, in one string.
    EXPECT_TRUE(xml.contains("<string>3.00,2</string>"));
    EXPECT_EQ(loaded->getClassID(), 2);
    EXPECT_FLOAT_EQ(loaded->GetStrokeWidth(), 3);
    EXPECT_EQ(int(loaded->GetLineStyle()), 2);
    EXPECT_EQ(*loaded->GetFillColor(), blue);
    expectFrame(*loaded, 5, 6, 70, 0);
}
