// A printer set up from a print info, and a sheet printed onto it.

#include "print/ui/PrintInfoPrinter.h"

#include "document/CCDPrintInfo.h"
#include "print/PrintedSheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

namespace {

// The print engine's key of the CUPS job options, a list of name and
// value pairs (the CUPS engine's own property key).
const auto kCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

namespace PrintInfoPrinter {

void setUpPrinter(const CCDPrintInfo& info, QPrinter* printer)
{
    if (!printer)
        return;
    if (!info.printerName().isEmpty() && printer->outputFormat() == QPrinter::NativeFormat)
        printer->setPrinterName(info.printerName());
    const NSSize paper = info.paperSize();
    printer->setFullPage(true);
    const QSizeF points(paper.width, paper.height);
    if (!printer->setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point))) {
        // A printer without custom sizes takes only the sizes it lists,
        // and no margins below its own: the listed size of this paper, with
        // the printer's margins, which drawing the full page ignores.
        printer->setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
        printer->setPageOrientation(QPageLayout::Portrait);
    }
    if (!info.jobOptions().isEmpty() && printer->outputFormat() == QPrinter::NativeFormat) {
        QStringList options;
        for (auto it = info.jobOptions().constBegin(); it != info.jobOptions().constEnd(); ++it)
            options << it.key() << it.value();
        printer->printEngine()->setProperty(kCupsOptionsKey, options);
    }
}

bool printSheet(PrintedSheet& sheet, QPrinter* printer)
{
    if (!printer)
        return false;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // The painter counts in device pixels; the sheet in points.
    const double k = printer->resolution() / 72.0;
    painter.scale(k, k);
    const NSPoint offset = sheet.printInfo().sheetOffset();
    painter.translate(offset.x, offset.y);
    sheet.draw(&painter);
    return painter.end();
}

} // namespace PrintInfoPrinter
