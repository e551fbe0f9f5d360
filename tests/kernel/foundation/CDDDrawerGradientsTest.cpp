#include "kernel/foundation/CDDDrawer.h"

#include "DrawerCanvas.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

namespace {

const CDDColor kRed(1, 0, 0, 1);
const CDDColor kBlue(0, 0, 1, 1);

// The share of blue in an opaque red-to-blue pixel: 0 red, 1 blue.
double blueShare(const QColor& c)
{
    return c.blueF() / (c.redF() + c.blueF());
}

DrawerCanvas& linear(DrawerCanvas& canvas, double A, double B, double C, double angle = 0)
{
    QPainterPath path = CDDDrawer::PathRect(0, 0, 100, 50);
    canvas.drawer.StrokeAndFillGradientLinearFigure(
        &path, 0, 0, 100, 50, angle, nullptr, nullptr, false, false, A, B, C, &kRed, &kBlue);
    return canvas;
}

} // namespace

TEST(CDDDrawerGradients, OneBandFromTopToBottom)
{
    DrawerCanvas canvas(100, 50);
    linear(canvas, 0, 0, 0);
    EXPECT_LT(blueShare(canvas.at(50, 0)), 0.03);
    EXPECT_GT(blueShare(canvas.at(50, 49)), 0.97);
    EXPECT_NEAR(blueShare(canvas.at(50, 25)), 0.51, 0.03);
    EXPECT_NEAR(blueShare(canvas.at(3, 12)), 0.25, 0.03);
    // Every pixel of the frame is painted and opaque.
    EXPECT_EQ(canvas.bounds([](const QColor& c) { return c.alpha() == 255; }), QRect(0, 0, 100, 50));
}

TEST(CDDDrawerGradients, SplitPointAndPlateaus)
{
    struct Case {
        double B, C;
        int y;
        double share;
    };
    for (const Case& c : {
             // B = 50: c1 at both ends, c2 in the middle.
             Case { 50, 0, 0, 0.0 }, Case { 50, 0, 25, 1.0 }, Case { 50, 0, 49, 0.0 }, Case { 50, 0, 12, 0.5 },
             // C = 100: the ramp takes 1/11 of the axis, then c2.
             Case { 0, 100, 1, 0.33 }, Case { 0, 100, 10, 1.0 }, Case { 0, 100, 45, 1.0 },
             // C = -50 with B = 50: plateaus of c1 of 50/110 * 25 at both ends,
             // c2 only at the middle.
             Case { 50, -50, 5, 0.0 }, Case { 50, -50, 10, 0.0 }, Case { 50, -50, 45, 0.0 },
             Case { 50, -50, 24, 0.96 }, Case { 50, -50, 18, 0.52 } }) {
        DrawerCanvas canvas(100, 50);
        linear(canvas, 0, c.B, c.C);
        EXPECT_NEAR(blueShare(canvas.at(50, c.y)), c.share, 0.04) << "B " << c.B << " C " << c.C << " y " << c.y;
    }
}

TEST(CDDDrawerGradients, AngleTurnsTheAxis)
{
    // A quarter turn runs from the right edge to the left edge.
    DrawerCanvas quarter(100, 50);
    linear(quarter, 0.25, 0, 0);
    EXPECT_LT(blueShare(quarter.at(99, 25)), 0.03);
    EXPECT_GT(blueShare(quarter.at(0, 25)), 0.97);

    // -0.1 behaves as 0.9.
    DrawerCanvas minus(100, 50);
    DrawerCanvas plus(100, 50);
    linear(minus, -0.1, 30, 20);
    linear(plus, 0.9, 30, 20);
    for (const QPoint p : { QPoint(5, 5), QPoint(50, 25), QPoint(95, 45), QPoint(20, 40) })
        EXPECT_TRUE(colourNear(minus.at(p.x(), p.y()), plus.at(p.x(), p.y()), 4)) << p.x() << "," << p.y();

    // 1.1 takes the sign pattern of the last quadrant: its axis is
    // h cos - w sin long, a narrow band about the centre, and the shadings
    // paint nothing outside their end lines.
    DrawerCanvas odd(100, 50);
    linear(odd, 1.1, 0, 0);
    EXPECT_EQ(odd.alpha(50, 25), 255);
    EXPECT_EQ(odd.alpha(2, 2), 0);
    EXPECT_EQ(odd.alpha(97, 47), 0);
}

