/*
 * Checks the shadow that a component casts when it is drawn: the size and resolution of its image,
 * when that image is reused, where it lands and what the pass leaves behind. A test switches the
 * shadow on, draws the component on a DrawerCanvas through drawOn, then reads the pixels, the
 * cached image or the counters of the DrawingComponent. The silhouette comes from drawing the
 * component a second time into an image kept by its CDDShadow, so shadowDraws tells a rebuild from
 * a reuse. Tests that measure the shadow's pixels turn showBody off, so the component itself does
 * not cover them.
 */
#include "kernel/foundation/CDDShadow.h"

#include "../foundation/DrawerCanvas.h"
#include "DrawingComponent.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// The centre is in design units, but mass stays a sum of alpha over device pixels, in which one
// opaque pixel counts 1.
struct Centroid {
    double x = 0;
    double y = 0;
    double mass = 0;
};

// The alpha-weighted centre of the painted pixels, in design units.
Centroid centroid(const QImage& image, double scale = 1.0)
{
    Centroid c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Adding 0.5 below weighs each pixel at its middle; without it the centre would come
            // out half a pixel too far left and up.
            const double a = image.pixelColor(x, y).alphaF();
            c.x += a * (x + 0.5);
            c.y += a * (y + 0.5);
            c.mass += a;
        }
    // With nothing painted the mass is 0, and the centre stays at 0, 0 instead of becoming
    // not-a-number.
    if (c.mass > 0) {
        // Dividing by the mass gives the mean in pixels and dividing by the scale turns it into
        // design units: a mean of 80 at scale 2 becomes 40.
        c.x /= c.mass * scale;
        c.y /= c.mass * scale;
    }
    return c;
}

void drawOn(DrawerCanvas& canvas, CFTComponent& c)
{
    c.Draw(&canvas.drawer, false, nullptr, false, false, false);
}

} // namespace

TEST(CDDShadowDrawing, ResolutionFactorFollowsScaleAndBlur)
{
    struct Case {
        double scale, blur, k;
    };
    // The expected values fit a straight fall from the full scale at blur 0 to 2 at blur 20,
    // staying at 2 from there on. Scale 4 with blur 10 is half way, 3, and scale 3 with blur 10 is
    // 2.5. The scales 1 and 1.5 are already below 2 and are kept whatever the blur.
    for (const Case& c : { Case { 4, 0, 4 }, Case { 4, 10, 3 }, Case { 4, 20, 2 }, Case { 4, 35, 2 }, Case { 1, 0, 1 },
             Case { 1, 35, 1 }, Case { 1.5, 10, 1.5 }, Case { 3, 10, 2.5 } }) {
        DrawerCanvas canvas(10, 10, c.scale);
        DrawingComponent shape(0, 0, 40, 20);
        shape.SetHasShadow(true);
        shape.SetShadowBlurRadius(c.blur);
        drawOn(canvas, shape);
        EXPECT_DOUBLE_EQ(shape.shadow().mCacheParams.mdRes, c.k) << c.scale << " " << c.blur;
        EXPECT_TRUE(shape.shadow().mIsCacheValid);
    }
}

TEST(CDDShadowDrawing, ImageCoversSilhouetteBlurAndMargin)
{
    // Width 100, blur 10, no outline: W = 120 units, at k = 1 the image is
    // ceil(120) + (10 + 10) = 140 pixels wide.
    DrawerCanvas canvas(10, 10);
    DrawingComponent shape(5, 5, 100, 50);
    shape.SetHasShadow(true);
    drawOn(canvas, shape);
    ASSERT_NE(shape.shadow().mShadowCache, nullptr);
    EXPECT_EQ(shape.shadow().mShadowCache->width(), 140);
    // The height takes the blur on both sides but not the further 20 that the width gets: 50 + 2 *
    // 10 = 70.
    EXPECT_EQ(shape.shadow().mShadowCache->height(), 70);

    // An outline of width 2 adds 2 * 2 on every side; a larger component
    // grows the image, a smaller one keeps it.
    shape.SetLineWidth(2);
    shape.SetSize(300, 200);
    drawOn(canvas, shape);
    // The outline gives 300 + 2 * 4 = 308, the blur on both sides 328, and the width's extra 20
    // makes 348. The height is 200 + 8 + 20 = 228.
    EXPECT_EQ(shape.shadow().mShadowCache->width(), 328 + 20);
    EXPECT_EQ(shape.shadow().mShadowCache->height(), 228);
    shape.SetSize(20, 20);
    drawOn(canvas, shape);
    // The image keeps its largest size so far, so its dimensions must not be taken for those of
    // the present silhouette.
    EXPECT_EQ(shape.shadow().mShadowCache->width(), 348);
    EXPECT_EQ(shape.shadow().mShadowCache->height(), 228);
}

