/*
 * Stores a shape as a kind, a curve radius and a side count on top of the inherited frame, angle
 * and flips, and turns them into outlines, handles, snap values and drawing calls. Geometry is
 * worked out in the unturned frame; the angle is applied afterwards about the frame's centre, and
 * points from the page are turned back before they are compared. Kinds 36 to 39 bypass the outline
 * path and work from a pair of handle ends shared by snapping, picking and selection drawing.
 * StartOperation has to precede a handle drag, since it stores the handle position on which the
 * drag constraints build.
 */
#include "kernel/model/CFTBoxField.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// One catalog row. The name is read as Latin-1 and compared whole, so a new entry has to match the
// file's base name character for character, including case.
struct ShapeName {
    const char* name;
    compType type;
};

// Catalog names in the order they are matched: kinds 8 to 23, then the
// rectangle, then kinds 24 to 39.
constexpr std::array<ShapeName, 33> kShapeNames = { {
    { "Rectangular Triangle Left", compType(8) },
    { "Rectangular Triangle Right", compType(9) },
    { "Rectangular Triangle Up", compType(10) },
    { "Rectangular Triangle Down", compType(11) },
    { "Triangle Left", compType(12) },
    { "Triangle Right", compType(13) },
    { "Triangle Up", compType(14) },
    { "Triangle Down", compType(15) },
    { "Polygon", compType(16) },
    { "Circle", compType(17) },
    { "Diamond", compType(18) },
    { "Pentagon", compType(19) },
    { "Hexagon", compType(20) },
    { "Octagon", compType(21) },
    { "Rounded Rectangle", compType(22) },
    { "Squashed Rectangle", compType(23) },
    { "Rectangle", ctRectangle },
    { "Cross", compType(24) },
    { "Arrow", compType(25) },
    { "Two-way Arrow", compType(26) },
    { "Donut", compType(27) },
    { "Trapezoid", compType(28) },
    { "Moon", compType(29) },
    { "5-Point Star", compType(30) },
    { "8-Point Star", compType(31) },
    { "32-Point Star", compType(32) },
    { "Cloud", compType(33) },
    { "Callout", compType(34) },
    { "Wave", compType(35) },
    { "Horizontal Line", compType(36) },
    { "Vertical Line", compType(37) },
    { "Left Diagonal Line", compType(38) },
    { "Right Diagonal Line", compType(39) },
} };

} // namespace

CFTBoxField::CFTBoxField(double x, double y, double width, double height, CFTComponent* defaults)
    : CFTComponent(x, y, width, height)
{
    InitStyles(defaults);
}

CFTBoxField::CFTBoxField(CFTComponent* defaults)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    InitStyles(defaults);
}

CFTBoxField::~CFTBoxField() = default;

// Runs from both constructors, so the virtual setters called here resolve to this class's versions
// even while an object of a derived class is being built.
bool CFTBoxField::InitStyles(CFTComponent* defaults)
{
    if (!defaults) {
        mbFilled = false;
        mbHasOutline = true;
        mOutlineColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
        const CDDColor black(0.0f, 0.0f, 0.0f, 1.0f);
        SetFirstGradientFillColor(&black);
        m_secondGradientColor = CDDColor(1.0f, 1.0f, 1.0f, 1.0f);
        setFlipX(false);
        setFlipY(false);
    } else {
        // Takes the effective outline state: a line used as defaults reports itself stroked
        // whatever its own flag says, so the new rectangle then gets an outline.
        mbHasOutline = defaults->IsStroked();
        // Without a stroke colour in the defaults, the colour this component already has stays.
        if (const CDDColor* stroke = defaults->GetStrokeColor())
            mOutlineColor = *stroke;
        SetFirstGradientFillColor(defaults->GetFirstGradientFillColor());
        SetSecondGradientFillColor(defaults->GetSecondGradientFillColor());
        SetFilled(defaults->IsFilled());
        SetFillingType(defaults->GetFillingType());
        SetFillColor(defaults->GetFillColor());
        // The width passes through float, so it is rounded to single precision: 0.1 is stored as
        // roughly 0.1000000015.
        mOutlinePen.mWidth = double(float(defaults->GetStrokeWidth()));
        mOutlinePen.mStyle = int(defaults->GetLineStyle());
        mbHasShadow = defaults->HasShadow();
        setFlipX(defaults->IsFlipX());
        setFlipY(defaults->IsFlipY());
        if (mbHasShadow)
            mShadow.copy(defaults->GetShadow());
    }
    // The kind is reset last and whatever the defaults are, so a star given as defaults lends its
    // colours and pen but not its form.
    mType = ctRectangle;
    SetCurveRadius(0.5);
    SetSideCount(5.0);
    return true;
}

