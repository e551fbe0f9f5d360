// The field formatters: display factor, unit patterns, limits, the unit
// preference followed at run time, percent, points and angles.
#include "kernel/foundation/AngleFormatter.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CCAngleFormatter.h"
#include "kernel/foundation/CCMeasurementUnitsFormatter.h"
#include "kernel/foundation/CCPercentFormatter.h"
#include "kernel/foundation/CCPointsFormatter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The unit preference lives in the one shared environment and the default locale is global to the
// process, so the fixture sets both back after each test. Tests may change the units freely.
class NumberFormattersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to be read before the test body changes the units, or TearDown would put back
        // the wrong ones.
        saved = CAEnvironment::sharedEnvironment().measurementUnits();
        // The expected texts use a decimal point, which a default locale taken from the machine
        // might not.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        CAEnvironment::sharedEnvironment().setMeasurementUnits(saved);
        QLocale::setDefault(QLocale::system());
    }

    // The document value of a text, or NaN when the formatter refuses it.
    static double parsed(const CCNumberFormatter& formatter, const QString& text, QString* error = nullptr)
    {
        QVariant value;
        if (!formatter.getObjectValue(text, &value, error))
            return std::nan("");
        // An accepted text without a number answers -12345, so it cannot be mistaken for a
        // refusal, which is NaN, or for a real 0.
        return value.isValid() ? value.toDouble() : -12345.0;
    }

    // The initial value is only a placeholder, as SetUp overwrites it before each test.
    cardUnits saved = muPoints;
};

TEST_F(NumberFormattersTest, LengthIsShownInEachUnitAndKeptInPoints)
{
    struct Case {
        int units;
        const char* text;
    };
    // 72 points are exactly 25.4 mm, 1 in and 2.54 cm, so no digits are lost at the decimals each
    // pattern shows. Field points have no unit name, and their text ends in the pattern's bare
    // space.
    for (const Case& c : { Case { muMillimeters, "25.4 mm" }, Case { muInches, "1.000 in" },
             Case { muPoints, "72.0 pt" }, Case { muCentimeters, "2.54 cm" }, Case { muFieldPoints, "72.0 " } }) {
        CCMeasurementUnitsFormatter formatter(c.units);
        EXPECT_EQ(formatter.stringForObjectValue(72.0), QString::fromLatin1(c.text)) << c.units;
        // The text shown reads back as the same points.
        EXPECT_NEAR(parsed(formatter, formatter.stringForObjectValue(72.0)), 72.0, 0.05) << c.units;
    }
    CCMeasurementUnitsFormatter millimetres(muMillimeters);
    // The unit may be left out, or written with or without the space; 10 mm are 10 * 72 / 25.4
    // points each time.
    EXPECT_NEAR(parsed(millimetres, "10"), 28.3465, 1e-4);
    EXPECT_NEAR(parsed(millimetres, "10 mm"), 28.3465, 1e-4);
    EXPECT_NEAR(parsed(millimetres, "10mm"), 28.3465, 1e-4);
    // Units outside the table: no pattern, factor 1.
    CCMeasurementUnitsFormatter unknown(9);
    EXPECT_EQ(unknown.format(), QString());
    EXPECT_DOUBLE_EQ(unknown.factor(), 1.0);
}

TEST_F(NumberFormattersTest, UnitChangeRedrawsTheControlWithTheSamePoints)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    environment.setMeasurementUnits(muMillimeters);
    // Built without a unit, the formatter follows the environment's preference, unlike the ones
    // above that are given a fixed unit.
    CCMeasurementUnitsFormatter formatter;
    const double points = 72.0;
    QString shown = formatter.stringForObjectValue(points);
    int redraws = 0;
    // The handler stands in for a control that redraws itself. It holds references to this test's
    // locals, so it must not run once the body has ended; TearDown sets the units again after
    // that.
    formatter.setChangeHandler([&] {
        ++redraws;
        shown = formatter.stringForObjectValue(points);
    });
    EXPECT_EQ(shown, "25.4 mm");
    environment.setMeasurementUnits(muInches);
    // The handler runs inside setMeasurementUnits, once for the change, so the new text is there
    // as soon as the call returns.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(shown, "1.000 in");
    environment.setMeasurementUnits(muPoints);
    EXPECT_EQ(shown, "72.0 pt");
}

TEST_F(NumberFormattersTest, LimitsKeepTheirMeaningAcrossUnits)
{
    CAEnvironment& environment = CAEnvironment::sharedEnvironment();
    environment.setMeasurementUnits(muPoints);
    CCMeasurementUnitsFormatter formatter;
    // The limits are given while the units are points, where the shown number and the stored one
    // are the same. The later changes of unit tell whether they are still 0 and 72 points.
    formatter.setMinimum(0.0);
    formatter.setMaximum(72.0);
    EXPECT_DOUBLE_EQ(parsed(formatter, "72"), 72.0);
    EXPECT_TRUE(std::isnan(parsed(formatter, "72.5")));
    environment.setMeasurementUnits(muInches);
    // 72 points are one inch: 1 is the largest text, 72 inches are refused.
    EXPECT_NEAR(parsed(formatter, "1.000"), 72.0, 1e-9);
    QString error;
    EXPECT_TRUE(std::isnan(parsed(formatter, "72", &error)));
    // The message shows the limits through the unit's own pattern, so 72 points read as 1.000 in.
    EXPECT_EQ(error, "Enter a number from 0.000 in to 1.000 in.");
    environment.setMeasurementUnits(muMillimeters);
    EXPECT_TRUE(std::isnan(parsed(formatter, "-0.1")));
    EXPECT_DOUBLE_EQ(parsed(formatter, "0"), 0.0);
}

