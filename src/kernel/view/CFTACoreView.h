#pragma once

#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/NSGeometry.h"
#include "kernel/model/CFTComponentsInterface.h"
#include "kernel/model/SRect.h"

#include <QRectF>

#include <vector>

class CDDArchive;
class CDDDrawer;
class CDDPicture;
class CFTACoreDoc;
class CFTComponent;
class CFTDocumentController;
class CFTLayoutGuideline;
class CFTSnapObject;

// The editing controller of one canvas over one project. The canvas turns
// every mouse event into design units and calls one of the mouse entry
// points with the event's modifier flags; the view picks, selects, moves,
// resizes, creates and drags a rubber band, and answers what changed as a
// set of result flags. Between events the canvas reads and empties the
// invalidate list and redraws. The view never reaches the windowing system.
//
// Result flags of the mouse entry points (several may be combined):
//   0x1 geometry changed, 0x2 object created, 0x4 selection changed,
//   0x8 band changed, 0x20 begin in-place text editing, 0x40 snap lines may
//   have changed, 0x80 open the image editor, 0x100 / 0x200 address-panel
//   actions, 0x400 / 0x800 next / previous link handle released, 0x1000 to
//   0x8000 frame added to a linked text, 0x10000 smart field, 0x20000 tool
//   12, 0x40000 / 0x80000 sub-component operation ended, 0x100000 live-linked
//   picture.
// Modifier flags: 0x20000 Shift, 0x100000 Command (the canvas also sets it on
// drag steps while snapping is switched off).
//
// The snap tables are class-wide: one set for all views, refilled at every
// drag step.
class CFTACoreView : public CFTComponentsInterface {
public:
    using ComponentList = std::vector<CFTComponent*>;
    using GuidelineList = std::vector<CFTLayoutGuideline*>;

    static constexpr int kShiftKey = 0x20000;
    static constexpr int kCommandKey = 0x100000;

    // One run of a snap value table: the object gave the next count values.
    struct ftSnapRun {
        CFTSnapObject* object;
        long count;
    };
    static constexpr int kSnapValueCount = 512;
    static constexpr int kSnapRunCount = 256;

    explicit CFTACoreView(CFTDocumentController* controller);
    ~CFTACoreView() override;
    CFTACoreView(const CFTACoreView&) = delete;
    CFTACoreView& operator=(const CFTACoreView&) = delete;

    // ---- Virtual operations ----
    std::vector<CDDWrappingPath*> GetIntersectPathForRect(NSRect rect, double dx, double dy, double cx, double cy,
        double angle, void* textContainer, textWrap mode) const override;
    bool IsValidInterface() const override;
    virtual void FillSnapArrays(bool resizing) = 0;
    virtual CFTComponent* CreateTextExtBoxWithMouse();
    virtual CFTComponent* CreateTextExtBoxWithMousePos();
    virtual CFTComponent* AddPrevTextExtBoxWithMouse(int side, int* flags);
    virtual CFTComponent* AddNextTextExtBoxWithMouse(int side, int* flags);
    virtual CFTComponent* AddPrevTextExtBoxWithMousePos(int side, int* flags);
    virtual CFTComponent* AddNextTextExtBoxWithMousePos(int side, int* flags);
    virtual CFTComponent* CreateTextBoxWithMousePos();
    virtual void Draw(double x, double y, double width, double height) = 0;
    virtual void DrawSelection();
    virtual bool isSelected(const CFTComponent* c) const;
    virtual CFTComponent* endEditText();
    virtual int getCursorRectsByType(cursorType type, SRect* rects, CFTComponent& component);

    // ---- Mouse entry points (design units, modifier flags) ----
    int MouseLDown(double x, double y, int flags);
    int MouseLDoubleClick(double x, double y, int flags);
    int MouseRDown(double x, double y, int flags);
    int MouseMove(double x, double y, int flags);
    int MouseUp(double x, double y, int flags);

    // ---- Dragging ----
    int MoveSelected(double dx, double dy, int flags, double* snapDX, double* snapDY);
    int MoveOperObjectDot(double dx, double dy, int flags, double* snapDX, double* snapDY);
    // The snap offset of one value against a table of count values: the
    // smallest (target - value) strictly within the threshold, the first
    // of equal ones; 0 for no snap. The object of the run holding the
    // winning target is written when runs and object are given.
    static float getSnap(
        float value, const float* table, int count, float threshold, const ftSnapRun* runs, CFTSnapObject** object);

    // ---- Selection ----
    void select(CFTComponent* c);
    void deselect(const CFTComponent* c);
    void deselectAll();
    void selectAll();
    bool isSmartSelectionMode() const;
    const ComponentList& getSelection() const { return mSelection; }
    ComponentList getSelComponentsWithDocZOrder() const;
    ComponentList getRespondingComponentsForSituation(ft_situation situation, bool fromSelection) const;
    void getSelObjectsRect(double* x, double* y, double* width, double* height) const;

    // ---- Invalidate list ----
    void addInvalObject(CFTComponent* c);
    const ComponentList& getInvalObjects() const { return mInvalObjects; }
    void clearInvalObjects() { mInvalObjects.clear(); }

