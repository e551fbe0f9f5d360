// The table's structure: construction of a regular grid, the ordered guide
// families and the lookups over them, rows, columns and levels, resizing,
// the rules for moving a guide, adding and removing cells and guides, and
// the archive form. Drawing and picking are in CFTTableDrawing.cpp,
// attribute routing, editing and navigation in CFTTableRouting.cpp.
#include "kernel/model/CFTTable.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

namespace {

// These strings are part of the stored format: reading and writing share them, so a changed key
// would leave existing tables without that data.
constexpr const char* key_TableVerticalDirectGuides = "Table Vert Guides";
constexpr const char* key_TableHorizontalDirectGuides = "Table Horiz Guides";
constexpr const char* key_TableCells = "Table Cells";
constexpr const char* key_TableCellLeftDirectGuideIndex = "Table Cell Left Index";
constexpr const char* key_TableCellRightDirectGuideIndex = "Table Cell Right Index";
constexpr const char* key_TableCellTopDirectGuideIndex = "Table Cell Top Index";
constexpr const char* key_TableCellBottomDirectGuideIndex = "Table Cell Bottom Index";

// The smallest width or height a guide drag leaves a cell.
constexpr double kMinimumCellExtent = 5.0;
// The start of the running minimum of the extreme-cell searches and of a
// bounding box.
constexpr double kFarAway = 1e6;

// Compares addresses, not contents: two guides at the same position are still different items.
template <typename T> bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T> void removeFrom(std::vector<T*>& list, const T* item)
{
    // Takes the pointer out of the list without deleting the object. An item that is not in the
    // list changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// The index key and family orientation of each cell side.
struct SideKey {
    tablePlugSide side;
    const char* key;
    tableDirectGuideOrientation orientation;
};
// Both directions of the archive walk this table, which keeps a side, its key and the family its
// index refers to in step.
constexpr SideKey kSideKeys[] = {
    { tpsLeft, key_TableCellLeftDirectGuideIndex, tdgoVertical },
    { tpsRight, key_TableCellRightDirectGuideIndex, tdgoVertical },
    { tpsTop, key_TableCellTopDirectGuideIndex, tdgoHorizontal },
    { tpsBottom, key_TableCellBottomDirectGuideIndex, tdgoHorizontal },
};

} // namespace

// ---- Construction ---------------------------------------------------------------

CFTTable::CFTTable()
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    // The grid stays empty here; it is filled by one of the init methods or by reading an archive.
    initTextStyles(nullptr);
}

CFTTable::CFTTable(
    double x, double y, double width, double height, unsigned columns, unsigned rows, const CFTComponent* style)
    : CFTComponent(x, y, width, height)
{
    initWithSizeAndDimension(width, height, columns, rows);
    initTextStyles(style);
}

CFTTable::~CFTTable()
{
    // The table owns the active and the released objects alike. The add and delete methods move a
    // pointer between the two kinds of list, and that matters here: a pointer present in both
    // would be deleted twice.
    for (CFTTableDirectGuide* g : m_releasedDirectGuides)
        delete g;
    for (CFTTableCell* c : m_releasedCells)
        delete c;
    m_releasedDirectGuides.clear();
    m_releasedCells.clear();
    for (CFTTableDirectGuide* g : m_vertDirectGuides)
        delete g;
    for (CFTTableDirectGuide* g : m_horizDirectGuides)
        delete g;
    for (CFTTableCell* c : m_cells)
        delete c;
}

void CFTTable::initWithDimension(unsigned columns, unsigned rows)
{
    initWithSizeAndDimension(mdSizeX, mdSizeY, columns, rows);
}

// Empties the grid without freeing it: cells and guides go to the released lists and live until
// the table is destroyed, so pointers to them held elsewhere stay valid until then.
void CFTTable::releaseGrid()
{
    // Editing ends first, while the edited cell still belongs to the table.
    if (m_editingCell)
        endEditingCell();
    m_selectedCells.clear();
    m_highlightTracking.clear();
    m_lastHighlightTrackingObject = nullptr;
    // The loops run over copies because each delete call erases from the member list being
    // emptied.
    for (CFTTableCell* c : std::vector<CFTTableCell*>(m_cells))
        deleteCell(c);
    for (CFTTableDirectGuide* g : std::vector<CFTTableDirectGuide*>(m_vertDirectGuides))
        deleteDirectGuide(g);
    for (CFTTableDirectGuide* g : std::vector<CFTTableDirectGuide*>(m_horizDirectGuides))
        deleteDirectGuide(g);
    // A guide whose orientation disagrees with its family.
    for (auto* list : { &m_vertDirectGuides, &m_horizDirectGuides })
        for (CFTTableDirectGuide* g : *list)
            if (!contains(m_releasedDirectGuides, g))
                m_releasedDirectGuides.push_back(g);
    // deleteDirectGuide finds the list through the guide's own orientation, so a guide sitting in
    // the other family is still here. The loop above has put such guides on the released list, so
    // clearing loses no ownership.
    m_vertDirectGuides.clear();
    m_horizDirectGuides.clear();
}

