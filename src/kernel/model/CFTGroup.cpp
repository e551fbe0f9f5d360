/*
 * Binds several components into one whose frame is computed from its members. bounds() measures
 * the members in the group's turned axes and caches the result; the origin and size getters read
 * from it. Changes of the frame take the opposite way: the members are turned back by the group's
 * angle, moved, scaled or mirrored upright, turned forward again, and the cache is marked stale.
 * Two lists serve this: mComponents holds the direct members, for drawing, picking and storing,
 * and geometryMembers() answers the components that stand for them when geometry is read or
 * changed.
 */
#include "kernel/model/CFTGroup.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/FTComponentsGeometry.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kShiftFlag = 0x20000;

// The distinct values of every member's snap getter, ascending.
template <typename Getter>
int unionOfSnapValues(const std::vector<CFTComponent*>& members, float* values, Getter getter)
{
    std::vector<float> all;
    for (const CFTComponent* c : members) {
        if (!c)
            continue;
        const int n = getter(c, nullptr);
        if (n <= 0)
            continue;
        std::vector<float> own(size_t(n), 0.0f);
        getter(c, own.data());
        all.insert(all.end(), own.begin(), own.end());
    }
    std::sort(all.begin(), all.end());
    // unique() drops only neighbouring equals, so the sort has to come first. Values are compared
    // exactly: two that differ by a rounding error both stay.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    if (values)
        std::copy(all.begin(), all.end(), values);
    return int(all.size());
}

} // namespace

CFTGroup::CFTGroup(const std::vector<CFTComponent*>& members)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    setComponents(members);
}

// Goes through getComponents(), so extended texts have selected their frames before the first
// member is destroyed. The loop runs over a copy of the list.
CFTGroup::~CFTGroup()
{
    const std::vector<CFTComponent*> members = getComponents();
    for (CFTComponent* c : members)
        delete c;
}

// Ownership of the new members passes to the group, while the old ones are merely dropped from the
// list. A caller that replaces members must delete the old ones itself, as Serialize() does.
void CFTGroup::setComponents(const std::vector<CFTComponent*>& list)
{
    mComponents = list;
    mbBoundsInvalid = true;
}

void CFTGroup::selectWholeTexts() const
{
    for (CFTComponent* c : mComponents)
        if (c && c->getClassID() == ciExtendedText)
            c->selectAll();
}

// Answers a reference to the group's own list, which changes under the caller on the next
// setComponents(). Code that replaces or destroys members should copy it first.
const std::vector<CFTComponent*>& CFTGroup::getComponents()
{
    selectWholeTexts();
    return mComponents;
}

void CFTGroup::setInvalidateCachedBounds(bool flag)
{
    mbBoundsInvalid = flag;
}

bool CFTGroup::invalidateCachedBounds() const
{
    return mbBoundsInvalid;
}

std::vector<CFTComponent*> CFTGroup::geometryMembers() const
{
    // A linked text stands for its selected frames: all of them belong to
    // the group.
    selectWholeTexts();
    return GetRespondingComponentsFromComponents(mComponents, ftGeometrySituation);
}

// Corners with u from 10 to 30 and v from 0 to 40 give a box of 20 by 40 centred on (20, 20). Only
// that centre is turned back by the angle; the size holds in the group's axes as it is.
FTRect CFTGroup::bounds() const
{
    if (!mbBoundsInvalid || mComponents.empty())
        return mCachedBounds;
    // The members' corners seen in the group's own axes: their extremes
    // give the turned box, whose centre turned back onto the page is the
    // centre of the unturned frame.
    const double a = GetAngle();
    const FTPoint zero = FTMakePoint(0.0, 0.0);
    bool seeded = false;
    double minU = 0.0, maxU = 0.0, minV = 0.0, maxV = 0.0;
    for (const CFTComponent* c : geometryMembers()) {
        const FTNewObjectsGeometry n = FTNewFromOldObjectsGeometry({ FTBoundsOfComponent(c), c->GetAngle() });
        for (const FTPoint& p : { n.p0, n.p1, n.p2, n.p3 }) {
            // Turning about the page origin is enough, since the centre is turned back about the
            // same point below. The group's own centre could not serve, as it is what is being
            // computed.
            const FTPoint q = FTRotatePoint(p, -a, zero);
            if (!seeded) {
                minU = maxU = q.x;
                minV = maxV = q.y;
                seeded = true;
            }
            minU = std::min(minU, q.x);
            maxU = std::max(maxU, q.x);
            minV = std::min(minV, q.y);
            maxV = std::max(maxV, q.y);
        }
    }
    // No member stood for geometry: the last frame is answered and the stale mark stays, so the
    // next call measures again.
    if (!seeded)
        return mCachedBounds;
    const FTPoint centre = FTRotatePoint(FTMakePoint((minU + maxU) * 0.5, (minV + maxV) * 0.5), a, zero);
    const double w = maxU - minU;
    const double h = maxV - minV;
    mCachedBounds = FTMakeRect(centre.x - w * 0.5, centre.y - h * 0.5, w, h);
    mbBoundsInvalid = false;
    return mCachedBounds;
}

