// The placed-image cache gives the pixels of a direct smooth drawing of the
// image, whether the drawing comes from the kept result or is made anew,
// and keeps nothing where a copy would not give them.
#include "kernel/foundation/PlacedImageCache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A translucent image with soft edges, like a blurred silhouette.
QImage softImage()
{
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The radius of 28 ends short of the left and right edges, 30 away, but passes the top and
    // bottom ones, 20 away. The image thus has borders that fade out and borders that are cut off.
    QRadialGradient g(30, 20, 28);
    g.setColorAt(0, QColor(20, 40, 90, 230));
    g.setColorAt(0.6, QColor(60, 20, 10, 120));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(image.rect(), g);
    return image;
}

// A background with every pixel different, so that a wrong blend shows.
QImage background(QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(size, format);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(250, 240, 200, 255));
    g.setColorAt(1, QColor(30, 120, 160, 200));
    p.fillRect(image.rect(), g);
    return image;
}

using PainterSetup = std::function<void(QPainter&)>;

// As large as the source, so under a plain painter the image is merely shifted, by a fraction of a
// pixel. A translation by (-0.25, 0.5) brings the corner to (10, 8), which is how one case below
// gets a move by whole pixels.
const QRectF kTarget(10.25, 7.5, 60, 40);
const QRectF kSource(0, 0, 60, 40);

// The reference result. Painting on the copy detaches it, so the caller's device stays as it was
// and both helpers start from equal pixels.
QImage drawnDirectly(const QImage& device, const PainterSetup& setup, const QImage& image, QRectF target = kTarget,
    const QTransform& local = {})
{
    QImage out = device;
    QPainter p(&out);
    setup(p);
    // Combined with the painter's transform instead of replacing it: a point goes through local
    // first and then through what setup has set.
    p.setTransform(local, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image, kSource);
    return out;
}

// Hands local to the cache instead of setting it on the painter, and sets no smoothing hint. The
// cache has to bring about both by itself to match drawnDirectly.
QImage drawnThrough(PlacedImageCache& cache, const QImage& device, const PainterSetup& setup, const QImage& image,
    QRectF target = kTarget, const QTransform& local = {})
{
    QImage out = device;
    QPainter p(&out);
    setup(p);
    cache.draw(&p, local, target, image, kSource);
    return out;
}

} // namespace

// Draws twice through one cache. The first drawing fills it and the second can use the kept
// result; both must equal the direct drawing exactly, without tolerance.
TEST(PlacedImageCache, KeptAndNewPlacementsGiveTheDirectDrawingsPixels)
{
    const QImage image = softImage();
    struct Case {
        const char* transform;
        PainterSetup setup;
        QTransform local {};
    };
    const Case cases[] = {
        // As a shadow is placed: a hair larger, so that it is resampled.
        { "a fraction of a pixel",
            [](QPainter& p) {
                p.translate(0.37, 0.81);
                p.scale(1 + 1e-9, 1 + 1e-9);
            } },
        { "scaled up", [](QPainter& p) { p.scale(1.5, 1.5); } },
        { "scaled down, moved",
            [](QPainter& p) {
                p.translate(3.3, -1.1);
                p.scale(0.7, 0.8);
            } },
        { "turned",
            [](QPainter& p) {
                p.translate(40, 0);
                p.rotate(17);
            } },
        { "mirrored",
            [](QPainter& p) {
                // Maps x to 100 - x, so the target's 10.25 to 70.25 becomes 29.75 to 89.75 and
                // stays on the device.
                p.translate(100, 0);
                p.scale(-1, 1);
            } },
        { "without antialiasing",
            [](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.translate(0.5, 0.25);
                p.rotate(3);
            } },
        { "turned by its own transform on a zoomed painter", [](QPainter& p) { p.scale(1.25, 1.25); },
            QTransform().translate(40, 30).rotate(-23).translate(-40, -30) },
        { "reaching past the device's edges",
            [](QPainter& p) {
                // The target lands at about x -12 to 66 and y 70 to 122, so it crosses the left
                // and bottom edges of the 120 x 90 device.
                p.translate(-25.4, 60.6);
                p.scale(1.3, 1.3);
            } },
    };
    for (QImage::Format format : { QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32 }) {
        const QImage device = background(QSize(120, 90), format);
        for (const Case& c : cases) {
            // Antialiasing is switched on before the case's own setup, so that a case can switch
            // it off again.
            const PainterSetup setup = [&](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                c.setup(p);
            };
            const QImage direct = drawnDirectly(device, setup, image, kTarget, c.local);
            // New for each case, so the first drawing can't be served from an earlier one.
            PlacedImageCache cache;
            EXPECT_EQ(drawnThrough(cache, device, setup, image, kTarget, c.local), direct)
                << c.transform << ", placed anew, format " << int(format);
            // Checked between the two drawings: without a kept result the second would merely
            // repeat the first and prove nothing about copying.
            EXPECT_TRUE(cache.holdsResult()) << c.transform << ", format " << int(format);
            EXPECT_EQ(drawnThrough(cache, device, setup, image, kTarget, c.local), direct)
                << c.transform << ", copied, format " << int(format);
        }
    }
}

