#pragma once

// The print sheet's LightScribe face over the host library and the
// LightScribe controllers: the drives that validate, the diagnostic of one
// drive and the burn of a label. The shell installs it once the library is
// loaded.

#include "print/LightScribeSheetDevice.h"

#include <functional>

namespace LightScribe {
class DiscPrinter;
}

class LightScribeControllerDevice : public LightScribeSheetDevice {
public:
    // The display names of the drives that validate (a drive raising is
    // skipped); empty when the library is not loaded, the print manager
    // cannot be made or the drives cannot be counted.
    QStringList driveNames() override;
    // None when the print manager cannot be made.
    std::optional<QStringList> listDrives() override;
    // True when at least one drive validates.
    bool isDevicePresent() override;
    // The diagnostic window, run modally over the active window.
    void runDiagnostic(int driveIndex) override;
    bool burn(const LightScribePrintOptions& options, const CCBitmapImageRep& bitmap) override;

private:
    // What listing the drives came to.
    enum class Listing { Listed, NoLibrary, NoManager, NotCounted };
    // Hands each drive of a new print manager to the visitor (a drive
    // raising is skipped).
    static Listing forEachDrive(const std::function<void(LightScribe::DiscPrinter&)>& visit);
};
