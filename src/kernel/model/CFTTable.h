#pragma once

#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTTableCell.h"
#include "kernel/model/CFTTableDirectGuide.h"

#include <functional>
#include <vector>

// A grid of cells over the table's rectangle. The grid is two ordered
// families of guides: vertical guides at x offsets and horizontal guides at
// y offsets from the table's origin. Every cell is bounded by four guides,
// so a cell whose opposite guides are not neighbours spans several bands
// (merged cells need no bookkeeping). Cells carry text and background,
// guides the pens of the lines.
//
// Plug sides are derived from a guide's place in its family: the first
// vertical guide is the left side (1), the last the right (2), the first
// horizontal the top (3), the last the bottom (4), every other guide 0.
// Guide identity inside a family is by position.
//
// The table owns every guide and cell of its families, its cell list and
// its two pools of released objects; removed objects wait in the pools
// until they come back or the table goes. Operations given a missing guide
// or cell, an orientation other than 0 or 1 or a side outside 1 to 4 do
// nothing or answer none, 0, false or -1.
//
// Attribute operations reach the parts in focus (the cell being edited,
// else the grabbed guides or selected cells, else every cell and guide),
// each only where it has the capability (cells fill and take text styles,
// guides take outlines).
class CFTTable : public CFTComponent {
public:
    // CFTTable::directionSearchNextCell: reading order forward or backward.
    enum directionSearchNextCell : int { dsnForward = 0, dsnBackward = 1 };
    // CFTTable::whenNotExistNext: 0 wraps around at the end, any other
    // value stops there.
    enum whenNotExistNext : int { wneWrap = 0, wneStop = 1 };
    // Thrown by nextCell for a missing cell.
    struct tableError {
        const char* message;
    };

    // No guides and no cells.
    CFTTable();
    // A regular grid of columns by rows over the rectangle, styled by the
    // style component (none: outlined in black).
    CFTTable(double x, double y, double width, double height, unsigned columns, unsigned rows,
        const CFTComponent* style);
    // Deletes the pools, then the guides and cells.
    ~CFTTable() override;

    void initWithDimension(unsigned columns, unsigned rows);
    // A regular grid; the guides and cells the table had go to the pools.
    // 0 columns or rows leave the table without a grid.
    void initWithSizeAndDimension(double width, double height, unsigned columns, unsigned rows);
    // Outline and fill from the style component (through the routing to
    // cells and guides), and the selection and drop pens.
    void initTextStyles(const CFTComponent* style);

    bool pushFollowingRows() const;
    // Dragging an inner horizontal guide shifts every following one.
    void setPushFollowingRows(bool flag);

    // ---- Guide families (orientation 0 horizontal, 1 vertical) ----
    unsigned tableDirectGuideCount(int orientation) const;
    // None for an index outside the family.
    CFTTableDirectGuide* tableDirectGuideAtIndex(unsigned index, int orientation);
    const CFTTableDirectGuide* tableDirectGuideAtIndex(unsigned index, int orientation) const;
    CFTTableDirectGuide* firstTableDirectGuide(int orientation);
    const CFTTableDirectGuide* firstTableDirectGuide(int orientation) const;
    CFTTableDirectGuide* lastTableDirectGuide(int orientation);
    const CFTTableDirectGuide* lastTableDirectGuide(int orientation) const;
    // The index of the first guide of the guide's family at exactly its
    // position, or -1.
    int indexOfDirectGuide(const CFTTableDirectGuide* guide) const;
    tablePlugSide plugSideForDirectGuide(const CFTTableDirectGuide* guide) const;
    CFTTableDirectGuide* tableDirectGuideWithPlugSide(int side, int orientation) const;
    // The guide bounding, on the side, the band holding the coordinate (a
    // table offset, along x for sides 1 and 2, along y for 3 and 4).
    CFTTableDirectGuide* enclosedDirectGuideWithPlugSide(int side, double coordinate) const;
    static bool sortDirectGuidesByPosition(const CFTTableDirectGuide* a, const CFTTableDirectGuide* b);
    void rearrangeDirectGuides(int orientation);
    // Into the family of its orientation (out of the pool), then the family
    // is sorted.
    void addDirectGuide(CFTTableDirectGuide* guide);
    // Out of its family into the pool; cells keep referring to it.
    void deleteDirectGuide(CFTTableDirectGuide* guide);
    // Horizontal then vertical guides that bound no cell.
    std::vector<CFTTableDirectGuide*> listNotUsedDirectGuide() const;