    // ---- Picking ----
    CFTComponent* PickDot(double x, double y, int* dot);
    CFTLayoutGuideline* PickLayoutGuideline(double x, double y, bool& selected, actionType& action, int flags);
    CFTComponent* PickObject(double x, double y, bool& selected, actionType& action, int flags);
    CFTComponent* TestObject(double x, double y, bool& selected, bool fromSelection);
    CFTComponent* HighlightedObject(double x, double y, bool& selected);
    bool UpdateHighlightedObject(double x, double y);

    // ---- Current element, page and lists ----
    CFTDocumentController* getController() const { return mpController; }
    CFTACoreDoc* getCurrentDocument() const;
    const ComponentList& GetCurrentComponents() const;
    int getCurrentSideSmart() const;
    const ComponentList& GetSelectedDocumentComponents(bool isBack) const;
    const GuidelineList& GetLayoutGuidelines() const;
    const GuidelineList& GetMasterLayoutGuidelinesByCurrentPage() const;
    bool LayoutGuidelinesVisible() const;
    void SetLayoutGuidelinesVisible(bool flag);
    bool SerializeComponents(CDDArchive& archive, const ComponentList* list = nullptr) const;
    CFTComponent* mostTopInZOrder(const ComponentList& list) const;
    CFTComponent* higherCompInZOrder(const CFTComponent* c) const;

    // ---- Creating objects ----
    CFTComponent* CreateFilledFieldWithMouse(compType type);
    CFTComponent* CreateFieldWithMouse(compType type);
    CFTComponent* CreateSeparatorWithMouse();
    CFTComponent* CreateTextBoxWithMouse();
    CFTLayoutGuideline* CreateLayoutGuidelineWithMouse(guidelineType type);
    CFTLayoutGuideline* CreateLayoutGuidelineWithOrigin(guidelineType type, double position, int unused);
    // Pictures are made for the canvas, which places and adds them.
    CFTComponent* CreatePicture(const CDDPicture& picture);
    CFTComponent* CreateBackground(const CDDPicture& picture);
    CFTComponent* CreateBarcodeWithMousePos();

    // ---- Guidelines of the current page (or edited master page) ----
    bool AddLayoutGuideline(CFTLayoutGuideline* guideline, int page);
    bool AddLayoutGuideline(CFTLayoutGuideline* guideline, int page, bool isMaster, int masterIndex);
    bool DeleteLayoutGuideline(CFTLayoutGuideline* guideline, int page);
    bool DeleteLayoutGuideline(CFTLayoutGuideline* guideline, int page, bool isMaster, int masterIndex);
    void DeleteCurrentLayoutGuidelines();

    // ---- Z-order of one component on a list of an element ----
    void SendToFront(int side, bool isBack, CFTComponent* c, unsigned documentIndex, bool isMaster);
    void StepToFront(int side, bool isBack, CFTComponent* c, unsigned documentIndex);
    void StepToBack(int side, bool isBack, CFTComponent* c, unsigned documentIndex);
    void SendToBack(int side, bool isBack, CFTComponent* c, unsigned documentIndex, bool isMaster);

    // ---- State the canvas reads and sets ----
    void setOperObject(CFTComponent* c) { mpOperObject = c; }
    CFTComponent* getOperObject() const { return mpOperObject; }
    // The guideline grabbed by the last press or made by the last creation
    // (kept after the release, so the caller can undo exactly that one).
    CFTLayoutGuideline* getOperGuideline() const { return mpOperGuideline; }
    CFTComponent* getHighlighted() const { return mpHighlighted; }
    CFTComponent* getLinkOrigin() const { return mpLinkOrigin; }
    int getLinkOriginSide() const { return mnLinkOriginSide; }
    int getOperDot() const { return mnOperDot; }
    operMode getOperMode() const { return mOperMode; }
    // The canvas ends an operation it finished itself (a smart field handed
    // to its editor at the press) or starts editing a frame it chose.
    void setOperMode(operMode mode) { mOperMode = mode; }
    toolMode getToolMode() const { return mToolMode; }
    // A tool command: sets the tool and clears the bound-tool flag.
    void setToolMode(toolMode tool);
    // The palette's bound tool: stays after every release.
    void bindToolMode(toolMode tool);
    bool isBindToolMode(toolMode tool) const;
    bool getCropHandles() const { return mbCropHandles; }
    void setCropHandles(bool flag) { mbCropHandles = flag; }
    double getScale() const { return mdScale; }
    void setScale(double scale) { mdScale = scale; }
    int getSide() const { return mnSide; }
    void setSide(int side) { mnSide = side; }
    bool isBack() const { return mbIsBack; }
    void setIsBack(bool flag) { mbIsBack = flag; }
    bool isMasterPage() const { return mbIsMasterPage; }
    int getMasterPage() const { return mnMasterPage; }
    void setMasterPage(bool edited, int index);
    CDDDrawer* getDrawer() const { return mpDrawer; }
    double getPressX() const { return mdPressX; }
    double getPressY() const { return mdPressY; }
    double getCurrentX() const { return mdCurrentX; }
    double getCurrentY() const { return mdCurrentY; }