FTPoint CFTGroup::boundsCentre() const
{
    const FTRect b = bounds();
    return FTMakePoint(FTMidX(b), FTMidY(b));
}

// Leaves the group's stored angle and the bounds cache alone. Callers use it in pairs, -a and then
// a, and mark the cache stale themselves.
void CFTGroup::applyAngleToComponents(double angle, const FTPoint& centre)
{
    if (anglesEqual(angle, 0.0))
        return;
    FTRotatePointsOfComponents(geometryMembers(), angle, centre);
}

compType CFTGroup::getType() const
{
    return ctAbstract;
}

int CFTGroup::getClassID() const
{
    return ciGroup;
}

// ---- Frame ------------------------------------------------------------------

double CFTGroup::GetOriginX() const
{
    return bounds().x;
}

double CFTGroup::GetOriginY() const
{
    return bounds().y;
}

double CFTGroup::GetSizeX() const
{
    return bounds().width;
}

double CFTGroup::GetSizeY() const
{
    return bounds().height;
}

void CFTGroup::SetOrigin(double x, double y)
{
    if (doublesEqual(GetOriginX(), x) && doublesEqual(GetOriginY(), y))
        return;
    // The shift, centre and angle are read before a member moves, because the getters derive them
    // from the members.
    const double dx = x - GetOriginX();
    const double dy = y - GetOriginY();
    const FTPoint centre = boundsCentre();
    const double a = GetAngle();
    applyAngleToComponents(-a, centre);
    FTTranslatePointsOfComponents(geometryMembers(), dx, dy);
    // The second turn goes about the moved centre. With the old centre, a turned group would land
    // beside its target instead of being shifted by exactly dx, dy.
    applyAngleToComponents(a, FTTranslatePoint(centre, dx, dy));
    mbBoundsInvalid = true;
    invalidateCaches();
}

void CFTGroup::SetSize(double width, double height)
{
    if (doublesEqual(width, GetSizeX()) && doublesEqual(height, GetSizeY()))
        return;
    // Comes before the scale factors, origin and centre are read, so these are taken from the
    // frame as mirroring leaves it.
    mirrorNegativeSize(width, height);
    // A group without extent along an axis has no scale there: that axis
    // keeps its size rather than being divided by zero.
    const double kx = GetSizeX() != 0.0 ? width / GetSizeX() : 1.0;
    const double ky = GetSizeY() != 0.0 ? height / GetSizeY() : 1.0;
    const FTPoint origin = FTMakePoint(GetOriginX(), GetOriginY());
    const FTPoint centre = boundsCentre();
    const double a = GetAngle();
    applyAngleToComponents(-a, centre);
    // Scaling is done upright, where width and height lie along the page axes. When it is refused,
    // the members are turned forward about the old centre and the cache stays as it was.
    if (!FTScalePointsOfComponents(geometryMembers(), kx, ky, origin)) {
        applyAngleToComponents(a, centre);
        return;
    }
    // The centre is scaled with the members: for a frame at (0, 0) of 100 by 50 made 200 wide, it
    // goes from (50, 25) to (100, 25). The unturned frame thereby keeps its origin.
    applyAngleToComponents(a, FTScalePoint(centre, kx, ky, origin));
    mbBoundsInvalid = true;
    invalidateCaches();
}

// Members turn by the difference: from 30 to 45 they turn by 15 about the common centre, which is
// read before they move. A NaN is refused, as it would spread into the geometry of the members.
void CFTGroup::SetAngle(double angle)
{
    if (std::isnan(angle) || anglesEqual(GetAngle(), angle))
        return;
    const FTPoint centre = boundsCentre();
    FTRotatePointsOfComponents(geometryMembers(), angle - GetAngle(), centre);
    CFTComponent::SetAngle(angle);
    // The box has to be measured again because it is taken along the new axes, in which the
    // members' extremes were not yet known.
    mbBoundsInvalid = true;
}

