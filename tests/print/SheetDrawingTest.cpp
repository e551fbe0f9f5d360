// The printed sheet's drawing, read back from PDF files with poppler-utils:
// the turned and mirrored image, the bleed clip with the disc's hole, cut
// lines and the dotted mark, the printer's calibration, the rendering cache
// and its image objects, vector output with its text, and the grey copy of
// a LightScribe label.

#include "PrintTestSupport.h"

#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/OutsideTools.h"
#include "kernel/foundation/PDFTools.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/foundation/AttributedString.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using SheetDrawingTest = AppTest;

const NSSize kLetter { 612.0f, 792.0f };
const QColor kRed(255, 0, 0);

// The margins let slightly blended edge pixels count as red, while white and any grey fail because
// their green and blue equal their red.
bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

bool isDark(const QColor& c)
{
    return c.red() < 128 && c.green() < 128 && c.blue() < 128;
}

// The bounds of the pixels that pass, in points at the resolution.
QRectF pixelBounds(const QImage& image, double dpi, bool (*test)(const QColor&))
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel. When no pixel
    // passes it stays null, so the result equals QRectF(), which the screen test relies on.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    // The result is relative to the image's corner, so callers that want page coordinates render
    // from (0, 0). At 144 dpi one pixel is half a point.
    const double k = 72.0 / dpi;
    return { box.x() * k, box.y() * k, box.width() * k, box.height() * k };
}

// Averages pixel centres, hence the added 0.5, which locates a shape more finely than one pixel.
// When nothing passes it returns (−1, −1), a place outside the page that fails any position check.
QPointF centroid(const QImage& image, double dpi, bool (*test)(const QColor&))
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y))) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    const double k = 72.0 / dpi;
    return n > 0 ? QPointF(sx / n * k, sy / n * k) : QPointF(-1, -1);
}

// The image objects of the PDF as "pdfimages -list" gives them: one row
// per drawing, its object number and pixel size.
struct ImageRow {
    int object;
    int width;
    int height;
};

std::vector<ImageRow> pdfImages(const QByteArray& data)
{
    QTemporaryDir dir;
    const QString path = PDFTools::store(dir, data);
    const auto out = OutsideTools::run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path });
    std::vector<ImageRow> rows;
    const QStringList lines = QString::fromUtf8(out.output).split(QLatin1Char('\n'));
    // The listing starts with a line of column titles and a line of dashes, which mid(2) leaves
    // out.
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        // page num type width height color comp bpc enc interp object ID ...
        if (f.size() < 12 || f.at(2) != QStringLiteral("image"))
            continue;
        // Only rows of type "image" get here, so soft masks don't add to the count. An image drawn
        // twice gives two rows with the same object number, which is how the tests tell sharing
        // from copying.
        rows.push_back({ f.at(10).toInt(), f.at(3).toInt(), f.at(4).toInt() });
    }
    return rows;
}

// An area of the page rendered by pdftoppm at the resolution, from the
// point (x, y) with the size in points.
QImage renderArea(const QByteArray& data, int dpi, QRectF area, bool antialias = true)
{
    QTemporaryDir dir;
    const QString path = PDFTools::store(dir, data);
    const double k = dpi / 72.0;
    // pdftoppm takes the crop in pixels of the chosen resolution, not in points. The area (50, 50,
    // 300, 200) at 288 dpi has k = 4 and becomes 200, 200, 1200, 800.
    QStringList args { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
        QStringLiteral("-x"), QString::number(int(area.x() * k)), QStringLiteral("-y"),
        QString::number(int(area.y() * k)), QStringLiteral("-W"), QString::number(int(area.width() * k)),
        QStringLiteral("-H"), QString::number(int(area.height() * k)) };
    // Without antialiasing each pixel is either painted or not, so thin strokes can be measured by
    // counting pixels.
    if (!antialias)
        args << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
    args << path << dir.filePath(QStringLiteral("area"));
    // A failed run gives a null image, which callers can catch with isNull before they read
    // pixels.
    if (OutsideTools::run(QStringLiteral("pdftoppm"), args).exitCode != 0)
        return {};
    // With -singlefile the tool adds no page number to the name, so the output is exactly
    // area.png. The image is loaded before the temporary directory is removed on return.
    return QImage(dir.filePath(QStringLiteral("area.png"))).convertToFormat(QImage::Format_ARGB32);
}

