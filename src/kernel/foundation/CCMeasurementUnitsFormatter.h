// The formatter of length fields: points inside, the user's measurement
// unit on screen ("25.4 mm", "1.000 in", "72.0 pt", "2.54 cm"). It follows
// the unit preference while it lives: on "MeasurememtUnitsChangedNotify"
// it takes the new unit's pattern and factor and asks its control to draw
// the value again (the value in points stays).
#pragma once

#include "kernel/foundation/CCNumberFormatter.h"
#include "kernel/foundation/MeasurementUnits.h"

class CCMeasurementUnitsFormatter : public CCNumberFormatter {
public:
    // In the environment's current measurement units.
    CCMeasurementUnitsFormatter();
    explicit CCMeasurementUnitsFormatter(int units);
    ~CCMeasurementUnitsFormatter() override;

    int units() const { return mUnits; }
    // Pattern and factor for the units: 0 "0.0 mm", 1 "0.000 in",
    // 2 "0.0 pt", 3 "0.0 " (no name), 4 "0.00 cm"; the factor converts one
    // point into the unit. Units outside 0..4 leave the pattern empty and
    // the factor 1. Then the change handler redraws the control.
    void changeMeasuremetUnits(int units);

    // The pattern of a unit as above.
    static QString formatForUnits(int units);

private:
    int mUnits = muPoints;
    quint64 mObserver = 0;
};
