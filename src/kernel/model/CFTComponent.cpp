/*
 * Supplies the shared behaviour of every design object: frame, angle and flips, snapping,
 * transforms, fill, outline, drop shadow and the outline that text wraps around. The geometric
 * operations read and write the frame through the virtual accessors and end in SetOrigin, SetSize
 * or SetAngle. The base versions of these setters mark derived data stale instead of recomputing
 * it: the wrap outline is rebuilt at the next GetPathForTextWrap, the shadow silhouette at the
 * next drawing. Angles are in radians and turn the frame about its centre, while origin and size
 * describe the frame before turning.
 */
#include "kernel/model/CFTComponent.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/foundation/PlatformGeometry.h"
#include "kernel/model/FTComponentsGeometry.h"
#include "kernel/text/CDDWrappingPath.h"

#include <QFont>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct Corners {
    double x[4];
    double y[4];
};

// The four corners of a frame turned by angle about its centre.
Corners turnedCorners(double ox, double oy, double w, double h, double angle)
{
    // The points run round the frame, so indices 0 and 2 are opposite corners. A frame at (10, 20)
    // of size 30 by 40 gives (10, 20), (40, 20), (40, 60) and (10, 60), turned about (25, 40).
    Corners c { { ox, ox + w, ox + w, ox }, { oy, oy, oy + h, oy + h } };
    const double cx = ox + w * 0.5;
    const double cy = oy + h * 0.5;
    for (int i = 0; i < 4; ++i)
        rotatePoint(&c.x[i], &c.y[i], angle, cx, cy);
    return c;
}

} // namespace

// The size is stored as given: unlike SetSize, nothing here turns a negative width or height into
// a flip.
CFTComponent::CFTComponent(double x, double y, double width, double height)
    : mdOriginX(x)
    , mdOriginY(y)
    , mdSizeX(width)
    , mdSizeY(height)
{
}

// Defaulted here and not in the header, because mLastPath is a unique_ptr to a class the header
// only declares; deleting it needs the full definition.
CFTComponent::~CFTComponent() = default;

void CFTComponent::invalidateCaches()
{
    // Only the flag falls. The old path object stays alive, and still answers GetInset and
    // GetWrapType, until GetPathForTextWrap replaces it.
    mbIsLastPathValid = false;
    invalidateShadow();
}

void CFTComponent::invalidateShadow()
{
    // The silhouette is made anew at the next drawing, and placed anew: the
    // placement of the old one is let go at once.
    mShadow.mIsCacheValid = false;
    mShadow.mPlacement.clear();
}

// For changes that affect the text flow alone: the shadow image and its placement are kept.
void CFTComponent::InvalidateLastPathValid()
{
    mbIsLastPathValid = false;
}

// ---- Snapping ---------------------------------------------------------------

int CFTComponent::getXSnapArrayFrom(float* values) const
{
    // A null array is allowed for a caller that only wants the count; otherwise it needs room for
    // two floats.
    if (values) {
        const double ox = GetOriginX();
        const double w = GetSizeX();
        const double angle = GetAngle();
        if (angle == 0.0) {
            values[0] = float(ox);
            values[1] = float(ox + w);
        } else {
            // A turned frame snaps by its extremes, not by its own edges. A 40 by 20 frame at (0,
            // 0) turned a quarter about (20, 10) answers 10 and 30 for x.
            const Corners c = turnedCorners(ox, GetOriginY(), w, GetSizeY(), angle);
            values[0] = float(*std::min_element(c.x, c.x + 4));
            values[1] = float(*std::max_element(c.x, c.x + 4));
        }
    }
    return 2;
}

int CFTComponent::getYSnapArrayFrom(float* values) const
{
    if (values) {
        const double oy = GetOriginY();
        const double h = GetSizeY();
        const double angle = GetAngle();
        if (angle == 0.0) {
            values[0] = float(oy);
            values[1] = float(oy + h);
        } else {
            // The full frame is needed even for the y values, since width contributes to the
            // height of a turned frame: the 40 by 20 frame at (0, 0) turned a quarter answers -10
            // and 30.
            const Corners c = turnedCorners(GetOriginX(), oy, GetSizeX(), h, angle);
            values[0] = float(*std::min_element(c.y, c.y + 4));
            values[1] = float(*std::max_element(c.y, c.y + 4));
        }
    }
    return 2;
}

int CFTComponent::getXSnapArrayTo(float* values) const
{
    // The same lines serve for snapping from and snapping to. The call is virtual, so a subclass
    // that overrides the From version changes both.
    return getXSnapArrayFrom(values);
}

int CFTComponent::getYSnapArrayTo(float* values) const
{
    return getYSnapArrayFrom(values);
}

float CFTComponent::getMinSnapXFrom() const
{
    // The rectangle holds the unturned frame, so the angle has to be passed along with it.
    return outliningRect(GetNSBoundRect(), GetAngle()).origin.x;
}

float CFTComponent::getMaxSnapXFrom() const
{
    const NSRect r = outliningRect(GetNSBoundRect(), GetAngle());
    return r.origin.x + r.size.width;
}

