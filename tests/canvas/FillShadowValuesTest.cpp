// The Fill & Shadow pane's conversions and its outline-pattern samples.
#include "canvas/FillShadowValues.h"

#include "kernel/foundation/CDDPen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace FillShadowValues;

TEST(FillShadowValues, SliderPositionsAndWidthsAreInverse)
{
    struct Case {
        int position;
        double width;
    };
    for (const Case c : { Case { 1, 0.25 }, Case { 2, 0.5 }, Case { 3, 1.0 }, Case { 4, 2.0 }, Case { 5, 4.0 } }) {
        EXPECT_DOUBLE_EQ(lineWidthForSliderPosition(c.position), c.width) << c.position;
        EXPECT_EQ(sliderPositionForLineWidth(c.width, 1, 8), c.position) << c.width;
    }
    // round(log2 12) = 4, plus 1.
    EXPECT_EQ(sliderPositionForLineWidth(3.0, 1, 8), 5);
    // Held to the slider's ends; nonsense widths at the low end.
    EXPECT_EQ(sliderPositionForLineWidth(0.01, 1, 8), 1);
    EXPECT_EQ(sliderPositionForLineWidth(500.0, 1, 8), 8);
    EXPECT_EQ(sliderPositionForLineWidth(0.0, 1, 8), 1);
    EXPECT_EQ(sliderPositionForLineWidth(std::nan(""), 1, 8), 1);
}

TEST(FillShadowValues, ShadowAngleCountsFromTheRightTheOtherWay)
{
    EXPECT_DOUBLE_EQ(shadowAngleShown(0.0), 90.0);
    EXPECT_DOUBLE_EQ(shadowAngleShown(M_PI / 2), 0.0);
    EXPECT_NEAR(shadowAngleShown(M_PI), 270.0, 1e-9);
    // Just short of zero shows zero, not 360.
    EXPECT_DOUBLE_EQ(shadowAngleShown(M_PI / 2 + 1e-7), 0.0);
    EXPECT_NEAR(shadowAngleShown(-M_PI / 2), 180.0, 1e-9);
    EXPECT_DOUBLE_EQ(gradientAngleShown(0.25), 90.0);
    EXPECT_DOUBLE_EQ(gradientAngleShown(0.125), 45.0);
}

// Every sample is 96 × 16, empty but for the one pixel row the line at 8.5
// lands on (the drawer snaps it to the pixel grid: row 8 or 9), whose
// pixels follow the style's dashes (pixels within half a pixel of a dash
// end are not judged).
TEST(FillShadowValues, PatternSamplesAreOnePointLinesInTheirStyle)
{
    for (int style = 0; style < kLineStyleCount; ++style) {
        SCOPED_TRACE(style);
        const QImage image = getImageWithLineStyle(style);
        ASSERT_EQ(image.size(), QSize(96, 16));
        const int row = qAlpha(image.pixel(0, 9)) > 0 ? 9 : 8;
        for (int y = 0; y < 16; ++y) {
            if (y == row)
                continue;
            for (int x = 0; x < 96; ++x)
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
        }
        CDDPen pen;
        pen.mStyle = style;
        const QVector<qreal> dashes = pen.dashPattern();
        double period = 0;
        for (qreal d : dashes)
            period += d;
        int inked = 0;
        for (int x = 0; x < 96; ++x) {
            const QRgb pixel = image.pixel(x, row);
            inked += qAlpha(pixel) == 255;
            if (qAlpha(pixel) > 0) {
                EXPECT_EQ(qGray(pixel), 0) << x;
            }
            if (dashes.isEmpty()) {
                EXPECT_EQ(qAlpha(pixel), 255) << x;
                continue;
            }
            // Where the pixel's centre falls in the pattern.
            double at = std::fmod(x + 0.5, period);
            bool dash = true;
            bool nearEnd = false;
            for (qreal d : dashes) {
                if (at < d) {
                    nearEnd = at < 0.5 || d - at < 0.5;
                    break;
                }
                at -= d;
                dash = !dash;
            }
            if (!nearEnd) {
                EXPECT_EQ(qAlpha(pixel) == 255, dash) << x;
            }
        }
        if (!dashes.isEmpty()) {
            EXPECT_LT(inked, 96);
        }
        EXPECT_GT(inked, 0);
    }
}