bool toolsAvailable()
{
    return PDFTools::available() && OutsideTools::available(QStringLiteral("pdfimages"));
}

// The sheet is given plain pointers to the document, layout and controller, so each test keeps
// these alive for as long as it uses the sheet.
std::unique_ptr<PrintedSheet> sheetOf(CCDDocument& document, const CCDPaperFormat& layout, const CCDPrintInfo& info,
    int mode, PrintSheetQuestions* controller = nullptr, bool vector = false, int dpi = 300)
{
    return std::make_unique<PrintedSheet>(controller, &document, info, &layout, vector, false, dpi, mode);
}

// Replaces the whole dictionary with one printer's entry, so a second call drops the printer
// stored by the first.
void storeCalibration(const QString& printer, const QVariantMap& values)
{
    UserDefaults::setObject(QStringLiteral("FTCalibrationDictionary"), QVariantMap { { printer, values } });
}

} // namespace

// The 20 × 10 mark becomes 10 wide and 20 high after the quarter turn. The label spans x 100 to
// 200, so the mark starts at 200 − 10 = 190, at the top edge y = 100.
TEST_F(SheetDrawingTest, TurnedImageLandsClockwiseAndMirrorsInPreviewAndPrint)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    // A portrait element with a red mark in its top-left corner, on a
    // landscape label: the mark lands at the label's top-right corner.
    CFTCDDocument* element = shapeElement(document, 0, 0, 50, 100);
    element->AddObject(filledBox(0, 0, 20, 10, kRed), 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("Landscape"), kLetter, { { 0, 100, 100, 100, 50 } });
    struct Case {
        const char* name;
        int mode;
        bool mirror;
        QRectF expected;
    };
    const std::vector<Case> cases {
        { "print", PrintedSheet::viewModePrint, false, { 190, 100, 10, 20 } },
        { "print mirrored", PrintedSheet::viewModePrint, true, { 190, 130, 10, 20 } },
        { "preview", PrintedSheet::viewModePreview, false, { 190, 100, 10, 20 } },
        { "preview mirrored", PrintedSheet::viewModePreview, true, { 190, 130, 10, 20 } },
    };
    for (const Case& c : cases) {
        CCDPrintInfo info = printInfoOfSize(612, 792);
        // Mirroring acts across the element's own width, before the turn, so on the sheet the mark
        // moves down and not sideways: from y 100 to 150 − 20 = 130.
        info.setValue(CCDPrintInfo::mirrorImageKey, c.mirror);
        const auto sheet = sheetOf(document, *layout, info, c.mode);
        ASSERT_EQ(sheet->designElementsMap().at(0).designElementIndex(), 0);
        EXPECT_TRUE(sheet->isTurned(sheet->designElementsMap().at(0)));
        // The rendering starts at the page corner, so the bounds are page coordinates. At 144 dpi
        // the tolerance of 1 point is two pixels.
        const QRectF red = pixelBounds(renderArea(printToPDF(*sheet), 144, { 0, 0, 300, 200 }), 144, isRed);
        EXPECT_NEAR(red.x(), c.expected.x(), 1.0) << c.name;
        EXPECT_NEAR(red.y(), c.expected.y(), 1.0) << c.name;
        EXPECT_NEAR(red.width(), c.expected.width(), 1.0) << c.name;
        EXPECT_NEAR(red.height(), c.expected.height(), 1.0) << c.name;
    }
}