void CFTGroup::mirror(bool horizontally)
{
    const FTPoint centre = boundsCentre();
    const double a = GetAngle();
    applyAngleToComponents(-a, centre);
    // Each member goes to its mirror place and is mirrored itself: a member
    // mirrored and turned by b is the mirror image of the member turned by
    // -b. Scaling the corners by -1 instead would turn members half round.
    for (CFTComponent* c : geometryMembers()) {
        FTRect r = FTBoundsOfComponent(c);
        if (horizontally) {
            // With the centre at 50, a member at 10 with width 20 goes to 100 - 30 = 70, so it
            // ends 10 short of the right edge of a frame from 0 to 100, as it began 10 after the
            // left.
            r.x = 2.0 * centre.x - (r.x + r.width);
            c->setFlipX(!c->IsFlipX());
        } else {
            r.y = 2.0 * centre.y - (r.y + r.height);
            c->setFlipY(!c->IsFlipY());
        }
        FTSetGeomForComp({ r, -c->GetAngle() }, c);
    }
    applyAngleToComponents(a, centre);
    mbBoundsInvalid = true;
}

void CFTGroup::setFlipX(bool flag)
{
    if (IsFlipX() == flag)
        return;
    // mirror() toggles the members, so it must run just once per change of the flag; the test
    // above ensures that. The base then records the new state for the group itself.
    mirror(true);
    CFTComponent::setFlipX(flag);
}

void CFTGroup::setFlipY(bool flag)
{
    if (IsFlipY() == flag)
        return;
    mirror(false);
    CFTComponent::setFlipY(flag);
}

// ---- Drawing, picking and handles -------------------------------------------

void CFTGroup::Draw(
    CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5, bool flag6)
{
    for (CFTComponent* c : mComponents)
        if (c)
            c->Draw(drawer, flag, container, highlighted, flag5, flag6);
}

void CFTGroup::DrawSelection(CDDDrawer* drawer, const CFTACoreView* view)
{
    if (!drawer)
        return;
    drawer->DrawSelectionBox(GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY(), GetAngle());
    CFTComponent::DrawSelection(drawer, view);
}

// The first member hit ends the search and leaves its action in the reference, but the group
// answers itself, so a click never selects a member alone.
CFTComponent* CFTGroup::PickMe(
    double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags)
{
    for (CFTComponent* c : mComponents)
        if (c && c->PickMe(x, y, selected, tolerance, action, modifierFlags))
            return this;
    return nullptr;
}

bool CFTGroup::isIntersectRect(double x1, double y1, double x2, double y2)
{
    for (CFTComponent* c : mComponents)
        if (c && c->isIntersectRect(x1, y1, x2, y2))
            return true;
    return false;
}

int CFTGroup::PickMyDot(double x, double y, double tolerance)
{
    // The handles are tested on the unturned frame, so the point is turned back about the centre
    // instead of the handles being turned forward.
    if (GetAngle() != 0.0) {
        const FTPoint centre = boundsCentre();
        rotatePoint(&x, &y, -GetAngle(), centre.x, centre.y);
    }
    return CFTComponent::PickMyDot(x, y, tolerance);
}

// The base works on the unturned frame. Pulling the right handle of a 100 wide group by 20 moves
// the centre by 10 along the page's x, though it should move along the group's turned axis;
// turning that shift about the old centre puts it right and holds the opposite side.
void CFTGroup::MoveDot(int& dot, double dx, double dy, const CFTACoreView* view)
{
    const double a = GetAngle();
    if (a != 0.0)
        rotatePoint(&dx, &dy, -a, 0.0, 0.0);
    const double cx0 = GetOriginX() + GetSizeX() * 0.5;
    const double cy0 = GetOriginY() + GetSizeY() * 0.5;
    CFTComponent::MoveDot(dot, dx, dy, view);
    if (a != 0.0) {
        const double w = GetSizeX();
        const double h = GetSizeY();
        double cx = GetOriginX() + w * 0.5;
        double cy = GetOriginY() + h * 0.5;
        rotatePoint(&cx, &cy, a, cx0, cy0);
        SetOrigin(cx - w * 0.5, cy - h * 0.5);
    }
}

