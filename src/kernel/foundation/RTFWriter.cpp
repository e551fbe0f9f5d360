/*
 * Turns an attributed string into one RTF byte string. write() builds the body first, because
 * characterWords() fills the font and colour lists through fontIndex() and colorIndex() as it
 * meets each run. The header with the finished tables is then put in front. mState remembers the
 * character properties last written, so a run gives only the words that differ from the run before
 * it, and the runs must be handled in text order.
 */
#include "kernel/foundation/RTFWriter.h"

#include "kernel/foundation/PlatformFontNames.h"

#include <cmath>

namespace {

// Twentieths of a point: 12.5 gives 250. NaN and infinity give 0, and the clamp keeps the cast
// within the range of int.
int twips(double points)
{
    const double t = std::round(points * 20.0);
    return std::isfinite(t) ? int(std::clamp(t, -1.0e9, 1.0e9)) : 0;
}

// Adds no delimiter after the number, so the caller must follow it with something that cannot be
// read as a further digit: a backslash, a semicolon or a space.
QByteArray word(const char* name, int value)
{
    return QByteArray(name) + QByteArray::number(value);
}

int component255(double c)
{
    return int(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
}

int component100000(double c)
{
    return int(std::lround(std::clamp(c, 0.0, 1.0) * 100000.0));
}

} // namespace

// The position in mFonts is the number written after \f, so entries may only be appended while a
// string is being written.
int RTFWriter::fontIndex(const QFont& font)
{
    const QString name = platformFontName(font);
    qsizetype index = mFonts.indexOf(name);
    if (index < 0) {
        mFonts.append(name);
        index = mFonts.size() - 1;
    }
    return int(index);
}

// Colours are compared in RGB form, so one colour given in two colour models shares an entry.
// Alpha takes part in the comparison, so a translucent red and an opaque red get two entries.
int RTFWriter::colorIndex(const QColor& color)
{
    const QColor rgb = color.toRgb();
    for (qsizetype i = 0; i < mColors.size(); ++i)
        if (mColors[i] == rgb)
            return int(i) + 1;
    mColors.append(rgb);
    return int(mColors.size()); // entry 0 is the automatic colour
}

QByteArray RTFWriter::paragraphWords(const ParagraphStyle& style) const
{
    // \pard returns the paragraph to its defaults, which is why the properties below are written
    // only where they differ from those.
    QByteArray out("\\pard");
    for (const ParagraphStyle::TextTab& tab : style.tabStops) {
        if (tab.type == ParagraphStyle::TextTab::RightTab)
            out += "\\tqr";
        else if (tab.type == ParagraphStyle::TextTab::CenterTab)
            out += "\\tqc";
        else if (tab.type == ParagraphStyle::TextTab::DecimalTab)
            out += "\\tqdec";
        // The alignment word has to come before the \tx it applies to; a tab of another type gets
        // \tx alone.
        out += word("\\tx", twips(tab.location));
    }
    if (style.headIndent != 0.0)
        out += word("\\li", twips(style.headIndent));
    // RTF counts the first line from the left indent, not from the margin: a head indent of 36 and
    // a first line indent of 18 give \li720\fi-360.
    if (style.firstLineHeadIndent != style.headIndent)
        out += word("\\fi", twips(style.firstLineHeadIndent - style.headIndent));
    // Only a negative tail indent, measured back from the right margin, has a word here: -36 gives
    // \ri720. Zero and positive values write nothing.
    if (style.tailIndent < 0.0)
        out += word("\\ri", twips(-style.tailIndent));
    if (style.paragraphSpacingBefore != 0.0)
        out += word("\\sb", twips(style.paragraphSpacingBefore));
    if (style.paragraphSpacing != 0.0)
        out += word("\\sa", twips(style.paragraphSpacing));
    // With \slmult1 the value counts 240ths of a single line, so a multiple of 1.5 gives \sl360.
    if (style.lineHeightMultiple != 0.0)
        out += word("\\sl", int(std::lround(std::clamp(style.lineHeightMultiple, 0.0, 1000.0) * 240.0))) + "\\slmult1";
    if (style.lineSpacing != 0.0)
        out += word("\\slleading", twips(style.lineSpacing));
    if (style.minimumLineHeight != 0.0)
        out += word("\\slminimum", twips(style.minimumLineHeight));
    if (style.maximumLineHeight != 0.0)
        out += word("\\slmaximum", twips(style.maximumLineHeight));
    switch (style.alignment) {
    case ParagraphStyle::RightAlignment:
        out += "\\qr";
        break;
    case ParagraphStyle::CenterAlignment:
        out += "\\qc";
        break;
    case ParagraphStyle::JustifiedAlignment:
        out += "\\qj";
        break;
    case ParagraphStyle::NaturalAlignment:
        out += "\\ql\\qnatural";
        break;
    default:
        out += "\\ql";
        break;
    }
    // The newline ends the last control word and is not itself text in RTF.
    return out + "\\pardirnatural\n";
}

// Builds the complete state for the run, then writes the words that differ from mState. After
// write() resets mState, its font and size are -1, so the first run states both even when they are
// 0 and 24.
QByteArray RTFWriter::characterWords(const AttributeSet& a)
{
    CharacterState next;
    if (a.font) {
        next.font = fontIndex(*a.font);
        // A font sized in pixels reports a point size of -1, and is written as 12 points.
        const double size = a.font->pointSizeF() > 0 ? a.font->pointSizeF() : 12.0;
        next.halfPoints = int(std::lround(std::clamp(size, 0.5, 16000.0) * 2.0));
        next.bold = a.font->weight() >= QFont::DemiBold;
        next.italic = a.font->style() != QFont::StyleNormal;
    } else {
        next.font = 0;
        next.halfPoints = 24;
    }
    next.foreground = a.foregroundColor ? colorIndex(*a.foregroundColor) : 0;
    next.background = a.backgroundColor ? colorIndex(*a.backgroundColor) : 0;
    next.underline = a.underlineStyle.value_or(0);
    next.kern = a.kern.value_or(0.0);
    next.baseline = a.baselineOffset.value_or(0.0);

    QByteArray out;
    if (next.font != mState.font)
        out += word("\\f", next.font);
    if (next.halfPoints != mState.halfPoints)
        out += word("\\fs", next.halfPoints);
    if (next.bold != mState.bold)
        out += next.bold ? "\\b" : "\\b0";
    if (next.italic != mState.italic)
        out += next.italic ? "\\i" : "\\i0";
    if (next.foreground != mState.foreground)
        out += word("\\cf", next.foreground);
    if (next.background != mState.background)
        out += word("\\cb", next.background);
    if (next.underline != mState.underline) {
        // Only the low byte chooses the word, though the comparison above uses the whole value.
        const int style = next.underline & 0xFF;
        out += style == 0 ? "\\ulnone" : style == 2 ? "\\ulth" : style == 9 ? "\\uldb" : "\\ul";
    }
    // The same distance in quarter points and in twips: a kern of 1.5 gives \expnd6\expndtw30.
    if (next.kern != mState.kern)
        out += word("\\expnd", int(std::lround(std::clamp(next.kern, -1.0e6, 1.0e6) * 4.0)))
            + word("\\expndtw", twips(next.kern));
    if (next.baseline != mState.baseline) {
        const double halfPoints = std::clamp(next.baseline, -1.0e6, 1.0e6) * 2.0;
        // RTF counts the offset in whole half points.
        out += next.baseline < 0 ? word("\\dn", int(std::lround(-halfPoints))) : word("\\up", int(std::lround(halfPoints)));
    }
    mState = next;
    // The space ends the last control word; without it the text "7" after \fs24 would be read as
    // \fs247. When nothing changed no space is added, since it would count as text.
    return out.isEmpty() ? out : out + ' ';
}

QByteArray RTFWriter::escaped(QChar c)
{
    const ushort u = c.unicode();
    switch (u) {
    case '\\':
        return "\\\\";
    case '{':
        return "\\{";
    case '}':
        return "\\}";
    case '\n':
        return "\\\n";
    case '\t':
        return "\\tab ";
    case 0x2028:
        return "\\line ";
    default:
        break;
    }
    if (u >= 0x20 && u < 0x80)
        return QByteArray(1, char(u));
    // Signed 16-bit values, as RTF readers expect.
    return word("\\u", u > 32767 ? int(u) - 65536 : int(u)) + ' ';
}

QByteArray RTFWriter::write(const AttributedString& string)
{
    // Clears what an earlier call left, so that one writer can be used for several strings.
    mFonts.clear();
    mColors.clear();
    mState = CharacterState();

    QByteArray body;
    const QString& text = string.string();
    std::optional<ParagraphStyle> paragraph;
    // Writes paragraph words only when the style differs from the last one written; the first call
    // always writes, as nothing is remembered yet.
    auto paragraphAt = [&](qsizetype index) {
        const ParagraphStyle style = string.attributesAt(index).paragraphStyle.value_or(ParagraphStyle());
        if (!paragraph || *paragraph != style) {
            body += paragraphWords(style);
            paragraph = style;
        }
    };
    // An empty string still gets the words of its paragraph style.
    if (string.isEmpty())
        paragraphAt(0);
    for (const AttributedString::Run& run : string.runs()) {
        // A run may begin inside a paragraph, and then keeps the paragraph words already written.
        // The style is taken at the first character of each paragraph.
        const qsizetype start = run.range.location;
        if (start == 0 || text.at(start - 1) == QLatin1Char('\n'))
            paragraphAt(start);
        body += characterWords(run.attributes);
        // In "a\nb" held by one run, the newline at 1 makes the style at 2 come before "b". When
        // the newline is the last character of the run, the check at the start of the next run
        // does this instead.
        for (qsizetype i = start; i < run.range.end(); ++i) {
            body += escaped(text.at(i));
            if (text.at(i) == QLatin1Char('\n') && i + 1 < run.range.end())
                paragraphAt(i + 1);
        }
    }
    // Runs without a font refer to entry 0, so the table must hold at least one font.
    if (mFonts.isEmpty())
        mFonts.append(QStringLiteral("Helvetica"));

    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\uc0\n{\\fonttbl");
    for (qsizetype i = 0; i < mFonts.size(); ++i) {
        // A semicolon ends a table entry and braces delimit groups, so these are dropped from the
        // name.
        QByteArray name;
        for (QChar c : mFonts[i])
            name += (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}')) ? QByteArray() : escaped(c);
        out += word("\\f", int(i)) + "\\fnil\\fcharset0 " + name + ';';
    }
    // The lone semicolon is entry 0, the automatic colour, and it makes the numbers from
    // colorIndex() start at 1.
    out += "}\n{\\colortbl;";
    // Readers that do not know this group skip it because of \*. Its entries must stay in step
    // with the plain table, one for one.
    QByteArray expanded("{\\*\\expandedcolortbl;");
    for (const QColor& c : mColors) {
        out += word("\\red", component255(c.redF())) + word("\\green", component255(c.greenF()))
            + word("\\blue", component255(c.blueF())) + ';';
        expanded += word("\\csgenericrgb\\c", component100000(c.redF())) + word("\\c", component100000(c.greenF()))
            + word("\\c", component100000(c.blueF()));
        // The plain table has no place for alpha, so a fourth component is written here, and only
        // for colours that are not opaque.
        if (c.alphaF() < 1.0)
            expanded += word("\\c", component100000(c.alphaF()));
        expanded += ';';
    }
    out += "}\n" + expanded + "}\n" + body + "}";
    return out;
}
