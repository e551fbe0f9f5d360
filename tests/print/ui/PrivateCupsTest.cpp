// The printed sheet printed once through a private CUPS queue whose PPD
// keeps 18-point margins: the job arrives as the PDF file the printer
// makes, full page, with the print info's job options.

#include "print/PrintTestSupport.h"

#include "kernel/foundation/PDFTools.h"
#include "print/ui/PrintInfoPrinter.h"
#include "support/PrivateCups.h"

#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using PrivateCupsTest = AppTest;

const QString kQueue = QStringLiteral("TessalineCapture");

} // namespace

TEST_F(PrivateCupsTest, SheetPrintedThroughAPrivateQueueArrivesAsItsPDF)
{
    if (!PDFTools::available())
        GTEST_SKIP() << "poppler-utils not installed";
    PrivateCups cups;
    if (!cups.running())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.whyNot().toStdString();
    const QString ppd = cups.writePassThroughPPD(QStringLiteral("capture.ppd"), 18);
    ASSERT_FALSE(ppd.isEmpty());
    ASSERT_TRUE(cups.addQueue(kQueue, ppd));
    // Before Qt's first print call.
    qputenv("CUPS_SERVER", QFile::encodeName(cups.socketPath()));

    CCDDocument document;
    shapeElement(document, 0, 0, 100, 100)
        ->AddObject(filledBox(0, 0, 100, 100, QColor(255, 0, 0)), 0, false, false, 0, nullptr);
    const auto layout = makeLayout(QStringLiteral("Square"), { 612, 792 }, { { 0, 10, 10, 100, 100 } });
    CCDPrintInfo info = printInfoOfSize(612, 792);
    info.setPrinterName(kQueue);
    info.setJobOption(QStringLiteral("tessaline-check"), QStringLiteral("printed-sheet"));
    PrintedSheet sheet(nullptr, &document, info, layout.get(), false, false, 300, PrintedSheet::viewModePrint);
    {
        QPrinter printer(QPrinter::HighResolution);
        PrintInfoPrinter::setUpPrinter(info, &printer);
        ASSERT_EQ(printer.printerName(), kQueue);
        ASSERT_TRUE(PrintInfoPrinter::printSheet(sheet, &printer));
    }
    const QByteArray pdf = cups.awaitCapturedJob(kQueue, 30);
    ASSERT_FALSE(pdf.isEmpty()) << "no job arrived";
    const auto sizes = PDFTools::pageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].width(), 612, 0.5);
    EXPECT_NEAR(sizes[0].height(), 792, 0.5);
    // Full page: the label inside the printer's margins lands where the
    // sheet puts it.
    const QImage page = PDFTools::renderPage(pdf, 1, 72);
    EXPECT_GT(page.pixelColor(60, 60).red(), 240);
    EXPECT_LT(page.pixelColor(60, 60).green(), 40);
    EXPECT_LT(page.pixelColor(12, 60).green(), 40);
    EXPECT_EQ(page.pixelColor(120, 60), QColor(Qt::white));
    QFile options(cups.capturedOptionsPath(kQueue));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    EXPECT_TRUE(options.readAll().contains("tessaline-check=printed-sheet"));
}