// In the handle codes used here, bit 8 marks the right side and bit 2 the bottom for corners: 5 is
// top left, 13 top right, 7 bottom left, 15 bottom right. The codes 6, 14, 9 and 11 are the
// middles of the left, right, top and bottom sides. For a frame at (10, 20) sized 100 by 40, kind
// 36 gives handle 6 at (10, 40) and handle 14 at (110, 40).
CFTBoxField::LineEnds CFTBoxField::lineEnds() const
{
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    const double cx = x + w * 0.5;
    const double cy = y + h * 0.5;
    if (mType == compType(36))
        return { 6, x, cy, 14, x + w, cy };
    if (mType == compType(37))
        return { 9, cx, y, 11, cx, y + h };
    if (liesOnMainDiagonal())
        return { 5, x, y, 15, x + w, y + h };
    return { 13, x + w, y, 7, x, y + h };
}

// The codes keep naming the unturned positions; just the coordinates move. Use this for page
// positions, and lineEnds for points already turned into the frame's axes.
CFTBoxField::LineEnds CFTBoxField::turnedLineEnds() const
{
    LineEnds ends = lineEnds();
    if (mdAngle != 0.0) {
        const double cx = GetOriginX() + GetSizeX() * 0.5;
        const double cy = GetOriginY() + GetSizeY() * 0.5;
        rotatePoint(&ends.x1, &ends.y1, mdAngle, cx, cy);
        rotatePoint(&ends.x2, &ends.y2, mdAngle, cx, cy);
    }
    return ends;
}

// A null array asks for the count alone; otherwise it needs room for two floats.
int CFTBoxField::getXSnapArrayFrom(float* values) const
{
    if (!isLine())
        return CFTComponent::getXSnapArrayFrom(values);
    if (values) {
        const LineEnds e = turnedLineEnds();
        // Without an angle the values stay in handle order, which need not be ascending: a line
        // from top right to bottom left with x 10 and width 100 yields 110, then 10. Once the
        // frame is turned, the smaller value comes first.
        const bool ordered = mdAngle == 0.0 || e.x1 <= e.x2;
        values[0] = float(ordered ? e.x1 : e.x2);
        values[1] = float(ordered ? e.x2 : e.x1);
    }
    return 2;
}

// Follows the same ordering rule as the x version, applied to the y coordinates.
int CFTBoxField::getYSnapArrayFrom(float* values) const
{
    if (!isLine())
        return CFTComponent::getYSnapArrayFrom(values);
    if (values) {
        const LineEnds e = turnedLineEnds();
        const bool ordered = mdAngle == 0.0 || e.y1 <= e.y2;
        values[0] = float(ordered ? e.y1 : e.y2);
        values[1] = float(ordered ? e.y2 : e.y1);
    }
    return 2;
}

// Only the horizontal and vertical kinds are measured by their ends here and in the three methods
// below; the diagonals go to the base, although their snap arrays do use the ends.
float CFTBoxField::getMinSnapXFrom() const
{
    if (mType != compType(36) && mType != compType(37))
        return CFTComponent::getMinSnapXFrom();
    const LineEnds e = turnedLineEnds();
    return float(std::min(e.x1, e.x2));
}

float CFTBoxField::getMaxSnapXFrom() const
{
    if (mType != compType(36) && mType != compType(37))
        return CFTComponent::getMaxSnapXFrom();
    const LineEnds e = turnedLineEnds();
    return float(std::max(e.x1, e.x2));
}

float CFTBoxField::getMinSnapYFrom() const
{
    if (mType != compType(36) && mType != compType(37))
        return CFTComponent::getMinSnapYFrom();
    const LineEnds e = turnedLineEnds();
    return float(std::min(e.y1, e.y2));
}

float CFTBoxField::getMaxSnapYFrom() const
{
    if (mType != compType(36) && mType != compType(37))
        return CFTComponent::getMaxSnapYFrom();
    const LineEnds e = turnedLineEnds();
    return float(std::max(e.y1, e.y2));
}