void CFTGroup::ModifyVectorForConstrain(int dot, double* dx, double* dy, int modifierFlags)
{
    if (!dx || !dy)
        return;
    const double a = GetAngle();
    if (a != 0.0)
        rotatePoint(dx, dy, -a, 0.0, 0.0);
    // The shorter side is derived from the longer one's proportion: a start size of 100 by 200 and
    // dy = 20 give dx = 100 * 20 / 200 = 10, or -10 for handles 7 and 13, where width and height
    // grow in opposite directions.
    const bool corner = dot == 5 || dot == 7 || dot == 13 || dot == 15;
    const double w0 = mdLastSizeX;
    const double h0 = mdLastSizeY;
    // A group that started without width or height has no proportions.
    if ((modifierFlags & kShiftFlag) == 0 && corner && w0 != 0.0 && h0 != 0.0) {
        const double sign = dot == 7 || dot == 13 ? -1.0 : 1.0;
        if (w0 < h0)
            *dx = sign * w0 * *dy / h0;
        else
            *dy = sign * h0 * *dx / w0;
    }
    // MoveDot() expects page axes and turns the vector itself, so it is handed back the way it
    // came.
    if (a != 0.0)
        rotatePoint(dx, dy, a, 0.0, 0.0);
}

int CFTGroup::GetMenuAllowMask() const
{
    for (const CFTComponent* c : geometryMembers())
        if (c->hasImage())
            return 5;
    return 1;
}

// ---- Snapping and responding components -------------------------------------

int CFTGroup::getXSnapArrayFrom(float* values) const
{
    return unionOfSnapValues(
        mComponents, values, [](const CFTComponent* c, float* v) { return c->getXSnapArrayFrom(v); });
}

int CFTGroup::getYSnapArrayFrom(float* values) const
{
    return unionOfSnapValues(
        mComponents, values, [](const CFTComponent* c, float* v) { return c->getYSnapArrayFrom(v); });
}

std::vector<CFTComponent*> CFTGroup::GetRespondingComponents(ft_situation situation)
{
    // A nested group answers itself here, so an outer group moves it as one piece and leaves its
    // members to it.
    if (situation == ftGeometrySituation)
        return { this };
    if (situation == ftStylingSituation)
        return GetRespondingComponentsFromComponents(getComponents(), ftStylingSituation);
    return {};
}

// ---- Archive ----------------------------------------------------------------

bool CFTGroup::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    // The same text is used for storing and loading; changing it would make stored groups
    // unreadable.
    static const char* const kMembersKey = "Group's Compoments";
    if (archive.IsStoring()) {
        if (!archive.SetClassID(getClassID()))
            return false;
        if (!archive.SetData("Angle", GetAngle()) || !archive.SetData("FlipX", IsFlipX())
            || !archive.SetData("FlipY", IsFlipY()))
            return false;
        bool ok = true;
        archive.BeginArrayData();
        const std::vector<CFTComponent*> members = getComponents();
        for (CFTComponent* c : members) {
            if (!ok)
                break;
            CDDArchive sub(true, archive.GetPackageType());
            sub.SetArchivePath(archive.GetArchivePath());
            ok = c && c->Serialize(sub, nullptr);
            if (ok)
                ok = archive.SetData(nullptr, sub);
        }
        // Reached after a failed member too, so that the array begun above is always closed.
        archive.EndArrayData(kMembersKey);
        return ok;
    }

    // Read straight into the fields: the setters would turn or mirror the members held at that
    // moment.
    if (!archive.GetData("Angle", &mdAngle) || !archive.GetData("FlipX", &_flipX) || !archive.GetData("FlipY", &_flipY))
        return false;
    CDDArchive array(false, archive.GetPackageType());
    array.SetArchivePath(archive.GetArchivePath());
    if (!archive.GetData(kMembersKey, array))
        return false;
    // A member that cannot be read is left out on its own: the members
    // around it are still the user's work.
    std::vector<CFTComponent*> loaded;
    bool allRead = true;
    const int count = array.GetArrayCount();
    for (int i = 0; i < count; ++i) {
        CDDArchive sub = array.objectAtIndexInArray(i);
        sub.SetArchivePath(archive.GetArchivePath());
        CFTComponent* member = sub.GetDictionary() ? SerializeFromArchive(sub, nullptr, nullptr) : nullptr;
        if (member) {
            loaded.push_back(member);
        } else {
            allRead = false;
            qWarning("Group member %d of %d could not be read and is left out", i + 1, count);
        }
        sub.Dettach();
    }
    const bool hadArray = array.DettachArray() != nullptr;
    array.Dettach();
    if (!hadArray)
        return false;
    // The group owns the members it held before the load.
    const std::vector<CFTComponent*> previous = mComponents;
    setComponents(loaded);
    for (CFTComponent* c : previous)
        delete c;
    invalidateCaches();
    return allRead;
}
