// The document's rendered forms checked with the outside tools: bitmaps
// (tiffinfo, identify), PDF pages (pdfinfo, pdftoppm), export files, the
// PDF workflow, the mirrored labelling bitmap and the export options.
#include "AppTestSupport.h"
#include "document/CCBitmapImageRep.h"
#include "document/CCDDocument.h"
#include "document/CCDExportOptions.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/KernelTypes.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "kernel/foundation/PDFTools.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using ExportTest = AppTest;

// The outline is switched off so that the colour ends exactly at the given edges and pixel probes
// near them are not disturbed. The caller owns the box until it is added to an element; boxes used
// only in a list are deleted by the tests.
CFTBoxField* filledBox(double x, double y, double w, double h, const CDDColor& colour)
{
    auto* box = new CFTBoxField(x, y, w, h, nullptr);
    box->SetFillColor(&colour);
    box->SetFilled(true);
    box->SetStroked(false);
    return box;
}

// A background box over the whole element (and its bleed).
void coverElement(CFTCDDocument* element, const CDDColor& colour)
{
    // The box reaches 20 points past each edge, more than the 9 points of bleed used in these
    // tests. For a 120 point element it runs from -20 to 140. A place left unpainted in an export
    // is therefore the work of clipping, not a gap in the box.
    element->AddObject(filledBox(-20, -20, element->getDocumentSizeX() + 40, element->getDocumentSizeY() + 40, colour),
        0, true, false, 0, nullptr);
}

// Every call uses the same file name inside the folder, so the tool's printed text is returned
// rather than the path. Callers first make sure that tiffinfo is available.
QString tiffInfo(const QByteArray& tiff, const QTemporaryDir& dir)
{
    const QString path = PDFTools::store(dir, tiff, QStringLiteral("t.tiff"));
    return QString::fromUtf8(OutsideTools::run(QStringLiteral("tiffinfo"), { path }).output);
}

QString identify(const QByteArray& data, const QString& format, const QTemporaryDir& dir)
{
    const QString path = PDFTools::store(dir, data, QStringLiteral("t.jpg"));
    return QString::fromUtf8(
        OutsideTools::run(QStringLiteral("identify"), { QStringLiteral("-format"), format, path }).output);
}

// The resolution rational of a tag of the first image, read from the bytes
// as the file holds them (the tools print it rounded); {0, 0} when absent.
std::pair<quint32, quint32> tiffRational(const QByteArray& tiff, quint16 tag)
{
    // A TIFF starts with its byte order, “II” for little-endian, and holds the offset of its first
    // directory at byte 4. Files in the other byte order are answered as if the tag were absent.
    if (tiff.size() < 8 || !tiff.startsWith("II"))
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(tiff.constData());
    const quint32 directory = qFromLittleEndian<quint32>(bytes + 4);
    if (directory + 2 > quint32(tiff.size()))
        return {};
    const quint16 count = qFromLittleEndian<quint16>(bytes + directory);
    // A directory is a 2-byte count followed by entries of 12 bytes each: with the directory at 8,
    // the entries start at 10, 22, 34 and so on. The loop ends at the count or at the end of the
    // data, whichever comes first.
    for (quint32 entry = directory + 2; entry + 12 <= quint32(tiff.size()) && entry < directory + 2 + 12u * count;
         entry += 12) {
        // Type 5 is the rational: two 32-bit numbers, 8 bytes in all. That is more than the 4
        // value bytes of an entry, so the entry holds the offset where numerator and denominator
        // lie.
        if (qFromLittleEndian<quint16>(bytes + entry) != tag || qFromLittleEndian<quint16>(bytes + entry + 2) != 5)
            continue;
        const quint32 value = qFromLittleEndian<quint32>(bytes + entry + 8);
        if (value + 8 > quint32(tiff.size()))
            return {};
        return { qFromLittleEndian<quint32>(bytes + value), qFromLittleEndian<quint32>(bytes + value + 4) };
    }
    return {};
}

// The alpha has to be tested as well, because a fully transparent pixel has colour 0 and would
// otherwise count as black.
bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128 && qAlpha(image.pixel(x, y)) > 128;
}

// The limit of 240 leaves room for the small deviations of renderers. A transparent pixel is not
// white here, which tells painted paper from an empty bitmap.
bool white(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) > 240 && qGreen(p) > 240 && qBlue(p) > 240 && qAlpha(p) > 240;
}

} // namespace

