#pragma once

// The system's printers for the printer catalog: the CUPS queues Qt lists,
// their make and model as id, and whether the queue's driver offers the CD
// slot (a tray model whose driver lists the slot's page, "CD5Inch").

#include "print/PrinterCatalog.h"

namespace SystemPrinters {

QList<PrinterEntry> printers();
void install();

} // namespace SystemPrinters
