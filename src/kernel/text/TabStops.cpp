// Tab stops fitted to the columns of tab-separated text, and back to the
// default stops.

#include "kernel/text/TabStops.h"

#include "kernel/foundation/AttributedString.h"
#include "kernel/text/LayoutManager.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>

namespace {

// The drawn width of the characters of the range, each run in its font
// (the tab that ends a cell draws nothing).
double drawnWidth(const AttributedString& text, qsizetype from, qsizetype to)
{
    double width = 0;
    qsizetype at = from;
    while (at < to) {
        AttributedString::Range run;
        const AttributeSet& attributes = text.attributesAt(at, &run);
        const qsizetype end = std::min(to, std::max(run.end(), at + 1));
        QString part = text.string().mid(at, end - at);
        part.remove(QLatin1Char('\t'));
        width += QFontMetricsF(LayoutManager::layoutFont(attributes)).horizontalAdvance(part);
        at = end;
    }
    return width;
}

ParagraphStyle firstStyle(const AttributedString& text)
{
    if (text.isEmpty())
        return ParagraphStyle();
    const auto& style = text.attributesAt(0).paragraphStyle;
    return style ? *style : ParagraphStyle();
}

void applyStyle(AttributedString* text, const ParagraphStyle& style)
{
    text->removeAttribute(AttributeSet::paragraphStyleAttributeName, { 0, text->length() });
    AttributeSet attributes;
    attributes.paragraphStyle = style;
    text->addAttributes(attributes, { 0, text->length() });
}

} // namespace

void adjustTabstopsForString(AttributedString* text)
{
    if (!text)
        return;
    ParagraphStyle style = firstStyle(*text);
    std::array<double, kMaximumTabColumns> sums {};
    int columns = 0;
    const QString& string = text->string();
    // A final line break ends the last line; it starts none.
    qsizetype lineStart = 0;
    while (lineStart < string.size()) {
        qsizetype lineEnd = string.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = string.size();
        // The columns of the last line are the ones that get stops.
        columns = 0;
        qsizetype cellStart = lineStart;
        for (qsizetype i = lineStart; i < lineEnd && columns < kMaximumTabColumns; ++i) {
            if (string.at(i) != QLatin1Char('\t'))
                continue;
            sums[columns] = std::max(sums[columns], drawnWidth(*text, cellStart, i + 1) + 1);
            ++columns;
            cellStart = i + 1;
        }
        lineStart = lineEnd + 1;
    }
    for (int i = 1; i < columns; ++i)
        sums[i] += sums[i - 1];
    QList<ParagraphStyle::TextTab>& stops = style.tabStops;
    for (int i = 0; i < columns; ++i) {
        qsizetype at = 0;
        while (at < stops.size() && stops.at(at).location < sums[i]) {
            if (i == 0 || stops.at(at).location > sums[i - 1])
                stops.removeAt(at);
            else
                ++at;
        }
        ParagraphStyle::TextTab stop;
        stop.location = sums[i];
        stops.insert(at, stop);
    }
    applyStyle(text, style);
}

void defaultTabstopsForString(AttributedString* text)
{
    if (!text)
        return;
    ParagraphStyle style = firstStyle(*text);
    style.tabStops = ParagraphStyle::defaultTabStops();
    applyStyle(text, style);
}
