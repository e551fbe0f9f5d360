// The drag-out: an Alt-drag (Ctrl+Alt too) of the selection carries the
// objects in z-order, a PDF and a TIFF of them at 600 dpi and the press
// point; checked with pdfinfo and tiffinfo.
#include "DocViewTestSupport.h"

#include "../kernel/foundation/OutsideTools.h"
#include "../kernel/view/ViewTestObjects.h"

#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct Dragged {
    QStringList formats;
    QByteArray product, pdf, tiff, startX, startY;
    QImage image;
    QPoint hotSpot;
    int runs = 0;
};

QString toolOutput(const QString& tool, const QByteArray& data, const QString& name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(data);
    file.close();
    return QString::fromUtf8(OutsideTools::run(tool, { path }).output);
}

} // namespace

TEST_F(DocViewTest, AnAltDragCarriesTheObjectsInZOrderWithPdfTiffAndThePressPoint)
{
    if (!OutsideTools::available(QStringLiteral("pdfinfo")) || !OutsideTools::available(QStringLiteral("tiffinfo")))
        GTEST_SKIP() << "pdfinfo or tiffinfo missing";
    Setting snap("FTSnap", false);
    bind();
    CFTFilledBasicShape* lower = box(10, 10, 20, 20, Qt::red);
    CFTFilledBasicShape* upper = box(50, 10, 20, 20, Qt::blue);
    // Selected top first: the drag still carries them bottom first.
    view().select(upper);
    view().select(lower);
    Dragged dragged;
    canvas->setDragRunner([&](std::unique_ptr<QMimeData> data, const QImage& image, QPoint hotSpot) {
        ++dragged.runs;
        dragged.formats = data->formats();
        dragged.product = data->data(CCDDocView::productDocumentMimeType);
        dragged.pdf = data->data(CCDDocView::pdfMimeType);
        dragged.tiff = data->data(CCDDocView::tiffMimeType);
        dragged.startX = data->data(CCDDocView::dragStartXMimeType);
        dragged.startY = data->data(CCDDocView::dragStartYMimeType);
        dragged.image = image;
        dragged.hotSpot = hotSpot;
    });
    const QPointF pressed = at(20.25, 20.75);
    press(pressed, Qt::AltModifier);
    move(pressed + QPointF(6, 3), Qt::AltModifier);
    release(pressed + QPointF(6, 3), Qt::AltModifier);
    ASSERT_EQ(dragged.runs, 1);
    EXPECT_EQ(dragged.formats,
        QStringList({ CCDDocView::productDocumentMimeType, CCDDocView::pdfMimeType, CCDDocView::tiffMimeType,
            CCDDocView::dragStartXMimeType, CCDDocView::dragStartYMimeType }));
    EXPECT_EQ(CCDDocView::productDocumentMimeType, QStringLiteral("application/x-tessaline-ProductDocumentType"));
    // Nothing moved: the drag took the objects out instead.
    EXPECT_DOUBLE_EQ(lower->GetOriginX(), 10.0);
    EXPECT_FALSE(canvas->isTracking());

    // Both components, bottom first.
    const QString product = QString::fromUtf8(dragged.product);
    const qsizetype first = product.indexOf(QStringLiteral("{{10, 10}"));
    const qsizetype second = product.indexOf(QStringLiteral("{{50, 10}"));
    ASSERT_GE(first, 0) << qPrintable(product.left(400));
    ASSERT_GE(second, 0);
    EXPECT_LT(first, second);

    // One page of the objects' box (60 x 20 points), no bleed.
    const QString pdf = toolOutput(QStringLiteral("pdfinfo"), dragged.pdf, QStringLiteral("drag.pdf"));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << qPrintable(pdf);
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("Page size:\\s+60(\\.0+)? x 20(\\.0+)? pts"))))
        << qPrintable(pdf);
    const QString tiff = toolOutput(QStringLiteral("tiffinfo"), dragged.tiff, QStringLiteral("drag.tif"));
    EXPECT_TRUE(tiff.contains(QRegularExpression(QStringLiteral("Resolution: 600, 600 pixels/inch")))) << qPrintable(tiff);
    EXPECT_TRUE(tiff.contains(QStringLiteral("Image Width: 500 Image Length: 166"))) << qPrintable(tiff);

    EXPECT_EQ(dragged.startX, QByteArray("20.250000"));
    EXPECT_EQ(dragged.startY, QByteArray("20.750000"));

    // The image: the box at the canvas's scale, the TIFF at 0.8; its
    // lower-left corner at the box's (the hot spot is the press within it).
    EXPECT_EQ(dragged.image.size(), QSize(60, 20));
    EXPECT_NEAR(qAlpha(dragged.image.pixel(10, 10)), 204, 2);
    EXPECT_EQ(dragged.hotSpot, QPoint(10, 11));

    // Ctrl+Alt drags out as well.
    press(pressed, Qt::AltModifier | Qt::ControlModifier);
    move(pressed + QPointF(6, 3), Qt::AltModifier | Qt::ControlModifier);
    release(pressed + QPointF(6, 3), Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(dragged.runs, 2);
}
