#pragma once

#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/KernelTypes.h"
#include "platform/CommandResponder.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class CFTACoreDoc;
class CFTACoreView;
class CFTComponent;
class CFTGroup;
class FontManager;
class PictureImage;
class UndoManager;

// The base of the design canvas: every change of the selected objects goes
// through one of its edit primitives, each changing one attribute of one
// kernel component after recording its inverse with the document's undo
// manager, so that Undo restores and Redo reapplies exactly that change. The
// dispatcher applies one primitive, with the same values, to every component
// that answers for the selection in a situation (0 geometry, 1 styling); the
// actions read their sender (a field, a check box, a pop-up, a colour well),
// convert its value and dispatch. The canvas also routes commands by their
// selector names (CommandResponder) and opens one undo step around each key
// and mouse event.
//
// The canvas owns nothing of the kernel: the subclass supplies the editing
// controller, the design element and the undo manager; without a
// controller every selection is empty. Undo records hold bare component
// pointers, which the design element's pools keep alive.
//
// Senders are read through their Qt properties: "text" (a field's string),
// "checked" (a button's or menu item's state), "color" (a colour well),
// "currentData" (the represented object of a pop-up's selected item) and
// "maskImage" (a picture well, a PictureImage shared pointer).
class CCCoreDocView : public QWidget, public CommandResponder {
public:
    using ComponentList = std::vector<CFTComponent*>;
    using Image = std::shared_ptr<PictureImage>;
    using Action = void (CCCoreDocView::*)(QObject*);

    // Modifier masks handed to the kernel.
    static constexpr int kShiftMask = 0x20000;
    static constexpr int kOptionMask = 0x80000;
    static constexpr int kCommandMask = 0x100000;
    // Class number of a circle text.

    explicit CCCoreDocView(QWidget* parent = nullptr);
    ~CCCoreDocView() override;

    // ---- What the subclass supplies ----
    virtual CFTACoreView* ftCoreView() const { return nullptr; }
    virtual CFTACoreDoc* ftCoreDoc() const { return nullptr; }
    // The document's undo manager; null records nothing.
    virtual UndoManager* undoManager() const { return nullptr; }
    // The index of the design element being edited (the document's
    // current one); the kernel project's current index by default.
    virtual int currentDesignElementIndex() const;

    // ---- Selection ----
    // The selection expanded for the situation (0 geometry: a group answers
    // itself, a linked text its frames; 1 styling: a group its members).
    ComponentList respondingComponentsForSituation(int situation) const;
    // Marks the canvas for redisplay (the whole of it).
    void invalidateObject(CFTComponent* component);
    // Posts "Change Selection Notification" (object: the canvas) and tells
    // the font manager the font of the styled selection.
    void selectionChanged();

    // Copies the source file of the image (by its name's prefix) into the
    // run's temporary folder and answers the picture's data reference: the
    // plain name when an up-to-date copy was refreshed, the copy's full
    // path when it took a fresh name, empty when the image has no name.
    static QString temporaryPictureReference(const Image& image);

    // ---- Dispatcher ----
    // Calls the primitive for every component of the situation, in order,
    // with the values converted once to the primitive's parameter types
    // (doubles narrowed to floats where the primitive takes a float) and
    // the component last. A null primitive does nothing.
    template <typename T, typename... P, typename... A>
    void performSelector(void (T::*primitive)(P...), int situation, A... values)
    {
        static_assert(sizeof...(P) == sizeof...(A) + 1, "the component is the primitive's last argument");
        static_assert(std::is_base_of_v<CCCoreDocView, T>);
        if (!primitive)
            return;
        dispatch(primitive, situation, std::index_sequence_for<A...> {}, values...);
    }

