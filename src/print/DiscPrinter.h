#pragma once

// A LightScribe drive of the host library. Each member calls its entry
// point and raises LSException for a status other than 1; a missing entry
// point is skipped (an empty name, a null session, a zeroed media record).
// Copies share the drive; the last one to go destroys it. Used by one
// thread at a time.

#include "print/DiscPrintSession.h"
#include "print/HeldHandle.h"

#include <QString>

namespace LightScribe {

class DiscPrinter {
public:
    // Wraps the handle in a new holder (count 1).
    explicit DiscPrinter(void* handle);

    void Validate();
    void OpenDriveTray();
    void CloseDriveTray();
    void UnlockDriveTray();
    // The name up to its first zero byte, or the whole buffer when none
    // ends it; empty for a size of 0 or over 64 KiB.
    QString GetPrinterDisplayName();
    QString GetPrinterVendorName();
    QString GetPrinterProductName();
    DiscPrintSession OpenPrintSession();
    LS_CurrentMedia GetCurrentMedia(LS_MediaOptimizationLevel level);

    // The media record's version: the 16-bit signed value at byte 8.
    static int mediaVersion(const LS_CurrentMedia& media);

    void Release() { mHandle.Release(); }
    void* handle() const { return mHandle.handle(); }
    const HandleHolder<DiscPrinterDestructor>* holder() const { return mHandle.holder(); }

private:
    QString name(LS_DiscPrinter_GetNameSize_t size, LS_DiscPrinter_GetName_t fetch);
    void tray(LS_DiscPrinter_Tray_t move);

    HeldHandle<DiscPrinterDestructor> mHandle;
};

} // namespace LightScribe
