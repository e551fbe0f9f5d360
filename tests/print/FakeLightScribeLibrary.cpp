// A fake of the LightScribe host library for the tests: it exports the 37
// "LS_" entry points with C linkage, and control functions ("fake_ls_…")
// that a test reaches through its own dlopen of the same file. The test
// scripts the drives (names, validation), the statuses of the entry points
// (a persistent one and a queue of one-time ones each), the disc's media
// version, what a print reports through the callbacks, and whether a print
// holds until aborted; the fake records every call, the arguments and
// bytes of the last print, and the handles it gave out and got back.
// Built a second time without "LS_DiscPrintMgr_Create".

#include "print/LightScribeTypes.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps the names unmangled for dlsym, and default visibility keeps them exported even
// in a build that hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The reported size is held apart from the bytes, so a test can make the two disagree. A status of
// 1 means success throughout the fake.
struct Name {
    std::string bytes;
    uint32_t reportedSize = 0;
    LSError fetchStatus = 1;
};

struct Drive {
    Name names[3]; // display, vendor, product
    LSError validate = 1;
};

enum Kind { managerKind, enumKind, printerKind, sessionKind };

// What callers hold as void pointers. Handles that belong to no drive, the manager's and the
// enumeration's, carry -1.
struct Handle {
    Kind kind;
    int drive;
};

// Holds copies of the header and bits, because the caller's buffers need not outlast the print
// call.
struct PrintRecord {
    int imageType, labelMode, drawOptions, quality, level;
    unsigned long headerSize, bitsSize;
    std::vector<unsigned char> header, bits;
};

struct State {
    // Guards the fields below: a print or a media read may run in one thread while the test
    // changes the script from another. It is not recursive, so a function that holds it must not
    // call one that locks it.
    std::mutex mutex;
    std::vector<Drive> drives;
    std::map<std::string, LSError> statuses;
    std::map<std::string, std::deque<LSError>> queued;
    std::vector<std::string> calls;
    // The handles made and not yet destroyed; its size is how a test finds a leak.
    std::set<Handle*> live;
    const void* lastDestroyed = nullptr;
    int16_t mediaVersion = 0;
    std::vector<long> prepare, label;
    long estimate = -1;
    bool hold = false;
    bool holdMedia = false;
    int prints = 0;
    PrintRecord print {};
    LS_PrintCallbacks callbacks {};
};

// One object for the whole loaded library, made at first use, so the program's calls and the
// test's control calls meet in the same state.
State& state()
{
    static State s;
    return s;
}

using Lock = std::lock_guard<std::mutex>;

// The status an entry point answers now (its next queued one, else its
// persistent one, else 1); the call is logged. Called with the lock held.
LSError answer(const std::string& entry, const std::string& call)
{
    State& s = state();
    // Logged before the status is chosen, so calls scripted to fail appear as well.
    s.calls.push_back(call);
    auto queued = s.queued.find(entry);
    // A used-up queue stays in the map, hence the test for empty. With 5 and 6 queued and a
    // persistent 7, the answers are 5, 6, 7, 7 and so on.
    if (queued != s.queued.end() && !queued->second.empty()) {
        const LSError status = queued->second.front();
        queued->second.pop_front();
        return status;
    }
    auto found = s.statuses.find(entry);
    return found == s.statuses.end() ? 1 : found->second;
}

// Needs the lock held by the caller. The handle then belongs to whoever receives it, and destroy()
// deletes it.
void* make(Kind kind, int drive)
{
    auto* handle = new Handle { kind, drive };
    state().live.insert(handle);
    return handle;
}

// A null handle gives -1, which the range checks of the callers turn away.
int driveOf(void* handle)
{
    return handle ? static_cast<Handle*>(handle)->drive : -1;
}

// For a handle of drive 0 and the call "Validate" this gives "Validate 0", the form in which a
// test finds it in the log.
std::string withDrive(const char* call, void* handle)
{
    return std::string(call) + " " + std::to_string(driveOf(handle));
}

// Does not ask answer(), so a destroy cannot be scripted to fail. It clears the caller's variable
// after deleting, so a second destroy through that variable is logged but deletes nothing.
LSError destroy(void** address, const char* call)
{
    Lock lock(state().mutex);
    state().calls.push_back(call);
    if (!address || !*address)
        return 1;
    auto* handle = static_cast<Handle*>(*address);
    // The address is kept for comparison after the delete, never to be followed.
    state().lastDestroyed = handle;
    state().live.erase(handle);
    delete handle;
    *address = nullptr;
    return 1;
}

