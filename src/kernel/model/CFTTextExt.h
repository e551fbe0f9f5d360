#pragma once

#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCLayoutManager;
class CFTTextBlock;
class TextContainer;

// A linked text: one text flowing through an ordered chain of frames. The
// frames share one text storage and layout manager, their containers in
// the layout manager in the order of the chain, so the text fills the first
// frame, goes on in the second and so on. The linked text has no geometry
// of its own: it is what the page lists, archives, copies, deletes and
// restyles, while its frames are what the user sees, picks, moves, resizes
// and selects one by one. It owns its frames, also the frames kept in its
// removal records for undo.
class CFTTextExt : public CFTComponent {
public:
    // Where a removed frame stood: its place in the flow and its
    // container's place in the layout manager.
    struct SDeletedComponent {
        CFTTextBlock* block = nullptr;
        int position = 0;
        int containerIndex = 0;
    };

    CFTTextExt();
    CFTTextExt(double, double);
    ~CFTTextExt() override;

    // ---- Identity, archive ----
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    // All frames of an unlinked text selected (or none there): the whole
    // text; otherwise one one-frame text per selected frame holding the
    // characters that frame shows.
    bool SerializeSelectedSubcomponents(std::vector<CDDArchive>& archives) override;
    compType getType() const override;
    int getClassID() const override;

    // ---- No geometry of its own: setters do nothing, getters answer NaN ----
    void SetOrigin(double x, double y) override;
    double GetOriginX() const override;
    double GetOriginY() const override;
    void SetSize(double width, double height) override;
    double GetSizeX() const override;
    double GetSizeY() const override;
    double GetAngle() const override;
    void SetAngle(double angle) override;

    // ---- Construction ----
    // One more frame at the end, selected, current and new; answers 0.
    int InitWithOneTextBlockHavingOrigin(double x, double y, double width, double height, double angle, bool filled,
        const CDDColor* fillColor, bool hasShadow, double shadowOffsetX, double shadowOffsetY, double blurRadius,
        const CDDColor* shadowColor, double insetOffset);
    int InitWithOneTextBlock();
    // A frame after the last (mode 0) or before the first (mode 1), made the
    // only selected, current and new frame; -1 for another mode.
    int pushTextBlock(int mode, double x, double y, double width, double height, CFTTextBlock** newBlock);
    int pushTextBlock(int mode);

    // ---- Frames and the flow ----
    void getTextBlocks(std::vector<CFTComponent*>& out) const;
    // The frames in flow order.
    std::vector<CFTComponent*> getSubComponents() const override;
    const std::vector<CFTTextBlock*>& textBlocks() const { return mBlocks; }
    CFTTextBlock* getBlockAtPos(int index) const;
    int blockCount() const { return int(mBlocks.size()); }
    virtual CCLayoutManager* getLayoutManager() const;
    // The first frame joins the layout manager (mode 0 at the end, else
    // first); every frame joins it at the end; every frame holds it instead
    // of its own (containers stay where they are).
    void setLayoutManager(std::shared_ptr<CCLayoutManager> layoutManager, int mode);
    void addToLayoutManager(const std::shared_ptr<CCLayoutManager>& layoutManager);
    void replaceLayoutManager(const std::shared_ptr<CCLayoutManager>& layoutManager);
    CDDTextBlock* GetTextBlock() override;
    QVariant GetTextData() const override;
    bool hasTextContainer(const void* container) const;
    bool isTextBlockHavingTextContainerFirst(const void* container) const;
    bool isTextBlockHavingTextContainerLast(const void* container) const;
    qsizetype containTextLength() const;
    CFTTextBlock* textBlockWithEndOfText() const;
    CFTTextExt* textExtWithEndOfText();
    void changePageOrientation(int quarterTurns, double pageWidth, double pageHeight);
    CFTTextBlock* currentBlock() const { return mCurrentBlock; }
    CFTTextBlock* newBlock() const { return mNewBlock; }
    bool hasOwnTextStorage() const { return mbOwnTextStorage; }
    std::int64_t ownID() const { return mOwnID; }
    std::int64_t prevID() const { return mPrevID; }
    std::int64_t nextID() const { return mNextID; }

