/*
 * Checks how CDDText measures and formats itself outside of editing. A text keeps attributes in
 * two places: on its characters, read with getContents, and in a store, read with getDefText,
 * which answers for an empty text and styles what comes next. Most expectations therefore look at
 * both after a change. Font changes pass through a FontManager, which one test replaces with a
 * subclass. The helpers supply small fonts and a two-run text so that uniform and mixed content
 * can be compared.
 */
#include "kernel/foundation/CDDString.h"
#include "kernel/text/CDDText.h"
#include "kernel/text/FontManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

AttributeSet withFont(int size, const QString& family = QStringLiteral("DejaVu Sans"))
{
    AttributeSet a;
    a.font = QFont(family, size);
    return a;
}

QFont typingFont()
{
    return QFont(QStringLiteral("DejaVu Sans"), 12);
}

// A second face for mixed texts: the test font in bold.
QFont boldFace(int size)
{
    QFont f(QStringLiteral("DejaVu Sans"), size);
    f.setBold(true);
    return f;
}

AttributedString twoFaces()
{
    // "Side " takes indexes 0 to 4 and the bold B index 5, so reading at 0 and 5 reaches one
    // character of each run.
    AttributedString s(QStringLiteral("Side "), withFont(12));
    AttributeSet b;
    b.font = boldFace(18);
    s.append(QStringLiteral("B"), b);
    return s;
}

} // namespace

TEST(TextFormatting, ANewTextMeasuresOneTypingLine)
{
    CDDText text;
    const QFont font = typingFont();
    text.SetFont(&font);
    EXPECT_TRUE(text.isNewText());
    EXPECT_EQ(text.getContSizeX(), 4.0);
    EXPECT_DOUBLE_EQ(text.getContSizeY(), LayoutManager::defaultLineHeight(font));
    EXPECT_DOUBLE_EQ(text.minSizeY(), LayoutManager::defaultLineHeight(font));
    // An absolute figure, 12 x 1.164 = 13.97, stands beside the comparisons with
    // defaultLineHeight, which would still agree if that function itself were off.
    EXPECT_NEAR(text.getContSizeY(), 12 * 1.164, 1.0);
    EXPECT_EQ(text.getLineOffsetX(), 0.0);
    EXPECT_EQ(text.getContOffsetX(), 1.0);
    // The point lies inside the measured size of 4 by about 14, yet a text without characters is
    // not hit.
    EXPECT_FALSE(text.hitPoint(1, 1, 0, 0));

    text.setString(QStringLiteral("Wide line"));
    const double width = text.getContSizeX();
    EXPECT_DOUBLE_EQ(text.getContSizeY(), LayoutManager::defaultLineHeight(font))
        << "one line, as high as the empty text";
    EXPECT_GT(width, 40.0);
    EXPECT_NEAR(text.getLineOffsetX(), 1.0, 1e-6) << "after the line fragment padding";
    EXPECT_GT(text.GetBaseLineOffset(), 10.0);
    EXPECT_LT(text.GetBaseLineOffset(), text.getContSizeY());
    EXPECT_GT(text.getDefXSpacing(), 5.0) << "the width of the store's M";
    // The measured width is 3 more than the string's own advance, so that amount is taken off
    // before comparing.
    EXPECT_NEAR(text.getSpaceXSpacing("Wide line"), width - 3.0, 0.5);
    EXPECT_TRUE(text.hitPoint(5, 5, 0, 0));
    // The container keeps its size after measuring.
    EXPECT_EQ(text.getContainer()->containerSize(), QSizeF(1e6, 1e6));
}

TEST(TextFormatting, ContentsAndCounterValues)
{
    CDDText text;
    text.SetFontAttr(withFont(9), false);
    text.setString(QStringLiteral("7"));
    EXPECT_FALSE(text.isNewText());
    text.addLeadingZeros(3);
    EXPECT_EQ(text.getString(), "007");
    // The added zeros take the attributes of the digits they precede.
    EXPECT_EQ(text.getContents().attributesAt(0), withFont(9));
    text.setString(QStringLiteral("1234"));
    text.addLeadingZeros(3);
    // The argument is a minimum length: four digits are already more than three, so nothing is
    // added or cut.
    EXPECT_EQ(text.getString(), "1234");
    text.setStringIntValue(-5);
    EXPECT_EQ(text.getString(), "-5");
    // The sign has to be the plain hyphen-minus U+002D, not the typographic minus U+2212.
    EXPECT_EQ(text.getString().at(0).unicode(), 0x2D);

    // The current string again changes nothing, not even the attributes.
    const AttributeSet other = withFont(30);
    text.setString(CDDString(QStringLiteral("-5")), &other);
    EXPECT_EQ(text.getContents().attributesAt(0), withFont(9));
    // With a different string the attributes do count, and null stands for none: the font
    // disappears from the characters and from the store.
    text.setString(CDDString(QStringLiteral("x")), nullptr);
    EXPECT_FALSE(text.getContents().attributesAt(0).font.has_value());
    EXPECT_FALSE(text.getDefText().attributesAt(0).font.has_value()) << "the store takes the new attributes";

    EXPECT_EQ(CDDText::createTextByAppendingString(QStringLiteral("-2"), text, false)->getString(), "x-2");
    text.setString(QStringLiteral("Disc 1 -2 "));
    // With the last argument true, a text that already contains the suffix gives an empty result.
    // Here "-2" is found although a space follows it.
    EXPECT_TRUE(CDDText::createTextByAppendingString(QStringLiteral("-2"), text, true)->isEmpty());
    CDDText b;
    b.setString(QStringLiteral("B"));
    // The linked text is put in front of the first argument, not behind it.
    EXPECT_EQ(CDDText::createTextWihLinkedText(text, b, false)->getString(), "BDisc 1 -2 ");
}

