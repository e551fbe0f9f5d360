// The radian angle formatter and the degree formatter.
#include "kernel/foundation/CCAngleFormatter.h"

#include "kernel/foundation/AngleFormatter.h"

#include <cmath>

CCAngleFormatter::CCAngleFormatter()
{
    setFormat(AngleFormatter::format());
}

// The limits are set on the formatter itself, in degrees, whereas the radian formatter supplies
// them through its overrides.
std::unique_ptr<CCNumberFormatter> CCAngleFormatter::degreesFormatter()
{
    auto formatter = std::make_unique<CCNumberFormatter>();
    formatter->setFormat(AngleFormatter::format());
    formatter->setMinimum(AngleFormatter::minimum);
    formatter->setMaximum(AngleFormatter::maximum);
    return formatter;
}

double CCAngleFormatter::toDisplay(double radians) const
{
    const double degrees = radians * 180.0 / M_PI;
    // One added turn is enough for angles down to -2π.
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double CCAngleFormatter::toDocument(double degrees) const
{
    // The strict comparison keeps 180 positive, while 180.1 becomes -179.9 before conversion.
    return (degrees > 180.0 ? degrees - 360.0 : degrees) * M_PI / 180.0;
}

std::optional<double> CCAngleFormatter::displayMinimum() const
{
    return AngleFormatter::minimum;
}

std::optional<double> CCAngleFormatter::displayMaximum() const
{
    return AngleFormatter::maximum;
}
