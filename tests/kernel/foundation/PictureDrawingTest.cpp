/*
 * Draws small generated pictures through CDDPicture and checks what comes out: pixels, the key of
 * the screen cache, log lines or the images embedded in a PDF. A typical test fills a DrawCall,
 * hands it to draw() with the drawer of a DrawerCanvas and then reads single pixels whose colour
 * names the quarter of the picture they came from. Where a test loops over a screen flag, the same
 * expectations have to hold for the screen and the print way. Tests that need mirroring, a clip
 * path or one fixed way call the CDDPicture methods directly, as draw() has no setting for these.
 */
#include "DrawerCanvas.h"
#include "OutsideTools.h"
#include "PDFTools.h"
#include "PictureTestImages.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PDFPageWriter.h"
#include "support/TestSupport.h"

#include <QPicture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace PictureTestImages;

namespace {

// The defaults describe a plain opaque drawing into a 100 x 100 frame at the origin. Tests
// brace-initialise the frame alone, as in { 0, 0, 400, 400 }, so x, y, w and h must stay the first
// four members in this order. The mask and the tint are borrowed and must outlive the call. Each
// has its own flag beside the pointer, so a test can pass a tint and still switch it off.
struct DrawCall {
    double x = 0, y = 0, w = 100, h = 100;
    bool masked = false;
    const CDDPicture* mask = nullptr;
    bool tinted = false;
    const CDDColor* tint = nullptr;
    float opacity = 1.0f;
    placingMode placing = pmFitted;
    double angle = 0;
    float tileScale = 7621.0f;
    fillingMode filling = fmStretch;
};

// Fixes the arguments that DrawCall doesn't carry: no mirroring, no clip path and no rotation of
// the picture inside its frame. A test about one of these has to call picture.draw itself.
void draw(CDDPicture& picture, CDDDrawer& drawer, const DrawCall& c)
{
    picture.draw(c.x, c.y, c.w, c.h, c.masked, c.mask, c.tinted, c.tint, c.opacity, &drawer, c.placing, c.angle,
        false, false, false, c.tileScale, nullptr, 0.0, c.filling, compType(0), nullptr, nullptr, false, 0, 0, 0, 0,
        nullptr, nullptr, fiSolid);
}

// Black, with the four-coloured quarters picture in its middle half.
QImage target(int size)
{
    QImage image = solid(size, size, Qt::black);
    QPainter p(&image);
    // For size 100 the quarters picture is 50 wide and covers 25 to 75 both ways, inside a black
    // border 25 wide.
    p.drawImage(size / 4, size / 4, quarters(size / 2));
    return image;
}

} // namespace

TEST(PictureDrawing, ScreenCacheIsCappedByTheBitmapAndStretchedOverTheFrame)
{
    CDDPicture picture(bitmap(100, 100, Qt::red));
    DrawerCanvas canvas(400, 400, 1.0, true);
    draw(picture, canvas.drawer, { 0, 0, 400, 400 });
    // The frame asks for 400 x 400 pixels, but the bitmap has no more than 100 x 100 to give, so a
    // larger cache would add memory and no detail.
    EXPECT_EQ(picture.screenCache().size(), QSize(100, 100));
    // The last pixel of the canvas shows that the small cache is stretched to the far corner and
    // not copied at its own size, which would end at 99.
    EXPECT_EQ(canvas.at(399, 399), QColor(Qt::red));
    EXPECT_EQ(canvas.at(0, 0), QColor(Qt::red));

    // A thin frame still gets one pixel.
    CDDPicture thin(bitmap(10, 10));
    DrawerCanvas small(10, 10, 1.0, true);
    draw(thin, small.drawer, { 0, 0, 0.2, 5 });
    // A width of 0.2 would round to 0, and a Qt image without width is null, so nothing could be
    // drawn from it.
    EXPECT_EQ(thin.screenCache().width(), 1);
}