float CFTComponent::getMinSnapYFrom() const
{
    return outliningRect(GetNSBoundRect(), GetAngle()).origin.y;
}

float CFTComponent::getMaxSnapYFrom() const
{
    const NSRect r = outliningRect(GetNSBoundRect(), GetAngle());
    return r.origin.y + r.size.height;
}

float CFTComponent::getMinSnapXTo() const
{
    return getMinSnapXFrom();
}

float CFTComponent::getMaxSnapXTo() const
{
    return getMaxSnapXFrom();
}

float CFTComponent::getMinSnapYTo() const
{
    return getMinSnapYFrom();
}

float CFTComponent::getMaxSnapYTo() const
{
    return getMaxSnapYFrom();
}

// ---- Copying and archiving --------------------------------------------------

void CFTComponent::Copy(const CFTComponent* other)
{
    // Copying from null leaves this object as it was. Flips, inset and wrap type are not taken
    // over from the other object.
    if (!other)
        return;
    // The frame passes through the single-precision rectangle on purpose.
    SetNSBoundRect(other->GetNSBoundRect());
    SetAngle(other->GetAngle());
    mbHasShadow = other->HasShadow();
    m_gradientAngle = other->GetGradientAngle();
    m_gradientOffset = other->GetGradientOffset();
    m_gradientRadialAngle = other->GetGradientRadialAngle();
    m_gradientRadialOffset = other->GetGradientRadialOffset();
    // Goes through the setter because the field holds 100 times what the getter answers: a radius
    // of 0.5 must be stored as 50.
    SetGradientRadius(other->GetGradientRadius());
    m_gradientWidth = other->GetGradientWidth();
    // With the other's shadow off, this object keeps its own shadow settings, merely switched off.
    if (mbHasShadow)
        mShadow.copy(other->GetShadow());
    // Colour, width and style are written to the fields, because SetStrokeColor, SetLineWidth and
    // SetLineStyle would each switch the outline on. Whether it is on comes from the other object
    // below.
    if (const CDDColor* c = other->GetStrokeColor())
        mOutlineColor = *c;
    mOutlinePen.mWidth = other->GetStrokeWidth();
    mOutlinePen.mStyle = other->GetLineStyle();
    mbHasOutline = other->IsStroked();
    SetFilled(other->IsFilled());
    m_fillType = other->GetFillingType();
    if (const CDDColor* c = other->GetFillColor())
        SetFillColor(c);
    // Comes after the fill colour on purpose to know: the two setters pass their colour to each
    // other, so this later call has the last word on the shared colour, while each side keeps its
    // own opacity.
    if (const CDDColor* c = other->GetFirstGradientFillColor())
        SetFirstGradientFillColor(c);
    if (const CDDColor* c = other->GetSecondGradientFillColor())
        m_secondGradientColor = *c;
}

// ---- Identity ---------------------------------------------------------------

compType CFTComponent::getType() const
{
    return ctAbstract;
}

void CFTComponent::setType(compType) { }

int CFTComponent::getClassID() const
{
    return ciAbstractComponent;
}

// ---- Frame ------------------------------------------------------------------

void CFTComponent::SetOrigin(double x, double y)
{
    mdOriginX = x;
    mdOriginY = y;
    // The wrap outline is built in page coordinates, so even a plain move makes it stale.
    invalidateCaches();
}

double CFTComponent::GetOriginX() const
{
    return mdOriginX;
}

double CFTComponent::GetOriginY() const
{
    return mdOriginY;
}

// Width and height are changed in place for the caller. With origin x 100 and width -30, the
// horizontal flip toggles, the origin moves to 70 and the width becomes 30, so the frame covers
// the same span.
void CFTComponent::mirrorNegativeSize(double& width, double& height)
{
    if (width < 0.0) {
        setFlipX(!IsFlipX());
        // The shift needs the width while it is still negative; negating first would move the
        // origin the wrong way.
        SetOrigin(GetOriginX() + width, GetOriginY());
        width = -width;
    }
    if (height < 0.0) {
        setFlipY(!IsFlipY());
        SetOrigin(GetOriginX(), GetOriginY() + height);
        height = -height;
    }
}

void CFTComponent::SetSize(double width, double height)
{
    // Must run before the fields are written, so that they receive the positive sizes. It may move
    // the origin and toggle flips as well.
    mirrorNegativeSize(width, height);
    mdSizeX = width;
    mdSizeY = height;
    invalidateCaches();
}

double CFTComponent::GetSizeX() const
{
    return mdSizeX;
}

double CFTComponent::GetSizeY() const
{
    return mdSizeY;
}

bool CFTComponent::canRotate() const
{
    return true;
}

double CFTComponent::GetAngle() const
{
    return mdAngle;
}