TEST_F(SheetDrawingTest, CutLinesDottedMarkAndTheDiscsHole)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    // The element is left without objects, so every dark pixel found below belongs to the marks.
    shapeElement(document, 0, 0, 200, 100);
    const auto layout = makeLayout(QStringLiteral("Wide"), kLetter, { { 0, 100, 100, 200, 100 } });
    CCDPrintInfo info = printInfoOfSize(612, 792);
    info.setValue(CCDPrintInfo::cutLinesKey, true);
    const auto sheet = sheetOf(document, *layout, info, PrintedSheet::viewModePrint);
    const QByteArray pdf = printToPDF(*sheet);
    // At 288 dpi one point is four pixels; the 0.5-wide stroke two.
    const QImage area = renderArea(pdf, 288, { 50, 50, 300, 200 }, false);
    ASSERT_FALSE(area.isNull());
    // Takes page coordinates, subtracts the crop's origin of 50 and scales by four. The probes at
    // 100.1 and 300.1 sit just inside a stroke 0.5 wide that is centred on the label's edge,
    // covering 0.25 on either side.
    const auto dark = [&](double x, double y) { return isDark(area.pixelColor(int((x - 50) * 4), int((y - 50) * 4))); };
    // The first stroke: (−25.67, 0)–(−5.67, 0) of the label.
    EXPECT_TRUE(dark(100 - 25.0, 100.1));
    // The stroke ends 5.67 points before the corner, so 6.0 is still dark and 4.5 is already in
    // the gap; at the far end 25.0 is dark and 27.0 lies beyond 25.67.
    EXPECT_TRUE(dark(100 - 6.0, 100.1));
    EXPECT_FALSE(dark(100 - 4.5, 100.1));
    EXPECT_FALSE(dark(100 - 27.0, 100.1));
    // The last: (200, 125.67)–(200, 105.67).
    EXPECT_TRUE(dark(300.1, 200 + 25.0));
    EXPECT_TRUE(dark(300.1, 200 + 6.0));
    EXPECT_FALSE(dark(300.1, 200 + 4.5));
    EXPECT_FALSE(dark(300.1, 200 + 27.0));
    // Eight strokes of 20 points, 0.5 wide: 8 × 20 × 0.5 = 80 square points.
    int count = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            count += isDark(area.pixelColor(x, y));
    // A square point holds 4 × 4 = 16 pixels, so 80 square points are about 1280 dark pixels. A
    // missing stroke would take away 10, more than the tolerance of 6.
    EXPECT_NEAR(count / 16.0, 80.0, 6.0);

    // The dotted mark: 0.25 wide, dashes of 1 point every 6 along the top
    // edge of the label.
    CCDPrintInfo dotted = printInfoOfSize(612, 792);
    dotted.setValue(CCDPrintInfo::dottedMarkKey, true);
    // The strip is two points high around the label's top edge at y = 100, and its x range of 130
    // to 250 stays clear of the corners.
    const QImage edge
        = renderArea(printToPDF(*sheetOf(document, *layout, dotted, PrintedSheet::viewModePrint)), 720, { 130, 99, 120, 2 }, false);
    ASSERT_FALSE(edge.isNull());
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < edge.width(); ++x) {
        bool any = false;
        // A column counts as dark if any of its pixels is, so the dash's exact height within the
        // strip doesn't matter.
        for (int y = 0; y < edge.height(); ++y)
            any = any || isDark(edge.pixelColor(x, y));
        if (any) {
            ++run;
        } else if (run > 0) {
            // A run is stored only when a light column follows it, so one cut off by the strip's
            // right edge is left out and can't spoil the length check.
            runs.push_back(run);
            run = 0;
        }
    }
    // A strip of 120 points with a dash every 6 holds about 20 dashes; at 720 dpi each is 10
    // pixels long.
    ASSERT_GE(runs.size(), 15u);
    for (int r : runs)
        EXPECT_NEAR(r, 10, 2);

    // A disc label: its hole stays unpainted.
    CCDDocument disc;
    // The box reaches 20 points past the element on each side, so the red area's shape comes from
    // the clip alone.
    shapeElement(disc, 0, 3, 120, 120)->AddObject(filledBox(-20, -20, 160, 160, kRed), 0, true, false, 0, nullptr);
    const auto discs = makeLayout(QStringLiteral("Disc"), kLetter, { { 3, 100, 100, 120, 120 } });
    const QImage page = renderArea(printToPDF(*sheetOf(disc, *discs, printInfoOfSize(612, 792), PrintedSheet::viewModePrint)), 72,
        { 0, 0, 300, 300 });
    // The disc's centre is (160, 160), its radius 60 and its hole's radius 20.5. The three probes
    // lie in the hole, 50 points above the centre on the painted ring, and about 83 points away in
    // the corner outside the disc.
    EXPECT_FALSE(isRed(page.pixelColor(160, 160)));
    EXPECT_TRUE(isRed(page.pixelColor(160, 110)));
    EXPECT_FALSE(isRed(page.pixelColor(101, 101)));
}

