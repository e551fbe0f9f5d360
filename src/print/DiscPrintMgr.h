#pragma once

// A LightScribe print manager: its user creates it, enumerates the drives
// through it and destroys it (at the latest when it goes). A drive taken
// from it stays usable after it is destroyed.

#include "print/EnumDiscPrinters.h"

namespace LightScribe {

class DiscPrintMgr {
public:
    DiscPrintMgr() = default;
    ~DiscPrintMgr() { Destroy(); }
    DiscPrintMgr(const DiscPrintMgr&) = delete;
    DiscPrintMgr& operator=(const DiscPrintMgr&) = delete;

    // Creates the manager; the library's status, 559 when it lacks
    // "LS_DiscPrintMgr_Create".
    LSError Create();
    // Destroys what a creation gave (nothing when it gave no handle).
    void Destroy();
    // The drives; raises LSException for a status other than 1.
    LightScribe::EnumDiscPrinters EnumDiscPrinters();

private:
    void* mHandle = nullptr;
};

// Opens the drive at the index of a new manager's enumeration and destroys
// the manager. Raises LSException with the manager's status when it cannot
// be created, or with the status of a failed enumeration.
DiscPrinter CreatePrinter(int index);

} // namespace LightScribe