TEST(PictureDrawing, SourceRectangleShowsTheCroppedPartOverTheFrame)
{
    CDDPicture picture(PictureImage::fromBitmap(target(100)));
    // Cuts exactly the quarters picture out of the black border. Its 50 pixels then fill the 200
    // wide frame, four canvas pixels to one of the bitmap, and the samples at 50 and 150 hit the
    // middle of the quarters.
    picture.setSrcRect(25, 25, 50, 50);
    for (bool screen : { true, false }) {
        DrawerCanvas canvas(200, 200, 1.0, screen);
        draw(picture, canvas.drawer, { 0, 0, 200, 200 });
        EXPECT_EQ(canvas.at(50, 50), QColor(Qt::red)) << screen;
        EXPECT_EQ(canvas.at(150, 50), QColor(Qt::green)) << screen;
        EXPECT_EQ(canvas.at(50, 150), QColor(Qt::blue)) << screen;
        EXPECT_EQ(canvas.at(150, 150), QColor(Qt::yellow)) << screen;
        // Close to the frame's corner the black border would show if the crop were ignored or if
        // smoothing pulled in pixels from outside it.
        EXPECT_EQ(canvas.at(2, 2), QColor(Qt::red)) << screen;
    }
}

TEST(PictureDrawing, TilesOfTheTileAreaStartAtTheLowerLeftCorner)
{
    CDDPicture picture(PictureImage::fromBitmap(quarters(100)));
    DrawerCanvas canvas(120, 120, 1.0, true);
    DrawCall call { 0, 0, 120, 120 };
    call.placing = pmTiled;
    call.tileScale = 2500; // 50 x 50 points
    draw(picture, canvas.drawer, call);
    // Rows from the bottom: a tile fills 70..120, the next 20..70, a cut
    // one 0..20.
    EXPECT_EQ(canvas.at(5, 75), QColor(Qt::red));
    // The first tile spans x 0 to 50 and changes colour at 25, so x = 30 is in its right half,
    // while x = 55 below is already 5 into the second tile.
    EXPECT_EQ(canvas.at(30, 75), QColor(Qt::green));
    EXPECT_EQ(canvas.at(55, 75), QColor(Qt::red));
    // y = 100 is 30 down in the tile that starts at 70, past its middle at 25, hence the lower
    // left colour.
    EXPECT_EQ(canvas.at(5, 100), QColor(Qt::blue));
    EXPECT_EQ(canvas.at(5, 25), QColor(Qt::red));
    // The topmost tile would span -30 to 20, so y = 5 is 35 down in it and blue. Tiles laid from
    // the top would show red here.
    EXPECT_EQ(canvas.at(5, 5), QColor(Qt::blue));
}

TEST(PictureDrawing, UnusableTileScalesDrawOneCopyAndLog)
{
    // The last scale is finite and above zero, so checks for sign and finiteness alone let it
    // through, yet tiles that small would need an astronomical number of copies to fill the frame.
    for (float scale : { 0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
             1e-12f }) {
        for (bool screen : { true, false }) {
            // A new picture for each pass, so that no cache from another scale or way can supply
            // the pixels.
            CDDPicture picture(PictureImage::fromBitmap(quarters(100)));
            DrawerCanvas canvas(100, 100, 1.0, screen);
            DrawCall call;
            call.placing = pmTiled;
            call.tileScale = scale;
            // Has to exist before the draw, since the message is logged during it.
            TestSupport::LogCapture log;
            draw(picture, canvas.drawer, call);
            EXPECT_TRUE(log.contains(QStringLiteral("the picture is drawn once"))) << scale;
            // Both samples lie in the middle of opposite quarters of one copy filling the 100 x
            // 100 frame, so they fail for a blank frame as well as for small tiles.
            EXPECT_EQ(canvas.at(25, 25), QColor(Qt::red)) << scale;
            EXPECT_EQ(canvas.at(75, 75), QColor(Qt::yellow)) << scale;
        }
    }
}