    // ---- Links to other linked texts ----
    CFTTextExt* getPrevTextExt() const;
    CFTTextExt* getNextTextExt() const;
    bool hasPrevTextExt() const { return mbHasPrev; }
    bool hasNextTextExt() const { return mbHasNext; }
    void setPrevTextExt(CFTTextExt* text);
    void setNextTextExt(CFTTextExt* text);
    bool canGrouped() const override;
    CFTTextBlock* getNextTextBlockByDot(double x, double y, double tolerance, bool* inOtherText);
    CFTTextBlock* getPrevTextBlockByDot(double x, double y, double tolerance, bool* inOtherText);

    // ---- Selection of frames ----
    int selectTextBlock(CFTTextBlock* block);
    bool deselectBlock(CFTComponent* block) override;
    void selectAll() override;
    void deselectAll() override;
    bool isSelected(const CFTTextBlock* block) const;
    virtual std::vector<CFTTextBlock*> getSelectedBlocks() const;
    void getSelectedTextBlocks(std::vector<CFTComponent*>& out) const;
    std::vector<CFTComponent*> getSelectedItems() const override;
    virtual void getDeselectedBlocks(std::vector<CFTTextBlock*>& out) const;
    virtual void getDeselectedBlocks(std::vector<CFTComponent*>& out) const;
    std::vector<CFTComponent*> GetRespondingComponents(ft_situation situation) override;
    int quatitySubcomponentsLaidOutIndependently() const override;

    // ---- Picking, handles, the rubber band ----
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    CFTComponent* TestMe(double x, double y, bool& selected, double tolerance) override;
    CFTTextBlock* PickTextBlock(double x, double y);
    int PickMyDot(double x, double y, double tolerance) override;
    void GetDotCoord(int dot, double* x, double* y) const override;
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    // The rubber band from (x1, y1) to (x2, y2): the frames it touches are
    // selected, the others deselected; true when it touches any.
    bool isIntersectRect(double x1, double y1, double x2, double y2) override;
    std::vector<CFTTextBlock*> getIntersectBlocks(double x1, double y1, double x2, double y2);
    std::vector<CFTTextBlock*> getNonIntersectBlocks(double x1, double y1, double x2, double y2);
    void MarkAsDropDestination(bool flag) override;
    using CFTComponent::MarkAsDropDestination;
    bool IsDropDestination() const override;