    // Snap lines: (x, first y, last y) of the vertical line and (y, first x,
    // last x) of the horizontal one, with their shown and was-shown flags.
    bool isXSnapLineShown() const { return mbXSnapLine; }
    bool isYSnapLineShown() const { return mbYSnapLine; }
    bool wasXSnapLineShown() const { return mbXSnapLineWas; }
    bool wasYSnapLineShown() const { return mbYSnapLineWas; }
    const float* getXSnapLine() const { return mXSnapLine; }
    const float* getYSnapLine() const { return mYSnapLine; }

    // The class-wide snap tables.
    static float xSnapArrayFrom[kSnapValueCount];
    static float ySnapArrayFrom[kSnapValueCount];
    static float xSnapArrayTo[kSnapValueCount];
    static float ySnapArrayTo[kSnapValueCount];
    static int xFilledCountFrom;
    static int yFilledCountFrom;
    static int xFilledCountTo;
    static int yFilledCountTo;
    static ftSnapRun xObjectSnapsFrom[kSnapRunCount];
    static ftSnapRun yObjectSnapsFrom[kSnapRunCount];
    static ftSnapRun xObjectSnapsTo[kSnapRunCount];
    static ftSnapRun yObjectSnapsTo[kSnapRunCount];

protected:
    // The bounding box of a line rectangle moved by (dx, dy) and turned by
    // the angle about (cx, cy): what a text's wrap query covers.
    static QRectF wrapQueryRect(NSRect rect, double dx, double dy, double cx, double cy, double angle);
    // The pick tolerance, handle size and snap threshold: 4.5 screen points.
    double tolerance() const { return 4.5 / mdScale; }
    // Prepends the whole selection to the invalidate list (duplicates
    // allowed, as the canvas redraws each entry).
    void prependSelectionToInval();
    // Adds a new object on top of the list being edited (current page or
    // edited master page, current layer) and answers it; an object that
    // finds no list is deleted and null answered.
    CFTComponent* addToCurrentList(CFTComponent* c);
    // A drag that makes a linked text or a frame keeps running totals of
    // the displacement since the press; each step adds to them. They are
    // reset at every press. The size they must reach is 5 screen points.
    void accumulateDrag(double& totalX, double& totalY) const;
    double dragThreshold() const;
    // A linked text with one frame, added to the list being edited.
    CFTComponent* createTextExt(double x, double y, double width, double height);
    static bool isLinkedText(const CFTComponent* c);

    ComponentList mInvalObjects;
    CFTDocumentController* mpController;
    int mnSide = 0;
    int mnLinkOriginSide = -1;
    bool mbIsBack = false;
    bool mbIsMasterPage = false;
    int mnMasterPage = 0;
    ComponentList mSelection;
    toolMode mToolMode = tmSelection;
    bool mbBindToolMode = false;
    bool mbCropHandles = false;
    CFTComponent* mpOperObject = nullptr;
    CFTComponent* mpLinkOrigin = nullptr;
    CFTLayoutGuideline* mpOperGuideline = nullptr;
    int mnOperDot = 0;
    CFTComponent* mpHighlighted = nullptr;
    operMode mOperMode = omIdle;
    double mdPressX = 0.0;
    double mdPressY = 0.0;
    double mdCurrentX = 0.0;
    double mdCurrentY = 0.0;
    double mdLastX = 0.0;
    double mdLastY = 0.0;
    double mdGroupX = 0.0;
    double mdGroupY = 0.0;
    double mdGroupWidth = 0.0;
    double mdGroupHeight = 0.0;
    double mdScale = 1.0;
    bool mbXSnapLine = false;
    bool mbYSnapLine = false;
    bool mbXSnapLineWas = false;
    bool mbYSnapLineWas = false;
    float mXSnapLine[3] = { 0.0f, 0.0f, 0.0f };
    float mYSnapLine[3] = { 0.0f, 0.0f, 0.0f };
    CDDDrawer* mpDrawer;
    // Running totals of the linked-text drag and of the two frame-adding
    // drags, each pair its own.
    double mdTextExtTotalX = 0.0;
    double mdTextExtTotalY = 0.0;
    double mdNextFrameTotalX = 0.0;
    double mdNextFrameTotalY = 0.0;
    double mdPrevFrameTotalX = 0.0;
    double mdPrevFrameTotalY = 0.0;

private:
    int pressSelectionTool(CFTComponent* obj, actionType action, double x, double y, int flags);
    int pressCreationTool(CFTComponent* obj, int flags);
    int dragStepCreate(int flags, double* sx, double* sy);
    void startDrag(int flags);
    int endResize(int result);
    void hideSnapLines();
    static void snapAxis(double delta, float threshold, const float* from, int fromCount, const ftSnapRun* fromRuns,
        const float* to, int toCount, const ftSnapRun* toRuns, float& best, float& pos, CFTSnapObject*& fromObject,
        CFTSnapObject*& toObject);
    void circleTextThroughPoint(CFTComponent* circle, double px, double py, bool dragStep);
    CFTComponent* CreateCircleTextWithMouse();
    CFTComponent* createSeed(compType type, bool filled);
};
