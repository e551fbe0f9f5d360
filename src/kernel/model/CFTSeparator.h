#pragma once

#include "kernel/model/CFTComponent.h"

// The straight horizontal or vertical rule of older documents: a line along
// the top or the left edge of its frame, in the fill colour with a pen of
// its own. The rule is vertical when its frame is taller than wide, else
// horizontal; at the end of every operation the other dimension becomes 0.
// Rotation and flips do not apply to it.
class CFTSeparator : public CFTComponent {
public:
    // The factory's constructor: frame 0, default pen; defaults unused.
    explicit CFTSeparator(CFTComponent* defaults);
    // Takes the colour and the line width from the defaults' outline.
    CFTSeparator(double x, double y, double width, double height, CFTComponent* defaults);
    ~CFTSeparator() override;

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;
    compType getType() const override;
    int getClassID() const override;

    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    // Stretches the rule towards the bleed along its own direction only.
    void DrawWithBleeds(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, double bleed, double x,
        double y, double width, double height, bool highlighted, bool flag5, bool flag6) override;
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;

    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    // 6 or 9 at the rule's start, 14 or 11 at its end, for a horizontal or
    // vertical rule.
    int PickMyDot(double x, double y, double tolerance) override;
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    // While it is being drawn out, a drag changes the size directly, which
    // may then be negative.
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot) override;
    // Leaves a horizontal or vertical rule of positive length.
    void EndOperation(operMode mode) override;

    bool IsStroked() const override;
    float GetStrokeWidth() const override;
    void SetLineWidth(double width) override;
    lineStyle GetLineStyle() const override;
    void SetLineStyle(lineStyle style) override;
    // The frame widened by the pen, ignoring rotation; right and bottom at
    // least 1.
    void GetDrawRect(double* x1, double* y1, double* x2, double* y2, bool first, bool unrotated) const override;

    bool isVertical() const;

protected:
    CDDPen mPen;
    bool mbDragging = false;
};
