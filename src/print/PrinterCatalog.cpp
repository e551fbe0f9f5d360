// The system's printers as printing needs them.
#include "print/PrinterCatalog.h"

namespace {

// A function-local static, so the source exists from its first use, even if another static
// object's constructor asks for it.
PrinterCatalog::Source& source()
{
    static PrinterCatalog::Source s;
    return s;
}

} // namespace

void PrinterCatalog::setSource(Source s)
{
    source() = std::move(s);
}

QList<PrinterEntry> PrinterCatalog::printers()
{
    return source() ? source()() : QList<PrinterEntry>();
}

QString PrinterCatalog::getPrinterIdFromPrinterName(const QString& name)
{
    if (name.isEmpty())
        return {};
    for (const PrinterEntry& printer : printers())
        if (printer.name == name)
            return printer.id;
    return {};
}

QList<PrinterEntry> PrinterCatalog::entriesNamed(const QStringList& names)
{
    // One snapshot serves all the names, since every call of printers() runs the source again.
    const QList<PrinterEntry> known = printers();
    QList<PrinterEntry> entries;
    for (const QString& name : names) {
        PrinterEntry entry { name, name, false };
        // The loop runs on after a match, so the last of several printers with one name is taken
        // here.
        for (const PrinterEntry& k : known)
            if (k.name == name)
                entry = k;
        entries << entry;
    }
    return entries;
}
