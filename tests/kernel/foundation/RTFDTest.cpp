/*
 * Checks that styled text survives the trip through RTF inside a flat RTFD wrapper, and that
 * damaged input is refused. The round trip starts from one text built by hand, writes it, reads it
 * back and compares run by run. Other tests work one layer at a time: the wrapper's binary layout,
 * then RTF handed straight to the reader. Failures have to come back as an empty optional together
 * with a failure text or a log line.
 */
#include "kernel/foundation/RTFDCodec.h"
#include "kernel/foundation/RTFReader.h"
#include "kernel/foundation/RTFWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

QFont font(int size, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"), size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A styled text in the attributes RTF carries: every run has a font, every
// paragraph a style, colours and lengths are exact in RTF's units.
AttributedString styledText()
{
    // The lengths are whole numbers of twips, twentieths of a point: 6.5 points are 130 and the
    // tab stop at 200.5 is 4010. A finer fraction would be rounded on writing and break the exact
    // comparison later.
    ParagraphStyle centred;
    centred.alignment = ParagraphStyle::CenterAlignment;
    centred.headIndent = 18;
    centred.firstLineHeadIndent = 36;
    centred.tailIndent = -9;
    centred.paragraphSpacingBefore = 4;
    centred.paragraphSpacing = 6.5;
    centred.lineSpacing = 2;
    centred.lineHeightMultiple = 1.5;
    centred.minimumLineHeight = 12;
    centred.maximumLineHeight = 40;
    centred.tabStops = {{ParagraphStyle::TextTab::LeftTab, 20, {}}, {ParagraphStyle::TextTab::RightTab, 100, {}},
        {ParagraphStyle::TextTab::CenterTab, 150, {}}, {ParagraphStyle::TextTab::DecimalTab, 200.5, {}}};
    // Follows a centred paragraph on purpose: indents, spacing and tab stops that the reader
    // failed to reset would show up here.
    ParagraphStyle natural; // the default
    ParagraphStyle right;
    right.alignment = ParagraphStyle::RightAlignment;
    ParagraphStyle justified;
    justified.alignment = ParagraphStyle::JustifiedAlignment;

    AttributeSet a;
    a.font = font(18, true);
    a.foregroundColor = QColor::fromRgbF(0.8f, 0.1f, 0.2f, 1);
    a.paragraphStyle = centred;
    a.underlineStyle = 1;
    AttributeSet b;
    b.font = font(12, false, true);
    // The half alpha has to come back too, because the test compares the whole QColor.
    b.backgroundColor = QColor::fromRgbF(1, 1, 0, 0.5f);
    // Same style as the run before, since both runs lie in one paragraph and RTF keeps these
    // settings per paragraph.
    b.paragraphStyle = centred;
    b.kern = 1.5;
    AttributeSet c;
    c.font = font(9);
    c.paragraphStyle = natural;
    c.baselineOffset = 3;
    c.underlineStyle = 9;
    AttributeSet d = c;
    d.paragraphStyle = right;
    // Baseline shifts are half-points in RTF, so -1.5 becomes 3 downwards.
    d.baselineOffset = -1.5;
    d.underlineStyle = 2;
    // Explicit black has to stay distinct from the unset colour of the run before.
    d.foregroundColor = QColor::fromRgbF(0, 0, 0, 1);
    AttributeSet e = d;
    e.paragraphStyle = justified;
    e.kern = -0.25;
    // Clearing these two in the middle of the text checks that the reader ends an attribute
    // instead of carrying it into the next run.
    e.underlineStyle.reset();
    e.baselineOffset.reset();

    // Braces and the backslash are RTF syntax, so they come back only if the writer escapes them.
    AttributedString text(QStringLiteral("Café {Menü} \\ "), a);
    text.append(QStringLiteral("€5\tnext\n"), b);
    // The emoji lies beyond 16 bits and takes a surrogate pair, two code units in the string.
    text.append(QStringLiteral("日本語 😀\n"), c);
    // U+2028 breaks the line but not the paragraph, so one style covers both halves.
    text.append(QStringLiteral("right") + QChar(0x2028) + QStringLiteral("line\n"), d);
    // No newline at the end: the last paragraph must keep its style without a terminator.
    text.append(QStringLiteral("justified"), e);
    return text;
}

std::optional<AttributedString> readRTF(const char* rtf)
{
    return RTFReader().read(QByteArray(rtf));
}

} // namespace

