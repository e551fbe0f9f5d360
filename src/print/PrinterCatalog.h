#pragma once

// The system's printers as printing needs them: each queue's name, its id
// (the make and model, "Epson Stylus Photo R1800 - CUPS+Gutenprint v5.3.4")
// and whether its driver offers the CD slot as paper source. The print
// widgets install the system's list at start; until then (and in tests
// that install none) there are no printers. Main thread.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct PrinterEntry {
    QString name;
    QString id;
    bool cdSlot = false;
};

namespace PrinterCatalog {

using Source = std::function<QList<PrinterEntry>()>;
// Null: no printers.
void setSource(Source source);
QList<PrinterEntry> printers();
// The id of the first printer of that name; empty for an empty name or no
// match.
QString getPrinterIdFromPrinterName(const QString& name);
// The printers of those names: the catalog's entry, else the name as id.
QList<PrinterEntry> entriesNamed(const QStringList& names);

} // namespace PrinterCatalog
