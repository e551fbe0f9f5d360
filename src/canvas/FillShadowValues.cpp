// The Fill & Shadow pane's value conversions and outline-pattern samples.
#include "canvas/FillShadowValues.h"

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace FillShadowValues {

namespace {

// The width of slider position 1; each further position doubles it.
constexpr double kSmallestSliderWidth = 0.25;
// A shadow angle this close to straight right shows as 0.
constexpr double kShadowAngleZero = 0.000001;

} // namespace

// Converts widths and angles between kernel units and the pane's controls, and renders the line
// pattern samples. The two slider functions undo each other at whole positions within the slider's
// range.
double lineWidthForSliderPosition(int position)
{
    return std::pow(2.0, position - 1) * kSmallestSliderWidth;
}

int sliderPositionForLineWidth(double width, int minimum, int maximum)
{
    // Written as a negation so that NaN, which fails every comparison, also ends up at the
    // minimum.
    if (!(width > 0) || !std::isfinite(width))
        return minimum;
    const double position = std::round(std::log2(width / kSmallestSliderWidth)) + 1;
    // Clamping happens in double, before the cast, so the int conversion only sees a value within
    // the limits; minimum must not exceed maximum.
    return int(std::clamp(position, double(minimum), double(maximum)));
}

double shadowAngleShown(double storedRadians)
{
    double a = M_PI / 2 - storedRadians;
    // Without this tolerance, a rounding error just below zero would gain a full turn and show as
    // 360 instead of 0.
    if (std::fabs(a) < kShadowAngleZero)
        a = 0;
    else if (a <= 0)
        a += 2 * M_PI;
    return a * 180.0 / M_PI;
}

double gradientAngleShown(double storedTurns)
{
    return storedTurns * 360.0;
}

QImage getImageWithLineStyle(int style)
{
    QImage image(kLineStyleImageWidth, kLineStyleImageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CDDDrawer drawer(false);
    drawer.setPainter(&painter);
    CDDPen pen;
    pen.mWidth = 1.0;
    pen.mStyle = style;
    const CDDColor black(QColor(Qt::black));
    drawer.StrokeLine(0, kLineStyleImageLineY, kLineStyleImageWidth, kLineStyleImageLineY, &black, &pen, 0.0);
    return image;
}

} // namespace FillShadowValues
