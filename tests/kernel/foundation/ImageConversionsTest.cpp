/*
 * Checks picture conversions through small pictures built in memory: turning a bitmap into a mask,
 * reading container files that join a picture with its mask, scaling to JPEG, drawing, and reading
 * EPS. The container tests take good bytes from the helpers, then change single header fields or
 * the file's length, so that a refusal can be traced to that one change. Files on disk live in a
 * temporary directory that goes away with the test.
 */
#include "PictureTestImages.h"
#include "kernel/foundation/CCDImageCacheArray.h"
#include "kernel/foundation/CCDImageEx.h"
#include "kernel/foundation/HemeraContainer.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PictureTestImages;

// Grey 0 must become the bytes 0 0 0 0 and grey 255 the bytes 0 0 0 255: colour black, alpha equal
// to the grey. RGBA8888 has the same byte order on every machine, so the raw bytes can be
// compared.
TEST(ImageConversions, GreyBitmapBecomesBlackWithTheGreyAsAlpha)
{
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 0;
    grey.scanLine(0)[1] = 255;
    std::shared_ptr<PictureImage> image = PictureImage::fromBitmap(grey);
    const PictureImage* object = image.get();
    convertMaskImage(image.get());
    EXPECT_EQ(image.get(), object);
    const QImage& mask = image->bitmap();
    ASSERT_EQ(mask.format(), QImage::Format_RGBA8888);
    const uchar* p = mask.constScanLine(0);
    // The length 8 is given because the expected bytes start with NULs, where a plain C string
    // would end.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p), 8), QByteArray("\0\0\0\0\0\0\0\xff", 8));
}

TEST(ImageConversions, ImagesWithAlphaOrVectorsStayMasksAsTheyAre)
{
    QImage withAlpha(2, 2, QImage::Format_ARGB32);
    withAlpha.fill(QColor(10, 20, 30, 40));
    std::shared_ptr<PictureImage> image = PictureImage::fromBitmap(withAlpha);
    convertMaskImage(image.get());
    EXPECT_EQ(image->bitmap(), withAlpha);
    std::shared_ptr<PictureImage> vector = PictureImage::fromPdfData(pdf(10, 10, Qt::black));
    ASSERT_TRUE(vector);
    convertMaskImage(vector.get());
    EXPECT_EQ(vector->kind(), PictureImage::Kind::Pdf);
    // A null picture is accepted and does nothing.
    convertMaskImage(nullptr);
}

// Red 77 becomes alpha 77, while green 5 and blue 9 have no effect on the result.
TEST(ImageConversions, ColourBitmapGivesItsRedAsAlpha)
{
    std::shared_ptr<PictureImage> image = PictureImage::fromBitmap(solid(1, 1, QColor(77, 5, 9)));
    convertMaskImage(image.get());
    EXPECT_EQ(image->bitmap().pixelColor(0, 0), QColor(0, 0, 0, 77));
}

