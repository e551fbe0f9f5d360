// The stored printer calibrations.
#include "formats/CCDCalibrationOffsets.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"

#include <QVariantMap>

#include <cmath>

namespace {

QString xKey(bool direct)
{
    return direct ? QStringLiteral("xd") : QStringLiteral("x");
}

QString yKey(bool direct)
{
    return direct ? QStringLiteral("yd") : QStringLiteral("y");
}

constexpr double kSlowLow = 0.5;
constexpr double kSlowHigh = 5.0;
constexpr double kSlowStep = 10.0;
constexpr double kChangePerStep = 0.25;

} // namespace

QPointF CCDCalibrationOffsets::load(const QString& printer, bool directPrinting)
{
    const QVariantMap all = UserDefaults::dictionaryForKey(CAEnvironment::calibrationDictionaryKey);
    const QVariantMap entry = all.value(printer).toMap();
    // Only x decides whether the pair exists; a missing y beside a stored x reads as 0.
    if (!entry.contains(xKey(directPrinting)))
        return {};
    return QPointF(entry.value(xKey(directPrinting)).toFloat(), entry.value(yKey(directPrinting)).toFloat());
}

void CCDCalibrationOffsets::save(const QString& printer, bool directPrinting, QPointF offset)
{
    if (printer.isEmpty())
        return;
    // The whole dictionary is read, changed and written back, because it is stored under a single
    // key. A printer without an entry starts from an empty map.
    QVariantMap all = UserDefaults::dictionaryForKey(CAEnvironment::calibrationDictionaryKey);
    QVariantMap entry = all.value(printer).toMap();
    entry.insert(xKey(directPrinting), float(offset.x()));
    entry.insert(yKey(directPrinting), float(offset.y()));
    all.insert(printer, entry);
    UserDefaults::setObject(CAEnvironment::calibrationDictionaryKey, all);
    UserDefaults::synchronize();
}

double CCDCalibrationOffsets::dragChange(double d)
{
    // Without this a slow movement would be lost: 3 / 10 rounds to 0, but raised to 10 it gives a
    // change of −0.25.
    if (std::abs(d) > kSlowLow && std::abs(d) < kSlowHigh)
        d = d > 0.0 ? kSlowStep : -kSlowStep;
    // The sign is reversed: d = −24 rounds to −2 steps and yields +0.5. A movement of 0.5 or less
    // rounds to zero.
    return -kChangePerStep * std::round(d / kSlowStep);
}
