#pragma once

#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CFTComponent.h"

#include <vector>

// Several components bound into one object: picked, selected, moved,
// resized, turned and mirrored as a whole while each member keeps its own
// geometry and look. The group keeps no frame of its own: its frame is the
// bounds of its members in the group's turned frame, cached until a change
// through the group makes it stale, and every change of the group's frame
// is carried out on the members. Groups nest. The group owns its members.
class CFTGroup : public CFTComponent {
public:
    explicit CFTGroup(const std::vector<CFTComponent*>& members = {});
    // Destroys every member.
    ~CFTGroup() override;

    // Replaces the member list (no member is destroyed).
    void setComponents(const std::vector<CFTComponent*>& list);
    // The members; an extended text among them first selects all its
    // frames, so that it answers as a whole.
    const std::vector<CFTComponent*>& getComponents();
    void setInvalidateCachedBounds(bool flag);
    bool invalidateCachedBounds() const;
    // The members' bounds in the group's turned frame (x, y, width,
    // height of the unturned frame); unchanged while there are no members.
    FTRect bounds() const;

    compType getType() const override;
    int getClassID() const override;

    double GetOriginX() const override;
    double GetOriginY() const override;
    double GetSizeX() const override;
    double GetSizeY() const override;
    void SetOrigin(double x, double y) override;
    // Scales the members about the origin; a negative size mirrors.
    void SetSize(double width, double height) override;
    void SetAngle(double angle) override;
    // Mirror the members in the group's own frame.
    void setFlipX(bool flag) override;
    void setFlipY(bool flag) override;

    void Draw(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5,
        bool flag6) override;
    void DrawSelection(CDDDrawer* drawer, const CFTACoreView* view) override;
    // Hit when a member is hit; the member's action is answered.
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;
    bool isIntersectRect(double x1, double y1, double x2, double y2) override;
    int PickMyDot(double x, double y, double tolerance) override;
    // Drags in the group's own axes and keeps the opposite handle in place.
    void MoveDot(int& dot, double dx, double dy, const CFTACoreView* view) override;
    // A corner keeps the proportions unless Shift is held.
    void ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags) override;
    int GetMenuAllowMask() const override;

    // The distinct snap values of all members, ascending.
    int getXSnapArrayFrom(float* values) const override;
    int getYSnapArrayFrom(float* values) const override;

    // The group for geometry, its leaf members (through nested groups) for
    // styling, nothing otherwise.
    std::vector<CFTComponent*> GetRespondingComponents(ft_situation situation) override;

    // Stores angle, flips and the members; loading keeps every member that
    // can be read (an unreadable one is skipped with a log line) and answers
    // false when one was skipped or the members are missing.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

private:
    // Turns the members standing for geometry by angle about centre.
    void applyAngleToComponents(double angle, const FTPoint& centre);
    void selectWholeTexts() const;
    // The components the members stand for in geometry, whole texts
    // included.
    std::vector<CFTComponent*> geometryMembers() const;
    FTPoint boundsCentre() const;
    // Mirrors the members about the centre line of the group's frame.
    void mirror(bool horizontally);

    std::vector<CFTComponent*> mComponents;
    mutable bool mbBoundsInvalid = true;
    mutable FTRect mCachedBounds;
};
