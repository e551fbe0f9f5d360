#include "kernel/foundation/CDDDrawer.h"

#include "DrawerCanvas.h"
#include "support/TestSupport.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

const CDDColor kRed(1, 0, 0, 1);
const CDDColor kBlue(0, 0, 1, 1);

} // namespace

TEST(CDDDrawerSnapping, CoordinatesRoundToDevicePixelsHalvesUp)
{
    struct Case {
        double scale, in, out;
    };
    for (const Case& c : { Case { 1, 10.5, 11 }, Case { 1, 10.49, 10 }, Case { 2, 10.2, 10.5 }, Case { 2, 9.7, 10 },
             Case { 4, 0.3, 0.75 }, Case { 1, -0.5, 0 }, Case { 1, -0.51, -1 } }) {
        CDDDrawer d(false);
        d.mdScale = c.scale;
        double x = c.in;
        double y = c.in;
        d.SnapRect(&x, &y, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(x, c.out) << c.scale << " " << c.in;
        EXPECT_DOUBLE_EQ(y, c.out);
        float fx = float(c.in);
        d.SnapRect(&fx, nullptr, nullptr, nullptr);
        EXPECT_FLOAT_EQ(fx, float(c.out));
    }
}

TEST(CDDDrawerSnapping, WidthIsTakenFromTheSnappedOrigin)
{
    CDDDrawer d(false);
    double x = 0.3, y = 0, w = 10.4, h = 5;
    d.SnapRect(&x, &y, &w, &h);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    EXPECT_DOUBLE_EQ(w, 10); // not 11 from the unsnapped far edge 10.7
    EXPECT_DOUBLE_EQ(h, 5);

    // A size whose origin is not given stays as it is.
    double w2 = 3.3;
    double h2 = 4.4;
    d.SnapRect(nullptr, nullptr, &w2, &h2);
    EXPECT_DOUBLE_EQ(w2, 3.3);
    EXPECT_DOUBLE_EQ(h2, 4.4);

    // A scale of 0 would divide by zero: it counts as 1.
    d.mdScale = 0;
    double z = 2.6;
    d.SnapRect(&z, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(z, 3);
}

TEST(CDDDrawerSnapping, AxisLinesSitOnThePixelGrid)
{
    struct Case {
        double scale;
        float position, width, outPosition, outWidth;
    };
    for (const Case& c : { Case { 1, 3.7f, 1, 4.0f, 1 }, Case { 1, 3.7f, 2, 3.5f, 2 }, Case { 1, 3.7f, 0.3f, 4.0f, 0.3f },
             Case { 1, 3.7f, 2.6f, 4.0f, 3 }, Case { 1, 3.7f, -2, 3.5f, 2 }, Case { 2, 3.7f, 1, 3.75f, 1 } }) {
        CDDDrawer d(false);
        d.mdScale = c.scale;
        float p = c.position;
        float w = c.width;
        d.adjustPositionAndWidth(p, w);
        EXPECT_FLOAT_EQ(p, c.outPosition) << c.position << " " << c.width << " at " << c.scale;
        EXPECT_FLOAT_EQ(w, c.outWidth);
    }
}

TEST(CDDDrawerSnapping, UnknownAxisLogsAndDrawsNothing)
{
    DrawerCanvas canvas(40, 40);
    TestSupport::LogCapture log;
    canvas.drawer.peAxisLine(CDDDrawer::axis(2), 0, 1, 0, 30, 1, 0, 10, 1, &kRed);
    EXPECT_TRUE(log.contains("2 is unhandled value of type axis"));
    EXPECT_TRUE(canvas.painted().isEmpty());

    DrawerCanvas drawn(40, 40);
    drawn.drawer.peAxisLine(CDDDrawer::axisX, 0, 1, 0, 30, 1, 0, 10.5f, 1, &kRed);
    EXPECT_FALSE(drawn.painted().isEmpty());
}

TEST(CDDDrawerSnapping, FrameOfAxisLinesCoversEveryCornerOnce)
{
    // With a translucent colour any corner drawn twice would show as less
    // than the sum of the four lines' areas, a missing one as less still.
    DrawerCanvas canvas(60, 50);
    const CDDColor half(0, 0, 0, 0.5f);
    canvas.drawer.peStrokRect(NSMakeRect(10.5, 10.5, 30, 20), 1, &half);
    const QImage& img = canvas.done();
    double covered = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            covered += img.pixelColor(x, y).alphaF() / 0.5;
    EXPECT_NEAR(covered, 2 * (30 + 20), 1.0);
}

TEST(CDDDrawerSnapping, CrispFrameRectangle)
{
    CDDDrawer d(false);
    const NSRect r = d.peAdjusting(NSMakeRect(0.3, 0.2, 10, 5));
    EXPECT_FLOAT_EQ(r.origin.x, 0.5f);
    EXPECT_FLOAT_EQ(r.origin.y, 0.5f);
    EXPECT_FLOAT_EQ(r.size.width, 11);
    EXPECT_FLOAT_EQ(r.size.height, 6);

    TestSupport::LogCapture log;
    d.peAdjusting(NSMakeRect(1, 1, 0, 5));
    EXPECT_TRUE(log.contains("peAdjust: the width or height of Rectangle is 0 or negative"));
}

TEST(CDDDrawerFigures, FillThenStrokeUnderRotationAndMirroring)
{
    // A 40 x 20 bar turned a quarter about its centre (30, 20) stands
    // upright.
    DrawerCanvas canvas(60, 60);
    QPainterPath bar = CDDDrawer::PathRect(10, 10, 40, 20);
    canvas.drawer.StrokeAndFillFigure(
        &bar, 10, 10, 40, 20, std::numbers::pi / 2, nullptr, nullptr, &kRed, false, false);
    EXPECT_EQ(canvas.painted(), QRect(20, 0, 20, 40));
    EXPECT_TRUE(colourNear(canvas.at(30, 5), Qt::red));

    // Both flips equal a half turn about the centre; a triangle shows it.
    const auto draw = [](double angle, bool flipX, bool flipY) {
        DrawerCanvas c(60, 60);
        QPainterPath t = CDDDrawer::PathTriangle(10, 10, 40, 30, 0, true);
        c.drawer.StrokeAndFillFigure(&t, 10, 10, 40, 30, angle, &kBlue, nullptr, &kRed, flipX, flipY);
        return c.done();
    };
    const QImage mirrored = draw(0, true, true);
    const QImage turned = draw(std::numbers::pi, false, false);
    int differing = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            differing += colourNear(mirrored.pixelColor(x, y), turned.pixelColor(x, y), 8) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    // The right angle sits bottom left before and top right after.
    EXPECT_TRUE(colourNear(mirrored.pixelColor(47, 13), Qt::red));
    EXPECT_EQ(mirrored.pixelColor(13, 37).alpha(), 0);

    // An outline only, stroked with a 4-unit pen in the stroke colour.
    DrawerCanvas framed(60, 60);
    CDDPen pen;
    pen.mWidth = 4;
    QPainterPath box = CDDDrawer::PathRect(10, 10, 40, 40);
    framed.drawer.StrokeAndFillFigure(&box, 10, 10, 40, 40, 0, &kBlue, &pen, nullptr, false, false);
    EXPECT_TRUE(colourNear(framed.at(10, 30), Qt::blue));
    EXPECT_TRUE(colourNear(framed.at(8, 30), Qt::blue));
    EXPECT_EQ(framed.alpha(7, 30), 0);
    EXPECT_EQ(framed.alpha(30, 30), 0);
}

TEST(CDDDrawerFigures, DrawFigureFillsWithoutAPenAndStrokesWithOne)
{
    DrawerCanvas canvas(40, 40);
    QPainterPath box = CDDDrawer::PathRect(5, 5, 30, 30);
    canvas.drawer.DrawFigure(&box, 5, 5, 30, 30, 0, &kRed, nullptr, false, false);
    EXPECT_TRUE(colourNear(canvas.at(20, 20), Qt::red));

    DrawerCanvas stroked(40, 40);
    CDDPen pen;
    pen.mWidth = 2;
    stroked.drawer.DrawFigure(&box, 5, 5, 30, 30, 0, &kBlue, &pen, false, false);
    EXPECT_EQ(stroked.alpha(20, 20), 0);
    EXPECT_TRUE(colourNear(stroked.at(5, 20), Qt::blue));
}

TEST(CDDDrawerFigures, PointInPathAfterMirroring)
{
    CDDDrawer d(false);
    EXPECT_FALSE(d.IsPointInPath(nullptr, 1, 1, 0, 0, 10, 10, false, false));

    // Apex at the top centre; mirroring both ways puts it at the bottom,
    // and the path keeps the mirrored points.
    QPainterPath t = CDDDrawer::PathTriangle(0, 0, 100, 100, 0, false);
    EXPECT_TRUE(d.IsPointInPath(&t, 10, 95, 0, 0, 100, 100, false, false));
    EXPECT_FALSE(d.IsPointInPath(&t, 10, 95, 0, 0, 100, 100, true, true));
    EXPECT_EQ(QPointF(t.elementAt(0)), QPointF(50, 100));
    EXPECT_FALSE(d.IsPointInPath(&t, 10, 95, 0, 0, 100, 100, false, false));

    // The right-angled triangle with its right angle bottom left moves it
    // to the bottom right under a horizontal flip.
    QPainterPath r = CDDDrawer::PathTriangle(10, 10, 40, 40, 0, true);
    EXPECT_TRUE(d.IsPointInPath(&r, 48, 48, 10, 10, 40, 40, true, false));
}

TEST(CDDDrawerLines, StrokesHaveFlatEndsAndTheGivenWidth)
{
    DrawerCanvas canvas(100, 40);
    CDDPen pen;
    pen.mWidth = 4;
    canvas.drawer.StrokeLine(10, 20, 90, 20, &kRed, &pen, 0);
    EXPECT_EQ(canvas.painted(), QRect(10, 18, 80, 4));

    // Turned about its midpoint.
    DrawerCanvas turned(100, 100);
    turned.drawer.StrokeLine(10, 50, 90, 50, &kRed, &pen, std::numbers::pi / 2);
    EXPECT_EQ(turned.painted(), QRect(48, 10, 4, 80));

    // A separator across the frame's middle, and none of an unknown kind.
    DrawerCanvas separator(100, 40);
    separator.drawer.DrawSeparator(10, 10, 80, 20, 0, 0, &kBlue, &pen, false, false);
    EXPECT_EQ(separator.painted(), QRect(10, 18, 80, 4));
    DrawerCanvas unknown(100, 40);
    unknown.drawer.DrawSeparator(10, 10, 80, 20, 0, 7, &kBlue, &pen, false, false);
    EXPECT_TRUE(unknown.painted().isEmpty());
}

TEST(CDDDrawerLines, AxisParallelLinesAndRectangles)
{
    DrawerCanvas canvas(60, 60);
    CDDPen pen;
    pen.mWidth = 2;
    pen.mStyle = 1; // dashed, but these lines are solid
    canvas.drawer.StrokeVerticalLine(20.3, 50, 10, &kRed, &pen);
    EXPECT_EQ(canvas.painted(), QRect(19, 10, 2, 40));

    DrawerCanvas across(60, 60);
    across.drawer.StrokeHorizontalLine(50, 10, 30.4, &kRed, &pen);
    EXPECT_EQ(across.painted(), QRect(10, 29, 40, 2));

    // Equal ends make a zero-length line; no pen draws nothing.
    DrawerCanvas nothing(60, 60);
    nothing.drawer.StrokeVerticalLine(20, 30, 30, &kRed, &pen);
    nothing.drawer.StrokeVerticalLine(20, 10, 50, &kRed, nullptr);
    EXPECT_TRUE(nothing.painted().isEmpty());

    DrawerCanvas rect(60, 60);
    CDDPen thin;
    rect.drawer.StrokeRect(10.3, 10.3, 20, 20, &kBlue, &thin);
    EXPECT_EQ(rect.painted(), QRect(9, 9, 22, 22));
}

TEST(CDDDrawerLines, DashedPensUseTheStylePattern)
{
    // Style 1 is 4 on, 2 off in pen widths: with width 1, dashes of 4.
    DrawerCanvas canvas(40, 10);
    CDDPen pen;
    pen.mStyle = 1;
    canvas.drawer.StrokeLine(0, 5, 40, 5, &kRed, &pen, 0);
    for (int x : { 0, 3, 6, 9 })
        EXPECT_GT(canvas.alpha(x, 4) + canvas.alpha(x, 5), 0) << x;
    for (int x : { 4, 5, 10, 11 })
        EXPECT_EQ(canvas.alpha(x, 4) + canvas.alpha(x, 5), 0) << x;
}

TEST(CDDDrawerPlaceholder, LoadingBandAndImage)
{
    const QImage* image = CDDDrawer::loadingImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image, CDDDrawer::loadingImage());
    EXPECT_FLOAT_EQ(CDDDrawer::loadingImageSize().width, float(image->width()));
    EXPECT_GT(image->width(), image->height());

    const auto bluePixels = [](DrawerCanvas& c) {
        return c.bounds([](const QColor& p) { return p.blue() > p.red() + 40; });
    };
    // A frame narrower than the text shows the white band only.
    DrawerCanvas narrow(200, 100);
    narrow.drawer.DrawLoadingText(10, 10, 20, 50);
    EXPECT_EQ(narrow.painted(), QRect(10, 40, 20, 20));
    EXPECT_TRUE(colourNear(narrow.at(15, 50), QColor(255, 255, 255, 127)));
    EXPECT_TRUE(bluePixels(narrow).isEmpty());

    DrawerCanvas wide(300, 100);
    wide.drawer.DrawLoadingText(0, 0, 300, 60);
    const QRect text = bluePixels(wide);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_GE(text.top(), 40);
    EXPECT_NEAR(text.center().x(), 150, 4);

    // At scale 2 the band is still 20 device pixels high.
    DrawerCanvas zoomed(200, 200, 2.0);
    zoomed.drawer.DrawLoadingText(0, 0, 10, 50);
    EXPECT_EQ(zoomed.painted(), QRect(0, 80, 20, 20));
}

TEST(CDDDrawerPlaceholder, HintBoxIsPaleYellowWithABlackFrame)
{
    DrawerCanvas canvas(200, 60);
    canvas.drawer.DrawHintBox(10.2, 10.2, CDDString(QStringLiteral("Hint")));
    const QRect box = canvas.painted();
    EXPECT_EQ(box.topLeft(), QPoint(9, 9));
    EXPECT_GT(box.width(), 10);
    EXPECT_TRUE(colourNear(canvas.at(box.left() + 2, box.top() + 2), QColor::fromRgbF(1, 1, 0.88f)));
    EXPECT_LT(canvas.at(box.left(), box.center().y()).lightness(), 140);
}
