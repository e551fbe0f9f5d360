/*
 * Tests a view that draws component lists, document pages, laid-out text or random patterns into
 * bitmaps and PDF data. A typical test puts coloured boxes into a list, has the view draw them,
 * and probes single pixels at page points multiplied by resolution / 72. The boxes also record
 * what they were told while being drawn, such as the scale, which is checked afterwards. PDF
 * output is rendered back to an image or to text with external tools, and those checks are left
 * out where the tools are missing.
 */
#include "kernel/model/CCRenderingView.h"

#include "../foundation/PDFTools.h"
#include "RenderingTestObjects.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/text/LayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"
#include "support/TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using List = CCRenderingView::ComponentList;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);
const QColor kBlack(0, 0, 0);

// A list-mode view with the settings the tests vary.
struct ListSettings {
    float marker = 0.0f;
    bool cutLines = false;
    int rotate = 0;
    bool fim = false;
    bool background = false;
    float resolution = 288.0f;
    float scale = 1.0f;
};

// Printing is on for these views. No clip path can be given here, so the clip test builds its view
// itself.
std::unique_ptr<CCRenderingView> listView(NSRect frame, const List* fore, const List* back, ListSettings s = {})
{
    return std::make_unique<CCRenderingView>(frame, fore, back,
        CCRenderingView::ListSettings { .markerSize = s.marker,
            .cutLines = s.cutLines,
            .rotateMode = s.rotate,
            .FIMBarcodeDrawing = s.fim,
            .withPrinting = true,
            .drawBackground = s.background,
            .imageResolution = s.resolution,
            .scalingFactor = s.scale });
}

// A design element with a master page under its first page, and a second
// page.
class MasterPageDocument : public CFTCDDocument {
public:
    // The base constructor has already made the first page. The document owns the master page; the
    // page holds a plain pointer to it, which stays good when the vector grows because the side
    // itself is on the heap.
    MasterPageDocument()
    {
        mMasterPages.push_back(std::make_unique<ftSide>());
        mPages[0]->mpMasterPage = mMasterPages[0].get();
        mPages.push_back(std::make_unique<ftSide>());
    }
};

} // namespace

TEST(RenderingView, MarkerMarginAndCutMarks)
{
    PaintedBox box(0, 0, 100, 100, kRed);
    const List fore { &box };
    auto view = listView(NSMakeRect(0, 0, 118, 118), &fore, nullptr, { .marker = 9, .cutLines = true });
    const QImage image = view->bitmapImageRep(288); // 4 pixels a point
    ASSERT_EQ(image.size(), QSize(472, 472));
    // The content area is 100 x 100 at (9, 9).
    EXPECT_TRUE(isColour(image, 9 * 4 + 1, 9 * 4 + 1, kRed));
    EXPECT_TRUE(isColour(image, 109 * 4 - 1, 109 * 4 - 1, kRed));
    EXPECT_TRUE(isEmptyAt(image, 9 * 4 - 1, 9 * 4 + 8));
    EXPECT_TRUE(isEmptyAt(image, 109 * 4 + 1, 109 * 4 - 8));
    // Each mark runs from the marker edge to 4.5 before the corner, on the
    // corner's line; the gap stays clear.
    struct Mark {
        double x, y; // a point on the mark, page points
        double gapX, gapY; // a point of the gap
    };
    // A mark covers 0 to 4.5, with its middle at 2.25; the gap covers 4.5 to 9, with its middle at
    // 6.75. On the far side 118 - 2.25 = 115.75 and 118 - 6.75 = 111.25.
    const Mark marks[] = {
        { 2.25, 9, 6.75, 9 },
        { 2.25, 109, 6.75, 109 },
        { 115.75, 9, 111.25, 9 },
        { 115.75, 109, 111.25, 109 },
        { 9, 2.25, 9, 6.75 },
        { 109, 2.25, 109, 6.75 },
        { 9, 115.75, 9, 111.25 },
        { 109, 115.75, 109, 111.25 },
    };
    for (const Mark& m : marks) {
        EXPECT_TRUE(isColour(image, m.x * 4, m.y * 4, kBlack)) << m.x << "," << m.y;
        EXPECT_TRUE(isEmptyAt(image, m.gapX * 4, m.gapY * 4)) << m.gapX << "," << m.gapY;
    }
    // Pixel 19 is just past the mark's end at 4.5 * 4 = 18, so a line cap that sticks out would
    // fail here.
    EXPECT_TRUE(isEmptyAt(image, 4.5 * 4 + 1, 9 * 4));
    EXPECT_FALSE(box.sawScreen);
    EXPECT_DOUBLE_EQ(box.sawScale, 4.0);
    EXPECT_TRUE(box.sawFlag5);
}

