// The table's structure: the regular grid, the guide families and their
// lookups, levels and counts, resizing, moving guides, the pools and the
// archive form of the table, its cells and guides.
#include "kernel/model/CFTTable.h"

#include "../../support/TestSupport.h"
#include "../foundation/PictureTestImages.h"
#include "ArchiveRoundTrip.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTAAddressPanel.h"
#include "kernel/model/CFTACoreDoc.h"
#include "kernel/model/CFTSeparator.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lists positions in the order the family holds them, so comparisons also check the sorting.
// Orientation 1 is the vertical family, read as x positions, and 0 the horizontal one, read as y
// positions.
std::vector<double> positions(const CFTTable& t, int orientation)
{
    std::vector<double> p;
    for (unsigned i = 0; i < t.tableDirectGuideCount(orientation); ++i)
        p.push_back(t.tableDirectGuideAtIndex(i, orientation)->position());
    return p;
}

// The four guide positions (left, top, right, bottom) of a cell.
std::vector<double> box(const CFTTableCell* c)
{
    // Seeded with -1, which no guide in these grids has, so a value left unset cannot pass for a
    // guide at 0.
    double l = -1, t = -1, r = -1, b = -1;
    c->cellBoundBox(&l, &t, &r, &b);
    return { l, t, r, b };
}

using V = std::vector<double>;

} // namespace