// Builds columns + 1 vertical and rows + 1 horizontal guides, with positions relative to the
// table's origin. A width of 300 with 3 columns first gives 0 and 300, then 100 and 200; after
// sorting they read 0, 100, 200, 300, and the cell in column 1 lies between guides 1 and 2.
void CFTTable::initWithSizeAndDimension(double width, double height, unsigned columns, unsigned rows)
{
    releaseGrid();
    // The old grid is already released at this point, so a zero count leaves an empty table and
    // also keeps the divisions below from dividing by zero.
    if (columns == 0 || rows == 0)
        return;
    m_vertDirectGuides.push_back(new CFTTableDirectGuide(tdgoVertical, 0.0, tpsInner));
    m_vertDirectGuides.push_back(new CFTTableDirectGuide(tdgoVertical, width, tpsInner));
    m_horizDirectGuides.push_back(new CFTTableDirectGuide(tdgoHorizontal, 0.0, tpsInner));
    m_horizDirectGuides.push_back(new CFTTableDirectGuide(tdgoHorizontal, height, tpsInner));
    const double w = width / double(columns);
    const double h = height / double(rows);
    for (unsigned i = 1; i < columns; ++i)
        m_vertDirectGuides.push_back(new CFTTableDirectGuide(tdgoVertical, w * i, tpsInner));
    for (unsigned j = 1; j < rows; ++j)
        m_horizDirectGuides.push_back(new CFTTableDirectGuide(tdgoHorizontal, h * j, tpsInner));
    // The inner guides were appended after the two outer ones. The cell loop takes guide c as the
    // left side of column c, which holds only once the families are sorted.
    rearrangeDirectGuides(tdgoVertical);
    rearrangeDirectGuides(tdgoHorizontal);
    // Cells are created row by row and share guide objects with their neighbours: the right guide
    // of one cell is the left guide of the next, so moving one guide resizes the cells on both
    // sides.
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < columns; ++c) {
            CFTTableDirectGuide* left
                = c == 0 ? tableDirectGuideWithPlugSide(tpsLeft, tdgoVertical) : m_vertDirectGuides[c];
            CFTTableDirectGuide* right
                = c + 1 == columns ? tableDirectGuideWithPlugSide(tpsRight, tdgoVertical) : m_vertDirectGuides[c + 1];
            CFTTableDirectGuide* top
                = r == 0 ? tableDirectGuideWithPlugSide(tpsTop, tdgoHorizontal) : m_horizDirectGuides[r];
            CFTTableDirectGuide* bottom = r + 1 == rows ? tableDirectGuideWithPlugSide(tpsBottom, tdgoHorizontal)
                                                        : m_horizDirectGuides[r + 1];
            m_cells.push_back(new CFTTableCell(left, right, top, bottom));
        }
    }
}

void CFTTable::initTextStyles(const CFTComponent* style)
{
    if (!style) {
        mbHasOutline = true;
        mOutlineColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
    } else {
        // With a style, the outline colour changes only if the style has one; a null colour keeps
        // the present one.
        mbHasOutline = style->IsStroked();
        if (const CDDColor* c = style->GetStrokeColor())
            mOutlineColor = *c;
        SetFilled(style->IsFilled());
        SetFillingType(style->GetFillingType());
        SetFillColor(style->GetFillColor());
        mOutlinePen.mWidth = style->GetStrokeWidth();
    }
    // The selection and drop looks are fixed and do not depend on the style.
    m_selectionColor = CDDColor(0.34f, 0.68f, 0.95f, 1.0f);
    m_selectionPen.mWidth = 4.0;
    m_selectionPen.mStyle = 0;
    m_dropColor = CDDColor(1.0f, 0.0f, 0.0f, 1.0f);
    m_dropPen.mWidth = 3.0;
    m_dropPen.mStyle = 0;
}

bool CFTTable::pushFollowingRows() const
{
    return mbPushFollowingRows;
}

void CFTTable::setPushFollowingRows(bool flag)
{
    mbPushFollowingRows = flag;
}

