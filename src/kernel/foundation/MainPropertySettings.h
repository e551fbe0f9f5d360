#pragma once

// The application-wide settings of the Preferences: each one's user-defaults
// key and the value it has while the user has stored none. The Preferences
// controller registers these defaults and reads and writes every setting;
// the kernel view reads the snapping and foreground settings itself. Both
// take key and default from here, so they always agree.

#include <QString>
#include <QVariantMap>

// One setting: its key (verbatim) and its default.
template <typename T> struct MainPropertySetting {
    const char* key;
    T defaultValue;

    // The key as a user-defaults name.
    QString name() const { return QString::fromLatin1(key); }
};

inline constexpr MainPropertySetting<bool> kAutoFillSetting { "FTAutoFill", true };
// Dragged objects snap to the others and to the guidelines.
inline constexpr MainPropertySetting<bool> kSnapSetting { "FTSnap", true };
inline constexpr MainPropertySetting<bool> kVectorPrintingSetting { "FTVectorPrinting", true };
inline constexpr MainPropertySetting<bool> kIgnorePrinterPageSizeSetting { "FTIgnorePrinterPageSize", false };
inline constexpr MainPropertySetting<bool> kAssistantStartSetting { "FTAssistantStart", true };
// The selected row of the name-order choice.
inline constexpr MainPropertySetting<int> kOrderFirstNameSetting { "FTOrderFirstName", 0 };
// While the background layer is edited, the foreground is drawn half
// transparent over it.
inline constexpr MainPropertySetting<bool> kShowForegroundObjectsSetting { "FTShowForegroundObjects", false };
// Dots per inch; stored as a float.
inline constexpr MainPropertySetting<double> kPrintResolutionSetting { "FTPrintResolution", 300.0 };
// Open documents are backed up every kAutoSaveDelayValueSetting seconds.
inline constexpr MainPropertySetting<bool> kAutoSaveDelaySetting { "TLAutoSaveDelay", true };
inline constexpr MainPropertySetting<int> kAutoSaveDelayValueSetting { "TLAutoSaveDelayValue", 600 };
inline constexpr MainPropertySetting<bool> kAppleScriptImportSetting { "FTAppleScriptImport", false };

// The eleven settings above, each key with its default.
QVariantMap mainPropertyDefaults();

// Whether the hint shown before a collage goes into a design is still due
// (the hint registers it; the Preferences do not show it).
inline constexpr MainPropertySetting<bool> kShowCollageDialogSetting { "FTShowCollageDialogAtStartUp", true };