TEST(Table, ARegularGridOfColumnsAndRows)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    EXPECT_EQ(int(t.getType()), 42);
    EXPECT_EQ(t.getClassID(), 21);
    EXPECT_FALSE(t.canRotate());
    EXPECT_FALSE(t.CanHaveShadow());
    // A family has one guide more than it has columns or rows: 90 over 3 columns gives steps of
    // 30, and 40 over 2 rows gives steps of 20.
    EXPECT_EQ(positions(t, 1), (V { 0, 30, 60, 90 }));
    EXPECT_EQ(positions(t, 0), (V { 0, 20, 40 }));
    ASSERT_EQ(t.cells().size(), 6u);
    // Cells are stored row by row, left to right, as left, top, right, bottom. Many later checks
    // rely on this order when they index cells directly.
    const V expected[] = { { 0, 0, 30, 20 }, { 30, 0, 60, 20 }, { 60, 0, 90, 20 }, { 0, 20, 30, 40 },
        { 30, 20, 60, 40 }, { 60, 20, 90, 40 } };
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(box(t.cells()[i]), expected[i]) << i;
    EXPECT_EQ(t.columnsCount(), 3u);
    EXPECT_EQ(t.rowsCount(), 2u);

    // Frame guides plug the four sides, inner guides none.
    EXPECT_EQ(t.plugSideForDirectGuide(t.firstTableDirectGuide(1)), tpsLeft);
    EXPECT_EQ(t.plugSideForDirectGuide(t.lastTableDirectGuide(1)), tpsRight);
    EXPECT_EQ(t.plugSideForDirectGuide(t.firstTableDirectGuide(0)), tpsTop);
    EXPECT_EQ(t.plugSideForDirectGuide(t.lastTableDirectGuide(0)), tpsBottom);
    for (unsigned i : { 1u, 2u })
        EXPECT_EQ(t.plugSideForDirectGuide(t.tableDirectGuideAtIndex(i, 1)), tpsInner);
    EXPECT_EQ(t.plugSideForDirectGuide(t.tableDirectGuideAtIndex(1, 0)), tpsInner);
    EXPECT_EQ(t.plugSideForDirectGuide(nullptr), tpsInner);
    CFTTableDirectGuide stranger(tdgoVertical, 45.0, tpsInner);
    // No guide lies at 45, so the lookup answers -1, and the side falls back to inner as it does
    // for null.
    EXPECT_EQ(t.indexOfDirectGuide(&stranger), -1);
    EXPECT_EQ(t.plugSideForDirectGuide(&stranger), tpsInner);
    // Identity is by position.
    CFTTableDirectGuide twin(tdgoVertical, 60.0, tpsInner);
    // The twin is a separate object and was not added to the table, but it lies at 60 like guide
    // 2. An index is therefore no proof that a guide belongs to the table.
    EXPECT_EQ(t.indexOfDirectGuide(&twin), 2);
    EXPECT_EQ(t.tableDirectGuideAtIndex(4, 1), nullptr);
    EXPECT_EQ(t.tableDirectGuideCount(7), 0u);
    EXPECT_EQ(t.firstTableDirectGuide(7), nullptr);

    // Bands and lookups.
    EXPECT_EQ(t.enclosedDirectGuideWithPlugSide(tpsLeft, 45)->position(), 30);
    // Left of the grid the first guide still answers, but beyond the last one, at 95, there is no
    // band and the answer is null.
    EXPECT_EQ(t.enclosedDirectGuideWithPlugSide(tpsLeft, -5)->position(), 0);
    EXPECT_EQ(t.enclosedDirectGuideWithPlugSide(tpsLeft, 95), nullptr);
    EXPECT_EQ(t.enclosedDirectGuideWithPlugSide(tpsRight, 45)->position(), 60);
    // A position exactly on a guide belongs to the band after it: 20 lies in the row from 20 to
    // 40, so its bottom guide is 40.
    EXPECT_EQ(t.enclosedDirectGuideWithPlugSide(tpsBottom, 20)->position(), 40);
    EXPECT_EQ(t.enclosedDirectGuideWithPlugSide(9, 20), nullptr);
    EXPECT_EQ(t.cellAtPoint(30, 20), t.cells()[4]); // left and top edges inside
    EXPECT_EQ(t.cellAtPoint(90, 10), nullptr); // the right edge outside
    // Side 0 gathers the cells on both sides of the line at 30, two per row. Asking for tpsRight
    // leaves the two whose right guide it is, cells 0 and 3.
    EXPECT_EQ(t.cellsForDirectGuide(t.tableDirectGuideAtIndex(1, 1), 0).size(), 4u);
    EXPECT_EQ(t.cellsForDirectGuide(t.tableDirectGuideAtIndex(1, 1), tpsRight).size(), 2u);
    EXPECT_EQ(t.enclosedCellWithDirectGuides(t.tableDirectGuideAtIndex(1, 1), t.tableDirectGuideAtIndex(2, 1),
                  t.tableDirectGuideAtIndex(1, 0), t.tableDirectGuideAtIndex(2, 0)),
        t.cells()[4]);
    EXPECT_TRUE(t.listNotUsedDirectGuide().empty());
    double a = 0, b = 0;
    // The two results are the extent along the guide. The horizontal line at 20 is met by cells
    // reaching from 0 to 90.
    t.oppositeDirectGuidePositions(t.tableDirectGuideAtIndex(1, 0), &a, &b);
    EXPECT_EQ(V({ a, b }), (V { 0, 90 }));
    // No cell uses this guide, so the search's starting values come back: 1e6 for the minimum and
    // 0 for the maximum. A first value above the second means nothing was found.
    t.oppositeDirectGuidePositions(&stranger, &a, &b);
    EXPECT_EQ(V({ a, b }), (V { 1e6, 0 }));

    // Rows: one cell per level, each row left to right.
    ASSERT_EQ(t.levels().size(), 2u);
    EXPECT_EQ(t.levels()[1]->level(), 20);
    EXPECT_EQ(t.cellsOfLevel(t.cells()[5]), (std::vector { t.cells()[3], t.cells()[4], t.cells()[5] }));
    EXPECT_EQ(t.mostLeftTopCell(t.cells()), t.cells()[0]);
    EXPECT_EQ(t.mostRightBottomCell(t.cells()), t.cells()[5]);
    EXPECT_EQ(t.tableNearestCell(t.cells(), tpsBottom), t.cells()[0]);
    EXPECT_EQ(t.tableNearestCell(t.cells(), 7), nullptr);
    EXPECT_EQ(t.tableSortedNearestCell({}), nullptr);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // An empty list gives the same inverted result on both axes. Callers have to check for it
    // before using the box as a rectangle.
    t.cellsBoundBox({}, &x1, &y1, &x2, &y2);
    EXPECT_EQ(V({ x1, y1, x2, y2 }), (V { 1e6, 1e6, 0, 0 }));
    EXPECT_FALSE(t.hasColumnHeader());
    // Cell 0 is in the first row and the first column, so this one flag makes both header
    // questions true.
    t.cells()[0]->setIsHeader(true);
    EXPECT_TRUE(t.hasColumnHeader());
    EXPECT_TRUE(t.hasRowHeader());
    EXPECT_EQ(CFTTable::oppositeSide(3), 4);
    EXPECT_EQ(CFTTable::oppositeSide(9), 9);
    // This pairing differs from oppositeSide: there 3 goes with 4, here 2 with 3 and 4 with 1. The
    // two numberings must not be mixed. Both functions hand an unknown value back unchanged.
    EXPECT_EQ(CFTTable::oppositeSortedDrawingSide(2), 3);
    EXPECT_EQ(CFTTable::oppositeSortedDrawingSide(4), 1);
    EXPECT_EQ(CFTTable::oppositeSortedDrawingSide(0), 0);
}