TEST_F(ExportTest, BitmapOfWholeElementHasBleedPixelsAndElementSize)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    // With 9 points of bleed on each side the bitmap covers 138 points, and 138 · 600 / 72 = 1150
    // pixels. The reported size in points stays that of the element, 120, without the bleed.
    auto rgb = document.BitmapImageRepForComponents(nullptr, 0, 9, false, 600, 0, false);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->pixelsWide(), 1150);
    EXPECT_EQ(rgb->pixelsHigh(), 1150);
    EXPECT_EQ(rgb->size(), QSizeF(120, 120));
    EXPECT_FALSE(rgb->isCMYK());
    EXPECT_TRUE(rgb->hasAlpha());
    EXPECT_EQ(rgb->bytesPerRow(), 4 * 1150);
    // Not an export: the whole bitmap is white, up to its corners.
    EXPECT_TRUE(white(rgb->image(), 0, 0));
    // Pixel 575 is the middle of the disc and so lies inside its hole. It is white here because
    // only an export is clipped to the disc's surface.
    EXPECT_TRUE(white(rgb->image(), 575, 575));

    // Every colour model but 1 is RGB with alpha.
    for (int model : { 2, -1 }) {
        auto other = document.BitmapImageRepForComponents(nullptr, 0, 9, false, 72, model, false);
        ASSERT_TRUE(other) << model;
        EXPECT_FALSE(other->isCMYK()) << model;
        EXPECT_TRUE(other->hasAlpha()) << model;
    }

    auto cmyk = document.BitmapImageRepForComponents(nullptr, 0, 9, false, 600, 1, false);
    ASSERT_TRUE(cmyk);
    EXPECT_TRUE(cmyk->isCMYK());
    EXPECT_FALSE(cmyk->hasAlpha());
    EXPECT_EQ(cmyk->samplesPerPixel(), 4);
    // White paper takes no ink.
    const auto ink = cmyk->cmykPixel(10, 10);
    ASSERT_TRUE(ink);
    EXPECT_EQ((*ink)[0] + (*ink)[1] + (*ink)[2] + (*ink)[3], 0);
    // Column 1150 is one past the last, so there is no value to give. An RGB bitmap has no inks
    // and answers the same way, even for a pixel inside it.
    EXPECT_FALSE(cmyk->cmykPixel(1150, 0));
    EXPECT_FALSE(rgb->cmykPixel(10, 10));
}

TEST_F(ExportTest, TIFFAndJPEGFormsAsOutsideToolsReadThem)
{
    if (!OutsideTools::available(QStringLiteral("tiffinfo")) || !OutsideTools::available(QStringLiteral("identify")))
        GTEST_SKIP() << "tiffinfo or identify missing";
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    QTemporaryDir dir;
    // Without bleed, 120 points at 144 dots per inch are 240 pixels. Four samples with none of
    // them extra means that all four are inks; the RGB form below also has four, but there one is
    // the extra alpha sample.
    const QString cmyk = tiffInfo(document.TIFFDataForComponents(nullptr, 0, 0, false, 144, false, 1, false), dir);
    EXPECT_TRUE(cmyk.contains(QStringLiteral("Image Width: 240 Image Length: 240"))) << cmyk.toStdString();
    EXPECT_TRUE(cmyk.contains(QStringLiteral("separated"))) << cmyk.toStdString();
    EXPECT_TRUE(cmyk.contains(QStringLiteral("Samples/Pixel: 4")));
    EXPECT_FALSE(cmyk.contains(QStringLiteral("Extra Samples")));
    EXPECT_TRUE(cmyk.contains(QStringLiteral("Compression Scheme: None")));
    EXPECT_TRUE(cmyk.contains(QStringLiteral("Resolution: 144, 144 pixels/inch"))) << cmyk.toStdString();

    const QString rgb = tiffInfo(document.TIFFDataForComponents(nullptr, 0, 0, false, 144, true, 0, false), dir);
    EXPECT_TRUE(rgb.contains(QStringLiteral("RGB"))) << rgb.toStdString();
    EXPECT_TRUE(rgb.contains(QStringLiteral("Samples/Pixel: 4")));
    EXPECT_TRUE(rgb.contains(QStringLiteral("Extra Samples: 1")));
    EXPECT_TRUE(rgb.contains(QStringLiteral("Compression Scheme: LZW"))) << rgb.toStdString();

    // The compression factor runs in tenths of the JPEG quality: 7.0 is written as quality 70 and
    // 9.0 as 90.
    const QByteArray jpeg = document.JPEGDataForComponents(nullptr, 0, 0, false, 72, 7.0, 0, false);
    EXPECT_EQ(identify(jpeg, QStringLiteral("%Q %w %h %[colorspace]"), dir), QStringLiteral("70 120 120 sRGB"));
    const QByteArray cmykJpeg = document.JPEGDataForComponents(nullptr, 0, 0, false, 72, 9.0, 1, false);
    EXPECT_EQ(identify(cmykJpeg, QStringLiteral("%Q %[colorspace]"), dir), QStringLiteral("90 CMYK"));
}

// The forms without alpha are drawn onto white in one pass and their inks
// separated row by row as they are written: a translucent red over the
// paper comes out as it would laid over white afterwards, and the TIFF and
// JPEG forms hold those pixels.
TEST_F(ExportTest, FormsWithoutAlphaShowTheDrawingOverWhite)
{
    CCDDocument document;
    // Two translucent red squares with the bare paper between them.
    const CDDColor halfRed(1, 0, 0, 0.5f);
    std::vector<CFTComponent*> list { filledBox(0, 0, 20, 20, halfRed), filledBox(40, 0, 20, 20, halfRed) };
    // The list's bounding box starts at (0, 0) and one pixel is one point at 72 dots per inch, so
    // design coordinates serve directly as pixel positions. The squares cover x 0 to 20 and 40 to
    // 60, which puts 10 inside the first and 30 in the gap.
    const QPoint red(10, 10), paper(30, 10);

    auto cmyk = document.BitmapImageRepForComponents(&list, 0, 0, false, 72, 1, false);
    ASSERT_TRUE(cmyk);
    // Red at half over white is (255, 128, 128): magenta and yellow at 127.
    const auto ink = cmyk->cmykPixel(red.x(), red.y());
    ASSERT_TRUE(ink);
    EXPECT_EQ((*ink)[0], 0);
    EXPECT_NEAR((*ink)[1], 127, 1);
    EXPECT_NEAR((*ink)[2], 127, 1);
    EXPECT_EQ((*ink)[3], 0);
    const auto none = cmyk->cmykPixel(paper.x(), paper.y());
    ASSERT_TRUE(none);
    EXPECT_EQ((*none)[0] + (*none)[1] + (*none)[2] + (*none)[3], 0);

    // The RGB TIFF holds the drawing with its alpha, pixel for pixel.
    auto rgb = document.BitmapImageRepForComponents(&list, 0, 0, false, 72, 0, false);
    ASSERT_TRUE(rgb);
    const QImage tiff = QImage::fromData(document.TIFFDataForComponents(&list, 0, 0, false, 72, true, 0, false));
    ASSERT_FALSE(tiff.isNull());
    // Images of different formats do not compare as equal, so the decoded TIFF is first brought
    // into the premultiplied format of the bitmap.
    EXPECT_EQ(tiff.convertToFormat(QImage::Format_ARGB32_Premultiplied), rgb->image());
    EXPECT_NEAR(qAlpha(tiff.pixel(red)), 128, 1);
    EXPECT_EQ(qAlpha(tiff.pixel(paper)), 0);

    // JPEG lays it over white.
    const QImage jpeg = QImage::fromData(document.JPEGDataForComponents(&list, 0, 0, false, 72, 10.0, 0, false));
    ASSERT_FALSE(jpeg.isNull());
    const QRgb c = jpeg.pixel(red);
    // JPEG changes values slightly even at the highest quality, hence a tolerance of 6 where the
    // exact forms above allow 1.
    EXPECT_NEAR(qRed(c), 255, 6);
    EXPECT_NEAR(qGreen(c), 128, 6);
    EXPECT_NEAR(qBlue(c), 128, 6);
    EXPECT_GT(qGray(jpeg.pixel(paper)), 250);
    // These boxes were never added to an element, so nobody else frees them.
    for (CFTComponent* component : list)
        delete component;
}

