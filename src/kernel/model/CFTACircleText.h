// The circle text component.
#pragma once

#include "kernel/model/CFTAText.h"
#include "kernel/text/FTAGlyphLocation.h"

#include <vector>

// A simple text laid along the ellipse inscribed in its frame (class ID 4):
// clockwise over the top of the ellipse, or inverted under its bottom,
// further lines on inner rings. It is hit on its drawn glyphs, resized
// about its centre, never grows with its text, and is edited in a sheet
// (through CDDText::editCircleText) rather than in place. Two strings keep
// the data format of the last fill from imported records.
//
// The alignment carries the horizontal alignment in its low four bits and
// one direction bit: 0x40 clockwise, 0x20 inverted.
//
// The canvas commands change it through the public operations below; the
// commands register the inverse changes with the document's undo manager
// (see SetAttributedString and SetRightTextDirection).
class CFTACircleText : public CFTAText {
public:
    // Direction bits of the alignment.
    static constexpr int kClockwiseBit = 0x40;
    static constexpr int kInvertedBit = 0x20;
    static constexpr int kHorizontalMask = 0x0F;

    // At a point, in the defaults' settings: clockwise, reading "Simple
    // Circle Text" (localized) in the defaults' typing attributes.
    CFTACircleText(double x, double y, const CFTComponent* defaults);
    // Empty and clockwise, for the component factory.
    explicit CFTACircleText(const CFTComponent* defaults);
    // Empty and clockwise over a frame.
    CFTACircleText(double x, double y, double width, double height, const CFTComponent* defaults);
    ~CFTACircleText() override;

    // ---- Identity and capabilities ----
    int getClassID() const override;
    bool canFlipX() const override;
    bool canFlipY() const override;
    bool canStrok() const override;
    // A circle text never grows with its text.
    void ExpandByText() override;

    // ---- Direction ----
    // Clockwise: start angle pi/2, not inverted, alignment (old & 0x0F) |
    // 0x40; otherwise -pi/2, inverted, (old & 0x0F) | 0x20.
    virtual void SetRightTextDirection(bool clockwise);
    // Bit 0x40 of the alignment.
    virtual bool GetRightTextDirection() const;
    float startAngle() const { return mStartAngle; }
    bool isInverted() const { return mInverted; }

    // ---- Data format of the last fill ----
    virtual void SetFormatString(const CDDString& format);
    virtual const CDDString& GetFormatString() const;
    virtual void SetDelimeterString(const CDDString& delimiter);
    virtual const CDDString& GetDelimiterString() const;

    // ---- Text ----
    // The text's attributed string (an AttributedString in the variant).
    QVariant GetTextData() const override;
    // An AttributedString pointer replaces the text; null changes nothing.
    void SetObjectData(void* attributedString) override;
    // The canvas's command of a typed change goes through
    // CFTAText::SetAttributedString(const AttributedString&), its undo
    // through the same call with the previous GetTextData.
    using CFTAText::SetAttributedString;
    void copyAttributesToString(AttributedString* target) const;

    // ---- Editing: a sheet, not in place ----
    // Sets the editing flag and runs the sheet over the canvas (`view`, a
    // CCTextEditingHost); the sheet's end code is dropped.
    void startEditText(void* event, void* view) override;
    using CFTAText::startEditText;
    // Clears the editing flag.
    void endEditText() override;

    // ---- Archive ----
    // The simple text's keys, then "Text Rotation Angle", "Circle Text Is
    // Inverted", "Format String" and "Delimiter String"; absent keys leave
    // the constructed values.
    bool SerializeText(const CDDArchive& archive) override;

    // ---- Drawing and picking ----
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    // The frame handles of every component.
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    // Inside the turned frame: never drawn, hit; drawn, hit on a glyph box
    // (action 6); elsewhere a selected text is hit with action 3, an
    // unselected one is not (action 6).
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    // Hit strictly inside the turned frame.
    CFTComponent* TestMe(double x, double y, bool& selected, double tolerance) override;
    // Never drawn: the base test; else a glyph box strictly overlapping
    // the band.
    bool isIntersectRect(double x1, double y1, double x2, double y2) override;
    void MarkAsDropDestination(bool flag) override;
    using CFTComponent::MarkAsDropDestination;
    bool IsDropDestination() const override;
    const std::vector<FTAGlyphLocation>& glyphLocations() const { return mGlyphLocations; }

    // ---- Handles ----
    // The base handles, picked on the turned frame.
    int PickMyDot(double x, double y, double tolerance) override;
    // The ellipse grows on both sides about its centre; corners keep the
    // proportion; a drag of a top or bottom handle across the opposite
    // edge turns the text direction.
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    // Corners keep the proportion of the frame at the operation's start;
    // edge handles and Shift (0x20000) leave the vector.
    void ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags) override;

private:
    void setClockwise();
    // The glyph box's corners' axis-parallel bounds.
    static QRectF glyphBounds(const FTAGlyphLocation& glyph);

    float mStartAngle = float(M_PI / 2);
    bool mInverted = false;
    bool mDropTarget = false;
    CDDString mFormatString;
    CDDString mDelimiterString;
    std::vector<FTAGlyphLocation> mGlyphLocations;
};
