#pragma once

// The CD-tray set-up of Epson printers that print on discs (ids holding
// "R800" or "R1800"): the page set-up of a print info for a tray layout,
// and the print settings of a CD-tray print (the driver's tray preset
// through the maker's preset library, and the CD slot of the queue).

#include "print/PrinterCatalog.h"

#include <QString>

#include <functional>

class CCDPaperFormat;
class CCDPrintInfo;

namespace EpsonDirectPrinting {

// The layout maker that selects the page set-up.
inline const QString trayMaker = QStringLiteral("Epson (CD Tray)");
// The paper names of the two models.
inline const QString r800PaperName = QStringLiteral("A4 (Manual Feed)");
inline const QString r1800PaperName = QStringLiteral("A4 (CD/DVD)");
// The CD slot's page: its size key and size (points) as the drivers list it.
inline const QString cdSlotPageKey = QStringLiteral("CD5Inch");
constexpr double cdSlotPageSide = 329.0;
// The job option that feeds from the CD slot.
inline const QString inputSlotOption = QStringLiteral("InputSlot");
inline const QString cdSlotValue = QStringLiteral("CD");
// The print info's key of the paper name.
inline const QString paperNameKey = QStringLiteral("PaperName");
// The user's print presets file under the home folder, and its keys.
inline const QString presetsFile = QStringLiteral("Library/Preferences/com.apple.print.custompresets.plist");
inline const QString lastPresetKey = QStringLiteral("com.apple.print.lastPresetPref");
inline const QString standardPreset = QStringLiteral("Standard");
inline const QString presetSettingsKey = QStringLiteral("com.apple.print.preset.settings");
inline const QString presetMediaKey = QStringLiteral("EPSON.PrintModule.Setting.MeID");

// Whether an id names one of the tray models (any letter case).
bool isTrayPrinterId(const QString& id);

// Selects a printer by name in a pop-up.
using PopUpSelector = std::function<void(const QString& printerName)>;

// The page set-up of a direct-to-disc "Epson (CD Tray)" layout: the named
// printer (else the print info's, else the first R800, else R1800 of the
// list) must be a tray model; then, with a name or `pageSizeFlag`, the
// paper becomes the layout's page; without a name the printer becomes the
// print info's (selected in the pop-up when given); the paper name is set
// by model. Nothing changes otherwise.
void setEpsonDirectPrintingPageSetup(CCDPrintInfo& printInfo, const CCDPaperFormat* format,
    const QString& printerName, const PopUpSelector& popUp, bool pageSizeFlag, const QList<PrinterEntry>& printers);
// The same over the system's printers.
void setEpsonDirectPrintingPageSetup(CCDPrintInfo& printInfo, const CCDPaperFormat* format,
    const QString& printerName, const PopUpSelector& popUp, bool pageSizeFlag);

// The print settings of a CD-tray print, applied to a copy of the print
// info before printing: the user's last preset set back to "Standard"
// (unless its media is 26 or 76: then nothing at all), the maker's preset
// library called when one is set up and the printer named, and, when the
// printer's queue offers the CD slot, the job option "InputSlot=CD" with
// the slot's page and the disc's centre at the page's centre.
void setEpsonDirectPrintingSettings(CCDPrintInfo& printInfo, const CCDPaperFormat* format);

// The two steps on their own (the presets file under `home`, the library
// at `libraryPath`). The presets step answers false when the media stops
// everything.
bool applyPresetsFile(const QString& home);
void callPresetLibrary(const QString& libraryPath, const QString& printerId);

} // namespace EpsonDirectPrinting