int CFTBoxField::PickMyDot(double px, double py, double tolerance)
{
    // The handles are drawn turned with the frame: the point is taken into
    // the frame's own axes first, for every kind.
    if (mdAngle != 0.0)
        rotatePoint(&px, &py, -mdAngle, GetOriginX() + GetSizeX() * 0.5, GetOriginY() + GetSizeY() * 0.5);
    // The base receives the point already turned into the frame's axes.
    if (!isLine())
        return CFTComponent::PickMyDot(px, py, tolerance);
    const LineEnds e = lineEnds();
    // Each end is tested with a square, not a circle, and a distance equal to the tolerance
    // misses. If both ends of a short line are in reach, the second handle wins; 0 means that
    // neither was hit.
    int dot = 0;
    if (std::abs(px - e.x1) < tolerance && std::abs(py - e.y1) < tolerance)
        dot = e.firstDot;
    if (std::abs(px - e.x2) < tolerance && std::abs(py - e.y2) < tolerance)
        dot = e.secondDot;
    return dot;
}

void CFTBoxField::StartOperation(operMode mode, const CFTACoreView* view, int modifierFlags, int dot)
{
    CFTComponent::StartOperation(mode, view, modifierFlags, dot);
    // Seeds the position that ModifyVectorForConstrain advances with each drag step. A stale value
    // here would make the line constraint measure from the previous drag.
    if (mode == omPressedHandle || mode == omCreating || mode == omResizing)
        GetDotCoord(dot, &mdDotX, &mdDotY);
}

void CFTBoxField::GetDotCoord(int dot, double* x, double* y) const
{
    // The diagonals end at frame corners, so the base's corner handles serve them; the other two
    // kinds end at side middles.
    if (mType != compType(36) && mType != compType(37)) {
        CFTComponent::GetDotCoord(dot, x, y);
        return;
    }
    const LineEnds e = lineEnds();
    // The arguments are read as well as written, so callers should initialise them: an unknown
    // code turns whatever position they hold.
    double px = x ? *x : 0.0;
    double py = y ? *y : 0.0;
    if (dot == e.firstDot) {
        px = e.x1;
        py = e.y1;
    } else if (dot == e.secondDot) {
        px = e.x2;
        py = e.y2;
    } else {
        // Other codes leave the given position, still turned with the frame.
    }
    if (mdAngle != 0.0)
        rotatePoint(&px, &py, mdAngle, GetOriginX() + GetSizeX() * 0.5, GetOriginY() + GetSizeY() * 0.5);
    if (x)
        *x = px;
    if (y)
        *y = py;
}

bool CFTBoxField::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTComponent::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData("Fill Background", mbFilled);
        archive.SetData("Component Type", int(mType));
        archive.SetData("Side Count", mdSideCount);
        archive.SetData("Curve Radius", mdCurveRadius);
    } else {
        archive.GetData("Fill Background", &mbFilled);
        // The kind goes through a local int, and the member changes only if the archive reports
        // the key. Assigning it directly, not through setType, avoids resetting the radius and
        // side count to the kind's defaults.
        int type = int(mType);
        if (archive.GetData("Component Type", &type))
            mType = compType(type);
        archive.GetData("Side Count", &mdSideCount);
        archive.GetData("Curve Radius", &mdCurveRadius);
        // The values above were written straight into the members, past the setters that would
        // have invalidated the caches.
        invalidateCaches();
    }
    return true;
}

compType CFTBoxField::getType() const
{
    return mType;
}

// The kinds that set only a radius leave the side count as it was: a 32-point star turned into a
// circle still reports 32 sides, though the circle's outline ignores them.
void CFTBoxField::setType(compType type)
{
    mType = type;
    switch (int(type)) {
    case 16:
        SetCurveRadius(0.0);
        SetSideCount(6.0);
        break;
    // Kinds 17 and 27 share one builder in GetPath, so the radius, 0 here and 0.5 for 27, is what
    // tells a circle from a ring.
    case 17:
        SetCurveRadius(0.0);
        break;
    case 18:
        SetCurveRadius(0.0);
        SetSideCount(4.0);
        break;
    case 19:
        SetCurveRadius(0.0);
        SetSideCount(5.0);
        break;
    case 22:
    case 27:
    case 28:
    case 29:
        SetCurveRadius(0.5);
        break;
    // Shares its builder with kind 22 and differs from it just by this radius of 1.0 instead of
    // 0.5.
    case 23:
        SetCurveRadius(1.0);
        break;
    case 31:
        SetCurveRadius(0.5);
        SetSideCount(8.0);
        break;
    case 32:
        SetCurveRadius(0.5);
        SetSideCount(32.0);
        break;
    default:
        SetCurveRadius(0.5);
        SetSideCount(5.0);
        break;
    }
    invalidateShadow();
}

int CFTBoxField::getClassID() const
{
    return ciSquareField;
}