TEST(TextFormatting, FontSizes)
{
    FontManager& fonts = FontManager::sharedFontManager();
    CDDText text;
    text.setAttributedString(twoFaces());
    text.ChangeFontSize(&fonts, 1);
    EXPECT_EQ(text.getContents().attributesAt(0).font->pointSizeF(), 13.0);
    // Each run grows by the step from its own size, 12 to 13 and 18 to 19, and keeps its face.
    EXPECT_EQ(*text.getContents().attributesAt(5).font, boldFace(19));
    EXPECT_EQ(text.getDefText().attributesAt(0).font->pointSizeF(), 13.0);
    // Without a font manager the call has no effect, so the size stays at 13.
    text.ChangeFontSize(nullptr, 1);
    EXPECT_EQ(text.getContents().attributesAt(0).font->pointSizeF(), 13.0);

    text.setAttributedString(twoFaces());
    text.IncreaseFontSize(&fonts);
    // Unlike ChangeFontSize, this takes the first font, enlarges it and applies it to the whole
    // text: the bold 18 point run becomes regular 13, and one run remains.
    ASSERT_EQ(text.getContents().runs().size(), 1u);
    EXPECT_EQ(*text.getContents().attributesAt(5).font, QFont(QStringLiteral("DejaVu Sans"), 13));
    text.DecreaseFontSize(&fonts);
    EXPECT_EQ(text.GetFont(nullptr)->pointSizeF(), 12.0);
    text.SetFontSize(&fonts, 40);
    EXPECT_EQ(text.GetFont(nullptr)->pointSizeF(), 40.0);

    CDDText empty;
    empty.SetFontAttr(withFont(10), false);
    empty.IncreaseFontSize(&fonts);
    EXPECT_EQ(empty.GetFont(nullptr)->pointSizeF(), 10.0) << "an empty text ignores it";

    struct Case {
        int size;
        double factor;
        double expected;
    };
    // The product is cut to a whole number and does not go below 3: 13 x 0.5 = 6.5 gives 6, 10 x
    // 2.55 = 25.5 gives 25, and 5 x 0.5 = 2.5 would give 2 but is lifted to 3.
    for (const Case& c : {Case {5, 0.5, 3}, Case {13, 0.5, 6}, Case {10, 0.3, 3}, Case {10, 2.55, 25}}) {
        CDDText t;
        t.setAttributedString(AttributedString(QStringLiteral("abc"), withFont(c.size)));
        t.updateFontSizeWithKoeff(c.factor);
        EXPECT_EQ(t.GetFont(nullptr)->pointSizeF(), c.expected) << c.size << " x " << c.factor;
    }
    text.snapshotObject();
    text.SetFontSize(&fonts, 8);
    text.restoreObject();
    // The snapshot was taken at 40 points, so restoring undoes the later change to 8.
    EXPECT_EQ(text.GetFont(nullptr)->pointSizeF(), 40.0);
}