TEST(CDDDrawerGradients, FigureTransformAndStroke)
{
    // Turned half a turn the gradient runs bottom to top.
    DrawerCanvas turned(100, 50);
    linear(turned, 0, 0, 0, std::numbers::pi);
    EXPECT_GT(blueShare(turned.at(50, 1)), 0.95);
    EXPECT_LT(blueShare(turned.at(50, 48)), 0.05);

    // A missing colour leaves the shape unfilled but still stroked.
    DrawerCanvas outline(100, 50);
    QPainterPath path = CDDDrawer::PathRect(10, 10, 80, 30);
    CDDPen pen;
    pen.mWidth = 2;
    outline.drawer.StrokeAndFillGradientLinearFigure(
        &path, 10, 10, 80, 30, 0, &kRed, &pen, false, false, 0, 0, 0, &kRed, nullptr);
    EXPECT_EQ(outline.alpha(50, 25), 0);
    EXPECT_TRUE(colourNear(outline.at(10, 25), Qt::red));

    // The gradient fills only the outline.
    DrawerCanvas disc(100, 50);
    QPainterPath oval = CDDDrawer::PathCircle(0, 0, 100, 50, 0);
    disc.drawer.StrokeAndFillGradientLinearFigure(
        &oval, 0, 0, 100, 50, 0, nullptr, nullptr, false, false, 0, 0, 0, &kRed, &kBlue);
    EXPECT_EQ(disc.alpha(2, 2), 0);
    EXPECT_EQ(disc.alpha(50, 25), 255);
}

TEST(CDDDrawerGradients, RadialGradient)
{
    const auto radial = [](DrawerCanvas& canvas, double A, double B, double R) {
        QPainterPath path = CDDDrawer::PathRect(0, 0, 100, 50);
        canvas.drawer.StrokeAndFillGradientRadialFigure(
            &path, 0, 0, 100, 50, 0, nullptr, nullptr, false, false, A, B, R, &kRed, &kBlue);
    };
    // R = 0: beyond the tiny end circle everything shows c2.
    DrawerCanvas zero(100, 50);
    radial(zero, 0, 0, 0);
    EXPECT_EQ(zero.bounds([](const QColor& c) { return !colourNear(c, Qt::blue); }), QRect());

    // The default radius 0.5 reaches about 0.714 M from the centre.
    DrawerCanvas middle(100, 50);
    radial(middle, 0, 0, 0.5);
    EXPECT_LT(blueShare(middle.at(50, 25)), 0.03);
    EXPECT_NEAR(blueShare(middle.at(85, 25)), 35 / (0.5 * 100 / 0.7), 0.03);

    // B = 70 at a quarter turn moves the centre to (cx + M / 2, cy).
    DrawerCanvas moved(100, 50);
    radial(moved, 0.25, 70, 0.5);
    EXPECT_LT(blueShare(moved.at(99, 25)), 0.03);
    EXPECT_GT(blueShare(moved.at(0, 25)), 0.9);
    // At A = 0 the centre moves towards smaller y.
    DrawerCanvas up(100, 50);
    radial(up, 0, 35, 0.2);
    EXPECT_LT(blueShare(up.at(50, 0)), blueShare(up.at(50, 49)));
}

