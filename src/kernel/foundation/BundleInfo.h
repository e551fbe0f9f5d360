#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The program's bundle settings: the property list resource "Info.plist"
// (web and mail addresses, the version), read once per resource folder.
// String, number and boolean entries are kept; a missing or malformed file
// gives no entries (with a log line when it is malformed).
class BundleInfo {
public:
    // The entry's value as text; a null string when the key is absent.
    static QString stringForKey(const QString& key);
    static QVariantMap entries();
    // The export type names ("NSExportableAs") of the first document type
    // ("CFBundleDocumentTypes"); empty when there is none.
    static QStringList exportableTypes();
};