TEST(Table, EmptyGridsAndOneGuideFamilies)
{
    // A zero in either dimension leaves both families empty. A table with 0 columns and 2 rows
    // does not keep the horizontal guides its rows would need.
    for (auto [columns, rows] : { std::pair { 0u, 2u }, std::pair { 3u, 0u } }) {
        CFTTable t(0, 0, 90, 40, columns, rows, nullptr);
        EXPECT_EQ(t.tableDirectGuideCount(0) + t.tableDirectGuideCount(1), 0u);
        EXPECT_TRUE(t.cells().empty());
        EXPECT_EQ(t.columnsCount(), 0u);
        EXPECT_EQ(t.rowsCount(), 0u);
        EXPECT_EQ(t.levels().size(), 0u);
    }
    CFTTable lone;
    auto* v = new CFTTableDirectGuide(tdgoVertical, 12, tpsInner);
    auto* h = new CFTTableDirectGuide(tdgoHorizontal, 12, tpsInner);
    lone.addDirectGuide(v);
    lone.addDirectGuide(h);
    // A family's only guide is both its first and its last. The first wins, so it plugs the left
    // or top side.
    EXPECT_EQ(lone.plugSideForDirectGuide(v), tpsLeft);
    EXPECT_EQ(lone.plugSideForDirectGuide(h), tpsTop);
    // The unused guides come with the horizontal family first, although the vertical guide was
    // added first.
    EXPECT_EQ(lone.listNotUsedDirectGuide(), (std::vector { h, v }));
}

TEST(Table, LinesCloserThanAQuarterPointAreOne)
{
    for (auto [gap, columns] : { std::pair { 0.2, 3u }, std::pair { 0.25, 3u }, std::pair { 0.3, 4u } }) {
        CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
        t.addDirectGuide(new CFTTableDirectGuide(tdgoVertical, 30 + gap, tpsInner));
        EXPECT_EQ(t.columnsCount(), columns) << gap;
    }
}

TEST(Table, DraggingAColumnLineKeepsEveryCellFivePointsWide)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    CFTTableDirectGuide* g = t.tableDirectGuideAtIndex(1, 1);
    // Moving the line from 30 to 3 would leave the first column 3 wide, below the minimum of 5, so
    // the call is refused and nothing moves.
    EXPECT_FALSE(t.rearrangeDirectGuides(g, -27, 0));
    EXPECT_EQ(positions(t, 1), (V { 0, 30, 60, 90 }));
    // The following guides go along: 30, 60 and 90 become 10, 40 and 70. Only the first column
    // changes width, the others stay 30 wide, and the horizontal family is untouched.
    EXPECT_TRUE(t.rearrangeDirectGuides(g, -20, 0));
    EXPECT_EQ(positions(t, 1), (V { 0, 10, 40, 70 }));
    EXPECT_EQ(positions(t, 0), (V { 0, 20, 40 }));
    CFTTableDirectGuide stranger(tdgoVertical, 45.0, tpsInner);
    EXPECT_FALSE(t.rearrangeDirectGuides(&stranger, 1, 0));
    EXPECT_FALSE(t.rearrangeDirectGuides(nullptr, 1, 0));
}

TEST(Table, DraggingAnOutOfOrderFamilyIsRefusedWhole)
{
    // A family whose later guide lies before the limit: the old rule moved
    // the guides up to it and then refused, leaving the grid torn.
    CFTTable t(0, 0, 90, 40, 3, 1, nullptr);
    CFTTableDirectGuide* g = t.tableDirectGuideAtIndex(1, 1);
    t.tableDirectGuideAtIndex(2, 1)->setPosition(12); // out of order, not sorted again
    // A shift of -20 would take 30 to 10 but 12 to -8. The unchanged positions below show that the
    // whole family is checked before any guide is written.
    EXPECT_FALSE(t.rearrangeDirectGuides(g, -20, 0));
    EXPECT_EQ(positions(t, 1), (V { 0, 30, 12, 90 }));
}

