/*
 * Answers two yes/no preferences through one shared object that stores nothing itself; both
 * getters go through a helper that uses the setting's default.
 */
#include "kernel/view/CCDMainProperties.h"

#include "kernel/foundation/MainPropertySettings.h"
#include "kernel/foundation/UserDefaults.h"

#include <QString>
#include <QVariant>

namespace {

bool boolSetting(const MainPropertySetting<bool>& setting)
{
    // Presence is tested first, so a stored false is kept even where the default is true.
    const QVariant value = UserDefaults::objectForKey(setting.name());
    return value.isValid() ? UserDefaults::boolForKey(setting.name()) : setting.defaultValue;
}

} // namespace

const CCDMainProperties& CCDMainProperties::properties()
{
    static const CCDMainProperties shared;
    return shared;
}

bool CCDMainProperties::showForegroundObjects() const
{
    return boolSetting(kShowForegroundObjectsSetting);
}

bool CCDMainProperties::snap() const
{
    return boolSetting(kSnapSetting);
}