void CFTComponent::SetAngle(double angle)
{
    // Not a number has no direction: it would spread into every frame
    // computation and into the archive, so it changes nothing.
    if (std::isnan(angle))
        return;
    // Folds the angle into -pi to pi; values already in that range, both ends included, stay
    // untouched. For 3pi/2 the quotient is 1.25, its fraction 0.25, and the result -pi/2.
    if (angle < -kPi || angle > kPi) {
        double whole = 0.0;
        double f = std::modf((angle + kPi) / (2.0 * kPi), &whole);
        // An odd multiple of pi falls on the seam, where pi and -pi mean the same direction; the
        // sign of the input decides, so 3pi becomes pi and -3pi becomes -pi. Infinite input also
        // lands here, as modf gives it a zero fraction.
        if (f == 0.0) {
            angle = whole > 0.0 ? kPi : -kPi;
        } else {
            // modf keeps the sign of its argument. For -3pi/2 the fraction is -0.25, raised to
            // 0.75, which gives pi/2.
            if (f < 0.0)
                f += 1.0;
            angle = 2.0 * kPi * f - kPi;
        }
    }
    // Setting the same angle again keeps the cached wrap outline.
    if (angle != GetAngle()) {
        mdAngle = angle;
        // The shadow image holds the unturned silhouette: only the wrap
        // outline depends on the angle.
        mbIsLastPathValid = false;
    }
}

bool CFTComponent::canFlipX() const
{
    return true;
}

bool CFTComponent::IsFlipX() const
{
    return _flipX;
}

void CFTComponent::setFlipX(bool flag)
{
    _flipX = flag;
    // The shadow image holds the unmirrored silhouette.
    mbIsLastPathValid = false;
}

bool CFTComponent::canFlipY() const
{
    return true;
}

bool CFTComponent::IsFlipY() const
{
    return _flipY;
}

void CFTComponent::setFlipY(bool flag)
{
    _flipY = flag;
    // The flips are handed to the wrapping path when it is built, so a path made earlier no longer
    // fits.
    mbIsLastPathValid = false;
}

double CFTComponent::GetAngleByDegrees() const
{
    return GetAngle() * 180.0 / kPi;
}

void CFTComponent::SetAngleByDegrees(double degrees)
{
    // SetAngle folds the value, so 270 degrees reads back as -90.
    SetAngle(kPi * degrees / 180.0);
}

NSRect CFTComponent::GetNSBoundRect() const
{
    return NSMakeRect(GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY());
}

void CFTComponent::SetNSBoundRect(const NSRect& rect)
{
    // The origin goes first because SetSize may move it: a negative width shifts the origin just
    // set. In the other order that shift would be overwritten.
    SetOrigin(rect.origin.x, rect.origin.y);
    SetSize(rect.size.width, rect.size.height);
}

// The frame as it stood when StartOperation last recorded it; all zero before the first operation.
NSRect CFTComponent::GetNSLastRect() const
{
    return NSMakeRect(mdLastOriginX, mdLastOriginY, mdLastSizeX, mdLastSizeY);
}

double CFTComponent::GetLastAngle() const
{
    return mdLastAngle;
}

bool CFTComponent::IsOperating() const
{
    return mbIsOperating;
}

int CFTComponent::GetLastOperDot() const
{
    return mLastOperDot;
}

void CFTComponent::GetDrawRect(double* x1, double* y1, double* x2, double* y2, bool, bool unrotated) const
{
    const double ox = GetOriginX();
    const double oy = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    double minX = ox, minY = oy, maxX = ox + w, maxY = oy + h;
    // The unrotated flag asks for the plain frame even when the object is turned; otherwise the
    // answer is the upright box around the turned corners.
    if (mdAngle != 0.0 && !unrotated) {
        const Corners c = turnedCorners(ox, oy, w, h, GetAngle());
        minX = *std::min_element(c.x, c.x + 4);
        maxX = *std::max_element(c.x, c.x + 4);
        minY = *std::min_element(c.y, c.y + 4);
        maxY = *std::max_element(c.y, c.y + 4);
    }
    // Each result is optional: a null pointer skips that value.
    if (x1)
        *x1 = minX;
    if (y1)
        *y1 = minY;
    if (x2)
        *x2 = maxX;
    if (y2)
        *y2 = maxY;
}

void CFTComponent::GetDotCoord(int dot, double* x, double* y) const
{
    // Column code (bits 4 and 8) and row code (bits 1 and 2) give the exact
    // position of every handle, side handles included.
    const double ox = GetOriginX();
    const double oy = GetOriginY();
    double px = ox;
    double py = oy;
    // The handle number is column plus row: columns 4, 8 and 12 are origin x, middle and far x,
    // rows 1, 2 and 3 are origin y, middle and far y. So 5 is the origin corner, 15 the one
    // opposite, and 14 the middle of the far x side. Missing bits count as the origin side.
    switch (dot & 12) {
    case 8:
        px = ox + GetSizeX() * 0.5;
        break;
    case 12:
        px = ox + GetSizeX();
        break;
    default:
        break;
    }
    switch (dot & 3) {
    case 2:
        py = oy + GetSizeY() * 0.5;
        break;
    case 3:
        py = oy + GetSizeY();
        break;
    default:
        break;
    }
    // Turning needs both coordinates, so the result is turned only when both pointers are given. A
    // caller asking for just one gets the coordinate on the unturned frame.
    if (x && y && mdAngle != 0.0)
        rotatePoint(&px, &py, GetAngle(), ox + GetSizeX() * 0.5, oy + GetSizeY() * 0.5);
    if (x)
        *x = px;
    if (y)
        *y = py;
}

