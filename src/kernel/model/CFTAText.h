#pragma once

#include "kernel/model/CFTComponent.h"
#include "kernel/text/CDDText.h"

// The simple text of a design: a point-text frame holding one rich text
// that grows and shrinks with its text, can be widened by hand, turns, has
// a filled background, an outline and a drop shadow, and is edited in place
// with the shared field editor. Class ID 3, component type 4; the base of
// the address text, the counter and file fields and the smart field.
//
// Handle codes are bit sets: 1 the handle does not move horizontally, 4 it
// does not move vertically, 8 it is on the right edge (else the left), 2 on
// the bottom edge (else the top). A simple text offers 6 (middle of the
// left edge) and 14 (middle of the right edge).
class CFTAText : public CFTComponent {
public:
    // A text at a point: 3.0 wide and one typing-font line high.
    CFTAText(double x, double y, const CFTComponent* defaults, bool circle);
    // A text over a rectangle drawn with the mouse.
    CFTAText(double x, double y, double width, double height, const CFTComponent* defaults, bool circle);
    // An empty text at (0, 0, 0, 0) for the component factory.
    CFTAText(const CFTComponent* defaults, bool circle);
    ~CFTAText() override;

    // Gives a text the typing attributes of a defaults component (its
    // GetFontAttr, colours not kept); nothing for null defaults.
    static void setDefComponent(CDDText& text, const CFTComponent* defaults);

    // ---- Identity and capabilities ----
    compType getType() const override;
    int getClassID() const override;
    bool canFill() const override;
    bool canSetText() const override;
    bool canChangeTextStyle() const override;
    bool isFieldEditor() const override;
    int getContextMenu() const override;
    virtual bool onRightSide() const;

    // ---- Copy and archive ----
    // The base copy; from another text also background, alignment,
    // colours, the touched flag and the typing attributes (not the
    // characters).
    void Copy(const CFTComponent* other) override;
    // The text keys after the base keys; a legacy "Linked Text" sub-archive
    // is recreated and appended to the list when one is given, deleted
    // otherwise. Always true.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    // The base keys, then "Text Storage 2", "Fill Background", "Background
    // Color", "Text Color", "Horizontal Alignment", "Dont AutoResize", "Line
    // Number"; a loaded text is fitted. Always true.
    virtual bool SerializeText(const CDDArchive& archive);

    // ---- Merge column ----
    // The column of a delimited file the text shows; -1 for none.
    int getMergeFieldIndex() const;
    void setMergeFieldIndex(int column);

    // ---- Frame ----
    void SetOrigin(double x, double y) override;
    void SetAngle(double angle) override;
    // Fits the frame to the text's one-line-per-paragraph size.
    void ExpandByText() override;
    // Fits the frame to a text size, anchored by the alignment bits (2
    // right edge, 1 centre, else left; 32 bottom, 16 middle, else top); a
    // hand-set wider width stays until the text needs more, a width of 1e6
    // or more is not applied; a turned frame keeps its anchor on the page.
    void ExpandBySize(double width, double height);
    // The next Draw fits the frame first.
    void NeedAutoExpand() override;
    bool needsAutoExpand() const { return m_bNeedAutoExpand; }
    bool isTouched() const { return m_bTouched; }
    void updateCoordWithKoeff(double kx, double ky, double newWidth, double newHeight) override;
    double GetBaseLineOffset();
    // While editing, puts the editor on the frame.
    void AlignEditorFrame();