TEST(PlacedImageCache, EveryChangeOfWhatThePlacementDependsOnPlacesAnew)
{
    // Not const, because one case recolours a pixel of this very object. The cache then gets the
    // same QImage with other contents and must notice it.
    QImage image = softImage();
    const QImage device = background(QSize(120, 90));
    const PainterSetup shifted = [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0.37, 0.81);
        p.scale(1.2, 1.2);
    };
    // One cache serves all the cases, so each drawing meets the result kept by the one before. The
    // order of the cases is therefore part of the test.
    PlacedImageCache cache;
    drawnThrough(cache, device, shifted, image);
    // Without a kept result at the start there would be nothing that could be reused wrongly.
    ASSERT_TRUE(cache.holdsResult());

    struct Case {
        const char* change;
        PainterSetup setup;
        QRectF target;
        std::function<void()> edit;
        QImage device;
    };
    const Case cases[] = {
        { "moved a whole pixel",
            [](QPainter& p) {
                p.setRenderHint(QPainter::Antialiasing);
                // The fraction is still .37, so the image is sampled in the same way as before and
                // just lands one pixel further right, over other background pixels.
                p.translate(1.37, 0.81);
                p.scale(1.2, 1.2);
            },
            kTarget, {}, device },
        { "another target", shifted, kTarget.translated(0.5, 0), {}, device },
        { "antialiasing off",
            [](QPainter& p) {
                p.translate(0.37, 0.81);
                p.scale(1.2, 1.2);
            },
            kTarget, {}, device },
        { "the image's pixels changed in place", shifted, kTarget, [&] { image.setPixelColor(30, 20, Qt::red); },
            device },
        { "a device of another size", shifted, kTarget, {}, background(QSize(70, 50)) },
    };
    for (const Case& c : cases) {
        // Most cases have no edit, and calling an empty std::function throws. The edit comes
        // before both drawings, so they see the same image.
        if (c.edit)
            c.edit();
        EXPECT_EQ(
            drawnThrough(cache, c.device, c.setup, image, c.target), drawnDirectly(c.device, c.setup, image, c.target))
            << c.change;
        // The new placement has to be kept in turn, not just drawn correctly.
        EXPECT_TRUE(cache.holdsResult()) << c.change;
    }
}

TEST(PlacedImageCache, DrawsDirectlyWhereACopyWouldDiffer)
{
    const QImage image = softImage();
    struct Case {
        const char* painter;
        QImage::Format format;
        PainterSetup setup;
    };
    const Case cases[] = {
        { "clipped", QImage::Format_ARGB32_Premultiplied,
            [](QPainter& p) {
                QPainterPath disc;
                disc.addEllipse(QRectF(5, 5, 70, 50));
                // Set before the transform, so the disc is given in device pixels and cuts through
                // the drawn image.
                p.setClipPath(disc);
                p.translate(0.37, 0.81);
                p.scale(1.2, 1.2);
            } },
        { "translucent", QImage::Format_ARGB32_Premultiplied,
            [](QPainter& p) {
                p.setOpacity(0.5);
                p.translate(0.37, 0.81);
                p.scale(1.2, 1.2);
            } },
        { "a view transform", QImage::Format_ARGB32_Premultiplied,
            [](QPainter& p) {
                // A window of 60 x 45 on the 120 x 90 device doubles the scale through the view
                // transform, which the painter's world transform doesn't show.
                p.setWindow(0, 0, 60, 45);
                p.translate(0.37, 0.81);
                p.scale(1.2, 1.2);
            } },
        { "moved by whole pixels only", QImage::Format_ARGB32_Premultiplied,
            [](QPainter& p) { p.translate(-0.25, 0.5); } },
        { "a device of unpremultiplied pixels", QImage::Format_ARGB32,
            [](QPainter& p) {
                p.translate(0.37, 0.81);
                p.scale(1.2, 1.2);
            } },
        { "a device of 24-bit pixels", QImage::Format_RGB888,
            [](QPainter& p) {
                p.translate(0.37, 0.81);
                p.scale(1.2, 1.2);
            } },
    };
    for (const Case& c : cases) {
        const PainterSetup setup = [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            c.setup(p);
        };
        const QImage device = background(QSize(120, 90), c.format);
        // A fresh cache, so an empty one afterwards means that this drawing kept nothing.
        PlacedImageCache cache;
        EXPECT_EQ(drawnThrough(cache, device, setup, image), drawnDirectly(device, setup, image)) << c.painter;
        EXPECT_FALSE(cache.holdsResult()) << c.painter;
    }

    // Off the device nothing is drawn, and nothing needs keeping.
    PlacedImageCache cache;
    const QImage device = background(QSize(120, 90));
    const PainterSetup away = [](QPainter& p) {
        // Moves the target's left edge to about 512, far right of the 120 wide device.
        p.translate(500.5, 0.5);
        p.scale(1.1, 1.1);
    };
    EXPECT_EQ(drawnThrough(cache, device, away, image), device);
}
