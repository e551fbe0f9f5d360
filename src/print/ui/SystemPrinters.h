#pragma once

// The system's printers for the printer catalog: the CUPS queues Qt lists,
// their make and model as id, and whether the queue's driver offers the CD
// slot as paper source (asked of the CUPS client "lpoptions").

#include "print/PrinterCatalog.h"

namespace SystemPrinters {

QList<PrinterEntry> printers();
// Whether the lpoptions listing of a queue offers "CD" under "InputSlot".
bool listingOffersCDSlot(const QByteArray& listing);
void install();

} // namespace SystemPrinters