// The CMYK TIFF holds, sample for sample, the inks of each pixel, across
// runs of one colour and the changes between them (ImageMagick reads the
// file's raw inks back).
TEST_F(ExportTest, TheCMYKTIFFHoldsEachPixelsInks)
{
    if (!OutsideTools::available(QStringLiteral("convert")))
        GTEST_SKIP() << "convert missing";
    CCDDocument document;
    // The boxes overlap so that a single row holds both long runs and short changes. Along y = 10
    // the colour changes at x = 20, where the second box begins, at 30, where the first ends, and
    // at 45 and 48, the edges of the narrow dark bar.
    std::vector<CFTComponent*> list { filledBox(0, 0, 30, 20, CDDColor(1, 0, 0, 0.5f)),
        filledBox(20, 5, 30, 20, CDDColor(0.2f, 0.6f, 0.9f, 1)), filledBox(45, 0, 3, 40, CDDColor(0, 0, 0, 0.7f)) };
    auto cmyk = document.BitmapImageRepForComponents(&list, 0, 0, false, 72, 1, false);
    ASSERT_TRUE(cmyk);
    QTemporaryDir dir;
    const QString path = PDFTools::store(
        dir, document.TIFFDataForComponents(&list, 0, 0, false, 72, false, 1, false), QStringLiteral("inks.tiff"));
    // “cmyk:-” makes ImageMagick write bare samples to its output, one byte per ink, with cyan,
    // magenta, yellow and black following each other for each pixel and no header.
    const QByteArray raw = OutsideTools::run(QStringLiteral("convert"), { path, QStringLiteral("-depth"),
                                                                            QStringLiteral("8"), QStringLiteral("cmyk:-") })
                               .output;
    const int w = cmyk->pixelsWide();
    const int h = cmyk->pixelsHigh();
    // The loop below indexes the raw bytes without further checks, so a wrong length has to stop
    // the test here.
    ASSERT_EQ(raw.size(), qsizetype(w) * h * 4);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto inks = cmyk->cmykPixel(x, y);
            // Sample i of pixel (x, y) lies at (y · w + x) · 4 + i. The cast to uchar is needed
            // because char may be signed, and an ink above 127 would then compare as negative.
            // Differences are counted so that a broken file gives one failure and not thousands.
            for (int i = 0; i < 4; ++i)
                differing += uchar(raw[(qsizetype(y) * w + x) * 4 + i]) != (*inks)[size_t(i)];
        }
    EXPECT_EQ(differing, 0);
    for (CFTComponent* component : list)
        delete component;
}

