#pragma once

// The print a script asks for: the active element on a disc publisher's
// CD tray with fixed settings and, unless asked, no panels. This part sets
// up the document's print info: the tray layout's paper, no dotted marks,
// cut lines or mirror, no margins and no centring, and a disc-publisher
// printer when the system lists one (a printer whose id, its make and
// model, holds "Disc_Publisher" in any case). The print itself goes
// through the print flow (print/ui). Main thread.

#include "print/PrinterCatalog.h"

#include <QString>

#include <memory>

class CCDPaperFormat;
class CCDPrintInfo;

namespace DiscPublisherPrint {

// The resolution the sheet's pictures are drawn at, in dots per inch.
constexpr int resolution = 300;

bool isDiscPublisher(const QString& printerId);

// The printer the print goes to: the current one when it is a disc
// publisher, else the first disc publisher in the order listed, else the
// current one.
QString choosePrinter(const QString& current, const QList<PrinterEntry>& printers);

// Sets up the print info as above, the printer chosen among the printer
// catalog's; answers the tray layout, null when it is missing (the paper
// size then stays).
std::shared_ptr<CCDPaperFormat> prepare(CCDPrintInfo& info);

} // namespace DiscPublisherPrint
