// How a table answers attribute operations (passed on to the parts in
// focus), edits one cell's text in place through the shared editor, and
// moves the cell selection in reading order.
#include "kernel/model/CFTTable.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/text/CDDText.h"

#include <algorithm>

namespace {

using Capability = bool (CFTComponent::*)() const;

// Each responder that has the capability, in order.
template <typename Apply> void forEachCapable(const std::vector<CFTComponent*>& list, Capability can, Apply apply)
{
    // The call through the member pointer is virtual, so each cell or guide decides for itself
    // whether it takes part.
    for (CFTComponent* c : list)
        if ((c->*can)())
            apply(c);
}

CFTComponent* firstCapable(const std::vector<CFTComponent*>& list, Capability can)
{
    // The getters below report this one responder's value; differing values among the others are
    // not detected.
    for (CFTComponent* c : list)
        if ((c->*can)())
            return c;
    return nullptr;
}

// The context menus of a table with and without selected cells.
constexpr int kCellsMenu = 6;
constexpr int kTableMenu = 5;
// Answers when no responder can take fill or text attributes.
constexpr placingMode kNoPlacing = pmCoverKeepAspect;

} // namespace

// ---- Sub-components ------------------------------------------------------------------

std::vector<CFTComponent*> CFTTable::getHighlightedItems() const
{
    // Grabbed guides hide the selected cells: while any guide is grabbed, attribute changes go to
    // guides alone.
    if (!m_highlightTracking.empty())
        return { m_highlightTracking.begin(), m_highlightTracking.end() };
    return { m_selectedCells.begin(), m_selectedCells.end() };
}

std::vector<CFTComponent*> CFTTable::getSubComponents() const
{
    return { m_cells.begin(), m_cells.end() };
}

std::vector<CFTComponent*> CFTTable::getSelectedSubComponents() const
{
    return { m_selectedCells.begin(), m_selectedCells.end() };
}

void CFTTable::clearSelectedSubComponents()
{
    m_selectedCells.clear();
}

bool CFTTable::canPickSubComponents() const
{
    return true;
}

int CFTTable::getContextMenu() const
{
    // Grabbed guides do not count here, so a table with guides grabbed but no cells selected gets
    // the table menu.
    return m_selectedCells.empty() ? kTableMenu : kCellsMenu;
}

std::vector<CFTComponent*> CFTTable::responders() const
{
    // Focus narrows in three steps: the cell being edited, then the grabbed guides or selected
    // cells, then the whole table. A setter on an untouched table therefore changes all its parts.
    if (m_editingCell)
        return { m_editingCell };
    std::vector<CFTComponent*> list = getHighlightedItems();
    if (!list.empty())
        return list;
    // The order decides what the getters show. Cells come first, and among the guides the vertical
    // ones come before the horizontal ones.
    list.assign(m_cells.begin(), m_cells.end());
    list.insert(list.end(), m_vertDirectGuides.begin(), m_vertDirectGuides.end());
    list.insert(list.end(), m_horizDirectGuides.begin(), m_horizDirectGuides.end());
    return list;
}

// ---- Fill ------------------------------------------------------------------------------

bool CFTTable::canFill() const
{
    return firstCapable(responders(), &CFTComponent::canFill) != nullptr;
}

bool CFTTable::IsFilled() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    // False both for an unfilled first responder and when nothing can be filled; canFill tells the
    // two apart.
    return r && r->IsFilled();
}

void CFTTable::SetFilled(bool flag)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetFilled(flag); });
}

fillType CFTTable::GetFillingType() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetFillingType() : m_fillType;
}

void CFTTable::SetFillingType(fillType type)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetFillingType(type); });
}

