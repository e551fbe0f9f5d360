#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTTableDirectGuide.h"
#include "kernel/text/CDDText.h"

#include <array>

// One cell of a table: bounded by four of the table's guides (one per
// side, not owned), from whose positions it takes its rectangle in table
// offsets; its own frame plays no part. It carries its own rich text, a
// background (the fill colour or a picture) and a header flag. Its angle is
// the angle its text is drawn at. A cell is never placed on a page by
// itself.
class CFTTableCell : public CFTComponent {
public:
    // No guides; for a cell about to be read from an archive.
    CFTTableCell();
    // The cell between the four guides, its picture placed by mode 2. A
    // missing guide is logged ("failed initialize cell with missing direct
    // guide"); the cell is made with the guides it got.
    CFTTableCell(
        CFTTableDirectGuide* left, CFTTableDirectGuide* right, CFTTableDirectGuide* top, CFTTableDirectGuide* bottom);
    // The guides are the table's and stay.
    ~CFTTableCell() override;

    // ---- Guides and geometry (table offsets) ----
    // Side 1 left, 2 right, 3 top, 4 bottom; any other side: nothing.
    void setDirectGuide(CFTTableDirectGuide* guide, tablePlugSide side);
    // The guide of the side; the left guide (maybe none) for a missing one
    // or a side outside 1 to 4.
    CFTTableDirectGuide* directGuideAtPlugSide(int side) const;
    // The guide of the side as stored: none for a missing one or a side
    // outside 1 to 4.
    CFTTableDirectGuide* storedDirectGuide(int side) const;
    // Left, top, right and bottom guide positions; written only when all
    // four outputs are given and all four guides are present.
    void cellBoundBox(double* x1, double* y1, double* x2, double* y2) const;
    // Origin and size from cellBoundBox (zeros without guides); nothing
    // when an output is missing.
    void cellBound(double* x, double* y, double* width, double* height) const;
    // The top guide's position (the left guide's without a top one; 0.0
    // without either).
    double level() const;
    // The left guide's position, 0.0 without one.
    double level_v() const;
    // Levels closer than TDGS_MIN_DIFFERRENCE are one level.
    static bool equalLevel(const CFTTableCell* a, const CFTTableCell* b);
    static bool lessLevel(const CFTTableCell* a, const CFTTableCell* b);
    static bool equalLevel_v(const CFTTableCell* a, const CFTTableCell* b);
    static bool lessLevel_v(const CFTTableCell* a, const CFTTableCell* b);
    // True for a cell on the level of the given one.
    struct level_eq {
        const CFTTableCell* cell;
        bool operator()(const CFTTableCell* other) const { return equalLevel(cell, other); }
    };
    // Half the pen width of the side's guide (of the left guide for a
    // missing one or a side outside 1 to 4); 0.0 without a left guide.
    double cellBorderInset(int side) const;

    bool isHeader() const;
    void setIsHeader(bool flag);

    // ---- Drawing and copying ----
    // Draws header ground, background and text into the page rectangle;
    // the text sits inside the half line widths of the four guides.
    void drawCell(CDDDrawer* drawer, double x, double y, double width, double height, bool flag);
    // The rectangle drawCell hands the text for the cell's page rectangle.
    SRect textRectForCellRect(double x, double y, double width, double height) const;
    // Base values, guides (the source's left guide for a side it lacks),
    // header flag and fill flag; nothing else.
    virtual void copyCell(const CFTTableCell* source);
    // Replaces the content of the text; nothing for none.
    virtual void SetText(const AttributedString* string);

    // The base keys and the cell's own (text, inset, background); the
    // guides are the table's to store. Always true.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;

    // ---- Background ----
    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    // 0 the fill colour, 1 the picture; other kinds draw no background.
    fillType GetFillingType() const override;
    void SetFillingType(fillType type) override;
    void* GetFillingPicture() const override;
    // `data` is a PictureImage, shared with its other holders.
    bool SetFillingPicture(void* data, const CDDString& name) override;
    void SetFillingStyle(fillingMode mode) override;
    fillingMode GetFillingStyle() const override;
    void SetTileScale(float scale) override;
    float GetTileScale() const override;
    // The picture's opacity with a picture background, the fill colour's
    // with a colour background, 1.0 otherwise (where setting changes
    // nothing).
    float GetImageOpacity() const override;
    void SetImageOpacity(float opacity) override;
    void SetDataPlacing(placingMode mode) override;
    placingMode GetDataPlacing() const override;
    // The lines are the guides'.
    bool canStrok() const override;

    // ---- Text, forwarded to the cell's text ----
    bool canChangeTextStyle() const override;
    const CDDColor* GetTextColor() const override;
    void SetTextColor(const CDDColor* color) override;
    textAlignment GetAlignment() const override;
    void SetAlignment(textAlignment alignment) override;
    // No effect.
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
    CDDText* GetText() override;

private:
    std::array<CFTTableDirectGuide*, 4> m_directGuides {};
    bool m_bFillBack = false;
    int m_cellFillType = 0;
    placingMode m_placingMode = pmFitted;
    fillingMode m_fillingMode = fmFit;
    CDDPicture m_fillPicture;
    float m_tileScale = 7621.0f;
    float m_imageOpacity = 1.0f;
    bool m_bIsHeader = false;
    CDDText m_text;
};
