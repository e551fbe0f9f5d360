#pragma once

// What the print sheet and the print flow ask of the LightScribe side: the
// drives that validate, the diagnostic of one drive and the burn of a label
// bitmap with the sheet's options. The sheet talks to this face only; the
// LightScribe controller provides the real one over the host library, a
// test installs a fake. Main thread.

#include <QStringList>

#include <optional>

#include <cstdint>

class CCBitmapImageRep;

// The five options of a LightScribe burn, in the order the controller
// takes them.
struct LightScribePrintOptions {
    int32_t driveIndex = 0;
    // 0 full, 1 title, 2 content label.
    int32_t labelMode = 0;
    int32_t quality = 0;
    int32_t optimizationLevel = 0;
    int32_t copiesNumber = 1;
};

class LightScribeSheetDevice {
public:
    virtual ~LightScribeSheetDevice() = default;
    // The display names of the drives that validate, in enumeration order;
    // empty when the host library is missing or finds none.
    virtual QStringList driveNames() = 0;
    // The same for the printers pop-up; none (rather than an empty list)
    // when the host library could not make its print manager, which the
    // sheet does not report.
    virtual std::optional<QStringList> listDrives() { return driveNames(); }
    // Whether at least one drive validates (the print flow's probe).
    virtual bool isDevicePresent() { return !driveNames().isEmpty(); }
    // Runs the drive diagnostic of the drive at the index.
    virtual void runDiagnostic(int driveIndex) = 0;
    // Takes the options and the bitmap and starts the burn with its
    // progress window; false when the controller takes no bitmap now.
    virtual bool burn(const LightScribePrintOptions& options, const CCBitmapImageRep& bitmap) = 0;
};
