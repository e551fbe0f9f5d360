#pragma once

#include "kernel/foundation/DrawingMemo.h"
#include "kernel/model/CFTComponent.h"

#include <QPainterPath>
#include <QString>

#include <utility>
#include <vector>

// The component of every drawn shape: rectangle, triangles, polygons,
// ellipse and ring, rounded rectangles, arrows, stars, cloud, callout, wave
// and the four straight lines of the shape catalog. The kind selects the
// outline builder; the curve radius and the side count shape the outlines
// that take them. Kinds 36 to 39 are lines: never filled, always stroked,
// drawn as segments of the frame.
class CFTBoxField : public CFTComponent {
public:
    CFTBoxField(double x, double y, double width, double height, CFTComponent* defaults);
    explicit CFTBoxField(CFTComponent* defaults);
    ~CFTBoxField() override;

    // Takes the outline, fill, gradient, shadow and flips of the defaults
    // component (a black outline and no fill without one), then becomes a
    // rectangle with curve radius 0.5 and five sides.
    bool InitStyles(CFTComponent* defaults);

    // Lines snap by their two ends; other kinds as the base.
    int getXSnapArrayFrom(float* values) const override;
    int getYSnapArrayFrom(float* values) const override;
    float getMinSnapXFrom() const override;
    float getMaxSnapXFrom() const override;
    float getMinSnapYFrom() const override;
    float getMaxSnapYFrom() const override;

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

    compType getType() const override;
    // Also resets the curve radius and the side count to the kind's own.
    void setType(compType type) override;
    int getClassID() const override;

    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;

    // Hit by the drawn outline (an unfilled rectangle only on its border,
    // a line within half its pen width or the tolerance of the segment, a
    // very thin moon anywhere in its frame); a selected shape also by its
    // frame's border. Action 6 is a hit on the shape, 3 on the border.
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    // The same test without the border rule of the unfilled rectangle.
    CFTComponent* TestMe(double x, double y, bool& selected, double tolerance) override;
    // A line touches the band by its pen-wide outline; other kinds as the
    // base.
    bool isIntersectRect(double x1, double y1, double x2, double y2) override;
    // A line offers resize squares only at its two ends and rotation
    // squares only at the corners it joins.
    int getCursorRectsByType(cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points) override;
    // Drags in the frame's own axes, mirrors the shape when the frame turns
    // over and keeps the opposite handle in place under rotation.
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    // Without Shift a shape's corner keeps the proportions and a kind-39
    // line snaps to horizontal, vertical or 45 degrees; with Shift a kind-38
    // line snaps so and the rest are free.
    void ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags) override;
    // A line has two handles, at its ends; other kinds as the base.
    int PickMyDot(double x, double y, double tolerance) override;
    // Also remembers where the grabbed handle is, for the drag constraints.
    void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot) override;
    void GetDotCoord(int dot, double* x, double* y) const override;

    bool canFill() const override;
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    std::set<fillType> supportedFillingType() const override;
    bool IsStroked() const override;
    // A shape has no text: the text colour recolours its fill.
    void SetTextColor(const CDDColor* color) override;

    bool canSetShape() const override;
    bool canCurved() const override;
    double GetCurveRadius() const override;
    void SetCurveRadius(double radius) override;
    bool canChangeSideCount() const override;
    double GetSideCount() const override;
    void SetSideCount(double count) override;

    // The outline of the kind in the frame, unturned and unmirrored; empty
    // for the lines, which have none. Deliberately not the virtual GetPath:
    // text wraps around a shape's frame, not its drawn outline.
    QPainterPath GetPath(CDDDrawer* drawer) const;

    // What the last drawing of the fill and outline kept for the redraws.
    const DrawingMemo& figureMemo() const { return mFigureMemo; }

    // True for the four straight lines (kinds 36 to 39).
    bool isLine() const;
    // For a line: whether it runs from the frame's top-left to its
    // bottom-right corner once the flips are applied.
    bool liesOnMainDiagonal() const;

protected:
    struct LineEnds {
        int firstDot;
        double x1, y1;
        int secondDot;
        double x2, y2;
    };
    // The handles of a line, unturned, first handle first.
    LineEnds lineEnds() const;
    // The same ends turned by the angle about the frame's centre.
    LineEnds turnedLineEnds() const;
    // The shared hit test of PickMe and TestMe, for a point already turned
    // into the frame's axes; borderRule gives the unfilled rectangle its
    // border-only picking.
    CFTComponent* hitTest(double px, double py, bool selected, double tolerance, actionType& action, bool borderRule);
    // The two constraints of a handle drag.
    void constrainProportionally(int dot, double& dx, double& dy) const;
    void constrainLine(int dot, double& dx, double& dy) const;

    bool mbFilled = false;
    double mdSideCount = 5.0;
    double mdCurveRadius = 0.5;
    compType mType = ctRectangle;
    double mdDotX = 0.0;
    double mdDotY = 0.0;
    // The last drawing of the figure's fill and outline, for the
    // redraws of an unchanged figure onto unchanged pixels.
    DrawingMemo mFigureMemo;
};

// The kind of a basic-shape catalog item from its file name (last path
// component without extension); 1, the rectangle, for any other name.
compType componentTypeByFileName(const QString& path);

// The 33 catalog names of that lookup with their kinds, in the order they
// are matched (the names a basic-shape library's files carry).
std::vector<std::pair<QString, compType>> basicShapeCatalogNames();