    // ---- Cells ----
    const std::vector<CFTTableCell*>& cells() const;
    void addCell(CFTTableCell* cell);
    void deleteCell(CFTTableCell* cell);
    // The cells, in list order, having the guide at the side (side 0: at
    // any side).
    std::vector<CFTTableCell*> cellsForDirectGuide(const CFTTableDirectGuide* guide, int side) const;
    CFTTableCell* enclosedCellWithDirectGuides(const CFTTableDirectGuide* left, const CFTTableDirectGuide* right,
        const CFTTableDirectGuide* top, const CFTTableDirectGuide* bottom) const;
    // The first cell whose page rectangle holds the point (left and top
    // edges inside, right and bottom outside).
    CFTTableCell* cellAtPoint(double x, double y) const;
    NSRect GetCellNSBoundRect(const CFTTableCell* cell) const;
    // The union box in table offsets; (1e6, 1e6, 0, 0) for no cells.
    // Nothing when an output is missing.
    void cellsBoundBox(
        const std::vector<CFTTableCell*>& cells, double* x1, double* y1, double* x2, double* y2) const;
    NSRect unionRectsOfCells(const std::vector<CFTTableCell*>& cells) const;
    // The extreme cell of a list (none for an empty list; ties keep the
    // earlier cell): smallest edge of the side; smallest left + top;
    // smallest and largest level() + level_v().
    static CFTTableCell* tableNearestCell(const std::vector<CFTTableCell*>& cells, int side);
    static CFTTableCell* tableSortedNearestCell(const std::vector<CFTTableCell*>& cells);
    static CFTTableCell* mostLeftTopCell(const std::vector<CFTTableCell*>& cells);
    static CFTTableCell* mostRightBottomCell(const std::vector<CFTTableCell*>& cells);
    // One cell per row, top row first.
    std::vector<CFTTableCell*> levels() const;
    // The row of the cell, left to right.
    std::vector<CFTTableCell*> cellsOfLevel(const CFTTableCell* cell) const;
    // Lines closer than TDGS_MIN_DIFFERRENCE count as one.
    unsigned columnsCount() const;
    unsigned rowsCount() const;
    bool hasColumnHeader() const;
    bool hasRowHeader() const;
    // Across the top or bottom: the cell with the same left and right
    // guides; across the left or right: the cell with the same top and
    // bottom guides. None otherwise.
    CFTTableCell* tableNeighbourCell(const CFTTableCell* cell, int side) const;
    // The extent of a guide along its length: (1e6, 0) when no cell
    // touches it.
    void oppositeDirectGuidePositions(const CFTTableDirectGuide* guide, double* a, double* b) const;
    double cellsHorizontalSpace() const;
    double cellsVerticalSpace() const;
    static int oppositeSide(int side);
    static int oppositeSortedDrawingSide(int side);

    // ---- Resizing and moving guides ----
    void rearrangeCellsByRate(double rateX, double rateY);
    // Shifts the family's guides but `margin` at each end.
    void rearrangeCellsByOffset(int orientation, double offset, unsigned margin);
    // Does nothing.
    void rearrangeCellsByOffset(double dx, double dy);
    // Moves the guide and every guide after it in its family; refused
    // (false, nothing moved) when a cell bounded by it would get narrower
    // or lower than 5.0, false for a guide not in the table.
    bool rearrangeDirectGuides(CFTTableDirectGuide* guide, double dx, double dy);