TEST(RenderingView, PDFPageShowsWhatTheKernelDrew)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    PaintedBox box(0, 0, 100, 100, kRed);
    PaintedBox turned(20, 30, 50, 20, kBlue);
    turned.SetAngle(0.5);
    const List fore { &box, &turned };
    auto view = listView(NSMakeRect(0, 0, 118, 118), &fore, nullptr,
        { .marker = 9, .cutLines = true, .background = true, .resolution = 144 });
    const QByteArray pdf = view->dataWithPDF();
    ASSERT_FALSE(pdf.isEmpty());
    const std::vector<QSizeF> sizes = PDFTools::pageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 118, 0.01);
    EXPECT_NEAR(sizes[0].height(), 118, 0.01);
    const QImage page = PDFTools::renderPage(pdf, 1, 144);
    // The bitmap is transparent where nothing was drawn and the rendered page is white, so the
    // bitmap is laid on white first. At 236 x 236 pixels the limit of 0.005 lets about 278 differ,
    // room for two renderers that smooth edges differently.
    const QImage drawn = PDFTools::onWhite(view->bitmapImageRep(144));
    ASSERT_EQ(page.size(), drawn.size());
    EXPECT_LT(PDFTools::mismatchShare(page, drawn), 0.005);
    // Unturned, the blue box would end at 30 + 20 + 9 = 59 down the page, so blue at 60 also shows
    // that the angle reached the PDF.
    EXPECT_TRUE(isColour(page, 60 * 2, 60 * 2, kBlue));
}

TEST(RenderingView, RotationModesTurnTheContentWithinTheArea)
{
    // A red square at the content's top left, a blue one at its top right.
    PaintedBox red(0, 0, 20, 20, kRed);
    PaintedBox blue(80, 0, 20, 20, kBlue);
    const List fore { &red, &blue };
    struct Case {
        int mode;
        QPointF red, blue; // centres on the page
    };
    // The turn is about (50, 50): mode 1 takes (x, y) to (y, 100 - x), so the blue centre (90, 10)
    // goes to (10, 10); mode 3 takes it to (100 - y, x), which is (90, 90).
    const Case cases[] = {
        { 0, { 10, 10 }, { 90, 10 } },
        { 1, { 10, 90 }, { 10, 10 } }, // a quarter turn counter-clockwise
        { 2, { 90, 90 }, { 10, 90 } }, // upside down
        { 3, { 90, 10 }, { 90, 90 } },
    };
    for (const Case& c : cases) {
        auto view = listView(NSMakeRect(0, 0, 100, 100), &fore, nullptr, { .rotate = c.mode, .resolution = 72 });
        const QImage image = view->bitmapImageRep(72);
        EXPECT_TRUE(isColour(image, c.red.x(), c.red.y(), kRed)) << c.mode;
        EXPECT_TRUE(isColour(image, c.blue.x(), c.blue.y(), kBlue)) << c.mode;
        EXPECT_TRUE(isEmptyAt(image, 50, 50)) << c.mode;
    }
}

TEST(RenderingView, ScaledContentStaysCentred)
{
    PaintedBox box(0, 0, 100, 100, kRed);
    const List fore { &box };
    // Scaling about the area's corner would start the box at 10; about the centre it starts at 60
    // - 25 = 35.
    auto view = listView(NSMakeRect(0, 0, 120, 120), &fore, nullptr, { .marker = 10, .resolution = 72, .scale = 0.5f });
    const QImage image = view->bitmapImageRep(72);
    const QRect red = imageBounds(image, [](const QColor& c) { return c.alpha() > 128; });
    EXPECT_EQ(red, QRect(35, 35, 50, 50)); // 50 x 50 about the area's centre (60, 60)
}