TEST(CDDDrawerGradients, InImageGradientShowsOnlyOverThePicture)
{
    // The picture covers the left half; the gradient composites onto it
    // and keeps its alpha.
    const auto overPicture = [](signed char mirrorAlways, bool flipY) {
        auto canvas = std::make_unique<DrawerCanvas>(100, 50);
        canvas->painter.fillRect(QRectF(0, 0, 50, 50), Qt::white);
        QPainterPath path = CDDDrawer::PathRect(0, 0, 100, 50);
        canvas->drawer.FillGradientLinearFigureInImage(
            &path, 0, 0, 100, 50, 0, false, flipY, 0, 0, 0, &kRed, &kBlue, mirrorAlways);
        return canvas;
    };
    auto plain = overPicture(0, false);
    EXPECT_LT(blueShare(plain->at(25, 1)), 0.05);
    EXPECT_GT(blueShare(plain->at(25, 48)), 0.95);
    EXPECT_EQ(plain->alpha(75, 25), 0);

    // Mirrored always, even without the vertical flip.
    auto mirrored = overPicture(1, false);
    EXPECT_GT(blueShare(mirrored->at(25, 1)), 0.95);
    EXPECT_LT(blueShare(mirrored->at(25, 48)), 0.05);
    EXPECT_EQ(mirrored->alpha(75, 25), 0);
    auto flipped = overPicture(0, true);
    EXPECT_GT(blueShare(flipped->at(25, 1)), 0.95);

    // Radial, over a half-transparent picture: the picture's alpha stays.
    DrawerCanvas radial(100, 50);
    radial.painter.fillRect(QRectF(0, 0, 100, 50), QColor(255, 255, 255, 128));
    QPainterPath path = CDDDrawer::PathRect(0, 0, 100, 50);
    radial.drawer.FillGradientRadialFigureInImage(
        &path, 0, 0, 100, 50, 0, false, false, 0, 0, 0, &kRed, &kBlue, 0);
    EXPECT_TRUE(colourNear(radial.at(10, 10), QColor(0, 0, 255, 128), 4));
}

TEST(CDDDrawerGradients, ColourFunction)
{
    auto* info = new CDDDrawer::GradientColours { QColor::fromRgbF(1, 0, 0, 1), QColor::fromRgbF(0, 0, 1, 0.5f) };
    const float quarter = 0.25f;
    float out[4] = { -1, -1, -1, -1 };
    CDDDrawer::Interpolate(info, &quarter, out);
    EXPECT_NEAR(out[0], 0.75f, 1e-4);
    EXPECT_NEAR(out[1], 0.0f, 1e-4);
    EXPECT_NEAR(out[2], 0.25f, 1e-4);
    EXPECT_NEAR(out[3], 0.875f, 1e-4);
    CDDDrawer::ReleaseInfo(info);

    // Built on [c, c] it is the solid colour; no data writes nothing.
    CDDDrawer::GradientColours same { QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1), QColor::fromRgbF(0.2f, 0.4f, 0.6f, 1) };
    const float t = 0.7f;
    CDDDrawer::Interpolate(&same, &t, out);
    EXPECT_NEAR(out[1], 0.4f, 1e-6);
    float untouched[4] = { 9, 9, 9, 9 };
    CDDDrawer::Interpolate(nullptr, &t, untouched);
    EXPECT_EQ(untouched[0], 9);
    CDDDrawer::ReleaseInfo(nullptr);
}

TEST(CDDDrawerGradients, BandsMeetWithoutASeamInPdf)
{
    // Written as vectors and rasterised by poppler: two bands meeting in
    // the middle leave no gap between them.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("gradient.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        CDDDrawer drawer(false);
        drawer.setPainter(&painter);
        QPainterPath path = CDDDrawer::PathRect(0, 0, 200, 100);
        drawer.StrokeAndFillGradientLinearFigure(
            &path, 0, 0, 200, 100, 0, nullptr, nullptr, false, false, 0, 50, 0, &kRed, &kBlue);
    }
    const QString out = dir.filePath(QStringLiteral("page"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                  { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                      pdf, out }),
        0);
    const QImage page(out + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(200, 100));
    EXPECT_LT(blueShare(page.pixelColor(100, 1)), 0.05);
    EXPECT_LT(blueShare(page.pixelColor(100, 98)), 0.05);
    for (int y = 46; y <= 53; ++y) {
        const QColor c = page.pixelColor(100, y);
        EXPECT_GT(blueShare(c), 0.85) << y;
        EXPECT_LT(c.green(), 40) << y; // no white showing through
    }
}