LSError nameSize(void* printer, int which, uint32_t* size, const char* call)
{
    Lock lock(state().mutex);
    const LSError status = answer(call, withDrive(call, printer));
    const int d = driveOf(printer);
    // On a failure or an unknown drive the caller's size is left untouched, so the value it had
    // before the call remains.
    if (status == 1 && d >= 0 && d < int(state().drives.size()))
        *size = state().drives[d].names[which].reportedSize;
    return status;
}

LSError name(void* printer, int which, char* buffer, const char* call)
{
    Lock lock(state().mutex);
    const LSError status = answer(call, withDrive(call, printer));
    const int d = driveOf(printer);
    if (d < 0 || d >= int(state().drives.size()))
        return status;
    const Name& n = state().drives[d].names[which];
    // Copies the shorter of the two lengths and adds no ending zero. A name of 5 bytes reported as
    // 6 fills 5, and one reported as 3 fills 3. The copy is made whatever the status.
    std::memcpy(buffer, n.bytes.data(), std::min<size_t>(n.bytes.size(), n.reportedSize));
    // A status scripted for the whole entry point goes before the name's own fetch status, which
    // counts when that one is 1.
    return status == 1 ? n.fetchStatus : status;
}

LSError driveCall(void* printer, const char* call)
{
    Lock lock(state().mutex);
    return answer(call, withDrive(call, printer));
}

} // namespace

// ---- The entry points ----

FAKE_EXPORT void LS_GetUpdateShellCommandSize() { }
FAKE_EXPORT void LS_GetUpdateShellCommand() { }