// ---- Guide families -------------------------------------------------------------

std::vector<CFTTableDirectGuide*>* CFTTable::family(int orientation)
{
    if (orientation == tdgoHorizontal)
        return &m_horizDirectGuides;
    if (orientation == tdgoVertical)
        return &m_vertDirectGuides;
    // Any other orientation has no family; callers test for null before using the list.
    return nullptr;
}

const std::vector<CFTTableDirectGuide*>* CFTTable::family(int orientation) const
{
    // The other overload merely picks a list and changes nothing, so dropping const for the lookup
    // has no side effect.
    return const_cast<CFTTable*>(this)->family(orientation);
}

unsigned CFTTable::tableDirectGuideCount(int orientation) const
{
    const auto* f = family(orientation);
    return f ? unsigned(f->size()) : 0;
}

CFTTableDirectGuide* CFTTable::tableDirectGuideAtIndex(unsigned index, int orientation)
{
    auto* f = family(orientation);
    // The index is unsigned, so a -1 converted by a caller becomes a huge number, fails the range
    // test and gives null.
    return f && index < f->size() ? (*f)[index] : nullptr;
}

const CFTTableDirectGuide* CFTTable::tableDirectGuideAtIndex(unsigned index, int orientation) const
{
    return const_cast<CFTTable*>(this)->tableDirectGuideAtIndex(index, orientation);
}

CFTTableDirectGuide* CFTTable::firstTableDirectGuide(int orientation)
{
    auto* f = family(orientation);
    return f && !f->empty() ? f->front() : nullptr;
}

const CFTTableDirectGuide* CFTTable::firstTableDirectGuide(int orientation) const
{
    return const_cast<CFTTable*>(this)->firstTableDirectGuide(orientation);
}

CFTTableDirectGuide* CFTTable::lastTableDirectGuide(int orientation)
{
    auto* f = family(orientation);
    return f && !f->empty() ? f->back() : nullptr;
}

const CFTTableDirectGuide* CFTTable::lastTableDirectGuide(int orientation) const
{
    return const_cast<CFTTable*>(this)->lastTableDirectGuide(orientation);
}

// Looks for an equal orientation and an exactly equal position, not for the same object. Of two
// guides at 100, both get the index of the first.
int CFTTable::indexOfDirectGuide(const CFTTableDirectGuide* guide) const
{
    const auto* f = guide ? family(guide->orientation()) : nullptr;
    if (!f)
        return -1;
    for (size_t i = 0; i < f->size(); ++i) {
        const CFTTableDirectGuide* g = (*f)[i];
        if (g->orientation() == guide->orientation() && g->position() == guide->position())
            return int(i);
    }
    return -1;
}

// The side is worked out from the place in the sorted family and is not stored in the guide, so it
// can change when guides are added, removed or sorted again. In a family of one guide the first
// test wins and the answer is left or top.
tablePlugSide CFTTable::plugSideForDirectGuide(const CFTTableDirectGuide* guide) const
{
    if (!guide || indexOfDirectGuide(guide) == -1)
        return tpsInner;
    const int o = guide->orientation();
    if (guide == firstTableDirectGuide(o))
        return o == tdgoVertical ? tpsLeft : tpsTop;
    if (guide == lastTableDirectGuide(o))
        return o == tdgoVertical ? tpsRight : tpsBottom;
    return tpsInner;
}

// Asking for the inner side gives the first guide that is neither first nor last in its family. A
// side that does not fit the orientation finds nothing.
CFTTableDirectGuide* CFTTable::tableDirectGuideWithPlugSide(int side, int orientation) const
{
    const auto* f = family(orientation);
    if (!f)
        return nullptr;
    for (CFTTableDirectGuide* g : *f)
        if (plugSideForDirectGuide(g) == side)
            return g;
    return nullptr;
}

// Finds the guides around a coordinate and needs a sorted family. With guides at 0, 100 and 200,
// the coordinate 150 gives 100 for left and 200 for right; 100 itself gives the same pair, since a
// guide at the coordinate counts as before it. At 200 both sides give null, as no guide lies
// beyond.
CFTTableDirectGuide* CFTTable::enclosedDirectGuideWithPlugSide(int side, double coordinate) const
{
    const auto* f = family(side == tpsLeft || side == tpsRight ? tdgoVertical : tdgoHorizontal);
    if (side == tpsLeft || side == tpsTop) {
        const bool anyBeyond
            = std::any_of(f->begin(), f->end(), [&](const CFTTableDirectGuide* g) { return g->position() > coordinate; });
        if (!anyBeyond || f->empty())
            return nullptr;
        // Starting from the front guide means that a coordinate before the whole grid still gets
        // the first guide as its left or top.
        CFTTableDirectGuide* found = f->front();
        for (CFTTableDirectGuide* g : *f)
            if (g->position() <= coordinate)
                found = g;
        return found;
    }
    if (side == tpsRight || side == tpsBottom) {
        for (CFTTableDirectGuide* g : *f)
            if (g->position() > coordinate)
                return g;
    }
    return nullptr;
}

