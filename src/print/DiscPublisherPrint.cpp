// The print a script asks for: the print info's set-up.
#include "print/DiscPublisherPrint.h"

#include "document/CCDPrintInfo.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "print/PrintedSheet.h"

namespace {

const QString kDiscPublisherMark = QStringLiteral("Disc_Publisher");

} // namespace

bool DiscPublisherPrint::isDiscPublisher(const QString& printerId)
{
    return printerId.contains(kDiscPublisherMark, Qt::CaseInsensitive);
}

// Two passes let the current printer win over a disc publisher listed before it. With publishers A
// and B listed in that order, a current B stays B, while a current printer that is no publisher
// gives way to A.
QString DiscPublisherPrint::choosePrinter(const QString& current, const QList<PrinterEntry>& printers)
{
    for (const PrinterEntry& printer : printers)
        if (printer.name == current && !current.isEmpty() && isDiscPublisher(printer.id))
            return current;
    for (const PrinterEntry& printer : printers)
        if (isDiscPublisher(printer.id))
            return printer.name;
    return current;
}

std::shared_ptr<CCDPaperFormat> DiscPublisherPrint::prepare(CCDPrintInfo& info)
{
    std::shared_ptr<CCDPaperFormat> tray = CCDPaperFormats::getShared()->paperFormatById(PrintedSheet::primeraTrayID);
    // Switched off before the tray is tested, so these settings change even when the layout is
    // missing.
    for (const QString& key : { CCDPrintInfo::dottedMarkKey, CCDPrintInfo::cutLinesKey, CCDPrintInfo::mirrorImageKey })
        info.setValue(key, false);
    if (tray)
        info.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(tray.get()));
    const QList<PrinterEntry> printers = PrinterCatalog::printers();
    // An empty catalog leaves the printer name alone; a catalog without a disc publisher writes
    // the current name back.
    if (!printers.isEmpty())
        info.setPrinterName(choosePrinter(info.printerName(), printers));
    info.setMargins({});
    info.setHorizontallyCentered(false);
    info.setVerticallyCentered(false);
    return tray;
}
