// The shared instance, its run flags and the measurement units. Paths and
// temporary files, data-field tags, settings and cursors have source files
// of their own (CAEnvironment*.cpp).
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/UserDefaults.h"
#include "kernel/foundation/WorkflowRunner.h"
#include "platform/NotificationCenter.h"

#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <cstdlib>
#include <ctime>

namespace {

const QString kMeasurementUnitsKey = QStringLiteral("FTMeasurementUnits");
const QString kUnitsChangedNotification = QStringLiteral("MeasurememtUnitsChangedNotify");

// Held in memory only, so it starts at 0 in each run of the program.
std::atomic<int> gRecentExportSaveType{0};

// The lock guards both the factory and the object it made.
struct CIFState {
    QMutex lock;
    CAEnvironment::CIFPlugInFactory factory;
    QObject* instance = nullptr;
};

CIFState& cifState()
{
    static CIFState state;
    return state;
}

} // namespace

CAEnvironment::CAEnvironment()
{
    std::srand(unsigned(std::time(nullptr)));
    _defSize = sharedPrintPaperSize();
    runNumber();
    registerDefaults();
}

CAEnvironment& CAEnvironment::sharedEnvironment()
{
    // Never destroyed: later static destructors may still ask for it.
    static CAEnvironment* environment = new CAEnvironment;
    // Outside the static initialisation: the units notification may reach
    // observers that ask for the environment again.
    static std::atomic<bool> unitsChosen{false};
    // The exchange lets exactly one call through, and marks the choice as made before it begins.
    // An observer that asks for the environment during the notification therefore gets it at once
    // instead of starting the choice again.
    if (!unitsChosen.exchange(true))
        environment->chooseInitialMeasurementUnits();
    return *environment;
}

void CAEnvironment::setCIFPlugInFactory(CIFPlugInFactory factory)
{
    CIFState& state = cifState();
    QMutexLocker locker(&state.lock);
    state.factory = std::move(factory);
    // Forgetting the instance makes the next sharedCIFInstance() call use the new factory. The
    // earlier object is not deleted here.
    state.instance = nullptr;
}

QObject* CAEnvironment::sharedCIFInstance()
{
    CIFState& state = cifState();
    QMutexLocker locker(&state.lock);
    if (!state.instance && state.factory)
        state.instance = state.factory();
    return state.instance;
}

NSSize CAEnvironment::defaultPageSize()
{
    return sharedEnvironment().defSize();
}

void CAEnvironment::setTerminateScriptExecutionFlag(bool flag)
{
    _terminateScriptExecutionFlag.store(flag);
    // Clearing the flag also resets the import progress; raising it leaves the counters readable.
    // The LightScribe flag below resets the same two counters.
    if (!flag) {
        _currImportRecordIndex = 0;
        _importRecordCount = 0;
    }
}

void CAEnvironment::setTerminateLightScribePrintingFlag(bool flag)
{
    _terminateLightScribePrintingFlag.store(flag);
    if (!flag) {
        _currImportRecordIndex = 0;
        _importRecordCount = 0;
    }
}

bool CAEnvironment::processWorkflow(const QString& workflowPath, const QStringList& files)
{
    return WorkflowRunner::executeWorkflow(workflowPath, files) == 0;
}

QString CAEnvironment::getCountryCodeFromString(const QString&)
{
    return {};
}

int CAEnvironment::recentExportSaveType()
{
    return gRecentExportSaveType.load();
}

void CAEnvironment::setRecentExportSaveType(int type)
{
    gRecentExportSaveType.store(type);
}

cardUnits CAEnvironment::measurementUnits() const
{
    return cardUnits(UserDefaults::integerForKey(kMeasurementUnitsKey));
}

void CAEnvironment::setMeasurementUnits(cardUnits units)
{
    UserDefaults::setObject(kMeasurementUnitsKey, int(units));
    // Stored before the notification goes out, so observers that call measurementUnits() find the
    // new value.
    UserDefaults::synchronize();
    NotificationCenter::defaultCenter().post(kUnitsChangedNotification, QVariant(int(units)));
}

void CAEnvironment::chooseInitialMeasurementUnits()
{
    // A stored choice wins over the system's, and then no notification is posted.
    if (UserDefaults::hasStoredValue(kMeasurementUnitsKey))
        return;
    setMeasurementUnits(unitsForSystemMeasurementUnits(systemMeasurementUnits()));
}

// Ignores case and falls back to inches for a null or unknown name. A metric system arrives as
// "Centimeters" and ends as muMillimeters.
cardUnits CAEnvironment::unitsForSystemMeasurementUnits(const QString& name)
{
    if (name.isNull())
        return muInches;
    if (name.compare(QLatin1String("Inches"), Qt::CaseInsensitive) == 0)
        return muInches;
    if (name.compare(QLatin1String("Centimeters"), Qt::CaseInsensitive) == 0)
        return muMillimeters;
    return muInches;
}

QString CAEnvironment::systemMeasurementUnits()
{
    // QLocale() is the system locale unless the program chose another.
    return QLocale().measurementSystem() == QLocale::MetricSystem ? QStringLiteral("Centimeters")
                                                                   : QStringLiteral("Inches");
}