bool CFTTable::sortDirectGuidesByPosition(const CFTTableDirectGuide* a, const CFTTableDirectGuide* b)
{
    return a->position() < b->position();
}

void CFTTable::rearrangeDirectGuides(int orientation)
{
    // The stable sort keeps guides at equal positions in their previous order, so indexes do not
    // swap between calls.
    if (auto* f = family(orientation))
        std::stable_sort(f->begin(), f->end(), sortDirectGuidesByPosition);
}

void CFTTable::addDirectGuide(CFTTableDirectGuide* guide)
{
    auto* f = guide ? family(guide->orientation()) : nullptr;
    if (!f)
        return;
    // A guide that is already present is not added again, but the family is still sorted, so the
    // call also restores the order after a guide's position was changed. Leaving the released list
    // keeps the guide owned once.
    if (!contains(m_vertDirectGuides, guide) && !contains(m_horizDirectGuides, guide)) {
        f->push_back(guide);
        removeFrom(m_releasedDirectGuides, guide);
    }
    rearrangeDirectGuides(guide->orientation());
}

// The guide is retired rather than freed, because cells may still store a pointer to it. Their
// sides are not changed here.
void CFTTable::deleteDirectGuide(CFTTableDirectGuide* guide)
{
    auto* f = guide ? family(guide->orientation()) : nullptr;
    if (!f || !contains(*f, guide))
        return;
    if (!contains(m_releasedDirectGuides, guide))
        m_releasedDirectGuides.push_back(guide);
    removeFrom(*f, guide);
    // Drops the guide from the highlight state too, so that highlighting does not go on with a
    // guide outside the grid.
    removeFrom(m_highlightTracking, guide);
    if (m_lastHighlightTrackingObject == guide)
        m_lastHighlightTrackingObject = nullptr;
}

// Starts with both families and strikes out each guide that some cell uses on any side; what
// remains borders no cell.
std::vector<CFTTableDirectGuide*> CFTTable::listNotUsedDirectGuide() const
{
    std::vector<CFTTableDirectGuide*> list = m_horizDirectGuides;
    list.insert(list.end(), m_vertDirectGuides.begin(), m_vertDirectGuides.end());
    for (const CFTTableCell* c : m_cells)
        for (int side : { tpsTop, tpsBottom, tpsLeft, tpsRight })
            removeFrom(list, c->storedDirectGuide(side));
    return list;
}

// ---- Cells ---------------------------------------------------------------------------

const std::vector<CFTTableCell*>& CFTTable::cells() const
{
    return m_cells;
}

void CFTTable::addCell(CFTTableCell* cell)
{
    if (!cell || contains(m_cells, cell))
        return;
    // A cell that was deleted earlier can be put back this way; taking it off the released list
    // leaves one owner.
    m_cells.push_back(cell);
    removeFrom(m_releasedCells, cell);
}

void CFTTable::deleteCell(CFTTableCell* cell)
{
    if (!cell || !contains(m_cells, cell))
        return;
    // Kept on the released list until the table is destroyed, so the pointer can still be passed
    // to addCell.
    if (!contains(m_releasedCells, cell))
        m_releasedCells.push_back(cell);
    removeFrom(m_cells, cell);
    removeFrom(m_selectedCells, cell);
    if (m_editingCell == cell)
        endEditingCell();
}

std::vector<CFTTableCell*> CFTTable::cellsForDirectGuide(const CFTTableDirectGuide* guide, int side) const
{
    std::vector<CFTTableCell*> list;
    if (!guide)
        return list;
    for (CFTTableCell* c : m_cells) {
        bool has = false;
        // Side 0 stands for any side. The loop relies on the four side values being consecutive
        // from left to bottom.
        if (side == 0) {
            for (int s = tpsLeft; s <= tpsBottom; ++s)
                has = has || c->storedDirectGuide(s) == guide;
        } else {
            has = c->storedDirectGuide(side) == guide;
        }
        if (has)
            list.push_back(c);
    }
    return list;
}