    // ---- Handles ----
    void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot) override;
    void EndOperation(operMode mode) override;
    int PickMyDot(double x, double y, double tolerance) override;
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    virtual void TextStartMoveDot(int dot);
    // The limits of the dragged handle, so that the frame never becomes
    // smaller than the text's one-line size.
    virtual void SetMinMax(int dot);
    void SetMinMaxSize(int dot, CDDText* text);
    // Moves the handle by the vector, limited to its range; the handle
    // position itself follows the mouse, so after a drag past a limit the
    // edge moves again only once the mouse is back inside. Answers the
    // movement applied.
    virtual double TextMoveDotX(int dot, double dx);
    virtual double TextMoveDotY(int dot, double dy);
    double CorrectVectorX(double dx) const;
    double CorrectVectorY(double dy) const;

    // ---- Picking and drawing ----
    // Inside the frame: 6 on an empty or filled text or over the glyphs,
    // 3 elsewhere; null outside.
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;

    // ---- Fill and colours ----
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    const CDDColor* GetFillColor() const override;
    // Ignored while the editor holds a non-empty selection.
    void SetFillColor(const CDDColor* color) override;
    float GetOpacity() const override;
    void SetOpacity(float opacity) override;
    const CDDColor* GetTextColor() const override;
    // Ignored while the editor holds a non-empty selection; otherwise the
    // whole text takes the colour.
    void SetTextColor(const CDDColor* color) override;
    textAlignment GetAlignment() const override;
    void SetAlignment(textAlignment alignment) override;

    // ---- Text ----
    CDDText* GetText() override;
    const CDDText& text() const { return mpText; }
    QVariant GetTextData() const override;
    CFTComponent* isTextEqual(void* storage) override;
    // The characters in the text's first-run attributes, the alignment
    // again, and a fit at the next draw.
    void SetString(const CDDString& string) override;
    using CFTComponent::SetString;
    virtual void SetAttributedString(const CDDString& string);
    void SetAttributedString(const AttributedString& string);
    // A new typing-attributes store, then a fit.
    virtual void setDefText(const AttributedString& store);
    // Stores the type; with apply, bit 4 puts the text in capitals, else
    // only its first letter is upper case.
    void setRepresentationType(objectRepType type, bool apply) override;
    void SetMaxSizeForJapan(double x, double y, double width, double height) override;

    // Font and character commands: forwarded to the text, then a fit.
    const QFont* GetFont(bool* mixed) const override;
    void SetFont(const QFont* font) override;
    void* GetFontAttr(bool* mixed) const override;
    void SetFontAttr(void* attributes) override;
    void IncreaseFontSize(void* converter) override;
    void DecreaseFontSize(void* converter) override;
    void raiseBaseline() override;
    void lowerBaseline() override;
    void loosenKerning() override;
    void tightenKerning() override;
    void setBaseline(float baseline) override;
    void setKerning(float kerning) override;
    void ChangeFontSize(void* converter, double delta) override;
    void SetFontSize(void* converter, double size) override;
    bool IsEqualFont(const QFont* font) const override;
    bool IsEqualFontAttr(void* attributes) const override;
    // Spacing: forwarded, no fit.
    void SetSpacingCharacter(float spacing) override;
    float GetSpacingCharacter() const override;
    void SetSpacingLine(float spacing) override;
    float GetSpacingLine() const override;
    void SetSpacingBeforeParagraph(float spacing) override;
    float GetSpacingBeforeParagraph() const override;
    void SetSpacingAfterParagraph(float spacing) override;
    float GetSpacingAfterParagraph() const override;

    // ---- In-place editing ----
    bool isEditing() const override;
    // `event` is a TextEditEvent, `view` the canvas (a CCTextEditingHost).
    void startEditText(void* event, void* view) override;
    using CFTComponent::startEditText;
    void endEditText() override;
    void selectAll() override;

    // ---- Merge steps (meaning given by the merge fields) ----
    void Reset() override;
    void Clear() override;
    void Next() override;
    void SetValue(int n) override;
    using CFTComponent::SetValue;

protected:
    // Applies the defaults component: alignment, background, colours and
    // typing attributes.
    void init(const CFTComponent* defaults);
    // Whether the editor holds a non-empty selection of this text.
    bool editorHasSelection() const;
    // The text and label fit of ExpandBySize, steps 3 to 5.
    void fitWidth(double width, double currentWidth);
    void fitHeight(double height, double currentHeight);
    void keepCentreOnPage(double centreX, double centreY);
    // Starts the text's editing on the frame with the given editor flags.
    void startEditing(void* event, void* view, bool addressField, textCategory category);
    // Draws the text in the frame (background, outline, curves as asked).
    void drawText(CDDDrawer* drawer, CDDText& text, bool decorated);
    // Whether the point, turned back about the centre, lies strictly
    // inside the frame; the unturned point is written back.
    bool containsUnturned(double& x, double& y) const;

    int m_nMergeColumn = -1;
    CDDText mpText;
    bool m_bFillBack = false;
    CDDColor mBackColor;
    CDDColor mTextColor;
    bool m_bIsEditing = false;
    textAlignment m_alignment = taLeft;
    double mdDotX = 0.0;
    double mdDotY = 0.0;
    double mdMinX = 0.0;
    double mdMinY = 0.0;
    double mdMaxX = 0.0;
    double mdMaxY = 0.0;
    bool m_bTouched = false;
    bool m_bNeedAutoExpand = false;
};