TEST_F(ExportTest, TIFFResolutionGivesBackTheElementSizeInPoints)
{
    if (!OutsideTools::available(QStringLiteral("tiffinfo")) || !OutsideTools::available(QStringLiteral("identify")))
        GTEST_SKIP() << "tiffinfo or identify missing";
    // A business card, 85 x 55 mm: 240 x 155 pt as the bitmap reports it.
    constexpr double mm = 72.0 / 25.4;
    CCDDocument document;
    document.ftDocument()->setDocumentSize(85 * mm, 55 * mm);
    QTemporaryDir dir;
    struct Case {
        int resolution;
        float bleed;
        int colorModel;
        bool compression;
        int pixelsWide, pixelsHigh;
        const char* printed; // the resolution as tiffinfo prints it
    };
    // Pixel counts come from the exact size and are rounded down. The width is 85 mm = 240.94
    // points; with 6 points of bleed on both sides that is 252.94 · 150 / 72 = 526.97, so 526
    // pixels. The resolution is then chosen to lead from the pixels back to 240 points: 526 · 72 /
    // 240 = 157.8. Width and height are rounded separately, which is why the two resolutions
    // differ.
    for (const Case& c : { Case { 150, 6, 0, false, 526, 349, "157.8, 162.116" },
             Case { 150, 6, 0, true, 526, 349, "157.8, 162.116" }, Case { 150, 6, 1, true, 526, 349, "157.8, 162.116" },
             Case { 300, 0, 1, false, 1003, 649, "300.9, 301.471" },
             Case { 72, 0, 0, false, 240, 155, "72, 72" } }) {
        const QByteArray tiff = document.TIFFDataForComponents(
            nullptr, 0, c.bleed, false, c.resolution, c.compression, c.colorModel, false);
        const QString info = tiffInfo(tiff, dir);
        const std::string where = info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Image Width: %1 Image Length: %2").arg(c.pixelsWide).arg(c.pixelsHigh)))
            << where;
        EXPECT_TRUE(info.contains(QStringLiteral("Resolution: %1 pixels/inch").arg(QLatin1String(c.printed)))) << where;
        EXPECT_TRUE(info.contains(c.compression ? QStringLiteral("Compression Scheme: LZW")
                                                : QStringLiteral("Compression Scheme: None")))
            << where;
        EXPECT_EQ(info.contains(QStringLiteral("Extra Samples: 1")), c.colorModel == 0) << where;
        // pixels / (numerator / denominator) · 72 is the size in points,
        // exactly.
        const auto [xn, xd] = tiffRational(tiff, 282);
        const auto [yn, yd] = tiffRational(tiff, 283);
        // An absent tag is answered with two zeros, and with those both equations below would hold
        // as 0 = 0. This check has to come first.
        ASSERT_TRUE(xn && xd && yn && yd) << where;
        // Cross-multiplying keeps the comparison in whole numbers, and a fraction need not be in
        // lowest terms. For 526 pixels a resolution of 789/5 fits: 526 · 72 · 5 = 189360 = 240 ·
        // 789.
        EXPECT_EQ(quint64(c.pixelsWide) * 72 * xd, 240ull * xn) << xn << "/" << xd;
        EXPECT_EQ(quint64(c.pixelsHigh) * 72 * yd, 155ull * yn) << yn << "/" << yd;
    }

    // JPEG keeps whole dots per inch (its density is a whole number): the
    // nearest ones.
    const QByteArray jpeg = document.JPEGDataForComponents(nullptr, 0, 6, false, 150, 7.0, 0, false);
    // The exact values would be 157.8 and 162.116, which round to 158 and 162.
    EXPECT_EQ(identify(jpeg, QStringLiteral("%w %h %x %y %U"), dir), QStringLiteral("526 349 158 162 PixelsPerInch"));
}

TEST_F(ExportTest, CutMarksEndShortOfTheTrimCorners)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    // 600 dpi: 25/3 pixels per point; the trim corner lies at 75 pixels.
    auto marked = document.BitmapImageRepForComponents(nullptr, 0, 9, true, 600, 0, false);
    auto plain = document.BitmapImageRepForComponents(nullptr, 0, 9, false, 600, 0, false);
    ASSERT_TRUE(marked && plain);
    const QImage& m = marked->image();
    struct Probe {
        int x, y;
        bool onMark;
    };
    // A point at p lies at pixel (p + 9) · 25 / 3, so the corners of the 120 point element are at
    // 75 and 1075. A mark from -9 to -4.5 fills pixels 0 to 37.5: 18 is on it, while 50, which is
    // -3 points, falls in the gap. On the far side 1130 is 126.6 points, beyond the mark's start
    // at 124.5, and 1100 is 123 points, short of it.
    const Probe probes[] = {
        { 18, 75, true }, // (−b, 0)–(−4.5, 0)
        { 50, 75, false }, // the last 4.5 pt before the corner
        { 75, 18, true }, // (0, −b)–(0, −4.5)
        { 75, 50, false },
        { 1130, 75, true }, // (W + 4.5, 0)–(W + b, 0)
        { 1100, 75, false },
        { 1075, 1130, true }, // (W, H + 4.5)–(W, H + b)
        { 1075, 1100, false },
        { 18, 1075, true }, // (−b, H)–(−4.5, H)
        { 50, 1075, false },
        { 1130, 1075, true }, // (W + 4.5, H)–(W + b, H)
        { 1100, 1075, false },
        { 1075, 18, true }, // (W, −b)–(W, −4.5)
        { 1075, 50, false },
        { 75, 1130, true }, // (0, H + 4.5)–(0, H + b)
        { 75, 1100, false },
        { 575, 575, false },
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(dark(m, p.x, p.y), p.onMark) << p.x << "," << p.y;
        // The same places in the bitmap without marks show that the dark pixels come from the
        // marks and not from the element's own drawing.
        EXPECT_FALSE(dark(plain->image(), p.x, p.y)) << p.x << "," << p.y;
    }
    // 0.5 pt wide: about four pixels.
    EXPECT_TRUE(dark(m, 18, 74) && dark(m, 18, 76));
    EXPECT_FALSE(dark(m, 18, 70) || dark(m, 18, 80));
}

