/*
 * Stands in for the drives so that the print sheet can be tested without hardware. A test fills in
 * the answer fields first, then runs the sheet, whose questions are answered from them, and
 * afterwards reads the counters and stored values that the sheet's commands left. The two structs
 * share no state, and the burn methods do no more than count and record.
 */
#pragma once

// A Labelflash face for the print sheet's tests: its drives, disc and mode
// page are fields; it records what the sheet set.

#include "print/LabelflashSheetDevice.h"
#include "print/LightScribeSheetDevice.h"

#include <QSize>

struct FakeLabelflash : LabelflashSheetDevice {
    QStringList drives;
    bool busy = false;
    bool ready = true;
    int profile = 27;
    double radius = 40.0;
    bool modePage = true;
    QList<SpindleMode> modes { { 7875.0, 47.25 }, { 225.0, 22.5 } };
    double sledRes = 0.0;
    int sledDiv = 1;
    // Matched to the modes by position: mode 0 answers 3 and mode 1 answers 0.
    QList<int> overwrite { 3, 0 };
    // The speed the page selects.
    int pageSpeed = 0;
    // Recorded.
    int selected = -1;
    int unmounts = 0;
    int clears = 0;
    int speed = -1;
    int overwriteSet = -1;
    double innerRadius = -1.0;
    int burns = 0;
    QSize burntSize;

    QStringList driveNames() override { return drives; }
    bool unmountDisk() override
    {
        ++unmounts;
        return true;
    }
    bool isBusy() const override { return busy; }
    // The assignment's value is returned, so the index is both recorded and reported as selected.
    int selectDrive(int index) override { return selected = index; }
    bool isReady() override { return ready; }
    int currentProfile() override { return profile; }
    double freeAreaInnerRadius(int) override { return radius; }
    bool readModePage() override { return modePage; }
    QList<SpindleMode> spindleModes() override { return modes; }
    int selectedSpindleMode() override { return pageSpeed; }
    double sledResolution() override { return sledRes; }
    int defaultSledDivider() override { return sledDiv; }
    // An index outside the list, such as -1 or 2 with the default values, answers 0 instead of
    // reading past the end.
    int modeOverwriteCount(int mode) override { return mode >= 0 && mode < overwrite.size() ? overwrite[mode] : 0; }
    bool setSpeed(int mode) override
    {
        speed = mode;
        return true;
    }
    bool setOverwriteCount(int count) override
    {
        overwriteSet = count;
        return true;
    }
    void setInnerRadius(double millimetres) override { innerRadius = millimetres; }
    void clear() override { ++clears; }
    bool burn(const CCBitmapImageRep& bitmap) override;
};

struct FakeLightScribe : LightScribeSheetDevice {
    QStringList drives;
    int diagnostics = 0;
    int burns = 0;
    LightScribePrintOptions options;
    QSize burntSize;

    QStringList driveNames() override { return drives; }
    void runDiagnostic(int) override { ++diagnostics; }
    bool burn(const LightScribePrintOptions& o, const CCBitmapImageRep& bitmap) override;
};
