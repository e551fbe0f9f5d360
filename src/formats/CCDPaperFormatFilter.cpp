// The paper selection panel's filters.
#include "formats/CCDPaperFormatFilter.h"

#include <QStringList>

namespace {

// The non-empty words of a search, split at every single space.
QStringList searchWords(const QString& search)
{
    QStringList words = search.split(QLatin1Char(' '));
    // Two spaces in a row leave an empty string between them. It has to go, because every text
    // contains the empty string and it would match any layout.
    words.removeAll(QString());
    return words;
}

// A word has to lie within a single field, but different words of one search may be found in
// different fields.
bool wordOccurs(const QString& word, const CCDPaperFormat& format)
{
    auto has = [&word](const QString& text) { return text.contains(word, Qt::CaseInsensitive); };
    if (has(format.idString()) || has(format.manufacturer()) || has(format.paperSizeString()))
        return true;
    for (const QString& model : format.printersArray())
        if (has(model))
            return true;
    return false;
}

// Kind 18 counts as a disc here, though CCDLabelSizeLimits::groupOfType() puts it in the
// BusinessCard group.
bool isDiscTag(int tag)
{
    switch (tag) {
    case 3:
    case 9:
    case 17:
    case 18:
    case 33:
    case 34:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CCDPaperFormatFilter::fromElementIndex(int tag, const CCDLabelFormat& label, const CCDPaperFormat& format)
{
    // Tested first because kAllElements is no disc tag and would fail for direct-to-disc layouts.
    if (tag == kAllElements)
        return true;
    if (format.directToDisc())
        return isDiscTag(tag);
    return tag == label.labelType();
}

bool CCDPaperFormatFilter::everyWordOccurs(const QString& search, const CCDPaperFormat& format)
{
    const QStringList words = searchWords(search);
    if (words.isEmpty())
        return false;
    for (const QString& word : words)
        if (!wordOccurs(word, format))
            return false;
    return true;
}

bool CCDPaperFormatFilter::anyWordOccurs(const QString& search, const CCDPaperFormat& format)
{
    for (const QString& word : searchWords(search))
        if (wordOccurs(word, format))
            return true;
    return false;
}

bool CCDPaperFormatFilter::passes(const CCDPaperFormat& format) const
{
    if (!manufacturer.isEmpty() && format.manufacturer() != manufacturer)
        return false;
    if (!paperSize.isEmpty() && format.paperSizeString() != paperSize)
        return false;
    // An empty search is no filter, but one made only of spaces is: it has no words, so
    // everyWordOccurs() returns false and no layout passes.
    if (search && !search->isEmpty() && !everyWordOccurs(*search, format))
        return false;
    // One matching label is enough. The tests above concern the whole layout, so they run once,
    // before the labels.
    for (const auto& label : format.labelArray())
        if (label && fromElementIndex(elementTag, *label, format))
            return true;
    return false;
}

QList<std::shared_ptr<CCDPaperFormat>> CCDPaperFormatFilter::filter(
    const QList<std::shared_ptr<CCDPaperFormat>>& formats) const
{
    QList<std::shared_ptr<CCDPaperFormat>> passed;
    // Null entries are left out; the result shares the layouts with the input list.
    for (const auto& format : formats)
        if (format && passes(*format))
            passed << format;
    return passed;
}
