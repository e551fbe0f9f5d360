#pragma once

#include "kernel/view/CFTACoreView.h"

// The editing view of a canvas over a project of disc and card elements.
// It draws the current page with the layer not being edited drawn under it
// or dimmed over it, fills the snap tables from the page's objects and the
// element's own lines, adds further frames to a linked text, starts and ends
// in-place text editing, and answers wrap outlines with the element's own.
class CFTCDView : public CFTACoreView {
public:
    explicit CFTCDView(CFTDocumentController* controller);
    ~CFTCDView() override;

    std::vector<CDDWrappingPath*> GetIntersectPathForRect(NSRect rect, double dx, double dy, double cx, double cy,
        double angle, void* textContainer, textWrap mode) const override;
    bool IsValidInterface() const override;
    void FillSnapArrays(bool resizing) override;
    CFTComponent* AddPrevTextExtBoxWithMouse(int side, int* flags) override;
    CFTComponent* AddNextTextExtBoxWithMouse(int side, int* flags) override;
    CFTComponent* AddPrevTextExtBoxWithMousePos(int side, int* flags) override;
    CFTComponent* AddNextTextExtBoxWithMousePos(int side, int* flags) override;
    // Draws the background list, then the foreground list of the current
    // page, then the snap lines; the rectangle is not used.
    void Draw(double x, double y, double width, double height) override;
    // Ends the editing of every component that is being edited.
    CFTComponent* endEditText() override;

    // Start in-place editing of the operated object with the canvas's
    // shared editor objects, which are handed on unchanged.
    void startEditText(void* editor, void* textView, CFTComponent* component);
    void startEditText(void* editor, void* textView, double x, double y);

    // The rubber band between the press point and the current point.
    NSRect getNSSBRect() const;
    // The index of the element whose first page holds the component; -1.
    int getDocumentIndexForComponent(const CFTComponent* c) const;

    // Texts over rectangles the canvas chooses, added on top of the list
    // being edited; each answers the new component (null when none).
    CFTComponent* CreateTextExtBoxWithBounds(double x, double y, double width, double height);
    CFTComponent* CreateCircleTextWithBounds(double x, double y, double width, double height);
    CFTComponent* CreateMergeTextWithBounds(double x, double y, double width, double height, int n);

private:
    CFTComponent* addTextExtBoxWithMouse(int mode, double& totalX, double& totalY, int* flags);
    CFTComponent* addTextExtBoxWithMousePos(int mode, int* flags);
    bool linkOriginOnCurrentElement() const;
};
