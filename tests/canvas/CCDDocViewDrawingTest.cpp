// The canvas view's drawing, read from the pixels of its grab at a display
// factor of 1: ground, surface and shadow, the veil outside the surface,
// fold lines, margin guides and the ring of the disc-surface label areas.
#include "DocViewTestSupport.h"

#include <cstdlib>

namespace {

constexpr int kGround = 238;

bool near(QRgb pixel, int r, int g, int b, int tolerance = 3)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance
        && std::abs(qBlue(pixel) - b) <= tolerance;
}

} // namespace

TEST_F(DocViewTest, TheGroundTheSurfaceAndItsShadowFallingDown)
{
    bind();
    const QImage image = grab();
    EXPECT_EQ(grey(image, QPointF(5, 5)), kGround);
    // The element's colour inside the ring.
    const QColor* colour = element()->getColor().getData();
    ASSERT_TRUE(colour);
    EXPECT_TRUE(near(image.pixel(at(60, 30).toPoint()), colour->red(), colour->green(), colour->blue()));
    // The hole shows the ground under the veil.
    EXPECT_NEAR(grey(image, at(60, 60)), kGround, 2);
    // The shadow falls downward: darker just below the disc than just above.
    const int below = grey(image, at(60, 121.5));
    const int above = grey(image, at(60, -1.5));
    EXPECT_LT(below, above - 3);
    EXPECT_LT(below, kGround);
}

// A shown canvas that fits its page before its first drawing makes the
// shadow beside the start of that paint; what it draws is what drawing the
// shadow in the paint gives, also when the zoom changed between the two.
TEST_F(DocViewTest, TheShadowMadeBesideTheFirstPaintDrawsAsTheOneMadeInIt)
{
    bind();
    const auto unpainted = [this] {
        auto view = std::make_unique<CCDDocScrollView>();
        view->resize(600, 600);
        view->docView()->setDocument(document.get());
        view->show();
        return view;
    };
    const struct {
        const char* name;
        bool zoomBeforePaint;
    } cases[] = { { "used", false }, { "outdated by a zoom", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CCDDocScrollView> view = unpainted();
        CCDDocView* fresh = view->docView();
        fresh->adobtZoomToDocumentSize(3);
        if (c.zoomBeforePaint)
            fresh->setZoomByValue(150.0f);
        const QImage beside = fresh->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The same scale on the fixture's canvas, whose shadow its paint
        // makes (it has drawn before).
        if (c.zoomBeforePaint)
            canvas->setZoomByValue(150.0f);
        else
            canvas->adobtZoomToDocumentSize(3);
        ASSERT_EQ(canvas->zoomPercent(), fresh->zoomPercent());
        const QImage within = grab();
        EXPECT_EQ(beside, within);
    }
}

TEST_F(DocViewTest, ObjectsOutsideTheSurfaceShowUnderTheVeilOrAreCutOff)
{
    bind();
    box(-20, 50, 60, 20, Qt::black);
    if (qEnvironmentVariableIsSet("TL_CANVAS_SHOT"))
        grab().save(qEnvironmentVariable("TL_CANVAS_SHOT"));
    CFTCDDocumentController* project = document->ftDocumentController();
    const struct {
        bool margins;
        bool borders;
        int outside;
    } cases[] = { { true, true, 190 }, { true, false, 190 }, { false, true, 190 }, { false, false, kGround } };
    for (const auto& c : cases) {
        project->setShowMargins(c.margins);
        project->setShowObjectBorders(c.borders);
        const QImage image = grab();
        EXPECT_NEAR(grey(image, at(-10, 60)), c.outside, 2) << c.margins << c.borders;
        EXPECT_EQ(grey(image, at(20, 60)), 0) << c.margins << c.borders;
    }
}

TEST_F(DocViewTest, FoldLinesAreOneDashedDevicePixelWideAtEveryZoom)
{
    bind();
    document->ftDocumentController()->setShowMargins(false);
    // One vertical fold in the middle.
    element()->SetFoldLines({ _foldLine { 0.5, 1, 1, 0.0 } });
    element()->CalculateFoldLinesCoordinates();
    ASSERT_FALSE(element()->GetFoldLinesCoordinates().empty());
    const double x = element()->GetFoldLinesCoordinates().front().x1;
    for (float zoom : { 100.0f, 300.0f }) {
        canvas->setZoomByValue(zoom);
        const QImage image = grab();
        const int column = int(at(x, 0).x());
        int dark = 0;
        int light = 0;
        for (double y = 3; y < 30; y += 0.25) {
            const int row = int(at(x, y).y());
            const int line = grey(image, QPointF(column, row));
            const int left = grey(image, QPointF(column - 1, row));
            const int right = grey(image, QPointF(column + 1, row));
            EXPECT_EQ(left, right) << zoom << " row " << row;
            if (line < left - 60)
                ++dark;
            else if (line == left)
                ++light;
        }
        // Dashes: both drawn and left-out stretches.
        EXPECT_GT(dark, 0) << zoom;
        EXPECT_GT(light, 0) << zoom;
    }
}

TEST_F(DocViewTest, MarginGuidesOfADiscShowWithShowMarginsOnly)
{
    bind();
    // Pixels of the guide colour (145, 200, 215), blended with the white
    // surface where a dash covers a pixel in part: bluer than red.
    auto guidePixels = [&] {
        const QImage image = grab();
        int count = 0;
        // Across the top of the outer guide (radius 55) and of the inner
        // one (diameter 47).
        for (double x = 50; x <= 70; x += 1) {
            for (double y : { 4.0, 5.0, 6.0, 35.5, 36.5, 37.5 }) {
                const QRgb p = image.pixel(at(x, y).toPoint());
                count += qBlue(p) - qRed(p) > 25 && qGreen(p) > qRed(p);
            }
        }
        return count;
    };
    document->ftDocumentController()->setShowMargins(true);
    EXPECT_GT(guidePixels(), 4);
    document->ftDocumentController()->setShowMargins(false);
    EXPECT_EQ(guidePixels(), 0);
}

TEST_F(DocViewTest, TheDiscSurfaceLabelAreaShowsARingAndNoGuides)
{
    element()->setDocumentType(dtLightScribeContent);
    const CDDColor red(QColor(Qt::red));
    element()->setColor(red);
    bind();
    const QImage image = grab();
    const int row = int(at(60, 60).y());
    int first = -1, last = -1, holeLeft = -1, holeRight = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (!near(image.pixel(x, row), 255, 0, 0, 40))
            continue;
        if (first < 0)
            first = x;
        if (last >= 0 && x - last > 1) {
            holeLeft = last;
            holeRight = x;
        }
        last = x;
    }
    EXPECT_NEAR(last - first + 1, 207, 1.5);
    EXPECT_NEAR(holeRight - holeLeft - 1, 142.015747, 1.5);
    for (double x = 0; x < 120; x += 1)
        EXPECT_FALSE(near(image.pixel(at(x, 5).toPoint()), 145, 200, 215, 6));
}
