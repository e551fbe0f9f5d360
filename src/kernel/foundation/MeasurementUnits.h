#pragma once

#include <QList>
#include <QString>

// The units in which lengths are shown and typed. Inside the kernel every
// length is in points (1/72 inch). Stored as an integer.
enum cardUnits : int {
    muMillimeters = 0,
    muInches = 1,
    muPoints = 2,
    muFieldPoints = 3,   // a second point unit: the internal unit of number fields; it has no name
    muCentimeters = 4
};

constexpr int kMeasurementUnitsCount = 5;

// The inch in points and in millimetres.
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

// The millimetre in points, in two precisions that are both in use and must
// not be swapped for each other: they differ from the eighth digit on, which
// moves computed coordinates and the lengths written to files.
// - kPointsPerMillimetre is 72 / 25.4 rounded to single precision
//   (2.8346457481384277), the factor of the unit texts of the resources and
//   of the fold lines and surface outlines of design elements.
// - kPointsPerMillimetreExact is 72 / 25.4 in double precision
//   (2.834645669291339), the factor of the unit conversion table, which
//   converts the values shown and typed in the interface.
// Points go back to millimetres by kMillimetresPerPoint, 25.4 / 72 in double
// precision (0.35277777777777775): the table's points row, the fold lines
// read from the format files and the millimetre forms of paper and label
// layouts.
constexpr double kPointsPerMillimetreExact = kPointsPerInch / kMillimetresPerInch;
constexpr double kPointsPerMillimetre = double(float(kPointsPerMillimetreExact));
constexpr double kMillimetresPerPoint = kMillimetresPerInch / kPointsPerInch;
static_assert(kPointsPerMillimetre == 2.8346457481384277);
static_assert(kPointsPerMillimetreExact == 2.834645669291339);
static_assert(kMillimetresPerPoint == 0.35277777777777775);

// [from][to]: a value in unit `from` times the entry is the value in unit `to`.
extern const double measurementUnitsConversionMatrix[kMeasurementUnitsCount][kMeasurementUnitsCount];

// [unit][0] the long name, [unit][1] the short name; null for the unnamed unit.
extern const char* const nameOfMeasurementUnitsArray[kMeasurementUnitsCount][2];

// [unit]: the bleed-size stepper values, in table order.
extern const float stepperBleedsSizeVsMeasurementUnits[kMeasurementUnitsCount][3];

// The bleed-size stepper values of one unit, in table order.
struct BleedsStepperValues {
    float first = 0.0f;
    float second = 0.0f;
    float third = 0.0f;
};

// A unit as a ruler shows it.
struct RulerUnitDescription {
    QString name;
    QString abbreviation;
    float pointsPerUnit = 0.0f;
    QList<float> stepUpCycle;
    QList<float> stepDownCycle;
};

// `value` (taken as a float) converted from one unit to another, in double.
// A unit outside 0..4 converts by the factor 1.
double SizeToSize(float value, int from, int to);

// How many of the unit make one point; 1 for a unit outside 0..4.
double convertDotToMeasurementUnits(int units);

// The long name, or the short one when `shortName` is non-zero; a null string
// for the unnamed unit 3 and for a unit outside 0..4.
QString nameOfMeasurementUnit(int units, int shortName);

// The unit's row of the stepper table; zeros for a unit outside 0..4.
BleedsStepperValues stepperBleedsSize(int units);

// The units a ruler offers beyond its own: millimetres.
QList<RulerUnitDescription> registerNewMeasurementUnits();

// A length in points read from a resource value such as "12.5" (millimetres)
// or "2in" (inches): the leading number, in millimetres unless a lower-case
// 'i' appears anywhere in the first 255 characters. Reports the unit
// (0 millimetres, 1 inches) through `units` when it is given.
float GetFloatFromCFStringWithUnits(const QString& text, int* units);