TEST(Table, ResizingScalesTheGuides)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    // The first four numbers are the old frame and the last four the new one. The x rate is 180 /
    // 90 = 2, which takes 30 to 60, and the y rate is 1.
    t.ResizeWithGroupSize(0, 0, 90, 40, 0, 0, 180, 40);
    EXPECT_EQ(positions(t, 1), (V { 0, 60, 120, 180 }));
    EXPECT_EQ(positions(t, 0), (V { 0, 20, 40 }));
    EXPECT_EQ(t.GetSizeX(), 180);
    // An axis without old extent keeps its positions.
    t.ResizeWithGroupSize(0, 0, 180, 0, 0, 0, 90, 50);
    EXPECT_EQ(positions(t, 1), (V { 0, 30, 60, 90 }));
    EXPECT_EQ(positions(t, 0), (V { 0, 20, 40 }));

    // SetSize leaves the guides.
    t.SetSize(10, 10);
    EXPECT_EQ(positions(t, 1), (V { 0, 30, 60, 90 }));

    // A table of no size: the rate is (new + 0.001) / 0.001.
    CFTTable flat;
    flat.addDirectGuide(new CFTTableDirectGuide(tdgoVertical, 1.0, tpsInner));
    // MoveDot gets the dot through a variable rather than a literal.
    int dot = 15;
    flat.MoveDot(dot, 0.999, 0, nullptr);
    EXPECT_NEAR(flat.GetSizeX(), 0.999, 1e-12);
    // The rate is (0.999 + 0.001) / 0.001 = 1000, so the guide at 1.0 goes to 1000. The small
    // addend keeps a table of zero size from dividing by zero.
    EXPECT_NEAR(positions(flat, 1)[0], 1.0 / 0.001, 1e-6);

    // The inner guides move from 30 and 60 to 35 and 65, while the frame guides at 0 and 90 stay.
    // The calls after it, with 2 as the last argument, with the unknown orientation 7 or with two
    // offsets only, move nothing.
    t.rearrangeCellsByOffset(1, 5.0, 1);
    EXPECT_EQ(positions(t, 1), (V { 0, 35, 65, 90 }));
    t.rearrangeCellsByOffset(1, 5.0, 2);
    EXPECT_EQ(positions(t, 1), (V { 0, 35, 65, 90 }));
    t.rearrangeCellsByOffset(7, 5.0, 0);
    t.rearrangeCellsByOffset(3.0, 3.0);
    EXPECT_EQ(positions(t, 1), (V { 0, 35, 65, 90 }));
}

TEST(Table, RemovedCellsAndGuidesComeBackFromThePools)
{
    auto t = std::make_unique<CFTTable>(0, 0, 90, 40, 3, 2, nullptr);
    // These pointers outlive the removals below. Deleting from the table only takes an object out
    // of its lists and keeps it alive in a pool, which is what makes adding it again possible.
    CFTTableCell* cell = t->cells()[1];
    CFTTableDirectGuide* guide = t->tableDirectGuideAtIndex(1, 1);
    t->selectCells({ cell });
    t->deleteCell(cell);
    t->deleteCell(cell); // once only
    t->deleteDirectGuide(guide);
    EXPECT_EQ(t->cells().size(), 5u);
    EXPECT_EQ(t->selectedCellsCount(), 0u);
    EXPECT_EQ(positions(*t, 1), (V { 0, 60, 90 }));
    // A returning cell goes to the end of the list, not back to index 1. The second call for the
    // same cell is ignored, so the count is 6 and not 7.
    t->addCell(cell);
    t->addCell(cell);
    // Unlike the cell, the guide returns to its sorted place, between 0 and 60.
    t->addDirectGuide(guide);
    EXPECT_EQ(t->cells().size(), 6u);
    EXPECT_EQ(t->cells().back(), cell);
    EXPECT_EQ(positions(*t, 1), (V { 0, 30, 60, 90 }));
    // Out again and left in the pools: the table deletes each once.
    t->deleteCell(t->cells()[0]);
    t->deleteDirectGuide(t->tableDirectGuideAtIndex(2, 0));
    t.reset();
}

TEST(Table, ABuiltGridGoesToThePoolsWhenANewOneIsBuilt)
{
    // The old cells and guides were dropped from the lists and never
    // deleted; now they wait in the pools and the table deletes them
    // (the sanitizer build reports any leak).
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    CFTTableCell* old = t.cells()[0];
    // The cell is selected before the rebuild to check that the selection is emptied too;
    // otherwise it would still point at a cell the table no longer lists.
    t.selectCells({ old });
    t.initWithDimension(2, 2);
    // The new grid keeps the table's size of 90 by 40, so two columns put the inner guide at 45.
    EXPECT_EQ(positions(t, 1), (V { 0, 45, 90 }));
    EXPECT_EQ(t.cells().size(), 4u);
    EXPECT_EQ(t.selectedCellsCount(), 0u);
    t.addCell(old); // still alive, from the pool
    EXPECT_EQ(t.cells().size(), 5u);
}

