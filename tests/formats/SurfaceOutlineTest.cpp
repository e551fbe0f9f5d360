// The surface outline builder: discs, rounded cards, ellipses, holes and
// the folded shapes.
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::shared_ptr<CCDLabelFormat> label(float width, float hole, float corner = 0, bool ellipse = false)
{
    auto l = std::make_shared<CCDLabelFormat>();
    l->setWidth(width);
    l->setHoleDiameter(hole);
    l->setCornerRadius(corner);
    l->setEllipse(ellipse);
    return l;
}

CCDDesignElementFormat discFormat()
{
    CCDDesignElementFormat f;
    f.setInnerDiameterLarge(37); // not rectangular
    return f;
}

bool inside(const QPainterPath& p, double x, double y)
{
    QPainterPath copy = p;
    copy.setFillRule(Qt::OddEvenFill);
    return copy.contains(QPointF(x, y));
}

} // namespace

TEST(SurfaceOutlineTest, DiscsHolesEllipsesAndCorners)
{
    const CCDDesignElementFormat disc = discFormat();
    // A full circle with a hole of radius 18.5.
    auto full
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 120, 120), &disc, label(120, 37).get(), 1.0, 0);
    ASSERT_TRUE(full);
    EXPECT_TRUE(inside(*full, 60, 60 - 19));
    EXPECT_FALSE(inside(*full, 60, 60 - 18));
    EXPECT_FALSE(inside(*full, 5, 5));
    EXPECT_NEAR(full->boundingRect().width(), 120, 0.01);

    // 100 × 60 with label width 100: radius 50 cut at cy ± 30.
    auto trimmed
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 100, 60), &disc, label(100, 0).get(), 1.0, 0);
    ASSERT_TRUE(trimmed);
    EXPECT_NEAR(trimmed->boundingRect().height(), 60, 0.01);
    EXPECT_NEAR(trimmed->boundingRect().width(), 100, 0.01);
    EXPECT_TRUE(inside(*trimmed, 50, 1));

    // Hole diameter 2 with bleed 1: no hole.
    auto noHole
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 120, 120), &disc, label(120, 2).get(), 1.0, 1);
    ASSERT_TRUE(noHole);
    EXPECT_TRUE(inside(*noHole, 60, 60));

    // An ellipse has no hole.
    auto ellipse = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 100, 50), &disc, label(100, 37, 0, true).get(), 1.0, 0);
    ASSERT_TRUE(ellipse);
    EXPECT_TRUE(inside(*ellipse, 50, 25));
    EXPECT_FALSE(inside(*ellipse, 2, 2));

    // Rounded corners: radius 10 leaves the corner itself out.
    CCDDesignElementFormat card;
    auto rounded = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 100, 60), &card, label(100, 0, 10).get(), 1.0, 0);
    ASSERT_TRUE(rounded);
    EXPECT_FALSE(inside(*rounded, 1, 1));
    EXPECT_TRUE(inside(*rounded, 5, 30));
    EXPECT_TRUE(inside(*rounded, 50, 1));
    EXPECT_NEAR(rounded->boundingRect().width(), 100, 0.01);
    // 0.0005 is no radius.
    auto square = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 100, 60), &card, label(100, 0, 0.0005f).get(), 1.0, 0);
    ASSERT_TRUE(square);
    EXPECT_TRUE(inside(*square, 0.5, 0.5));
}

TEST(SurfaceOutlineTest, RectangularShapesAndFoldLines)
{
    CCDDesignElementFormat cover;
    cover.setFoldLines({ _foldLine { 10, 1, 0, -2 } });
    cover.setLeftIndent(5);
    auto rect
        = CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 200, 100), &cover, label(200, 0).get(), 1.0, 0);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->boundingRect(), QRectF(0, 0, 200, 100));
    EXPECT_TRUE(inside(*rect, 1, 1));

    // A horizontal fold without indents: no outline.
    CCDDesignElementFormat folded;
    folded.setFoldLines({ _foldLine { 0.5, 0, 1, 0 } });
    EXPECT_FALSE(
        CCDDesignElementFormat::designSurfacePathForRect(QRectF(0, 0, 200, 100), &folded, label(200, 0).get(), 1.0, 0));

    // A skewed tongue: the left edge is narrowed to the skew height.
    CCDDesignElementFormat tongue;
    tongue.setSkewHeight(40);
    tongue.setSkewLength(20);
    tongue.setRightHeightIndent(60);
    auto t = CCDDesignElementFormat::designSurfacePathForRect(
        QRectF(0, 0, 200, 100), &tongue, label(200, 0).get(), 1.0, 0);
    ASSERT_TRUE(t);
    EXPECT_TRUE(inside(*t, 190, 5));
    EXPECT_FALSE(inside(*t, 1, 5));
    EXPECT_TRUE(inside(*t, 1, 50));
}