TEST_F(SheetDrawingTest, CalibrationOfThePrintersQueueMovesThePrintedSheetOnly)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    shapeElement(document, 0, 0, 100, 100)->AddObject(filledBox(0, 0, 100, 100, kRed), 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("Square"), kLetter, { { 0, 100, 100, 100, 100 } });
    // The calibration is stored before the first measurement, which names no printer yet, so the
    // plain result also shows that a stored entry does nothing for an unnamed queue.
    storeCalibration(QStringLiteral("TestQueue"), { { QStringLiteral("x"), 1 }, { QStringLiteral("y"), 2 } });
    CCDPrintInfo info = printInfoOfSize(612, 792);
    const auto where = [&](int mode) {
        return centroid(renderArea(printToPDF(*sheetOf(document, *layout, info, mode)), 144, { 0, 0, 300, 300 }), 144,
            isRed);
    };
    const QPointF plain = where(PrintedSheet::viewModePrint);
    info.setPrinterName(QStringLiteral("TestQueue"));
    const QPointF moved = where(PrintedSheet::viewModePrint);
    const QPointF preview = where(PrintedSheet::viewModePreview);
    EXPECT_NEAR(plain.x(), 150.0, 0.5);
    EXPECT_NEAR(plain.y(), 150.0, 0.5);
    // One unit moves the sheet by 2.85 points, close to a millimetre. A positive y moves it up,
    // and since image rows count downwards, 2 units show as −5.7.
    EXPECT_NEAR(moved.x() - plain.x(), 2.85, 0.2);
    EXPECT_NEAR(moved.y() - plain.y(), -5.7, 0.2);
    // The preview's 150-dpi bitmap may round by a pixel.
    EXPECT_NEAR(preview.x(), plain.x(), 0.5);
    EXPECT_NEAR(preview.y(), plain.y(), 0.5);
}

TEST_F(SheetDrawingTest, CDTrayLandsAtItsCalibratedCentre)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    // The layout comes from the shared set of paper formats by its id, and the assertion ends the
    // test before a null result is dereferenced.
    const auto tray = CCDPaperFormats::getShared()->paperFormatByIdOrNil(QStringLiteral("Epson Tray Type 1 (CD Tray)"));
    ASSERT_TRUE(tray);
    CCDDocument document;
    // 340.157 points are 120 mm. The red box overlaps the disc on all sides, so the painted ring
    // is symmetrical and its centroid is the disc's centre, although the hole there is unpainted.
    shapeElement(document, 0, 3, 340.157, 340.157)
        ->AddObject(filledBox(-20, -20, 400, 400, kRed), 0, true, false, 0, nullptr);
    // A disc tray is calibrated by its own keys, xd and yd, apart from the x and y used for paper
    // sheets.
    storeCalibration(QStringLiteral("TrayQueue"), { { QStringLiteral("xd"), 1 }, { QStringLiteral("yd"), -2 } });
    CCDPrintInfo info;
    info.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(tray.get()));
    info.setPrinterName(QStringLiteral("TrayQueue"));
    const auto sheet = sheetOf(document, *tray, info, PrintedSheet::viewModePrint);
    const QPointF c = centroid(PDFTools::renderPage(printToPDF(*sheet), 1, 144), 144, isRed);
    // With 2.85 points a unit and the signs of the queue test, xd 1 and yd −2 mean 2.85 to the
    // right and 5.7 down, which puts the uncalibrated centre near (297.64, 212.60).
    EXPECT_NEAR(c.x(), 300.49, 0.5);
    EXPECT_NEAR(c.y(), 218.30, 0.5);
}