TEST(TableCell, LevelsInsetsAndGuides)
{
    // The guides live on the stack and are shared by several cells below. A cell refers to its
    // guides without owning them, so it must not delete them.
    CFTTableDirectGuide left(tdgoVertical, 30, tpsInner, 1.0), right(tdgoVertical, 60, tpsInner, 3.0);
    CFTTableDirectGuide top(tdgoHorizontal, 20, tpsInner, 1.0), bottom(tdgoHorizontal, 40, tpsInner, 1.0);
    CFTTableCell cell(&left, &right, &top, &bottom);
    EXPECT_EQ(int(cell.getType()), 43);
    EXPECT_EQ(cell.getClassID(), 22);
    // The level is the position of the top guide, and level_v that of the left guide.
    EXPECT_EQ(cell.level(), 20);
    EXPECT_EQ(cell.level_v(), 30);
    // A side that is not one of the four answers the left guide instead of null.
    EXPECT_EQ(cell.directGuideAtPlugSide(5), &left);
    EXPECT_EQ(cell.directGuideAtPlugSide(tpsRight), &right);
    // Half the thickness of the guide on that side: 3.0 / 2 = 1.5.
    EXPECT_EQ(cell.cellBorderInset(tpsRight), 1.5);
    EXPECT_EQ(cell.GetInsetOffset(), 5.0);
    EXPECT_EQ(cell.GetTileScale(), 7621.0f);
    EXPECT_EQ(cell.GetDataPlacing(), pmFitted2);
    EXPECT_EQ(CFTTableCell().GetDataPlacing(), pmFitted);
    EXPECT_TRUE(cell.canFill());
    EXPECT_FALSE(cell.canStrok());
    EXPECT_TRUE(cell.canChangeTextStyle());

    // The text sits inside the half line widths.
    const SRect r = cell.textRectForCellRect(10, 10, 30, 20);
    // The left and top lines are 1.0 wide and shift the origin by 0.5. The width loses 0.5 on the
    // left and 1.5 on the right, 30 to 28, and the height loses 0.5 twice, 20 to 19.
    EXPECT_EQ(V({ r.x, r.y, r.width, r.height }), (V { 10.5, 10.5, 28.0, 19.0 }));

    // Here the limit is exclusive: 0.2 apart is the same level, exactly 0.25 is already a lower
    // one. This differs from counting columns, where a gap of 0.25 still merges two lines.
    for (auto [y, same] : { std::pair { 20.2, true }, std::pair { 20.25, false } }) {
        CFTTableDirectGuide otherTop(tdgoHorizontal, y, tpsInner);
        CFTTableCell other(&left, &right, &otherTop, &bottom);
        EXPECT_EQ(CFTTableCell::equalLevel(&cell, &other), same) << y;
        EXPECT_EQ(CFTTableCell::lessLevel(&cell, &other), !same) << y;
    }

    // A missing guide is logged; the cell is made with the others, and
    // the missing side answers the left guide.
    TestSupport::LogCapture log;
    CFTTableCell partial(&left, nullptr, &top, &bottom);
    EXPECT_TRUE(log.contains("failed initialize cell with missing direct guide"));
    EXPECT_EQ(partial.directGuideAtPlugSide(tpsRight), &left);
    double x = -1, yy = -1, w = -1, h = -1;
    partial.cellBound(&x, &yy, &w, &h);
    // One missing guide makes the whole bound zero, although the other three are set. The -1 seeds
    // show that the zeros were really written.
    EXPECT_EQ(V({ x, yy, w, h }), (V { 0, 0, 0, 0 }));
    CFTTableCell none;
    EXPECT_EQ(none.level(), 0.0);
    EXPECT_EQ(none.cellBorderInset(2), 0.0);

    // copyCell: base, guides (the left one for a missing side), header and
    // fill flag only.
    partial.setIsHeader(true);
    partial.SetFilled(true);
    partial.SetFillingType(fiPicture);
    partial.SetTileScale(3.0f);
    partial.SetOrigin(7, 8);
    CFTTableCell copy;
    copy.copyCell(&partial);
    EXPECT_EQ(copy.directGuideAtPlugSide(tpsTop), &top);
    // The source has no right guide, so the copy stores the left one there. The gap is not carried
    // over: in the copy all four sides are set.
    EXPECT_EQ(copy.storedDirectGuide(tpsRight), &left);
    EXPECT_TRUE(copy.isHeader());
    EXPECT_TRUE(copy.IsFilled());
    // The source held a picture filling and a tile scale of 3.0. The copy keeps its own defaults
    // for both.
    EXPECT_EQ(copy.GetFillingType(), fiSolid);
    EXPECT_EQ(copy.GetTileScale(), 7621.0f);
    EXPECT_EQ(copy.GetOriginX(), 7);

    // Image opacity depends on the background.
    CFTTableCell plain;
    plain.SetFillingType(fiPicture);
    // Ignored, because the cell is not filled yet. The value is dropped and not kept for later,
    // which is why it has to be set again after SetFilled.
    plain.SetImageOpacity(0.3f);
    EXPECT_EQ(plain.GetImageOpacity(), 1.0f);
    plain.SetFilled(true);
    EXPECT_EQ(plain.GetImageOpacity(), 1.0f); // unchanged by the earlier call
    plain.SetImageOpacity(0.3f);
    EXPECT_FLOAT_EQ(plain.GetImageOpacity(), 0.3f);
    plain.SetFillingType(fiSolid);
    plain.SetImageOpacity(0.5f);
    // With a solid filling the same setter changes the cell's opacity, and both getters then
    // answer 0.5.
    EXPECT_NEAR(plain.GetOpacity(), 0.5f, 1e-4);
    EXPECT_NEAR(plain.GetImageOpacity(), 0.5f, 1e-4);
}

