#pragma once

#include "CFTComponent.h"

#include <QPainterPath>
#include <QString>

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

    bool mbFilled = false;
    double mdSideCount = 5.0;
    double mdCurveRadius = 0.5;
    compType mType = ctRectangle;
    double mdDotX = 0.0;
    double mdDotY = 0.0;
};

// The kind of a basic-shape catalog item from its file name (last path
// component without extension); 1, the rectangle, for any other name.
compType componentTypeByFileName(const QString& path);