// The four guides must be the very same objects. A cell that spans two columns is therefore not
// found by the guides of one of them.
CFTTableCell* CFTTable::enclosedCellWithDirectGuides(const CFTTableDirectGuide* left,
    const CFTTableDirectGuide* right, const CFTTableDirectGuide* top, const CFTTableDirectGuide* bottom) const
{
    for (CFTTableCell* c : m_cells)
        if (c->storedDirectGuide(tpsLeft) == left && c->storedDirectGuide(tpsRight) == right
            && c->storedDirectGuide(tpsTop) == top && c->storedDirectGuide(tpsBottom) == bottom)
            return c;
    return nullptr;
}

// The point is in the coordinates of the table's own origin, not relative to the table. If several
// cells contain it, the earliest in the list wins.
CFTTableCell* CFTTable::cellAtPoint(double x, double y) const
{
    const NSPoint p = NSMakePoint(x, y);
    for (CFTTableCell* c : m_cells)
        if (NSPointInRect(p, GetCellNSBoundRect(c)))
            return c;
    return nullptr;
}

NSRect CFTTable::GetCellNSBoundRect(const CFTTableCell* cell) const
{
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    if (cell)
        cell->cellBound(&x, &y, &w, &h);
    // Cell bounds come from guide positions, which count from the table's corner, so the origin is
    // added here. A null cell gives an empty rectangle at that origin.
    return NSMakeRect(mdOriginX + x, mdOriginY + y, w, h);
}

// The box is relative to the table, without its origin. An empty list leaves 1e6, 1e6, 0, 0, a box
// whose left lies beyond its right, so callers can't take the result for a real extent without
// having cells. The right and bottom never fall below 0.
void CFTTable::cellsBoundBox(
    const std::vector<CFTTableCell*>& cells, double* x1, double* y1, double* x2, double* y2) const
{
    if (!x1 || !y1 || !x2 || !y2)
        return;
    *x1 = *y1 = kFarAway;
    *x2 = *y2 = 0.0;
    for (const CFTTableCell* c : cells) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        c->cellBoundBox(&l, &t, &r, &b);
        *x1 = std::min(*x1, l);
        *y1 = std::min(*y1, t);
        *x2 = std::max(*x2, r);
        *y2 = std::max(*y2, b);
    }
}

NSRect CFTTable::unionRectsOfCells(const std::vector<CFTTableCell*>& cells) const
{
    // The zero rectangle marks that no cell has been taken yet; uniting with it directly would
    // stretch the result to the coordinate origin.
    NSRect u = NSZeroRect;
    for (const CFTTableCell* c : cells)
        u = NSEqualRects(u, NSZeroRect) ? GetCellNSBoundRect(c) : NSUnionRect(u, GetCellNSBoundRect(c));
    return u;
}

// Picks the smallest value of the requested edge, whichever side that is: for right edges at 100
// and 200 the answer is the cell ending at 100. Equal edges keep the earlier cell, and an unknown
// side gives null.
CFTTableCell* CFTTable::tableNearestCell(const std::vector<CFTTableCell*>& cells, int side)
{
    CFTTableCell* best = nullptr;
    double least = kFarAway;
    for (CFTTableCell* c : cells) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        c->cellBoundBox(&l, &t, &r, &b);
        double edge = 0.0;
        switch (side) {
        case tpsLeft:
            edge = l;
            break;
        case tpsRight:
            edge = r;
            break;
        case tpsTop:
            edge = t;
            break;
        case tpsBottom:
            edge = b;
            break;
        default:
            return nullptr;
        }
        if (edge < least) {
            least = edge;
            best = c;
        }
    }
    return best;
}

CFTTableCell* CFTTable::tableSortedNearestCell(const std::vector<CFTTableCell*>& cells)
{
    CFTTableCell* best = nullptr;
    // Twice the usual start, because the value compared is a sum of two coordinates.
    double least = kFarAway + kFarAway;
    for (CFTTableCell* c : cells) {
        double l = 0.0, t = 0.0, r = 0.0, b = 0.0;
        c->cellBoundBox(&l, &t, &r, &b);
        // Ranks cells by left plus top: a cell at (100, 0) scores 100 and loses to one at (0, 50),
        // which scores 50.
        if (l + t < least) {
            least = l + t;
            best = c;
        }
    }
    return best;
}

// Compares the sum of both levels instead of coordinates, so cell sizes don't matter. A tie keeps
// the earlier cell and an empty list gives null.
CFTTableCell* CFTTable::mostLeftTopCell(const std::vector<CFTTableCell*>& cells)
{
    CFTTableCell* best = nullptr;
    for (CFTTableCell* c : cells)
        if (!best || c->level() + c->level_v() < best->level() + best->level_v())
            best = c;
    return best;
}

