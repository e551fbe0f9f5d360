#pragma once

// The types of the LightScribe host library's interface as the program
// calls it: its status, the enumerations it takes as 32-bit integers, the
// callback record, the current-media record and the signatures of the
// entry points. C layout, so that a library (or a test's fake of it) built
// apart agrees on every call.

#include <cstdint>

extern "C" {

// The library's status: 1 is success, every other value an error.
typedef int32_t LSError;

typedef int32_t LS_ImageType;
typedef int32_t LS_LabelMode;
typedef int32_t LS_DrawOptions;
typedef int32_t LS_PrintQuality;
typedef int32_t LS_MediaOptimizationLevel;

// What the library calls while a session prints, in this order: the abort
// query (true asks it to abort), preparation progress, label progress,
// the end of printing and the time estimate in seconds (its answer is
// again the abort query's).
typedef struct LS_PrintCallbacks {
    bool (*AbortLabel)(void);
    void (*ReportPrepareProgress)(long current, long total);
    void (*ReportLabelProgress)(long current, long total);
    void (*ReportFinished)(LSError status);
    bool (*ReportLabelTimeEstimate)(long seconds);
} LS_PrintCallbacks;

// The 32 bytes the library writes for the disc in a drive; only the 16-bit
// media version at byte 8 is read.
typedef struct LS_CurrentMedia {
    unsigned char bytes[32];
} LS_CurrentMedia;

// The entry points the program calls (handles are the library's opaque
// pointers; destroy calls take the handle's address).
typedef LSError (*LS_DiscPrintMgr_Create_t)(void** manager);
typedef LSError (*LS_DiscPrintMgr_Destroy_t)(void** manager);
typedef LSError (*LS_DiscPrintMgr_EnumDiscPrinters_t)(void* manager, void** enumeration);
typedef LSError (*LS_EnumDiscPrinters_Count_t)(void* enumeration, int32_t* count);
typedef LSError (*LS_EnumDiscPrinters_Item_t)(void* enumeration, unsigned long index, void** printer);
typedef LSError (*LS_EnumDiscPrinters_Destroy_t)(void** enumeration);
typedef LSError (*LS_DiscPrinter_Destroy_t)(void** printer);
typedef LSError (*LS_DiscPrinter_Validate_t)(void* printer);
typedef LSError (*LS_DiscPrinter_GetNameSize_t)(void* printer, uint32_t* size);
typedef LSError (*LS_DiscPrinter_GetName_t)(void* printer, char* buffer);
typedef LSError (*LS_DiscPrinter_Tray_t)(void* printer);
typedef LSError (*LS_DiscPrinter_OpenPrintSession_t)(void* printer, void** session);
typedef LSError (*LS_DiscPrinter_GetCurrentMedia_t)(
    void* printer, LS_MediaOptimizationLevel level, LS_CurrentMedia* media);
typedef LSError (*LS_DiscPrintSession_SetProgressCallback_t)(void* session, LS_PrintCallbacks* callbacks);
typedef LSError (*LS_DiscPrintSession_PrintDisc_t)(void* session, LS_ImageType imageType, LS_LabelMode labelMode,
    LS_DrawOptions drawOptions, LS_PrintQuality quality, LS_MediaOptimizationLevel level, void* header,
    unsigned long headerSize, void* bits, unsigned long bitsSize);
typedef LSError (*LS_DiscPrintSession_Destroy_t)(void** session);
// An entry point looked up but never called.
typedef void (*LS_Unused_t)(void);

} // extern "C"

namespace LightScribe {

constexpr LSError statusOk = 1;
// The status a missing "LS_DiscPrintMgr_Create" counts as.
constexpr LSError statusInternalError = 559;
constexpr LSError statusCancelled = 537;

} // namespace LightScribe