TEST_F(ExportTest, ExportBitmapIsClippedToTheSurfaceAndListsHaveNoGround)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    const CDDColor red(1, 0, 0, 1);
    coverElement(document.ftDocument(), red);
    auto exported = document.BitmapImageRepForComponents(nullptr, 0, 0, false, 72, 0, true);
    ASSERT_TRUE(exported);
    const QImage& e = exported->image();
    // The centre is at (60, 60), the hole's radius is 18.5 and the disc's is 60. Pixel (1, 1) is
    // about 83 away and so outside, while (60, 10) is 50 away and lies on the ring. The red box
    // covers all three places, so only clipping can leave two of them empty.
    EXPECT_EQ(qAlpha(e.pixel(60, 60)), 0) << "the centre hole is not painted";
    EXPECT_EQ(qAlpha(e.pixel(1, 1)), 0) << "outside the disc";
    EXPECT_EQ(e.pixel(60, 10), qRgb(255, 0, 0));

    // A list: its bounding box, no bleed offset, nothing under it.
    std::vector<CFTComponent*> list { filledBox(10, 20, 10, 10, red), filledBox(40, 20, 10, 10, red) };
    double l = 0, t = 0, r = 0, b = 0;
    CFTACoreDoc::GetBoundForComponents(&l, &t, &r, &b, list);
    auto rep = document.BitmapImageRepForComponents(&list, 0, 9, false, 144, 0, false);
    ASSERT_TRUE(rep);
    // At 144 dots per inch a point is two pixels. The width is that of the bounding box alone,
    // although a bleed of 9 is passed, and the size in points still reports the whole element.
    EXPECT_EQ(rep->pixelsWide(), int(std::floor(2 * (r - l))));
    EXPECT_EQ(rep->pixelsHigh(), int(std::floor(2 * (b - t))));
    EXPECT_EQ(rep->size(), QSizeF(120, 120));
    // Probes are moved by the box's left and top edge, because the bitmap begins there and not at
    // the element's origin. (15, 25) is the middle of the first box, and (30, 25) lies between the
    // two.
    EXPECT_EQ(rep->image().pixel(int(2 * (15 - l)), int(2 * (25 - t))), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(rep->image().pixel(int(2 * (30 - l)), int(2 * (25 - t)))), 0);
    for (CFTComponent* c : list)
        delete c;

    // An empty list is not the same as a null one: null draws the whole element, while an empty
    // list has no area and gives no bitmap.
    std::vector<CFTComponent*> empty;
    EXPECT_FALSE(document.BitmapImageRepForComponents(&empty, 0, 0, false, 72, 0, false));
}

TEST_F(ExportTest, PDFPagesHaveExactBleedSizes)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    CFTCDDocument* element = document.ftDocument();
    // A PDF with no page or several gives the invalid size of -1 × -1, so the comparisons that
    // follow fail instead of passing on the first page alone.
    auto size = [](const QByteArray& pdf) {
        const auto sizes = PDFTools::pageSizes(pdf);
        return sizes.size() == 1 ? sizes[0] : QSizeF();
    };
    const QSizeF page = size(document.PDFDataForDocument(element, 9, false, false, true));
    EXPECT_NEAR(page.width(), 138, 0.01);
    EXPECT_NEAR(page.height(), 138, 0.01);

    element->setDocumentSize(100.25, 200.5);
    struct Case {
        bool landscape;
        double w, h;
    };
    // The bleed adds 18 points to each side: 100.25 becomes 118.25 and 200.5 becomes 218.5, with
    // the fractions kept. Landscape exchanges the two sides of this upright element.
    for (const Case& c : { Case { true, 218.5, 118.25 }, Case { false, 118.25, 218.5 } }) {
        const QSizeF s = size(document.PDFDataForComponents(nullptr, 0, 9, false, c.landscape, false, 300, false));
        EXPECT_NEAR(s.width(), c.w, 0.01) << c.landscape;
        EXPECT_NEAR(s.height(), c.h, 0.01) << c.landscape;
    }
    // An element that is already wider than high is not turned again by the landscape flag: 200 +
    // 4 stays the width and 100 + 4 the height.
    element->setDocumentSize(200, 100);
    const QSizeF wide = size(document.PDFDataForComponents(nullptr, 0, 2, false, true, false, 300, false));
    EXPECT_NEAR(wide.width(), 204, 0.01);
    EXPECT_NEAR(wide.height(), 104, 0.01);
}

TEST_F(ExportTest, PDFExportIsClippedAndCarriesCutLinesOnlyWhenAsked)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    const CDDColor red(1, 0, 0, 1);
    coverElement(document.ftDocument(), red);
    // 72 dpi: one pixel per point; the element starts 9 pixels in.
    const QImage clipped
        = PDFTools::renderPage(document.PDFDataForDocument(document.ftDocument(), 9, true, false, true), 1, 72);
    ASSERT_FALSE(clipped.isNull());
    EXPECT_TRUE(white(clipped, 69, 69)) << "the centre hole stays unpainted";
    // The middle of the disc is at 9 + 60 = 69. Pixel (69, 25) is 44 above it, between the hole's
    // radius of 18.5 and the outer 60, so it must show the covering red.
    const QColor ring = clipped.pixelColor(69, 25);
    EXPECT_GT(ring.red(), 200);
    EXPECT_LT(ring.green(), 60);
    // A document without the red cover is used here, so that a dark pixel can come only from a cut
    // mark.
    CCDDocument blank;
    blank.ftDocument()->setDocumentSize(120, 120);
    const QImage marks
        = PDFTools::renderPage(blank.PDFDataForDocument(blank.ftDocument(), 9, true, false, false), 1, 288);
    const QImage none
        = PDFTools::renderPage(blank.PDFDataForDocument(blank.ftDocument(), 9, false, false, false), 1, 288);
    ASSERT_FALSE(marks.isNull() || none.isNull());
    // At 288 dpi the mark (−b, 0)–(−4.5, 0) runs from x 0 to 18 at y 36.
    const bool markSeen = dark(marks, 8, 36) || dark(marks, 8, 35) || dark(marks, 8, 37);
    EXPECT_TRUE(markSeen);
    EXPECT_FALSE(dark(none, 8, 36) || dark(none, 8, 35) || dark(none, 8, 37));
}