CFTTableCell* CFTTable::mostRightBottomCell(const std::vector<CFTTableCell*>& cells)
{
    CFTTableCell* best = nullptr;
    for (CFTTableCell* c : cells)
        if (!best || c->level() + c->level_v() > best->level() + best->level_v())
            best = c;
    return best;
}

// Returns one representative cell per level, in ascending order. The sort has to come first
// because unique merges only adjacent equals; as it is stable, the representative is the level's
// earliest cell in the table's list.
std::vector<CFTTableCell*> CFTTable::levels() const
{
    std::vector<CFTTableCell*> sorted = m_cells;
    std::stable_sort(sorted.begin(), sorted.end(), CFTTableCell::lessLevel);
    sorted.erase(std::unique(sorted.begin(), sorted.end(), CFTTableCell::equalLevel), sorted.end());
    return sorted;
}

// Collects the cells whose level equals that of the given cell and orders them by their other
// level. The table's own cell order is untouched.
std::vector<CFTTableCell*> CFTTable::cellsOfLevel(const CFTTableCell* cell) const
{
    std::vector<CFTTableCell*> row;
    if (!cell)
        return row;
    std::copy_if(m_cells.begin(), m_cells.end(), std::back_inserter(row), CFTTableCell::level_eq { cell });
    std::stable_sort(row.begin(), row.end(), CFTTableCell::lessLevel_v);
    return row;
}

namespace {

// Counts the gaps between neighbouring guides, not the guides: 0, 100, 200 gives 2. Guides closer
// together than the minimum difference add no column or row. Starting at index 1 makes an empty
// family, or one with a single guide, give 0. The family must be sorted.
unsigned distinctLines(const std::vector<CFTTableDirectGuide*>& family)
{
    unsigned n = 0;
    for (size_t i = 1; i < family.size(); ++i)
        if (std::abs(family[i]->position() - family[i - 1]->position()) > TDGS_MIN_DIFFERRENCE)
            ++n;
    return n;
}

} // namespace

unsigned CFTTable::columnsCount() const
{
    return distinctLines(m_vertDirectGuides);
}

unsigned CFTTable::rowsCount() const
{
    return distinctLines(m_horizDirectGuides);
}

bool CFTTable::hasColumnHeader() const
{
    // The first listed cell along the top guide decides for the whole row. In an empty table the
    // guide is null, the list comes back empty and the answer is false.
    const std::vector<CFTTableCell*> top = cellsForDirectGuide(firstTableDirectGuide(tdgoHorizontal), tpsTop);
    return !top.empty() && top.front()->isHeader();
}

bool CFTTable::hasRowHeader() const
{
    const std::vector<CFTTableCell*> left = cellsForDirectGuide(firstTableDirectGuide(tdgoVertical), tpsLeft);
    return !left.empty() && left.front()->isHeader();
}

CFTTableCell* CFTTable::tableNeighbourCell(const CFTTableCell* cell, int side) const
{
    if (!cell || side < tpsLeft || side > tpsBottom)
        return nullptr;
    // A side without a guide must stop here, since null would otherwise match other cells that
    // also lack a guide.
    const CFTTableDirectGuide* g = cell->storedDirectGuide(side);
    if (!g)
        return nullptr;
    // Across a horizontal guide the neighbour shares the column span,
    // across a vertical one the row span.
    const bool across = side == tpsTop || side == tpsBottom;
    // The two sides that must agree as well. For the cell to the right, top and bottom have to be
    // the same guides, so a neighbour that spans more rows is not reported and the result is null.
    const int a = across ? tpsLeft : tpsTop;
    const int b = across ? tpsRight : tpsBottom;
    for (CFTTableCell* c : m_cells)
        if (c != cell && c->storedDirectGuide(oppositeSide(side)) == g
            && c->storedDirectGuide(a) == cell->storedDirectGuide(a)
            && c->storedDirectGuide(b) == cell->storedDirectGuide(b))
            return c;
    return nullptr;
}

// Gives the stretch along the guide that its cells cover: top and bottom for a vertical guide,
// left and right for a horizontal one. A guide without cells yields the empty box's 1e6 and 0.
void CFTTable::oppositeDirectGuidePositions(const CFTTableDirectGuide* guide, double* a, double* b) const
{
    if (!guide || !a || !b)
        return;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    cellsBoundBox(cellsForDirectGuide(guide, 0), &x1, &y1, &x2, &y2);
    if (guide->orientation() == tdgoVertical) {
        *a = y1;
        *b = y2;
    } else {
        *a = x1;
        *b = x2;
    }
}

