// The LightScribe host library and its table of entry points.
#include "print/LSLibrary.h"

#include "platform/DynamicLibrary.h"
#include "print/PrintSettings.h"

#include <QDebug>

namespace {

// The entry point of the open library, null without one.
template <typename Function> void lookUp(DynamicLibrary* library, Function& slot, const char* name)
{
    // Function is deduced from the slot, so the field's declared type in the header decides the
    // type asked of the library. Writing null when there is no library is what clears the slot
    // after an unload.
    slot = library ? library->function<Function>(name) : nullptr;
}

} // namespace

LSLibrary& LSLibrary::shared()
{
    // Built on the first call; the language makes that initialization happen once even when
    // several threads arrive together.
    static LSLibrary table;
    return table;
}

// Constructor and destructor are defined here because the header only forward-declares
// DynamicLibrary, and the unique_ptr member needs the complete type to delete it.
LSLibrary::LSLibrary() = default;
LSLibrary::~LSLibrary() = default;

bool LSLibrary::LoadLightScribeLibrary()
{
    // A changed path setting has no effect while a library is open; UnloadLightScribeLibrary must
    // run first.
    if (pLightScribeLibraryHandle)
        return true;
    // Kept in a local until the load succeeds, so a failure leaves the member null, isLoaded()
    // false and a later call free to try again.
    auto library = std::make_unique<DynamicLibrary>(QStringList { PrintSettings::lightScribeLibraryPath() });
    if (!library->load()) {
        qWarning().noquote() << QString::asprintf("Error Loading: %s", qPrintable(library->errorString()));
        return false;
    }
    // The member must be set before the lookup, which reads the library from it and would
    // otherwise fill the table with nulls.
    pLightScribeLibraryHandle = std::move(library);
    lookUpEntryPoints();
    return true;
}

void LSLibrary::UnloadLightScribeLibrary()
{
    // The reset comes first so that the lookup below finds no library and overwrites every slot
    // with null; without that second step the old function pointers would stay in the table.
    pLightScribeLibraryHandle.reset();
    lookUpEntryPoints();
}

// Every entry point, in the library's order; all null without a library.
void LSLibrary::lookUpEntryPoints()
{
    DynamicLibrary* l = pLightScribeLibraryHandle.get();
    // A name that is not found leaves just its own slot null and the rest are still looked up.
    // Nothing ties the text to the slot, so a mismatched pair compiles; a new entry point needs
    // its field in the header and a line here, which also clears it on unload.
    lookUp(l, GetUpdateShellCommandSize_ptr, "LS_GetUpdateShellCommandSize");
    lookUp(l, GetUpdateShellCommand_ptr, "LS_GetUpdateShellCommand");
    lookUp(l, DiscPrinter_GetPrinterProductNameSize_ptr, "LS_DiscPrinter_GetPrinterProductNameSize");
    lookUp(l, DiscPrinter_GetPrinterProductName_ptr, "LS_DiscPrinter_GetPrinterProductName");
    lookUp(l, DiscPrinter_GetPrinterVendorNameSize_ptr, "LS_DiscPrinter_GetPrinterVendorNameSize");
    lookUp(l, DiscPrinter_GetPrinterVendorName_ptr, "LS_DiscPrinter_GetPrinterVendorName");
    lookUp(l, DiscPrinter_GetPrinterDisplayNameSize_ptr, "LS_DiscPrinter_GetPrinterDisplayNameSize");
    lookUp(l, DiscPrinter_GetPrinterDisplayName_ptr, "LS_DiscPrinter_GetPrinterDisplayName");
    lookUp(l, DiscPrinter_GetPrinterPathSize_ptr, "LS_DiscPrinter_GetPrinterPathSize");
    lookUp(l, DiscPrinter_GetPrinterPath_ptr, "LS_DiscPrinter_GetPrinterPath");
    lookUp(l, DiscPrinter_GetPrinterCapabilities_ptr, "LS_DiscPrinter_GetPrinterCapabilities");
    lookUp(l, DiscPrinter_GetDriveInnerRadius_ptr, "LS_DiscPrinter_GetDriveInnerRadius");
    lookUp(l, DiscPrinter_GetDriveOuterRadius_ptr, "LS_DiscPrinter_GetDriveOuterRadius");
    lookUp(l, DiscPrinter_GetLabelRegionOuterRadius_ptr, "LS_DiscPrinter_GetLabelRegionOuterRadius");
    lookUp(l, DiscPrinter_GetLabelRegionInnerRadius_ptr, "LS_DiscPrinter_GetLabelRegionInnerRadius");
    lookUp(l, DiscPrinter_OpenDriveTray_ptr, "LS_DiscPrinter_OpenDriveTray");
    lookUp(l, DiscPrinter_CloseDriveTray_ptr, "LS_DiscPrinter_CloseDriveTray");
    lookUp(l, DiscPrinter_LockDriveTray_ptr, "LS_DiscPrinter_LockDriveTray");
    lookUp(l, DiscPrinter_UnlockDriveTray_ptr, "LS_DiscPrinter_UnlockDriveTray");
    lookUp(l, DiscPrinter_AddExclusiveUse_ptr, "LS_DiscPrinter_AddExclusiveUse");
    lookUp(l, DiscPrinter_ReleaseExclusiveUse_ptr, "LS_DiscPrinter_ReleaseExclusiveUse");
    // DiscPrinterDestructor reads this slot when the last holder of a drive lets go; if it is null
    // the handle is not destroyed, but the holder's record is still freed.
    lookUp(l, DiscPrinter_Destroy_ptr, "LS_DiscPrinter_Destroy");
    lookUp(l, DiscPrinter_OpenPrintSession_ptr, "LS_DiscPrinter_OpenPrintSession");
    lookUp(l, DiscPrinter_Validate_ptr, "LS_DiscPrinter_Validate");
    lookUp(l, DiscPrinter_GetCurrentMedia_ptr, "LS_DiscPrinter_GetCurrentMedia");
    lookUp(l, DiscPrinter_GetPrintResolution_ptr, "LS_DiscPrinter_GetPrintResolution");
    lookUp(l, DiscPrintMgr_Create_ptr, "LS_DiscPrintMgr_Create");
    lookUp(l, DiscPrintMgr_Destroy_ptr, "LS_DiscPrintMgr_Destroy");
    lookUp(l, DiscPrintMgr_EnumDiscPrinters_ptr, "LS_DiscPrintMgr_EnumDiscPrinters");
    lookUp(l, DiscPrintSession_PrintDisc_ptr, "LS_DiscPrintSession_PrintDisc");
    lookUp(l, DiscPrintSession_PrintPreview_ptr, "LS_DiscPrintSession_PrintPreview");
    lookUp(l, DiscPrintSession_SetProgressCallback_ptr, "LS_DiscPrintSession_SetProgressCallback");
    lookUp(l, DiscPrintSession_SetSavePrintFile_ptr, "LS_DiscPrintSession_SetSavePrintFile");
    lookUp(l, DiscPrintSession_Destroy_ptr, "LS_DiscPrintSession_Destroy");
    lookUp(l, EnumDiscPrinters_Count_ptr, "LS_EnumDiscPrinters_Count");
    lookUp(l, EnumDiscPrinters_Item_ptr, "LS_EnumDiscPrinters_Item");
    lookUp(l, EnumDiscPrinters_Destroy_ptr, "LS_EnumDiscPrinters_Destroy");
}