TEST(CDDShadowDrawing, CachedImageIsReusedUntilTheSilhouetteChanges)
{
    const CDDColor red(1, 0, 0, 1);
    const CDDColor blue(0, 0, 1, 1);
    struct Case {
        const char* change;
        // The drawer is passed along with the component because the zoom is changed there and not
        // on the shape.
        std::function<void(DrawingComponent&, CDDDrawer&)> apply;
        bool rebuilds;
    };
    // Changes that only move, turn or mirror the finished image must not rebuild it, while those
    // that alter the silhouette, its colours, the blur or the resolution must. The zoom of 1.004
    // differs from 1 by less than 0.01 and still reuses the image; 1.5 does not. Setting a fill
    // equal to the present one counts as no change.
    const Case cases[] = {
        { "offset", [](DrawingComponent& c, CDDDrawer&) { c.SetShadowOffset(3, -7); }, false },
        { "offset angle", [](DrawingComponent& c, CDDDrawer&) { c.SetShadowOffsetAngle(1); }, false },
        { "angle", [](DrawingComponent& c, CDDDrawer&) { c.SetAngle(0.4); }, false },
        { "flip x", [](DrawingComponent& c, CDDDrawer&) { c.setFlipX(true); }, false },
        { "flip y", [](DrawingComponent& c, CDDDrawer&) { c.setFlipY(true); }, false },
        { "zoom below 0.01", [](DrawingComponent&, CDDDrawer& d) { d.mdScale = 1.004; }, false },
        { "equal fill colour", [&](DrawingComponent& c, CDDDrawer&) { c.SetFillColor(c.GetFillColor()); }, false },
        { "size", [](DrawingComponent& c, CDDDrawer&) { c.SetSize(41, 30); }, true },
        { "outline width", [](DrawingComponent& c, CDDDrawer&) { c.SetLineWidth(3); }, true },
        { "outline on", [](DrawingComponent& c, CDDDrawer&) { c.SetStroked(true); }, true },
        { "zoom", [](DrawingComponent&, CDDDrawer& d) { d.mdScale = 1.5; }, true },
        { "fill colour", [&](DrawingComponent& c, CDDDrawer&) { c.SetFillColor(&red); }, true },
        { "outline colour", [&](DrawingComponent& c, CDDDrawer&) { c.SetStrokeColor(&blue); }, true },
        { "opacity", [](DrawingComponent& c, CDDDrawer&) { c.SetOpacity(0.5f); }, true },
        { "blur", [](DrawingComponent& c, CDDDrawer&) { c.SetShadowBlurRadius(4); }, true },
        { "shadow colour", [&](DrawingComponent& c, CDDDrawer&) { c.SetShadowColor(&red); }, true },
        { "shadow off and on", [](DrawingComponent& c, CDDDrawer&) { c.SetHasShadow(true); }, true },
    };
    for (const Case& c : cases) {
        DrawerCanvas canvas(100, 100);
        DrawingComponent shape(10, 10, 40, 30);
        shape.SetHasShadow(true);
        drawOn(canvas, shape);
        // The second, unchanged drawing proves that the cache is in use; otherwise a count of 2
        // after the change would say nothing about the change.
        drawOn(canvas, shape);
        ASSERT_EQ(shape.shadowDraws, 1) << c.change;
        c.apply(shape, canvas.drawer);
        drawOn(canvas, shape);
        EXPECT_EQ(shape.shadowDraws, c.rebuilds ? 2 : 1) << c.change;
    }
}