FAKE_EXPORT LSError LS_DiscPrinter_GetPrinterProductNameSize(void* p, uint32_t* size)
{
    return nameSize(p, 2, size, "ProductNameSize");
}
FAKE_EXPORT LSError LS_DiscPrinter_GetPrinterProductName(void* p, char* buffer)
{
    return name(p, 2, buffer, "ProductName");
}
FAKE_EXPORT LSError LS_DiscPrinter_GetPrinterVendorNameSize(void* p, uint32_t* size)
{
    return nameSize(p, 1, size, "VendorNameSize");
}
FAKE_EXPORT LSError LS_DiscPrinter_GetPrinterVendorName(void* p, char* buffer)
{
    return name(p, 1, buffer, "VendorName");
}
FAKE_EXPORT LSError LS_DiscPrinter_GetPrinterDisplayNameSize(void* p, uint32_t* size)
{
    return nameSize(p, 0, size, "DisplayNameSize");
}
FAKE_EXPORT LSError LS_DiscPrinter_GetPrinterDisplayName(void* p, char* buffer)
{
    return name(p, 0, buffer, "DisplayName");
}
// The functions with empty bodies just have to be found when the library's symbols are looked up;
// a call to one leaves no trace in the log.
FAKE_EXPORT void LS_DiscPrinter_GetPrinterPathSize() { }
FAKE_EXPORT void LS_DiscPrinter_GetPrinterPath() { }
FAKE_EXPORT void LS_DiscPrinter_GetPrinterCapabilities() { }
FAKE_EXPORT void LS_DiscPrinter_GetDriveInnerRadius() { }
FAKE_EXPORT void LS_DiscPrinter_GetDriveOuterRadius() { }
FAKE_EXPORT void LS_DiscPrinter_GetLabelRegionOuterRadius() { }
FAKE_EXPORT void LS_DiscPrinter_GetLabelRegionInnerRadius() { }
FAKE_EXPORT LSError LS_DiscPrinter_OpenDriveTray(void* p)
{
    return driveCall(p, "OpenTray");
}
FAKE_EXPORT LSError LS_DiscPrinter_CloseDriveTray(void* p)
{
    return driveCall(p, "CloseTray");
}
FAKE_EXPORT void LS_DiscPrinter_LockDriveTray() { }
FAKE_EXPORT LSError LS_DiscPrinter_UnlockDriveTray(void* p)
{
    return driveCall(p, "UnlockTray");
}
FAKE_EXPORT void LS_DiscPrinter_AddExclusiveUse() { }
FAKE_EXPORT void LS_DiscPrinter_ReleaseExclusiveUse() { }
FAKE_EXPORT LSError LS_DiscPrinter_Destroy(void** p)
{
    return destroy(p, "DestroyPrinter");
}
FAKE_EXPORT LSError LS_DiscPrinter_OpenPrintSession(void* p, void** session)
{
    Lock lock(state().mutex);
    const LSError status = answer("OpenSession", withDrive("OpenSession", p));
    // The session inherits the printer's drive, so the later session calls are logged with the
    // right number. On failure the caller's pointer is not written.
    if (status == 1)
        *session = make(sessionKind, driveOf(p));
    return status;
}
FAKE_EXPORT LSError LS_DiscPrinter_Validate(void* p)
{
    Lock lock(state().mutex);
    const LSError status = answer("Validate", withDrive("Validate", p));
    const int d = driveOf(p);
    // A status set for "Validate" applies to all drives and comes first; when it is 1, the drive's
    // own result decides, which lets one drive fail among valid ones.
    if (status == 1 && d >= 0 && d < int(state().drives.size()))
        return state().drives[d].validate;
    return status;
}
FAKE_EXPORT LSError LS_DiscPrinter_GetCurrentMedia(void* p, LS_MediaOptimizationLevel level, LS_CurrentMedia* media)
{
    // The lock is taken anew for each look at the flag and is free during the sleep, otherwise
    // fake_ls_hold_media could not get in to end the wait. The call is logged after the wait, so
    // it is missing from the log while held.
    for (;;) {
        {
            Lock lock(state().mutex);
            if (!state().holdMedia)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Lock lock(state().mutex);
    const LSError status = answer("Media", withDrive("Media", p) + " level " + std::to_string(level));
    // The filler makes a read at a wrong place show up as a value that is not zero. The version
    // then goes in as 16 bits at byte 8, even when the status is a failure.
    std::memset(media->bytes, 0xEE, sizeof media->bytes);
    std::memcpy(media->bytes + 8, &state().mediaVersion, sizeof state().mediaVersion);
    return status;
}
FAKE_EXPORT void LS_DiscPrinter_GetPrintResolution() { }

#ifndef FAKE_LS_WITHOUT_CREATE
FAKE_EXPORT LSError LS_DiscPrintMgr_Create(void** manager)
{
    Lock lock(state().mutex);
    const LSError status = answer("Create", "Create");
    if (status == 1)
        *manager = make(managerKind, -1);
    return status;
}
#endif
FAKE_EXPORT LSError LS_DiscPrintMgr_Destroy(void** manager)
{
    return destroy(manager, "DestroyManager");
}
FAKE_EXPORT LSError LS_DiscPrintMgr_EnumDiscPrinters(void*, void** enumeration)
{
    Lock lock(state().mutex);
    const LSError status = answer("Enumerate", "Enumerate");
    if (status == 1)
        *enumeration = make(enumKind, -1);
    return status;
}
FAKE_EXPORT LSError LS_DiscPrintSession_PrintDisc(void* session, LS_ImageType imageType, LS_LabelMode labelMode,
    LS_DrawOptions drawOptions, LS_PrintQuality quality, LS_MediaOptimizationLevel level, void* header,
    unsigned long headerSize, void* bits, unsigned long bitsSize)
{
    // The script and callbacks are copied under the lock and used after it is released. The
    // callbacks run the program's code, and one that reached the fake again would deadlock on a
    // held mutex.
    LS_PrintCallbacks callbacks;
    std::vector<long> prepare, label;
    long estimate;
    LSError status;
    {
        Lock lock(state().mutex);
        State& s = state();
        // The status is fixed here but returned at the end: a print scripted to fail is still
        // counted and recorded and still runs through its reports.
        status = answer("PrintDisc", withDrive("PrintDisc", session));
        ++s.prints;
        const auto* h = static_cast<const unsigned char*>(header);
        const auto* b = static_cast<const unsigned char*>(bits);
        s.print = { imageType, labelMode, drawOptions, quality, level, headerSize, bitsSize,
            std::vector<unsigned char>(h, h + headerSize), std::vector<unsigned char>(b, b + bitsSize) };
        callbacks = s.callbacks;
        prepare = s.prepare;
        label = s.label;
        estimate = s.estimate;
    }
    // Without an abort callback the answer is no, so a held print then waits for the hold to be
    // lifted.
    const auto aborted = [&] { return callbacks.AbortLabel && callbacks.AbortLabel(); };
    // Testing i + 1 drops an odd value at the end: five values give two reports.
    for (size_t i = 0; i + 1 < prepare.size(); i += 2)
        if (callbacks.ReportPrepareProgress)
            callbacks.ReportPrepareProgress(prepare[i], prepare[i + 1]);
    // An estimate of 0 is still reported. If the callback answers true the print ends here with
    // 537 and ReportFinished is not called.
    if (estimate >= 0 && callbacks.ReportLabelTimeEstimate && callbacks.ReportLabelTimeEstimate(estimate))
        return 537;
    for (size_t i = 0; i + 1 < label.size(); i += 2) {
        if (callbacks.ReportLabelProgress)
            callbacks.ReportLabelProgress(label[i], label[i + 1]);
        // Asked after each label report, not during preparation. If the answer turns true after
        // the second of three pairs, the third is not reported.
        if (aborted())
            return 537;
    }
    // Reached when the script has run out, so a test can see all the reports and then abort. The
    // hold ends through fake_ls_hold or the abort query, and the lock is free while waiting.
    for (;;) {
        {
            Lock lock(state().mutex);
            if (!state().hold)
                break;
        }
        if (aborted())
            return 537;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An aborted print has already returned, so this reports the scripted status of prints that
    // ran to the end.
    if (callbacks.ReportFinished)
        callbacks.ReportFinished(status);
    return status;
}
FAKE_EXPORT void LS_DiscPrintSession_PrintPreview() { }
FAKE_EXPORT LSError LS_DiscPrintSession_SetProgressCallback(void* session, LS_PrintCallbacks* callbacks)
{
    Lock lock(state().mutex);
    const LSError status = answer("SetCallbacks", withDrive("SetCallbacks", session));
    // Stored once for the whole fake, not for the session, and also when the status is a failure.
    // A null pointer leaves the earlier callbacks in place.
    if (callbacks)
        state().callbacks = *callbacks;
    return status;
}
FAKE_EXPORT void LS_DiscPrintSession_SetSavePrintFile() { }
FAKE_EXPORT LSError LS_DiscPrintSession_Destroy(void** session)
{
    return destroy(session, "DestroySession");
}
FAKE_EXPORT LSError LS_EnumDiscPrinters_Count(void*, int32_t* count)
{
    Lock lock(state().mutex);
    const LSError status = answer("Count", "Count");
    if (status == 1)
        *count = int32_t(state().drives.size());
    return status;
}
FAKE_EXPORT LSError LS_EnumDiscPrinters_Item(void*, unsigned long index, void** printer)
{
    Lock lock(state().mutex);
    const LSError status = answer("Item", "Item " + std::to_string(index));
    // The index is not compared with the drive list here; for a handle past its end, the name and
    // validation calls find no drive and skip its data.
    if (status == 1)
        *printer = make(printerKind, int(index));
    return status;
}
FAKE_EXPORT LSError LS_EnumDiscPrinters_Destroy(void** enumeration)
{
    return destroy(enumeration, "DestroyEnumeration");
}

// ---- Control ----

FAKE_EXPORT void fake_ls_reset()
{
    Lock lock(state().mutex);
    State& s = state();
    // The live handles are not cleared, because their holders will still destroy them. They go on
    // counting, so a test that looks for leaks has to allow for handles left from before the
    // reset.
    s.drives.clear();
    s.statuses.clear();
    s.queued.clear();
    s.calls.clear();
    s.lastDestroyed = nullptr;
    s.mediaVersion = 0;
    s.prepare.clear();
    s.label.clear();
    s.estimate = -1;
    s.hold = false;
    s.holdMedia = false;
    s.prints = 0;
    s.print = {};
    s.callbacks = {};
}

// A drive with its three names (each reported with its size, zero
// included) and the status its validation answers.
FAKE_EXPORT void fake_ls_add_drive(const char* display, const char* vendor, const char* product, int validate)
{
    Lock lock(state().mutex);
    Drive drive;
    const char* names[] = { display, vendor, product };
    // For "ABC" the reported size is 4, so the program has room for the ending zero while the fake
    // copies 3 bytes.
    for (int i = 0; i < 3; ++i)
        drive.names[i] = { std::string(names[i]), uint32_t(std::strlen(names[i]) + 1), 1 };
    drive.validate = validate;
    state().drives.push_back(drive);
}

// The bytes of one name of a drive (0 display, 1 vendor, 2 product), the
// size reported for it and the status of its fetch.
FAKE_EXPORT void fake_ls_set_name(int drive, int which, const char* bytes, int length, unsigned size, int fetchStatus)
{
    Lock lock(state().mutex);
    // The drive must have been added before, as at() throws for an index outside the list; the
    // name's number must lie from 0 to 2.
    state().drives.at(size_t(drive)).names[which] = { std::string(bytes, size_t(length)), size, fetchStatus };
}

FAKE_EXPORT void fake_ls_set_status(const char* entry, int status)
{
    Lock lock(state().mutex);
    state().statuses[entry] = status;
}

FAKE_EXPORT void fake_ls_push_status(const char* entry, int status)
{
    // Several pushes for one entry are answered in the order they were made, ahead of the status
    // set by fake_ls_set_status.
    Lock lock(state().mutex);
    state().queued[entry].push_back(status);
}

FAKE_EXPORT void fake_ls_set_media_version(int version)
{
    Lock lock(state().mutex);
    state().mediaVersion = int16_t(version);
}

// What a print reports: preparation pairs (current, total), the time
// estimate (below 0: none), label pairs.
FAKE_EXPORT void fake_ls_set_script(const long* prepare, int prepareValues, long estimate, const long* label, int labelValues)
{
    Lock lock(state().mutex);
    // The values are copied, so the caller's arrays may go away. A print that has already begun
    // works on its own copy and is not affected.
    state().prepare.assign(prepare, prepare + prepareValues);
    state().estimate = estimate;
    state().label.assign(label, label + labelValues);
}

// While held, a print polls the abort query until it answers true.
FAKE_EXPORT void fake_ls_hold(int held)
{
    Lock lock(state().mutex);
    state().hold = held != 0;
}

// While held, reading the disc's media waits.
FAKE_EXPORT void fake_ls_hold_media(int held)
{
    Lock lock(state().mutex);
    state().holdMedia = held != 0;
}

// The calls so far, one a line.
FAKE_EXPORT int fake_ls_calls(char* buffer, int size)
{
    Lock lock(state().mutex);
    // Answers the full length whatever the buffer holds, so a call with a null buffer asks for the
    // size. "Create" and "Count" give 13 bytes with their line ends; no ending zero is written.
    std::string all;
    for (const std::string& call : state().calls)
        all += call + "\n";
    const int length = int(all.size());
    if (buffer && size > 0)
        std::memcpy(buffer, all.data(), size_t(std::min(length, size)));
    return length;
}

FAKE_EXPORT int fake_ls_prints()
{
    Lock lock(state().mutex);
    return state().prints;
}

// The last print's integers: image type, label mode, draw options,
// quality, level, header size, bits size.
FAKE_EXPORT void fake_ls_print_arguments(long* values)
{
    Lock lock(state().mutex);
    const PrintRecord& p = state().print;
    // The order is the one the test side reads by position, and the buffer must have room for
    // seven longs, since no size is passed.
    const long all[] = { p.imageType, p.labelMode, p.drawOptions, p.quality, p.level, long(p.headerSize),
        long(p.bitsSize) };
    std::memcpy(values, all, sizeof all);
}

// The last print's header (which 0) or bits (1), as many as fit; the
// number it holds.
FAKE_EXPORT long fake_ls_print_bytes(int which, unsigned char* buffer, long size)
{
    Lock lock(state().mutex);
    const std::vector<unsigned char>& bytes = which == 0 ? state().print.header : state().print.bits;
    if (buffer && size > 0)
        std::memcpy(buffer, bytes.data(), size_t(std::min<long>(long(bytes.size()), size)));
    // The full number is returned even when less was copied, so a caller can ask with a null
    // buffer first.
    return long(bytes.size());
}

// A drive handle as the enumeration would give it (for holder tests).
FAKE_EXPORT void* fake_ls_new_drive_handle(int drive)
{
    Lock lock(state().mutex);
    // No enumeration is needed and nothing is logged, but the handle counts as live and has to be
    // destroyed like others.
    return make(printerKind, drive);
}

FAKE_EXPORT int fake_ls_live_handles()
{
    Lock lock(state().mutex);
    return int(state().live.size());
}

FAKE_EXPORT const void* fake_ls_last_destroyed()
{
    Lock lock(state().mutex);
    return state().lastDestroyed;
}
