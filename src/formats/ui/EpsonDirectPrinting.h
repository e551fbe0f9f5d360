#pragma once

#include <QString>
#include <QStringList>

class CCDPaperFormat;
class CCDPrintInfo;
class QComboBox;

// The CD-tray set-up of one maker's printers, as the print sheet applies
// it to a direct-to-disc print: stand-ins the printing subsystem's own
// set-up takes over. They act only on a direct-to-disc layout of the maker
// "Epson (CD Tray)" printed on an R800 or R1800.
namespace EpsonDirectPrinting {

// The printer the set-up applies to: the named one, else the print info's,
// else the first of `printers` whose name holds "R800" or "R1800"; empty
// for none of those.
QString findPrinter(const QString& printerName, const CCDPrintInfo& printInfo, const QStringList& printers);
// With a printer name or `force`, the print info's paper becomes the
// layout's page; without a name the found printer becomes the print info's
// and is selected in the pop-up (when given). Nothing for other layouts.
void setEpsonDirectPrintingPageSetup(CCDPrintInfo& printInfo, const CCDPaperFormat* format,
    const QString& printerName, QComboBox* printerPopUp, bool force, const QStringList& printers);
// Prepares a print info for a CD-tray print on those printers (the driver's
// tray preset; nothing further here).
void setEpsonDirectPrintingSettings(CCDPrintInfo& printInfo);

} // namespace EpsonDirectPrinting