const CDDColor* CFTTable::GetFillColor() const
{
    // Unlike the other getters, this one skips responders whose fill is not a plain colour. If the
    // first cell has a picture and the second a solid fill, the second cell's colour is returned.
    for (const CFTComponent* c : responders())
        if (c->canFill() && c->GetFillingType() == fiSolid)
            return c->GetFillColor();
    // The call must name the base class; an unqualified one would come straight back to this
    // override.
    return CFTComponent::GetFillColor();
}

void CFTTable::SetFillColor(const CDDColor* color)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetFillColor(color); });
}

float CFTTable::GetOpacity() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetOpacity() : CFTComponent::GetOpacity();
}

void CFTTable::SetOpacity(float opacity)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetOpacity(opacity); });
}

void* CFTTable::GetFillingPicture() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetFillingPicture() : nullptr;
}

bool CFTTable::SetFillingPicture(void* data, const CDDString& name)
{
    bool any = false;
    // The call stands to the left of the "or", so it runs for each cell; with the operands
    // swapped, the first success would stop the rest from getting the picture. The result is true
    // if at least one accepted it.
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { any = c->SetFillingPicture(data, name) || any; });
    return any;
}

void CFTTable::SetFillingStyle(fillingMode mode)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetFillingStyle(mode); });
}

fillingMode CFTTable::GetFillingStyle() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetFillingStyle() : fmCover;
}

void CFTTable::SetTileScale(float scale)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetTileScale(scale); });
}

float CFTTable::GetTileScale() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetTileScale() : 1.0f;
}

float CFTTable::GetImageOpacity() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetImageOpacity() : 1.0f;
}

void CFTTable::SetImageOpacity(float opacity)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetImageOpacity(opacity); });
}

void CFTTable::SetDataPlacing(placingMode mode)
{
    forEachCapable(responders(), &CFTComponent::canFill, [&](CFTComponent* c) { c->SetDataPlacing(mode); });
}

placingMode CFTTable::GetDataPlacing() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canFill);
    return r ? r->GetDataPlacing() : kNoPlacing;
}

bool CFTTable::canSetImage() const
{
    // Does not depend on the responders, so it stays true even where canFill is false.
    return true;
}

// ---- Outline ---------------------------------------------------------------------------

bool CFTTable::canStrok() const
{
    return firstCapable(responders(), &CFTComponent::canStrok) != nullptr;
}

bool CFTTable::IsStroked() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canStrok);
    return r && r->IsStroked();
}

void CFTTable::SetStroked(bool flag)
{
    forEachCapable(responders(), &CFTComponent::canStrok, [&](CFTComponent* c) { c->SetStroked(flag); });
}

const CDDColor* CFTTable::GetStrokeColor() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canStrok);
    // Without a responder that has an outline, the table's own outline colour answers, and the
    // width and style getters fall back to the table's own pen in the same way.
    return r ? r->GetStrokeColor() : &mOutlineColor;
}

void CFTTable::SetStrokeColor(const CDDColor* color)
{
    forEachCapable(responders(), &CFTComponent::canStrok, [&](CFTComponent* c) { c->SetStrokeColor(color); });
}

float CFTTable::GetStrokeWidth() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canStrok);
    return r ? r->GetStrokeWidth() : float(mOutlinePen.mWidth);
}

void CFTTable::SetLineWidth(double width)
{
    // A hidden guide takes the new width but stays hidden, since the guide's setter does not touch
    // its outline flag.
    forEachCapable(responders(), &CFTComponent::canStrok, [&](CFTComponent* c) { c->SetLineWidth(width); });
}

lineStyle CFTTable::GetLineStyle() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canStrok);
    return r ? r->GetLineStyle() : lineStyle(mOutlinePen.mStyle);
}

void CFTTable::SetLineStyle(lineStyle style)
{
    forEachCapable(responders(), &CFTComponent::canStrok, [&](CFTComponent* c) { c->SetLineStyle(style); });
}

// ---- Text styles ---------------------------------------------------------------------------

bool CFTTable::canChangeTextStyle() const
{
    return firstCapable(responders(), &CFTComponent::canChangeTextStyle) != nullptr;
}

