// The print sheet's Labelflash face over the print controller.
#include "print/LabelflashControllerDevice.h"

#include "print/CCDLabelFlashIODriver.h"
#include "print/CCDLabelFlashPrinting.h"
#include "print/CLlsp.h"

#include <limits>

namespace {
const QString userNameKey = QStringLiteral("User Name");
constexpr int tocHeaderLength = 4;
} // namespace

LabelflashControllerDevice::LabelflashControllerDevice()
    : LabelflashControllerDevice(CCDLabelFlashPrinting::sharedLableFlashController())
{
}

LabelflashControllerDevice::LabelflashControllerDevice(CCDLabelFlashPrinting& controller)
    : mController(controller)
{
}

QStringList LabelflashControllerDevice::driveNames()
{
    QStringList names;
    // A drive without the key adds an empty string, so the list keeps one entry per drive
    // reported.
    for (const QVariantMap& drive : mController.isLabelFlashDevicePrecent())
        names << drive.value(userNameKey).toString();
    return names;
}

bool LabelflashControllerDevice::unmountDisk()
{
    return mController.unmountDisk();
}

bool LabelflashControllerDevice::isBusy() const
{
    return mController.isProgressLaunching();
}

int LabelflashControllerDevice::selectDrive(int index)
{
    // A negative index, such as that of an empty selection, selects drive 0.
    return mController.selectLabelFlashDevice(index < 0 ? 0 : index);
}

bool LabelflashControllerDevice::isReady()
{
    return mController.isLabelFlashDeviceReady();
}

int LabelflashControllerDevice::currentProfile()
{
    const int profile = CLlsp::getLFDriveIO().GetConfiguration();
    // Negative results become 0, so callers see no negative profile.
    return profile < 0 ? 0 : profile;
}

double LabelflashControllerDevice::freeAreaInnerRadius(int profile)
{
    CCDLabelFlashIODriver& drive = CLlsp::getLFDriveIO();
    // The first read asks for the length with room for 4 bytes; the second uses the answer as its
    // own length. A length of 0 ends here without the second read.
    const unsigned length = drive.ReadTocLength(0, 0, tocHeaderLength, profile);
    if (!length)
        return 0.0;
    return drive.ReadToc(0, 0, int(length), profile);
}

bool LabelflashControllerDevice::readModePage()
{
    return mController.GetLLS().GetLLSPageInfomation();
}

QList<LabelflashSheetDevice::SpindleMode> LabelflashControllerDevice::spindleModes()
{
    const CLlsp& page = mController.GetLLS();
    QList<SpindleMode> modes;
    // Modes whose parameters cannot be read are left out, so the list may be shorter than the
    // page's mode number, and a list position equals the mode's index only if no earlier one was
    // dropped.
    for (int i = 0; i < page.GetSpindleModeNumber(); ++i) {
        SpindleMode mode;
        if (page.GetSpindleModeParam(i, &mode.rpm, &mode.speedFactor))
            modes.append(mode);
    }
    return modes;
}

int LabelflashControllerDevice::selectedSpindleMode()
{
    return int(mController.GetLLS().GetRotEncSelect());
}

double LabelflashControllerDevice::sledResolution()
{
    return mController.GetLLS().GetSledRes();
}

int LabelflashControllerDevice::defaultSledDivider()
{
    return int(mController.GetLLS().GetSledDiv_Def());
}

int LabelflashControllerDevice::modeOverwriteCount(int mode)
{
    // Tested before the cast, which would turn -1 into 65535.
    return mode < 0 ? 0 : int(mController.getOverWriteNum(static_cast<unsigned short>(mode)));
}

bool LabelflashControllerDevice::setSpeed(int mode)
{
    // Keeps the index within the page's mode records and makes the cast below lossless.
    if (mode < 0 || mode >= CLlsp::spindleModeRecords)
        return false;
    return mController.setLabelFlashSpeed(static_cast<unsigned short>(mode));
}

bool LabelflashControllerDevice::setOverwriteCount(int count)
{
    // The controller takes 16 bits: 70000 would wrap to 4464 if it were not refused here. A count
    // of 0 is refused too.
    if (count <= 0 || count > std::numeric_limits<unsigned short>::max())
        return false;
    return mController.setOverWriteNum(static_cast<unsigned short>(count));
}

void LabelflashControllerDevice::setInnerRadius(double millimetres)
{
    mController.setInnerRadius(millimetres);
}

void LabelflashControllerDevice::clear()
{
    // Goes straight to the drive driver that currentProfile() and freeAreaInnerRadius() also use,
    // not through the controller.
    CLlsp::getLFDriveIO().Clear();
}

bool LabelflashControllerDevice::burn(const CCBitmapImageRep& bitmap)
{
    // Checked before the image is set, so a print under way does not have its image replaced.
    if (mController.isProgressLaunching())
        return false;
    mController.setImage(&bitmap);
    // True from this method means the window was asked to show, with the image handed over first;
    // it says nothing of how the print ends.
    mController.showWindow();
    return true;
}