TEST(TableDirectGuide, NewGuidesAndOutlinesThatStayOff)
{
    CFTTableDirectGuide fresh;
    EXPECT_EQ(fresh.orientation(), tdgoHorizontal);
    EXPECT_EQ(fresh.position(), 0.0);
    EXPECT_EQ(fresh.plugSide(), tpsInner);
    EXPECT_TRUE(fresh.IsStroked());
    EXPECT_EQ(*fresh.GetStrokeColor(), CDDColor(0, 0, 0, 1));
    EXPECT_EQ(fresh.getThickness(), 1.0);
    EXPECT_EQ(int(fresh.getType()), 44);
    EXPECT_EQ(fresh.getClassID(), 23);
    EXPECT_TRUE(fresh.canStrok());
    EXPECT_FALSE(fresh.canFill());
    EXPECT_FALSE(fresh.canChangeTextStyle());

    CFTTableDirectGuide thick(tdgoVertical, 30.0, tpsInner, 2.5);
    EXPECT_EQ(thick.getThickness(), 2.5);
    EXPECT_EQ(thick.GetStrokeWidth(), 2.5f);
    // Switched off first, so that the three setters after it can show that changing colour, width
    // or style stores the value without turning the outline on again.
    thick.SetStroked(false);
    const CDDColor red(1, 0, 0, 1);
    thick.SetStrokeColor(&red);
    thick.SetLineWidth(4.0);
    thick.SetLineStyle(lineStyle(2));
    EXPECT_FALSE(thick.IsStroked());
    EXPECT_EQ(*thick.GetStrokeColor(), red);
    EXPECT_EQ(thick.getThickness(), 4.0);
    EXPECT_EQ(int(thick.GetLineStyle()), 2);

    // Stored and read back.
    CFTTableDirectGuide stored(tdgoVertical, 12.5, tpsBottom, 3.0);
    stored.SetStrokeColor(&red);
    CDDArchive out = storedComponent(stored);
    CFTTableDirectGuide back;
    // Orientation, position and side all differ from a fresh guide's defaults, so matching values
    // below can only come from the archive.
    back.Serialize(readerOver(out), nullptr);
    EXPECT_EQ(back.orientation(), tdgoVertical);
    EXPECT_EQ(back.position(), 12.5);
    EXPECT_EQ(back.plugSide(), tpsBottom);
    EXPECT_EQ(back.getThickness(), 3.0);
    EXPECT_EQ(*back.GetStrokeColor(), red);
}

namespace {

// A table with some cells restyled, stored, written as an XML property
// list and read back into a new table.
std::unique_ptr<CFTTable> roundTrip(CFTTable& t, QByteArray* xml = nullptr)
{
    CDDArchive out(true, ptOrdinary);
    t.Serialize(out, nullptr);
    // Going through XML bytes rather than handing over the dictionary means that each value also
    // has to survive being written as text and parsed again.
    const QByteArray bytes = xmlPropertyListFromArchive(*out.GetDictionary());
    if (xml)
        *xml = bytes;
    auto back = std::make_unique<CFTTable>();
    CDDArchive in(false, ptOrdinary);
    in.Attach(archiveFromPropertyList(bytes));
    EXPECT_TRUE(back->Serialize(in, nullptr));
    in.Dettach();
    return back;
}

// The index of a cell side's guide in its family, -1 for none.
int sideIndex(const CFTTable& t, const CFTTableCell* c, int side)
{
    // The two tables hold different guide objects, so pointers cannot be compared between them;
    // the index in the family can.
    return t.indexOfDirectGuide(c->storedDirectGuide(side));
}

} // namespace