TEST(PictureDrawing, FitAndCoverModesPlaceAWidePictureInASquareFrame)
{
    CDDPicture picture(bitmap(200, 100, Qt::red));
    DrawerCanvas fit(100, 100, 1.0, true);
    DrawCall call;
    call.filling = fmFit;
    draw(picture, fit.drawer, call);
    // Fitting 200 x 100 into 100 x 100 scales by 0.5 to 100 x 50, and the 50 rows left over are
    // split into 25 above and 25 below.
    EXPECT_EQ(fit.painted(), QRect(0, 25, 100, 50));

    CDDPicture wide(PictureImage::fromBitmap(quarters(100).scaled(200, 100)));
    DrawerCanvas cover(100, 100, 1.0, true);
    // Covering takes the larger factor, 1 instead of 0.5, so the 200 wide picture is cut to x 50
    // to 150. Canvas x = 10 is then picture x = 60, left of the colour change at 100, and x = 90
    // is 140, right of it.
    call.filling = fmCover;
    draw(wide, cover.drawer, call);
    EXPECT_EQ(cover.painted(), QRect(0, 0, 100, 100));
    EXPECT_EQ(cover.at(10, 10), QColor(Qt::red)); // the middle half of the picture
    EXPECT_EQ(cover.at(90, 10), QColor(Qt::green));
}

TEST(PictureDrawing, NegativeFramesAreLoggedAndNotDrawn)
{
    CDDPicture picture(bitmap(10, 10));
    // The log message names the picture by this reference, so the expected text below depends on
    // it.
    picture.setDataRef(CDDString(QStringLiteral("star.pdf")));
    DrawerCanvas canvas(50, 50, 1.0, true);
    TestSupport::LogCapture log;
    // One negative side is enough to refuse the drawing; the height here is valid.
    draw(picture, canvas.drawer, { 0, 0, -10, 10 });
    EXPECT_TRUE(log.contains(QStringLiteral("Negative size of the 'star.pdf' image. Can't draw the image.")));
    EXPECT_TRUE(canvas.painted().isEmpty());
}

TEST(PictureDrawing, TintMaskAndOpacityCombine)
{
    // Two pixels, black on the left and white on the right, stretched over the frame. Their
    // centres land at x = 25 and 75, so the samples at 10 and 80 lie outside the stretch where
    // smoothing would mix the two.
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 0;
    grey.scanLine(0)[1] = 255;
    CDDPicture mask(PictureImage::fromBitmap(grey));
    // Converts the grey picture in place and has to run before the picture is used as a mask.
    convertMaskImage(mask.image());
    // Blue at half strength over the red bitmap gives half red and half blue, the values expected
    // on the right side.
    const CDDColor tint(0, 0, 1, 0.5f);
    for (bool screen : { true, false }) {
        CDDPicture picture(bitmap(100, 100, Qt::red));
        DrawerCanvas canvas(100, 100, 1.0, screen);
        DrawCall call;
        call.tinted = true;
        call.tint = &tint;
        call.masked = true;
        call.mask = &mask;
        call.opacity = 0.5f;
        draw(picture, canvas.drawer, call);
        EXPECT_LE(canvas.alpha(10, 50), 8) << screen; // masked off
        const QColor right = canvas.at(80, 50);
        // The mask lets everything through here, so the alpha is the opacity alone: 255 x 0.5,
        // about 128. The colour checks that follow expect 0.5 and not 0.25, because the colour
        // read back isn't multiplied by that alpha.
        EXPECT_NEAR(right.alpha(), 128, 8) << screen;
        EXPECT_NEAR(right.redF(), 0.5, 0.05) << screen;
        EXPECT_NEAR(right.blueF(), 0.5, 0.05) << screen;
    }
}

TEST(PictureDrawing, CacheIsReusedUntilAnInputChanges)
{
    CDDPicture picture(bitmap(200, 200));
    DrawerCanvas canvas(100, 100, 1.0, true);
    DrawCall tiled;
    tiled.placing = pmTiled;
    draw(picture, canvas.drawer, tiled);
    // A Qt image keeps its cache key until its pixels change or it is replaced, so an equal key
    // after a second draw means that the cache was not rebuilt.
    const qint64 first = picture.screenCache().cacheKey();
    draw(picture, canvas.drawer, tiled);
    EXPECT_EQ(picture.screenCache().cacheKey(), first);
    tiled.tileScale = 2500; // the tile scale is not compared
    draw(picture, canvas.drawer, tiled);
    EXPECT_EQ(picture.screenCache().cacheKey(), first);
    // Makes the next draw build a new cache although none of the compared inputs has changed. This
    // is how a new tile scale gets through.
    picture.updateCash();
    draw(picture, canvas.drawer, tiled);
    EXPECT_NE(picture.screenCache().cacheKey(), first);
    tiled.opacity = 0.5f;
    // Taken after the opacity is set but before the draw, so it is still the key of the previous
    // cache. Opacity is a compared input, so no updateCash() is needed this time.
    const qint64 second = picture.screenCache().cacheKey();
    draw(picture, canvas.drawer, tiled);
    EXPECT_NE(picture.screenCache().cacheKey(), second);
}

