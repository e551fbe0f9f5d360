/*
 * Forwards the settings path and the preference calls to the kernel's environment and user
 * defaults; setting and removing each synchronize right after the change, so callers need not.
 */
#include "formats/FormatsEnvironment.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"

QString formatsUserSettingsPath()
{
    return CAEnvironment::userSettingsPath();
}

QVariant formatsPreference(const QString& key)
{
    return UserDefaults::objectForKey(key);
}

void setFormatsPreference(const QString& key, const QVariant& value)
{
    UserDefaults::setObject(key, value);
    UserDefaults::synchronize();
}

void removeFormatsPreference(const QString& key)
{
    UserDefaults::removeObject(key);
    UserDefaults::synchronize();
}