TEST(RTFD, StyledTextKeepsEveryAttribute)
{
    const AttributedString text = styledText();
    const QByteArray rtfd = rtfdDataFromAttributedString(text);
    // The length is given because the header contains zero bytes, at which a plain literal would
    // be cut off.
    ASSERT_TRUE(rtfd.startsWith(QByteArray("rtfd\0\0\0\0\3\0\0\0", 12)));
    const std::optional<AttributedString> read = attributedStringFromRTFDData(rtfd);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->string(), text.string());
    // Stops the test on a mismatch, as the loop indexes both lists with the same i.
    ASSERT_EQ(read->runs().size(), text.runs().size());
    // Comparing field by field names the run and attribute that differ; the comparison of the
    // whole texts afterwards covers whatever is not listed here.
    for (size_t i = 0; i < text.runs().size(); ++i) {
        EXPECT_EQ(read->runs()[i].range, text.runs()[i].range) << i;
        const AttributeSet& want = text.runs()[i].attributes;
        const AttributeSet& got = read->runs()[i].attributes;
        EXPECT_EQ(got.font, want.font) << i;
        EXPECT_EQ(got.foregroundColor, want.foregroundColor) << i;
        EXPECT_EQ(got.backgroundColor, want.backgroundColor) << i;
        EXPECT_EQ(got.kern, want.kern) << i;
        EXPECT_EQ(got.baselineOffset, want.baselineOffset) << i;
        EXPECT_EQ(got.underlineStyle, want.underlineStyle) << i;
        EXPECT_TRUE(got.paragraphStyle == want.paragraphStyle) << i;
    }
    EXPECT_EQ(*read, text);
    // Empty text gives no data at all, not a wrapper around an empty document.
    EXPECT_TRUE(rtfdDataFromAttributedString(AttributedString()).isEmpty());
}

TEST(RTFD, FlatWrapperForms)
{
    const QByteArray rtf("{\\rtf1 x}");
    const QByteArray rtfd = flatRTFDFromRTF(rtf);
    EXPECT_EQ(rtfFromFlatRTFD(rtfd), rtf);
    // The entries: the count, "TXT.rtf" and ".", their sizes, then the file.
    EXPECT_EQ(rtfd.mid(12, 4), QByteArray("\2\0\0\0", 4));
    // A name is stored as its length and then its bytes, so this one fills 4 + 7 = 11 bytes and
    // the next starts at 16 + 11 = 27.
    EXPECT_EQ(rtfd.mid(16, 11), QByteArray("\7\0\0\0TXT.rtf", 11));
    EXPECT_EQ(rtfd.mid(27, 5), QByteArray("\1\0\0\0.", 5));

    // The platform may add a preferred name, attachments and a padded file.
    auto word = [](quint32 w) { return QByteArray(reinterpret_cast<const char*>(&w), 4); };
    auto file = [&](const QByteArray& contents) { return word(1) + word(quint32(contents.size())) + contents; };
    // In this form 0x80000000 stands where the size normally is; the real size follows, then a
    // padding length of 3 and three bytes to skip before the RTF.
    const QByteArray padded = word(1) + word(0x80000000u) + word(quint32(rtf.size())) + word(3) + "pad" + rtf;
    // TXT.rtf comes last, so its position is found only by adding up the sizes of the entries
    // ahead of it.
    const QList<QByteArray> names = {"__@PreferredName@__", "image.tiff", "TXT.rtf"};
    const QList<QByteArray> entries = {file("name.rtfd"), file("II*\0tiff"), padded};
    QByteArray foreign = "rtfd" + word(0) + word(3) + word(3);
    for (const QByteArray& n : names)
        foreign += word(quint32(n.size())) + n;
    // Names, sizes and contents are three separate tables and must keep the same order.
    for (const QByteArray& e : entries)
        foreign += word(quint32(e.size()));
    for (const QByteArray& e : entries)
        foreign += e;
    EXPECT_EQ(rtfFromFlatRTFD(foreign), rtf);

    // Each row breaks the layout at a different place. In the last, the entry claims 1000 bytes
    // while 17 are left: two words and nine bytes of RTF.
    const std::pair<const char*, QByteArray> bad[] = {
        {"no magic", "{\\rtf1 x}"},
        {"truncated", rtfd.left(rtfd.size() - 3)},
        {"huge count", "rtfd" + word(0) + word(3) + word(0x7fffffff)},
        {"huge name", "rtfd" + word(0) + word(3) + word(1) + word(0xffffffffu)},
        {"no TXT.rtf", "rtfd" + word(0) + word(3) + word(1) + word(1) + "." + word(8) + file("")},
        {"size beyond the data", "rtfd" + word(0) + word(3) + word(1) + word(7) + "TXT.rtf" + word(1000) + file(rtf)},
    };
    for (const auto& [name, bytes] : bad) {
        // Fresh for each row, so a message from an earlier one cannot satisfy the check.
        QString failure;
        EXPECT_FALSE(rtfFromFlatRTFD(bytes, &failure).has_value()) << name;
        EXPECT_FALSE(failure.isEmpty()) << name;
    }
}

