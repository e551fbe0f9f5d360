// The table on pixels (cells, grid lines, drop frame, selection and grabbed
// guides), its hit tests, cell selection and guide dragging.
#include "kernel/model/CFTTable.h"

#include "../../support/TestSupport.h"
#include "../foundation/DrawerCanvas.h"

#include <gtest/gtest.h>

namespace {

const QColor kSelection = QColor::fromRgbF(0.34f, 0.68f, 0.95f);

bool painted(DrawerCanvas& canvas, int x, int y)
{
    return canvas.alpha(x, y) > 0;
}

// A one-point black line on a whole-point edge covers the two pixels on
// either side at half strength.
bool blackLineAt(DrawerCanvas& canvas, int x, int y)
{
    for (auto [px, py] : { std::pair { x, y }, std::pair { x - 1, y }, std::pair { x, y - 1 } }) {
        const QColor c = canvas.at(px, py);
        if (c.alpha() >= 120 && c.red() < 30 && c.green() < 30 && c.blue() < 30)
            return true;
    }
    return false;
}

// A 3 by 2 table with its top-left cell reaching over the second column.
std::unique_ptr<CFTTable> mergedTopRow(double x, double y)
{
    auto t = std::make_unique<CFTTable>(x, y, 90, 40, 3, 2, nullptr);
    t->cells()[0]->setDirectGuide(t->tableDirectGuideAtIndex(2, 1), tpsRight);
    t->deleteCell(t->cells()[1]);
    return t;
}

} // namespace

TEST(TableDrawing, InnerLinesOnceAndTheFrameInTheLeftGuidesPen)
{
    CFTTable t(10, 10, 90, 40, 3, 2, nullptr);
    // Half-transparent inner lines show whether they are drawn twice.
    const CDDColor half(0, 0, 1, 0.5f);
    for (unsigned i : { 1u, 2u }) {
        t.tableDirectGuideAtIndex(i, 1)->SetStrokeColor(&half);
        t.tableDirectGuideAtIndex(i, 1)->SetLineWidth(2);
    }
    t.tableDirectGuideAtIndex(1, 0)->SetStrokeColor(&half);
    t.tableDirectGuideAtIndex(1, 0)->SetLineWidth(2);
    DrawerCanvas canvas(120, 70);
    t.Draw(&canvas.drawer, false, nullptr, false, false, false);
    for (int y : { 12, 25, 48 }) {
        EXPECT_NEAR(canvas.alpha(40, y), 128, 3) << y; // full height, once
        EXPECT_NEAR(canvas.alpha(70, y), 128, 3) << y;
    }
    for (int x : { 12, 55, 98 })
        if (x != 40 && x != 70)
            EXPECT_NEAR(canvas.alpha(x, 30), 128, 3) << x; // full width
    // The frame: one black rectangle.
    for (auto [x, y] : { std::pair { 10, 20 }, std::pair { 100, 20 }, std::pair { 25, 10 }, std::pair { 25, 50 } })
        EXPECT_TRUE(blackLineAt(canvas, x, y)) << x << "," << y;
    EXPECT_EQ(canvas.alpha(25, 20), 0); // inside a cell

    // The frame takes the left guide's pen, whatever the others hold.
    const CDDColor red(1, 0, 0, 1), green(0, 1, 0, 1);
    t.firstTableDirectGuide(1)->SetStrokeColor(&red);
    t.firstTableDirectGuide(1)->SetLineWidth(3);
    t.lastTableDirectGuide(1)->SetStrokeColor(&green);
    DrawerCanvas coloured(120, 70);
    t.Draw(&coloured.drawer, false, nullptr, false, false, false);
    EXPECT_TRUE(colourNear(coloured.at(100, 20), Qt::red, 40));
    EXPECT_TRUE(colourNear(coloured.at(25, 50), Qt::red, 40));

    // The left guide off: no frame at all, though the others are on.
    t.firstTableDirectGuide(1)->SetStroked(false);
    DrawerCanvas without(120, 70);
    t.Draw(&without.drawer, false, nullptr, false, false, false);
    EXPECT_FALSE(painted(without, 100, 20));
    EXPECT_FALSE(painted(without, 25, 10));
    EXPECT_TRUE(painted(without, 40, 20));
}

TEST(TableDrawing, AMergedCellStopsTheLineItSpans)
{
    std::unique_ptr<CFTTable> t = mergedTopRow(10, 10);
    DrawerCanvas canvas(120, 70);
    t->Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_FALSE(painted(canvas, 40, 20)); // inside the merged cell
    EXPECT_TRUE(painted(canvas, 40, 40)); // along the bottom row
    EXPECT_TRUE(painted(canvas, 70, 20)); // the next line still full
}

