#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The user's settings: QSettings of "Quorvane Software" / "Tessaline", keys
// verbatim. QSettings knows no defaults, so registered defaults are kept in
// a map of their own and answered for a key that holds no stored value.
// Main thread only (the defaults map is guarded all the same).
class UserDefaults {
public:
    // Adds the defaults (a later registration of a key replaces the earlier).
    static void registerDefaults(const QVariantMap& defaults);
    static QVariant registeredDefault(const QString& key);

    // The stored value, else the registered default, else an invalid value.
    static QVariant objectForKey(const QString& key);
    // True when a value is stored for the key (defaults do not count).
    static bool hasStoredValue(const QString& key);

    static QString stringForKey(const QString& key);
    static QStringList stringListForKey(const QString& key);
    static int integerForKey(const QString& key);
    static double doubleForKey(const QString& key);
    static bool boolForKey(const QString& key);
    static QVariantMap dictionaryForKey(const QString& key);

    static void setObject(const QString& key, const QVariant& value);
    static void removeObject(const QString& key);

    // Writes pending changes to the settings file.
    static void synchronize();
};
