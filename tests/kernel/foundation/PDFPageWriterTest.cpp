/*
 * Writes small PDF documents with the page writer and reads them back, as raw bytes and through
 * the poppler tools, to check page boxes, placement, refusals and stored pictures. Each test goes
 * the same way: beginPage for every page, drawing with the painter it returns, then finish for the
 * data. Tests that cannot do without the tools skip themselves when these are absent. OutsideTools
 * and QRegularExpression reach this code through PDFTools.h.
 */
#include "PDFTools.h"
#include "kernel/foundation/PDFPageWriter.h"
#include "support/TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Points in a millimetre, so 120 mm are about 340.157 points.
constexpr double kMillimetre = 72.0 / 25.4;

// A red square in the top left corner, a blue one in the bottom right and a
// green bar across the middle: where each lands shows how the page was
// placed.
void drawMarks(QPainter& p, QSizeF size)
{
    p.fillRect(QRectF(0, 0, 20, 20), Qt::red);
    p.fillRect(QRectF(size.width() - 20, size.height() - 20, 20, 20), Qt::blue);
    p.fillRect(QRectF(0, size.height() / 2 - 5, size.width(), 10), Qt::green);
}

} // namespace

TEST(PDFPageWriter, PageBoxesComeOutExactForEveryPage)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    // 120 mm (the platform's writer alone gives 340 pt), A4 in points,
    // sides just above and below a whole point, a small page.
    const std::vector<QSizeF> sizes { { 120 * kMillimetre, 120 * kMillimetre }, { 595.276, 841.89 }, { 99.6, 100.4 },
        { 100.0, 50.0 }, { 0.5, 3.25 } };
    PDFPageWriter writer;
    for (const QSizeF& size : sizes) {
        // Each beginPage also closes the page before it. The painter is the writer's, and the
        // tests neither end nor delete it.
        QPainter* p = writer.beginPage(size);
        ASSERT_NE(p, nullptr);
        drawMarks(*p, size);
    }
    EXPECT_EQ(writer.pageCount(), int(sizes.size()));
    const QByteArray data = writer.finish();
    ASSERT_FALSE(data.isEmpty());
    // The boxes were rewritten in place: the file's offsets still hold.
    EXPECT_TRUE(PDFTools::crossReferencesHold(data));
    // The check itself is tested too: one byte added before the first page box moves what follows
    // it, and the recorded offsets must then fail.
    QByteArray shifted = data;
    shifted.insert(shifted.indexOf("/MediaBox"), ' ');
    EXPECT_FALSE(PDFTools::crossReferencesHold(shifted));
    const std::vector<QSizeF> read = PDFTools::pageSizes(data);
    // This must stop the test on a mismatch, because the loop indexes both lists by the same
    // number.
    ASSERT_EQ(read.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        // The tolerance is tight enough to catch rounding to whole points: 340 for 340.157 would
        // be off by 0.157.
        EXPECT_NEAR(read[i].width(), sizes[i].width(), 0.01) << "page " << i + 1;
        EXPECT_NEAR(read[i].height(), sizes[i].height(), 0.01) << "page " << i + 1;
    }
}

TEST(PDFPageWriter, RenderedPageMatchesTheSameDrawingOnAnImage)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    const QSizeF size(120 * kMillimetre, 60.1); // rounded up by 0.9 pt
    PDFPageWriter writer;
    // Rendering page 2 after a smaller black page shows that neither the size nor the drawing of
    // the first carries over.
    QPainter* p = writer.beginPage(QSizeF(30, 30)); // a first page of another size
    ASSERT_NE(p, nullptr);
    p->fillRect(QRectF(0, 0, 30, 30), Qt::black);
    p = writer.beginPage(size);
    ASSERT_NE(p, nullptr);
    drawMarks(*p, size);
    const QByteArray data = writer.finish();

    // 144 dpi is two pixels to the point, which is why sizes are doubled below. Anti-aliasing is
    // off so that edge pixels keep pure colours.
    const int dpi = 144;
    const QImage page = PDFTools::renderPage(data, 2, dpi, false);
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), size.width() * 2, 1.0);
    EXPECT_NEAR(page.height(), size.height() * 2, 1.0);

    // The reference is the same drawing made straight on an image at the same scale; its sides are
    // rounded up to 681 x 121 pixels.
    QImage expected(int(std::ceil(size.width() * 2)), int(std::ceil(size.height() * 2)), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter q(&expected);
    q.scale(2, 2);
    drawMarks(q, size);
    q.end();
    // Up to one percent of the pixels may differ, which leaves room for edges that fall between
    // pixels.
    EXPECT_LT(PDFTools::mismatchShare(page, expected), 0.01);
    // The corners: the drawing was not moved by the rounding of the box.
    EXPECT_EQ(page.pixelColor(1, 0), QColor(Qt::red));
    // The red square is 20 points, so pixels 0 to 39 are red and row 40 is the first white one. A
    // shift by the 0.9 points of rounding, nearly two pixels, would show here.
    EXPECT_EQ(page.pixelColor(39, 39), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(39, 40), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(page.width() - 2, page.height() - 2), QColor(Qt::blue));
    // Just outside the red square and still above the green bar, which starts near row 50.
    EXPECT_EQ(page.pixelColor(41, 41), QColor(Qt::white));
}