const CDDColor* CFTTable::GetTextColor() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    // Null when no responder carries text, for instance while only guides are grabbed, so callers
    // must check the pointer.
    return r ? r->GetTextColor() : nullptr;
}

void CFTTable::SetTextColor(const CDDColor* color)
{
    forEachCapable(
        responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetTextColor(color); });
}

textAlignment CFTTable::GetAlignment() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    return r ? r->GetAlignment() : taLeft;
}

void CFTTable::SetAlignment(textAlignment alignment)
{
    forEachCapable(
        responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetAlignment(alignment); });
}

void CFTTable::SetListType(listType type)
{
    // Forwarded like the other text attributes, although CFTTableCell declares its own SetListType
    // to be without effect.
    forEachCapable(responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetListType(type); });
}

void CFTTable::SetSpacingCharacter(float spacing)
{
    forEachCapable(
        responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetSpacingCharacter(spacing); });
}

float CFTTable::GetSpacingCharacter() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    return r ? r->GetSpacingCharacter() : 0.0f;
}

void CFTTable::SetSpacingLine(float spacing)
{
    forEachCapable(
        responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetSpacingLine(spacing); });
}

float CFTTable::GetSpacingLine() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    return r ? r->GetSpacingLine() : 0.0f;
}

void CFTTable::SetSpacingBeforeParagraph(float spacing)
{
    forEachCapable(responders(), &CFTComponent::canChangeTextStyle,
        [&](CFTComponent* c) { c->SetSpacingBeforeParagraph(spacing); });
}

float CFTTable::GetSpacingBeforeParagraph() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    return r ? r->GetSpacingBeforeParagraph() : 0.0f;
}

void CFTTable::SetSpacingAfterParagraph(float spacing)
{
    forEachCapable(responders(), &CFTComponent::canChangeTextStyle,
        [&](CFTComponent* c) { c->SetSpacingAfterParagraph(spacing); });
}

float CFTTable::GetSpacingAfterParagraph() const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    return r ? r->GetSpacingAfterParagraph() : 0.0f;
}

void CFTTable::SetInsetOffset(double inset)
{
    forEachCapable(
        responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetInsetOffset(inset); });
}

double CFTTable::GetInsetOffset() const
{
    // As in the other text getters, the answer comes from the first responder with text, and a
    // neutral value stands in when there is none.
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    return r ? r->GetInsetOffset() : 0.0;
}

const QFont* CFTTable::GetFont(bool* mixed) const
{
    const CFTComponent* r = firstCapable(responders(), &CFTComponent::canChangeTextStyle);
    // The mixed flag is left to that single responder and does not compare cells. Without a
    // responder it is not written, so the caller should set it beforehand.
    return r ? r->GetFont(mixed) : nullptr;
}

void CFTTable::SetFont(const QFont* font)
{
    forEachCapable(responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetFont(font); });
}

void CFTTable::SetFontAttr(void* attributes)
{
    forEachCapable(
        responders(), &CFTComponent::canChangeTextStyle, [&](CFTComponent* c) { c->SetFontAttr(attributes); });
}

// ---- The rest of the component interface ------------------------------------------------------

compType CFTTable::getType() const
{
    return ctTable;
}

int CFTTable::getClassID() const
{
    return ciTable;
}

bool CFTTable::canRotate() const
{
    return false;
}

void CFTTable::SetAngle(double angle)
{
    // The table keeps the angle itself as well, because startEditingCell hands mdAngle to the
    // editor.
    CFTComponent::SetAngle(angle);
    // No capability filter here: each responder gets the angle. For a cell it turns the text; for
    // a guide it has no visible effect.
    for (CFTComponent* c : responders())
        c->SetAngle(angle);
}

bool CFTTable::CanHaveShadow() const
{
    return false;
}

bool CFTTable::canHighlighted() const
{
    return true;
}