TEST(RTFD, ReadsWhatThePlatformWrites)
{
    const std::optional<AttributedString> text = readRTF(
        "{\\rtf1\\ansi\\ansicpg1252\\cocoartf949\\cocoasubrtf430\n"
        "{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\fswiss\\fcharset0 Helvetica-Bold;}\n"
        "{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
        "\\pard\\tx560\\tx1120\\tx1680\\ql\\qnatural\\pardirnatural\n"
        "\n"
        "\\f0\\fs24 \\cf0 Caf\\'e9 \\uc0\\u8364 5\\\n"
        "\\pard\\tqr\\tx2000\\qc\\pardirnatural\n"
        "\\f1\\b\\fs36 \\cf2 Title\\\n"
        "{\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt link}}\\'93q\\'94}");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->string(), QStringLiteral("Café €5\nTitle\nlink“q”"));
    const AttributeSet& first = text->attributesAt(0);
    EXPECT_EQ(first.font->family(), "Helvetica");
    // \fs counts half-points: 24 gives 12 points.
    EXPECT_EQ(first.font->pointSizeF(), 12.0);
    // \cf0 picks the empty first entry of the colour table, which means no colour set.
    EXPECT_FALSE(first.foregroundColor.has_value());
    EXPECT_EQ(first.paragraphStyle->alignment, ParagraphStyle::NaturalAlignment);
    ASSERT_EQ(first.paragraphStyle->tabStops.size(), 3);
    // 1680 twips / 20 = 84 points.
    EXPECT_EQ(first.paragraphStyle->tabStops[2].location, 84.0);
    // The first line takes 8 characters with its newline, so index 9 is inside "Title".
    const AttributeSet& title = text->attributesAt(9);
    EXPECT_TRUE(title.font->bold());
    EXPECT_EQ(title.font->pointSizeF(), 18.0);
    EXPECT_EQ(title.foregroundColor, QColor(255, 0, 0));
    EXPECT_EQ(title.paragraphStyle->alignment, ParagraphStyle::CenterAlignment);
    // \pard dropped the three earlier stops; \tqr then applies to the \tx that follows it.
    ASSERT_EQ(title.paragraphStyle->tabStops.size(), 1);
    EXPECT_EQ(title.paragraphStyle->tabStops[0].type, ParagraphStyle::TextTab::RightTab);
    // The last paragraph takes the style in effect at the end.
    EXPECT_EQ(text->attributesAt(text->length() - 1).paragraphStyle->alignment, ParagraphStyle::CenterAlignment);

    // The older code page of the platform, unknown words and destinations.
    EXPECT_EQ(readRTF("{\\rtf1\\mac\\ansicpg10000 {\\fonttbl\\f0 Times;}\\f0 \\'8e\\'a5}")->string(),
        QStringLiteral("é•"));
    EXPECT_EQ(readRTF("{\\rtf1 \\foo123 text{\\*\\unknown skip}{\\pict 0a0b} \\u-10179\\'3f\\u-8704?more}")->string(),
        QStringLiteral("text 😀more"));
    EXPECT_EQ(readRTF("{\\rtf1 a\\par b\\line c\\tab d\\~e\\{\\}\\\\}")->string(),
        QStringLiteral("a\nb") + QChar(0x2028) + QStringLiteral("c\td") + QChar(0xA0) + QStringLiteral("e{}\\"));
}

TEST(RTFD, BrokenRTFGivesNothing)
{
    // The nesting case is built from the reader's own limit and so follows it when that changes.
    const std::pair<const char*, QByteArray> cases[] = {
        {"not RTF", "plain text"},
        {"unclosed group", "{\\rtf1 {\\b bold"},
        {"ends in a word", "{\\rtf1 x\\"},
        {"ends in an escape", "{\\rtf1 x\\'4"},
        {"groups too deep", "{\\rtf1 " + QByteArray(RTFReader::maximumGroupDepth + 1, '{')},
    };
    for (const auto& [name, rtf] : cases) {
        TestSupport::LogCapture log;
        // The wrapper is sound here, so the failure has to come from the RTF inside; the last
        // check below covers a missing wrapper, which logs another message.
        EXPECT_FALSE(attributedStringFromRTFDData(flatRTFDFromRTF(rtf)).has_value()) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("RTF text not readable"))) << name;
    }
    TestSupport::LogCapture log;
    EXPECT_FALSE(attributedStringFromRTFDData("{\\rtf1 not wrapped}").has_value());
    EXPECT_TRUE(log.contains(QStringLiteral("RTFD data not readable: no RTFD data")));
}