// Frames showing parts of one bitmap: the PDF holds the bitmap once, whole
// and lossless, and each frame still shows its own part.
TEST(PictureDrawing, CroppedBitmapsAreStoredOnceInPdf)
{
    if (!PDFTools::available() || !OutsideTools::available("pdfimages"))
        GTEST_SKIP() << "poppler-utils missing";
    // Both pictures hold the same PictureImage and differ in their source rectangles alone, which
    // is what lets the PDF refer to one stored bitmap.
    const std::shared_ptr<PictureImage> shared = PictureImage::fromBitmap(target(100));
    CDDPicture middle(shared);
    middle.setSrcRect(25, 25, 50, 50);
    CDDPicture corner(shared);
    corner.setSrcRect(0, 0, 25, 25); // the lower left corner: black
    PDFPageWriter writer;
    // The painter comes from the writer and is not deleted here. finish() has to follow the last
    // draw, as it hands out the bytes of the document.
    QPainter* painter = writer.beginPage(QSizeF(400, 200));
    ASSERT_NE(painter, nullptr);
    CDDDrawer drawer(false);
    drawer.setPainter(painter);
    // The same crop goes into frames of 200 and 100 points, so a difference in scale must not lead
    // to a second copy of the bitmap either.
    draw(middle, drawer, { 0, 0, 200, 200 });
    draw(middle, drawer, { 200, 0, 100, 100 });
    draw(corner, drawer, { 300, 100, 100, 100 });
    const QByteArray data = writer.finish();

    const std::vector<PDFTools::EmbeddedImage> placed = PDFTools::embeddedImages(data);
    // The list has one entry for each placement, not for each stored image, so three entries are
    // right; sharing shows in their equal object numbers.
    ASSERT_EQ(placed.size(), 3u);
    for (const PDFTools::EmbeddedImage& image : placed) {
        EXPECT_EQ(image.object, placed.front().object);
        // This is the word pdfimages uses for pixels stored without an image codec such as JPEG.
        EXPECT_EQ(image.encoding, QStringLiteral("image"));
        // The size of the whole bitmap. A stored crop would be 50 x 50 or 25 x 25.
        EXPECT_EQ(QSize(image.width, image.height), QSize(100, 100));
    }
    // At 72 dots per inch one pixel is one point, so the frame coordinates above can be used as
    // pixel positions.
    const QImage page = PDFTools::renderPage(data, 1, 72, false);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(150, 150), QColor(Qt::yellow));
    EXPECT_EQ(page.pixelColor(225, 25), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(275, 75), QColor(Qt::yellow));
    EXPECT_EQ(page.pixelColor(350, 150), QColor(Qt::black));
    // The corner frame shows 25 pixels over 100 points, 4 points to a pixel. Without clipping, the
    // rest of the bitmap would run up over this point and blacken it.
    EXPECT_EQ(page.pixelColor(350, 50), QColor(Qt::white)) << "nothing outside the frames";
    // The first frame also has 4 points to a pixel, so its whole bitmap would reach from -100 to
    // 300 and put the black border here.
    EXPECT_EQ(page.pixelColor(250, 150), QColor(Qt::white)) << "nothing outside the frames";
}

