#pragma once

// The rules of the print sheet that need no window: the default bleeds, the
// bleed field's range by unit, the output resolution, the LightScribe
// options, the Labelflash overwrite count and speed titles, and the entries
// of the paper pop-up.

#include "print/LabelflashSheetDevice.h"

#include <QString>
#include <QStringList>

#include <optional>

class CCDPaperFormat;

namespace PrintSheetRules {

// The default bleed on plain paper, in points (5 mm).
constexpr float plainPaperBleed = 14.173228f;
// The default bleed of a layout, in points: half the smallest gap between
// its labels (gaps start at 5 points), 0 for no layout or a direct-to-disc
// layout.
float calculateBleedSizeWithPaperFormat(const CCDPaperFormat* format);

// The bleed field's step and maximum (minimum 0) and short unit name for a
// measurement unit; none for a unit without its own range.
struct BleedFieldRange {
    double step = 0.0;
    double maximum = 0.0;
    QString unitName;
};
std::optional<BleedFieldRange> bleedFieldRange(int units);

// The printed resolution of a typed one: 150 to 600.
constexpr int minimumResolution = 150;
constexpr int maximumResolution = 600;
int clampedResolution(int dpi);

// LightScribe label mode of a layout id: 0 full, 1 title, else 2 (content).
int lightScribeLabelMode(const QString& layoutId);
// LightScribe quality of the quality pop-up's index: 1 → 1, 2 → 0, else 2.
int lightScribeQuality(int contrastIndex);

// The overwrite count of a Labelflash burn: the drive's count for the
// speed, else the mode page's formula, then by quality tag (0 as is, 1
// × 2.5, 2 × 4, other tags 5).
int labelFlashOverwriteCount(LabelflashSheetDevice& device, int speedIndex, int qualityTag);
// "%04drpm/%.02fx" of a spindle mode ("7875rpm/47.25x").
QString spindleModeTitle(const LabelflashSheetDevice::SpindleMode& mode);

// The English entries the paper pop-up names (looked up in the localized
// strings).
inline const char* const usPlainEntry = "US Plain";
inline const char* const a4PlainEntry = "A4 Plain";
inline const char* const allFormatsEntry = "All Paper or CD Tray Formats...";
inline const char* const lightScribeFullEntry = "LightScribe Full Label";
inline const char* const lightScribeContentEntry = "LightScribe Content Label";
inline const char* const lightScribeTitleEntry = "LightScribe Title Label";
inline const char* const labelFlashFullEntry = "Labelflash Full Label";
inline const char* const discT2Entry = "DiscT@2 Label";
// The paper-size types of the plain entries.
constexpr int usLetterPaperSize = 1;
constexpr int a4PaperSize = 3;

// The paper pop-up's items for a media type, localized; an empty text
// stands for a separator.
QStringList paperPopupItems(int mediaType, const QStringList& recentIds);

// Whether a layout id names tattoo paper (printed mirrored).
bool isTattooLayout(const QString& layoutId);

} // namespace PrintSheetRules