TEST_F(SheetDrawingTest, EachElementIsRenderedOnceAndSharedByItsLabels)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120)->AddObject(filledBox(10, 10, 50, 50, kRed), 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("Two"), kLetter, { { 3, 50, 50, 120, 120 }, { 3, 300, 50, 120, 120 } });

    // The preview renders at 150 dpi.
    const auto preview = sheetOf(document, *layout, printInfoOfSize(612, 792), PrintedSheet::viewModePreview);
    ASSERT_TRUE(preview->cachedImage(0));
    // 120 points × 150 / 72 = 250 pixels.
    EXPECT_EQ(preview->cachedImage(0)->bitmap.size(), QSize(250, 250));
    // Qt gives a newly made or altered bitmap another cache key, so an equal key after the second
    // placement proves that the element wasn't rendered again.
    const qint64 key = preview->cachedImage(0)->bitmap.cacheKey();
    preview->addDesignElementIntoMap(1, 0);
    EXPECT_EQ(preview->cachedImage(0)->bitmap.cacheKey(), key);

    // A 600-dpi print of two labels holds one image object, drawn twice.
    const auto print = sheetOf(document, *layout, printInfoOfSize(612, 792), PrintedSheet::viewModePrint, nullptr, false, 600);
    print->addDesignElementIntoMap(1, 0);
    const std::vector<ImageRow> rows = pdfImages(printToPDF(*print));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].object, rows[1].object);
    // 120 × 600 / 72 = 1000 pixels, so the print uses the requested resolution rather than the
    // preview's 150 dpi.
    EXPECT_EQ(rows[0].width, 1000);
    EXPECT_EQ(rows[0].height, 1000);
}

TEST_F(SheetDrawingTest, VectorPrintKeepsShapesAndTextAsVectors)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    CFTCDDocument* element = shapeElement(document, 0, 0, 200, 100);
    element->AddObject(filledBox(10, 10, 50, 30, kRed), 0, false, false, 0, nullptr);
    auto* text = new CFTTextExt();
    // The text block starts at y = 50, below the red box that ends at 40, so the two don't disturb
    // each other's checks.
    text->InitWithOneTextBlockHavingOrigin(20, 50, 160, 30, 0.0, false, nullptr, false, 0, 0, 0, nullptr, 0.0);
    AttributeSet font;
    font.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    AttributedString content(QStringLiteral("Side A Track one"), font);
    text->SetObjectData(&content);
    element->AddObject(text, 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("Wide"), kLetter, { { 0, 100, 100, 200, 100 } });
    const auto sheet = sheetOf(document, *layout, printInfoOfSize(612, 792), PrintedSheet::viewModePrint, nullptr, true, 600);
    ASSERT_TRUE(sheet->cachedImage(0));
    EXPECT_TRUE(sheet->cachedImage(0)->isVector);
    const QByteArray pdf = printToPDF(*sheet);
    // No image object may appear even though 600 dpi was passed, and the words must be extractable
    // as text, so drawing them as outlines would fail too.
    EXPECT_TRUE(pdfImages(pdf).empty());
    EXPECT_TRUE(PDFTools::text(pdf).contains(QStringLiteral("Side A Track one"))) << PDFTools::text(pdf).toStdString();
    const QRectF red = pixelBounds(renderArea(pdf, 144, { 0, 0, 400, 300 }), 144, isRed);
    // The box lies at (10, 10) in the element and the label at (100, 100), which gives 110 on both
    // axes.
    EXPECT_NEAR(red.x(), 110, 1.0);
    EXPECT_NEAR(red.y(), 110, 1.0);
    EXPECT_NEAR(red.width(), 50, 1.0);
}