bool CFTComponent::comparePositionByX(const CFTComponent* a, const CFTComponent* b)
{
    // Both pointers must be non-null. The strict comparison makes equal origins equivalent, as
    // std::sort requires.
    return a->GetOriginX() < b->GetOriginX();
}

bool CFTComponent::comparePositionByY(const CFTComponent* a, const CFTComponent* b)
{
    return a->GetOriginY() < b->GetOriginY();
}

bool CFTComponent::nearerToTopLeftCorner(const CFTComponent* a, const CFTComponent* b)
{
    // An object without geometry of its own (a linked text, whose frames
    // have it) answers not-a-number and counts as standing at (0, 0), so
    // the order stays a strict one.
    const auto key = [](const CFTComponent* c) {
        const double sum = c->GetOriginX() + c->GetOriginY();
        return std::isnan(sum) ? 0.0 : sum;
    };
    return key(a) < key(b);
}

// ---- Transforms -------------------------------------------------------------

void CFTComponent::Move(double dx, double dy, const CFTACoreView*)
{
    SetOrigin(GetOriginX() + dx, GetOriginY() + dy);
}

void CFTComponent::updateCoordWithVector(double dx, double dy)
{
    SetOrigin(GetOriginX() + dx, GetOriginY() + dy);
}

void CFTComponent::ResizeWithGroupSize(double oldX, double oldY, double oldWidth, double oldHeight, double newX,
    double newY, double newWidth, double newHeight)
{
    // A frame without extent along an axis has no scale factor there: that
    // axis keeps its size instead of being divided by zero.
    const double sx = oldWidth != 0.0 ? newWidth / oldWidth : 1.0;
    const double sy = oldHeight != 0.0 ? newHeight / oldHeight : 1.0;
    const std::vector<CFTComponent*> self { this };
    // Scaling is anchored at the old group origin, so the translation after it only has to carry
    // that one point to the new origin.
    FTScalePointsOfComponents(self, sx, sy, FTMakePoint(oldX, oldY));
    FTTranslatePointsOfComponents(self, newX - oldX, newY - oldY);
}

void CFTComponent::Rotate(double delta, double cx, double cy)
{
    // A positive delta lowers the angle, and the position below is turned by -delta to match, so
    // the object spins and travels in the same direction.
    double a = GetAngle() - delta;
    if (a < -kPi)
        a += 2.0 * kPi;
    if (a > kPi)
        a -= 2.0 * kPi;
    SetAngle(a);

    double x5 = 0.0, y5 = 0.0, x15 = 0.0, y15 = 0.0;
    // Read after SetAngle, so these are two opposite corners at the new angle. Their midpoint is
    // the frame's centre, which turning in place does not move.
    GetDotCoord(5, &x5, &y5);
    GetDotCoord(15, &x15, &y15);
    const double mx = (x5 + x15) * 0.5;
    const double my = (y5 + y15) * 0.5;
    double nx = mx;
    double ny = my;
    // When the pivot is the centre itself, the object only turns in place and the centre needs no
    // moving.
    if (std::abs(cx - mx) > 1e-5 || std::abs(cy - my) > 1e-5)
        rotatePoint(&nx, &ny, -delta, cx, cy);

    // The origin is stored unturned. The turned corner is therefore carried along with the centre
    // and then turned back about the new centre. A 40 by 20 frame at (0, 0) turned by pi about (0,
    // 10) moves its centre from (20, 10) to (-20, 10), and its origin becomes (-40, 0).
    double px = x5 + (nx - mx);
    double py = y5 + (ny - my);
    rotatePoint(&px, &py, -GetAngle(), nx, ny);
    SetOrigin(px, py);
}

// Changes the distance between the frame's centre and (cx, cy) by delta, along the line joining
// them; a positive delta moves the object away. With the centre at (0, 0), the point at (100, 0)
// and delta 10, t is 90, x changes by -100 + 90, and the distance becomes 110.
void CFTComponent::ChangeObjectRadius(double delta, double cx, double cy)
{
    double x5 = 0.0, y5 = 0.0, x15 = 0.0, y15 = 0.0;
    GetDotCoord(5, &x5, &y5);
    GetDotCoord(15, &x15, &y15);
    const double dx = cx - (x5 + x15) * 0.5;
    const double dy = cy - (y5 + y15) * 0.5;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double t = length - delta;
    // Below a distance of 0.001 there is no usable direction and the division is avoided; the
    // object then moves by about -delta on both axes.
    double sx = t;
    double sy = t;
    if (length > 0.001) {
        sx = dx * t / length;
        sy = dy * t / length;
    }
    SetOrigin(GetOriginX() - dx + sx, GetOriginY() - dy + sy);
}