TEST(CDDShadowDrawing, DefaultShadowLandsRightAndDownOfTheComponent)
{
    DrawerCanvas canvas(200, 150);
    DrawingComponent shape(40, 30, 60, 40);
    shape.showBody = false;
    shape.SetHasShadow(true);
    drawOn(canvas, shape);
    // The frame's own centre is 40 + 60 / 2 = 70 across and 30 + 40 / 2 = 50 down; the shadow's
    // displacement is measured from there.
    const Centroid c = centroid(canvas.done());
    // 10.5 right (the image is placed half a unit right of x0), 10 down.
    EXPECT_NEAR(c.x, 70 + 10.5, 0.05);
    EXPECT_NEAR(c.y, 50 + 10, 0.05);
    // Blurring spreads the alpha without adding to it, so the sum stays near the area, 2400, with
    // 2 % or 48 allowed.
    EXPECT_NEAR(c.mass, 60 * 40, 60 * 40 * 0.02);
    // Deep inside, the silhouette has the shadow's own colour, mid grey.
    EXPECT_TRUE(colourNear(canvas.at(80, 60), QColor(128, 128, 128), 4));
}

TEST(CDDShadowDrawing, BlurIsTheSameOnThePageAtEveryScale)
{
    // The penumbra from 10 % to 90 % coverage across the left edge of the
    // shadow, in design units, at scale 1 (k = 1) and scale 4 (k = 3).
    const auto penumbra = [](double scale) {
        DrawerCanvas canvas(int(200 * scale), int(120 * scale), scale);
        DrawingComponent shape(60, 30, 80, 60);
        shape.showBody = false;
        shape.SetHasShadow(true);
        // Without an offset the shadow's left edge lies near x = 60 at both scales.
        shape.SetShadowOffset(0, 0);
        drawOn(canvas, shape);
        // Row 60 runs through the middle of the shape, which spans 30 to 90, so the blur of its
        // top and bottom edges does not lower the alpha read here.
        const int row = int(60 * scale);
        // A value of -1 means the threshold has not been reached yet; once set, the position is
        // kept, so the falling right edge of the shadow is ignored.
        double low = -1, high = -1;
        for (int x = 0; x < canvas.image.width(); ++x) {
            const double a = canvas.at(x, row).alphaF();
            if (low < 0 && a >= 0.1)
                low = (x + 0.5) / scale;
            if (high < 0 && a >= 0.9)
                high = (x + 0.5) / scale;
        }
        return high - low;
    };
    const double atOne = penumbra(1);
    const double atFour = penumbra(4);
    // Two scans that found no shadow would both return 0 and agree with each other, so a real
    // width is required before the scales are compared.
    EXPECT_GT(atOne, 5);
    EXPECT_NEAR(atFour, atOne, 1.0);
}

TEST(CDDShadowDrawing, ShadowTurnsAndMirrorsWithTheComponent)
{
    // Turned a quarter about the displaced silhouette's centre (100, 110);
    // the half-unit shift of the image turns with it.
    DrawerCanvas turned(200, 200);
    DrawingComponent bar(50, 90, 80, 20);
    bar.showBody = false;
    bar.SetHasShadow(true);
    bar.SetShadowBlurRadius(0);
    bar.SetAngle(std::numbers::pi / 2);
    drawOn(turned, bar);
    // With blur 0 the edge is sharp, and half coverage marks the outline of the silhouette.
    const QRect box = turned.bounds([](const QColor& p) { return p.alpha() > 128; });
    EXPECT_NEAR(box.width(), 20, 1);
    EXPECT_NEAR(box.height(), 80, 1);
    EXPECT_NEAR(box.x() + box.width() / 2.0, 100, 1);
    // Unturned, the half unit points right; a quarter turn makes it point down, hence 110 + 0.5.
    EXPECT_NEAR(box.y() + box.height() / 2.0, 110.5, 1);
    // The component was drawn unturned for its silhouette and got its
    // angle back.
    EXPECT_EQ(bar.sawAngle, 0.0);
    EXPECT_DOUBLE_EQ(bar.GetAngle(), std::numbers::pi / 2);

    // A right triangle mirrored left to right casts a mirrored shadow.
    DrawerCanvas mirrored(200, 200);
    DrawingComponent wedge(40, 40, 100, 100);
    wedge.triangle = true;
    wedge.showBody = false;
    wedge.SetHasShadow(true);
    wedge.SetShadowBlurRadius(0);
    wedge.setFlipX(true);
    drawOn(mirrored, wedge);
    EXPECT_FALSE(wedge.sawFlipX);
    EXPECT_TRUE(wedge.IsFlipX());
    // The default offset moves the frame from 40..140 to 50..150 both ways, and the samples are
    // chosen in that displaced frame.
    EXPECT_GT(mirrored.alpha(140, 140), 200); // bottom right of the displaced frame
    EXPECT_EQ(mirrored.alpha(60, 100), 0); // inside the unmirrored shadow
    EXPECT_GT(mirrored.alpha(145, 60), 200);
}

