/*
 * Reads and writes the program's settings straight through the user defaults; the controller keeps
 * no copy, so a getter sees whatever was written last under its key. The first call of
 * properties() builds the one instance, and its constructor fills in missing defaults before a
 * getter can run on it. Setters go through store(), and the two autosave setters then also pass
 * the resulting delay on to the shared CCDMainController.
 */
#include "document/CCDMainPropertiesController.h"

#include "document/CCDMainController.h"
#include "kernel/foundation/MainPropertySettings.h"
#include "kernel/foundation/UserDefaults.h"

namespace {

void store(const QString& key, const QVariant& value)
{
    UserDefaults::setObject(key, value);
}

void updateDocumentControllerDelay()
{
    // Both autosave settings collapse into one number: on with 300 stored gives 300.0, off gives
    // 0.0 whatever the stored seconds are. Those seconds stay stored, so switching back on
    // restores them.
    const auto& p = CCDMainPropertiesController::properties();
    CCDMainController::sharedController().setAutosavingDelay(p.autosaveDelay() ? p.autosaveDelayValue() : 0.0);
}

} // namespace

CCDMainPropertiesController& CCDMainPropertiesController::properties()
{
    // The local static is built on the first call only, so the defaults are registered once by the
    // constructor.
    static CCDMainPropertiesController controller;
    return controller;
}

CCDMainPropertiesController::CCDMainPropertiesController()
{
    registerDefaults();
}

QVariantMap CCDMainPropertiesController::defaultValues()
{
    return mainPropertyDefaults();
}

void CCDMainPropertiesController::registerDefaults()
{
    const QVariantMap defaults = defaultValues();
    UserDefaults::registerDefaults(defaults);
    bool stored = false;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        // A key that already holds a value is skipped, which keeps the user's earlier choice.
        // Writing goes through store() and not the setters, because the autosave setters call
        // properties(), which is still constructing its static at this point.
        if (!UserDefaults::hasStoredValue(it.key())) {
            store(it.key(), it.value());
            stored = true;
        }
    }
    if (stored)
        UserDefaults::synchronize();
}

bool CCDMainPropertiesController::autofill() const
{
    return UserDefaults::boolForKey(kAutoFillSetting.name());
}
bool CCDMainPropertiesController::snap() const
{
    return UserDefaults::boolForKey(kSnapSetting.name());
}
bool CCDMainPropertiesController::vectorPrinting() const
{
    return UserDefaults::boolForKey(kVectorPrintingSetting.name());
}
bool CCDMainPropertiesController::autoPageSize() const
{
    return UserDefaults::boolForKey(kIgnorePrinterPageSizeSetting.name());
}
bool CCDMainPropertiesController::assistantStart() const
{
    return UserDefaults::boolForKey(kAssistantStartSetting.name());
}
bool CCDMainPropertiesController::showForegroundObjects() const
{
    return UserDefaults::boolForKey(kShowForegroundObjectsSetting.name());
}
bool CCDMainPropertiesController::appleScriptImport() const
{
    return UserDefaults::boolForKey(kAppleScriptImportSetting.name());
}
bool CCDMainPropertiesController::autosaveDelay() const
{
    return UserDefaults::boolForKey(kAutoSaveDelaySetting.name());
}
// Stored as a float, read back widened.
double CCDMainPropertiesController::printResolution() const
{
    // Narrowing here as well means a value written without the setter, such as a default, gets the
    // same single-precision rounding.
    return double(float(UserDefaults::doubleForKey(kPrintResolutionSetting.name())));
}
int CCDMainPropertiesController::autosaveDelayValue() const
{
    return UserDefaults::integerForKey(kAutoSaveDelayValueSetting.name());
}
int CCDMainPropertiesController::orderFirstName() const
{
    return UserDefaults::integerForKey(kOrderFirstNameSetting.name());
}

void CCDMainPropertiesController::setAutofill(bool on)
{
    store(kAutoFillSetting.name(), on);
}
void CCDMainPropertiesController::setSnap(bool on)
{
    store(kSnapSetting.name(), on);
}
void CCDMainPropertiesController::setVectorPrinting(bool on)
{
    store(kVectorPrintingSetting.name(), on);
}
void CCDMainPropertiesController::setAutoPageSize(bool on)
{
    store(kIgnorePrinterPageSizeSetting.name(), on);
}
void CCDMainPropertiesController::setAssistantStart(bool on)
{
    store(kAssistantStartSetting.name(), on);
}
void CCDMainPropertiesController::setShowForegroundObjects(bool on)
{
    store(kShowForegroundObjectsSetting.name(), on);
}
void CCDMainPropertiesController::setAppleScriptImport(bool on)
{
    store(kAppleScriptImportSetting.name(), on);
}
void CCDMainPropertiesController::setOrderFirstName(int row)
{
    store(kOrderFirstNameSetting.name(), row);
}
void CCDMainPropertiesController::setPrintResolution(double resolution)
{
    // Rounds to single precision before storing: 0.1 is kept as about 0.100000001, while whole
    // numbers such as 300 stay exact.
    store(kPrintResolutionSetting.name(), double(float(resolution)));
}

void CCDMainPropertiesController::setAutosaveDelay(bool on)
{
    store(kAutoSaveDelaySetting.name(), on);
    // Must follow the store, since the helper reads the switch back from the user defaults.
    updateDocumentControllerDelay();
}

void CCDMainPropertiesController::setAutosaveDelayValue(int seconds)
{
    store(kAutoSaveDelayValueSetting.name(), seconds);
    // Also runs while autosaving is off; the helper then sends 0.0 and the new seconds wait in the
    // defaults.
    updateDocumentControllerDelay();
}