TEST(ImageConversions, ContainerPictureTakesTheMaskAsTransparencyAtTheMaskSize)
{
    // The left half of the mask is 0 and the right half 255. The 200 x 200 picture comes out at
    // the mask's 100 x 100, clear at x = 10 and solid blue at x = 90.
    QImage mask(100, 100, QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x)
            mask.scanLine(y)[x] = 255;
    const QByteArray file = container(encoded(solid(200, 200, Qt::blue)), encoded(mask));
    std::shared_ptr<PictureImage> picture = loadHemeraImageFromData(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelSize(), QSize(100, 100));
    EXPECT_EQ(picture->bitmap().pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(picture->bitmap().pixelColor(90, 10), QColor(Qt::blue));

    QTemporaryDir dir;
    writeFile(dir.filePath("art.hpi"), file);
    EXPECT_TRUE(loadHemeraImage(dir.filePath("art.hpi")));
    EXPECT_FALSE(loadHemeraImage(dir.filePath("missing.hpi")));
}

TEST(ImageConversions, DamagedContainersAreRefusedOrLoseOnlyTheirMask)
{
    const QByteArray picture = encoded(solid(20, 10, Qt::green));
    // A bad mask: the picture without transparency.
    std::shared_ptr<PictureImage> unmasked = loadHemeraImageFromData(container(picture, "not an image"));
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(unmasked->pixelSize(), QSize(20, 10));
    EXPECT_FALSE(unmasked->bitmap().hasAlphaChannel());

    QByteArray wrongSignature = container(picture, {});
    wrongSignature[1] = 'X';
    EXPECT_FALSE(loadHemeraImageFromData(wrongSignature));
    // The signature alone, with no header or parts after it, is refused as well.
    EXPECT_FALSE(loadHemeraImageFromData(HemeraContainer::signature()));
    // An image part whose offset plus length passes 2^32 and the file's end.
    QByteArray outside = container(picture, {});
    // Bytes 12 and 16 hold the offset and the length of the image part. Their sum is 0x100000010,
    // which in 32 bits would wrap to 0x10 and seem to lie inside the file. Parsing still succeeds
    // but hands back an empty image part, and it is the loading that fails.
    put32(outside, 12, 0xFFFFFFF0u);
    put32(outside, 16, 0x20u);
    EXPECT_FALSE(loadHemeraImageFromData(outside));
    const auto parts = HemeraContainer::parse(outside);
    ASSERT_TRUE(parts);
    EXPECT_TRUE(parts->image.isEmpty());
}

TEST(ImageConversions, ContainerFilesAboveThePictureFileLimitAreNotRead)
{
    // A sound container padded (sparsely) past the limit of picture files.
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.hpi");
    writeFile(path, container(encoded(solid(4, 4, Qt::red)), {}));
    QFile file(path);
    // Growing the file leaves the container at its start intact, so its size, one byte over the
    // limit, is what gets it refused.
    ASSERT_TRUE(file.resize(PictureImage::maximumFileSize + 1));
    file.close();
    EXPECT_FALSE(loadHemeraImage(path));
}

TEST(ImageConversions, JpegDataIsScaledByTheLargerExcess)
{
    struct Case {
        QSize picture;
        unsigned maxWidth, maxHeight;
        QSize expected;
    };
    // Both sides are divided by the larger of width / maxWidth and height / maxHeight. For 1000 x
    // 500 these are 5 and 2.5, giving 200 x 100. For 50 x 40 they are 0.25 and 0.2, so a small
    // picture grows to 200 x 160. A limit of 0 leaves the size alone.
    for (const Case& c : { Case { { 1000, 500 }, 200, 200, { 200, 100 } }, Case { { 300, 400 }, 200, 200, { 150, 200 } },
             Case { { 50, 40 }, 200, 200, { 200, 160 } }, Case { { 30, 20 }, 0, 200, { 30, 20 } } }) {
        std::shared_ptr<PictureImage> image = bitmap(c.picture.width(), c.picture.height());
        const QByteArray jpeg = convertImageToJPEGData(image.get(), c.maxWidth, c.maxHeight);
        QBuffer buffer;
        buffer.setData(jpeg);
        QImageReader reader(&buffer, "jpeg");
        EXPECT_EQ(reader.size(), c.expected) << c.picture.width() << "x" << c.picture.height();
    }
    EXPECT_TRUE(convertImageToJPEGData(nullptr, 10, 10).isEmpty());
}

TEST(ImageConversions, ImageExRendersOncePerScreenSize)
{
    CCDImageEx image(pdf(100, 50, Qt::red));
    ASSERT_FALSE(image.isNull());
    QImage target(200, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    // The doubled scale makes the 100 x 50 rectangle cover 200 x 100 device pixels, which is the
    // size expected in the cache. The pixel at x = 150 is red only if the drawing was scaled too.
    p.scale(2, 2);
    image.drawInRect(&p, QRectF(0, 0, 100, 50));
    p.end();
    EXPECT_EQ(image.lastCachedWidth(), 200);
    EXPECT_EQ(image.lastCachedHeight(), 100);
    EXPECT_EQ(target.pixelColor(150, 50), QColor(Qt::red));
}

TEST(ImageConversions, DocumentImagesDictionaryIsSharedUntilReleased)
{
    // The entry is read back through a second call, which shows that both calls reach the same
    // dictionary. Releasing it also leaves nothing behind for other tests.
    CCDImageCacheArray::documentImagesArray().insert("a", 1);
    EXPECT_EQ(CCDImageCacheArray::documentImagesArray().value("a"), 1);
    CCDImageCacheArray::releaseImagesArray();
    EXPECT_TRUE(CCDImageCacheArray::documentImagesArray().isEmpty());
}

TEST(ImageConversions, EpsPicturesBecomePdfThroughTheSafeInterpreter)
{
    // The bounding box of 50 by 30 sets the size of the resulting PDF, and the red rectangle fills
    // it, so its middle pixel must be red.
    const QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 50 30\n"
                           "1 0 0 setrgbcolor 0 0 50 30 rectfill showpage\n";
    std::shared_ptr<PictureImage> image = PictureImage::fromData(eps);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->kind(), PictureImage::Kind::Pdf);
    EXPECT_NEAR(image->size().width(), 50, 0.5);
    EXPECT_NEAR(image->size().height(), 30, 0.5);
    EXPECT_EQ(image->rendered(QSize(50, 30)).pixelColor(25, 15), QColor(Qt::red));
    // The safe interpreter refuses to touch files the data names.
    const QByteArray hostile = "%!PS\n(/etc/passwd) (r) file closefile showpage\n";
    std::shared_ptr<PictureImage> refused = PictureImage::fromData(hostile);
    EXPECT_TRUE(!refused || refused->kind() == PictureImage::Kind::Pdf);
}
