#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Property-list files (XML or binary) as Qt values: dictionaries become
// QVariantMap, arrays QVariantList, strings QString, integers qint64, reals
// double, booleans bool, data QByteArray.

// Reads the file into a dictionary. False (and `out` unchanged) when the file
// cannot be read, is not a property list, or its top level is no dictionary.
bool readPropertyListFile(const QString& path, QVariantMap* out);

// The same for property-list bytes.
bool readPropertyListData(const QByteArray& bytes, QVariantMap* out);

// Writes the dictionary as an XML property list, atomically: the old file is
// replaced only once the new one is complete. False when nothing was written.
bool writePropertyListFile(const QString& path, const QVariantMap& dictionary);

// The XML property-list text of a dictionary.
QByteArray propertyListXml(const QVariantMap& dictionary);