    // ---- Edit primitives: styling (value, component) ----
    void setFilledForObject(bool value, CFTComponent* c);
    void setFillingTypeForObject(int value, CFTComponent* c);
    void setFillColorOpacityForObject(double value, CFTComponent* c);
    void setFillColorForObject(QColor value, CFTComponent* c);
    void setFillImageForObject(Image value, CFTComponent* c);
    void setFillImageStyleForObject(int value, CFTComponent* c);
    void setFirstGradientColorForObject(QColor value, CFTComponent* c);
    void setSecondGradientColorForObject(QColor value, CFTComponent* c);
    void swapGradientColorForObject(CFTComponent* c);
    void setGradientOffsetForObject(double value, CFTComponent* c);
    // In turns (1 = a full turn).
    void setGradientAngleForObject(double value, CFTComponent* c);
    void setGradientRadiusForObject(double value, CFTComponent* c);
    void setGradientWidthForObject(double value, CFTComponent* c);
    void setStrokedForObject(bool value, CFTComponent* c);
    void setStrokeWidthForObject(double value, CFTComponent* c);
    void setStrokeStyleForObject(int value, CFTComponent* c);
    void setStrokeColorForObject(QColor value, CFTComponent* c);
    void setShadowForObject(bool value, CFTComponent* c);
    void setShadowOffsetDistanceForObject(double value, CFTComponent* c);
    // Radians.
    void setShadowOffsetAngleForObject(double value, CFTComponent* c);
    void setShadowBlurRadiusForObject(double value, CFTComponent* c);
    void setShadowColorForObject(QColor value, CFTComponent* c);
    // The value is not consulted: switches the shadow on with the values of
    // a new default shadow.
    void setDefaultShadowForObject(bool value, CFTComponent* c);
    void setTintedImageForObject(bool value, CFTComponent* c);
    void setTintImageColorForObject(QColor value, CFTComponent* c);
    void setMaskedForObject(bool value, CFTComponent* c);
    void setMaskForObject(Image value, CFTComponent* c);
    void setImageOpacityForObject(float value, CFTComponent* c);
    // YES places the picture tiled (placing 1), NO fitted (placing 0).
    void setTileForObject(bool value, CFTComponent* c);
    // The inverse of setTileForObject: the placing as it was.
    void setPlacingForObject(int placing, CFTComponent* c);
    void setTileScaleForObject(float value, CFTComponent* c);
    void setSideCountForObject(double value, CFTComponent* c);
    void setCurveRadiusForObject(double value, CFTComponent* c);
    void setTextColorForObject(QColor value, CFTComponent* c);
    void setAlignmentForObject(int value, CFTComponent* c);
    // The horizontal bits (0 left, 1 centre, 2 right, 4 justified) with the
    // component's own upper four bits.
    void setHorizontalAlignmentForObject(int value, CFTComponent* c);
    void setFontForObject(QFont value, CFTComponent* c);
    // The font converted by the manager's current choice.
    void setFontFromManagerForObject(const FontManager* manager, CFTComponent* c);
    void setFontSizeForObject(float value, CFTComponent* c);
    void changeFontSizeForObject(float delta, CFTComponent* c);
    // The font panel's change, by the manager's armed conversion.
    void changeFontForObject(const FontManager* manager, CFTComponent* c);
    void setSpacingCharacterForObject(float value, CFTComponent* c);
    void setSpacingLineForObject(float value, CFTComponent* c);
    void setSpacingBeforeParagraphForObject(float value, CFTComponent* c);
    void setSpacingAfterParagraphForObject(float value, CFTComponent* c);
    void setInsetMarginForObject(double value, CFTComponent* c);
    void setListForObject(int value, CFTComponent* c);
    void raiseBaselineForObject(CFTComponent* c);
    void lowerBaselineForObject(CFTComponent* c);
    void loosenKerningForObject(CFTComponent* c);
    void tightenKerningForObject(CFTComponent* c);
    void outlineForObject(CFTComponent* c);
    void underlineForObject(CFTComponent* c);
    // Toggles hyphenation; its own inverse.
    void hyphenationForObject(CFTComponent* c);