double CFTTable::cellsHorizontalSpace() const
{
    return mdSizeX;
}

double CFTTable::cellsVerticalSpace() const
{
    return mdSizeY;
}

int CFTTable::oppositeSide(int side)
{
    switch (side) {
    case tpsLeft:
        return tpsRight;
    case tpsRight:
        return tpsLeft;
    case tpsTop:
        return tpsBottom;
    case tpsBottom:
        return tpsTop;
    default:
        return side;
    }
}

// Maps a side to one of the other direction: left and right give top, top and bottom give left,
// anything else 0.
int CFTTable::oppositeSortedDrawingSide(int side)
{
    if (side == tpsLeft || side == tpsRight)
        return tpsTop;
    if (side == tpsTop || side == tpsBottom)
        return tpsLeft;
    return 0;
}

// ---- Resizing and moving guides ----------------------------------------------------

void CFTTable::rearrangeCellsByRate(double rateX, double rateY)
{
    // Scaling is about the table's corner: a guide at 0 stays put, and with a rate of 1.5 one at
    // 100 goes to 150. Positive rates keep the order, so no sorting follows.
    for (CFTTableDirectGuide* g : m_vertDirectGuides)
        g->setPosition(g->position() * rateX);
    for (CFTTableDirectGuide* g : m_horizDirectGuides)
        g->setPosition(g->position() * rateY);
}

void CFTTable::rearrangeCellsByOffset(int orientation, double offset, unsigned margin)
{
    auto* f = family(orientation);
    // The margin counts guides left in place at each end: of 5 guides, a margin of 1 moves indexes
    // 1 to 3. The test also keeps the subtraction in the loop from wrapping below zero, and the
    // wider type keeps the doubling from overflowing.
    if (!f || 2 * size_t(margin) >= f->size())
        return;
    for (size_t i = margin; i < f->size() - margin; ++i)
        (*f)[i]->setPosition((*f)[i]->position() + offset);
}

void CFTTable::rearrangeCellsByOffset(double, double) { }

// Drags a guide together with every guide after it, so later columns or rows keep their size and
// the grid grows or shrinks. With guides at 0, 100 and 200, moving the middle one by 20 gives 0,
// 120, 220. The result is false when the move is refused; the table's frame size is not changed
// here.
bool CFTTable::rearrangeDirectGuides(CFTTableDirectGuide* guide, double dx, double dy)
{
    if (!guide)
        return false;
    const int o = guide->orientation();
    if (o != tdgoVertical && o != tdgoHorizontal)
        return true;
    // The lookup goes by position, so guides lying on the same line as the dragged one start from
    // the same index and move along with it.
    const int index = indexOfDirectGuide(guide);
    if (index == -1)
        return false;
    const int side = o == tdgoVertical ? tpsRight : tpsBottom;
    const double shift = o == tdgoVertical ? dx : dy;
    // Without a cell ending at this guide, as for the first one, the limit stays so low that no
    // shift is refused.
    double limit = std::numeric_limits<double>::lowest();
    for (const CFTTableCell* c : cellsForDirectGuide(guide, side))
        if (const CFTTableDirectGuide* opposite = c->storedDirectGuide(oppositeSide(side)))
            limit = std::max(limit, opposite->position());
    // With the previous guide at 0 the limit is 5: moving a guide from 100 by -95 is accepted, by
    // -97 it is refused.
    limit += kMinimumCellExtent;
    std::vector<CFTTableDirectGuide*>& f = *family(o);
    // Every guide is checked before any moves: a refused drag leaves the
    // grid as it was.
    for (size_t i = size_t(index); i < f.size(); ++i)
        if (limit > f[i]->position() + shift)
            return false;
    for (size_t i = size_t(index); i < f.size(); ++i)
        f[i]->setPosition(f[i]->position() + shift);
    return true;
}

void CFTTable::ResizeWithGroupSize(double oldX, double oldY, double oldWidth, double oldHeight, double newX,
    double newY, double newWidth, double newHeight)
{
    CFTComponent::ResizeWithGroupSize(oldX, oldY, oldWidth, oldHeight, newX, newY, newWidth, newHeight);
    // The guides follow the group's rate, not the table's own frame. An old size of 0 has no rate,
    // so that direction keeps its positions.
    rearrangeCellsByRate(oldWidth != 0.0 ? newWidth / oldWidth : 1.0, oldHeight != 0.0 ? newHeight / oldHeight : 1.0);
}