TEST(PDFPageWriter, RefusedSizesEndTheDocument)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QSizeF& size : { QSizeF(0, 10), QSizeF(10, -1), QSizeF(nan, 10), QSizeF(20000, 10) }) {
        // A fresh capture for each size, so that a message from an earlier size cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        PDFPageWriter writer;
        // A good page comes first to show that a later refusal discards the whole document and not
        // just the refused page.
        ASSERT_NE(writer.beginPage(QSizeF(10, 10)), nullptr);
        EXPECT_EQ(writer.beginPage(size), nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("refused")));
        // The refusal lasts: even a valid size gets no page afterwards.
        EXPECT_EQ(writer.beginPage(QSizeF(10, 10)), nullptr);
        EXPECT_TRUE(writer.finish().isEmpty());
    }
    PDFPageWriter empty;
    EXPECT_TRUE(empty.finish().isEmpty());
    PDFPageWriter twice;
    ASSERT_NE(twice.beginPage(QSizeF(10, 10)), nullptr);
    EXPECT_FALSE(twice.finish().isEmpty());
    // The data is handed out once; a second finish answers empty.
    EXPECT_TRUE(twice.finish().isEmpty());
}

TEST(PDFPageWriter, SidesTheBoxWouldWriteAsZeroAreRefused)
{
    // Each side once as the width and once as the height of a page 10 pt
    // on the other side; `written` is the side in the page box, null for a
    // refused page.
    struct Case {
        double side;
        const char* written;
    };
    // The box has four decimals. 0.0000999 would round to 0.0001 but is refused all the same, so
    // the limit applies to the side as given and not to its rounded text.
    const Case cases[] = { { 0.00004, nullptr }, { 0.00005, nullptr }, { 0.0000999, nullptr },
        { PDFPageWriter::minPageSide, "0.0001" }, { 0.0001, "0.0001" }, { 0.00012, "0.0001" }, { 0.00026, "0.0003" },
        { 0.5, "0.5000" } };
    // The spaces allowed before the closing bracket matter because the box is rewritten in place
    // and may be padded to keep its length.
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 (\\S+) (\\S+) *\\]"));
    for (const Case& c : cases) {
        for (const bool asWidth : { true, false }) {
            const QSizeF size = asWidth ? QSizeF(c.side, 10) : QSizeF(10, c.side);
            // The capture has to exist before beginPage, which is where the refusal is logged.
            TestSupport::LogCapture log;
            PDFPageWriter writer;
            QPainter* p = writer.beginPage(size);
            const QByteArray data = writer.finish();
            if (!c.written) {
                EXPECT_EQ(p, nullptr) << c.side;
                // The message gives the width first, so running each side both ways also catches
                // swapped numbers.
                EXPECT_TRUE(log.contains(QStringLiteral("PDF page size %1 x %2 refused")
                                             .arg(size.width())
                                             .arg(size.height())))
                    << c.side << " " << log.lines().join('\n').toStdString();
                EXPECT_TRUE(data.isEmpty());
                continue;
            }
            ASSERT_NE(p, nullptr) << c.side;
            const QRegularExpressionMatch m = box.match(QString::fromLatin1(data));
            ASSERT_TRUE(m.hasMatch()) << c.side;
            // The tested side is in group 1 as the width and in group 2 as the height; the other
            // group must be the 10 points.
            EXPECT_EQ(m.captured(asWidth ? 1 : 2), QLatin1String(c.written)) << c.side;
            EXPECT_EQ(m.captured(asWidth ? 2 : 1), QLatin1String("10.0000")) << c.side;
            // The tools are an extra here: without them the test still runs and checks the box in
            // the raw bytes.
            if (PDFTools::available()) {
                EXPECT_EQ(PDFTools::pageSizes(data).size(), 1u) << c.side;
            }
        }
    }
}

TEST(PDFPageWriter, PicturesAreStoredLosslesslyOncePerFile)
{
    // PDFTools::available() does not ask for pdfimages, so it is checked separately.
    if (!PDFTools::available() || !OutsideTools::available(QStringLiteral("pdfimages")))
        GTEST_SKIP() << "poppler-utils not installed";
    // Noise: any lossy coding changes most of its pixels.
    QImage picture(120, 80, QImage::Format_RGB32);
    // A fixed seed gives the same noise on every run. The 32-bit product wraps around, and the
    // upper 24 bits become the colour under a full alpha.
    quint32 seed = 12345;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            picture.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    PDFPageWriter writer;
    QPainter* p = writer.beginPage(QSizeF(300, 300));
    ASSERT_NE(p, nullptr);
    p->drawImage(QRectF(10, 10, 120, 80), picture);
    // The same picture is placed at its own size, at half size, rotated and, on the next page,
    // stretched. None of these may store a second copy.
    p->drawImage(QRectF(150, 10, 60, 40), picture);
    p->save();
    p->translate(150, 200);
    p->rotate(30);
    p->drawImage(QRectF(-60, -40, 120, 80), picture);
    p->restore();
    p = writer.beginPage(QSizeF(200, 100));
    ASSERT_NE(p, nullptr);
    p->drawImage(QRectF(0, 0, 200, 100), picture);
    const QByteArray data = writer.finish();

    const std::vector<PDFTools::EmbeddedImage> placed = PDFTools::embeddedImages(data);
    // The loop below uses front(), so an empty list must stop the test here.
    ASSERT_EQ(placed.size(), 4u);
    for (const PDFTools::EmbeddedImage& image : placed) {
        EXPECT_EQ(image.encoding, QStringLiteral("image")) << "page " << image.page;
        // An equal object number across both pages is the proof that the picture is stored once.
        EXPECT_EQ(image.object, placed.front().object) << "page " << image.page;
        // The stored size stays 120 x 80 whatever size the picture was drawn at, so nothing was
        // resampled.
        EXPECT_EQ(QSize(image.width, image.height), picture.size());
    }
    // pdfimages writes out every placement, each from the one stored image.
    const std::vector<QImage> stored = PDFTools::extractedImages(data);
    ASSERT_EQ(stored.size(), placed.size());
    // The extracted images are brought to the picture's own format first, so the comparison is
    // about pixels and not about how the PNG was loaded.
    for (const QImage& image : stored)
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), picture);
}
