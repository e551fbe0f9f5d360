// The disc-labelling devices of the print sheet and their stand-ins.
#include "print/PrintSheetDevices.h"

#include "kernel/foundation/KernelTypes.h"
#include "print/LabelflashSheetDevice.h"
#include "print/LightScribeSheetDevice.h"

namespace {

class NoLightScribe : public LightScribeSheetDevice {
public:
    QStringList driveNames() override { return {}; }
    void runDiagnostic(int) override { }
    bool burn(const LightScribePrintOptions&, const CCBitmapImageRep&) override { return false; }
};

class NoLabelflash : public LabelflashSheetDevice {
public:
    QStringList driveNames() override { return {}; }
    // Unlike burn() and the setters this reports success: without a drive there is no disc left to
    // unmount.
    bool unmountDisk() override { return true; }
    bool isBusy() const override { return false; }
    int selectDrive(int) override { return 0; }
    bool isReady() override { return false; }
    int currentProfile() override { return 0; }
    double freeAreaInnerRadius(int) override { return 0.0; }
    bool readModePage() override { return false; }
    QList<SpindleMode> spindleModes() override { return {}; }
    double sledResolution() override { return 0.0; }
    int defaultSledDivider() override { return 0; }
    int modeOverwriteCount(int) override { return 0; }
    bool setSpeed(int) override { return false; }
    bool setOverwriteCount(int) override { return false; }
    void setInnerRadius(double) override { }
    void clear() override { }
    bool burn(const CCBitmapImageRep&) override { return false; }
};

NoLightScribe gNoLightScribe;
NoLabelflash gNoLabelflash;
// Not owned: an installed device has to outlive its use, or be replaced with null first, since the
// accessors dereference it.
LightScribeSheetDevice* gLightScribe = nullptr;
LabelflashSheetDevice* gLabelflash = nullptr;

} // namespace

LightScribeSheetDevice& PrintSheetDevices::lightScribe()
{
    return gLightScribe ? *gLightScribe : gNoLightScribe;
}

void PrintSheetDevices::setLightScribe(LightScribeSheetDevice* device)
{
    gLightScribe = device;
}

LabelflashSheetDevice& PrintSheetDevices::labelFlash()
{
    return gLabelflash ? *gLabelflash : gNoLabelflash;
}

void PrintSheetDevices::setLabelFlash(LabelflashSheetDevice* device)
{
    gLabelflash = device;
}

bool PrintSheetDevices::isLightScribeDevicePresent()
{
    return lightScribe().isDevicePresent();
}

bool PrintSheetDevices::isLabelFlashDevicePresent(int documentType)
{
    LabelflashSheetDevice& device = labelFlash();
    // The unmount comes before the drives are listed. Its result is ignored; the drive list alone
    // decides.
    if (documentType == dtDiscT2)
        device.unmountDisk();
    return !device.driveNames().isEmpty();
}