TEST_F(NumberFormattersTest, RefusedAndEmptyTexts)
{
    CCPercentFormatter percent;
    QString error;
    // The limits are on the stored fraction, 0 to 1, and 150 stands for 1.5.
    EXPECT_TRUE(std::isnan(parsed(percent, "150", &error)));
    EXPECT_EQ(error, "Enter a number from 0% to 100%.");
    EXPECT_TRUE(std::isnan(parsed(percent, "abc", &error)));
    // An empty text is no number: accepted, nothing to apply.
    QVariant value = 3.0;
    // The value starts as 3.0, so finding it invalid afterwards proves that it was cleared and not
    // just left alone.
    EXPECT_TRUE(percent.getObjectValue("  ", &value, nullptr));
    EXPECT_FALSE(value.isValid());

    CCPointsFormatter points;
    EXPECT_TRUE(std::isnan(parsed(points, "-1", &error)));
    // With only one limit set the message names that one alone: "at least" for a minimum, "at
    // most" for a maximum.
    EXPECT_EQ(error, "Enter a number of at least 0.0 pt.");
    CCNumberFormatter plain;
    plain.setMaximum(5.0);
    EXPECT_TRUE(std::isnan(parsed(plain, "6", &error)));
    EXPECT_EQ(error, "Enter a number of at most 5.");
}

TEST_F(NumberFormattersTest, PercentAndPoints)
{
    CCPercentFormatter percent;
    EXPECT_EQ(percent.stringForObjectValue(0.5), "50%");
    EXPECT_DOUBLE_EQ(parsed(percent, "25"), 0.25);
    // The percent sign is optional in the text, and either way the number is divided by 100.
    EXPECT_DOUBLE_EQ(parsed(percent, "25%"), 0.25);
    EXPECT_DOUBLE_EQ(parsed(percent, "100"), 1.0);
    CCPointsFormatter points;
    EXPECT_EQ(points.stringForObjectValue(12.0), "12.0 pt");
    EXPECT_DOUBLE_EQ(parsed(points, "11.6"), 11.6);
    // Nothing to show for a mixed value or a NaN.
    EXPECT_EQ(points.stringForObjectValue(QVariant()), QString());
    EXPECT_EQ(points.stringForObjectValue(std::nan("")), QString());
}

TEST_F(NumberFormattersTest, FactorAppliesToValuesNotToTextsShown)
{
    CCNumberFormatter formatter;
    formatter.setFormat("0.00");
    formatter.setFactor(2.0);
    // The factor multiplies on the way out and divides on the way in: 1.25 shows as 2.50, and the
    // text 5 is stored as 2.5.
    EXPECT_EQ(formatter.stringForObjectValue(1.25), "2.50");
    EXPECT_DOUBLE_EQ(parsed(formatter, "5"), 2.5);
    // A value that is already a string passes through with neither factor nor pattern.
    EXPECT_EQ(formatter.stringForObjectValue(QString("as is")), "as is");
    // A negative zero is shown without its sign.
    EXPECT_EQ(formatter.stringForObjectValue(-0.001), "0.00");
}

TEST_F(NumberFormattersTest, AnglesInRadiansShowDegrees)
{
    CCAngleFormatter angle;
    const QString degree(QChar(0x00B0));
    // Negative angles are shown a full turn higher: -90 degrees becomes 270.
    EXPECT_EQ(angle.stringForObjectValue(-M_PI / 2), "270.0" + degree);
    EXPECT_EQ(angle.stringForObjectValue(M_PI), "180.0" + degree);
    // Reading goes the other way: a text above 180 comes back as a negative angle, 359.9 as -0.1
    // degrees, while 180 itself stays positive.
    EXPECT_NEAR(parsed(angle, "359.9"), -0.1 * M_PI / 180.0, 1e-12);
    EXPECT_NEAR(parsed(angle, "270" + degree), -M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(parsed(angle, "180"), M_PI);
    QString error;
    EXPECT_TRUE(std::isnan(parsed(angle, "360", &error)));
    // The range stops one shown step short of the full turn, so 360 is refused and not taken as 0.
    EXPECT_EQ(error, "Enter a number from 0.0" + degree + " to 359.9" + degree + ".");
    angle.setOffset(1.5);
    EXPECT_DOUBLE_EQ(angle.offset(), 1.5);
    // The offset is kept but does not move the text shown.
    EXPECT_EQ(angle.stringForObjectValue(0.0), "0.0" + degree);

    // The environment's format and the degree fields keep degrees on both
    // sides.
    const AngleFormatter& environment = CAEnvironment::sharedEnvironment().angleFormatter();
    EXPECT_EQ(environment.stringForValue(270.0), "270.0" + degree);
    EXPECT_DOUBLE_EQ(environment.valueForString("270").value(), 270.0);
    // A refused text gives an empty optional here, not an error text.
    EXPECT_FALSE(environment.valueForString("360").has_value());
    const auto degrees = CCAngleFormatter::degreesFormatter();
    // In degrees 270 stays 270; it is not turned into -90 as in the radian formatter.
    EXPECT_DOUBLE_EQ(parsed(*degrees, "270"), 270.0);
    EXPECT_TRUE(std::isnan(parsed(*degrees, "360")));
}

} // namespace
