/*
 * Checks that CDDShadow keeps two forms of its offset in step, x and y on one side and angle and
 * distance on the other, and that it knows when its cached image no longer fits. Setting one form
 * recomputes the other, with special care for a zero offset and for tiny changes of length.
 * Nothing here draws a shadow: the tests put an image into mShadowCache and set mIsCacheValid by
 * hand, then watch which calls clear the flag.
 */
#include "kernel/foundation/CDDShadow.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// The colour of a shadow that was given none, both by default and when the constructor gets a null
// colour.
const QColor kGrey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f);

} // namespace

TEST(CDDShadow, DefaultShadow)
{
    const CDDShadow shadow;
    // The default offset is (10, -10): its angle is atan2(-10, 10) = -pi/4 and its length sqrt(100
    // + 100), about 14.14.
    EXPECT_DOUBLE_EQ(shadow.getAngle(), -std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(shadow.getDistance(), std::sqrt(200.0));
    EXPECT_FLOAT_EQ(float(shadow.getShadowOffsetX()), 10.0f);
    EXPECT_FLOAT_EQ(float(shadow.getShadowOffsetY()), -10.0f);
    EXPECT_DOUBLE_EQ(shadow.getShadowBlurRadius(), 10.0);
    ASSERT_NE(shadow.getShadowColor()->getData(), nullptr);
    EXPECT_EQ(*shadow.getShadowColor()->getData(), kGrey);
    EXPECT_EQ(shadow.getPlatformShadow().color, kGrey);
    EXPECT_EQ(shadow.mShadowCache, nullptr);
    EXPECT_FALSE(shadow.mIsCacheValid);
}

TEST(CDDShadow, ZeroOffsetKeepsTheAngle)
{
    CDDShadow shadow;
    // A zero offset has no direction, so the angle before it is kept. That lets setDistance(5)
    // below rebuild an offset of about (3.54, -3.54).
    shadow.setShadowOffset(0, 0);
    EXPECT_EQ(shadow.getDistance(), 0.0);
    EXPECT_DOUBLE_EQ(shadow.getAngle(), -std::numbers::pi / 4);

    shadow.setDistance(5);
    EXPECT_DOUBLE_EQ(shadow.getDistance(), 5.0);
    EXPECT_FLOAT_EQ(float(shadow.getShadowOffsetX()), float(5 * std::cos(-std::numbers::pi / 4)));
    EXPECT_FLOAT_EQ(float(shadow.getShadowOffsetY()), float(5 * std::sin(-std::numbers::pi / 4)));

    shadow.setAngle(std::numbers::pi / 2);
    // The cosine of the rounded pi/2 is not exactly 0, so this needs an absolute tolerance.
    EXPECT_NEAR(shadow.getShadowOffsetX(), 0.0, 1e-6);
    EXPECT_FLOAT_EQ(float(shadow.getShadowOffsetY()), 5.0f);
    EXPECT_DOUBLE_EQ(shadow.getAngle(), std::numbers::pi / 2);
}

TEST(CDDShadow, TinyLengthChangesKeepTheDistance)
{
    CDDShadow shadow;
    shadow.setShadowOffset(3, 4);
    EXPECT_EQ(shadow.getDistance(), 5.0);
    // The new length is too close to 5 to replace the stored distance, but the angle still follows
    // the new offset.
    shadow.setShadowOffset(3 + 5e-8, 4); // length differs by 3e-8
    EXPECT_EQ(shadow.getDistance(), 5.0);
    EXPECT_DOUBLE_EQ(shadow.getAngle(), std::atan2(4.0, 3 + 5e-8));
    // Now the length grows by about 3/5 * 1e-6 = 6e-7, which is enough to store a new distance.
    shadow.setShadowOffset(3 + 1e-6, 4);
    EXPECT_NE(shadow.getDistance(), 5.0);
    EXPECT_DOUBLE_EQ(shadow.getDistance(), std::hypot(3 + 1e-6, 4.0));
}

TEST(CDDShadow, ConstructedFromValues)
{
    const CDDShadow grey(-3, 4, 2.5, nullptr);
    EXPECT_DOUBLE_EQ(grey.getDistance(), 5.0);
    // The signs of both parts count: (-3, 4) lies in the second quadrant, at about 2.21 radians.
    EXPECT_DOUBLE_EQ(grey.getAngle(), std::atan2(4.0, -3.0));
    EXPECT_FLOAT_EQ(float(grey.getShadowOffsetX()), -3.0f);
    EXPECT_FLOAT_EQ(float(grey.getShadowOffsetY()), 4.0f);
    EXPECT_DOUBLE_EQ(grey.getShadowBlurRadius(), 2.5);
    EXPECT_EQ(*grey.getShadowColor()->getData(), kGrey);

    const CDDColor red(1, 0, 0, 0.5f);
    // With no earlier angle to keep, a zero offset at construction gives angle 0, not the -pi/4 of
    // the default shadow.
    const CDDShadow redShadow(0, 0, 1, &red);
    EXPECT_EQ(*redShadow.getShadowColor(), red);
    EXPECT_EQ(redShadow.getDistance(), 0.0);
    EXPECT_EQ(redShadow.getAngle(), 0.0);

    PlatformShadow platform;
    platform.offsetX = 0;
    platform.offsetY = -6;
    platform.blurRadius = 4;
    platform.color = QColor::fromRgbF(0, 1, 0, 1);
    const CDDShadow fromPlatform(platform);
    EXPECT_EQ(fromPlatform.getPlatformShadow(), platform);
    EXPECT_EQ(*fromPlatform.getShadowColor()->getData(), platform.color);
    EXPECT_DOUBLE_EQ(fromPlatform.getDistance(), 6.0);
    EXPECT_DOUBLE_EQ(fromPlatform.getAngle(), -std::numbers::pi / 2);
}

TEST(CDDShadow, CachedImageValidity)
{
    CDDShadow shadow;
    shadow.mShadowCache = std::make_unique<QImage>(8, 8, QImage::Format_ARGB32_Premultiplied);
    shadow.mIsCacheValid = true;

    shadow.setShadowOffset(2, 2); // placed with the offset: the image still fits
    shadow.setAngle(1.0);
    shadow.setDistance(3.0);
    EXPECT_TRUE(shadow.mIsCacheValid);

    // Blur and colour shape the image itself, so changing either one makes it stale.
    shadow.setShadowBlurRadius(4);
    EXPECT_FALSE(shadow.mIsCacheValid);

    shadow.mIsCacheValid = true;
    const CDDColor blue(0, 0, 1, 1);
    shadow.setShadowColor(&blue);
    EXPECT_FALSE(shadow.mIsCacheValid);
    EXPECT_EQ(shadow.getPlatformShadow().color, *blue.getData());

    shadow.mIsCacheValid = true;
    shadow.setShadowColor(nullptr); // nothing to take
    EXPECT_TRUE(shadow.mIsCacheValid);
    EXPECT_EQ(*shadow.getShadowColor(), blue);
}

TEST(CDDShadow, CopyTakesEverythingButTheImage)
{
    CDDShadow source(7, -2, 3, nullptr);
    // Set apart from the constructor's offset (7, -2), so the copy has to carry an angle of 0.75
    // with the length sqrt(53).
    source.setAngle(0.75);
    const CDDColor colour(0.2f, 0.4f, 0.6f, 0.8f);
    source.setShadowColor(&colour);
    source.mShadowCache = std::make_unique<QImage>(4, 4, QImage::Format_ARGB32_Premultiplied);
    source.mIsCacheValid = true;

    CDDShadow target;
    target.mShadowCache = std::make_unique<QImage>(16, 16, QImage::Format_ARGB32_Premultiplied);
    target.mIsCacheValid = true;
    // Remembers the address only, to show later that copy leaves the target's own image in place
    // and merely marks it stale.
    const QImage* kept = target.mShadowCache.get();
    target.copy(&source);

    EXPECT_EQ(target.getAngle(), source.getAngle());
    EXPECT_EQ(target.getDistance(), source.getDistance());
    EXPECT_EQ(target.getShadowOffsetX(), source.getShadowOffsetX());
    EXPECT_EQ(target.getShadowOffsetY(), source.getShadowOffsetY());
    EXPECT_EQ(target.getShadowBlurRadius(), 3.0);
    EXPECT_EQ(*target.getShadowColor(), colour);
    // Equal colours in two objects: each shadow has its own.
    EXPECT_NE(target.getShadowColor(), source.getShadowColor());
    EXPECT_FALSE(target.mIsCacheValid);
    EXPECT_EQ(target.mShadowCache.get(), kept); // kept for reuse
    EXPECT_TRUE(source.mIsCacheValid);

    target.mIsCacheValid = true;
    // A null source changes nothing, not even the flag set just before.
    target.copy(nullptr);
    EXPECT_TRUE(target.mIsCacheValid);
    EXPECT_EQ(*target.getShadowColor(), colour);

    // A copied shadow owns its own state and starts without an image.
    const CDDShadow constructed(source);
    EXPECT_EQ(constructed.getPlatformShadow(), source.getPlatformShadow());
    EXPECT_EQ(constructed.getAngle(), source.getAngle());
    EXPECT_EQ(constructed.mShadowCache, nullptr);
    EXPECT_FALSE(constructed.mIsCacheValid);

    CDDShadow& alias = target;
    // Assigning a shadow to itself must not lose its colour. The flag was still true after
    // copy(nullptr), so it is this assignment that clears it.
    target = alias;
    EXPECT_EQ(*target.getShadowColor(), colour);
    EXPECT_FALSE(target.mIsCacheValid);
}
