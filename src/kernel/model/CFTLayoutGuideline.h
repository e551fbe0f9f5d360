#pragma once

#include "kernel/foundation/KernelTypes.h"
#include "kernel/model/CFTSnapObject.h"
#include "kernel/model/SRect.h"

#include <vector>

class CDDArchive;
class CDDDrawer;
class CFTACoreView;

// A horizontal or vertical line across a page that objects snap to while
// they are dragged. It can be picked and moved unless it is locked; a locked
// guideline still offers its snap value. Not a component, but its archive
// carries the class name "Layout Guideline".
class CFTLayoutGuideline : public CFTSnapObject {
public:
    CFTLayoutGuideline();
    CFTLayoutGuideline(guidelineType type, double position);
    ~CFTLayoutGuideline() override;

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

    virtual int getClassID() const;
    virtual void Lock();
    virtual void Unlock();
    virtual bool isLocked() const;
    virtual CFTLayoutGuideline* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags);
    virtual void Draw(
        CDDDrawer* drawer, double x, double y, double width, double height, bool flag1, bool flag2, bool lockedLook);
    virtual int getCursorRectsByType(cursorType type, SRect* rect, double size, pointsOfRectForCursorRects points);
    virtual void StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot);
    virtual void Move(double dx, double dy, const CFTACoreView* view);
    virtual void GetDrawRect(double* left, double* top, double* right, double* bottom, bool flag1, bool flag2) const;
    virtual bool Serialize(const CDDArchive& archive, std::vector<CFTLayoutGuideline*>* list);

    // On a loading archive: a new guideline read from it and appended to the
    // list (when given); null on a storing archive.
    static CFTLayoutGuideline* SerializeFromArchive(const CDDArchive& archive, std::vector<CFTLayoutGuideline*>* list);

    guidelineType getType() const { return mType; }
    double getPosition() const { return mdPosition; }
    void setPosition(double position) { mdPosition = position; }
    double getStartPosition() const { return mdStartPosition; }
    double getThickness() const { return mdThickness; }
    bool isSnapping() const { return mbSnapping; }
    void setSnapping(bool flag) { mbSnapping = flag; }

private:
    int snapValue(guidelineType wanted, float* values) const;

    guidelineType mType = gtHorizontal;
    double mdPosition = 0.0;
    double mdStartPosition = 0.0;
    double mdThickness = 1.0;
    bool mbSnapping = true;
    bool mbSecondFlag = true;
    bool mbLocked = false;
};
