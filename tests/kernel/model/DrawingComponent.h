#pragma once

#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTComponent.h"

// A component that draws like a filled shape: its shadow first (through the
// base), then its frame filled with its fill colour and, when stroked,
// outlined. It counts its drawings and remembers what the drawer said
// during the last shadow rendering.
class DrawingComponent : public CFTComponent {
public:
    DrawingComponent(double x, double y, double width, double height)
        : CFTComponent(x, y, width, height)
    {
        mOutlinePen.mWidth = 0;
    }

    void Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool) override
    {
        DrawShadow(drawer, container);
        ++draws;
        if (drawer->mbShadowPass) {
            ++shadowDraws;
            sawAngle = GetAngle();
            sawFlipX = IsFlipX();
        } else if (!showBody) {
            return;
        }
        QPainterPath path = triangle
            ? drawer->PathTriangle(GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY(), 0, true)
            : drawer->PathRect(GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY());
        drawer->StrokeAndFillFigure(&path, GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY(), GetAngle(),
            IsStroked() ? GetStrokeColor() : nullptr, GetPen(), GetFillColor(), IsFlipX(), IsFlipY());
    }

    compType getType() const override { return type; }
    float GetImageOpacity() const override { return imageOpacity; }

    std::vector<NSRect> handleSquares(double side) const { return selectionHandleSquares(side); }
    bool wrapOutlineValid() const { return mbIsLastPathValid; }
    const CDDShadow& shadow() const { return mShadow; }
    CDDShadow& shadow() { return mShadow; }

    int draws = 0; // every Draw
    int shadowDraws = 0; // those that rendered the shadow image
    bool showBody = true; // false: only the shadow shows on the page
    bool triangle = false; // a right triangle, right angle bottom left
    double sawAngle = 0.0;
    bool sawFlipX = false;
    compType type = ctRectangle;
    float imageOpacity = 1.0f;
};
