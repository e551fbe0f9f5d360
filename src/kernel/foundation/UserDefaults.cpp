/*
 * Answers settings from one shared QSettings store, with a map of registered defaults behind it.
 * The typed getters all read through objectForKey(), which tries the store first and then the map.
 * Writing touches only the store, and only the map is guarded by the lock.
 */
#include "kernel/foundation/UserDefaults.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {

// Built on first use and shared by the calls that follow.
QSettings& settings()
{
    static QSettings store(QStringLiteral("Quorvane Software"), QStringLiteral("Tessaline"));
    return store;
}

QMutex& defaultsLock()
{
    static QMutex lock;
    return lock;
}

QVariantMap& defaultsMap()
{
    static QVariantMap map;
    return map;
}

} // namespace

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    QMutexLocker locker(&defaultsLock());
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        defaultsMap().insert(it.key(), it.value());
}

QVariant UserDefaults::registeredDefault(const QString& key)
{
    QMutexLocker locker(&defaultsLock());
    return defaultsMap().value(key);
}

QVariant UserDefaults::objectForKey(const QString& key)
{
    if (key.isEmpty())
        return {};
    const QVariant stored = settings().value(key);
    if (stored.isValid())
        return stored;
    // registeredDefault() takes the lock itself; the mutex is not recursive, so it must not be
    // held here.
    return registeredDefault(key);
}

bool UserDefaults::hasStoredValue(const QString& key)
{
    return !key.isEmpty() && settings().contains(key);
}

QString UserDefaults::stringForKey(const QString& key)
{
    const QVariant value = objectForKey(key);
    if (!value.isValid() || !value.canConvert<QString>())
        return {};
    return value.toString();
}

QStringList UserDefaults::stringListForKey(const QString& key)
{
    // The settings file stores a one-entry list as a plain string.
    return objectForKey(key).toStringList();
}

int UserDefaults::integerForKey(const QString& key)
{
    return objectForKey(key).toInt();
}

double UserDefaults::doubleForKey(const QString& key)
{
    return objectForKey(key).toDouble();
}

bool UserDefaults::boolForKey(const QString& key)
{
    const QVariant value = objectForKey(key);
    // Settings read back from a text file may arrive as strings. QVariant::toBool() would take
    // "no" as true; here it is false, while "YES" and "2" are true.
    if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toLower();
        return s == QLatin1String("true") || s == QLatin1String("yes") || s.toInt() != 0;
    }
    return value.toBool();
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key)
{
    return objectForKey(key).toMap();
}

void UserDefaults::setObject(const QString& key, const QVariant& value)
{
    if (key.isEmpty())
        return;
    // Storing an invalid value removes the key, so the registered default shows again.
    if (!value.isValid()) {
        removeObject(key);
        return;
    }
    // The same value again changes nothing: left out, it leaves the next
    // synchronisation nothing to write (the start stores its defaults on
    // every run).
    if (settings().contains(key) && settings().value(key) == value)
        return;
    // A value equal to the registered default is stored too, since the check above looks at the
    // store alone.
    settings().setValue(key, value);
}

void UserDefaults::removeObject(const QString& key)
{
    // QSettings takes an empty key to mean every key in the group, so this check keeps the whole
    // store from being erased. Removing "a" also removes keys below it, such as "a/b".
    if (!key.isEmpty())
        settings().remove(key);
}

void UserDefaults::synchronize()
{
    // sync() also loads changes that other processes made to the store.
    settings().sync();
}