// A range test, so it relies on the four line kinds staying consecutive and on ctLastBasicShape
// being the last of them.
bool CFTBoxField::isLine() const
{
    return mType >= compType(36) && mType <= ctLastBasicShape;
}

// Flipping on one axis swaps the diagonals, flipping on both restores them. Kind 38 is on the main
// diagonal when the flips are equal, kind 39 when exactly one is set. The answer has no meaning
// for the horizontal and vertical kinds.
bool CFTBoxField::liesOnMainDiagonal() const
{
    const bool sameFlips = _flipX == _flipY;
    return (mType == ctLeftDiagonalLine) == sameFlips;
}

QPainterPath CFTBoxField::GetPath(CDDDrawer*) const
{
    const double x = mdOriginX;
    const double y = mdOriginY;
    const double w = mdSizeX;
    const double h = mdSizeY;
    // The builders take whole side counts; a count that is not a finite
    // number gives no polygon rather than an undefined conversion.
    const double sides = std::isfinite(mdSideCount) ? std::trunc(mdSideCount) : 0.0;
    switch (int(mType)) {
    // The direction number cannot be derived from the kind: the catalog's left triangle is 0 in
    // the right-angled group (kind 8) but 2 in the other (kind 12), and up is 2 against 0.
    case 8:
        return CDDDrawer::PathTriangle(x, y, w, h, 0, true);
    case 9:
        return CDDDrawer::PathTriangle(x, y, w, h, 3, true);
    case 10:
        return CDDDrawer::PathTriangle(x, y, w, h, 2, true);
    case 11:
        return CDDDrawer::PathTriangle(x, y, w, h, 1, true);
    case 12:
        return CDDDrawer::PathTriangle(x, y, w, h, 2, false);
    case 13:
        return CDDDrawer::PathTriangle(x, y, w, h, 3, false);
    case 14:
        return CDDDrawer::PathTriangle(x, y, w, h, 0, false);
    case 15:
        return CDDDrawer::PathTriangle(x, y, w, h, 1, false);
    case 16:
    case 18:
    case 19:
        return CDDDrawer::PathPolygon(x, y, w, h, mdCurveRadius, sides);
    case 17:
    case 27:
        return CDDDrawer::PathCircle(x, y, w, h, mdCurveRadius);
    case 20:
        return CDDDrawer::PathHexagon(x, y, w, h);
    case 21:
        return CDDDrawer::PathOctagon(x, y, w, h);
    case 22:
    case 23:
        return CDDDrawer::PathRoundedRectangle(x, y, w, h, mdCurveRadius);
    case 24:
        return CDDDrawer::PathCross(x, y, w, h);
    case 25:
        return CDDDrawer::PathArrow(x, y, w, h);
    case 26:
        return CDDDrawer::PathTwoWayArrow(x, y, w, h);
    case 28:
        return CDDDrawer::PathTrapezoid(x, y, w, h, mdCurveRadius);
    case 29:
        return CDDDrawer::PathMoon(x, y, w, h, mdCurveRadius);
    case 30:
    case 31:
    case 32:
        return CDDDrawer::PathStar(x, y, w, h, mdCurveRadius, sides);
    case 33:
        return CDDDrawer::PathCloud(x, y, w, h);
    case 34:
        return CDDDrawer::PathCallout(x, y, w, h);
    case 35:
        return CDDDrawer::PathWave(x, y, w, h);
    case 36:
    case 37:
    case 38:
    case 39:
        return QPainterPath();
    // Besides the rectangle, this catches kind values with no case of their own, for example one
    // read from an archive, and draws them as the plain frame.
    default:
        return CDDDrawer::PathRect(x, y, w, h);
    }
}

void CFTBoxField::Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool, bool)
{
    if (!drawer)
        return;
    // The shadow is drawn first so that the figure lands on top of it. The pass flag keeps a
    // drawing made for the shadow from starting another shadow.
    if (mbHasShadow && !drawer->mbShadowPass)
        mShadow.draw(this, drawer, container);

    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    if (isLine()) {
        // The drawer numbers the lines from 0, so kinds 36 to 39 become 0 to 3. It gets the
        // unturned frame with the angle and flips, not the computed ends.
        if (IsStroked())
            drawer->DrawSeparator(x, y, w, h, mdAngle, int(mType) - 36, &mOutlineColor, &mOutlinePen, _flipX, _flipY);
        return;
    }

    QPainterPath outline = GetPath(drawer);
    if (outline.isEmpty())
        return;
    const bool stroked = IsStroked();
    // A null colour or pen switches that part off. The path is unturned and unmirrored, so the
    // angle and flips go along with it. The shadow pass gets no memo, which keeps the memo for the
    // ordinary drawing of the figure.
    drawer->StrokeAndFillFigure(&outline, x, y, w, h, mdAngle, stroked ? &mOutlineColor : nullptr,
        stroked ? &mOutlinePen : nullptr, IsFilled() ? &mColor : nullptr, _flipX, _flipY,
        drawer->mbShadowPass ? nullptr : &mFigureMemo);
}

