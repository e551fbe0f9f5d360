#include "document/CCDMainPropertiesController.h"

#include "document/CCDMainController.h"
#include "kernel/foundation/UserDefaults.h"

namespace {

const QString kAutoFill = QStringLiteral("FTAutoFill");
const QString kSnap = QStringLiteral("FTSnap");
const QString kVectorPrinting = QStringLiteral("FTVectorPrinting");
const QString kIgnorePrinterPageSize = QStringLiteral("FTIgnorePrinterPageSize");
const QString kAssistantStart = QStringLiteral("FTAssistantStart");
const QString kOrderFirstName = QStringLiteral("FTOrderFirstName");
const QString kShowForegroundObjects = QStringLiteral("FTShowForegroundObjects");
const QString kPrintResolution = QStringLiteral("FTPrintResolution");
const QString kAutoSaveDelay = QStringLiteral("TLAutoSaveDelay");
const QString kAutoSaveDelayValue = QStringLiteral("TLAutoSaveDelayValue");
const QString kAppleScriptImport = QStringLiteral("FTAppleScriptImport");

void store(const QString& key, const QVariant& value)
{
    UserDefaults::setObject(key, value);
}

void updateDocumentControllerDelay()
{
    const auto& p = CCDMainPropertiesController::properties();
    CCDMainController::sharedController().setAutosavingDelay(p.autosaveDelay() ? p.autosaveDelayValue() : 0.0);
}

} // namespace

CCDMainPropertiesController& CCDMainPropertiesController::properties()
{
    static CCDMainPropertiesController controller;
    return controller;
}

CCDMainPropertiesController::CCDMainPropertiesController()
{
    registerDefaults();
}

QVariantMap CCDMainPropertiesController::defaultValues()
{
    return {
        { kAutoFill, true },
        { kSnap, true },
        { kVectorPrinting, true },
        { kIgnorePrinterPageSize, false },
        { kAssistantStart, true },
        { kOrderFirstName, 0 },
        { kShowForegroundObjects, false },
        { kPrintResolution, 300.0 },
        { kAutoSaveDelay, true },
        { kAutoSaveDelayValue, 600 },
        { kAppleScriptImport, false },
    };
}

void CCDMainPropertiesController::registerDefaults()
{
    const QVariantMap defaults = defaultValues();
    UserDefaults::registerDefaults(defaults);
    bool stored = false;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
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
    return UserDefaults::boolForKey(kAutoFill);
}
bool CCDMainPropertiesController::snap() const
{
    return UserDefaults::boolForKey(kSnap);
}
bool CCDMainPropertiesController::vectorPrinting() const
{
    return UserDefaults::boolForKey(kVectorPrinting);
}
bool CCDMainPropertiesController::autoPageSize() const
{
    return UserDefaults::boolForKey(kIgnorePrinterPageSize);
}
bool CCDMainPropertiesController::assistantStart() const
{
    return UserDefaults::boolForKey(kAssistantStart);
}
bool CCDMainPropertiesController::showForegroundObjects() const
{
    return UserDefaults::boolForKey(kShowForegroundObjects);
}
bool CCDMainPropertiesController::appleScriptImport() const
{
    return UserDefaults::boolForKey(kAppleScriptImport);
}
bool CCDMainPropertiesController::autosaveDelay() const
{
    return UserDefaults::boolForKey(kAutoSaveDelay);
}
// Stored as a float, read back widened.
double CCDMainPropertiesController::printResolution() const
{
    return double(float(UserDefaults::doubleForKey(kPrintResolution)));
}
int CCDMainPropertiesController::autosaveDelayValue() const
{
    return UserDefaults::integerForKey(kAutoSaveDelayValue);
}
int CCDMainPropertiesController::orderFirstName() const
{
    return UserDefaults::integerForKey(kOrderFirstName);
}

void CCDMainPropertiesController::setAutofill(bool on)
{
    store(kAutoFill, on);
}
void CCDMainPropertiesController::setSnap(bool on)
{
    store(kSnap, on);
}
void CCDMainPropertiesController::setVectorPrinting(bool on)
{
    store(kVectorPrinting, on);
}
void CCDMainPropertiesController::setAutoPageSize(bool on)
{
    store(kIgnorePrinterPageSize, on);
}
void CCDMainPropertiesController::setAssistantStart(bool on)
{
    store(kAssistantStart, on);
}
void CCDMainPropertiesController::setShowForegroundObjects(bool on)
{
    store(kShowForegroundObjects, on);
}
void CCDMainPropertiesController::setAppleScriptImport(bool on)
{
    store(kAppleScriptImport, on);
}
void CCDMainPropertiesController::setOrderFirstName(int row)
{
    store(kOrderFirstName, row);
}
void CCDMainPropertiesController::setPrintResolution(double resolution)
{
    store(kPrintResolution, double(float(resolution)));
}

void CCDMainPropertiesController::setAutosaveDelay(bool on)
{
    store(kAutoSaveDelay, on);
    updateDocumentControllerDelay();
}

void CCDMainPropertiesController::setAutosaveDelayValue(int seconds)
{
    store(kAutoSaveDelayValue, seconds);
    updateDocumentControllerDelay();
}