void CFTTable::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    // The 0.001 keeps a frame of no extent from dividing by zero.
    const double a = mdSizeX + 0.001;
    const double b = mdSizeY + 0.001;
    // The old size must be read before this call, which may change the frame; the ratio below
    // compares the size after it with the size before.
    CFTComponent::MoveDot(dot, dx, dy, view);
    // The same 0.001 is added above and below the line, so an unchanged size gives a rate of
    // exactly 1. From 200 to 300 the rate is 300.001 / 200.001, a hair under 1.5.
    rearrangeCellsByRate((mdSizeX + 0.001) / a, (mdSizeY + 0.001) / b);
}

// ---- Archive ---------------------------------------------------------------------------

void CFTTable::readEach(const CDDArchive& archive, const char* key, const std::function<void(const CDDArchive*)>& read)
{
    CDDArchive array(false, archive.GetPackageType());
    array.SetArchivePath(archive.GetArchivePath());
    // Without the key the callback is never run, and the list being filled stays as it was.
    if (!archive.GetData(key, array))
        return;
    const int count = array.GetArrayCount();
    for (int i = 0; i < count; ++i) {
        CDDArchive element = array.objectAtIndexInArray(i);
        element.SetArchivePath(archive.GetArchivePath());
        // An element without a dictionary is still reported, as null. The callbacks then add a
        // default object, so the items after it keep the indexes that cells refer to.
        read(element.GetDictionary() ? &element : nullptr);
        element.Dettach();
    }
    array.DettachArray();
    array.Dettach();
}

void CFTTable::readFamily(const CDDArchive& archive, const char* key, std::vector<CFTTableDirectGuide*>& into)
{
    readEach(archive, key, [&into](const CDDArchive* element) {
        auto* guide = new CFTTableDirectGuide();
        if (element)
            guide->Serialize(*element, nullptr);
        // Guides keep their stored order and are not sorted here, because the cell indexes count
        // in that order.
        into.push_back(guide);
    });
}

void CFTTable::readCells(const CDDArchive& archive, const char* key)
{
    readEach(archive, key, [this](const CDDArchive* element) {
        auto* cell = new CFTTableCell();
        if (element) {
            cell->Serialize(*element, nullptr);
            for (const SideKey& s : kSideKeys) {
                int index = -1;
                // A missing key leaves the side as the new cell had it. An index outside the
                // family resolves to a null guide.
                if (element->GetData(s.key, &index))
                    cell->setDirectGuide(tableDirectGuideAtIndex(unsigned(index), s.orientation), s.side);
            }
        }
        m_cells.push_back(cell);
    });
}

bool CFTTable::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTComponent::Serialize(archive, list);
    if (!archive.IsStoring()) {
        // The stored grid replaces the one the table had.
        releaseGrid();
        // Both families must be complete before the cells are read, since each cell turns its
        // stored indexes into guide pointers at once.
        readFamily(archive, key_TableVerticalDirectGuides, m_vertDirectGuides);
        readFamily(archive, key_TableHorizontalDirectGuides, m_horizDirectGuides);
        readCells(archive, key_TableCells);
        return true;
    }

    // Shared by guides and cells: the item writes its own data, then the extra step adds keys to
    // the same element, and only then does the element go into the array.
    const auto storeEach = [&](const auto& items, const char* key, const auto& complete) {
        archive.BeginArrayData();
        for (auto* item : items) {
            CDDArchive element(true, archive.GetPackageType());
            element.SetArchivePath(archive.GetArchivePath());
            item->Serialize(element, nullptr);
            complete(element, item);
            // Array elements carry no key of their own; the array gets its name when it is closed.
            archive.SetData(nullptr, element);
        }
        archive.EndArrayData(key);
    };
    const auto nothingMore = [](const CDDArchive&, const CFTTableDirectGuide*) {};
    storeEach(m_vertDirectGuides, key_TableVerticalDirectGuides, nothingMore);
    storeEach(m_horizDirectGuides, key_TableHorizontalDirectGuides, nothingMore);
    storeEach(m_cells, key_TableCells, [this](const CDDArchive& element, const CFTTableCell* cell) {
        for (const SideKey& s : kSideKeys) {
            // Cells refer to guides by index because pointers mean nothing in an archive. A side
            // whose guide is null or not found gives -1 and writes no key, which the reader treats
            // as a side without a stored guide.
            const int index = indexOfDirectGuide(cell->storedDirectGuide(s.side));
            if (index != -1)
                element.SetData(s.key, index);
        }
    });
    return true;
}
