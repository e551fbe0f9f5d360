/*
 * Turns RTF bytes into an attributed string in one pass. `read` splits the input into groups,
 * control words, escapes and plain bytes; `controlWord` changes the state of the current group,
 * and `character` sends each character to the document text or to the table being read. An opening
 * brace saves the group state and a closing one restores it, so formatting ends with its group.
 * Text collects in `mPending` while its character state stays the same, and `flush` turns it into
 * an attributed run. Paragraph styles are laid over the finished runs when a paragraph ends. Fonts
 * and colours are looked up at `flush`, so the tables must come before the text that uses them.
 */
#include "kernel/foundation/RTFReader.h"

#include "kernel/foundation/PlatformFontNames.h"

#include <algorithm>
#include <array>

namespace {

// Windows code page 1252, 0x80 to 0x9F (the rest is Latin-1).
constexpr std::array<char16_t, 32> kWindows1252 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Mac Roman, 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kMacRoman = {0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1,
    0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC,
    0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8,
    0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Destinations whose contents are no text of the document.
bool isSkippedDestination(const QByteArray& name)
{
    static const char* const names[] = {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "revtbl",
        "fldinst", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore", "NeXTGraphic",
        "generator", "filetbl", "rsidtbl", "mmathPr", "background"};
    for (const char* n : names)
        if (name == n)
            return true;
    return false;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Gives -1 for anything but a hexadecimal digit, which the caller uses to drop a malformed escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Keeps the first reason only. The result is false so that `read` can use the call on the left of
// a comma and return nothing.
bool RTFReader::fail(const char* reason)
{
    if (mFailure.isEmpty())
        mFailure = QString::fromLatin1(reason);
    return false;
}

// Uses the code page in effect when the byte is met. ASCII is the same in both; 0x93, for example,
// takes entry 19 of the selected table.
QChar RTFReader::fromCodePage(unsigned char byte) const
{
    if (byte < 0x80)
        return QChar(byte);
    if (mMacRoman)
        return QChar(kMacRoman[byte - 0x80]);
    if (byte < 0xA0)
        return QChar(kWindows1252[byte - 0x80]);
    return QChar(byte);
}

// Index 0 and indexes outside the table give no colour, so the attribute stays unset. The expanded
// table is preferred where it has a usable entry, but the index must exist in the plain table as
// well.
std::optional<QColor> RTFReader::color(int index) const
{
    if (index <= 0 || index >= mColors.size())
        return std::nullopt;
    if (index < mExpandedColors.size()) {
        const ColorEntry& e = mExpandedColors[index];
        const QList<int>& c = e.expanded;
        // Expanded components run from 0 to 100000, so 50000 becomes 0.5. Clamping keeps the
        // values inside the range that `fromRgbF` accepts.
        auto unit = [](int v) { return float(std::clamp(v, 0, 100000) / 100000.0); };
        // A gray entry needs one component and an RGB entry three; one more component is the
        // alpha, which is otherwise 1. With fewer components the plain table decides.
        if (e.isGray && !c.isEmpty())
            return QColor::fromRgbF(unit(c[0]), unit(c[0]), unit(c[0]), c.size() > 1 ? unit(c[1]) : 1.0f);
        if (c.size() >= 3)
            return QColor::fromRgbF(unit(c[0]), unit(c[1]), unit(c[2]), c.size() > 3 ? unit(c[3]) : 1.0f);
    }
    const ColorEntry& e = mColors[index];
    // An entry in which no component was given a value of 0 or more counts as no colour. If just
    // one was given, the negative others are clamped to 0.
    if (e.red < 0 && e.green < 0 && e.blue < 0)
        return std::nullopt;
    auto byte = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(byte(e.red), byte(e.green), byte(e.blue));
}

AttributeSet RTFReader::attributesFor(const CharacterState& state) const
{
    AttributeSet a;
    // An unknown font number falls back to the default font and then to Helvetica. The second test
    // below is for a font that is listed with an empty name.
    const QString name = mFonts.value(state.font, mFonts.value(mDefaultFont, QStringLiteral("Helvetica")));
    // Sizes are in half points: `\fs24` gives 12.0.
    QFont font = fontFromPlatformName(name.isEmpty() ? QStringLiteral("Helvetica") : name, state.halfPoints / 2.0);
    // The font name may already select a heavy face. Bold only raises lighter weights, so such a
    // face keeps its own weight.
    if (state.bold && font.weight() < QFont::DemiBold)
        font.setWeight(QFont::Bold);
    if (state.italic)
        font.setItalic(true);
    a.font = font;
    a.foregroundColor = color(state.foreground);
    a.backgroundColor = color(state.background);
    // Underline, kerning and baseline are set only when they differ from zero, so ordinary text
    // carries no such attributes.
    if (state.underline != 0)
        a.underlineStyle = state.underline;
    if (state.kern != 0.0)
        a.kern = state.kern;
    if (state.baseline != 0.0)
        a.baselineOffset = state.baseline;
    return a;
}

// Works on the group current at the moment of the call. Since that is the end of the paragraph, a
// property given in the middle of it still applies to the whole paragraph.
ParagraphStyle RTFReader::paragraphStyle() const
{
    const ParagraphState& p = mGroup.paragraph;
    ParagraphStyle style = p.style;
    style.headIndent = p.leftTwips / 20.0;
    // Twips are twentieths of a point, and the first line is relative to the left indent:
    // `\li720\fi-360` gives 36 for the other lines and 18 for the first. Adding as doubles avoids
    // integer overflow with extreme parameters.
    style.firstLineHeadIndent = (double(p.leftTwips) + double(p.firstTwips)) / 20.0;
    // With `\slmult1` the value counts in 240ths of a line, so 360 gives 1.5. Otherwise a positive
    // value is a minimum height and a negative one an exact height: -240 sets minimum and maximum
    // to 12. Zero leaves the heights from `\slminimum` and `\slmaximum` alone.
    if (p.lineTwips != 0) {
        if (p.lineMultiple) {
            style.lineHeightMultiple = p.lineTwips / 240.0;
        } else {
            style.minimumLineHeight = std::abs(double(p.lineTwips)) / 20.0;
            if (p.lineTwips < 0)
                style.maximumLineHeight = style.minimumLineHeight;
        }
    }
    return style;
}

// Must run before `mResult.length()` is used as a position, because pending text is not counted
// there.
void RTFReader::flush()
{
    if (mPending.isEmpty())
        return;
    mResult.append(mPending, attributesFor(mPendingState));
    mPending.clear();
}

void RTFReader::character(QChar c)
{
    switch (mGroup.destination) {
    case Destination::Text:
        // State is compared when a character arrives, not when a control word does. Changes that
        // cancel out before the next character, or a group without text, therefore do not split
        // the run.
        if (!mPending.isEmpty() && !(mPendingState == mGroup.characters))
            flush();
        mPendingState = mGroup.characters;
        mPending.append(c);
        break;
    case Destination::FontTable:
        if (c == QLatin1Char(';')) {
            // The first name given for a font number wins. The limits on fonts, name length and
            // colours bound what a table can take up in memory.
            if (!mFonts.contains(mFontBeingNamed) && mFonts.size() < 10000)
                mFonts.insert(mFontBeingNamed, mFontName.trimmed());
            mFontName.clear();
        } else if (mFontName.size() < 256) {
            mFontName.append(c);
        }
        break;
    case Destination::ColorTable:
        // A semicolon ends an entry even if no component was given. The usual leading semicolon
        // thus fills index 0, and the first real colour gets index 1.
        if (c == QLatin1Char(';') && mColors.size() < 10000) {
            mColors.append(mColorBeingRead);
            mColorBeingRead = ColorEntry();
        }
        break;
    case Destination::ExpandedColorTable:
        if (c == QLatin1Char(';') && mExpandedColors.size() < 10000) {
            mExpandedColors.append(mColorBeingRead);
            mColorBeingRead = ColorEntry();
        }
        break;
    case Destination::Skip:
        break;
    }
}

// Ignored outside document text, so a `\par` in a table or a skipped group makes no paragraph.
void RTFReader::endParagraph()
{
    if (mGroup.destination != Destination::Text)
        return;
    // The line feed takes the current character state and belongs to the paragraph it ends. It is
    // flushed before the range is measured, so the paragraph style covers it too. An empty
    // paragraph is still one character long.
    character(QLatin1Char('\n'));
    flush();
    AttributeSet paragraph;
    paragraph.paragraphStyle = paragraphStyle();
    mResult.addAttributes(paragraph, {mParagraphStart, mResult.length() - mParagraphStart});
    mParagraphStart = mResult.length();
}

void RTFReader::controlWord(const QByteArray& name, bool hasParameter, int parameter)
{
    Group& g = mGroup;
    CharacterState& c = g.characters;
    ParagraphState& p = g.paragraph;
    const int value = hasParameter ? parameter : 0;
    // A switch such as `\b` is on without a parameter or with a nonzero one; `\b0` turns it off.
    const bool on = !hasParameter || parameter != 0;

    // The word after `\*` names an optional destination. The expanded colour table is the only one
    // read; for any other the rest of the group is skipped, including nested groups, which inherit
    // the destination.
    if (mSkipNextDestination) {
        mSkipNextDestination = false;
        if (name == "expandedcolortbl") {
            g.destination = Destination::ExpandedColorTable;
            mExpandedColors.clear();
            mColorBeingRead = ColorEntry();
        } else {
            g.destination = Destination::Skip;
        }
        return;
    }
    if (g.destination == Destination::Skip)
        return;

    // Destinations.
    if (name == "fonttbl") {
        g.destination = Destination::FontTable;
        return;
    }
    if (name == "colortbl") {
        g.destination = Destination::ColorTable;
        // Starts afresh, so a later table replaces the earlier one and its indexes do not add up.
        mColors.clear();
        mColorBeingRead = ColorEntry();
        return;
    }
    if (isSkippedDestination(name)) {
        g.destination = Destination::Skip;
        return;
    }
    // Words other than the font number are dropped here. Falling through would let the formatting
    // words of a table change the document state.
    if (g.destination == Destination::FontTable) {
        if (name == "f")
            mFontBeingNamed = value;
        return;
    }
    if (g.destination == Destination::ColorTable || g.destination == Destination::ExpandedColorTable) {
        if (name == "red")
            mColorBeingRead.red = value;
        else if (name == "green")
            mColorBeingRead.green = value;
        else if (name == "blue")
            mColorBeingRead.blue = value;
        else if (name == "c" && mColorBeingRead.expanded.size() < 5)
            mColorBeingRead.expanded.append(value);
        else if (name == "csgray" || name == "csgenericgray")
            mColorBeingRead.isGray = true;
        return;
    }

    // Document.
    if (name == "mac") {
        mMacRoman = true;
    } else if (name == "ansicpg") {
        // Code page 10000 is Mac Roman. Any other number selects the Windows 1252 table, whichever
        // page it names.
        mMacRoman = value == 10000;
    } else if (name == "deff") {
        mDefaultFont = value;
    } else if (name == "uc") {
        g.unicodeSkip = std::clamp(value, 0, 10);
    }
    // Special characters.
    else if (name == "par" || name == "sect" || name == "page") {
        endParagraph();
    } else if (name == "line") {
        character(QChar(0x2028));
    } else if (name == "tab") {
        character(QLatin1Char('\t'));
    } else if (name == "emdash") {
        character(QChar(0x2014));
    } else if (name == "endash") {
        character(QChar(0x2013));
    } else if (name == "bullet") {
        character(QChar(0x2022));
    } else if (name == "lquote") {
        character(QChar(0x2018));
    } else if (name == "rquote") {
        character(QChar(0x2019));
    } else if (name == "ldblquote") {
        character(QChar(0x201C));
    } else if (name == "rdblquote") {
        character(QChar(0x201D));
    }
    // Character properties.
    else if (name == "plain") {
        // The default font has to be put back by hand, since a fresh state knows nothing of
        // `\deff`.
        c = CharacterState();
        c.font = mDefaultFont;
    } else if (name == "f") {
        c.font = value;
    } else if (name == "fs") {
        // Zero or negative sizes are ignored and the previous size stays.
        if (value > 0)
            c.halfPoints = value;
    } else if (name == "b") {
        c.bold = on;
    } else if (name == "i") {
        c.italic = on;
    } else if (name == "ul" || name == "ulw" || name == "uld" || name == "uldash" || name == "uldashd"
        || name == "ulwave") {
        c.underline = on ? 1 : 0;
    } else if (name == "uldb") {
        c.underline = 9;
    } else if (name == "ulth") {
        c.underline = 2;
    } else if (name == "ulnone") {
        c.underline = 0;
    } else if (name == "cf") {
        c.foreground = value;
    } else if (name == "cb" || name == "highlight") {
        c.background = value;
    } else if (name == "expnd") {
        // `\expnd` counts in quarter points and `\expndtw` in twips: `\expnd8` and `\expndtw40`
        // both give 2 points.
        c.kern = value / 4.0;
    } else if (name == "expndtw") {
        c.kern = value / 20.0;
    } else if (name == "up") {
        c.baseline = (hasParameter ? value : 6) / 2.0;
    } else if (name == "dn") {
        c.baseline = -double(hasParameter ? value : 6) / 2.0;
    }
    // Paragraph properties.
    else if (name == "pard") {
        // Also drops the tab stops and a pending tab type. Character properties are not touched;
        // `\plain` resets those.
        p = ParagraphState();
    } else if (name == "ql") {
        p.style.alignment = ParagraphStyle::LeftAlignment;
    } else if (name == "qnatural") {
        p.style.alignment = ParagraphStyle::NaturalAlignment;
    } else if (name == "qc") {
        p.style.alignment = ParagraphStyle::CenterAlignment;
    } else if (name == "qr") {
        p.style.alignment = ParagraphStyle::RightAlignment;
    } else if (name == "qj") {
        p.style.alignment = ParagraphStyle::JustifiedAlignment;
    } else if (name == "li") {
        p.leftTwips = value;
    } else if (name == "fi") {
        p.firstTwips = value;
    } else if (name == "ri") {
        // The tail indent is stored as a negative distance: `\ri720` becomes -36. Zero and
        // negative values give 0.
        p.style.tailIndent = value > 0 ? -value / 20.0 : 0.0;
    } else if (name == "sb") {
        p.style.paragraphSpacingBefore = value / 20.0;
    } else if (name == "sa") {
        p.style.paragraphSpacing = value / 20.0;
    } else if (name == "sl") {
        p.lineTwips = value;
    } else if (name == "slmult") {
        p.lineMultiple = value != 0;
    } else if (name == "slleading") {
        p.style.lineSpacing = value / 20.0;
    } else if (name == "slminimum") {
        p.style.minimumLineHeight = value / 20.0;
    } else if (name == "slmaximum") {
        p.style.maximumLineHeight = value / 20.0;
    } else if (name == "tqr") {
        // A tab's type comes in a word before its position. It is held until the next `\tx` or
        // `\tb` and then reset, so it applies to one tab only.
        p.pendingTabType = ParagraphStyle::TextTab::RightTab;
    } else if (name == "tqc") {
        p.pendingTabType = ParagraphStyle::TextTab::CenterTab;
    } else if (name == "tqdec") {
        p.pendingTabType = ParagraphStyle::TextTab::DecimalTab;
    } else if (name == "tx" || name == "tb") {
        // The first explicit tab removes the stops the style started with; later ones are added to
        // it. `\pard` starts this over.
        if (!p.tabsGiven) {
            p.style.tabStops.clear();
            p.tabsGiven = true;
        }
        if (p.style.tabStops.size() < 1000)
            p.style.tabStops.append({ParagraphStyle::TextTab::Type(p.pendingTabType), value / 20.0, {}});
        p.pendingTabType = 0;
    }
    // Anything else is a word this reader does not need.
}

std::optional<AttributedString> RTFReader::read(const QByteArray& rtf)
{
    // Everything a previous document left in these members is cleared, so one reader can be used
    // for several texts.
    mFailure.clear();
    mGroups.clear();
    mGroup = Group();
    mResult = AttributedString();
    mPending.clear();
    mParagraphStart = 0;
    mFonts.clear();
    mColors.clear();
    mExpandedColors.clear();
    mMacRoman = false;
    mSkipNextDestination = false;
    mDefaultFont = 0;

    if (rtf.size() > maximumSize)
        return fail("too large"), std::nullopt;
    if (!rtf.startsWith("{\\rtf"))
        return fail("no RTF header"), std::nullopt;

    const char* data = rtf.constData();
    const qsizetype size = rtf.size();
    qsizetype pos = 0;
    bool started = false;
    bool finished = false;
    int skipAfterUnicode = 0;

    while (pos < size && !finished) {
        const char ch = data[pos];
        if (ch == '{') {
            skipAfterUnicode = 0;
            // The outermost brace saves nothing. An empty stack at a closing brace therefore means
            // that the document itself ends.
            if (started)
                mGroups.push_back(mGroup);
            started = true;
            if (int(mGroups.size()) >= maximumGroupDepth)
                return fail("groups nested too deep"), std::nullopt;
            ++pos;
            continue;
        }
        if (ch == '}') {
            skipAfterUnicode = 0;
            if (mGroups.empty()) {
                // The document ends: its last paragraph takes the style in
                // effect here.
                flush();
                if (mResult.length() > mParagraphStart) {
                    AttributeSet paragraph;
                    paragraph.paragraphStyle = paragraphStyle();
                    mResult.addAttributes(paragraph, {mParagraphStart, mResult.length() - mParagraphStart});
                }
                // Ends the loop, so bytes after the closing brace of the document are ignored.
                finished = true;
                ++pos;
                continue;
            }
            // A font name may lack its semicolon. It is stored when the group closes, before the
            // outer state comes back, and cleared so that it does not run into the next name.
            if (mGroup.destination == Destination::FontTable && !mFontName.trimmed().isEmpty()) {
                if (!mFonts.contains(mFontBeingNamed))
                    mFonts.insert(mFontBeingNamed, mFontName.trimmed());
            }
            if (mGroup.destination == Destination::FontTable)
                mFontName.clear();
            // Pending text is not flushed here; it keeps its own copy of the character state, and
            // the next character is compared with that.
            mGroup = mGroups.back();
            mGroups.pop_back();
            // A `\*` with no word after it must not affect the group outside.
            mSkipNextDestination = false;
            ++pos;
            continue;
        }
        if (ch == '\\') {
            if (pos + 1 >= size)
                return fail("ends inside a control word"), std::nullopt;
            const char next = data[pos + 1];
            if (isLetter(next)) {
                qsizetype end = pos + 1;
                // At most 32 letters are taken as the name. The letters of a longer word that are
                // left over are read as ordinary text.
                while (end < size && isLetter(data[end]) && end - pos <= 32)
                    ++end;
                const QByteArray name(data + pos + 1, end - pos - 1);
                bool hasParameter = false;
                bool negative = false;
                qint64 parameter = 0;
                if (end < size && data[end] == '-') {
                    negative = true;
                    ++end;
                }
                int digits = 0;
                while (end < size && data[end] >= '0' && data[end] <= '9') {
                    // Ten digits fit easily into 64 bits. Further digits are consumed but not
                    // added, and the result is clamped to the range of int below.
                    if (digits < 10)
                        parameter = parameter * 10 + (data[end] - '0');
                    ++digits;
                    ++end;
                }
                hasParameter = digits > 0;
                // One space after a control word only ends it and is no text. A second space would
                // be.
                if (end < size && data[end] == ' ')
                    ++end;
                pos = end;
                const int value = int(std::clamp<qint64>(negative ? -parameter : parameter, INT_MIN, INT_MAX));
                // A whole control word, with its parameter, counts as one fallback character and
                // has no effect.
                if (skipAfterUnicode > 0) {
                    --skipAfterUnicode;
                    continue;
                }
                if (name == "u" && hasParameter) {
                    if (mGroup.destination != Destination::Skip)
                        character(QChar(ushort(value < 0 ? value + 65536 : value)));
                    skipAfterUnicode = mGroup.unicodeSkip;
                    continue;
                }
                controlWord(name, hasParameter, value);
                continue;
            }
            pos += 2;
            if (next == '\'') {
                if (pos + 2 > size)
                    return fail("ends inside an escape"), std::nullopt;
                const int hi = hexValue(data[pos]);
                const int lo = hexValue(data[pos + 1]);
                pos += 2;
                // The escape is consumed before this test, so all four of its bytes count as one
                // fallback character.
                if (skipAfterUnicode > 0) {
                    --skipAfterUnicode;
                    continue;
                }
                if (hi >= 0 && lo >= 0)
                    character(fromCodePage(static_cast<unsigned char>(hi * 16 + lo)));
                continue;
            }
            if (skipAfterUnicode > 0) {
                --skipAfterUnicode;
                continue;
            }
            switch (next) {
            case '\\':
            case '{':
            case '}':
                character(QLatin1Char(next));
                break;
            // A backslash at the end of a line is a paragraph break, unlike a bare line break,
            // which is skipped further down.
            case '\n':
            case '\r':
                endParagraph();
                break;
            case '~':
                character(QChar(0x00A0));
                break;
            case '_':
                character(QChar(0x2011));
                break;
            case '-':
                character(QChar(0x00AD));
                break;
            case '*':
                // Only noted here, because the name of the destination comes with the next control
                // word.
                mSkipNextDestination = true;
                break;
            case '\t':
                character(QLatin1Char('\t'));
                break;
            default:
                break;
            }
            continue;
        }
        ++pos;
        // Bare line breaks only lay out the source. They are tested before the fallback count, so
        // they do not use it up.
        if (ch == '\n' || ch == '\r')
            continue;
        if (skipAfterUnicode > 0) {
            --skipAfterUnicode;
            continue;
        }
        character(fromCodePage(static_cast<unsigned char>(ch)));
    }
    // Reached when the input runs out with a group still open. The text read so far is dropped,
    // not returned as a partial result.
    if (!finished)
        return fail("ends before its groups are closed"), std::nullopt;
    return mResult;
}