TEST(TextFormatting, BaselineAndKerningSteps)
{
    CDDText text;
    text.setAttributedString(twoFaces());
    text.raiseBaseline();
    text.raiseBaseline();
    // Neither run had an offset, so the first step counts from 0 and two steps of 0.1 give 0.2.
    // The small tolerance is needed because 0.1 has no exact binary form.
    for (qsizetype i : {0, 5})
        EXPECT_NEAR(*text.getContents().attributesAt(i).baselineOffset, 0.2, 1e-12) << i;
    EXPECT_NEAR(*text.getDefText().attributesAt(0).baselineOffset, 0.2, 1e-12);
    // The store holds a single character as a carrier of attributes; formatting must change these
    // and not its length.
    EXPECT_EQ(text.getDefText().length(), 1);
    text.lowerBaseline();
    EXPECT_NEAR(*text.getContents().attributesAt(5).baselineOffset, 0.1, 1e-12);
    text.tightenKerning();
    EXPECT_NEAR(*text.getContents().attributesAt(0).kern, -0.1, 1e-12);
    EXPECT_NEAR(*text.getDefText().attributesAt(0).kern, -0.1, 1e-12);
    text.loosenKerning();
    text.loosenKerning();
    // One step down and two up: -0.1 + 0.2 = 0.1.
    EXPECT_NEAR(*text.getContents().attributesAt(5).kern, 0.1, 1e-12);
    EXPECT_EQ(text.getContents().runs().size(), 2u) << "each run keeps its own face";
}

TEST(TextFormatting, AlignmentReplacesTheParagraphStyle)
{
    CDDText text;
    text.setString(QStringLiteral("one\ntwo"));
    text.SetSpacingLine(4);
    // A new alignment brings a fresh paragraph style, so the line spacing of 4 set just before is
    // lost. Callers who want both must set the alignment first.
    text.SetAlignment(taCenter);
    EXPECT_EQ(text.GetAlignment(), taCenter);
    EXPECT_EQ(text.GetSpacingLine(), 0.0f) << "back to the default line spacing";
    EXPECT_EQ(text.getDefText().attributesAt(0).paragraphStyle->alignment, ParagraphStyle::CenterAlignment);

    // The alignment the text already has keeps its spacing.
    text.SetSpacingLine(4);
    text.SetAlignment(taCenter);
    EXPECT_EQ(text.GetSpacingLine(), 4.0f);

    // Raw numbers are cast to the enumeration, and several share a result: 2 and 3 both read back
    // as right, 1 and 5 as centre, 0 and 16 as left.
    const struct {
        int value;
        textAlignment result;
    } cases[] = {{3, taRight}, {2, taRight}, {1, taCenter}, {4, taJustified}, {5, taCenter}, {0, taLeft}, {16, taLeft}};
    for (const auto& c : cases) {
        text.SetAlignment(textAlignment(c.value));
        EXPECT_EQ(text.GetAlignment(), c.result) << c.value;
    }
    CDDText empty;
    EXPECT_TRUE(empty.SetAlignment(taRight));
    EXPECT_EQ(empty.GetAlignment(), taRight) << "answered from the store";
}

TEST(TextFormatting, FontAttributesAndColours)
{
    CDDText text;
    text.setAttributedString(twoFaces());
    bool mixed = false;
    // For a mixed text the first character's attributes are returned, here the regular 12 point
    // font, and the flag is raised.
    EXPECT_EQ(static_cast<AttributeSet*>(text.GetFontAttr(&mixed))->font->pointSizeF(), 12.0);
    EXPECT_TRUE(mixed);
    AttributeSet probe = withFont(12);
    EXPECT_FALSE(text.IsEqualFontAttr(&probe)) << "a mixed text equals no attributes";

    CDDText uniform;
    uniform.setAttributedString(AttributedString(QStringLiteral("abc"), withFont(12)));
    mixed = true;
    uniform.GetFont(&mixed);
    // The flag is raised for mixed text but not lowered for uniform text, so a caller has to set
    // it to false before asking.
    EXPECT_TRUE(mixed) << "left as the caller set it";
    EXPECT_TRUE(uniform.IsEqualFontAttr(&probe));
    uniform.setBackColor(nullptr);
    const CDDColor yellow(1, 1, 0, 1);
    uniform.setBackColor(&yellow);
    EXPECT_EQ(*uniform.getBackColor(), yellow);
    // A background belongs to the existing characters; it is not stored for text typed later.
    EXPECT_FALSE(uniform.getDefText().attributesAt(0).backgroundColor.has_value());
    EXPECT_EQ(*uniform.getTextColor(), CDDText::defaultTextColor());

    // A converter keeps colours on request.
    struct Bolder : FontManager {
        QFont convertFont(const QFont& font) const override
        {
            QFont f = font;
            f.setBold(true);
            return f;
        }
        AttributeSet convertAttributes(const AttributeSet& a) const override
        {
            // The base conversion runs first and supplies the converted font; the colour is then
            // set on top so that it can be told apart from the text's own.
            AttributeSet c = FontManager::convertAttributes(a);
            c.foregroundColor = QColor(Qt::green);
            return c;
        }
    } bolder;
    AttributedString coloured(QStringLiteral("ab"), withFont(10));
    AttributeSet red = withFont(10);
    red.foregroundColor = QColor(Qt::red);
    // Only the first character is red. The b has no colour, which lets the next checks see where
    // its colour comes from.
    coloured.setAttributes(red, {0, 1});
    uniform.setAttributedString(coloured);
    uniform.SetFontAttr(bolder, true);
    EXPECT_TRUE(uniform.getContents().attributesAt(1).font->bold());
    // Keeping the colour means taking the one of the text as a whole, from its start: the b turns
    // red too, although it had no colour before.
    EXPECT_EQ(uniform.getContents().attributesAt(1).foregroundColor, QColor(Qt::red)) << "the text's colour";
    uniform.SetFontAttr(bolder, false);
    EXPECT_EQ(uniform.getContents().attributesAt(1).foregroundColor, QColor(Qt::green));
    uniform.SetFont(bolder);
    EXPECT_TRUE(uniform.GetFont(nullptr)->bold());
}

