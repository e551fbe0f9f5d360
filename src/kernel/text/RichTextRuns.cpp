/*
 * Splits text into paragraphs, converts alignments both ways, and reads or writes attributes over
 * ranges of a storage or string. Ranges from paragraphRanges can be handed to setParagraphSpacing,
 * which reads one style per paragraph at its start. Nothing here keeps state between calls;
 * changes go into the storage or target the caller passes.
 */
#include "kernel/text/RichTextRuns.h"

#include "kernel/text/TextStorage.h"

#include <map>

namespace RichTextRuns {

std::vector<Range> paragraphRanges(const QString& text, Range range)
{
    // A bare insertion point must still meet a paragraph. With "ab\ncd" and the range (3, 0), the
    // wanted span becomes 3 to 4, which misses the paragraph (0, 3) and meets (3, 2).
    const Range wanted { range.location, std::max<qsizetype>(range.length, 1) };
    std::vector<Range> found;
    Range last { 0, 0 };
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r' && text[end] != QChar(0x2029))
            ++end;
        if (end < text.size())
            ++end;
        last = { start, end - start };
        if (std::max(start, wanted.location) < std::min(end, wanted.end()))
            found.push_back(last);
        start = end;
    }
    // An insertion point behind the last character meets nothing: for "ab\n" and (3, 0) the result
    // is the last paragraph, (0, 3).
    if (found.empty())
        found.push_back(last);
    return found;
}

ParagraphStyle::Alignment getNSTextAlignment(textAlignment alignment)
{
    // The bits are tested in turn, so with several set right wins over centre and centre over
    // justified.
    if (alignment & taRight)
        return ParagraphStyle::RightAlignment;
    if (alignment & taCenter)
        return ParagraphStyle::CenterAlignment;
    if (alignment & taJustified)
        return ParagraphStyle::JustifiedAlignment;
    return ParagraphStyle::LeftAlignment;
}

textAlignment getTextAlignment(ParagraphStyle::Alignment alignment)
{
    switch (alignment) {
    case ParagraphStyle::RightAlignment:
        return taRight;
    case ParagraphStyle::CenterAlignment:
        return taCenter;
    case ParagraphStyle::JustifiedAlignment:
        return taJustified;
    default:
        return taLeft;
    }
}

void setParagraphSpacing(TextStorage& storage, const std::vector<Range>& paragraphs, int type, float value)
{
    // One bracket around the loop gives the storage's delegate a single notice instead of one per
    // paragraph.
    storage.beginEditing();
    for (const Range& paragraph : paragraphs) {
        ParagraphStyle style = storage.attributesAt(paragraph.location).paragraphStyle.value_or(ParagraphStyle());
        if (type == 0)
            style.lineSpacing = value;
        else if (type == 1)
            style.paragraphSpacingBefore = value;
        else if (type == 2)
            style.paragraphSpacing = value;
        AttributeSet attributes;
        attributes.paragraphStyle = style;
        storage.addAttributes(attributes, paragraph);
    }
    storage.endEditing();
}

float paragraphSpacing(const TextStorage& storage, qsizetype index, int type)
{
    if (index < 0 || index >= storage.length())
        return 0.0f;
    const std::optional<ParagraphStyle>& style = storage.attributesAt(index).paragraphStyle;
    if (!style)
        return 0.0f;
    return float(type == 0 ? style->lineSpacing
            : type == 1    ? style->paragraphSpacingBefore
            : type == 2    ? style->paragraphSpacing
                           : 0.0);
}

void copyFieldStyles(const AttributedString& source, AttributedString* target, bool skipListMarkers)
{
    if (!target || target->isEmpty() || source.isEmpty())
        return;
    const QString defaultKey = QStringLiteral("Default Attributes Key");
    std::map<QString, AttributeSet> styles;
    for (const AttributedString::Run& run : source.runs()) {
        if (skipListMarkers && run.attributes.textList)
            continue;
        const QString key
            = run.attributes.textTag ? QString::asprintf("%d", run.attributes.textTag->tag()) : defaultKey;
        // emplace keeps the first entry, so the first run of a field decides its style and later
        // runs of the same field are ignored.
        styles.emplace(key, run.attributes);
    }
    if (styles.empty())
        return;
    // Keys sort as strings, so the style of "10" would be borrowed before that of "9". Its tag is
    // dropped so that the fallback does not mark other runs as that field.
    if (!styles.count(defaultKey)) {
        AttributeSet fallback = styles.begin()->second;
        fallback.textTag.reset();
        styles.emplace(defaultKey, fallback);
    }
    if (target->attributesAt(0).paragraphStyle)
        target->removeAttribute(AttributeSet::paragraphStyleAttributeName, { 0, target->length() });
    // A copy, because addAttributes changes the target while the loop goes over its runs.
    const std::vector<AttributedString::Run> runs = target->runs();
    for (const AttributedString::Run& run : runs) {
        auto it = run.attributes.textTag ? styles.find(QString::asprintf("%d", run.attributes.textTag->tag()))
                                         : styles.end();
        if (it == styles.end())
            it = styles.find(defaultKey);
        target->addAttributes(it->second, run.range);
    }
}

} // namespace RichTextRuns
