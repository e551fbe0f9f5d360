#pragma once

// The user defaults and settings of printing, each key named once here with
// its default where it has one.

#include <QString>

namespace PrintSettings {

// PrintMediaType of the last print sheet (0 when absent).
inline const QString mediaTypeKey = QStringLiteral("FTMediaType");
// The user's bleed in points.
inline const QString customBleedsKey = QStringLiteral("FTCustomBleeds");
// The output resolution of rendered designs; the field shows 300 without it.
inline const QString customDPIKey = QStringLiteral("FTCustomDPI");
constexpr int defaultDPI = 300;
// Index of the LightScribe quality pop-up (1 when absent).
inline const QString contrastLevelKey = QStringLiteral("ContrastLevel");
constexpr int defaultContrastLevel = 1;
// Tag of the Labelflash quality item, restored as item index (1 when absent).
inline const QString labelFlashPrintQualityKey = QStringLiteral("FTLFPrintQuality");
constexpr int defaultLabelFlashPrintQuality = 1;
// Whether the CD-tray printing hint is still to be shown (true when absent).
inline const QString showPrintingDialogKey = QStringLiteral("FTShowPrintingDialogAtStartUp");
// The printer maker's preset library (a shared library path); empty: the
// preset step is skipped.
inline const QString epsonPresetLibraryKey = QStringLiteral("TLEpsonPresetLibraryPath");
// The printer maker's direct-print software page (path "/easyprint"); empty:
// no address, the hint's button disabled.
inline const QString epsonDirectPrintAddressKey = QStringLiteral("TLEpsonDirectPrintAddress");
// The LightScribe host-software download page (path "/downloadSection/mac");
// empty: the alert names no address.
inline const QString lightScribeHostSoftwareAddressKey = QStringLiteral("TLLightScribeHostSoftwareAddress");
// The LightScribe host library: a path, or a name the loader searches for.
inline const QString lightScribeLibraryPathKey = QStringLiteral("TLLightScribeLibraryPath");
inline const QString defaultLightScribeLibraryPath = QStringLiteral("liblightscribe.so.1");
// The setting, or the default when absent or empty.
QString lightScribeLibraryPath();

// The setting's text, empty when absent.
QString stringSetting(const QString& key);

} // namespace PrintSettings
