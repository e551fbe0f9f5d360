#pragma once

#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTLayoutGuideline.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/model/CFTTextServices.h"
#include "kernel/view/CFTCDView.h"
#include "platform/UndoManager.h"

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/view/CCDMainProperties.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// A design object for the view's tests: the component base with a chosen
// class number and kind, hit anywhere inside its frame (a filled object),
// and records of what the view asked of it.
class ViewComponent : public CFTComponent {
public:
    ViewComponent(double x, double y, double w, double h, int classID = 20, compType type = ctRectangle)
        : CFTComponent(x, y, w, h)
        , mClassID(classID)
        , mType(type)
    {
    }

    int getClassID() const override { return mClassID; }
    compType getType() const override { return mType; }
    fillType GetFillingType() const override { return mFill; }
    int getContextMenu() const override { return mContextMenu; }
    bool canHighlighted() const override { return mHighlightable; }
    bool IsHidden() const override { return mHidden; }

    CFTComponent* PickMe(double x, double y, bool&, double tolerance, actionType& action, int) override
    {
        const bool inside = x > mdOriginX - tolerance && x < mdOriginX + mdSizeX + tolerance
            && y > mdOriginY - tolerance && y < mdOriginY + mdSizeY + tolerance;
        if (!inside)
            return nullptr;
        action = pickAction;
        return this;
    }
    bool PickText(double, double, double) override { return textHit; }
    CFTComponent* TestMe(double x, double y, bool& selected, double tolerance) override
    {
        actionType scratch = atNone;
        return PickMe(x, y, selected, tolerance, scratch, 0);
    }
    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface*, bool, bool, bool) override
    {
        ++draws;
        lastDrawFlag = flag;
        lastOpacity = drawer && drawer->painter() ? drawer->painter()->opacity() : -1.0;
    }
    void DrawSelection(CDDDrawer*, const CFTACoreView*) override { ++selectionDraws; }
    void StartOperation(operMode mode, const CFTACoreView* view, int flags, int dot) override
    {
        CFTComponent::StartOperation(mode, view, flags, dot);
        started.push_back(mode);
    }
    void EndOperation(operMode mode) override
    {
        CFTComponent::EndOperation(mode);
        ended.push_back(mode);
    }
    bool isEditing() const override { return editing; }
    void endEditText() override
    {
        editing = false;
        ++editEnds;
    }
    void startEditText(void* editor, void*) override
    {
        editing = true;
        lastEditor = editor;
    }
    void SetString(const CDDString& string) override { text = string.getData(); }

    int mClassID;
    compType mType;
    fillType mFill = fiSolid;
    int mContextMenu = 0;
    bool mHighlightable = false;
    bool mHidden = false;
    actionType pickAction = atPick;
    bool textHit = false;
    int draws = 0;
    int selectionDraws = 0;
    bool lastDrawFlag = false;
    double lastOpacity = -1.0;
    std::vector<operMode> started;
    std::vector<operMode> ended;
    bool editing = false;
    int editEnds = 0;
    void* lastEditor = nullptr;
    QString text;
};

// Adds a frame to a linked text at its end (where 0) or its beginning
// (where 1), keeping the frames selected before and selecting the new one
// only when asked.
inline CFTTextBlock* addFrame(CFTTextExt* text, double x, double y, double w, double h, bool selected, int where = 0)
{
    const std::vector<CFTTextBlock*> before = text->getSelectedBlocks();
    CFTTextBlock* made = nullptr;
    text->pushTextBlock(where, x, y, w, h, &made);
    text->deselectAll();
    for (CFTTextBlock* frame : before)
        text->selectTextBlock(frame);
    if (selected)
        text->selectTextBlock(made);
    return made;
}

// Text classes for the view's tests, made through the text services seam
// (the linked text is the model's own and needs none).
class TextServicesDouble : public CFTTextServices {
public:
    TextServicesDouble() { CFTTextServices::setShared(this); }
    ~TextServicesDouble() override { CFTTextServices::setShared(nullptr); }

    CFTComponent* newText(double x, double y, const CFTComponent* defaults) override
    {
        lastDefaults = defaults;
        return new ViewComponent(x, y, 3, 17, 3, ctText);
    }
    CFTComponent* newTextBox(double x, double y, double w, double h, const CFTComponent* defaults) override
    {
        lastDefaults = defaults;
        return new ViewComponent(x, y, w, h, 3, ctText);
    }
    CFTComponent* newAddressText(
        double x, double y, textCategory category, const CDDString*, CFTComponent* defaults) override
    {
        lastDefaults = defaults;
        lastCategory = category;
        return new ViewComponent(x, y, 30, 17, 10, ctAddressText);
    }
    CFTComponent* newCircleText(double x, double y, CFTComponent* defaults) override
    {
        lastDefaults = defaults;
        return new ViewComponent(x, y, 3, 17, 4, ctText);
    }