// Draws straight into images in memory, so unlike the PDF tests it needs no outside tools and is
// never skipped.
TEST_F(SheetDrawingTest, PrintModeDrawsNothingOnScreenAndAFailedRenderingLeavesAnEmptyLabel)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120)->AddObject(filledBox(0, 0, 120, 120, kRed), 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("One"), kLetter, { { 3, 10, 10, 120, 120 } });
    const auto sheet = sheetOf(document, *layout, printInfoOfSize(612, 792), PrintedSheet::viewModePrint);
    QImage screen(200, 200, QImage::Format_ARGB32_Premultiplied);
    screen.fill(Qt::transparent);
    QPainter painter(&screen);
    sheet->draw(&painter);
    painter.end();
    // The image began fully transparent, so a single pixel with any alpha would make the bounds
    // differ from the empty rectangle.
    EXPECT_EQ(pixelBounds(screen, 72, [](const QColor& c) { return c.alpha() > 0; }), QRectF());

    // An element of no size renders nothing: its label shows its outline.
    CCDDocument empty;
    shapeElement(empty, 0, 3, 0, 0);
    const auto failed = sheetOf(empty, *layout, printInfoOfSize(612, 792), PrintedSheet::viewModePreview);
    // The constructor leaves the element of no size unplaced, so the test places it by hand. The
    // container then holds index 0 while the cache still has no image for it, and draw has to cope
    // with that pair.
    EXPECT_EQ(failed->designElementsMap().at(0).designElementIndex(), -1);
    failed->addDesignElementIntoMap(0, 0);
    EXPECT_EQ(failed->designElementsMap().at(0).designElementIndex(), 0);
    EXPECT_FALSE(failed->cachedImage(0));
    // The image isn't filled first, so the white expected below depends on draw painting the page
    // itself.
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    failed->draw(&p);
    p.end();
    // The label spans 10 to 130, so its top lies at (70, 10), where the outline's stroke reaches
    // up into row 9. The centre (70, 70) stays white.
    EXPECT_NE(image.pixelColor(70, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(70, 70), QColor(Qt::white));
}

TEST_F(SheetDrawingTest, AnEmptyTrayShowsItsDiscsOutlineInPreview)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120)->AddObject(filledBox(0, 0, 120, 120, kRed), 0, false, false, 0, nullptr);
    const auto tray = makeLayout(QStringLiteral("Tray"), kLetter, { { 3, 100, 100, 120, 120 } }, true);
    const auto sheet = sheetOf(document, *tray, printInfoOfSize(612, 792), PrintedSheet::viewModePreview);
    // Confirms that the constructor placed the element, so that the removal really empties a
    // filled tray.
    ASSERT_EQ(sheet->designElementsMap().at(0).designElementIndex(), 0);
    sheet->removeDesignElementFromMap(0);
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    sheet->draw(&painter);
    painter.end();
    // The disc centred on the label's position: its top at (100, 40).
    EXPECT_NE(image.pixelColor(100, 40), QColor(Qt::white));
    // Rows 39 and 40 are both touched because the outline straddles the edge at y = 100 − 60 = 40.
    EXPECT_NE(image.pixelColor(100, 39), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    // This point is 30 from the centre, between the hole's radius of 20.5 and the outer 60. It
    // would be red if the removed element were still drawn.
    EXPECT_EQ(image.pixelColor(100, 70), QColor(Qt::white));
}

TEST_F(SheetDrawingTest, LightScribeLabelShowsTheGreyCopyInsideItsRing)
{
    if (!toolsAvailable())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    shapeElement(document, 0, 26, 240, 240)->AddObject(filledBox(-20, -20, 280, 280, kRed), 0, true, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("LS"), kLetter, { { 26, 100, 100, 240, 240 } });
    // Only the LightScribe flag is set, so the sheet takes its other answers from the defaults: no
    // custom bleeds, zero bleed sizes and empty image rectangles.
    FakePrintSheet controller;
    controller.lightScribe = true;
    const auto sheet = sheetOf(document, *layout, printInfoOfSize(612, 792), PrintedSheet::viewModePrint, &controller);
    const QImage page = PDFTools::renderPage(printToPDF(*sheet), 1, 72);
    ASSERT_FALSE(page.isNull());
    // The label starts at 100 and is 240 wide, so its centre is 100 + 120 = 220. At 72 dpi pixels
    // and points coincide.
    const QPointF c(220, 220);
    const auto at = [&](double radius) { return page.pixelColor(int(c.x() + radius), int(c.y())); };
    // Pure red turns to grey by its usual luma weight: 0.299 × 255 is about 76, equal in all three
    // channels.
    EXPECT_NEAR(at(87).red(), 76, 3);
    EXPECT_NEAR(at(87).green(), 76, 3);
    EXPECT_NEAR(at(87).blue(), 76, 3);
    EXPECT_EQ(at(-87).red(), at(87).red());
    // The element alone would paint from radius 20.5 to 120, but 65 and 110 must be white, so the
    // grey copy is clipped to a narrower ring with its edges between 65 and 87 and between 87 and
    // 110.
    EXPECT_EQ(at(65), QColor(Qt::white));
    EXPECT_EQ(at(110), QColor(Qt::white));
}
