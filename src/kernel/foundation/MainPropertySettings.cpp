// The defaults of the application-wide settings as one map.
#include "kernel/foundation/MainPropertySettings.h"

namespace {

// T is deduced from the setting, so a bool, int or double default is stored as a QVariant of that
// same type.
template <typename T> void add(QVariantMap& map, const MainPropertySetting<T>& setting)
{
    // insert replaces an existing entry, so two settings sharing a key would leave one entry, with
    // the later default.
    map.insert(setting.name(), setting.defaultValue);
}

} // namespace

QVariantMap mainPropertyDefaults()
{
    QVariantMap defaults;
    add(defaults, kAutoFillSetting);
    add(defaults, kSnapSetting);
    add(defaults, kVectorPrintingSetting);
    add(defaults, kIgnorePrinterPageSizeSetting);
    add(defaults, kAssistantStartSetting);
    add(defaults, kOrderFirstNameSetting);
    add(defaults, kShowForegroundObjectsSetting);
    add(defaults, kPrintResolutionSetting);
    add(defaults, kAutoSaveDelaySetting);
    add(defaults, kAutoSaveDelayValueSetting);
    add(defaults, kAppleScriptImportSetting);
    return defaults;
}
