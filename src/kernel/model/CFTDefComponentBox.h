#pragma once

#include "kernel/model/CFTComponent.h"

// The attributes a design element gives to the boxes, shapes and lines the
// user creates next. A component so that the inspector edits it with the
// operations of selected objects; never on a page.
class CFTDefComponentBox : public CFTComponent {
public:
    CFTDefComponentBox();
    ~CFTDefComponentBox() override;

    // The values of a new design element: filled with half-transparent
    // black, an opaque black outline that is off, black to white gradient.
    void Init();

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    bool IsStroked() const override;
    void SetStroked(bool flag) override;
    const CDDColor* GetStrokeColor() const override;
    // The three outline setters also turn the outline on.
    void SetStrokeColor(const CDDColor* color) override;
    float GetStrokeWidth() const override;
    void SetLineWidth(double width) override;
    lineStyle GetLineStyle() const override;
    void SetLineStyle(lineStyle style) override;
    void setDimensionX(unsigned n) override;
    void setDimensionY(unsigned n) override;
    unsigned getDimensionX() const override;
    unsigned getDimensionY() const override;

private:
    bool mbFilled = true;
    bool mbOutlined = false;
    CDDColor mStrokeColor;
    CDDPen mPen;
    unsigned mnDimensionX = 3;
    unsigned mnDimensionY = 3;
};