TEST(RenderingView, FIMBarcodeEndsTwoInchesFromTheRight)
{
    // x is the centre of the first bar: the width less 144 for two inches, less nine pitches of
    // 4.5. For 300 that is 300 - 144 - 40.5 = 115.5; for 150 it would be -34.5 and is held at 0,
    // where the left half of the bar falls off the page.
    for (const auto& [width, x] : { std::pair { 300.0f, 115.5 }, std::pair { 150.0f, 0.0 } }) {
        const List fore;
        auto view = listView(NSMakeRect(0, 0, width, 100), &fore, nullptr, { .fim = true, .resolution = 288 });
        const QImage image = view->bitmapImageRep(288);
        const QRect bars = imageBounds(image, [](const QColor& c) { return c.alpha() > 128; });
        // FIM A: bars at 0, 1, 4, 7 and 8 of a 4.5 pitch, 2.25 wide, 45 high
        // from the base line at 45.
        EXPECT_NEAR(bars.left() / 4.0, std::max(0.0, x - 1.125), 0.3) << width;
        EXPECT_NEAR((bars.right() + 1) / 4.0, x + 36 + 1.125, 0.3) << width;
        EXPECT_NEAR(bars.top() / 4.0, 0, 0.3) << width;
        EXPECT_NEAR((bars.bottom() + 1) / 4.0, 45, 0.3) << width;
        EXPECT_TRUE(isEmptyAt(image, (x + 2 * 4.5) * 4, 20 * 4)) << width; // position 2 of FIM A is empty
    }
}

TEST(RenderingView, DocumentModeDrawsTheMasterPageUnderThePage)
{
    MasterPageDocument doc;
    auto* masterBack = new PaintedBox(0, 0, 100, 100, kBlue); // a full-page background
    auto* masterFore = new PaintedBox(0, 0, 100, 50, kGreen);
    auto* pageBack = new PaintedBox(0, 0, 50, 100, kRed);
    auto* pageFore = new PaintedBox(60, 60, 30, 30, kBlack);
    auto* secondPage = new PaintedBox(10, 10, 20, 20, kRed);
    masterFore->fieldCategory = tcPageNumber;
    pageFore->fieldCategory = tcPageNumber;
    // The second argument is the page index from 0, the third chooses the background list and the
    // fourth the master page.
    doc.AddObject(masterBack, 0, true, true, 0, nullptr);
    doc.AddObject(masterFore, 0, false, true, 0, nullptr);
    doc.AddObject(pageBack, 0, true, false, 0, nullptr);
    doc.AddObject(pageFore, 0, false, false, 0, nullptr);
    doc.AddObject(secondPage, 1, false, false, 0, nullptr);
    const int valuesBefore = masterFore->values;

    CCRenderingView view(NSMakeRect(0, 0, 100, 100), &doc, 0);
    AttributedString::Range pages;
    EXPECT_TRUE(view.knowsPageRange(&pages));
    EXPECT_EQ(pages.location, 1);
    EXPECT_EQ(pages.length, 2);
    EXPECT_EQ(view.resolution(), 600);
    EXPECT_TRUE(view.isPrinting());

    const QImage image = view.bitmapImageRep(72);
    // The boxes overlap so that one pixel tells the order: master background, master foreground,
    // page background, page foreground. At (25, 25) blue, green and red lie on top of each other
    // and red must win; (75, 95) is covered by the blue one only.
    EXPECT_TRUE(isColour(image, 75, 75, kBlack)); // page foreground
    EXPECT_TRUE(isColour(image, 25, 25, kRed)); // page background over the master's lists
    EXPECT_TRUE(isColour(image, 75, 25, kGreen)); // master foreground over master background
    EXPECT_TRUE(isColour(image, 75, 95, kBlue));
    // The field values were brought up to date before anything was drawn,
    // the master page's for this page too.
    EXPECT_GT(masterFore->valuesWhenDrawn, valuesBefore);
    EXPECT_GT(pageFore->valuesWhenDrawn, 0);
    EXPECT_EQ(pageFore->sawContainer, &doc);
    EXPECT_FALSE(pageFore->sawScreen);
    // The bitmap is made at 72, yet the component is told the view's own 600 / 72.
    EXPECT_DOUBLE_EQ(pageFore->sawScale, 600.0 / 72.0);

    // Page 2 has no master page.
    EXPECT_EQ(view.rectForPage(2), view.bounds());
    EXPECT_EQ(view.currentPage(), 2);
    const QImage second = view.bitmapImageRep(72);
    EXPECT_TRUE(isColour(second, 20, 20, kRed));
    EXPECT_TRUE(isEmptyAt(second, 75, 95));

    if (!PDFTools::available())
        return;
    const QByteArray pdf = view.dataWithPDF();
    ASSERT_EQ(PDFTools::pageSizes(pdf).size(), 2u);
    const QImage page1 = PDFTools::renderPage(pdf, 1, 72);
    EXPECT_TRUE(isColour(page1, 75, 95, kBlue));
    EXPECT_TRUE(isColour(page1, 25, 25, kRed));
    const QImage page2 = PDFTools::renderPage(pdf, 2, 72);
    EXPECT_TRUE(isColour(page2, 20, 20, kRed));
    EXPECT_TRUE(isColour(page2, 75, 95, QColor(Qt::white)));
}

