#pragma once

// What the print sheet and the print flow ask of the Labelflash side: the
// drives, the chosen drive's state and disc, its label-writing mode page
// (speeds and overwrite counts), and the burn of a label bitmap. The sheet
// talks to this face only, so it can be shown and tested without a drive;
// the Labelflash controller provides the real one over its drive driver
// and mode page, a test installs a fake.
//
// Every call runs on the main thread. Radii are millimetres.

#include <QList>
#include <QString>
#include <QStringList>

class CCBitmapImageRep;

class LabelflashSheetDevice {
public:
    // One spindle mode of the drive: rotation speed in revolutions per
    // minute and speed factor ("%04drpm/%.02fx" in the speed pop-up).
    struct SpindleMode {
        double rpm = 0.0;
        double speedFactor = 0.0;
    };

    virtual ~LabelflashSheetDevice() = default;

    // The "User Name" of every Labelflash drive found; empty when there is
    // none (the driver's list is then cleared).
    virtual QStringList driveNames() = 0;
    // Unmounts the DVD volumes of the Labelflash drives (before a DiscT@2
    // reading); false when an unmount failed.
    virtual bool unmountDisk() = 0;
    // True while a burn runs: no drive is selected then.
    virtual bool isBusy() const = 0;
    // Selects the drive at the index (a too large index selects the
    // last); the index selected.
    virtual int selectDrive(int index) = 0;
    // The selected drive answers TEST UNIT READY.
    virtual bool isReady() = 0;
    // The current profile of the disc in the selected drive (17 DVD-R,
    // 27 DVD+R), 0 when unknown.
    virtual int currentProfile() = 0;
    // The inner radius of the free DiscT@2 area of the recorded disc for
    // that profile; 0 or less for a blank or unfinalized disc.
    virtual double freeAreaInnerRadius(int profile) = 0;
    // Reads the drive's mode page; false when it cannot be read.
    virtual bool readModePage() = 0;
    // The spindle modes of the page read, those whose parameters can be
    // read, in mode order.
    virtual QList<SpindleMode> spindleModes() = 0;
    // The spindle mode the page read selects (its rotation-encoder
    // selection).
    virtual int selectedSpindleMode() { return 0; }
    // The page's sled resolution and default sled divider.
    virtual double sledResolution() = 0;
    virtual int defaultSledDivider() = 0;
    // The overwrite count the page gives a spindle mode.
    virtual int modeOverwriteCount(int mode) = 0;
    // Sets the speed (spindle mode) and sends the page; false on failure.
    virtual bool setSpeed(int mode) = 0;
    // Sets the overwrite count and sends the page; false on failure.
    virtual bool setOverwriteCount(int count) = 0;
    // The inner radius the next burn starts at.
    virtual void setInnerRadius(double millimetres) = 0;
    // Forgets the drives found.
    virtual void clear() = 0;
    // Hands the label bitmap over and starts the burn with its progress
    // window; false when the controller takes no bitmap now.
    virtual bool burn(const CCBitmapImageRep& bitmap) = 0;
};
