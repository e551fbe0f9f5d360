#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of the bundle resource "Countries.xml": a lower-case country
// code and the names the country goes by.
struct CountryEntry {
    QString code;
    QStringList names;
};

// The countries of the current resource folder, in the resource's own order.
// The file is read once per resource folder; a missing or malformed file
// gives an empty table (with a log line when it is malformed).
const QList<CountryEntry>& countryTable();