    // ---- Selection and grabbed guides ----
    // Grows the rectangle (page coordinates) over whole cells until it
    // meets no further cell; cells that only touch it are left out.
    std::vector<CFTTableCell*> cellsInRect(const NSRect& rect) const;
    void addSelectedCell(CFTTableCell* cell);
    void selectCells(const std::vector<CFTTableCell*>& cells);
    const std::vector<CFTTableCell*>& selectedCells() const;
    unsigned selectedCellsCount() const;
    const std::vector<CFTTableDirectGuide*>& highlightTracking() const;
    // The hit rectangle of a guide (page coordinates); at least
    // 5.0 * scale / 4.5 thick.
    SRect rectOfDirectGuide(const CFTTableDirectGuide* guide, double scale) const;
    CFTTableDirectGuide* directGuideAtPoint(double x, double y, double scale) const;
    // Toggles the guide under the point; any frame guide stands for the
    // four. True when one was grabbed.
    bool addHighlightTrackingAtPoint(double x, double y, double scale);
    // Grabs only the guide under the point (off: releases all).
    bool setHighlightTrackingAtPoint(bool on, double x, double y, double scale);
    // Drags the last grabbed inner guide; always false.
    bool moveHighlightTracking(double dx, double dy, actionType& action);
    const CFTTableDirectGuide* lastHighlightTrackingObject() const;
    double lastHighlightTrackingPosition() const;

    // ---- Routing, editing and navigation ----
    std::vector<CFTComponent*> responders() const;
    CFTTableCell* editingCell() const;
    // Ends editing the cell; the table when one was edited, else none.
    CFTComponent* endEditingCell();
    // The next or previous cell of the table in reading order, or none.
    // Throws tableError for no cell.
    CFTTableCell* nextCell(const CFTTableCell* cell, int direction, bool wrap) const;
    void selectNextCell(const void* view, int direction, int whenNotExist);