TEST(PictureDrawing, PdfPicturesStayVectorsInPdfOutput)
{
    if (!OutsideTools::available("pdfimages"))
        GTEST_SKIP() << "pdfimages missing";
    QTemporaryDir dir;
    CDDPicture picture(PictureImage::fromPdfData(pdf(100, 100, Qt::red)));
    ASSERT_TRUE(picture.image());
    const CDDColor tint(0, 0, 1, 0.5f);
    for (bool tinted : { false, true }) {
        const QString path = dir.filePath(tinted ? "tinted.pdf" : "plain.pdf");
        {
            // The inner block ends before pdfimages runs. Its locals go in reverse order, drawer,
            // painter, writer, so that the painter ends and the file is complete when it is read.
            QPdfWriter writer(path);
            writer.setResolution(72);
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setPageSize(QPageSize(QSizeF(200, 200), QPageSize::Point));
            QPainter painter(&writer);
            CDDDrawer drawer(false);
            drawer.setPainter(&painter);
            DrawCall call { 20, 20, 100, 100 };
            // The tint pointer is set in both passes; the flag alone decides whether it is
            // applied.
            call.tinted = tinted;
            call.tint = &tint;
            draw(picture, drawer, call);
        }
        const OutsideTools::Result list = OutsideTools::run("pdfimages", { "-list", path });
        ASSERT_EQ(list.exitCode, 0);
        // pdfimages prints two heading lines before its entries. Trimming removes the final line
        // break, which would otherwise count as one more line.
        const int images = int(list.output.trimmed().split('\n').size()) - 2;
        // A plain PDF picture must leave no bitmap in the output, while a tinted one is expected
        // to become exactly one.
        EXPECT_EQ(images, tinted ? 1 : 0) << list.output.constData();
    }
}

TEST(PictureDrawing, ScreenAndPrintAgreeOnTurnedMirroredAndTiledPictures)
{
    // The last two members have defaults, so the unclipped cases can leave them out.
    struct Case {
        double angle;
        bool flipX, flipY;
        placingMode placing;
        bool tinted;
        bool clipped = false;
        double pictureRotation = 0;
    };
    const CDDColor tint(0, 0, 1, 0.5f);
    // The star is built in the very frame the picture is drawn in, 80 x 60 at (30, 40).
    const QPainterPath star = CDDDrawer::PathStar(30, 40, 80, 60, 0.5, 5);
    for (const Case& c : { Case { 0.5, false, false, pmFitted, false }, Case { 0, true, false, pmFitted, false },
             Case { 0, false, true, pmFitted, true }, Case { 1.0, true, true, pmFitted, true },
             Case { 0, false, false, pmTiled, false }, Case { 0, true, true, pmTiled, true },
             Case { 0.5, false, false, pmFitted, false, true, 0 }, Case { 0.5, true, false, pmFitted, true, true, 0 },
             Case { 0.5, false, false, pmTiled, false, true, 0 }, Case { 0.5, true, false, pmFitted, false, true, 0.5 },
             Case { 0.5, false, true, pmFitted, true, true, 0.5 }, Case { 0.5, true, false, pmTiled, false, true, 0.5 },
             Case { 0.5, false, false, pmTiled, true, true, 0.5 } }) {
        QImage results[2];
        for (int way = 0; way < 2; ++way) {
            CDDPicture picture(PictureImage::fromBitmap(quarters(80)));
            // Both ways record into a QPicture and are replayed on equal images, so the two
            // results differ through the recorded painter commands and not through the device.
            QPicture recording;
            QPainter painter(&recording);
            CDDDrawer drawer(way == 0);
            drawer.setPainter(&painter);
            picture.draw(30, 40, 80, 60, false, nullptr, c.tinted, &tint, 1.0f, &drawer, c.placing, c.angle, c.flipX,
                c.flipY, false, 1600.0f, c.clipped ? &star : nullptr, c.pictureRotation, fmStretch, compType(0), nullptr,
                nullptr, false, 0, 0, 0, 0, nullptr, nullptr, fiSolid);
            // Ends the recording, which must be complete before it is replayed.
            painter.end();
            // The frame's centre is (70, 70) and its half diagonal 50, so a turn about the centre
            // stays within 20 to 120 and nothing is cut off at the image's edge.
            results[way] = QImage(140, 140, QImage::Format_ARGB32_Premultiplied);
            results[way].fill(Qt::transparent);
            QPainter replay(&results[way]);
            replay.drawPicture(0, 0, recording);
        }
        int differing = 0;
        int painted = 0;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x) {
                differing += !colourNear(results[0].pixelColor(x, y), results[1].pixelColor(x, y), 40);
                painted += results[1].pixelColor(x, y).alpha() > 0;
            }
        // Guards against two blank results that would agree perfectly. The frame has 80 x 60 =
        // 4800 pixels; the star covers far fewer.
        EXPECT_GT(painted, c.clipped ? 1000 : 4000);
        // Only edge pixels may differ (a clipped outline has many).
        EXPECT_LT(differing, c.clipped ? 700 : 300) << c.angle << c.flipX << c.flipY << int(c.placing);
    }
}

