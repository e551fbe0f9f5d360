/*
 * Checks how lengths are read from text, how sizes convert between units, and what the units are
 * called and stepped by. Points are the common measure: text is turned into points, and the
 * conversion table is held against each unit's size in points. EXPECT_EQ on a floating-point value
 * demands the exact bits, while EXPECT_FLOAT_EQ and EXPECT_DOUBLE_EQ allow a difference of four
 * units in the last place.
 */
#include "kernel/foundation/MeasurementUnits.h"

#include <gtest/gtest.h>

TEST(MeasurementUnits, ReadingLengthsWithUnits)
{
    struct Case {
        const char* text;
        float points;
        int unit;
    };
    // The expected lengths are built from the factor as a float, so its exact value is pinned
    // before the table relies on it.
    const float mm = float(72 / 25.4);
    ASSERT_EQ(double(mm), 2.8346457481384277);
    const Case cases[] = {
        {"12.5", 35.4330711f, 0},
        {"2in", 144.0f, 1},
        {"2 in", 144.0f, 1},
        {"2IN", 5.6692915f, 0},  // only a lower-case i means inches
        {"5 mils", 360.0f, 1},   // an i after the number's end counts too
        {"120mm", 120 * mm, 0},
        {"-3.5", -3.5f * mm, 0},
        {".5in", 36.0f, 1},
        {"1.2.3", float(1.2 * double(mm)), 0},
        {"1-2", mm, 0},
        {" 12", 0.0f, 0},        // the number stops at its first character
        {"in 2", 0.0f, 1},
        {"--5", 0.0f, 0},
        {"-", 0.0f, 0},
        {"", 0.0f, 0},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a call that leaves the unit unwritten fails below.
        int unit = -1;
        EXPECT_FLOAT_EQ(GetFloatFromCFStringWithUnits(QString::fromUtf8(c.text), &unit), c.points) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
    // The unit pointer may be null; the text's unit must still be applied.
    EXPECT_FLOAT_EQ(GetFloatFromCFStringWithUnits(QStringLiteral("2in"), nullptr), 144.0f);

    // Only the first 255 characters are read.
    int unit = -1;
    // The 1 and 254 spaces fill all 255 characters, so the i falls just outside and the 1 counts
    // as a millimetre.
    EXPECT_FLOAT_EQ(GetFloatFromCFStringWithUnits(QStringLiteral("1") + QString(254, QLatin1Char(' ')) + "in", &unit),
        mm);
    EXPECT_EQ(unit, 0);
    // With one space fewer the i is character 255. Only the n is cut off, and the i alone makes it
    // inches.
    EXPECT_FLOAT_EQ(GetFloatFromCFStringWithUnits(QStringLiteral("1") + QString(253, QLatin1Char(' ')) + "in", &unit),
        72.0f);
    EXPECT_EQ(unit, 1);
}

TEST(MeasurementUnits, ConversionTable)
{
    EXPECT_DOUBLE_EQ(SizeToSize(1, muMillimeters, muCentimeters), 0.1);
    EXPECT_DOUBLE_EQ(SizeToSize(1, muCentimeters, muMillimeters), 10.0);
    EXPECT_EQ(SizeToSize(0.1f, muInches, muPoints), double(0.1f) * 72); // the value passes as a float
    EXPECT_EQ(SizeToSize(2, muInches, 9), 2.0);                          // no such unit

    // Every entry is the ratio of the two units' sizes in points, and a
    // conversion there and back is the identity.
    const double pointsPerUnit[kMeasurementUnitsCount] = {72 / 25.4, 72, 1, 1, 720 / 25.4};
    for (int from = 0; from < kMeasurementUnitsCount; ++from)
        for (int to = 0; to < kMeasurementUnitsCount; ++to) {
            // Rows are the unit converted from, columns the unit converted to: row 4, column 1 is
            // (720 / 25.4) / 72, about 0.3937.
            EXPECT_DOUBLE_EQ(measurementUnitsConversionMatrix[from][to], pointsPerUnit[from] / pointsPerUnit[to])
                << from << " to " << to;
            EXPECT_DOUBLE_EQ(measurementUnitsConversionMatrix[from][to] * measurementUnitsConversionMatrix[to][from],
                1.0);
        }
    EXPECT_EQ(measurementUnitsConversionMatrix[0][2], 2.834645669291339);
    EXPECT_EQ(measurementUnitsConversionMatrix[2][0], 0.35277777777777775);
    EXPECT_EQ(measurementUnitsConversionMatrix[4][1], 0.39370078740157477);

    // The size of one point in the given unit: 25.4 / 72 in millimetres and a tenth of that in
    // centimetres.
    EXPECT_EQ(convertDotToMeasurementUnits(muMillimeters), 0.35277777777777775);
    EXPECT_EQ(convertDotToMeasurementUnits(muCentimeters), 0.035277777777777776);
    EXPECT_EQ(convertDotToMeasurementUnits(muFieldPoints), 1.0);
}

TEST(MeasurementUnits, NamesAndSteppers)
{
    EXPECT_EQ(nameOfMeasurementUnit(muMillimeters, 0), QStringLiteral("Millimeters"));
    EXPECT_EQ(nameOfMeasurementUnit(muMillimeters, 1), QStringLiteral("mm"));
    // Zero asks for the full name; 5 gives the abbreviation just as 1 does.
    EXPECT_EQ(nameOfMeasurementUnit(muInches, 5), QStringLiteral("in"));
    EXPECT_EQ(nameOfMeasurementUnit(muPoints, 0), QStringLiteral("Points"));
    EXPECT_EQ(nameOfMeasurementUnit(muCentimeters, 1), QStringLiteral("cm"));
    // A null string is stricter than an empty one, so returning "" here would fail.
    EXPECT_TRUE(nameOfMeasurementUnit(muFieldPoints, 0).isNull());
    EXPECT_TRUE(nameOfMeasurementUnit(muFieldPoints, 1).isNull());
    EXPECT_TRUE(nameOfMeasurementUnit(-1, 0).isNull());

    const BleedsStepperValues inches = stepperBleedsSize(muInches);
    EXPECT_EQ(inches.first, 0.125f);
    EXPECT_EQ(inches.second, 0.125f);
    EXPECT_EQ(inches.third, 59.0f);
    EXPECT_EQ(stepperBleedsSize(muCentimeters).third, 30.0f);
    EXPECT_EQ(stepperBleedsSize(muFieldPoints).third, 0.0f);
    // A number that is no unit gives a zero step.
    EXPECT_EQ(stepperBleedsSize(12).first, 0.0f);

    const QList<RulerUnitDescription> rulerUnits = registerNewMeasurementUnits();
    ASSERT_EQ(rulerUnits.size(), 1);
    EXPECT_EQ(rulerUnits[0].name, QStringLiteral("Millimeters"));
    EXPECT_EQ(rulerUnits[0].abbreviation, QStringLiteral("mm"));
    EXPECT_EQ(rulerUnits[0].pointsPerUnit, float(2.834645669291339));
    EXPECT_EQ(rulerUnits[0].stepUpCycle, (QList<float>{10.0f, 5.0f}));
    EXPECT_EQ(rulerUnits[0].stepDownCycle, (QList<float>{0.5f}));
}
