// The degree format, drawn and read by the field formatters.
#include "kernel/foundation/AngleFormatter.h"

#include "kernel/foundation/CCAngleFormatter.h"

namespace {
const QChar kDegreeSign(0x00B0);

const CCNumberFormatter& degrees()
{
    // Built on first use and kept for the rest of the run, so all AngleFormatter objects share one
    // formatter.
    static const std::unique_ptr<CCNumberFormatter> formatter = CCAngleFormatter::degreesFormatter();
    return *formatter;
}
} // namespace

QString AngleFormatter::format()
{
    return QStringLiteral("0.0") + kDegreeSign;
}

QString AngleFormatter::stringForValue(double value) const
{
    return degrees().stringForObjectValue(value);
}

std::optional<double> AngleFormatter::valueForString(const QString& text) const
{
    QVariant value;
    if (!degrees().getObjectValue(text, &value, nullptr) || !value.isValid())
        return std::nullopt;
    return value.toDouble();
}
