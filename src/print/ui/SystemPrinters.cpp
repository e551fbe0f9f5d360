// The system's printers.
#include "print/ui/SystemPrinters.h"

#include "print/EpsonDirectPrinting.h"

#include <QPageSize>
#include <QPrinterInfo>

namespace {

// Turns the printers Qt lists into catalog entries, and install registers that function, not a
// finished list, as the catalog's source.
bool offersCDSlot(const QPrinterInfo& info)
{
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.key() == EpsonDirectPrinting::cdSlotPageKey)
            return true;
    return false;
}

} // namespace

QList<PrinterEntry> SystemPrinters::printers()
{
    QList<PrinterEntry> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterEntry entry { info.printerName(), info.makeAndModel(), false };
        // The id is tested first, so the page sizes are searched only for tray models.
        entry.cdSlot = EpsonDirectPrinting::isTrayPrinterId(entry.id) && offersCDSlot(info);
        list << entry;
    }
    return list;
}

void SystemPrinters::install()
{
    PrinterCatalog::setSource(&SystemPrinters::printers);
}
