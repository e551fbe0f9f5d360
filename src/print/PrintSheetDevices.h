#pragma once

// The disc-labelling devices the print sheet and the print flow use: the
// LightScribe and the Labelflash face. Until the controllers install their
// own, stand-ins without drives answer (no drive, nothing burned). Not
// owned; null puts the stand-in back. Main thread.

class LabelflashSheetDevice;
class LightScribeSheetDevice;

namespace PrintSheetDevices {

LightScribeSheetDevice& lightScribe();
void setLightScribe(LightScribeSheetDevice* device);
LabelflashSheetDevice& labelFlash();
void setLabelFlash(LabelflashSheetDevice* device);

// True when at least one LightScribe drive validates.
bool isLightScribeDevicePresent();
// True when a Labelflash drive is found; for the DiscT@2 element (type 29)
// the disc is unmounted first.
bool isLabelFlashDevicePresent(int documentType);

} // namespace PrintSheetDevices
