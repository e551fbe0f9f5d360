/*
 * Exercises an outline that is mirrored, grown by an inset and turned at construction. The results
 * are read back as single path elements or as bounding rectangles. Setters called later change the
 * stored values and leave the finished path alone, while attachPath adds another outline to it.
 */
#include "kernel/text/CDDWrappingPath.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// An L-shaped outline, so that mirroring is visible in its points.
QPainterPath lShape()
{
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(10, 0);
    p.lineTo(10, 2);
    p.lineTo(2, 2);
    p.lineTo(2, 6);
    p.lineTo(0, 6);
    p.closeSubpath();
    return p;
}

void expectNear(const QPointF& a, const QPointF& b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-5);
    EXPECT_NEAR(a.y(), b.y(), 1e-5);
}

} // namespace

TEST(WrappingPath, EmptyOutlineDefaults)
{
    const CDDWrappingPath w;
    EXPECT_TRUE(w.getPath().isEmpty());
    EXPECT_EQ(w.getWrapType(), twNone);
    EXPECT_EQ(w.getInset(), 0.0);
    EXPECT_EQ(w.getAngle(), 0.0);
}

TEST(WrappingPath, MirrorsAboutTheCentreOfTheBounds)
{
    const CDDWrappingPath plain(lShape(), twLeft, 0, 0, false, false);
    EXPECT_EQ(plain.getPath().elementAt(3), QPointF(2, 2));
    EXPECT_EQ(plain.getWrapType(), twLeft);

    const CDDWrappingPath x(lShape(), twLeft, 0, 0, true, false);
    // Element 3 is the inner corner (2, 2) of the L. The bounds are 10 by 6, so mirroring in x
    // takes it to 10 - 2 = 8, and mirroring in y, as below, to 6 - 2 = 4.
    expectNear(x.getPath().elementAt(3), QPointF(8, 2));
    EXPECT_EQ(x.getPath().boundingRect(), QRectF(0, 0, 10, 6));

    const CDDWrappingPath xy(lShape(), twRight, 0, 0, true, true);
    expectNear(xy.getPath().elementAt(3), QPointF(8, 4));
    expectNear(xy.getPath().elementAt(0), QPointF(10, 6));
}

TEST(WrappingPath, GrowsByTheInsetAndTurnsAboutTheCentre)
{
    QPainterPath rect;
    rect.addRect(0, 0, 100, 50);
    const CDDWrappingPath grown(rect, twMostSpace, 5, 0, false, false);
    EXPECT_EQ(grown.getPath().boundingRect(), QRectF(-5, -5, 110, 60));
    EXPECT_EQ(grown.getInset(), 5.0);

    // The centre is (50, 25) and a quarter turn swaps the sides. The box then starts at x = 50 -
    // 25 = 25 and y = 25 - 50 = -25.
    const CDDWrappingPath turned(rect, twLeft, 0, std::numbers::pi / 2, false, false);
    const QRectF b = turned.getPath().boundingRect();
    EXPECT_NEAR(b.x(), 25, 1e-4);
    EXPECT_NEAR(b.y(), -25, 1e-4);
    EXPECT_NEAR(b.width(), 50, 1e-4);
    EXPECT_NEAR(b.height(), 100, 1e-4);
    // A positive angle turns +x towards +y: the top-left corner goes to the
    // top-right of the turned box.
    expectNear(turned.getPath().elementAt(0), QPointF(75, -25));
    EXPECT_DOUBLE_EQ(turned.getAngle(), std::numbers::pi / 2);

    // A line has no height: it grows only along its length.
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(10, 0);
    const CDDWrappingPath grownLine(line, twLeft, 1, 0, false, false);
    EXPECT_EQ(grownLine.getPath().boundingRect(), QRectF(-1, 0, 12, 0));
}

TEST(WrappingPath, SettersChangeOnlyTheField)
{
    QPainterPath rect;
    rect.addRect(0, 0, 10, 10);
    CDDWrappingPath w(rect, twLeft, 0, 0, false, false);
    // Were the path rebuilt by the setters, the inset of 3 alone would widen the bounds to run
    // from -3 to 13.
    w.setWrapType(twMostSpace);
    w.setInset(3);
    w.setAngle(1);
    EXPECT_EQ(w.getWrapType(), twMostSpace);
    EXPECT_EQ(w.getInset(), 3.0);
    EXPECT_EQ(w.getAngle(), 1.0);
    EXPECT_EQ(w.getPath().boundingRect(), QRectF(0, 0, 10, 10));

    QPainterPath other;
    other.addRect(20, 0, 5, 5);
    const CDDWrappingPath second(other, twLeft, 0, 0, false, false);
    w.attachPath(&second);
    // A null path adds nothing. The bounds checked next join 0 to 10 with 20 to 25, hence a width
    // of 25.
    w.attachPath(nullptr);
    EXPECT_EQ(w.getPath().boundingRect(), QRectF(0, 0, 25, 10));
}
