// The length formatter that follows the unit preference.
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"

#include "kernel/foundation/CAEnvironment.h"
#include "platform/NotificationCenter.h"

namespace {

// The spelling is part of the name, so whoever posts the notification must use the same string.
const QString kUnitsChanged = QStringLiteral("MeasurememtUnitsChangedNotify");

bool isUnit(int units)
{
    return units >= 0 && units < kMeasurementUnitsCount;
}

QString numberPattern(int units)
{
    switch (units) {
    case muInches:
        return QStringLiteral("0.000");
    case muCentimeters:
        return QStringLiteral("0.00");
    default:
        return QStringLiteral("0.0");
    }
}

} // namespace

CCMeasurementUnitsFormatter::CCMeasurementUnitsFormatter()
    : CCMeasurementUnitsFormatter(CAEnvironment::sharedEnvironment().measurementUnits())
{
}

// A formatter built with explicit units also follows later notifications. The callback captures
// this, so the object must stay at its address until the destructor removes the observer.
CCMeasurementUnitsFormatter::CCMeasurementUnitsFormatter(int units)
{
    changeMeasuremetUnits(units);
    mObserver = NotificationCenter::defaultCenter().observe(
        kUnitsChanged, QVariant(), [this](const Notification& note) { changeMeasuremetUnits(note.object.toInt()); });
}

CCMeasurementUnitsFormatter::~CCMeasurementUnitsFormatter()
{
    NotificationCenter::defaultCenter().remove(mObserver);
}

QString CCMeasurementUnitsFormatter::formatForUnits(int units)
{
    if (!isUnit(units))
        return QString();
    return QStringLiteral("%1 %2").arg(numberPattern(units), nameOfMeasurementUnit(units, 1));
}

// Pattern and factor are both set before formatChanged, because a redraw uses the two together.
// During construction no change handler is set yet, so that call does nothing.
void CCMeasurementUnitsFormatter::changeMeasuremetUnits(int units)
{
    mUnits = units;
    setFormat(formatForUnits(units));
    // The factor multiplies points: for inches, 72 points become 1.000.
    setFactor(isUnit(units) ? measurementUnitsConversionMatrix[muFieldPoints][units] : 1.0);
    formatChanged();
}