bool CFTTable::canGrouped() const
{
    return false;
}

// ---- Editing a cell -------------------------------------------------------------------------

CFTTableCell* CFTTable::editingCell() const
{
    return m_editingCell;
}

bool CFTTable::isEditing() const
{
    return m_editingCell != nullptr;
}

CFTTable::Borders CFTTable::bordersOf(const CFTTableCell* cell)
{
    // Reads the pen width whether or not the line is shown, so a hidden guide still takes up room.
    // directGuideAtPlugSide puts the left guide in place of a missing one, so zero results only
    // when there is no left guide either.
    const auto width = [cell](int side) {
        const CFTTableDirectGuide* g = cell->directGuideAtPlugSide(side);
        return g ? double(g->GetStrokeWidth()) : 0.0;
    };
    return { width(tpsLeft), width(tpsRight), width(tpsTop), width(tpsBottom) };
}

void CFTTable::startEditingCell(CFTTableCell* cell, void* event, void* view, bool selectAll)
{
    // From here responders() returns this cell alone, so attribute changes made during editing
    // reach no other cell. The cell must not be null.
    m_editingCell = cell;
    m_selectedCells.assign(1, cell);
    double cx = 0.0, cy = 0.0, cw = 0.0, ch = 0.0;
    cell->cellBound(&cx, &cy, &cw, &ch);
    const Borders b = bordersOf(cell);
    // A line is centred on its guide, so half of its width lies inside the cell. A cell 100 wide
    // with borders of 2 and 4 leaves 100 - (1 + 2) = 97 for the text, starting 1 to the right of
    // the guide.
    double w = cw - (b.l / 2 + b.r / 2);
    double h = ch - (b.t / 2 + b.b / 2);
    // The two untyped pointers are cast without a check, so callers must pass a TextEditEvent and
    // a CCTextEditingHost or null pointers of these types.
    cell->GetText()->startEditing(mdOriginX + cx + b.l / 2, mdOriginY + cy + b.t / 2, w, h, taLeft,
        static_cast<const TextEditEvent*>(event), static_cast<CCTextEditingHost*>(view), false, textCategory(-1),
        false, mdAngle, true, selectAll, true);
}

void CFTTable::startEditText(void* event, void* view, double x, double y)
{
    // A running edit is not replaced; endEditingCell has to come first.
    if (m_editingCell)
        return;
    if (CFTTableCell* cell = cellAtPoint(x, y))
        startEditingCell(cell, event, view, false);
}

void CFTTable::startEditText(void* event, void* view)
{
    if (m_editingCell)
        return;
    // Of several selected cells the top-left one is edited, with its text selected. The variant
    // that takes a point leaves the text unselected.
    if (CFTTableCell* cell = tableSortedNearestCell(m_selectedCells))
        startEditingCell(cell, event, view, true);
}

CFTComponent* CFTTable::endEditingCell()
{
    if (!m_editingCell)
        return nullptr;
    // The text is told to finish before the pointer is cleared, because the pointer is the way to
    // that text.
    m_editingCell->GetText()->endEditing();
    m_editingCell = nullptr;
    // Returns the table if an edit was really ended and null if none was running, so the caller
    // can tell whether anything happened.
    return this;
}

void CFTTable::endEditText()
{
    endEditingCell();
}

SRect CFTTable::editorFrame() const
{
    // Without an edit the rectangle is empty, and the four getters below then return 0.
    if (!m_editingCell)
        return {};
    double cx = 0.0, cy = 0.0, cw = 0.0, ch = 0.0;
    // With the table at x 10, a cell at 20 that is 100 wide, borders of 2 and an inset of 3, x
    // becomes 10 + 20 + 1 + 3 = 34 and the width 100 - 2 + 6 = 104.
    m_editingCell->cellBound(&cx, &cy, &cw, &ch);
    const Borders b = bordersOf(m_editingCell);
    const double inset = m_editingCell->GetInsetOffset();
    // The origin moves in by the inset while the size grows by twice the
    // inset (not shrinks: callers rely on these numbers as they stand).
    return { mdOriginX + cx + b.l / 2 + inset, mdOriginY + cy + b.t / 2 + inset, cw - (b.l / 2 + b.r / 2) + 2 * inset,
        ch - (b.t / 2 + b.b / 2) + 2 * inset };
}

