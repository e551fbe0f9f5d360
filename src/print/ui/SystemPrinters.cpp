// The system's printers.
#include "print/ui/SystemPrinters.h"

#include "print/EpsonDirectPrinting.h"

#include <QPrinterInfo>
#include <QProcess>

namespace {

// The CUPS client listing a queue's driver options.
const QString kOptionsProgram = QStringLiteral("lpoptions");
constexpr int kOptionsTimeoutMs = 5000;

bool offersCDSlot(const QString& queue)
{
    QProcess process;
    process.start(kOptionsProgram, { QStringLiteral("-p"), queue, QStringLiteral("-l") });
    if (!process.waitForFinished(kOptionsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return SystemPrinters::listingOffersCDSlot(process.readAllStandardOutput());
}

} // namespace

bool SystemPrinters::listingOffersCDSlot(const QByteArray& listing)
{
    for (const QByteArray& line : listing.split('\n')) {
        // "InputSlot/Media Source: *Standard CD Manual"
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).split('/').value(0).trimmed();
        if (name != EpsonDirectPrinting::inputSlotOption.toLatin1())
            continue;
        for (QByteArray choice : line.mid(colon + 1).simplified().split(' ')) {
            if (choice.startsWith('*'))
                choice.remove(0, 1);
            if (choice == EpsonDirectPrinting::cdSlotValue.toLatin1())
                return true;
        }
    }
    return false;
}

QList<PrinterEntry> SystemPrinters::printers()
{
    QList<PrinterEntry> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterEntry entry { info.printerName(), info.makeAndModel(), false };
        if (EpsonDirectPrinting::isTrayPrinterId(entry.id))
            entry.cdSlot = offersCDSlot(entry.name);
        list << entry;
    }
    return list;
}

void SystemPrinters::install()
{
    PrinterCatalog::setSource(&SystemPrinters::printers);
}