TEST(RenderingView, ClipPathUsesTheEvenOddRule)
{
    PaintedBox box(0, 0, 100, 100, kRed);
    const List fore { &box };
    QPainterPath clip;
    clip.addRect(10, 10, 80, 80);
    clip.addRect(30, 30, 40, 40); // a hole under even-odd
    // Both rectangles run the same way round, so the path's own winding rule would fill the inner
    // one; the empty centre shows that the view does not use it.
    clip.setFillRule(Qt::WindingFill);
    CCRenderingView view(NSMakeRect(0, 0, 100, 100), &fore, nullptr, { .clip = &clip, .imageResolution = 72.0f });
    const QImage image = view.bitmapImageRep(72);
    EXPECT_TRUE(isEmptyAt(image, 5, 5));
    EXPECT_TRUE(isColour(image, 20, 20, kRed));
    EXPECT_TRUE(isEmptyAt(image, 50, 50));
}

TEST(RenderingView, TextContainerGlyphsAreFilledOutlines)
{
    AttributeSet plain;
    plain.font = QFont(QStringLiteral("DejaVu Sans"));
    plain.font->setPointSizeF(30);
    AttributeSet green = plain;
    green.foregroundColor = kGreen;
    AttributedString text(QStringLiteral("HH\t"), plain); // no colour: black
    text.append(AttributedString(QStringLiteral("HH"), green));
    AttributeSet noFont;
    text.append(AttributedString(QStringLiteral("HH"), noFont)); // passed over
    TextStorage storage(text);
    TextContainer container(QSizeF(400, 60));
    LayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);

    const QColor yellow(255, 255, 0);
    CCRenderingView view(NSMakeRect(0, 0, 400, 60), &manager, &container, &yellow);
    const QImage image = view.bitmapImageRep(72);
    // The yellow ground has red 255, so red below 60 picks ink of either colour, and the green
    // value, 0 or 160, then tells the two apart.
    const QRect black = imageBounds(image, [](const QColor& c) { return c.red() < 60 && c.green() < 60; });
    const QRect greenInk
        = imageBounds(image, [](const QColor& c) { return c.red() < 60 && c.green() > 120 && c.blue() < 60; });
    ASSERT_FALSE(black.isEmpty());
    ASSERT_FALSE(greenInk.isEmpty());
    EXPECT_LT(black.right(), greenInk.left());
    // Nothing after the green glyphs: the run without a font leaves no ink.
    const QRect ink = imageBounds(image, [](const QColor& c) { return c.red() < 60; });
    EXPECT_EQ(ink.right(), greenInk.right());
    EXPECT_TRUE(isColour(image, 399, 59, yellow));
    EXPECT_TRUE(isColour(image, 0, 0, yellow));
}

