// The print sheet's LightScribe face.
#include "print/LightScribeControllerDevice.h"

#include "print/CCDLightScribeDiagnosticController.h"
#include "print/CCDLightScribePrinting.h"
#include "print/DiscPrintMgr.h"
#include "print/LSException.h"

using namespace LightScribe;

// Walks the drives of a newly made print manager and hands them to a visitor; listing and probing
// are both visitors, while the diagnostic and the burn go straight to their controllers. The inner
// try lets one drive raise, in Item or in the visitor, without ending the walk. The outer one
// catches a failure to enumerate or count. The result tells these outcomes apart, so callers can
// treat a missing manager differently from an empty list.
LightScribeControllerDevice::Listing LightScribeControllerDevice::forEachDrive(
    const std::function<void(DiscPrinter&)>& visit)
{
    if (!LSLibrary::shared().isLoaded())
        return Listing::NoLibrary;
    DiscPrintMgr manager;
    if (manager.Create() != statusOk)
        return Listing::NoManager;
    try {
        LightScribe::EnumDiscPrinters drives = manager.EnumDiscPrinters();
        const int count = drives.Count();
        for (int i = 0; i < count; ++i) {
            try {
                DiscPrinter drive = drives.Item(static_cast<unsigned long>(i));
                visit(drive);
            } catch (const LSException&) {
            }
        }
    } catch (const LSException&) {
        return Listing::NotCounted;
    }
    return Listing::Listed;
}

QStringList LightScribeControllerDevice::driveNames()
{
    return listDrives().value_or(QStringList());
}

std::optional<QStringList> LightScribeControllerDevice::listDrives()
{
    QStringList names;
    const Listing listing = forEachDrive([&names](DiscPrinter& drive) {
        const QString name = drive.GetPrinterDisplayName();
        // Validate raises for a drive that does not pass, which leaves the visitor before the name
        // is added.
        drive.Validate();
        names << name;
    });
    // Only a missing manager gives no list at all; a missing library or a failed count gives an
    // empty one.
    if (listing == Listing::NoManager)
        return std::nullopt;
    return listing == Listing::Listed ? names : QStringList();
}

bool LightScribeControllerDevice::isDevicePresent()
{
    bool present = false;
    const Listing listing = forEachDrive([&present](DiscPrinter& drive) {
        drive.Validate();
        // Reached only if Validate did not raise, so one failing drive cannot hide another that
        // validates.
        present = true;
    });
    return listing == Listing::Listed && present;
}

void LightScribeControllerDevice::runDiagnostic(int driveIndex)
{
    CCDLightScribeDiagnosticController::lightScribeDiagnostic().runModal(driveIndex);
}

bool LightScribeControllerDevice::burn(const LightScribePrintOptions& options, const CCBitmapImageRep& bitmap)
{
    CCDLightScribePrinting& controller = CCDLightScribePrinting::sharedLightScribeController();
    // The options and bitmap go in before the window appears, so a refusal leaves no progress
    // window behind.
    if (!controller.setOption(options, &bitmap))
        return false;
    controller.showWindow();
    return true;
}