void CFTComponent::updateCoordWithKoeff(double kx, double ky, double, double)
{
    // Without an angle the frame's sides lie along the axes, so origin and size scale directly.
    if (mdAngle == 0.0) {
        SetOrigin(GetOriginX() * kx, GetOriginY() * ky);
        SetSize(GetSizeX() * kx, GetSizeY() * ky);
    } else {
        const double angle = GetAngle();
        const double ox = GetOriginX();
        const double oy = GetOriginY();
        const double cx = ox + GetSizeX() * 0.5;
        const double cy = oy + GetSizeY() * 0.5;
        // Two opposite corners are put where they really stand on the page, scaled there, and
        // turned back about the scaled centre to give a new unturned frame with the same angle. A
        // 40 by 20 frame turned a quarter and scaled by 2 in x only becomes 40 by 40, because its
        // height lies along x.
        double x1 = ox, y1 = oy;
        double x2 = ox + GetSizeX(), y2 = oy + GetSizeY();
        rotatePoint(&x1, &y1, angle, cx, cy);
        rotatePoint(&x2, &y2, angle, cx, cy);
        x1 *= kx;
        y1 *= ky;
        x2 *= kx;
        y2 *= ky;
        rotatePoint(&x1, &y1, -angle, kx * cx, ky * cy);
        rotatePoint(&x2, &y2, -angle, kx * cx, ky * cy);
        // The origin has to be set first, as the size is measured from it.
        SetOrigin(x1, y1);
        SetSize(x2 - GetOriginX(), y2 - GetOriginY());
        // Neither side may end below 1. The SetSize before has already turned negative sides into
        // flips, so the limit acts on positive lengths.
        SetSize(std::max(GetSizeX(), 1.0), std::max(GetSizeY(), 1.0));
    }
    mbIsLastPathValid = false;
}

bool CFTComponent::updatePositionToFitSize(double, double, bool)
{
    return false;
}

void CFTComponent::setDimensionX(unsigned) { }

void CFTComponent::setDimensionY(unsigned) { }

unsigned CFTComponent::getDimensionX() const
{
    return 3;
}

unsigned CFTComponent::getDimensionY() const
{
    return 3;
}

// ---- Drawing ----------------------------------------------------------------

void CFTComponent::Draw(CDDDrawer*, bool, const CFTComponentsInterface*, bool, bool, bool) { }

void CFTComponent::DrawWithBleeds(CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, double, double,
    double, double, double, bool highlighted, bool flag5, bool)
{
    // The bleed and the rectangle have no effect here. Draw is virtual, so a subclass that draws
    // the same with and without bleeds needs to override only that.
    Draw(drawer, flag, container, highlighted, flag5, false);
}

void CFTComponent::DrawSelected(
    CDDDrawer* drawer, bool flag, const CFTComponentsInterface* container, bool highlighted, bool flag5)
{
    Draw(drawer, flag, container, highlighted, flag5, false);
}

void CFTComponent::DrawInPlace(double, double, double, double, CDDDrawer*, bool, const CFTACoreView*) { }

std::vector<NSRect> CFTComponent::selectionHandleSquares(double side) const
{
    // Half a side back from the handle, so that each square is centred on it.
    const double o = -0.5 * side;
    const double ox = GetOriginX();
    const double oy = GetOriginY();
    const double w = GetSizeX();
    const double h = GetSizeY();
    std::vector<NSRect> squares;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The centre of the frame has no handle. The rest come column by column along x, each
            // from origin y to far y.
            if (i == 1 && j == 1)
                continue;
            double px = ox + i * w * 0.5;
            double py = oy + j * h * 0.5;
            // Only the handle's position turns with the frame; the squares themselves stay
            // upright.
            if (mdAngle != 0.0)
                rotatePoint(&px, &py, GetAngle(), ox + w * 0.5, oy + h * 0.5);
            squares.push_back(NSMakeRect(px + o, py + o, side, side));
        }
    }
    return squares;
}