TEST_F(ExportTest, TheShippedEnvelopeExportsWithItsFlaps)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    const auto format = CCDDesignElementFormat::designElementFormat(dtCDDVDEnvelope);
    ASSERT_TRUE(format);
    CCDDocument document;
    CFTCDDocument* element = document.ftDocument();
    // As a new envelope of the document gets its shape.
    CCDDocument::setDesignElementFormat(format.get(), element, QString());
    coverElement(element, CDDColor(1, 0, 0, 1));
    // 144 dpi: two pixels per point.
    const QImage page = PDFTools::renderPage(document.PDFDataForDocument(element, 0, false, false, true), 1, 144);
    ASSERT_FALSE(page.isNull());
    // Millimetres become points and then two pixels each, rounded down: 100 mm are 283.46 points
    // and so pixel 566.
    auto px = [](double mm) { return int(mm * kPointsPerMillimetre * 2); };
    // White paper is high in red as well, so it is the low green that tells the painted area from
    // the page.
    auto red = [&](double x, double y) {
        const QColor c = page.pixelColor(px(x), px(y));
        return c.red() > 200 && c.green() < 60;
    };
    // The points come in pairs on both sides of the outline, so a flap that is missing, too large
    // or without its slope changes at least one answer. Since the red box runs past every edge,
    // the unpainted points show the export's clipping.
    const struct {
        double x, y; // millimetres
        bool painted;
        const char* where;
    } points[] = {
        { 1, 60, true, "the closing flap's middle" },
        { 1, 8, false, "beside the flap's tapered end" },
        { 20, 5, false, "above the flap's slope" },
        { 100, 1, true, "the front's top tab" },
        { 100, 124, true, "the front's bottom tab" },
        { 37, 0.8, false, "beside the tab's corner" },
        { 200, 1, false, "above the back" },
        { 200, 124, false, "below the back" },
        { 200, 60, true, "the back" },
        { 284, 3, true, "the back's corner" },
    };
    for (const auto& p : points)
        EXPECT_EQ(red(p.x, p.y), p.painted) << p.where << " (" << p.x << ", " << p.y << " mm)";
}

TEST_F(ExportTest, PlainPDFSaveHasNoBleedAndExportUsesStoredOptions)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    // The export reads its bleed from the stored options. Without a stored dictionary it would
    // fall back to a reading without bleed, and the exported page below would measure 120 points
    // instead of 138.
    CCDExportOptions::storeMissingDefaults();
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    const QString plain = path(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(document.writeToFileOfType(plain, CCDDocument::pdfTypeName));
    const auto plainSizes = PDFTools::pageSizes(readFile(plain));
    ASSERT_EQ(plainSizes.size(), 1u);
    EXPECT_NEAR(plainSizes[0].width(), 120, 0.01);

    // The same call and type now take the stored options: 9 points of bleed on each side make 120
    // + 18 = 138. The plain save before had to come first, while the flag was still off.
    document.setExport(true);
    const QString exported = path(QStringLiteral("export.pdf"));
    ASSERT_TRUE(document.writeToFileOfType(exported, CCDDocument::pdfTypeName));
    const auto sizes = PDFTools::pageSizes(readFile(exported));
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 138, 0.01);
    EXPECT_NEAR(sizes[0].height(), 138, 0.01);
}

TEST_F(ExportTest, PDFWorkflowRunsOnTheTemporaryCopy)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils missing";
    // A workflow is a folder holding a program named “run”. The one made here writes each argument
    // it is given on its own line to a record file, which shows afterwards what the document
    // handed over.
    const QString workflow = QDir(CCDDocument::pdfServicesPath()).filePath(QStringLiteral("Record.workflow"));
    ASSERT_TRUE(QDir().mkpath(workflow));
    const QString record = path(QStringLiteral("arguments.txt"));
    {
        QFile run(QDir(workflow).filePath(QStringLiteral("run")));
        ASSERT_TRUE(run.open(QIODevice::WriteOnly));
        // arg() replaces only %1; the %s of printf is no place marker for it and reaches the
        // script unchanged.
        run.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(record).toUtf8());
        run.close();
        // Without the execute permission the script could not be started and no record would be
        // written.
        run.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Starting from the defaults keeps the 9 points of bleed in force while the workflow's name is
    // added. The name is relative to the services folder in which the workflow was made.
    QVariantMap options = CCDExportOptions::defaultsForKey(CCDExportOptions::pdfOptionsKey);
    options.insert(QStringLiteral("PDFFilterPath"), QStringLiteral("Record.workflow"));
    UserDefaults::setObject(CCDExportOptions::pdfOptionsKey, options);

    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    document.setExport(true);
    const QString chosen = path(QStringLiteral("chosen.pdf"));
    ASSERT_TRUE(document.writeToFileOfType(chosen, CCDDocument::pdfTypeName));
    const QString temp = QDir(CAEnvironment::tempPath()).filePath(QStringLiteral("_PDFWorkflowTempDocument.pdf"));
    // The whole record is compared, so the workflow must get exactly one argument, the temporary
    // copy and not the file the user chose.
    EXPECT_EQ(QString::fromUtf8(readFile(record)), temp + QLatin1Char('\n'));
    for (const QString& file : { chosen, temp }) {
        const auto sizes = PDFTools::pageSizes(readFile(file));
        ASSERT_EQ(sizes.size(), 1u) << file.toStdString();
        EXPECT_NEAR(sizes[0].width(), 138, 0.01);
    }

    // The temporary file cannot be made: NO.
    QFile::remove(temp);
    ASSERT_TRUE(QDir().mkpath(temp));
    EXPECT_FALSE(document.writeToFileOfType(path(QStringLiteral("again.pdf")), CCDDocument::pdfTypeName));
    // The folder is cleared away so that the next failure has its own cause and not this one.
    QDir(temp).removeRecursively();

    // The first PDF cannot be made (an element without area, no bleed): NO.
    options.insert(QStringLiteral("UseBleeds"), false);
    UserDefaults::setObject(CCDExportOptions::pdfOptionsKey, options);
    document.ftDocument()->setDocumentSize(0, 0);
    TestSupport::LogCapture log;
    EXPECT_FALSE(document.writeToFileOfType(path(QStringLiteral("empty.pdf")), CCDDocument::pdfTypeName));
    // The logged message shows that the export stopped at making the PDF and not at writing the
    // file.
    EXPECT_TRUE(log.contains(QStringLiteral("Window hasn't been created.")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("empty.pdf"))));
}

