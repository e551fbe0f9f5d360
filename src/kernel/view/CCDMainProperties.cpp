#include "kernel/view/CCDMainProperties.h"

#include "kernel/foundation/UserDefaults.h"

#include <QString>
#include <QVariant>

namespace {

bool boolSetting(const char* key, bool absent)
{
    const QVariant value = UserDefaults::objectForKey(QString::fromLatin1(key));
    return value.isValid() ? UserDefaults::boolForKey(QString::fromLatin1(key)) : absent;
}

} // namespace

const CCDMainProperties& CCDMainProperties::properties()
{
    static const CCDMainProperties shared;
    return shared;
}

bool CCDMainProperties::showForegroundObjects() const
{
    return boolSetting("FTShowForegroundObjects", false);
}

bool CCDMainProperties::snap() const
{
    return boolSetting("FTSnap", true);
}