TEST(Table, StoredAndReadBackKeepsTheGrid)
{
    CFTTable t(5, 6, 90, 40, 3, 2, nullptr);
    // A merged top row: the first cell reaches to the third column.
    t.cells()[0]->setDirectGuide(t.tableDirectGuideAtIndex(2, 1), tpsRight);
    // Cell 1 would lie under the widened cell 0. Removing it leaves 5 cells and moves the later
    // ones up, so cells()[2] below is the first column's cell in the bottom row.
    t.deleteCell(t.cells()[1]);
    t.tableDirectGuideAtIndex(1, 0)->SetLineWidth(2.0);
    t.cells()[2]->SetInsetOffset(3.0);
    QByteArray xml;
    std::unique_ptr<CFTTable> back = roundTrip(t, &xml);
    EXPECT_EQ(back->GetOriginX(), 5);
    EXPECT_EQ(positions(*back, 1), positions(t, 1));
    EXPECT_EQ(positions(*back, 0), positions(t, 0));
    ASSERT_EQ(back->cells().size(), t.cells().size());
    for (size_t i = 0; i < t.cells().size(); ++i) {
        EXPECT_EQ(box(back->cells()[i]), box(t.cells()[i])) << i;
        // Indexes are compared as well as boxes, since a cell could show the right position while
        // tied to the wrong guide.
        for (int side = 1; side <= 4; ++side)
            EXPECT_EQ(sideIndex(*back, back->cells()[i], side), sideIndex(t, t.cells()[i], side)) << i << side;
    }
    EXPECT_EQ(back->tableDirectGuideAtIndex(1, 0)->getThickness(), 2.0);
    EXPECT_EQ(back->cells()[2]->GetInsetOffset(), 3.0);
    EXPECT_TRUE(xml.contains("<key>Table Cell Left Index</key>"));
    EXPECT_TRUE(xml.contains("<key>Table Direct Guide Position</key>"));

    // Read into a table that had a grid: the stored grid replaces it
    // instead of being appended to it.
    CDDArchive out(true, ptOrdinary);
    t.Serialize(out, nullptr);
    back->Serialize(readerOver(out), nullptr);
    EXPECT_EQ(back->cells().size(), t.cells().size());
    EXPECT_EQ(positions(*back, 1), positions(t, 1));

    // An outside tool reads the output.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    // Closed before the tool starts, so that buffered bytes are on disk when it reads the file.
    // The plistutil program must be installed for this part to pass.
    file.close();
    QProcess plistutil;
    plistutil.start(QStringLiteral("plistutil"), { QStringLiteral("-i"), path, QStringLiteral("-f"),
                                                     QStringLiteral("xml") });
    ASSERT_TRUE(plistutil.waitForFinished(20000));
    EXPECT_EQ(plistutil.exitCode(), 0);
    const QByteArray converted = plistutil.readAllStandardOutput();
    EXPECT_TRUE(converted.contains("<string>Table</string>"));
    // Five cells remain after the merge, while all 7 guides are stored, 4 vertical and 3
    // horizontal. Merging cells removes no guide.
    EXPECT_EQ(converted.count("<string>Table Cell</string>"), 5);
    EXPECT_EQ(converted.count("<string>Table Direct Guide</string>"), 7);
}