double CFTTable::GetEditingOriginX() const
{
    // The frame is worked out anew on each call, so it follows a guide or table moved during the
    // edit.
    return editorFrame().x;
}

double CFTTable::GetEditingOriginY() const
{
    return editorFrame().y;
}

double CFTTable::GetEditingSizeX() const
{
    return editorFrame().width;
}

double CFTTable::GetEditingSizeY() const
{
    return editorFrame().height;
}

// ---- Navigation -----------------------------------------------------------------------------

CFTTableCell* CFTTable::nextCell(const CFTTableCell* cell, int direction, bool wrap) const
{
    // Null is treated as a caller's mistake and throws, while a cell that is not in this table or
    // an unknown direction just yields null.
    if (!cell)
        throw tableError { "nextCell for NULL not valid" };
    if (std::find(m_cells.begin(), m_cells.end(), cell) == m_cells.end())
        return nullptr;
    if (direction != dsnForward && direction != dsnBackward)
        return nullptr;
    // First looks for a neighbour among the cells whose top edge lies on the same level. A cell
    // spanning several rows belongs to the level of its top edge, so it is visited once.
    const std::vector<CFTTableCell*> row = cellsOfLevel(cell);
    const auto at = std::find(row.begin(), row.end(), cell);
    if (at != row.end()) {
        if (direction == dsnForward && at + 1 != row.end())
            return *(at + 1);
        if (direction == dsnBackward && at != row.begin())
            return *(at - 1);
    }
    const std::vector<CFTTableCell*> rows = levels();
    // The list holds one cell for each level, which need not be the given one, so the search
    // compares levels within the table tolerance instead of pointers.
    const auto level = std::find_if(rows.begin(), rows.end(), CFTTableCell::level_eq { cell });
    if (level == rows.end())
        return nullptr;
    // In a table of two rows and three columns, forward from the end of row 1 leads to the start
    // of row 2. Forward from the last cell leads to the top-left cell with wrap and to null
    // without it.
    if (direction == dsnForward) {
        if (level + 1 == rows.end())
            return wrap ? mostLeftTopCell(m_cells) : nullptr;
        return cellsOfLevel(*(level + 1)).front();
    }
    if (level == rows.begin())
        return wrap ? mostRightBottomCell(m_cells) : nullptr;
    // Going back enters the previous row at its end, the reverse of the forward step.
    return cellsOfLevel(*(level - 1)).back();
}

void CFTTable::selectNextCell(const void*, int direction, int whenNotExist)
{
    // While guides are grabbed they have the focus, and the cell selection stays as it is.
    if (!m_highlightTracking.empty())
        return;
    // With nothing selected the whole table acts as the selection. Forward then starts from its
    // last cell, so wrapping selects the first one; without wrapping nothing gets selected.
    const std::vector<CFTTableCell*>& base = m_selectedCells.empty() ? m_cells : m_selectedCells;
    CFTTableCell* anchor = nullptr;
    // The anchor is the end of the block that faces the direction of travel, so the step leaves
    // the block instead of moving inside it.
    if (direction == dsnForward)
        anchor = mostRightBottomCell(base);
    else if (direction == dsnBackward)
        anchor = mostLeftTopCell(base);
    if (!anchor)
        return;
    // A block of cells shrinks to the single new cell. If there is no next cell, the old selection
    // is kept.
    if (CFTTableCell* next = nextCell(anchor, direction, whenNotExist == wneWrap))
        m_selectedCells.assign(1, next);
}