    // ---- Component interface ----
    // Base keys, then the guide families and the cells with their guide
    // indexes. Reading replaces the grid (the old one goes to the pools).
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;
    bool canRotate() const override;
    // The table, then every responder.
    void SetAngle(double angle) override;
    // The guides scale with the frame (an axis without old extent keeps
    // its positions).
    void ResizeWithGroupSize(double oldX, double oldY, double oldWidth, double oldHeight, double newX, double newY,
        double newWidth, double newHeight) override;
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;
    // Within the tolerance of the frame: the table, with action 10 (the
    // selection emptied) on a guide, else 6.
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    void MarkAsDropDestination(bool flag) override;
    void MarkAsDropDestination(bool flag, double x, double y) override;
    // The base rectangles, then those of the inner guides of the family the
    // resize type moves; at most 64 in all.
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot) override;

    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    fillType GetFillingType() const override;
    void SetFillingType(fillType type) override;
    // The first capable responder with a colour background.
    const CDDColor* GetFillColor() const override;
    void SetFillColor(const CDDColor* color) override;
    float GetOpacity() const override;
    void SetOpacity(float opacity) override;
    void* GetFillingPicture() const override;
    bool SetFillingPicture(void* data, const CDDString& name) override;
    void SetFillingStyle(fillingMode mode) override;
    fillingMode GetFillingStyle() const override;
    void SetTileScale(float scale) override;
    float GetTileScale() const override;
    bool canStrok() const override;
    bool IsStroked() const override;
    void SetStroked(bool flag) override;
    const CDDColor* GetStrokeColor() const override;
    void SetStrokeColor(const CDDColor* color) override;
    float GetStrokeWidth() const override;
    void SetLineWidth(double width) override;
    lineStyle GetLineStyle() const override;
    void SetLineStyle(lineStyle style) override;
    bool CanHaveShadow() const override;
    bool canChangeTextStyle() const override;
    const CDDColor* GetTextColor() const override;
    void SetTextColor(const CDDColor* color) override;
    textAlignment GetAlignment() const override;
    void SetAlignment(textAlignment alignment) override;
    void SetListType(listType type) override;
    void SetSpacingCharacter(float spacing) override;
    float GetSpacingCharacter() const override;
    void SetSpacingLine(float spacing) override;
    float GetSpacingLine() const override;
    void SetSpacingBeforeParagraph(float spacing) override;
    float GetSpacingBeforeParagraph() const override;
    void SetSpacingAfterParagraph(float spacing) override;
    float GetSpacingAfterParagraph() const override;
    void SetInsetOffset(double inset) override;
    double GetInsetOffset() const override;
    const QFont* GetFont(bool* mixed) const override;
    void SetFont(const QFont* font) override;
    void SetFontAttr(void* attributes) override;
    bool canHighlighted() const override;

    bool isEditing() const override;
    // The editor's frame in page coordinates; 0.0 without an editing cell.
    double GetEditingOriginX() const override;
    double GetEditingOriginY() const override;
    double GetEditingSizeX() const override;
    double GetEditingSizeY() const override;
    // Edits the top-left selected cell. `event` is a TextEditEvent, `view`
    // the canvas's CCTextEditingHost, both handed on.
    void startEditText(void* event, void* view) override;
    // Edits the cell at the page point.
    void startEditText(void* event, void* view, double x, double y) override;
    void endEditText() override;

    bool canSetImage() const override;
    float GetImageOpacity() const override;
    void SetImageOpacity(float opacity) override;
    bool canGrouped() const override;
    std::vector<CFTComponent*> getSubComponents() const override;
    std::vector<CFTComponent*> getSelectedSubComponents() const override;
    // The grabbed guides, else the selected cells.
    std::vector<CFTComponent*> getHighlightedItems() const override;
    void clearSelectedSubComponents() override;
    bool canPickSubComponents() const override;
    // Selects the cells of the band spanned by the two points; answers the
    // base pick at the first point.
    CFTComponent* PickMyRect(double x1, double y1, double x2, double y2, bool& selected, double tolerance,
        actionType& action, int modifierFlags) override;
    // Selects the clicked cell (with Shift or Command: the block covering
    // the selection and the cell); always none.
    CFTComponent* PickSubComponent(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    void deselectAll() override;
    int getContextMenu() const override;
    void SetDataPlacing(placingMode mode) override;
    placingMode GetDataPlacing() const override;

private:
    std::vector<CFTTableDirectGuide*>* family(int orientation);
    const std::vector<CFTTableDirectGuide*>* family(int orientation) const;
    // Every guide and cell goes to the pools; selection, grabbed guides and
    // editing end.
    void releaseGrid();
    // Each element of the array under the key (null for one that is no
    // dictionary), in order; nothing without the array.
    static void readEach(
        const CDDArchive& archive, const char* key, const std::function<void(const CDDArchive*)>& read);
    void readFamily(const CDDArchive& archive, const char* key, std::vector<CFTTableDirectGuide*>& into);
    void readCells(const CDDArchive& archive, const char* key);
    void drawInnerGuide(CDDDrawer* drawer, const CFTTableDirectGuide* guide, int side) const;
    void drawGrabbedGuide(CDDDrawer* drawer, const CFTTableDirectGuide* guide) const;
    void startEditingCell(CFTTableCell* cell, void* event, void* view, bool selectAll);
    // The stroke widths of the cell's four guides (left, right, top,
    // bottom).
    struct Borders {
        double l, r, t, b;
    };
    static Borders bordersOf(const CFTTableCell* cell);
    // The editor's frame over the editing cell (page coordinates), the
    // inset added on every side; zeros without an editing cell.
    SRect editorFrame() const;
    // The guide drags of moveHighlightTracking.
    void moveGuideAlone(CFTTableDirectGuide* guide, double dx, double dy);

    bool mbPushFollowingRows = true;
    std::vector<CFTTableDirectGuide*> m_vertDirectGuides;
    std::vector<CFTTableDirectGuide*> m_horizDirectGuides;
    std::vector<CFTTableDirectGuide*> m_highlightTracking;
    std::vector<CFTTableCell*> m_cells;
    std::vector<CFTTableCell*> m_selectedCells;
    std::vector<CFTTableDirectGuide*> m_releasedDirectGuides;
    std::vector<CFTTableCell*> m_releasedCells;
    bool mbIsDropDestination = false;
    double mdDropPointX = 0.0;
    double mdDropPointY = 0.0;
    CFTTableDirectGuide* m_lastHighlightTrackingObject = nullptr;
    double mdLastHighlightTrackingPosition = 0.0;
    CDDPen m_selectionPen;
    CDDColor m_selectionColor;
    CDDPen m_dropPen;
    CDDColor m_dropColor;
    CFTTableCell* m_editingCell = nullptr;
};