TEST(TableDrawing, DropMarksAndHeaderCells)
{
    CFTTable t(10, 10, 90, 40, 3, 2, nullptr);
    t.cells()[4]->setIsHeader(true);
    t.MarkAsDropDestination(true, 25, 20);
    DrawerCanvas canvas(120, 70);
    t.Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_TRUE(colourNear(canvas.at(25, 9), Qt::red, 40)); // the 3-pt frame of the first cell
    EXPECT_TRUE(colourNear(canvas.at(40, 20), Qt::red, 40));
    EXPECT_TRUE(colourNear(canvas.at(55, 40), QColor(170, 170, 170), 3)); // header ground

    const auto reds = [](DrawerCanvas& c) {
        return c.bounds([](const QColor& p) { return colourNear(p, Qt::red, 60); });
    };
    t.MarkAsDropDestination(true, 200, 200);
    DrawerCanvas outside(120, 70);
    t.Draw(&outside.drawer, false, nullptr, false, false, false);
    EXPECT_TRUE(reds(outside).isEmpty());
    t.MarkAsDropDestination(false);
    DrawerCanvas off(120, 70);
    t.Draw(&off.drawer, false, nullptr, false, false, false);
    EXPECT_TRUE(reds(off).isEmpty());
}

TEST(TableDrawing, SelectionFrameAndGrabbedGuideBand)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    t.selectCells(t.cells());
    DrawerCanvas canvas(130, 80);
    canvas.painter.translate(10, 10);
    t.DrawSelection(&canvas.drawer, nullptr);
    // (-2, -2, 93.5, 43.5) stroked 4 wide.
    EXPECT_TRUE(colourNear(canvas.at(7, 20), kSelection, 6));
    EXPECT_TRUE(colourNear(canvas.at(102, 20), kSelection, 6));
    EXPECT_TRUE(colourNear(canvas.at(30, 7), kSelection, 6));
    EXPECT_TRUE(colourNear(canvas.at(30, 52), kSelection, 6));
    EXPECT_EQ(canvas.alpha(30, 20), 0);
    EXPECT_EQ(canvas.alpha(4, 20), 0);
    EXPECT_EQ(canvas.alpha(105, 20), 0);

    // The guide at 30 grabbed: a band 7 wide from 3 before to 6 beyond.
    t.deselectAll();
    ASSERT_TRUE(t.setHighlightTrackingAtPoint(true, 30, 10, 4.5));
    DrawerCanvas band(130, 80);
    band.painter.translate(10, 10);
    t.DrawSelection(&band.drawer, nullptr);
    EXPECT_TRUE(colourNear(band.at(37, 8), kSelection, 6));
    EXPECT_TRUE(colourNear(band.at(41, 55), kSelection, 6));
    EXPECT_LT(qGray(band.at(40, 30).rgb()), qGray(band.at(37, 30).rgb()) - 40); // the line itself over it
    EXPECT_EQ(band.alpha(40, 5), 0);
    EXPECT_EQ(band.alpha(40, 58), 0);
    EXPECT_EQ(band.alpha(34, 30), 0);
}

TEST(TablePicking, TheTableItsGuidesAndCursorRectangles)
{
    CFTTable t(10, 10, 90, 40, 3, 2, nullptr);
    bool selected = false;
    actionType action = atNone;
    EXPECT_EQ(t.PickMe(8.5, 20, selected, 2, action, 0), &t);
    action = atNone;
    EXPECT_EQ(t.PickMe(8, 20, selected, 2, action, 0), nullptr);
    EXPECT_EQ(action, atNone);

    CFTTable u(0, 0, 90, 40, 3, 2, nullptr);
    u.selectCells({ u.cells()[0] });
    EXPECT_EQ(u.PickMe(32, 10, selected, 4.5, action, 0), &u);
    EXPECT_EQ(int(action), 10);
    EXPECT_EQ(u.selectedCellsCount(), 0u);
    u.selectCells({ u.cells()[0] });
    EXPECT_EQ(u.PickMe(33, 10, selected, 4.5, action, 0), &u);
    EXPECT_EQ(action, atPick);
    EXPECT_EQ(u.selectedCellsCount(), 1u);

    // One rectangle per inner line of the family, never more than 64.
    SRect rects[64];
    CFTTable oneRow(0, 0, 90, 40, 3, 1, nullptr);
    const int base = oneRow.getCursorRectsByType(cuResizeV, rects, 2, prAllCorners);
    EXPECT_EQ(u.getCursorRectsByType(cuResizeV, rects, 2, prAllCorners), base + 1);
    const SRect inner = u.rectOfDirectGuide(u.tableDirectGuideAtIndex(1, 0), 4);
    EXPECT_EQ(rects[base].y, inner.y);
    EXPECT_EQ(rects[base].width, 90);
    EXPECT_EQ(u.getCursorRectsByType(cuResizeH, rects, 2, prAllCorners), base + 2);
    CFTTable tall(0, 0, 90, 400, 1, 100, nullptr);
    EXPECT_EQ(tall.getCursorRectsByType(cuResizeV, rects, 2, prAllCorners), 64);

    TestSupport::LogCapture log;
    CFTTableDirectGuide odd(tableDirectGuideOrientation(7), 5, tpsInner);
    const SRect zero = u.rectOfDirectGuide(&odd, 4.5);
    EXPECT_TRUE(log.contains("7 is unhandled value of type tableDirectGuideOrientation"));
    EXPECT_EQ(zero.width + zero.height + zero.x + zero.y, 0.0);
}

