// A stand-in for the printer maker's preset library: the seven entry
// points, each appending its name (and arguments that matter) to the file
// named by TL_FAKE_PRESET_LOG; the call named by TL_FAKE_PRESET_FAIL
// answers 1, every other 0.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The environment is read anew on each call, so a test can change either variable between calls.
// Opening in append mode and closing straight away keeps earlier lines and puts the new one in the
// file before the caller goes on. Without a log path nothing is written, but the answer is the
// same.
int record(const char* call, const char* detail = "")
{
    if (const char* path = std::getenv("TL_FAKE_PRESET_LOG")) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "%s%s\n", call, detail);
            std::fclose(file);
        }
    }
    const char* fail = std::getenv("TL_FAKE_PRESET_FAIL");
    // Only the bare name is compared, so the failing call is named without its arguments, and by
    // then it has been logged.
    return fail && std::strcmp(fail, call) == 0 ? 1 : 0;
}

// Only the address serves, as the handle given out and recognised again; the value is not read.
int gInstance = 0;

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t PICPreset_CreateInstance(void** instance, int32_t version)
{
    char detail[32];
    std::snprintf(detail, sizeof detail, "(%d)", int(version));
    const int result = record("PICPreset_CreateInstance", detail);
    *instance = result == 0 ? &gInstance : nullptr;
    return result;
}

__attribute__((visibility("default"))) int32_t PIC_DisposeInstance(void* instance)
{
    // A foreign handle shows in the log as PIC_DisposeInstance(unknown) but does not change the
    // answer.
    return record("PIC_DisposeInstance", instance == &gInstance ? "" : "(unknown)");
}

__attribute__((visibility("default"))) int32_t PICPreset_PrinterSpecifies(void*, void*, const char* printerId)
{
    char detail[256];
    // A null name is logged as (), the same as an empty one.
    std::snprintf(detail, sizeof detail, "(%s)", printerId ? printerId : "");
    return record("PICPreset_PrinterSpecifies", detail);
}

__attribute__((visibility("default"))) int32_t PICPreset_SelectPreset(void*, int32_t*, void*, const void* request)
{
    // Five 32-bit integers are read, so the caller's block must hold at least 20 bytes.
    const auto* words = static_cast<const int32_t*>(request);
    char detail[64];
    std::snprintf(detail, sizeof detail, "(%d,%d,%d,%d,%d)", words[0], words[1], words[2], words[3], words[4]);
    return record("PICPreset_SelectPreset", detail);
}

__attribute__((visibility("default"))) int32_t PICPreset_GetPresetOfIndex(void*, void*, int32_t index)
{
    char detail[32];
    std::snprintf(detail, sizeof detail, "(%d)", int(index));
    return record("PICPreset_GetPresetOfIndex", detail);
}

__attribute__((visibility("default"))) int32_t PICPreset_SetPresetOfIndex(void*, int32_t index, int32_t value)
{
    char detail[32];
    std::snprintf(detail, sizeof detail, "(%d,%d)", int(index), int(value));
    return record("PICPreset_SetPresetOfIndex", detail);
}

__attribute__((visibility("default"))) int32_t PIC_GetPrintSessionData(void*, int32_t*, void*, void*)
{
    return record("PIC_GetPrintSessionData");
}
}
