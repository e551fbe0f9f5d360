/*
 * Keeps a shadow's Cartesian and polar offsets in agreement and decides when its cached silhouette
 * goes stale. The angle and distance setters convert their pair to an offset and pass it to
 * setShadowOffset, which alone writes dx and dy and derives the polar form again. Blur, colour and
 * assignment go past that path and invalidate the cache instead.
 */
#include "kernel/foundation/CDDShadow.h"

#include "kernel/foundation/FTGeometry.h"

#include <cmath>
#include <numbers>

namespace {

// Calibrated white 0.5.
CDDColor defaultShadowColor()
{
    return CDDColor(0.5f, 0.5f, 0.5f, 1.0f);
}

// Below this a change of length is taken as rounding, not as a new distance.
constexpr double kDistanceTolerance = 1e-7;

} // namespace

CDDShadow::CDDShadow()
{
    // The distance is still 0 here, so the offset stays zero and just the angle is remembered;
    // setDistance then turns it into (10, −10).
    setAngle(-std::numbers::pi / 4.0);
    setDistance(std::hypot(10.0, 10.0));
    setShadowBlurRadius(10.0);
    const CDDColor grey = defaultShadowColor();
    setShadowColor(&grey);
}

CDDShadow::CDDShadow(double dx, double dy, double blur, const CDDColor* color)
{
    setShadowOffset(dx, dy);
    setShadowBlurRadius(blur);
    const CDDColor grey = defaultShadowColor();
    setShadowColor(color ? color : &grey);
}

CDDShadow::CDDShadow(const PlatformShadow& shadow)
    : mShadow(shadow)
    , mShadowColor(shadow.color.isValid() ? &shadow.color : nullptr)
{
    // The platform shadow has no polar form, so this derives it from the copied offset.
    setShadowOffset(shadow.offsetX, shadow.offsetY);
}

CDDShadow::CDDShadow(const CDDShadow& other)
{
    assign(other);
}

CDDShadow::~CDDShadow() = default;

CDDShadow& CDDShadow::operator=(const CDDShadow& other)
{
    assign(other);
    return *this;
}

void CDDShadow::copy(const CDDShadow* other)
{
    if (other)
        assign(*other);
}

void CDDShadow::assign(const CDDShadow& other)
{
    if (this != &other) {
        mShadow = other.mShadow;
        mShadowColor = other.mShadowColor;
        mAngle = other.mAngle;
        mDistance = other.mDistance;
    }
    // Runs for self-assignment too, which then merely forces the silhouette to be remade.
    mIsCacheValid = false;
    mPlacement.clear();
}

double CDDShadow::getDistance() const
{
    return mDistance;
}

double CDDShadow::getAngle() const
{
    return mAngle;
}

CDDColor* CDDShadow::getShadowColor()
{
    return &mShadowColor;
}

const CDDColor* CDDShadow::getShadowColor() const
{
    return &mShadowColor;
}

double CDDShadow::getShadowOffsetX() const
{
    return mShadow.offsetX;
}

double CDDShadow::getShadowOffsetY() const
{
    return mShadow.offsetY;
}

double CDDShadow::getShadowBlurRadius() const
{
    return mShadow.blurRadius;
}

const PlatformShadow& CDDShadow::getPlatformShadow() const
{
    return mShadow;
}

void CDDShadow::setShadowOffset(double dx, double dy)
{
    const FTPolarPoint polar = convertPoint(FTPoint{dx, dy});
    // setDistance comes back through here after a conversion each way; the tolerance keeps the
    // exact value given instead of a rounded neighbour.
    if (std::fabs(mDistance - polar.radius) > kDistanceTolerance)
        mDistance = polar.radius;
    if (mDistance != 0.0)
        mAngle = polar.angle;
    // The offset is stored as float while angle and distance stay double, so repeated turns do not
    // build up float rounding.
    mShadow.offsetX = float(dx);
    mShadow.offsetY = float(dy);
}

void CDDShadow::setAngle(const double& a)
{
    mAngle = a;
    const FTPoint offset = convertPoint(FTPolarPoint{mAngle, mDistance});
    setShadowOffset(offset.x, offset.y);
}

void CDDShadow::setDistance(const double& d)
{
    mDistance = d;
    const FTPoint offset = convertPoint(FTPolarPoint{mAngle, mDistance});
    setShadowOffset(offset.x, offset.y);
}

void CDDShadow::setShadowBlurRadius(double r)
{
    mShadow.blurRadius = float(r);
    mIsCacheValid = false;
    mPlacement.clear();
}

void CDDShadow::setShadowColor(const CDDColor* color)
{
    if (!color)
        return;
    const QColor* data = color->getData();
    // A colour without data is stored as an invalid QColor.
    mShadow.color = data ? *data : QColor();
    mShadowColor = *color;
    mIsCacheValid = false;
    mPlacement.clear();
}