TEST(PictureDrawing, UniformMasksScaleAlphaOverTheWholeFrame)
{
    // A grey mask of one value, converted as masks are when loaded; every
    // pixel of the frame, its edges included, keeps alpha x mask x opacity.
    const auto uniformMask = [](int grey) {
        QImage image(10, 10, QImage::Format_Grayscale8);
        // Filled row by row, since Qt pads rows to four bytes: a row of 10 grey pixels takes 12.
        for (int y = 0; y < image.height(); ++y)
            std::fill_n(image.scanLine(y), image.width(), uchar(grey));
        CDDPicture mask(PictureImage::fromBitmap(image));
        convertMaskImage(mask.image());
        return mask;
    };
    struct Case {
        int grey;
        float opacity;
    };
    for (const Case c : { Case { 0, 1.0f }, Case { 128, 1.0f }, Case { 255, 1.0f }, Case { 0, 0.5f },
             Case { 128, 0.5f }, Case { 255, 0.5f } }) {
        const CDDPicture mask = uniformMask(c.grey);
        // The bitmap is opaque, so mask and opacity alone set the alpha: 128 x 0.5 = 64, and 255 x
        // 0.5 = 127.5 rounds to 128.
        const int expected = qRound(c.grey * c.opacity);
        for (bool screen : { true, false }) {
            CDDPicture picture(bitmap(100, 100, Qt::red));
            // The canvas is set up the same for both passes. The way is chosen by calling
            // drawScreen or drawPrinter directly, not by the drawer.
            DrawerCanvas canvas(120, 120, 1.0, true);
            if (screen)
                picture.drawScreen(10, 10, 100, 100, true, &mask, false, nullptr, c.opacity, &canvas.drawer,
                    pmFitted, 0, false, false, 7621.0f, nullptr, 0, fmStretch, compType(0), false, 0, 0, 0, 0,
                    nullptr, nullptr, fiSolid, nullptr);
            else
                picture.drawPrinter(10, 10, 100, 100, true, &mask, false, nullptr, c.opacity, &canvas.drawer,
                    pmFitted, 0, false, false, 7621.0f, nullptr, 0, fmStretch, compType(0), false, 0, 0, 0, 0,
                    nullptr, nullptr, fiSolid, nullptr);
            const QImage& shown = canvas.done();
            // The limits start reversed so that the first pixel replaces both. Testing the
            // extremes instead of an average catches even a single faded pixel on the frame's
            // edge.
            int lowest = 255, highest = 0, notRed = 0;
            for (int y = 10; y < 110; ++y)
                for (int x = 10; x < 110; ++x) {
                    const QColor colour = shown.pixelColor(x, y);
                    lowest = std::min(lowest, colour.alpha());
                    highest = std::max(highest, colour.alpha());
                    // Nearly transparent pixels are left out, because a colour recovered from
                    // 8-bit premultiplied values is too coarse at low alpha.
                    if (colour.alpha() > 16 && (colour.red() < 245 || colour.green() > 10 || colour.blue() > 10))
                        ++notRed;
                }
            const std::string label = "grey " + std::to_string(c.grey) + " opacity " + std::to_string(c.opacity)
                + (screen ? " screen" : " printer");
            EXPECT_NEAR(lowest, expected, 2) << label;
            EXPECT_NEAR(highest, expected, 2) << label;
            EXPECT_EQ(notRed, 0) << label;
            EXPECT_EQ(shown.pixelColor(5, 5).alpha(), 0) << label; // nothing outside the frame
            EXPECT_EQ(shown.pixelColor(114, 114).alpha(), 0) << label;
        }
    }
}