    // ---- Operations of the editing view ----
    void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot) override;
    void Move(double dx, double dy, const CFTACoreView* view) override;
    void EndOperation(operMode mode) override;

    // ---- Editing in place ----
    void startEditText(void* event, void* view) override;
    void startEditText(void* event, void* view, double x, double y) override;
    void endEditText() override;
    bool isEditing() const override;
    void textDidChange(void* textView) override;
    void textDidProcessEditing(void* storage) override;
    void reflectEditor() override;
    void ExpandByText() override;
    void SetString(const CDDString& string) override;
    using CFTComponent::SetString;
    void SetObjectData(void* attributedString) override;
    void copyAttributesToString(AttributedString* target) const;
    CFTComponent* isTextEqual(void* storage) override;
    virtual void SetFormatString(const CDDString& string);
    virtual CDDString GetFormatString() const;
    virtual void SetDelimeterString(const CDDString& string);
    virtual CDDString GetDelimiterString() const;
    bool needAutoAdjustTabStops() const { return mbNeedAutoAdjustTabStops; }
    void setNeedAutoAdjustTabStops(bool flag) { mbNeedAutoAdjustTabStops = flag; }

    // ---- Drawing ----
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    // The selected frames alone.
    virtual void DrawSelected(CDDDrawer* drawer, bool flag, const CFTACoreView* view, bool highlighted, bool flag5);
    void DrawSelected(
        CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5) override;
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;
    // Whether the frame at a flow position has text before / after it.
    bool hasPreviousAt(int position) const;
    bool hasNextAt(int position) const;
    void GetDrawRect(
        double* left, double* top, double* right, double* bottom, bool selectedOnly, bool unrotated) const override;

    // ---- Text wrap ----
    std::vector<CDDWrappingPath*> GetPathForTextWrap(CDDDrawer* drawer) override;
    void SetInset(double inset) override;
    void SetWrapType(textWrap type) override;
    double GetInset() const override;
    textWrap GetWrapType() const override;

    // ---- Snapping ----
    int getXSnapArrayFrom(float* values) const override;
    int getYSnapArrayFrom(float* values) const override;
    int getXSnapArrayTo(float* values) const override;
    int getYSnapArrayTo(float* values) const override;
    float getMinSnapXFrom() const override;
    float getMaxSnapXFrom() const override;
    float getMinSnapYFrom() const override;
    float getMaxSnapYFrom() const override;
    float getMinSnapXTo() const override;
    float getMaxSnapXTo() const override;
    float getMinSnapYTo() const override;
    float getMaxSnapYTo() const override;

    // ---- Attributes, routed to the frames ----
    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    const CDDColor* GetFillColor() const override;
    void SetFillColor(const CDDColor* color) override;
    float GetOpacity() const override;
    void SetOpacity(float opacity) override;
    bool IsStroked() const override;
    void SetStroked(bool flag) override;
    const CDDColor* GetStrokeColor() const override;
    void SetStrokeColor(const CDDColor* color) override;
    float GetStrokeWidth() const override;
    void SetLineWidth(double width) override;
    lineStyle GetLineStyle() const override;
    void SetLineStyle(lineStyle style) override;
    bool HasShadow() const override;
    void SetHasShadow(bool flag) override;
    double GetShadowOffsetDistance() const override;
    void SetShadowOffsetDistance(double distance) override;
    double GetShadowOffsetAngle() const override;
    void SetShadowOffsetAngle(double angle) override;
    double GetShadowBlurRadius() const override;
    void SetShadowBlurRadius(double radius) override;
    void SetShadowColor(const CDDColor* color) override;
    const CDDColor* GetShadowColor() const override;
    bool canSetText() const override;
    bool canChangeTextStyle() const override;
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
    int getContextMenu() const override;

    // ---- Removal, restoration and undo of frames ----
    bool removeBlock(CFTComponent* block) override;
    virtual int removeBlockWithMode(int mode);
    bool restoreBlock(CFTComponent* block) override;
    int pushTextBlockWithUndo(int mode);
    virtual int removeBlockFromLayoutManager(CFTComponent* block);
    std::vector<CFTComponent*> deleteSubComponents() override;
    void onDelete() override;
    void replaceContainersSet(const std::vector<TextContainer*>& containers);
    const std::vector<TextContainer*>& savedContainers() const { return mSavedContainers; }
    // Puts a linked text taken out whole back into its chain between prev
    // and next (either may be null): its saved frames again, and the
    // neighbours' links to it. A text without neighbours is left as it is.
    void relinkBetween(CFTTextExt* prev, CFTTextExt* next);
    const std::vector<SDeletedComponent>& removalRecords() const { return mDeleted; }

private:
    int indexOfBlock(const CFTComponent* block) const;
    void makeCurrentAndNew(CFTTextBlock* block);
    // The layout manager the frames share; null with no frames.
    std::shared_ptr<CCLayoutManager> chainLayoutManager() const;
    // Puts a new frame after the last (mode 0) or before the first, and
    // makes it the only selected, current and new frame.
    void addAtEnd(CFTTextBlock* block, int mode);
    // Takes the frame at a flow position out of the flow, the layout
    // manager's containers and the selection into a removal record.
    void removeAt(int position);
    CFTTextBlock* firstSelected() const;
    CFTTextBlock* currentOrFirst() const;
    template <typename Value, typename Get> bool commonValue(Get get, Value& out) const;
    // After a removal: the first frame is current, none is new.
    void afterRemoval();
    // A fresh chain (storage and layout manager) holding the text.
    static std::shared_ptr<CCLayoutManager> newLayoutManager(const AttributedString& text, float hyphenation);

    std::vector<CFTTextBlock*> mSelection;
    std::vector<CFTTextBlock*> mBlocks;
    bool mbEditing = false;
    bool mbHasPrev = false;
    CFTTextExt* mPrev = nullptr;
    bool mbHasNext = false;
    CFTTextExt* mNext = nullptr;
    std::int64_t mOwnID;
    std::int64_t mPrevID = 0;
    std::int64_t mNextID = 0;
    bool mbOwnTextStorage = false;
    std::vector<SDeletedComponent> mDeleted;
    CFTTextBlock* mCurrentBlock = nullptr;
    CFTTextBlock* mNewBlock = nullptr;
    std::vector<TextContainer*> mSavedContainers;
    CDDString mFormatString;
    CDDString mDelimiterString;
    bool mbNeedAutoAdjustTabStops = false;
};