    // ---- Actions: styling ----
    void setFilledAction(QObject* sender);
    void setFillingTypeAction(QObject* sender);
    void setFillColorOpacityAction(QObject* sender);
    void setFillColorAction(QObject* sender);
    void setFillImageAction(QObject* sender);
    void setFillImageStyleAction(QObject* sender);
    void setFirstGradientColorAction(QObject* sender);
    void setSecondGradientColorAction(QObject* sender);
    void swapGradientColorAction(QObject* sender);
    void setGradientOffsetAction(QObject* sender);
    void setGradientAngleAction(QObject* sender);
    void setGradientRadiusAction(QObject* sender);
    void setGradientWidthAction(QObject* sender);
    void setStrokedAction(QObject* sender);
    void setStrokeWidthAction(QObject* sender);
    void setStrokeStyleAction(QObject* sender);
    void setStrokeColorAction(QObject* sender);
    void setShadowAction(QObject* sender);
    void setShadowOffsetDistanceAction(QObject* sender);
    void setShadowOffsetAngleAction(QObject* sender);
    void setShadowBlurRadiusAction(QObject* sender);
    void setShadowColorAction(QObject* sender);
    void setDefaultShadowAction(QObject* sender);
    void setTintedAction(QObject* sender);
    void setTintImageColorAction(QObject* sender);
    void setMaskedAction(QObject* sender);
    void setMaskAction(QObject* sender);
    void setImageOpacityAction(QObject* sender);
    void setTileAction(QObject* sender);
    void setTileScaleAction(QObject* sender);
    void setSideCountAction(QObject* sender);
    void setCurveRadiusAction(QObject* sender);
    void setTextColorAction(QObject* sender);
    void alignLeft(QObject* sender);
    void alignCenter(QObject* sender);
    void alignRight(QObject* sender);
    void alignJustify(QObject* sender);
    // The sender is the font manager (a FontManager); any other sender
    // uses the shared one.
    virtual void changeFont(QObject* sender);
    void setSpacingCharacterAction(QObject* sender);
    void setSpacingLineAction(QObject* sender);
    void setSpacingBeforeParagraphAction(QObject* sender);
    void setSpacingAfterParagraphAction(QObject* sender);
    void setInsetMarginAction(QObject* sender);
    void setListAction(QObject* sender);
    void raiseBaseline(QObject* sender);
    void lowerBaseline(QObject* sender);
    void loosenKerning(QObject* sender);
    void tightenKerning(QObject* sender);
    void outline(QObject* sender);
    void underline(QObject* sender);
    void hyphenation(QObject* sender);
    void increaseFontSize(QObject* sender);
    void decreaseFontSize(QObject* sender);

    // ---- Geometry ----
    // NaN for x, y, w or h keeps the current value. One object: its frame;
    // several: their common bounding rectangle, moved and scaled as a whole.
    void setXYWHFixAspectRatioForObjects(double x, double y, double w, double h, bool fix, ComponentList objects);
    void setXYWHFixAspectRatioForObject(double x, double y, double w, double h, bool fix, CFTComponent* c);
    void moveByDxByDyForObject(double dx, double dy, CFTComponent* c);
    void moveSelectedByDxByDy(double dx, double dy);
    void setOriginForSelectedXY(double x, double y, bool each);
    void setSizeForSelectedWH(double w, double h, bool each);
    void setImageOriginalSizeForObject(CFTComponent* c);
    void setAngleForObject(double angle, CFTComponent* c);
    // Always true; an angle of 0 records nothing.
    bool turnOnObjectsAround(double angle, ComponentList objects, FTPoint centre);
    // About the objects' centre of gravity; false when it has none.
    bool turnOnObjects(double angle, const ComponentList& objects);
    bool turnOn(double angle);
    void setFlipXForObject(bool value, CFTComponent* c);
    void toggleFlipXForObject(CFTComponent* c);
    void setFlipYForObject(bool value, CFTComponent* c);
    void toggleFlipYForObject(CFTComponent* c);

    void setOriginXAction(QObject* sender);
    void setOriginYAction(QObject* sender);
    void setWidthAction(QObject* sender);
    void setHeightAction(QObject* sender);
    void setImageOriginalSizeAction(QObject* sender);
    void setAngleAction(QObject* sender);
    void rotateLeftBy90Action(QObject* sender);
    void rotateRightBy90Action(QObject* sender);
    void toggleFlipXAction(QObject* sender);
    void toggleFlipYAction(QObject* sender);