void CFTComponent::DrawSelection(CDDDrawer* drawer, const CFTACoreView*)
{
    if (!drawer)
        return;
    // 4.5 device units at every zoom: the drawer carries the view's scale.
    // Crop handles are the picture's, which asks the view for them.
    const double scale = std::isfinite(drawer->mdScale) && drawer->mdScale > 0.0 ? drawer->mdScale : 1.0;
    // At scale 2 the side is 2.25 page units, which shows as 4.5 on the device. A scale that is
    // zero, negative or not finite counts as 1.
    for (const NSRect& r : selectionHandleSquares(4.5 / scale))
        drawer->DrawDot(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void CFTComponent::scaleOriginByAlignment(double kx, double ky, int alignment)
{
    // Writes the fields directly, so unlike SetOrigin it marks no cache stale. The size is left
    // alone.
    mdOriginY *= ky;
    switch (alignment) {
    case taRight:
        // With kx 2, origin 10 and width 30, the right edge goes from 40 to 80 and the origin to
        // 50. Centred, the middle goes from 25 to 50 and the origin to 35; left-aligned, the
        // origin goes to 20.
        mdOriginX = kx * (mdOriginX + mdSizeX) - mdSizeX;
        break;
    case taCenter:
        mdOriginX = kx * (mdOriginX + mdSizeX / 2) - mdSizeX / 2;
        break;
    default:
        mdOriginX *= kx;
        break;
    }
}

void CFTComponent::DrawShadow(CDDDrawer* drawer, const CFTComponentsInterface* container)
{
    // The shadow is made by drawing the component itself, so without the mbShadowPass test that
    // drawing would ask for a shadow again, without end.
    if (drawer && HasShadow() && !drawer->mbShadowPass)
        mShadow.draw(this, drawer, container);
}

void CFTComponent::MakeBleedCompatible(double bleed, double left, double top, double width, double height)
{
    // Edges within the catch distance of the trim rectangle are stretched out
    // to the bleed line; every comparison reads the current frame.
    constexpr double kCatch = 0.2;
    const double right = left + width;
    const double bottom = top + height;
    // The comparisons are strict, so an edge already on the bleed line stays. With left 0, bleed
    // 9, origin x 0.1 and width 50, the width becomes 59.1 and the origin -9, leaving the far edge
    // at 50.1.
    if (left - bleed < GetOriginX() && GetOriginX() < left + kCatch) {
        // The size is extended before the origin moves, since the added length is measured from
        // the old origin.
        SetSize(GetSizeX() + GetOriginX() - (left - bleed), GetSizeY());
        SetOrigin(left - bleed, GetOriginY());
    }
    if (top - bleed < GetOriginY() && GetOriginY() < top + kCatch) {
        SetSize(GetSizeX(), GetSizeY() + GetOriginY() - (top - bleed));
        SetOrigin(GetOriginX(), top - bleed);
    }
    // The far edges need only a new size. The steps above left them in place, so this test sees
    // them where they were.
    if (right - kCatch < GetOriginX() + GetSizeX() && GetOriginX() + GetSizeX() < right + bleed)
        SetSize(right + bleed - GetOriginX(), GetSizeY());
    if (bottom - kCatch < GetOriginY() + GetSizeY() && GetOriginY() + GetSizeY() < bottom + bleed)
        SetSize(GetSizeX(), bottom + bleed - GetOriginY());
}

// ---- Fill -------------------------------------------------------------------

bool CFTComponent::canFill() const
{
    return false;
}

bool CFTComponent::IsFilled() const
{
    return false;
}

// The base stores no fill switch, so the SetFilled call in Copy takes effect only for subclasses
// that override it.
void CFTComponent::SetFilled(bool) { }

fillType CFTComponent::GetFillingType() const
{
    return m_fillType;
}

void CFTComponent::SetFillingType(fillType type)
{
    m_fillType = type;
    invalidateShadow();
}

std::set<fillType> CFTComponent::supportedFillingType() const
{
    return { fiSolid };
}

const CDDColor* CFTComponent::GetFillColor() const
{
    return &mColor;
}

void CFTComponent::SetFillColor(const CDDColor* color)
{
    // The fill colour and the first gradient colour move together, each
    // keeping its own opacity; the call back into this setter finds the
    // colour equal and ends the exchange.
    if (!color || mColor == *color)
        return;
    // Must be stored before the partner is set. Otherwise the call back would find a different
    // colour and the two setters would keep calling each other.
    mColor = *color;
    CDDColor partner(*color);
    const CDDColor* first = GetFirstGradientFillColor();
    // Setting the fill to red at 0.3 while the gradient colour has 0.8 gives a gradient red at
    // 0.8; the call back then offers red at 0.3, which is already stored.
    partner.setOpacity(first ? first->getOpacity() : 1.0f);
    SetFirstGradientFillColor(&partner);
}

float CFTComponent::GetOpacity() const
{
    return mColor.getOpacity();
}

void CFTComponent::SetOpacity(float opacity)
{
    // Changes the fill's opacity alone; the first gradient colour keeps its own.
    mColor.setOpacity(opacity);
    invalidateShadow();
}

void* CFTComponent::GetFillingPicture() const
{
    return nullptr;
}

bool CFTComponent::SetFillingPicture(void*, const CDDString&)
{
    return false;
}

void CFTComponent::SetFillingStyle(fillingMode) { }

fillingMode CFTComponent::GetFillingStyle() const
{
    return fmCover;
}

void CFTComponent::SetTileScale(float) { }

float CFTComponent::GetTileScale() const
{
    return 1.0f;
}

CFTComponent* CFTComponent::GetFTFillingPicture() const
{
    return nullptr;
}

void CFTComponent::SetFTFillingPicture(void*) { }

// ---- Gradient ---------------------------------------------------------------

const CDDColor* CFTComponent::GetFirstGradientFillColor() const
{
    return &m_firstGradientColor;
}

const CDDColor* CFTComponent::GetSecondGradientFillColor() const
{
    return &m_secondGradientColor;
}

void CFTComponent::SetFirstGradientFillColor(const CDDColor* color)
{
    if (!color || m_firstGradientColor == *color)
        return;
    m_firstGradientColor = *color;
    CDDColor partner(*color);
    const CDDColor* fill = GetFillColor();
    partner.setOpacity(fill ? fill->getOpacity() : 0.5f);
    SetFillColor(&partner);
}

void CFTComponent::SetSecondGradientFillColor(const CDDColor* color)
{
    // The second gradient colour has no partner: it never touches the fill, and null is ignored.
    if (color)
        m_secondGradientColor = *color;
}

double CFTComponent::GetGradientAngle() const
{
    return m_gradientAngle;
}

void CFTComponent::SetGradientAngle(double angle)
{
    // Stored as given, without the folding that SetAngle applies to the frame's angle.
    m_gradientAngle = angle;
}

double CFTComponent::GetGradientRadialAngle() const
{
    return m_gradientRadialAngle;
}

void CFTComponent::SetGradientRadialAngle(double angle)
{
    m_gradientRadialAngle = angle;
}

double CFTComponent::GetGradientOffset() const
{
    return m_gradientOffset;
}

void CFTComponent::SetGradientOffset(double offset)
{
    m_gradientOffset = offset;
}

double CFTComponent::GetGradientRadialOffset() const
{
    return m_gradientRadialOffset;
}

void CFTComponent::SetGradientRadialOffset(double offset)
{
    m_gradientRadialOffset = offset;
}

double CFTComponent::GetGradientWidth() const
{
    return m_gradientWidth;
}

void CFTComponent::SetGradientWidth(double width)
{
    m_gradientWidth = width;
}

double CFTComponent::GetGradientRadius() const
{
    // The initial field value of 50 therefore reads as 0.5.
    return m_gradientRadius / 100.0;
}

void CFTComponent::SetGradientRadius(double radius)
{
    m_gradientRadius = 100.0 * radius;
}

// ---- Outline ----------------------------------------------------------------

bool CFTComponent::canStrok() const
{
    return true;
}

bool CFTComponent::IsStroked() const
{
    return mbHasOutline;
}

void CFTComponent::SetStroked(bool flag)
{
    mbHasOutline = flag;
    invalidateShadow();
}

const CDDColor* CFTComponent::GetStrokeColor() const
{
    return &mOutlineColor;
}

void CFTComponent::SetStrokeColor(const CDDColor* color)
{
    if (!color)
        return;
    mOutlineColor = *color;
    // An outline that appears changes the silhouette.
    if (!mbHasOutline)
        invalidateShadow();
    // Choosing a colour also switches the outline on, as choosing a width or style does. To change
    // these without showing the outline, the fields must be written directly.
    mbHasOutline = true;
}

float CFTComponent::GetStrokeWidth() const
{
    return float(mOutlinePen.mWidth);
}

void CFTComponent::SetLineWidth(double width)
{
    // Has to be tested before the flag is set below, or an outline that newly appears would go
    // unnoticed.
    if (!mbHasOutline)
        invalidateShadow();
    mbHasOutline = true;
    mOutlinePen.mWidth = width;
}

lineStyle CFTComponent::GetLineStyle() const
{
    return lineStyle(mOutlinePen.mStyle);
}

void CFTComponent::SetLineStyle(lineStyle style)
{
    mbHasOutline = true;
    mOutlinePen.mStyle = style;
    invalidateShadow();
}

const CDDPen* CFTComponent::GetPen() const
{
    return &mOutlinePen;
}

CDDPen* CFTComponent::GetPen()
{
    // The caller can change the pen through this pointer without the setters, so neither the
    // outline flag nor the shadow follows.
    return &mOutlinePen;
}

// ---- Drop shadow ------------------------------------------------------------

bool CFTComponent::CanHaveShadow() const
{
    return true;
}

bool CFTComponent::HasShadow() const
{
    return mbHasShadow;
}

void CFTComponent::SetHasShadow(bool flag)
{
    invalidateShadow();
    mbHasShadow = flag;
}

const CDDShadow* CFTComponent::GetShadow() const
{
    // Never null, even with the shadow off: HasShadow tells whether it is shown.
    return &mShadow;
}

double CFTComponent::GetShadowOffsetDistance() const
{
    return mShadow.getDistance();
}

void CFTComponent::SetShadowOffsetDistance(double distance)
{
    // Unlike the outline setters, the shadow settings do not switch the shadow on; that is left to
    // SetHasShadow.
    mShadow.setDistance(distance);
}

double CFTComponent::GetShadowOffsetAngle() const
{
    return mShadow.getAngle();
}

void CFTComponent::SetShadowOffsetAngle(double angle)
{
    mShadow.setAngle(angle);
}

double CFTComponent::GetShadowBlurRadius() const
{
    return mShadow.getShadowBlurRadius();
}

void CFTComponent::SetShadowBlurRadius(double radius)
{
    mShadow.setShadowBlurRadius(radius);
}

void CFTComponent::SetShadowColor(const CDDColor* color)
{
    mShadow.setShadowColor(color);
}

const CDDColor* CFTComponent::GetShadowColor() const
{
    return mShadow.getShadowColor();
}

double CFTComponent::GetShadowOffsetX() const
{
    return mShadow.getShadowOffsetX();
}

double CFTComponent::GetShadowOffsetY() const
{
    return mShadow.getShadowOffsetY();
}

void CFTComponent::SetShadowOffset(double dx, double dy)
{
    mShadow.setShadowOffset(dx, dy);
}

// ---- Text-wrap outline ------------------------------------------------------

double CFTComponent::GetInset() const
{
    // While a path exists its value is answered; the field serves before the first path is built.
    return mLastPath ? mLastPath->getInset() : mdInset;
}

void CFTComponent::SetInset(double inset)
{
    // Both places are written: the existing path so that GetInset answers the new value at once,
    // the field so that the next path is built with it.
    if (mLastPath)
        mLastPath->setInset(inset);
    mbIsLastPathValid = false;
    mdInset = inset;
}

textWrap CFTComponent::GetWrapType() const
{
    return mLastPath ? mLastPath->getWrapType() : mTextWrapType;
}

void CFTComponent::SetWrapType(textWrap type)
{
    if (mLastPath)
        mLastPath->setWrapType(type);
    mTextWrapType = type;
    mbIsLastPathValid = false;
}

bool CFTComponent::IsConvex() const
{
    return true;
}

QPainterPath CFTComponent::GetPath(CDDDrawer*)
{
    // The unrotated frame as the drawing service's rectangle outline.
    return CDDDrawer::PathRect(GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY());
}

std::vector<CDDWrappingPath*> CFTComponent::GetPathForTextWrap(CDDDrawer* drawer)
{
    if (!mbIsLastPathValid || !mLastPath) {
        // Destroys the old path, so pointers handed out by earlier calls end here. Callers must
        // fetch them again after any change that marks the outline stale.
        mLastPath.reset();
        // GetPath delivers the unturned outline; angle and flips are passed separately, which is
        // why changing any of them calls for a new path.
        mLastPath
            = std::make_unique<CDDWrappingPath>(GetPath(drawer), mTextWrapType, mdInset, mdAngle, IsFlipX(), IsFlipY());
        mbIsLastPathValid = true;
    }
    return { mLastPath.get() };
}

// ---- Operation bookkeeping and responding components ------------------------

void CFTComponent::StartOperation(operMode mode, const CFTACoreView*, int, int dot)
{
    // Other modes record nothing and leave IsOperating as it was.
    if (mode != omPressedObject && mode != omPressedHandle && mode != omCreating && mode != omResizing)
        return;
    mbIsOperating = true;
    // Keeps the starting frame and angle, which GetNSLastRect and GetLastAngle answer while the
    // live frame changes.
    mdLastOriginX = GetOriginX();
    mdLastOriginY = GetOriginY();
    mdLastSizeX = GetSizeX();
    mdLastSizeY = GetSizeY();
    mdLastAngle = GetAngle();
    mbIsLastPathValid = false;
    mLastOperDot = dot;
}

void CFTComponent::EndOperation(operMode)
{
    // Only the flag is cleared: the starting frame, angle and handle can still be read afterwards.
    mbIsOperating = false;
}

float CFTComponent::GetFontSize() const
{
    const QFont* font = GetFont(nullptr);
    // No font gives 0. Qt answers -1 for a font whose size was set in pixels, and that value is
    // passed on.
    return font ? float(font->pointSizeF()) : 0.0f;
}

std::vector<CFTComponent*> CFTComponent::GetRespondingComponents(ft_situation)
{
    // A plain object answers for itself alone; a subclass can name other objects in its place.
    return { this };
}

std::vector<CFTComponent*> CFTComponent::GetRespondingComponentsFromComponents(
    const std::vector<CFTComponent*>& list, ft_situation situation)
{
    std::vector<CFTComponent*> result;
    for (CFTComponent* c : list) {
        if (!c)
            continue;
        // The answers are joined in list order. Null entries are skipped, and an object named
        // twice appears twice.
        const std::vector<CFTComponent*> part = c->GetRespondingComponents(situation);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

void CFTComponent::snapshotObject()
{
    // Kept apart from the fields of StartOperation, so an operation in between does not overwrite
    // the snapshot. Angle and flips are not part of it.
    _dSnapshotOriginX = GetOriginX();
    _dSnapshotOriginY = GetOriginY();
    _dSnapshotSizeX = GetSizeX();
    _dSnapshotSizeY = GetSizeY();
}

void CFTComponent::restoreObject()
{
    // Without an earlier snapshot the stored values are zero, and the frame becomes an empty one
    // at (0, 0).
    SetOrigin(_dSnapshotOriginX, _dSnapshotOriginY);
    SetSize(_dSnapshotSizeX, _dSnapshotSizeY);
}
