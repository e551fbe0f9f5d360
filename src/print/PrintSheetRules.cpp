// The print sheet's rules that need no window.
#include "print/PrintSheetRules.h"

#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "kernel/foundation/MeasurementUnits.h"
#include "platform/Localization.h"

#include <QObject>

#include <algorithm>
#include <cmath>

using Localization::text;

// Turns the print sheet's choices into the numbers and texts that printing and burning need:
// bleeds, resolution, burn options and pop-up entries. The functions keep no state between calls;
// the overwrite count also asks the device passed to it. Media types, quality tags and pop-up
// positions arrive as plain integers, and a value without a case of its own takes the default
// branch.
float PrintSheetRules::calculateBleedSizeWithPaperFormat(const CCDPaperFormat* format)
{
    if (!format || format->directToDisc())
        return 0.0f;
    float vertical = 5.0f;
    float horizontal = 5.0f;
    const auto& labels = format->labelArray();
    // Each pair is compared in both orders, so either label may be the lower or the right one. A
    // single label leaves both gaps at 5 and gives a bleed of 2.5.
    for (int a = 0; a < labels.size(); ++a) {
        for (int b = 0; b < labels.size(); ++b) {
            if (a == b || !labels[a] || !labels[b])
                continue;
            const CCDLabelFormat& A = *labels[a];
            const CCDLabelFormat& B = *labels[b];
            // Only a label lying wholly past A's edge counts. With A at y 10 and height 100, a B
            // at y 113 leaves a gap of 3, so the bleed is at most 1.5; touching labels give 0.
            if (B.y() >= A.y() + A.height())
                vertical = std::min(vertical, B.y() - (A.y() + A.height()));
            if (B.x() >= A.x() + A.width())
                horizontal = std::min(horizontal, B.x() - (A.x() + A.width()));
        }
    }
    return std::min(vertical, horizontal) / 2.0f;
}

std::optional<PrintSheetRules::BleedFieldRange> PrintSheetRules::bleedFieldRange(int units)
{
    switch (units) {
    case muMillimeters:
        return BleedFieldRange { 1.0, 100.0, nameOfMeasurementUnit(units, 1) };
    case muInches:
        return BleedFieldRange { 0.5, 3.9, nameOfMeasurementUnit(units, 1) };
    case muPoints:
        return BleedFieldRange { 5.0, 280.0, nameOfMeasurementUnit(units, 1) };
    default:
        return std::nullopt;
    }
}

int PrintSheetRules::clampedResolution(int dpi)
{
    return std::clamp(dpi, minimumResolution, maximumResolution);
}

int PrintSheetRules::lightScribeLabelMode(const QString& layoutId)
{
    if (layoutId == QLatin1String(lightScribeFullEntry))
        return 0;
    if (layoutId == QLatin1String(lightScribeTitleEntry))
        return 1;
    return 2;
}

int PrintSheetRules::lightScribeQuality(int contrastIndex)
{
    if (contrastIndex == 1)
        return 1;
    if (contrastIndex == 2)
        return 0;
    return 2;
}

int PrintSheetRules::labelFlashOverwriteCount(LabelflashSheetDevice& device, int speedIndex, int qualityTag)
{
    // The cast keeps the low 16 bits of the answer; 0 means that the formula below has to supply
    // the count.
    int n = uint16_t(device.modeOverwriteCount(speedIndex));
    if (n == 0) {
        const auto modes = device.spindleModes();
        const int divider = device.defaultSledDivider();
        // An index outside the modes or a zero divider leaves the count at 0, which also avoids
        // the division by zero.
        if (speedIndex >= 0 && speedIndex < modes.size() && divider != 0)
            n = int(std::trunc(device.sledResolution() * 5.0 * modes[speedIndex].rpm / divider / 33000.0));
    }
    switch (qualityTag) {
    case 0:
        return n;
    case 1:
        // The fraction is dropped: a count of 5 gives 12.
        return int(std::trunc(n * 2.5));
    case 2:
        return n * 4;
    default:
        return 5;
    }
}

QString PrintSheetRules::spindleModeTitle(const LabelflashSheetDevice::SpindleMode& mode)
{
    return QString::asprintf("%04drpm/%.02fx", int(mode.rpm), mode.speedFactor);
}

QStringList PrintSheetRules::paperPopupItems(int mediaType, const QStringList& recentIds)
{
    QStringList items;
    switch (mediaType) {
    case 2:
        items << text(lightScribeFullEntry) << text(lightScribeContentEntry) << text(lightScribeTitleEntry);
        break;
    case 3:
        items << text(labelFlashFullEntry) << text(discT2Entry);
        break;
    case 0:
        items << text(usPlainEntry) << text(a4PlainEntry);
        // Without recent layouts this separator is left out, as the one before the closing entry
        // would follow it directly.
        if (!recentIds.isEmpty())
            items << QString() << recentIds;
        break;
    default:
        items << recentIds;
        break;
    }
    items << QString() << text(allFormatsEntry);
    return items;
}

bool PrintSheetRules::isTattooLayout(const QString& layoutId)
{
    return layoutId.contains(QLatin1String("Tattoos"), Qt::CaseInsensitive);
}