TEST(RenderingView, EmptyViewsDrawNothing)
{
    // No content; and random patterns on an area under one unit.
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    for (int kind : { -1, 0, 1, 2 }) {
        image.fill(Qt::transparent);
        CCRenderingView view(NSMakeRect(0, 0, 20, 20), kind);
        QPainter painter(&image);
        // Kind -1 must leave even the whole bounds blank. The pattern kinds get areas with one
        // side under one unit, 0.9 wide here and 0.5 high in the next call.
        view.drawRect(&painter, kind < 0 ? view.bounds() : NSMakeRect(0, 0, 0.9, 12));
        view.drawRect(&painter, NSMakeRect(0, 0, 12, 0.5));
        painter.end();
        EXPECT_TRUE(imageBounds(image, [](const QColor& c) { return c.alpha() > 0; }).isEmpty()) << kind;
    }
    CCRenderingView plain(NSMakeRect(0, 0, 20, 20));
    EXPECT_TRUE(imageBounds(plain.bitmapImageRep(72), [](const QColor& c) { return c.alpha() > 0; }).isEmpty());
    // A frame with no width or no height gives empty data or a null image rather than a page of no
    // size.
    EXPECT_TRUE(CCRenderingView(NSMakeRect(0, 0, 0, 20)).dataWithPDF().isEmpty());
    EXPECT_TRUE(CCRenderingView(NSMakeRect(0, 0, 20, 0)).bitmapImageRep(72).isNull());
}

TEST(RenderingView, RandomPatternsStayInTheirArea)
{
    for (int kind : { 0, 1, 2 }) {
        std::srand(7);
        CCRenderingView view(NSMakeRect(0, 0, 100, 40), kind);
        const QImage image = view.bitmapImageRep(72);
        EXPECT_FALSE(imageBounds(image, [](const QColor& c) { return c.alpha() > 0; }).isEmpty()) << kind;
    }
}

TEST(RenderingView, TextOfAComponentReachesThePDF)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    // A component that draws an address-box tab with its label and value.
    struct Labelled : PaintedBox {
        Labelled()
            : PaintedBox(0, 20, 200, 40, QColor(230, 230, 230))
        {
        }
        void Draw(CDDDrawer* drawer, bool a, const CFTComponentsInterface* c, bool b, bool d, bool e) override
        {
            PaintedBox::Draw(drawer, a, c, b, d, e);
            drawer->DrawBoxLabel(0, 20, 200, 40, 4, true, CDDString(QStringLiteral("Jane Doe")));
        }
    } labelled;
    const List fore { &labelled };
    auto view = listView(NSMakeRect(0, 0, 200, 60), &fore, nullptr, { .resolution = 600 });
    // Text can be read back only if the PDF holds it as characters, not as outlines or pixels. The
    // label word comes from DrawBoxLabel itself, as only the value is passed as a string.
    const QString text = PDFTools::text(view->dataWithPDF());
    EXPECT_TRUE(text.contains(QStringLiteral("TO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jane Doe"))) << text.toStdString();
}

TEST(RenderingView, ScaleThatIsNotPositiveDrawsOnlyTheMarks)
{
    PaintedBox box(0, 0, 100, 100, kRed);
    const List fore { &box };
    // Every ordered comparison with NaN is false, so a check for scale <= 0 would let it through;
    // it must be refused along with 0 and -1.
    for (const float scale : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() }) {
        auto view = listView(NSMakeRect(0, 0, 118, 118), &fore, nullptr,
            { .marker = 9, .cutLines = true, .scale = scale });
        const QImage image = view->bitmapImageRep(288);
        EXPECT_EQ(box.draws, 0);
        EXPECT_TRUE(isColour(image, 2 * 4, 9 * 4, kBlack)) << scale;
        EXPECT_TRUE(isEmptyAt(image, 59 * 4, 59 * 4)) << scale;
    }
}
