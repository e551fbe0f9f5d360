/*
 * Converts lengths between the display units, supplies unit names and stepper values, and reads
 * lengths from resource text. The conversions and lookups index constant tables by unit number; a
 * number passed in is range-checked first, so an unknown unit gets a neutral answer instead of a
 * read outside the table. The text reader works apart from the conversion table: it splits off the
 * leading number and multiplies it by its own factor to points.
 */
#include "kernel/foundation/MeasurementUnits.h"

#include <QByteArray>

namespace {

bool isUnit(int units)
{
    return units >= 0 && units < kMeasurementUnitsCount;
}

// The longest resource value that is read; the rest is ignored.
constexpr qsizetype kMaxUnitsTextLength = 255;

bool isNumberCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// The standard decimal reading of the start of a run of digits, points and
// minus signs: an optional sign, digits, an optional point and digits.
// Anything after that is ignored; no number at all reads as 0.
double leadingDecimal(const QByteArray& run)
{
    qsizetype end = 0;
    if (end < run.size() && run.at(end) == '-')
        ++end;
    // Digits on both sides of the point are counted, so "-.5" is a number while "-" or "." alone
    // is not.
    qsizetype digits = 0;
    while (end < run.size() && run.at(end) >= '0' && run.at(end) <= '9') {
        ++end;
        ++digits;
    }
    if (end < run.size() && run.at(end) == '.') {
        ++end;
        while (end < run.size() && run.at(end) >= '0' && run.at(end) <= '9') {
            ++end;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    bool ok = false;
    // Only the accepted prefix is converted: for "1-2" that is "1", for "1.2.3" it is "1.2".
    const double value = run.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

// Rows and columns are indexed by the cardUnits values, so their order must match the enum. Units
// 2 and 3 have equal rows and equal columns because both are points. For example, 2 inches to
// centimetres is 2 * [1][4] = 5.08.
const double measurementUnitsConversionMatrix[kMeasurementUnitsCount][kMeasurementUnitsCount] = {
    { 1, 0.03937007874015748, kPointsPerMillimetreExact, kPointsPerMillimetreExact, 0.1 },
    { 25.4, 1, 72, 72, 2.54 },
    { kMillimetresPerPoint, 0.013888888888888888, 1, 1, 0.035277777777777776 },
    { kMillimetresPerPoint, 0.013888888888888888, 1, 1, 0.035277777777777776 },
    { 10, 0.39370078740157477, 28.346456692913385, 28.346456692913385, 1 },
};

const char* const nameOfMeasurementUnitsArray[kMeasurementUnitsCount][2] = {
    {"Millimeters", "mm"},
    {"Inches", "in"},
    {"Points", "pt"},
    {nullptr, nullptr},
    {"Centimeters", "cm"},
};

const float stepperBleedsSizeVsMeasurementUnits[kMeasurementUnitsCount][3] = {
    {1.0f, 1.0f, 650.0f},
    {0.125f, 0.125f, 59.0f},
    {1.0f, 1.0f, 2000.0f},
    {0.0f, 0.0f, 0.0f},
    {0.25f, 0.25f, 30.0f},
};

double SizeToSize(float value, int from, int to)
{
    if (!isUnit(from) || !isUnit(to))
        return value;
    return double(value) * measurementUnitsConversionMatrix[from][to];
}

double convertDotToMeasurementUnits(int units)
{
    return isUnit(units) ? measurementUnitsConversionMatrix[muPoints][units] : 1.0;
}

QString nameOfMeasurementUnit(int units, int shortName)
{
    if (!isUnit(units))
        return {};
    // Unit 3 passes the range check but has null names, hence the second test below.
    const char* name = nameOfMeasurementUnitsArray[units][shortName != 0 ? 1 : 0];
    return name ? QString::fromLatin1(name) : QString();
}

BleedsStepperValues stepperBleedsSize(int units)
{
    if (!isUnit(units))
        return {};
    const float* row = stepperBleedsSizeVsMeasurementUnits[units];
    return {row[0], row[1], row[2]};
}

QList<RulerUnitDescription> registerNewMeasurementUnits()
{
    RulerUnitDescription millimeters;
    millimeters.name = QStringLiteral("Millimeters");
    millimeters.abbreviation = QStringLiteral("mm");
    millimeters.pointsPerUnit = float(measurementUnitsConversionMatrix[muMillimeters][muPoints]);
    millimeters.stepUpCycle = {10.0f, 5.0f};
    millimeters.stepDownCycle = {0.5f};
    return {millimeters};
}

float GetFloatFromCFStringWithUnits(const QString& text, int* units)
{
    int unit = muMillimeters;
    // The single-precision factor, not the table's: "12.5" gives about 35.433 points.
    float factor = float(kPointsPerMillimetre);

    // The number runs from the start up to the first character that is not a
    // digit, point or minus; a lower-case 'i' anywhere means inches.
    const QString limited = text.left(kMaxUnitsTextLength);
    QByteArray number;
    bool numberEnded = false;
    for (QChar c : limited) {
        if (isNumberCharacter(c)) {
            // Digits after the first other character are dropped, but the scan goes on to look for
            // the 'i': "1,5 in" reads as 1 inch, 72 points.
            if (!numberEnded)
                number.append(char(c.unicode()));
            continue;
        }
        numberEnded = true;
        if (c == QLatin1Char('i')) {
            unit = muInches;
            factor = 72.0f;
        }
    }

    if (units)
        *units = unit;
    return float(leadingDecimal(number) * double(factor));
}
