// The printed-sheet view as a widget under the offscreen platform: zoom in
// its scroll area, drops sent as a user's drag sends them, the drag it
// starts from a placed element, and the print through a QPrinter to a PDF
// file read back with poppler-utils.

#include "print/PrintTestSupport.h"

#include "kernel/foundation/PDFTools.h"
#include "platform/PasteboardTypes.h"
#include "print/ui/CCDPrintingView.h"
#include "print/ui/PrintInfoPrinter.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

using PrintingViewTest = AppTest;

const NSSize kLetter { 612.0f, 792.0f };

// Sends one drag step (enter, move, drop) to the view at the point.
bool sendDrop(CCDPrintingView& view, const QMimeData& data, QPointF at)
{
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(&view, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &drop);
    return drop.isAccepted();
}

} // namespace

TEST_F(PrintingViewTest, ZoomScalesTheSheetCentredInItsScrollArea)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120);
    const auto layout = makeLayout(QStringLiteral("One"), kLetter, { { 3, 50, 50, 120, 120 } });
    QScrollArea area;
    area.resize(900, 900);
    auto* view = new CCDPrintingView(nullptr, &document, printInfoOfSize(612, 792), layout.get(), false, false, 300,
        PrintedSheet::viewModePreview);
    area.setWidget(view);
    area.setAlignment(Qt::AlignCenter);
    area.show();
    EXPECT_EQ(view->tag(), 27);
    view->setZoom(1.0);
    QApplication::processEvents();
    EXPECT_EQ(view->size(), QSize(612, 792));
    EXPECT_GT(view->x(), 0); // a smaller sheet stands centred

    view->setZoom(2.0);
    QApplication::processEvents();
    EXPECT_EQ(view->size(), QSize(1224, 1584));
    area.horizontalScrollBar()->setValue(200);
    area.verticalScrollBar()->setValue(300);
    view->setZoom(3.0);
    QApplication::processEvents();
    // The sheet point at the visible top-left corner stays there.
    EXPECT_EQ(area.horizontalScrollBar()->value(), 300);
    EXPECT_EQ(area.verticalScrollBar()->value(), 450);
    EXPECT_EQ(view->sheetPoint(QPointF(300, 450)), QPointF(100, 150));

    // The painting follows the zoom: the label's outline at twice its place.
    view->setZoom(2.0);
    const QImage shot = view->grab(QRect(0, 0, 400, 400)).toImage();
    EXPECT_NE(shot.pixelColor(220, 100), QColor(Qt::white)); // top of the disc at (110, 50) × 2
    EXPECT_EQ(shot.pixelColor(220, 140), QColor(Qt::white));
}

TEST_F(PrintingViewTest, DropsAndDragsAsAUserMakesThem)
{
    CCDDocument document;
    shapeElement(document, 0, 3, 120, 120);
    shapeElement(document, 1, 3, 120, 120);
    const auto layout = makeLayout(QStringLiteral("Three"), kLetter,
        { { 3, 50, 50, 120, 120 }, { 3, 300, 50, 120, 120 }, { 3, 50, 300, 120, 120 } });
    CCDPrintingView view(nullptr, &document, printInfoOfSize(612, 792), layout.get(), false, false, 300,
        PrintedSheet::viewModePreview);
    view.show();
    ASSERT_EQ(placement(view.sheet()), (std::vector<int> { 0, 1, -1 }));

    // A palette element dropped on the empty third label.
    EXPECT_TRUE(sendDrop(view, *PrintedSheet::mimeDataForPaletteElement(1), QPointF(110, 310)));
    EXPECT_EQ(placement(view.sheet()), (std::vector<int> { 0, 1, 1 }));
    EXPECT_EQ(view.sheet().highlightedContainer(), -1);
    // Outside every label of a label sheet: refused, nothing changes.
    EXPECT_FALSE(sendDrop(view, *PrintedSheet::mimeDataForPaletteElement(0), QPointF(580, 700)));
    EXPECT_EQ(placement(view.sheet()), (std::vector<int> { 0, 1, 1 }));
    // A drag whose index is no decimal text is refused.
    auto bad = PrintedSheet::mimeDataForPaletteElement(0);
    bad->setData(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementIndexType), "0x1");
    EXPECT_FALSE(sendDrop(view, *bad, QPointF(110, 310)));

    // Dragging the first label's element: the drag carries its indexes.
    std::unique_ptr<QMimeData> started;
    view.setDragRunner([&](QDrag* drag) {
        started = std::make_unique<QMimeData>();
        for (const QString& format : drag->mimeData()->formats())
            started->setData(format, drag->mimeData()->data(format));
        EXPECT_FALSE(drag->pixmap().isNull());
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(110, 70), QPointF(110, 70), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QMouseEvent move(
        QEvent::MouseMove, QPointF(130, 90), QPointF(130, 90), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->data(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementIndexType)), "0");
    EXPECT_EQ(started->data(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designContainerIndexType)), "0");
    EXPECT_TRUE(started->hasFormat(PasteboardTypes::mimeTypeForPasteboardType(PrintedSheet::designElementType)));
    // Dropped off every label it empties its label (its drop, from the
    // view itself, is no palette drag).
    EXPECT_TRUE(sendDrop(view, *started, QPointF(580, 700)));
    EXPECT_EQ(placement(view.sheet()), (std::vector<int> { -1, 1, 1 }));
}

TEST_F(PrintingViewTest, PrintsThroughAPrinterToAPDFFile)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    CCDDocument document;
    shapeElement(document, 0, 0, 100, 100)
        ->AddObject(filledBox(0, 0, 100, 100, QColor(255, 0, 0)), 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("Square"), kLetter, { { 0, 100, 200, 100, 100 } });
    CCDPrintInfo info = printInfoOfSize(612, 792);
    CCDPrintingView view(nullptr, &document, info, layout.get(), false, false, 300, PrintedSheet::viewModePrint);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintInfoPrinter::setUpPrinter(info, &printer);
    ASSERT_TRUE(PrintInfoPrinter::printSheet(view.sheet(), &printer));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    const auto sizes = PDFTools::pageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 612, 0.5);
    EXPECT_NEAR(sizes[0].height(), 792, 0.5);
    const QImage page = PDFTools::renderPage(pdf, 1, 72);
    EXPECT_GT(page.pixelColor(150, 250).red(), 240);
    EXPECT_LT(page.pixelColor(150, 250).green(), 40);
    EXPECT_EQ(page.pixelColor(90, 250), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(150, 310), QColor(Qt::white));

    // In print mode the view paints nothing on screen.
    const QImage shot = view.grab().toImage();
    EXPECT_LT(shot.pixelColor(150, 250).red(), 240);
}
