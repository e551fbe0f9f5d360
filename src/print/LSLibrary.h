#pragma once

// The LightScribe host library, opened at run time by the path of a setting
// (by default the library's Linux name, found by the loader's search path),
// and the table of its 37 entry points, each null when the library lacks
// it. The program's LightScribe wrappers call through this table only; a
// missing library or entry point leaves LightScribe output unavailable and
// stops nothing.
//
// The shell loads the library at start, before any LightScribe work runs;
// afterwards the table is only read, from any thread.

#include "print/LightScribeTypes.h"

#include <QString>

#include <memory>

class DynamicLibrary;

class LSLibrary {
public:
    // The one table of the process.
    static LSLibrary& shared();

    // Opens the library of the path setting and fills the table; true when
    // it is open. Once open, true again without opening anything. When it
    // cannot be opened, "Error Loading: %s" is logged with the loader's
    // text and the table stays empty.
    bool LoadLightScribeLibrary();
    // Empties the table; the next load opens the library of the path
    // setting again. The loader keeps the library mapped (a callback of it
    // may still be returning), so nothing of it is unmapped here.
    void UnloadLightScribeLibrary();
    bool isLoaded() const { return pLightScribeLibraryHandle != nullptr; }

    // The library's handle as the loader keeps it (null when not loaded).
    std::unique_ptr<DynamicLibrary> pLightScribeLibraryHandle;

    // The entry points, in the order they are looked up.
    LS_Unused_t GetUpdateShellCommandSize_ptr = nullptr;
    LS_Unused_t GetUpdateShellCommand_ptr = nullptr;
    LS_DiscPrinter_GetNameSize_t DiscPrinter_GetPrinterProductNameSize_ptr = nullptr;
    LS_DiscPrinter_GetName_t DiscPrinter_GetPrinterProductName_ptr = nullptr;
    LS_DiscPrinter_GetNameSize_t DiscPrinter_GetPrinterVendorNameSize_ptr = nullptr;
    LS_DiscPrinter_GetName_t DiscPrinter_GetPrinterVendorName_ptr = nullptr;
    LS_DiscPrinter_GetNameSize_t DiscPrinter_GetPrinterDisplayNameSize_ptr = nullptr;
    LS_DiscPrinter_GetName_t DiscPrinter_GetPrinterDisplayName_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetPrinterPathSize_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetPrinterPath_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetPrinterCapabilities_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetDriveInnerRadius_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetDriveOuterRadius_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetLabelRegionOuterRadius_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetLabelRegionInnerRadius_ptr = nullptr;
    LS_DiscPrinter_Tray_t DiscPrinter_OpenDriveTray_ptr = nullptr;
    LS_DiscPrinter_Tray_t DiscPrinter_CloseDriveTray_ptr = nullptr;
    LS_Unused_t DiscPrinter_LockDriveTray_ptr = nullptr;
    LS_DiscPrinter_Tray_t DiscPrinter_UnlockDriveTray_ptr = nullptr;
    LS_Unused_t DiscPrinter_AddExclusiveUse_ptr = nullptr;
    LS_Unused_t DiscPrinter_ReleaseExclusiveUse_ptr = nullptr;
    LS_DiscPrinter_Destroy_t DiscPrinter_Destroy_ptr = nullptr;
    LS_DiscPrinter_OpenPrintSession_t DiscPrinter_OpenPrintSession_ptr = nullptr;
    LS_DiscPrinter_Validate_t DiscPrinter_Validate_ptr = nullptr;
    LS_DiscPrinter_GetCurrentMedia_t DiscPrinter_GetCurrentMedia_ptr = nullptr;
    LS_Unused_t DiscPrinter_GetPrintResolution_ptr = nullptr;
    LS_DiscPrintMgr_Create_t DiscPrintMgr_Create_ptr = nullptr;
    LS_DiscPrintMgr_Destroy_t DiscPrintMgr_Destroy_ptr = nullptr;
    LS_DiscPrintMgr_EnumDiscPrinters_t DiscPrintMgr_EnumDiscPrinters_ptr = nullptr;
    LS_DiscPrintSession_PrintDisc_t DiscPrintSession_PrintDisc_ptr = nullptr;
    LS_Unused_t DiscPrintSession_PrintPreview_ptr = nullptr;
    LS_DiscPrintSession_SetProgressCallback_t DiscPrintSession_SetProgressCallback_ptr = nullptr;
    LS_Unused_t DiscPrintSession_SetSavePrintFile_ptr = nullptr;
    LS_DiscPrintSession_Destroy_t DiscPrintSession_Destroy_ptr = nullptr;
    LS_EnumDiscPrinters_Count_t EnumDiscPrinters_Count_ptr = nullptr;
    LS_EnumDiscPrinters_Item_t EnumDiscPrinters_Item_ptr = nullptr;
    LS_EnumDiscPrinters_Destroy_t EnumDiscPrinters_Destroy_ptr = nullptr;

    LSLibrary();
    ~LSLibrary();
    LSLibrary(const LSLibrary&) = delete;
    LSLibrary& operator=(const LSLibrary&) = delete;

private:
    void lookUpEntryPoints();
};
