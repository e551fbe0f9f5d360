/*
 * Answers questions about paper layouts with small PaperFormatSummary values instead of the
 * layouts themselves. The lookups fetch a layout from CCDPaperFormats and reduce it with
 * summaryOf(). A summary carries the id and a custom flag, and mailDescriptionOfPaperFormat() uses
 * these two to find the layout again, so the flag must name the collection the id belongs to.
 */
#include "formats/CCDPaperFormatLookup.h"

#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormats.h"
#include "formats/CCDPaperRecentList.h"
#include "kernel/foundation/UserDefaults.h"

#include <QStringList>

namespace {
std::optional<PaperFormatSummary> summary(const std::shared_ptr<CCDPaperFormat>& format, bool custom)
{
    if (!format)
        return std::nullopt;
    return CCDPaperFormatLookup::summaryOf(*format, custom);
}

// The text form of a mail-report dictionary: one "key = value" line per
// entry, nested dictionaries and lists indented below their key.
void describe(const QVariant& value, const QString& indent, QStringList& lines)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, not insertion order, so a custom page size is printed
        // as "CustomPageSize =" with the indented "Height" line before "Width".
        for (auto it = map.begin(); it != map.end(); ++it) {
            const int type = it.value().typeId();
            if (type == QMetaType::QVariantMap || type == QMetaType::QVariantList) {
                lines << indent + it.key() + QStringLiteral(" =");
                describe(it.value(), indent + QStringLiteral("    "), lines);
            } else {
                lines << indent + it.key() + QStringLiteral(" = ") + it.value().toString();
            }
        }
    } else if (value.typeId() == QMetaType::QVariantList) {
        // Items get the list's own indent, since the caller has already deepened it; nothing is
        // printed between two items.
        for (const QVariant& item : value.toList())
            describe(item, indent, lines);
    } else {
        lines << indent + value.toString();
    }
}
} // namespace

CCDPaperFormatLookup* CCDPaperFormatLookup::getShared()
{
    static CCDPaperFormatLookup lookup;
    return &lookup;
}

PaperFormatSummary CCDPaperFormatLookup::summaryOf(const CCDPaperFormat& format, bool custom)
{
    PaperFormatSummary s;
    s.idString = format.idString();
    s.custom = custom;
    // One type per label, in label order with duplicates kept.
    for (const auto& label : format.labelArray())
        if (label)
            s.labelTypes << label->labelType();
    return s;
}

std::optional<PaperFormatSummary> CCDPaperFormatLookup::paperFormatByDesignElementType(int type) const
{
    const auto format = CCDPaperFormats::getShared()->paperFormatByDesignElementType(type);
    if (!format)
        return std::nullopt;
    // The layout may come from either collection, so the flag is worked out by comparing pointers.
    // Only the very object in the custom list counts; a copy with the same id does not.
    bool custom = false;
    for (const auto& c : CCDPaperFormats::sharedCustomFormats())
        custom = custom || c == format;
    return summaryOf(*format, custom);
}

std::optional<PaperFormatSummary> CCDPaperFormatLookup::paperFormatById(const QString& id) const
{
    return summary(CCDPaperFormats::getShared()->paperFormatByIdOrNil(id), false);
}

std::optional<PaperFormatSummary> CCDPaperFormatLookup::customFormatByID(const QString& id) const
{
    return summary(CCDPaperFormats::customFormatByID(id), true);
}

QStringList CCDPaperFormatLookup::recentArrayWithMediaType(int mediaType) const
{
    // Media type 0 means neither direct-to-disc nor LightScribe, 1 direct-to-disc and 2
    // LightScribe. A layout that is both is listed under 1 and under 2.
    if (mediaType < 0 || mediaType > 2)
        return {};
    QStringList result;
    for (const QString& id : UserDefaults::stringListForKey(CCDPaperRecentList::defaultsKey)) {
        // An id that no longer resolves is left out of the result, but the stored list is not
        // changed.
        const auto format = CCDPaperRecentList::resolve(id);
        if (!format)
            continue;
        const bool fits = mediaType == 1 ? format->directToDisc()
            : mediaType == 2             ? format->isLightScribe()
                                         : !format->directToDisc() && !format->isLightScribe();
        if (fits)
            result << id;
    }
    return result;
}

QString CCDPaperFormatLookup::mailDescriptionOfPaperFormat(const PaperFormatSummary& format) const
{
    // The layout is looked up anew, so the text shows its present state, and it is empty if the id
    // is no longer found.
    auto found = format.custom ? CCDPaperFormats::customFormatByID(format.idString)
                               : CCDPaperFormats::getShared()->paperFormatByIdOrNil(format.idString);
    if (!found)
        return {};
    QStringList lines;
    describe(CCDPaperFormat::dictionaryForMailFromPaperFormat(found.get()), QString(), lines);
    return lines.join(QLatin1Char('\n'));
}
