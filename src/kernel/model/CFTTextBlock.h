#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/text/CDDTextBlock.h"

#include <QFont>

#include <memory>
#include <optional>

class CCLayoutManager;

// One frame of a linked text: a turnable rectangle on the page through
// which part of the text flows. The frame is a component so that the
// editing view picks, moves, resizes, draws and snaps to it like any other
// object; its text work is done by the layout object it holds, whose
// container is the frame's place in the layout manager that every frame of
// the text shares. Beyond the component a frame has two link handles
// (previous and next frame), a background fill and its archive keys. Frames
// are made and owned by their linked text and never stand in a page's
// component lists themselves.
class CFTTextBlock : public CFTComponent {
public:
    static constexpr int kPrevLinkDot = 29;
    static constexpr int kNextLinkDot = 31;

    // The layout manager is the text's, or null for the first frame (a new
    // storage and layout manager are made); mode 0 appends the frame's
    // container to the layout manager, any other mode puts it first. The
    // default frame is 240 by 180 at (0, 0).
    CFTTextBlock(std::shared_ptr<CCLayoutManager> layoutManager, int mode);
    CFTTextBlock(double x, double y, std::shared_ptr<CCLayoutManager> layoutManager, int mode);
    CFTTextBlock(
        double x, double y, double width, double height, std::shared_ptr<CCLayoutManager> layoutManager, int mode);
    // A frame below the source (230 points lower), of its size, joining its
    // chain at the end with its fill and outline colours.
    explicit CFTTextBlock(const CFTTextBlock* source);
    ~CFTTextBlock() override;

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;

    // Geometry and handles.
    void SetAngle(double angle) override;
    void Move(double dx, double dy, const CFTACoreView* view) override;
    // The frame when the point, turned back about its centre, lies strictly
    // inside it (action 6).
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    void MarkAsDropDestination(bool flag) override;
    bool IsDropDestination() const override;
    // 29 at the previous-frame link handle (left edge, one sixth down), 31 at
    // the next-frame one (right edge, five sixths down), else the
    // component's handle of the unturned frame.
    int PickMyDot(double x, double y, double tolerance) override;
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    // Resizes in the frame's own axes; the edge opposite the handle keeps
    // its place on the page.
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot) override;
    void EndOperation(operMode mode) override;
    // Rescaling of the design element moves the frame by its alignment
    // anchor; the size stays.
    void updateCoordWithKoeff(double kx, double ky, double newWidth, double newHeight) override;

    // Drawing.
    void Draw(CDDDrawer* drawer, bool highlight, const CFTComponentsInterface* container, bool highlighted, bool last,
        bool flag6) override;
    // The selection box, the eight resize handles and the two link handles,
    // which show whether text comes from before and goes on after the frame.
    virtual void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view, bool hasPrevious, bool hasNext);
    using CFTComponent::DrawSelection;
    // The kind of mark on the two link handles: 2 linked, 1 the red mark of
    // text that does not fit with no frame after it, 0 empty.
    int prevLinkKind(bool hasPrevious) const { return hasPrevious ? 2 : 0; }
    int nextLinkKind(bool hasNext) const;
    // The text goes on past this frame, which is the last of the chain.
    bool isOverflowing() const;

    // Background.
    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    const CDDColor* GetFillColor() const override;
    // Ignored while the frame's text is selected in its editor.
    void SetFillColor(const CDDColor* color) override;
    float GetOpacity() const override;
    void SetOpacity(float opacity) override;

    // Text.
    bool canSetText() const override;
    virtual bool canChangeTextStyle() const override;
    const CDDColor* GetTextColor() const override;
    void SetTextColor(const CDDColor* color) override;
    textAlignment GetAlignment() const override;
    void SetAlignment(textAlignment alignment) override;
    void SetListType(listType type) override;
    listType GetListType() const override;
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
    bool IsHyphenation() const override;
    void SetHyphenation(bool flag) override;
    const QFont* GetFont(bool* mixed) const override;
    void SetFont(const QFont* font) override;
    void* GetFontAttr(bool* mixed) const override;
    void SetFontAttr(void* attributes) override;
    void IncreaseFontSize(void* converter) override;
    void DecreaseFontSize(void* converter) override;
    void raiseBaseline() override;
    void lowerBaseline() override;
    void outline() override;
    void underline() override;
    void ChangeFontSize(void* converter, double delta) override;
    void SetFontSize(void* converter, double size) override;
    QStringList containDataFields() const override;
    void setHighlightedDataField(textTagAttribute tag) override;
    textTagAttribute getHighlightedDataField() const override;
    void AnchorText(void* textView) override;
    // A frame never grows with its text.
    void NeedAutoExpand() override;
    // The whole text as an AttributedString.
    QVariant GetTextData() const override;
    CDDTextBlock* GetTextBlock() override;
    // The frame when the storage is its text's own.
    CFTComponent* isTextEqual(void* storage) override;
    void SetString(const CDDString& string) override;
    using CFTComponent::SetString;
    // An AttributedString replacing the whole text; nothing for null.
    void SetObjectData(void* attributedString) override;
    void copyAttributesToString(AttributedString* target) const;

    // In-place editing: the event is a TextEditEvent, the view the canvas as
    // a CCTextEditingHost. The frame is edited upright.
    bool isEditing() const override;
    void startEditText(void* event, void* view) override;
    using CFTComponent::startEditText;
    void endEditText() override;
    void textDidChange(void* textView) override;
    void textDidProcessEditing(void* storage) override;
    void selectAll() override;
    void reflectEditor() override;
    void activateEditor(void* event, bool rulers, bool caretAtEnd);
    bool needRulers(void* view) const;
    void alignEditor();

    CCLayoutManager* getLayoutManager() const;
    const std::shared_ptr<CCLayoutManager>& sharedLayoutManager() const;
    TextContainer* textContainer() const;
    textAlignment getFrameAlignment() const { return mAlignment; }
    bool isDontAutoResize() const { return mbDontAutoResize; }
    // Takes the source's angle, shadow, outline, fill and inset offset.
    void copyInheritedAttributes(const CFTTextBlock* source);
    void init() { }

private:
    void initFrame(
        double x, double y, double width, double height, std::shared_ptr<CCLayoutManager> layoutManager, int mode);
    bool textSelectedInEditor() const;

    CDDTextBlock mTextBlock;
    bool mbFilled = false;
    CDDColor mBackColor;
    bool mbEditing = false;
    // The frame's angle while it is edited upright; kept apart from the
    // angle an operation saves, so that an operation during editing cannot
    // lose the turn.
    double mdEditSavedAngle = 0.0;
    textAlignment mAlignment = taLeft;
    bool mbDontAutoResize = false;
    bool mbDropMark = false;
    mutable QFont mFontAnswer;

    // What the shadow's silhouette shows beyond what the shadow checks
    // itself (size, colours, outline width, resolution): the image is made
    // again only when one of these changed since it was made.
    struct ShadowShows {
        quint64 layouts = 0;
        quint64 text = 0;
        double x = 0.0, y = 0.0;
        bool filled = false;
        CDDColor back;
        bool outlined = false;
        CDDColor outline;
        double penWidth = 0.0;
        int penStyle = 0;
        bool dropMark = false;
        bool glyphPaths = false;
        bool operator==(const ShadowShows&) const = default;
    };
    ShadowShows shadowShows(const CDDDrawer* drawer) const;
    std::optional<ShadowShows> mShadowShows;
};