TEST(Table, CellKeysAndIndexesThatAreMissingOrWrong)
{
    // Fill kind 0 stores no picture, kind 1 stores one; a missing inset
    // keeps 5.0 and a missing tile scale gives a loading cell 1.0.
    CFTTableCell colour;
    CDDArchive a = storedComponent(colour);
    EXPECT_TRUE(a.GetValue("FT Picture").isNone());
    const std::shared_ptr<PictureImage> image = PictureTestImages::bitmap(4, 4);
    CFTTableCell picture;
    picture.SetFillingType(fiPicture);
    picture.SetFillingPicture(image.get(), CDDString());
    CDDArchive b = storedComponent(picture);
    EXPECT_FALSE(b.GetValue("FT Picture").isNone());
    CFTTableCell withPicture;
    withPicture.Serialize(readerOver(b), nullptr);
    ASSERT_NE(withPicture.GetFillingPicture(), nullptr);
    EXPECT_EQ(static_cast<PictureImage*>(withPicture.GetFillingPicture())->size(), QSizeF(4, 4));
    // The picture is still in the archive and only the kind is changed. Loading goes by the kind,
    // so the picture is left unread.
    b.SetData("Fill Type", 0);
    CFTTableCell withoutPicture;
    withoutPicture.Serialize(readerOver(b), nullptr);
    EXPECT_EQ(withoutPicture.GetFillingPicture(), nullptr);

    CDDArchive bare(true, ptOrdinary);
    // Only the class ID and the fill kind are present, so the other attributes take their
    // fallbacks. The tile scale of 1.0 is the loading fallback and differs from the 7621.0 of a
    // newly made cell.
    bare.SetClassID(22);
    bare.SetData("Fill Type", 0);
    CFTTableCell loaded;
    loaded.Serialize(readerOver(bare), nullptr);
    EXPECT_EQ(loaded.GetInsetOffset(), 5.0);
    EXPECT_EQ(loaded.GetTileScale(), 1.0f);

    // Cells without index keys, with an index outside the family and with
    // indexes of the wrong type.
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    CDDArchive out(true, ptOrdinary);
    t.Serialize(out, nullptr);
    CDDArchive cells(true, ptOrdinary);
    cells.BeginArrayData();
    CDDArchive noKeys(true, ptOrdinary);
    // A cell stored on its own writes no guide indexes, since those depend on a table's families.
    // That makes it a ready base for the three broken entries.
    CFTTableCell().Serialize(noKeys, nullptr);
    cells.SetData(nullptr, noKeys);
    CDDArchive outside(true, ptOrdinary);
    CFTTableCell().Serialize(outside, nullptr);
    // The family ends at index 3, so 9 lies past it and -1 before it. Top 0 and bottom 1 are
    // valid, which shows that one bad index does not spoil the good ones.
    outside.SetData("Table Cell Left Index", 9);
    outside.SetData("Table Cell Right Index", -1);
    outside.SetData("Table Cell Top Index", 0);
    outside.SetData("Table Cell Bottom Index", 1);
    cells.SetData(nullptr, outside);
    CDDArchive wrong(true, ptOrdinary);
    CFTTableCell().Serialize(wrong, nullptr);
    // A colour where a number is expected is treated like a missing key: the guide stays unset and
    // the inset keeps its 5.0.
    wrong.SetData("Table Cell Left Index", CDDColor(1, 0, 0, 1));
    wrong.SetData("Inset Offset", CDDColor(0, 1, 0, 1));
    cells.SetData(nullptr, wrong);
    cells.EndArrayData("Table Cells");
    // Replaces the six good cells under the same key; the horizontal guides stay as the table
    // stored them.
    out.SetValue("Table Cells", cells.GetValue("Table Cells"));
    out.SetValue("Table Vert Guides", ArchiveValue::string(QStringLiteral("not an array")));

    CFTTable back;
    back.Serialize(readerOver(out), nullptr);
    // A string in place of the array gives an empty family, and reading still goes on to the other
    // family and the cells.
    EXPECT_EQ(back.tableDirectGuideCount(1), 0u);
    EXPECT_EQ(back.tableDirectGuideCount(0), 3u);
    // Broken cells are loaded rather than dropped, so code that walks the cells must cope with
    // unset guides.
    ASSERT_EQ(back.cells().size(), 3u);
    double x = -1, y = -1, w = -1, h = -1;
    back.cells()[0]->cellBound(&x, &y, &w, &h);
    // The first cell has no guides at all, so its bound is zero and not the -1 it was seeded with.
    EXPECT_EQ(V({ x, y, w, h }), (V { 0, 0, 0, 0 }));
    EXPECT_EQ(back.cells()[1]->storedDirectGuide(tpsLeft), nullptr);
    EXPECT_EQ(back.cells()[1]->storedDirectGuide(tpsTop), back.tableDirectGuideAtIndex(0, 0));
    EXPECT_EQ(back.cells()[2]->storedDirectGuide(tpsLeft), nullptr);
    EXPECT_EQ(back.cells()[2]->GetInsetOffset(), 5.0);
}

TEST(Table, TheFactoryMakesNoTableNorPanel)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    CDDArchive list(true, ptOrdinary);
    list.BeginArrayData();
    CDDArchive table(true, ptOrdinary);
    t.Serialize(table, nullptr);
    list.SetData(nullptr, table);
    CFTTableDirectGuide guide;
    CDDArchive guideArchive(true, ptOrdinary);
    guide.Serialize(guideArchive, nullptr);
    list.SetData(nullptr, guideArchive);
    CFTAAddressPanel panel;
    CDDArchive panelArchive(true, ptOrdinary);
    panel.Serialize(panelArchive, nullptr);
    list.SetData(nullptr, panelArchive);
    // The separator comes last on purpose. It is loaded only if reading continues past the three
    // entries before it that the factory refuses.
    CDDArchive rule(true, ptOrdinary);
    CFTSeparator(10, 10, 50, 2, nullptr).Serialize(rule, nullptr);
    list.SetData(nullptr, rule);
    list.EndArrayData("Components");

    TestSupport::LogCapture log;
    std::vector<CFTComponent*> loaded;
    CDDArchive reader = readerOver(list);
    CFTACoreDoc::SerializeComponents(reader, loaded, false);
    reader.Dettach();
    EXPECT_TRUE(log.contains("Unknown nClassID (=21)"));
    EXPECT_TRUE(log.contains("Unknown nClassID (=23)"));
    EXPECT_TRUE(log.contains("Unknown nClassID (=8)"));
    // Refused entries add nothing to the vector, not even a null, so one component comes out of
    // four.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->getClassID(), 2);
    // The loaded components belong to the caller, which has to delete them.
    for (CFTComponent* c : loaded)
        delete c;
}
