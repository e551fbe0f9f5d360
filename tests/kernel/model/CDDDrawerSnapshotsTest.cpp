/*
 * Checks the PDFs and drag images that CDDDrawer makes of one component, one path or one text
 * container. PDF results are judged from outside: PDFTools measures the page and renders it back
 * into an image whose pixels are compared, so those tests are skipped where the tools are missing.
 * The drag image is inspected directly. PaintedBox keeps what it saw while being drawn, such as
 * the scale and the screen flag, and the tests read that record after the call.
 */
#include "kernel/foundation/CDDDrawer.h"

#include "../foundation/PDFTools.h"
#include "RenderingTestObjects.h"
#include "kernel/text/LayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

const QColor kRed(255, 0, 0);

} // namespace

TEST(ComponentSnapshots, PDFPageIsTheDrawingRectangle)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    struct Case {
        double angle;
        QSizeF page;
    };
    // A quarter turn makes the 100 by 50 box occupy 50 by 100, so the page has to follow the
    // turned bounds and not the component's own size.
    for (const Case& c : { Case { 0.0, { 100, 50 } }, Case { std::numbers::pi / 2, { 50, 100 } } }) {
        PaintedBox box(10, 20, 100, 50, kRed);
        box.SetAngle(c.angle);
        const QByteArray pdf = CDDDrawer::PDFDataForComponent(&box, 0, 600);
        const std::vector<QSizeF> sizes = PDFTools::pageSizes(pdf);
        ASSERT_EQ(sizes.size(), 1u) << c.angle;
        EXPECT_NEAR(sizes[0].width(), c.page.width(), 0.01);
        EXPECT_NEAR(sizes[0].height(), c.page.height(), 0.01);
        EXPECT_FALSE(box.sawScreen);
        // The component sees the 600 passed in divided by 72 points per inch, about 8.33.
        EXPECT_DOUBLE_EQ(box.sawScale, 600.0 / 72.0);
        // The page shows exactly the component: red to every edge.
        const QImage page = PDFTools::renderPage(pdf, 1, 72);
        ASSERT_FALSE(page.isNull());
        // At 72 dots per inch one pixel is one point. The corner samples sit one pixel inside the
        // page so that edge smoothing cannot disturb them.
        for (const QPoint& p :
            { QPoint(1, 1), QPoint(page.width() - 2, page.height() - 2), QPoint(page.width() / 2, page.height() / 2) })
            EXPECT_TRUE(isColour(page, p.x(), p.y(), kRed)) << c.angle << " " << p.x() << "," << p.y();
    }
    // No component, or one without height, gives empty data instead of a page of no size.
    EXPECT_TRUE(CDDDrawer::PDFDataForComponent(nullptr, 0, 600).isEmpty());
    PaintedBox flat(0, 0, 100, 0, kRed);
    EXPECT_TRUE(CDDDrawer::PDFDataForComponent(&flat, 0, 600).isEmpty());
}

TEST(ComponentSnapshots, DragImageHasAOneUnitMargin)
{
    PaintedBox box(0, 0, 100, 50, kRed);
    const QImage image = CDDDrawer::dragComponentImage(&box, 2.0);
    // The margin is added before scaling: (100 + 2) * 2 = 204 and (50 + 2) * 2 = 104.
    ASSERT_EQ(image.size(), QSize(204, 104));
    // The margin is 2 pixels wide, so the box fills pixels 2 to 201 across and 2 to 101 down; the
    // samples lie just inside and just outside those limits.
    EXPECT_TRUE(isEmptyAt(image, 1, 1));
    EXPECT_TRUE(isColour(image, 3, 3, kRed));
    EXPECT_TRUE(isColour(image, 201, 101, kRed));
    EXPECT_TRUE(isEmptyAt(image, 203, 103));
    EXPECT_FALSE(box.sawScreen);
    EXPECT_DOUBLE_EQ(box.sawScale, 2.0);
    EXPECT_EQ(box.sawContainer, nullptr);

    // Remembering the count shows that a scale of zero or less is refused before the component is
    // drawn at all.
    const int draws = box.draws;
    EXPECT_TRUE(CDDDrawer::dragComponentImage(&box, 0.0).isNull());
    EXPECT_TRUE(CDDDrawer::dragComponentImage(&box, -1.0).isNull());
    EXPECT_EQ(box.draws, draws);
    EXPECT_TRUE(CDDDrawer::dragComponentImage(nullptr, 2.0).isNull());
}

TEST(ComponentSnapshots, PathAndTextContainerPages)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(60, 0);
    triangle.lineTo(0, 40);
    triangle.closeSubpath();
    const QByteArray pathPDF = CDDDrawer::PDFDataForBezierPath(NSMakeSize(60, 40), triangle);
    ASSERT_EQ(PDFTools::pageSizes(pathPDF).size(), 1u);
    EXPECT_NEAR(PDFTools::pageSizes(pathPDF)[0].width(), 60, 0.01);
    const QImage pathPage = PDFTools::renderPage(pathPDF, 1, 72);
    EXPECT_TRUE(isColour(pathPage, 5, 5, Qt::black)); // filled in the current colour, black
    // The point is beyond the slanted side: 55/60 + 35/40 is about 1.79, above 1, while 5/60 +
    // 5/40 is about 0.21.
    EXPECT_TRUE(isColour(pathPage, 55, 35, Qt::white));

    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"));
    a.font->setPointSizeF(24);
    TextStorage storage(AttributedString(QStringLiteral("HHHH"), a));
    TextContainer container(QSizeF(200, 40));
    container.setLineFragmentPadding(4);
    LayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    const QColor fill(200, 220, 255);
    const QByteArray textPDF = CDDDrawer::PDFDataForTextConteiner(&manager, &container, &fill);
    const std::vector<QSizeF> sizes = PDFTools::pageSizes(textPDF);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 200, 0.01);
    EXPECT_NEAR(sizes[0].height(), 48, 0.01); // the padding above and below
    const QImage textPage = PDFTools::renderPage(textPDF, 1, 72);
    // The fill has a red value of 200, so a limit of 60 picks out the dark glyphs alone.
    const QRect ink = imageBounds(textPage, [](const QColor& c) { return c.red() < 60; });
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 4 - 1); // after the padding
    EXPECT_LT(ink.right(), 200 - 4);
    // The last pixel of the 200 by 48 page has the fill, which therefore covers the added padding
    // too.
    EXPECT_TRUE(isColour(textPage, 199, 47, fill));
    EXPECT_TRUE(CDDDrawer::PDFDataForTextConteiner(nullptr, &container, &fill).isEmpty());
}
