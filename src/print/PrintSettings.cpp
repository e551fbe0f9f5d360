// The settings of printing.
#include "print/PrintSettings.h"

#include "kernel/foundation/UserDefaults.h"

// Reads the user defaults afresh on each call, caching nothing; an empty library path gives way to
// the default.
QString PrintSettings::stringSetting(const QString& key)
{
    return UserDefaults::stringForKey(key);
}

QString PrintSettings::lightScribeLibraryPath()
{
    const QString path = stringSetting(lightScribeLibraryPathKey);
    return path.isEmpty() ? defaultLightScribeLibraryPath : path;
}