void CFTBoxField::DrawSelection(CDDDrawer* drawer, const CFTACoreView* view)
{
    if (!drawer || !view)
        return;
    if (!isLine()) {
        CFTComponent::DrawSelection(drawer, view);
        return;
    }
    const double x = GetOriginX();
    const double y = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    const double cx = x + w * 0.5;
    const double cy = y + h * 0.5;
    const LineEnds e = lineEnds();
    const std::array<std::pair<double, double>, 2> ends = { { { e.x1, e.y1 }, { e.x2, e.y2 } } };

    // The drawer carries the view's scale: the dots keep their device size.
    const double scale = std::isfinite(drawer->mdScale) && drawer->mdScale > 0.0 ? drawer->mdScale : 1.0;
    // Dividing by the scale cancels the zoom: at scale 2 the side is 2.25 units, which is again
    // 4.5 on the device. A zero, negative or non-finite scale counts as 1.
    const double side = 4.5 / scale;
    // The pair is copied, so turning it leaves the array untouched; half the side is then
    // subtracted to centre the dot on the line's end.
    for (auto [px, py] : ends) {
        if (mdAngle != 0.0)
            rotatePoint(&px, &py, mdAngle, cx, cy);
        drawer->DrawDot(px - side * 0.5, py - side * 0.5, side, side);
    }
}

bool CFTBoxField::canFill() const
{
    return !isLine();
}

bool CFTBoxField::IsFilled() const
{
    return mbFilled;
}

void CFTBoxField::SetFilled(bool flag)
{
    mbFilled = flag;
    invalidateShadow();
}

std::set<fillType> CFTBoxField::supportedFillingType() const
{
    if (!canFill())
        return {};
    return { fiSolid, fiPicture, fiLinearGradient, fiRadialGradient };
}

// A line has nothing but its stroke to show, so the outline flag is overruled, not changed, and
// applies again if the kind becomes a closed shape.
bool CFTBoxField::IsStroked() const
{
    return isLine() || mbHasOutline;
}

void CFTBoxField::SetTextColor(const CDDColor* color)
{
    SetFillColor(color);
}

bool CFTBoxField::canSetShape() const
{
    return true;
}

// Narrower than the set of kinds whose builder takes the radius: GetPath also passes it for
// polygons 16, 18 and 19, which are not offered here.
bool CFTBoxField::canCurved() const
{
    switch (int(mType)) {
    case 17:
    case 22:
    case 23:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 32:
        return true;
    default:
        return false;
    }
}

double CFTBoxField::GetCurveRadius() const
{
    return mdCurveRadius;
}

// Stores the value as given, without limiting its range.
void CFTBoxField::SetCurveRadius(double radius)
{
    mdCurveRadius = radius;
    invalidateCaches();
}

// These are exactly the kinds for which GetPath hands the side count to a builder.
bool CFTBoxField::canChangeSideCount() const
{
    switch (int(mType)) {
    case 16:
    case 18:
    case 19:
    case 30:
    case 31:
    case 32:
        return true;
    default:
        return false;
    }
}

double CFTBoxField::GetSideCount() const
{
    return mdSideCount;
}

void CFTBoxField::SetSideCount(double count)
{
    mdSideCount = count;
    invalidateCaches();
}

compType componentTypeByFileName(const QString& path)
{
    // Cuts at the last dot, so "Circle.svg" matches while "Circle.v2.svg" leaves "Circle.v2" and
    // falls back to the rectangle. Callers cannot tell that fallback from a real "Rectangle"
    // match.
    const QString base = QFileInfo(path).completeBaseName();
    for (const ShapeName& entry : kShapeNames)
        if (base == QLatin1String(entry.name))
            return entry.type;
    return ctRectangle;
}

std::vector<std::pair<QString, compType>> basicShapeCatalogNames()
{
    std::vector<std::pair<QString, compType>> names;
    names.reserve(kShapeNames.size());
    for (const ShapeName& entry : kShapeNames)
        names.emplace_back(QString::fromLatin1(entry.name), entry.type);
    return names;
}
