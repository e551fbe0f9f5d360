/*
 * Loads the table of page sizes from XML on first request and answers size lookups by type or by
 * id from it. Both lookups go through sharedPageSizeFormats(), which fills or reuses the one list
 * held in table(), and scan it in file order. A lookup without a table or a match falls back to
 * kLetter.
 */
#include "formats/CCDPageSizeFormats.h"

#include "formats/FormatsXml.h"

#include <QDebug>

#include <optional>

namespace {

// An empty optional means "not loaded". A loaded list without entries is something else: it is
// kept and not read again.
std::optional<QList<CCDPageSizeFormat>>& table()
{
    static std::optional<QList<CCDPageSizeFormat>> list;
    return list;
}

const NSSize kLetter = {612.0f, 792.0f};

} // namespace

// The pointer leads into the static table and dangles once releaseSharedPageSizeFormats() has run,
// so callers must not keep it.
const QList<CCDPageSizeFormat>* CCDPageSizeFormats::sharedPageSizeFormats()
{
    if (table())
        return &*table();
    const FormatsXmlResource xml = loadFormatsXml(QStringLiteral("TL_PageSizes"));
    if (xml.status == FormatsXmlStatus::Unreadable)
        qWarning("Format XML was not found");
    if (xml.status != FormatsXmlStatus::Loaded)
        return nullptr;
    QList<CCDPageSizeFormat> entries;
    for (const QDomElement& element : formatsXmlChildElements(xml.root)) {
        if (!element.hasChildNodes())
            continue;
        // A field missing from the XML keeps the entry's default: Letter, 612 × 792.
        CCDPageSizeFormat entry;
        for (const QDomElement& field : formatsXmlChildElements(element)) {
            QString text;
            if (!formatsXmlText(field, &text))
                continue;
            if (formatsXmlNameIs(field, "ID")) {
                entry.setId(text);
                // An id that is no known keyword gets the type pstCustom, so
                // getSizeByPaperSize(pstCustom) can return the size of such an entry.
                entry.setPaperSize(getPaperSizeTypeForXmlString(text));
            } else if (formatsXmlNameIs(field, "Width")) {
                entry.setWidth(formatsXmlLength(text));
            } else if (formatsXmlNameIs(field, "Height")) {
                entry.setHeight(formatsXmlLength(text));
            }
        }
        entries.append(entry);
    }
    table() = std::move(entries);
    return &*table();
}

void CCDPageSizeFormats::releaseSharedPageSizeFormats()
{
    table().reset();
}

int CCDPageSizeFormats::getPaperSizeTypeForXmlString(const QString& keyword)
{
    static const struct {
        const char* keyword;
        int type;
    } kKeywords[] = {
        {"Custom", pstCustom},
        {"Other", pstCustom},
        {"Letter", pstLetter},
        {"NA-Letter", pstLetter},
        {"A3", pstA3},
        {"A4", pstA4},
        {"A4-Long", pstA4Long},
        {"A5", pstA5},
        {"Canon CD Tray", pstCanonCDTray},
        {"HP CD Tray", pstHPCDTray},
        {"Primera CD Tray", pstPrimeraCDTray},
        {"Microboards CD Tray", pstMicroboardsCDTray},
        {"DYMO DiscPainter CD Tray", pstDymoDiscPainterCDTray},
        {"CD/DVD Tattoo", pstCDDVDTattoo},
        {"Tabloid", pstTabloid},
    };
    // The comparison is exact and case-sensitive: "a4" gives pstCustom, not pstA4.
    for (const auto& k : kKeywords)
        if (keyword == QLatin1String(k.keyword))
            return k.type;
    return pstCustom;
}

NSSize CCDPageSizeFormats::getSizeByPaperSize(int type)
{
    if (const QList<CCDPageSizeFormat>* entries = sharedPageSizeFormats())
        for (const CCDPageSizeFormat& entry : *entries)
            if (entry.getPaperSize() == type)
                return {entry.getWidth(), entry.getHeight()};
    return kLetter;
}

NSSize CCDPageSizeFormats::getSizeById(const QString& id)
{
    // A null QString compares equal to an empty one, so without this test it would match an entry
    // that has no id.
    if (id.isNull())
        return kLetter;
    if (const QList<CCDPageSizeFormat>* entries = sharedPageSizeFormats())
        for (const CCDPageSizeFormat& entry : *entries)
            if (entry.getId() == id)
                return {entry.getWidth(), entry.getHeight()};
    return kLetter;
}
