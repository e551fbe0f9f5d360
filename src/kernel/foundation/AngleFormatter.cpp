#include "kernel/foundation/AngleFormatter.h"

#include <QLocale>

namespace {
const QChar kDegreeSign(0x00B0);
}

QString AngleFormatter::format()
{
    return QStringLiteral("0.0") + kDegreeSign;
}

QString AngleFormatter::stringForValue(double degrees) const
{
    return QLocale().toString(degrees, 'f', 1) + kDegreeSign;
}

std::optional<double> AngleFormatter::valueForString(const QString& text) const
{
    QString number = text.trimmed();
    if (number.endsWith(kDegreeSign))
        number.chop(1);
    bool ok = false;
    const double value = QLocale().toDouble(number.trimmed(), &ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}