TEST(TablePicking, ClicksAndBandsSelectWholeCells)
{
    CFTTable t(0, 0, 90, 90, 3, 3, nullptr);
    bool selected = false;
    actionType action = atNone;
    EXPECT_EQ(t.PickSubComponent(5, 5, selected, 4.5, action, 0), nullptr);
    EXPECT_EQ(t.selectedCells(), (std::vector { t.cells()[0] }));
    for (int modifier : { 0x20000, 0x100000 }) {
        t.PickSubComponent(5, 5, selected, 4.5, action, 0);
        t.PickSubComponent(85, 85, selected, 4.5, action, modifier);
        EXPECT_EQ(t.selectedCellsCount(), 9u) << modifier;
    }
    t.PickSubComponent(35, 35, selected, 4.5, action, 0);
    EXPECT_EQ(t.selectedCells(), (std::vector { t.cells()[4] }));
    t.PickSubComponent(200, 5, selected, 4.5, action, 0); // no cell: nothing changes
    EXPECT_EQ(t.selectedCellsCount(), 1u);

    // A band touching the next cell along its edge leaves it out.
    t.PickMyRect(30.2, 10, 0, 0, selected, 4.5, action, 0);
    EXPECT_EQ(t.selectedCells(), (std::vector { t.cells()[0] }));

    // Into half of a merged cell: the whole cell, then every cell the grown
    // rectangle meets.
    std::unique_ptr<CFTTable> m = mergedTopRow(0, 0);
    m->PickMyRect(50, 25, 55, 15, selected, 4.5, action, 0);
    EXPECT_EQ(m->selectedCellsCount(), 3u);
    for (CFTTableCell* c : { m->cells()[0], m->cells()[2], m->cells()[3] })
        EXPECT_NE(std::find(m->selectedCells().begin(), m->selectedCells().end(), c), m->selectedCells().end());
    m->deselectAll();
    EXPECT_EQ(m->selectedCellsCount(), 0u);
}

TEST(TableGuides, GrabbingTheFrameAndDraggingLines)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    EXPECT_TRUE(t.addHighlightTrackingAtPoint(90, 25, 4.5));
    EXPECT_EQ(t.highlightTracking().size(), 4u);
    actionType action = atNone;
    EXPECT_FALSE(t.moveHighlightTracking(10, 10, action)); // frame guides stay
    EXPECT_EQ(t.lastTableDirectGuide(1)->position(), 90);
    EXPECT_FALSE(t.addHighlightTrackingAtPoint(90, 25, 4.5));
    EXPECT_TRUE(t.highlightTracking().empty());
    EXPECT_FALSE(t.addHighlightTrackingAtPoint(45, 10, 4.5)); // no guide there

    // An inner vertical line stops 5.0 before either neighbour.
    ASSERT_TRUE(t.setHighlightTrackingAtPoint(true, 30, 10, 4.5));
    CFTTableDirectGuide* g = t.tableDirectGuideAtIndex(1, 1);
    t.StartOperation(omSubMove1, nullptr, 0, 0);
    EXPECT_EQ(t.lastHighlightTrackingObject(), g);
    EXPECT_EQ(t.lastHighlightTrackingPosition(), 30);
    t.moveHighlightTracking(100, 0, action);
    EXPECT_EQ(g->position(), 55);
    t.moveHighlightTracking(-100, 0, action);
    EXPECT_EQ(g->position(), 5);
    EXPECT_EQ(action, atNone);
    EXPECT_TRUE(t.setHighlightTrackingAtPoint(false, 0, 0, 4.5));
    EXPECT_TRUE(t.highlightTracking().empty());

    // Rows push the following rows.
    CFTTable rows(0, 0, 90, 40, 1, 2, nullptr);
    ASSERT_TRUE(rows.setHighlightTrackingAtPoint(true, 45, 20, 4.5));
    rows.moveHighlightTracking(0, 10, action);
    EXPECT_EQ(int(action), 12);
    EXPECT_EQ(rows.tableDirectGuideAtIndex(1, 0)->position(), 30);
    EXPECT_EQ(rows.lastTableDirectGuide(0)->position(), 50);
    EXPECT_EQ(rows.GetSizeY(), 40);
    action = atNone;
    rows.moveHighlightTracking(0, -26, action); // the upper row would be 4 high
    EXPECT_EQ(action, atNone);
    EXPECT_EQ(rows.tableDirectGuideAtIndex(1, 0)->position(), 30);
    rows.moveHighlightTracking(0, -25, action);
    EXPECT_EQ(rows.tableDirectGuideAtIndex(1, 0)->position(), 5);
}
