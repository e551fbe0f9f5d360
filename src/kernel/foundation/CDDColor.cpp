/*
 * Holds an optional colour and hands it to a painter. Colours given as components pass through one
 * helper that limits them, while a QColor is taken over unchanged. Assignment and copying end in
 * setData, and readers get a pointer into the object, which stays valid only while the colour is
 * there.
 */
#include "kernel/foundation/CDDColor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Colour components outside 0..1 (and NaN) are taken as the nearest bound.
float unitRange(float v)
{
    // NaN needs its own test, since std::clamp would hand it back unchanged; it becomes 0.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

QColor calibratedRGB(float red, float green, float blue, float alpha)
{
    return QColor::fromRgbF(unitRange(red), unitRange(green), unitRange(blue), unitRange(alpha));
}

} // namespace

CDDColor::CDDColor()
    : mColor(QColor::fromRgbF(1.0f, 1.0f, 1.0f, 1.0f))
{
}

CDDColor::CDDColor(float red, float green, float blue, float alpha)
    : mColor(calibratedRGB(red, green, blue, alpha))
{
}

CDDColor::CDDColor(const QColor& color)
    : mColor(color)
{
}

CDDColor::CDDColor(const QColor* color)
{
    // A null pointer leaves the optional empty, which differs from the white of the default
    // constructor.
    if (color)
        mColor = *color;
}

CDDColor::CDDColor(const CDDColor& other) = default;

CDDColor::~CDDColor() = default;

CDDColor& CDDColor::operator=(const CDDColor& other)
{
    setData(other.getData());
    return *this;
}

bool CDDColor::operator==(const CDDColor& other) const
{
    return mColor == other.mColor;
}

bool CDDColor::operator!=(const CDDColor& other) const
{
    return !(*this == other);
}

const QColor* CDDColor::getData() const
{
    return mColor ? &*mColor : nullptr;
}

void CDDColor::setData(const QColor* color)
{
    // The pointer may be the one getData answered, as in self-assignment; two null pointers also
    // end here.
    if (color == getData())
        return;
    if (color)
        mColor = *color;
    else
        mColor.reset();
}

float CDDColor::getOpacity() const
{
    return mColor ? float(mColor->alphaF()) : 0.0f;
}

void CDDColor::setOpacity(float alpha)
{
    if (mColor)
        mColor->setAlphaF(unitRange(alpha));
}

void CDDColor::setRGBA(float red, float green, float blue, float alpha)
{
    mColor = calibratedRGB(red, green, blue, alpha);
}

void CDDColor::set(QPainter* context) const
{
    if (!context || !mColor)
        return;
    // The present pen is changed rather than replaced, so its width and style survive; the brush
    // becomes a solid one.
    QPen pen = context->pen();
    pen.setColor(*mColor);
    context->setPen(pen);
    context->setBrush(QBrush(*mColor));
}

void CDDColor::copy(const CDDColor* other)
{
    if (other)
        *this = *other;
}

CDDColor CDDColor::propertyLockedLayoutGuidelineColor()
{
    return CDDColor(0.0f, 0.0f, 1.0f, 1.0f);
}

CDDColor CDDColor::propertyUnlockedLayoutGuidelineColor()
{
    return CDDColor(0.0f, 0.0f, 1.0f, 1.0f);
}
