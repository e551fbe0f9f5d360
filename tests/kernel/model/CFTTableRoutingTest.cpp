// The table's attribute routing, cell editing through the shared editor and
// navigation between cells.
#include "kernel/model/CFTTable.h"

#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CDDText.h"

#include <gtest/gtest.h>

namespace {

const CDDColor kRed(1, 0, 0, 1);
const CDDColor kBlue(0, 0, 1, 1);
const CDDColor kGreen(0, 1, 0, 1);

// Collects family 0 before family 1. A 3 by 2 table has 3 guides in the first and 4 in the second,
// 7 in all.
std::vector<CFTTableDirectGuide*> allGuides(CFTTable& t)
{
    std::vector<CFTTableDirectGuide*> all;
    for (int o : { 0, 1 })
        for (unsigned i = 0; i < t.tableDirectGuideCount(o); ++i)
            all.push_back(t.tableDirectGuideAtIndex(i, o));
    return all;
}

// A canvas that hosts the editor and nothing more.
struct Canvas : CCTextEditingHost {
};

} // namespace

TEST(TableRouting, NothingInFocusReachesEveryCellOrEveryGuide)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    // Copied by value, so the later comparison is against the colour as it was before the table's
    // fill was set.
    const CDDColor guideFill = *t.firstTableDirectGuide(1)->GetFillColor();
    t.SetFillColor(&kRed);
    for (CFTTableCell* c : t.cells())
        EXPECT_EQ(*c->GetFillColor(), kRed);
    for (CFTTableDirectGuide* g : allGuides(t))
        EXPECT_EQ(*g->GetFillColor(), guideFill);

    // The qualified call skips virtual dispatch and reads the base class's outline colour,
    // whatever the cell's own getter would answer.
    const CDDColor cellOutline = *t.cells()[0]->CFTComponent::GetStrokeColor();
    t.SetStrokeColor(&kBlue);
    for (CFTTableDirectGuide* g : allGuides(t))
        EXPECT_EQ(*g->GetStrokeColor(), kBlue);
    for (CFTTableCell* c : t.cells())
        EXPECT_EQ(*c->CFTComponent::GetStrokeColor(), cellOutline);
    // After this the guides disagree: one is green, the rest are blue. The table's getter answers
    // green, so it reads the first vertical guide.
    t.firstTableDirectGuide(1)->SetStrokeColor(&kGreen);
    EXPECT_EQ(*t.GetStrokeColor(), kGreen);
    EXPECT_TRUE(t.canFill());
    EXPECT_TRUE(t.canStrok());
    EXPECT_TRUE(t.canChangeTextStyle());
    EXPECT_EQ(t.getContextMenu(), 5);

    // The angle reaches every responder.
    t.SetAngle(0.5);
    EXPECT_DOUBLE_EQ(t.GetAngle(), 0.5);
    EXPECT_DOUBLE_EQ(t.cells()[3]->GetAngle(), 0.5);
    EXPECT_DOUBLE_EQ(t.lastTableDirectGuide(0)->GetAngle(), 0.5);
}