TEST(TextFormatting, CopyingStylesOntoMergedData)
{
    CDDText source;
    AttributeSet bold;
    bold.font = boldFace(14);
    // Tag 3 links this style to the tagged characters of the target; the " plain" run has no tag
    // and serves for the rest.
    bold.textTag = CCTextTagAttribute(3);
    AttributedString styles(QStringLiteral("Size"), bold);
    styles.append(QStringLiteral(" plain"), withFont(9));
    source.setAttributedString(styles);

    AttributeSet tag3;
    tag3.textTag = CCTextTagAttribute(3);
    tag3.paragraphStyle = ParagraphStyle();
    AttributeSet tag7;
    tag7.textTag = CCTextTagAttribute(7);
    tag7.paragraphStyle = ParagraphStyle();
    // "12 MB" fills indexes 0 to 4 under tag 3 and " Album" 5 to 10 under tag 7, for which the
    // source has no style. Index 8 below therefore shows the untagged 9 point font.
    AttributedString target(QStringLiteral("12 MB"), tag3);
    target.append(QStringLiteral(" Album"), tag7);
    source.copyAttributesToString(&target);
    // The copied style replaces the target's attributes, so a paragraph style that the source
    // lacks is gone afterwards.
    EXPECT_FALSE(target.attributesAt(0).paragraphStyle.has_value());
    EXPECT_FALSE(target.attributesAt(8).paragraphStyle.has_value());
    EXPECT_EQ(*target.attributesAt(0).font, boldFace(14));
    EXPECT_EQ(target.attributesAt(0).textTag->tag(), 3);
    EXPECT_EQ(*target.attributesAt(8).font, QFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(target.attributesAt(8).textTag->tag(), 7) << "the field stays its own";

    // Without untagged text a tag style stands in, without its tag.
    CDDText onlyTagged;
    onlyTagged.setAttributedString(AttributedString(QStringLiteral("Size"), bold));
    AttributedString other(QStringLiteral("x"), tag7);
    onlyTagged.copyAttributesToString(&other);
    EXPECT_EQ(*other.attributesAt(0).font, boldFace(14));
    EXPECT_EQ(other.attributesAt(0).textTag->tag(), 7);

    TestSupport::LogCapture log;
    const AttributedString fixed(QStringLiteral("fixed"), tag3);
    // The pointer to a const string selects the variant that logs a message and leaves the string
    // as it was.
    source.copyAttributesToString(&fixed);
    EXPECT_TRUE(log.contains(QStringLiteral("Attempt to set attribs to not mutable string!")));
    EXPECT_EQ(fixed, AttributedString(QStringLiteral("fixed"), tag3));
    // A null target is passed over. The cast is there because a bare nullptr does not say which
    // kind of string is meant.
    source.copyAttributesToString(static_cast<AttributedString*>(nullptr));
    AttributedString empty;
    source.copyAttributesToString(&empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(TextFormatting, ParagraphRanges)
{
    CDDText text;
    EXPECT_EQ(text.paragraphsRangeForRange({0, 0}), (std::vector<AttributedString::Range> {{0, 0}}));
    text.setString(QStringLiteral("ab\ncd\nef"));
    using R = AttributedString::Range;
    // The paragraphs start at 0, 3 and 6 with lengths 3, 3 and 2, line breaks included. Characters
    // 1 to 3 touch the first two, and whole paragraphs come back.
    EXPECT_EQ(text.paragraphsRangeForRange({1, 3}), (std::vector<R> {{0, 3}, {3, 3}}));
    EXPECT_EQ(text.paragraphsRangeForRange({4, 0}), (std::vector<R> {{3, 3}}));
    // A range beyond the end is answered with the last paragraph instead of an empty list.
    EXPECT_EQ(text.paragraphsRangeForRange({50, 2}), (std::vector<R> {{6, 2}}));
    EXPECT_EQ(text.paragraphsForRange({7, 1}).front().string(), "ef");
}
