// The CD-tray set-up of one maker's printers.
#include "formats/ui/EpsonDirectPrinting.h"

#include "document/CCDPrintInfo.h"
#include "formats/CCDPaperFormat.h"

#include <QComboBox>

namespace {

const QString kTrayMaker = QStringLiteral("Epson (CD Tray)");

bool isTrayPrinter(const QString& name)
{
    // Both tests are needed, as "R1800" does not contain "R800". The match is case-sensitive and
    // may lie anywhere in the name.
    return name.contains(QStringLiteral("R800")) || name.contains(QStringLiteral("R1800"));
}

} // namespace

QString EpsonDirectPrinting::findPrinter(
    const QString& printerName, const CCDPrintInfo& printInfo, const QStringList& printers)
{
    // A name that is given but does not match does not end the search, so the answer can differ
    // from `printerName`.
    if (isTrayPrinter(printerName))
        return printerName;
    if (isTrayPrinter(printInfo.printerName()))
        return printInfo.printerName();
    for (const QString& name : printers)
        if (isTrayPrinter(name))
            return name;
    return {};
}

void EpsonDirectPrinting::setEpsonDirectPrintingPageSetup(CCDPrintInfo& printInfo, const CCDPaperFormat* format,
    const QString& printerName, QComboBox* printerPopUp, bool force, const QStringList& printers)
{
    if (!format || !format->directToDisc() || format->manufacturer() != kTrayMaker)
        return;
    // Looked up before anything is written, so the print info stays untouched when no such printer
    // is found.
    const QString found = findPrinter(printerName, printInfo, printers);
    if (found.isEmpty())
        return;
    if (!printerName.isEmpty() || force)
        printInfo.setPaperSize(CCDPaperFormat::paperSizeForPaperFormat(format));
    if (printerName.isEmpty()) {
        printInfo.setPrinterName(found);
        // In a pop-up that is not editable this selects an existing entry; a name missing from its
        // list leaves the selection as it was.
        if (printerPopUp)
            printerPopUp->setCurrentText(found);
    }
}

void EpsonDirectPrinting::setEpsonDirectPrintingSettings(CCDPrintInfo&)
{
}