TEST(TableRouting, TheSelectionTheEditedCellAndGrabbedGuides)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    // Selecting cells changes the context menu from 5 to 6 and limits text attributes to those
    // cells, here the top row with indexes 0 to 2.
    t.selectCells({ t.cells()[0], t.cells()[1], t.cells()[2] });
    EXPECT_EQ(t.getContextMenu(), 6);
    t.SetTextColor(&kRed);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(*t.cells()[i]->GetTextColor() == kRed, i < 3) << i;
    // Cells take no outline: the getters answer the table's own values.
    EXPECT_FALSE(t.canStrok());
    EXPECT_FALSE(t.IsStroked());
    EXPECT_EQ(t.GetStrokeWidth(), 1.0f);

    Canvas canvas;
    // The point 75, 30 lies in the column from 60 to 90 and the row from 20 to 40, which is cell
    // 5. From here on the edited cell takes the text colour, and the three cells selected before
    // keep red.
    t.startEditText(nullptr, &canvas, 75, 30);
    ASSERT_EQ(t.editingCell(), t.cells()[5]);
    EXPECT_TRUE(t.isEditing());
    t.SetTextColor(&kBlue);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(*t.cells()[i]->GetTextColor() == kBlue, i == 5) << i;
    // Ending an edit answers the table itself; a second call finds no edited cell and answers
    // null.
    EXPECT_EQ(t.endEditingCell(), &t);
    EXPECT_EQ(t.endEditingCell(), nullptr);
    EXPECT_FALSE(t.isEditing());

    // One guide grabbed: outlines reach it only; nothing can fill.
    ASSERT_TRUE(t.setHighlightTrackingAtPoint(true, 30, 10, 4.5));
    // The grabbed guide is the vertical one at 30, index 1 of its family. It alone becomes 3.0
    // wide, and the other six stay at 1.0.
    t.SetLineWidth(3);
    for (CFTTableDirectGuide* g : allGuides(t))
        EXPECT_EQ(g->getThickness(), g == t.tableDirectGuideAtIndex(1, 1) ? 3.0 : 1.0);
    EXPECT_FALSE(t.IsFilled());
    EXPECT_FALSE(t.canFill());
    // While a guide is in focus there is no cell to ask, so the fill and text getters answer fixed
    // neutral values or null. Callers must be ready for a null text colour and font here.
    EXPECT_EQ(t.GetDataPlacing(), 3);
    EXPECT_EQ(t.GetTileScale(), 1.0f);
    EXPECT_EQ(t.GetImageOpacity(), 1.0f);
    EXPECT_EQ(t.GetFillingStyle(), 0);
    EXPECT_EQ(t.GetFillingPicture(), nullptr);
    EXPECT_EQ(t.GetFillingType(), fiSolid);
    EXPECT_EQ(t.GetTextColor(), nullptr);
    EXPECT_EQ(t.GetFont(nullptr), nullptr);
    EXPECT_EQ(t.GetAlignment(), 0);
    EXPECT_EQ(t.GetInsetOffset(), 0.0);
    EXPECT_EQ(t.GetSpacingLine(), 0.0f);
    EXPECT_FALSE(t.canChangeTextStyle());
    EXPECT_EQ(t.getHighlightedItems().size(), 1u);
}

TEST(TableRouting, TheFillColourSkipsPictureCells)
{
    CFTTable t(0, 0, 90, 40, 3, 1, nullptr);
    t.cells()[0]->SetFillColor(&kRed);
    t.cells()[0]->SetFillingType(fiPicture);
    t.cells()[1]->SetFillColor(&kBlue); // not filled: still answered
    // The search passes over cell 0 because its filling is a picture, although it holds a red
    // colour, and takes blue from cell 1.
    EXPECT_EQ(*t.GetFillColor(), kBlue);
    for (CFTTableCell* c : t.cells())
        c->SetFillingType(fiPicture);
    // With a picture in every cell the search finds nothing and falls back to the table's own fill
    // colour. The pointers are compared, not just the colours.
    EXPECT_EQ(t.GetFillColor(), t.CFTComponent::GetFillColor());
}

TEST(TableEditing, TheEditorFrameAndTypingIntoOneCell)
{
    CFTTable t(100, 100, 90, 40, 3, 2, nullptr);
    // Nothing is in focus yet, so the width reaches the guides. It shifts the editor below by half
    // a line, 1.0.
    t.SetLineWidth(2.0);
    Canvas canvas;
    EXPECT_EQ(t.GetEditingOriginX(), 0.0);
    t.startEditText(nullptr, &canvas, 145, 130);
    CFTTableCell* cell = t.cells()[4];
    ASSERT_EQ(t.editingCell(), cell);
    EXPECT_EQ(t.selectedCells(), (std::vector { cell }));
    // Cell 4 begins at 130, 120 in document coordinates. Half the line width (1) and the default
    // cell inset (5) bring the editor's origin to 136, 126.
    EXPECT_EQ(t.GetEditingOriginX(), 136);
    EXPECT_EQ(t.GetEditingOriginY(), 126);
    EXPECT_EQ(t.GetEditingSizeX(), 38);
    EXPECT_EQ(t.GetEditingSizeY(), 28);
    // A second start while editing changes nothing.
    t.startEditText(nullptr, &canvas, 105, 105);
    EXPECT_EQ(t.editingCell(), cell);

    // The editor is shared rather than owned by the table, so the text typed here must end up in
    // cell 4 and leave the other five empty.
    CCFieldEditor& editor = CDDText::sharedEditor();
    EXPECT_TRUE(editor.isTableCellFieldEditor());
    editor.insertText(QStringLiteral("Hi"));
    t.endEditText();
    for (CFTTableCell* c : t.cells())
        EXPECT_EQ(c->GetText()->getString(), c == cell ? QStringLiteral("Hi") : QString());

    // From the selection: the top-left selected cell.
    t.selectCells({ t.cells()[5], t.cells()[2] });
    t.clearSelectedSubComponents();
    // The lower cell is named first on purpose. Cell 2 is in the top row, so editing starts there
    // and not in the first cell of the list.
    t.selectCells({ t.cells()[5], t.cells()[2] });
    t.startEditText(nullptr, &canvas);
    EXPECT_EQ(t.editingCell(), t.cells()[2]);
    t.endEditText();
    t.clearSelectedSubComponents();
    t.startEditText(nullptr, &canvas); // nothing selected: nothing starts
    t.startEditText(nullptr, &canvas, 10, 10); // outside every cell
    EXPECT_FALSE(t.isEditing());
}