    void SetRightTextDirection(CFTComponent* circle, bool flag) override
    {
        lastDirectionTarget = circle;
        lastDirection = flag;
    }
    void setMergeFieldIndex(CFTComponent*, int index) override { lastMergeIndex = index; }

    const CFTComponent* lastDefaults = nullptr;
    textCategory lastCategory = tcNone;
    CFTComponent* lastDirectionTarget = nullptr;
    bool lastDirection = false;
    int lastMergeIndex = -2;
};

// Sets a user default for the life of a test.
class Setting {
public:
    Setting(const char* key, const QVariant& value)
        : mKey(QString::fromLatin1(key))
    {
        UserDefaults::setObject(mKey, value);
    }
    ~Setting() { UserDefaults::removeObject(mKey); }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    QString mKey;
};

// The canvas's part in the calling contract: it empties the invalidate list
// before a press and after every event, hands drag steps the Command flag
// while snapping is switched off, and after a release registers the undo
// the answer asks for. Undo here plays the document's undo manager.
class CanvasHarness {
public:
    CanvasHarness()
        : view(&project)
    {
        element = new CFTCDDocument();
        project.AddDocument(element);
        view.setScale(1.0);
    }

    // Puts a component on the edited list (the element owns it).
    template <typename T> T* add(T* c, bool isBack = false)
    {
        element->AddObject(c, 0, isBack, false, 0, nullptr);
        return c;
    }

    int press(double x, double y, int flags = 0)
    {
        view.clearInvalObjects();
        const int answer = view.MouseLDown(x, y, flags);
        lastInval = view.getInvalObjects();
        view.clearInvalObjects();
        return answer;
    }
    int doubleClick(double x, double y, int flags = 0)
    {
        view.clearInvalObjects();
        const int answer = view.MouseLDoubleClick(x, y, flags);
        view.clearInvalObjects();
        return answer;
    }
    int drag(double x, double y, int flags = 0)
    {
        // The user's snap setting is read at every step.
        if (!CCDMainProperties::properties().snap())
            flags |= CFTACoreView::kCommandKey;
        const int answer = view.MouseMove(x, y, flags);
        lastInval = view.getInvalObjects();
        view.clearInvalObjects();
        return answer;
    }
    int release(double x, double y, int flags = 0)
    {
        const int answer = view.MouseUp(x, y, flags);
        lastInval = view.getInvalObjects();
        view.clearInvalObjects();
        endOperation(answer);
        return answer;
    }
    // A click: press and release at one point.
    int click(double x, double y, int flags = 0)
    {
        press(x, y, flags);
        return release(x, y, flags);
    }

    // Undoes the last registered operation; false when there is none.
    bool undo()
    {
        if (!undoManager.canUndo())
            return false;
        undoManager.undo();
        return true;
    }

    CFTCDDocumentController project;
    CFTCDDocument* element;
    CFTCDView view;
    std::vector<CFTComponent*> lastInval;
    UndoManager undoManager;

private:
    // Registers the undo of the operation that ended, by the answer.
    void endOperation(int answer)
    {
        undoManager.beginUndoGrouping();
        if (answer & 0x2) {
            if (CFTLayoutGuideline* guideline = view.getOperGuideline(); guideline && !view.getOperObject()) {
                undoManager.registerUndo([this, guideline] { view.DeleteLayoutGuideline(guideline, view.getSide()); });
                undoManager.setActionName(QStringLiteral("CREATE_OBJECT"));
            } else if (CFTComponent* made = view.getOperObject()) {
                undoManager.registerUndo([this, made] {
                    view.deselect(made);
                    view.setOperObject(nullptr);
                    element->DeleteObject(made, 0, view.isBack(), false, 0);
                });
                undoManager.setActionName(QStringLiteral("CREATE_OBJECT"));
            }
        } else if (answer & 0x1) {
            std::vector<std::pair<CFTComponent*, NSRect>> frames;
            for (CFTComponent* c : view.getSelection())
                frames.push_back({ c, c->GetNSLastRect() });
            undoManager.registerUndo([frames] {
                for (const auto& [c, rect] : frames)
                    c->SetNSBoundRect(rect);
            });
            undoManager.setActionName(
                QString::fromLatin1(view.getOperMode() == omResizing ? "CHANGE_BOUND" : "MOVE_OBJECT"));
        }
        undoManager.endUndoGrouping();
    }
};
