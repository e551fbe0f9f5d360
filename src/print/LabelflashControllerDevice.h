#pragma once

// The print sheet's Labelflash face over the real print controller, its
// drive driver and the label-writing page.

#include "print/LabelflashSheetDevice.h"

class CCDLabelFlashPrinting;

class LabelflashControllerDevice : public LabelflashSheetDevice {
public:
    // Over the shared controller unless another is given.
    LabelflashControllerDevice();
    explicit LabelflashControllerDevice(CCDLabelFlashPrinting& controller);

    QStringList driveNames() override;
    bool unmountDisk() override;
    bool isBusy() const override;
    int selectDrive(int index) override;
    bool isReady() override;
    int currentProfile() override;
    // READ TOC length (format 0, track 0, 4 bytes), then the radius; 0 when
    // the length cannot be read.
    double freeAreaInnerRadius(int profile) override;
    bool readModePage() override;
    QList<SpindleMode> spindleModes() override;
    int selectedSpindleMode() override;
    double sledResolution() override;
    int defaultSledDivider() override;
    int modeOverwriteCount(int mode) override;
    bool setSpeed(int mode) override;
    bool setOverwriteCount(int count) override;
    void setInnerRadius(double millimetres) override;
    void clear() override;
    bool burn(const CCBitmapImageRep& bitmap) override;

private:
    CCDLabelFlashPrinting& mController;
};