    // ---- Arrangement ----
    void alignComponentsLeft(QObject* sender);
    void alignComponentsRight(QObject* sender);
    void alignComponentsTop(QObject* sender);
    void alignComponentsBottom(QObject* sender);
    void alignComponentsCenterVertically(QObject* sender);
    void alignComponentsCenterHorizontally(QObject* sender);
    // The sender's "tag" property kVerticalCentreTag (101) centres
    // vertically, any other horizontally.
    static constexpr int kVerticalCentreTag = 101;
    static constexpr int kHorizontalCentreTag = 100;
    void alignComponentsToDocumentCenter(QObject* sender);
    void distributeComponentsSpacingHorizontally(QObject* sender);
    void distributeComponentsSpacingVertically(QObject* sender);
    void distributeComponentsCenterHorizontally(QObject* sender);
    void distributeComponentsCenterVertically(QObject* sender);
    void groupSelectedComponents(QObject* sender);
    void ungroupSelecedGroups(QObject* sender);
    void groupComponentsOldGroup(ComponentList members, CFTGroup* oldGroup);
    void ungroupGroup(CFTGroup* group);
    // The groupable selection in z-order, appended to out when given;
    // true when it lays out more than one object.
    bool validateGroupSelectedComponents(ComponentList* out) const;
    bool validateUngroupSelectedGroups(std::vector<CFTGroup*>* out) const;

    // ---- Keyboard, mouse, display ----
    void moveLeft(QObject* sender);
    void moveRight(QObject* sender);
    void moveUp(QObject* sender);
    void moveDown(QObject* sender);
    void moveLeftAndModifySelection(QObject* sender);
    void moveRightAndModifySelection(QObject* sender);
    void moveUpAndModifySelection(QObject* sender);
    void moveDownAndModifySelection(QObject* sender);
    // A canvas length in window units (the editing controller's scale).
    float convertToPoint(float length) const;
    // The rotation gesture runs while the subclass shows a rotation
    // cursor; it says so here.
    bool isRotateState() const { return mRotateState; }
    void setRotateState(bool flag) { mRotateState = flag; }
    // Keeps the current tool after an object has been made.
    void bindSelectedRadioMode(QObject* sender);
    // (dpi x + dpi y) / 144 of the primary screen, from its physical size;
    // 1.0 when there is no screen, its physical size is 0 or unknown, or
    // the platform is the offscreen one (no display to measure).
    void updateDisplayModeFactor();
    float displayModeFactor() const { return mDisplayModeFactor; }
    static float displayModeFactorFor(QSizeF physicalMillimetres, QSize pixels);

    // ---- Insertion, deletion, z-order ----
    void insertObjectSideIsBackDocumentIndexSelectBehindCompInZorder(
        CFTComponent* c, int side, bool isBack, int documentIndex, bool select, CFTComponent* behind);
    void deleteObjectSideIsBackDeselectDocumentIndexWithSubComponents(
        CFTComponent* c, int side, bool isBack, bool deselect, int documentIndex, bool withSubComponents);
    void insertObject(CFTComponent* c);
    void insertObjectSelectBehindCompInZorder(CFTComponent* c, bool select, CFTComponent* behind);
    void deleteObjectDeselectWithSubComponents(CFTComponent* c, bool deselect, bool withSubComponents);
    // Puts a removed frame back into its linked text.
    void insertObjectForGroup(CFTComponent* frame, CFTComponent* text);
    // Takes exactly that frame out of its linked text again.
    void removeFrameForGroup(CFTComponent* frame, CFTComponent* text);
    bool createTextBlockForGroupWithMode(CFTComponent* text, int mode);
    bool undoCreateTextBlockForGroupWithMode(CFTComponent* text, int mode);
    void sendToBackSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex);
    void sendToFrontSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex);
    void stepToBackSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex);
    void stepToFrontSideIsBackDocumentIndex(CFTComponent* c, int side, bool isBack, int documentIndex);
    // The inverse of the z-order primitives: the component back at an
    // index of its list.
    void moveToIndexSideIsBackDocumentIndex(CFTComponent* c, int index, int side, bool isBack, int documentIndex);

    void stepFront(QObject* sender);
    void stepBack(QObject* sender);
    void orderFront(QObject* sender);
    void orderBack(QObject* sender);
    void orderBackwithDND(QObject* sender);
    void deleteSelection(QObject* sender); // "delete:"
    void deleteForward(QObject* sender);
    void deleteBackward(QObject* sender);
    void selectAll(QObject* sender);
    void sendToOtherLayer(QObject* sender);

    // ---- Arrangement on the disc ----
    double distanceBetweenDocumentsCenterAndCenterOfComponent(CFTComponent* c) const;
    void setDistanceBetweenDocumentsCenterAndComponentCenterForObject(double d, CFTComponent* c);
    void setDistanceBetweenDocumentsCenterAndComponentCenterAction(QObject* sender);
    double angleOfComponentsCenterFromDocumentsCenter(const ComponentList& list) const;
    void setAngleOfComponentsCenterFromDocumentsCenter(double angle);
    void setAngleOfComponentsCenterFromDocumentsCenterAction(QObject* sender);
    double getRadiusOfObject(CFTComponent* c) const;
    double getAngleOfObject(CFTComponent* c) const;
    void rotateObjectByAngle(CFTComponent* c, double angle);
    void changeObjectRadiusByDelta(CFTComponent* c, double delta);
    void distributeCircleAlignMiddleButton(QObject* sender);
    void distributeCircleSpacingButton(QObject* sender);

    // ---- Commands ----
    bool takesCommand(const QString& id) const override;
    void performCommand(const QString& id, QObject* sender) override;
    void validateCommand(const QString& id, CommandState& state) const override;