TEST(CDDShadowDrawing, ShadowPassLeavesTheComponentAndDrawerAsTheyWere)
{
    DrawerCanvas canvas(200, 200);
    DrawingComponent shape(40, 40, 60, 30);
    shape.SetHasShadow(true);
    shape.SetAngle(0.3);
    shape.setFlipY(true);
    // Taken before drawing so that the same pointers can be expected afterwards; a shadow pass
    // that threw the wrap outline away would return others or leave it invalid.
    const std::vector<CDDWrappingPath*> outline = shape.GetPathForTextWrap(&canvas.drawer);
    drawOn(canvas, shape);
    EXPECT_EQ(shape.shadowDraws, 1);
    EXPECT_EQ(shape.draws, 2); // the page drawing and the shadow pass
    EXPECT_FALSE(canvas.drawer.mbShadowPass);
    // The silhouette is painted into an image, so the drawer has to point back at the canvas
    // afterwards, or later drawing would miss it.
    EXPECT_EQ(canvas.drawer.painter(), &canvas.painter);
    EXPECT_DOUBLE_EQ(shape.GetAngle(), 0.3);
    EXPECT_TRUE(shape.IsFlipY());
    EXPECT_TRUE(shape.wrapOutlineValid());
    EXPECT_EQ(shape.GetPathForTextWrap(&canvas.drawer), outline);
}

TEST(CDDShadowDrawing, PictureShadowIsAsTranslucentAsItsPicture)
{
    DrawerCanvas canvas(200, 200);
    DrawingComponent picture(40, 40, 60, 60);
    picture.showBody = false;
    picture.type = ctPicture;
    picture.imageOpacity = 0.5f;
    picture.SetFillingType(fiPicture);
    picture.SetHasShadow(true);
    picture.SetShadowBlurRadius(0);
    drawOn(canvas, picture);
    // The picture's opacity of 0.5 carries over to its shadow: 0.5 * 255 is 127.5, about 128.
    EXPECT_NEAR(canvas.alpha(80, 80), 128, 2);
    // The halving must not stay in the component's own shadow colour, which is still fully opaque
    // after the drawing.
    EXPECT_EQ(picture.GetShadowColor()->getOpacity(), 1.0f);
}

TEST(CDDShadowDrawing, UnusableInputDrawNothing)
{
    DrawingComponent shape(10, 10, 40, 30);
    shape.SetHasShadow(true);
    CDDShadow& shadow = shape.shadow();
    shadow.draw(nullptr, nullptr, nullptr);
    CDDDrawer noPainter(false);
    shadow.draw(&shape, &noPainter, nullptr);
    EXPECT_EQ(shape.shadowDraws, 0);

    // A negative or not-a-number blur counts as none; an image beyond any
    // sensible size is not made.
    for (const double blur : { -5.0, std::nan("") }) {
        DrawerCanvas canvas(100, 100);
        DrawingComponent s(10, 10, 40, 30);
        s.SetHasShadow(true);
        s.SetShadowBlurRadius(blur);
        drawOn(canvas, s);
        ASSERT_NE(s.shadow().mShadowCache, nullptr);
        // With the blur taken as 0 the width is the silhouette's 40 plus the fixed 10, the same
        // sum that gave 140 for width 100 and blur 10.
        EXPECT_EQ(s.shadow().mShadowCache->width(), 40 + 10);
    }
    DrawerCanvas canvas(100, 100);
    DrawingComponent huge(0, 0, 1e7, 1e7);
    huge.SetHasShadow(true);
    drawOn(canvas, huge);
    // The oversized request leaves the cache null, so code that reads mShadowCache after a drawing
    // has to allow for that.
    EXPECT_EQ(huge.shadow().mShadowCache, nullptr);

    // A scale of 0 draws no shadow instead of dividing by it.
    DrawerCanvas flat(100, 100);
    flat.drawer.mdScale = 0;
    DrawingComponent s(10, 10, 40, 30);
    s.SetHasShadow(true);
    drawOn(flat, s);
    EXPECT_EQ(s.shadowDraws, 0);
}
