// The print sheet's rules without a window: default bleeds, the bleed
// field's ranges, resolutions, LightScribe options and the Labelflash
// overwrite count and speed titles.

#include "print/FakeLabelflash.h"
#include "print/PrintTestSupport.h"

#include "kernel/foundation/MeasurementUnits.h"
#include "print/PrintSheetRules.h"

#include <gtest/gtest.h>

namespace R = PrintSheetRules;

// Pins the default bleed as half the smallest gap between labels, capped at 2.5 points. A null
// layout and a direct-to-disc layout both give 0.
TEST(PrintSheetRulesTest, DefaultBleedIsHalfTheSmallestGapAtMostTwoAndAHalfPoints)
{
    EXPECT_FLOAT_EQ(R::calculateBleedSizeWithPaperFormat(nullptr), 0.0f);
    // A single label has no neighbour to run into, so the cap of 2.5 applies.
    const auto one = makeLayout(QStringLiteral("One"), { 612, 792 }, { { 0, 10, 10, 100, 100 } });
    EXPECT_FLOAT_EQ(R::calculateBleedSizeWithPaperFormat(one.get()), 2.5f);
    // The first label spans x 10 to 110 and the second starts at 110, so the gap and the bleed are
    // 0.
    const auto touching = makeLayout(
        QStringLiteral("Touching"), { 612, 792 }, { { 0, 10, 10, 100, 100 }, { 0, 110, 10, 100, 100 } });
    EXPECT_FLOAT_EQ(R::calculateBleedSizeWithPaperFormat(touching.get()), 0.0f);
    // Here the gap is vertical: 113 − (10 + 100) = 3 points, and half of it, 1.5, is below the
    // cap.
    const auto apart = makeLayout(
        QStringLiteral("Apart"), { 612, 792 }, { { 0, 10, 10, 100, 100 }, { 0, 10, 113, 100, 100 } });
    EXPECT_FLOAT_EQ(R::calculateBleedSizeWithPaperFormat(apart.get()), 1.5f);
    const auto disc = makeLayout(QStringLiteral("Tray"), { 612, 792 }, { { 3, 200, 200, 340, 340 } }, true);
    EXPECT_FLOAT_EQ(R::calculateBleedSizeWithPaperFormat(disc.get()), 0.0f);
    // 14.173228 points are 5 mm: 5 × 72 / 25.4.
    EXPECT_FLOAT_EQ(R::plainPaperBleed, 14.173228f);
}

TEST(PrintSheetRulesTest, BleedFieldRangesAndResolutionsByTable)
{
    struct Case {
        int units;
        double step, maximum;
        const char* name;
    };
    // The maxima are nearly the same length in each unit: 100 mm is about 283.5 points and 3.9
    // inches are 280.8.
    for (const Case& c : { Case { muMillimeters, 1.0, 100.0, "mm" }, Case { muInches, 0.5, 3.9, "in" },
             Case { muPoints, 5.0, 280.0, "pt" } }) {
        const auto range = R::bleedFieldRange(c.units);
        ASSERT_TRUE(range) << c.name;
        EXPECT_DOUBLE_EQ(range->step, c.step);
        EXPECT_DOUBLE_EQ(range->maximum, c.maximum);
        EXPECT_EQ(range->unitName, QLatin1String(c.name));
    }
    // A unit outside the table yields an empty result, so callers have to test it before reading
    // the step or maximum.
    EXPECT_FALSE(R::bleedFieldRange(muCentimeters));
    // Resolutions are held between 150 and 600: zero and negative input rise to 150, 1000 falls to
    // 600, and 300 passes unchanged.
    for (auto [typed, printed] : { std::pair { 100, 150 }, { 0, 150 }, { 1000, 600 }, { 300, 300 }, { -5, 150 } })
        EXPECT_EQ(R::clampedResolution(typed), printed) << typed;
}