TEST(TableNavigation, ReadingOrderAndTheSelection)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    const auto& c = t.cells();
    EXPECT_EQ(t.nextCell(c[0], CFTTable::dsnForward, false), c[1]);
    EXPECT_EQ(t.nextCell(c[2], CFTTable::dsnForward, false), c[3]);
    // The last argument turns wrapping on: past cell 5 comes cell 0 with true and null with false.
    EXPECT_EQ(t.nextCell(c[5], CFTTable::dsnForward, true), c[0]);
    EXPECT_EQ(t.nextCell(c[5], CFTTable::dsnForward, false), nullptr);
    EXPECT_EQ(t.nextCell(c[0], CFTTable::dsnBackward, true), c[5]);
    EXPECT_EQ(t.nextCell(c[3], CFTTable::dsnBackward, false), c[2]);
    EXPECT_EQ(t.nextCell(c[0], 7, true), nullptr);
    CFTTable other(0, 0, 90, 40, 3, 2, nullptr);
    // The other table has the same geometry, yet its cell is not found. Cells are looked up by
    // identity, not by position.
    EXPECT_EQ(t.nextCell(other.cells()[0], CFTTable::dsnForward, true), nullptr);
    try {
        t.nextCell(nullptr, CFTTable::dsnForward, true);
        // Reached only when the call above does not throw, and then it records the failure.
        ADD_FAILURE() << "no exception";
    } catch (const CFTTable::tableError& e) {
        EXPECT_STREQ(e.message, "nextCell for NULL not valid");
    }

    // Moving the selection.
    t.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneStop); // none selected: the last cell is the anchor
    EXPECT_EQ(t.selectedCellsCount(), 0u);
    t.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneWrap);
    EXPECT_EQ(t.selectedCells(), (std::vector { c[0] }));
    t.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneStop);
    EXPECT_EQ(t.selectedCells(), (std::vector { c[1] }));
    t.selectCells(c);
    // With all six selected the last cell is again the anchor. Stopping at the end keeps the whole
    // selection, while wrapping replaces it with cell 0.
    t.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneStop);
    EXPECT_EQ(t.selectedCellsCount(), 6u);
    t.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneWrap);
    EXPECT_EQ(t.selectedCells(), (std::vector { c[0] }));
    t.selectNextCell(nullptr, CFTTable::dsnBackward, CFTTable::wneWrap);
    EXPECT_EQ(t.selectedCells(), (std::vector { c[5] }));
    ASSERT_TRUE(t.setHighlightTrackingAtPoint(true, 30, 10, 4.5));
    // A grabbed guide blocks the move. Without that, wrapping forward from cell 5 would select
    // cell 0.
    t.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneWrap);
    EXPECT_EQ(t.selectedCells(), (std::vector { c[5] }));
    CFTTable empty;
    empty.selectNextCell(nullptr, CFTTable::dsnForward, CFTTable::wneWrap);
    EXPECT_EQ(empty.selectedCellsCount(), 0u);
}

TEST(TableNavigation, NeighboursAcrossEverySide)
{
    CFTTable t(0, 0, 90, 40, 3, 2, nullptr);
    const auto& c = t.cells();
    EXPECT_EQ(t.tableNeighbourCell(c[1], tpsBottom), c[4]);
    EXPECT_EQ(t.tableNeighbourCell(c[4], tpsTop), c[1]);
    EXPECT_EQ(t.tableNeighbourCell(c[1], tpsTop), nullptr);
    // Across vertical guides: the cell with the same top and bottom guides
    // (the same search as for top and bottom found none there).
    EXPECT_EQ(t.tableNeighbourCell(c[1], tpsLeft), c[0]);
    EXPECT_EQ(t.tableNeighbourCell(c[1], tpsRight), c[2]);
    EXPECT_EQ(t.tableNeighbourCell(c[2], tpsRight), nullptr);
    EXPECT_EQ(t.tableNeighbourCell(c[1], 0), nullptr);
    // Different column spans are no neighbours.
    c[0]->setDirectGuide(t.tableDirectGuideAtIndex(2, 1), tpsRight);
    // Cell 0 now spans 0 to 60 while cell 3 below it spans 0 to 30. Sharing the horizontal guide
    // is not enough; both side guides must match too.
    EXPECT_EQ(t.tableNeighbourCell(c[0], tpsBottom), nullptr);
}