protected:
    // Each key and mouse event is one undo step.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The key and the three halves of the rotation gesture.
    virtual void keyDown(QKeyEvent* event);
    virtual void mouseDown(QMouseEvent* event);
    virtual void mouseDragged(QMouseEvent* event);
    virtual void mouseUp(QMouseEvent* event);
    // A window point in canvas coordinates (by the controller's scale).
    virtual FTPoint convertFromWindow(QPointF point) const;
    // Returns to the selection tool after a command.
    virtual void selectMode();

    // Records the inverse: the call runs on the canvas when it still lives.
    void registerUndo(std::function<void(CCCoreDocView*)> inverse);
    void setActionName(const char* key);
    // The design element whose defaults new objects take; null without a
    // controller and while undoing or redoing (the defaults keep the last
    // style chosen).
    CFTACoreDoc* defaultsElement() const;
    // Posts a notification of a circle text with the window as object.
    void postCircleTextNotification(CFTComponent* c, const char* name);

private:
    template <typename T, typename... P, std::size_t... I, typename... A>
    void dispatch(void (T::*primitive)(P...), int situation, std::index_sequence<I...>, A... values)
    {
        using Params = std::tuple<std::decay_t<P>...>;
        std::tuple<std::tuple_element_t<I, Params>...> converted { static_cast<std::tuple_element_t<I, Params>>(
            values)... };
        T* self = static_cast<T*>(this);
        for (CFTComponent* c : respondingComponentsForSituation(situation))
            (self->*primitive)(std::get<I>(converted)..., c);
    }

    // One styling change by the recording pattern: records the primitive
    // with the current value, applies, redraws and names the step.
    template <typename V>
    void recordAndApply(void (CCCoreDocView::*primitive)(V, CFTComponent*), V current, CFTComponent* c,
        const std::function<void()>& apply, const char* key, bool outlineChanges = false);
    // A parameterless text operation: applied first, then its inverse
    // recorded (no equality test: every call is one record).
    void textOperation(CFTComponent* c, void (CFTComponent::*operation)(),
        void (CCCoreDocView::*inverse)(CFTComponent*), const char* key);
    void alignEdges(int edge);
    void alignCentres(bool vertically);
    void distributeSpacing(bool vertically);
    void distributeCentres(bool vertically);
    void moveSelection(double windowStep, double dx, double dy);
    void applyZOrder(CFTComponent* c, int side, bool isBack, int documentIndex, int command);
    void orderSelection(void (CCCoreDocView::*primitive)(CFTComponent*, int, bool, int), bool lastFirst,
        const char* key);
    ComponentList keptDiscObjects() const;
    FTPoint designCentre() const;
    static const QHash<QString, Action>& commandTable();

    QPointF mPreviousMousePoint;
    bool mHasPreviousMouse = false;
    // The rotation gesture while it runs.
    struct RotationDrag {
        ComponentList objects;
        FTPoint around;
        double accumulatorDelta = 0.0;
    };
    std::optional<RotationDrag> mMouseDragCache;
    float mDisplayModeFactor = 1.0f;
    bool mRotateState = false;
};