TEST_F(ExportTest, ImageFileExportByTypeName)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    const QString base = path(QStringLiteral("cover.pdf"));
    ASSERT_TRUE(document.exportDocumentToImageFile(base, QStringLiteral("tif"), 72));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("cover.tiff"))));
    // This has to be checked before the PDF export further down, which writes a file of this very
    // name.
    EXPECT_FALSE(QFileInfo::exists(base));
    EXPECT_EQ(QImage(path(QStringLiteral("cover.tiff"))).size(), QSize(120, 120));
    ASSERT_TRUE(document.exportDocumentToImageFile(path(QStringLiteral("cover.x")), QStringLiteral("jpg"), 72));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("cover.jpg"))));
    ASSERT_TRUE(document.exportDocumentToImageFile(path(QStringLiteral("cover.x")), QStringLiteral("pdf"), 72));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("cover.pdf"))));

    // A type that is not supported is refused even though the name has a usable extension. Neither
    // the name as given nor one with the refused extension may appear.
    EXPECT_FALSE(document.exportDocumentToImageFile(path(QStringLiteral("other.tiff")), QStringLiteral("png"), 72));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other.png"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("other.tiff"))));
    EXPECT_FALSE(document.exportDocumentToImageFile(QString(), QStringLiteral("tif"), 72));

    // A write that fails (a folder stands where the file goes) answers NO
    // and leaves nothing behind.
    const QString folder = path(QStringLiteral("blocked"));
    // Making “x.tiff” a folder blocks exactly the name that the export derives from “x.pdf” and
    // the type “tif”.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/x.tiff")));
    EXPECT_FALSE(document.exportDocumentToImageFile(folder + QStringLiteral("/x.pdf"), QStringLiteral("tif"), 72));
    // Hidden entries are included so that a temporary file left by the failed write would be
    // noticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("x.tiff") });
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/x.tiff")).isDir());

    TestSupport::LogCapture log;
    EXPECT_TRUE(document.PDFDataForDocument(nullptr, 0, false, false, false).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to init rendering view")));
}

TEST_F(ExportTest, MirroredLabellingBitmapTakesTheCentredArea)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    const CDDColor blue(0, 0, 1, 1);
    // A bar across the top of the disc's ring, clear of the hole.
    document.ftDocument()->AddObject(filledBox(30, 30, 20, 10, blue), 0, false, false, 0, nullptr);

    auto full = document.BMPDataForComponents(nullptr, 0, 0, false, 72, NSMakeRect(0, 0, 120, 120));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), QSizeF(120, 120));
    // Mirrored once: design y 30..40 lands on rows 80..90.
    EXPECT_EQ(full->image().pixel(40, 85), qRgb(0, 0, 255));
    // Row 35 is where the bar would be without mirroring, so white there shows that the bitmap was
    // turned over and not just drawn twice.
    EXPECT_EQ(full->image().pixel(40, 35), qRgb(255, 255, 255));

    // The 60 × 60 area is taken from the middle of the mirrored bitmap, (120 - 60) / 2 = 30 from
    // each side. The bar's columns 30 to 50 become 0 to 20, and its rows 80 to 90 become 50 to 60.
    auto half = document.BMPDataForComponents(nullptr, 0, 0, false, 72, NSMakeRect(0, 0, 60, 60));
    ASSERT_TRUE(half);
    EXPECT_EQ(half->pixelsWide(), 60);
    EXPECT_EQ(half->size(), QSizeF(60, 60));
    // The crop starts at (30, 30): the bar is at x 0..20, rows 50..60.
    EXPECT_EQ(half->image().pixel(10, 55), qRgb(0, 0, 255));
    EXPECT_EQ(half->image().pixel(10, 5), qRgb(255, 255, 255));

    // An element without area has nothing to take the centre from, so no bitmap is returned even
    // though the requested area is not empty.
    document.ftDocument()->setDocumentSize(0, 0);
    EXPECT_FALSE(document.BMPDataForComponents(nullptr, 0, 0, false, 72, NSMakeRect(0, 0, 60, 60)));
}

TEST_F(ExportTest, RandomPicturesStepTheirKindAndTakeTheElementSize)
{
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    int kinds[4] = {};
    for (int& kind : kinds)
        EXPECT_FALSE(document.createRandomImageWithSize(NSMakeSize(0, 0), &kind).isEmpty());
    // Only the step from one call to the next is checked, since the first kind is not fixed here.
    // Four calls give three steps, so the return from 2 to 0 is always among them.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(kinds[i], (kinds[i - 1] + 1) % 3);
    if (PDFTools::available()) {
        // A size of 0 × 0 asks for the element's own size, which is why the page measures 120
        // points.
        const auto sizes = PDFTools::pageSizes(document.createRandomImageWithSize(NSMakeSize(0, 0)));
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0].width(), 120, 0.01);
    }
}