TEST(PrintSheetRulesTest, LightScribeModesAndQualities)
{
    EXPECT_EQ(R::lightScribeLabelMode(QStringLiteral("LightScribe Full Label")), 0);
    EXPECT_EQ(R::lightScribeLabelMode(QStringLiteral("LightScribe Title Label")), 1);
    EXPECT_EQ(R::lightScribeLabelMode(QStringLiteral("LightScribe Content Label")), 2);
    EXPECT_EQ(R::lightScribeLabelMode(QString()), 2);
    // The tag is mapped, not passed through: 1 stays 1, 2 becomes 0, and both 0 and −1 end at 2.
    EXPECT_EQ(R::lightScribeQuality(1), 1);
    EXPECT_EQ(R::lightScribeQuality(2), 0);
    EXPECT_EQ(R::lightScribeQuality(0), 2);
    EXPECT_EQ(R::lightScribeQuality(-1), 2);
}

TEST(PrintSheetRulesTest, LabelflashOverwriteCountByQualityAndModePage)
{
    FakeLabelflash drive;
    // The drive's own count 3 at speed 0.
    for (auto [tag, count] : { std::pair { 0, 3 }, { 1, 7 }, { 2, 12 }, { 7, 5 } })
        EXPECT_EQ(R::labelFlashOverwriteCount(drive, 0, tag), count) << tag;
    // Count 0: the mode page's formula r × 5 × v / d / 33000.
    drive.sledRes = 33000.0;
    // With r = 33000 and d = 5 the formula reduces to v, so the 2000 rpm of speed 1 must come back
    // as 2000 for tag 0, and fourfold for tag 2.
    drive.sledDiv = 5;
    drive.modes = { { 7875.0, 47.25 }, { 2000.0, 10.0 } };
    drive.overwrite = { 3, 0 };
    EXPECT_EQ(R::labelFlashOverwriteCount(drive, 1, 0), 2000);
    EXPECT_EQ(R::labelFlashOverwriteCount(drive, 1, 2), 8000);
    // At 225 rpm the formula gives no pass for tags 0 to 2.
    drive.sledRes = 100.0;
    // 100 × 5 × 225 / 8 / 33000 is about 0.43. Four times that would be 1.7, so the 0 expected for
    // tag 2 requires the cut to a whole number before the multiplication.
    drive.sledDiv = 8;
    drive.modes = { { 7875.0, 47.25 }, { 225.0, 22.5 } };
    for (int tag : { 0, 1, 2 })
        EXPECT_EQ(R::labelFlashOverwriteCount(drive, 1, tag), 0) << tag;
    EXPECT_EQ(R::spindleModeTitle({ 7875.0, 47.25 }), QStringLiteral("7875rpm/47.25x"));
    // The speed is cut, not rounded, and padded to four digits; the factor keeps two decimals.
    EXPECT_EQ(R::spindleModeTitle({ 225.9, 22.5 }), QStringLiteral("0225rpm/22.50x"));
}

TEST(PrintSheetRulesTest, PaperPopupItemsByMedium)
{
    const QStringList recent { QStringLiteral("Avery 5931") };
    EXPECT_EQ(R::paperPopupItems(0, recent),
        (QStringList { "US Plain", "A4 Plain", "", "Avery 5931", "", "All Paper or CD Tray Formats..." }));
    // Without recent papers their group goes together with its empty entry, so two empty entries
    // never stand side by side.
    EXPECT_EQ(R::paperPopupItems(0, {}), (QStringList { "US Plain", "A4 Plain", "", "All Paper or CD Tray Formats..." }));
    EXPECT_EQ(R::paperPopupItems(1, {}), (QStringList { "", "All Paper or CD Tray Formats..." }));
    EXPECT_EQ(R::paperPopupItems(3, {}),
        (QStringList { "Labelflash™ Full Label", "DiscT@2™ Label", "", "All Paper or CD Tray Formats..." }));
    EXPECT_TRUE(R::isTattooLayout(QStringLiteral("CD/DVD tattoos (Mini)")));
    EXPECT_FALSE(R::isTattooLayout(QStringLiteral("Avery 5931")));
}