TEST_F(ExportTest, ExportOptionDefaultsAndReading)
{
    CCDExportOptions::storeMissingDefaults();
    // Every key of the three stored dictionaries, as numbers (NO is 0).
    const std::pair<const char*, QVariantMap> stored[] = {
        { "FTExportOptions",
            { { "BleedsSize", 9.0 }, { "PrintCutMarks", false }, { "UseBleeds", true }, { "Resolution", 600 },
                { "ConvertTextToCurves", false } } },
        { "FTExportTIFFOptions",
            { { "BleedsSize", 9.0 }, { "PrintCutMarks", false }, { "UseBleeds", false }, { "Resolution", 600 },
                { "UseTIFFCompression", false }, { "ColorModel", 0 } } },
        { "FTExportJPEGOptions",
            { { "BleedsSize", 9.0 }, { "PrintCutMarks", false }, { "UseBleeds", false }, { "Resolution", 150 },
                { "CompressionFactor", 7.0 }, { "ColorModel", 0 } } },
    };
    for (const auto& [key, expected] : stored) {
        const QVariantMap options = UserDefaults::dictionaryForKey(QString::fromLatin1(key));
        // The keys are compared first because a missing key would read as 0 and pass for any
        // option whose default is 0 or false. An additional key fails here as well.
        EXPECT_EQ(options.keys(), expected.keys()) << key;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            EXPECT_DOUBLE_EQ(options.value(it.key()).toDouble(), it.value().toDouble())
                << key << " " << it.key().toStdString();
    }

    // A stored dictionary is kept.
    UserDefaults::setObject(
        QStringLiteral("FTExportJPEGOptions"), QVariantMap { { QStringLiteral("Resolution"), 99 } });
    // The dictionary now holds the resolution alone. Storing the defaults again must leave it as
    // it is and not add the keys it lacks, so those read as 0 afterwards.
    CCDExportOptions::storeMissingDefaults();
    const CCDExportOptions partial = CCDExportOptions::read(CCDDocument::JPEGImageType, true);
    EXPECT_EQ(partial.resolution, 99);
    EXPECT_DOUBLE_EQ(partial.compressionFactor, 0.0) << "a missing key reads 0";
    EXPECT_FALSE(partial.useBleeds);

    const CCDExportOptions pdfRead = CCDExportOptions::read(CCDDocument::pdfTypeName, true);
    EXPECT_DOUBLE_EQ(pdfRead.bleed(), 9.0);
    const CCDExportOptions tiffRead = CCDExportOptions::read(CCDDocument::tiffTypeName, true);
    EXPECT_DOUBLE_EQ(tiffRead.bleed(), 0.0) << "UseBleeds NO ignores BleedsSize";

    // Not exporting, or no dictionary: the fixed reading.
    UserDefaults::removeObject(QStringLiteral("FTExportTIFFOptions"));
    // The PDF dictionary is still stored with bleeds switched on, so the bleed of 0 shows that it
    // is not consulted when not exporting. The TIFF one has just been removed. The compression
    // factor here is 7, unlike the 0 that a dictionary without that key gives.
    for (const CCDExportOptions& o : { CCDExportOptions::read(CCDDocument::pdfTypeName, false),
             CCDExportOptions::read(CCDDocument::tiffTypeName, true) }) {
        EXPECT_DOUBLE_EQ(o.bleed(), 0.0);
        EXPECT_FALSE(o.printCutMarks);
        EXPECT_EQ(o.resolution, 600);
        EXPECT_DOUBLE_EQ(o.compressionFactor, 7.0);
        EXPECT_FALSE(o.useTIFFCompression);
        EXPECT_EQ(o.colorModel, 0);
    }
}

TEST_F(ExportTest, ExportDataFollowsTheStoredTIFFOptions)
{
    if (!OutsideTools::available(QStringLiteral("tiffinfo")))
        GTEST_SKIP() << "tiffinfo missing";
    // Each of these values differs from the reading used without an export, so an option that was
    // ignored would show in the file.
    UserDefaults::setObject(QStringLiteral("FTExportTIFFOptions"),
        QVariantMap { { QStringLiteral("Resolution"), 144 }, { QStringLiteral("UseTIFFCompression"), true },
            { QStringLiteral("ColorModel"), 1 }, { QStringLiteral("UseBleeds"), true },
            { QStringLiteral("BleedsSize"), 9.0 } });
    CCDDocument document;
    document.ftDocument()->setDocumentSize(120, 120);
    document.ftDocument()->setInnerDiameter(37);
    QTemporaryDir dir;
    document.setExport(true);
    const QString info = tiffInfo(document.dataRepresentationOfType(CCDDocument::tiffTypeName), dir);
    // The stored bleed and resolution give (120 + 18) · 144 / 72 = 276 pixels.
    EXPECT_TRUE(info.contains(QStringLiteral("Image Width: 276 Image Length: 276"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("separated")));
    EXPECT_TRUE(info.contains(QStringLiteral("LZW")));
    document.setExport(false);
    const QString plain = tiffInfo(document.dataRepresentationOfType(CCDDocument::tiffTypeName), dir);
    // With the export flag off, the stored options no longer count and the fixed 600 dots per inch
    // without bleed apply: 120 · 600 / 72 = 1000 pixels.
    EXPECT_TRUE(plain.contains(QStringLiteral("Image Width: 1000 Image Length: 1000"))) << plain.toStdString();
    EXPECT_TRUE(document.dataRepresentationOfType(QStringLiteral("public.png")).isEmpty());
}
