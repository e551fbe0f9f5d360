/*
 * Exercises a text object in two states: while it is empty, when alignment, font, baseline and
 * kerning must still be remembered, and once it has content, when the spacings are kept as well.
 * Strings made or assigned from a text are checked for holding its characters at that moment. The
 * second test works on one object throughout, so the order of its steps matters: the spacing
 * setters run on the empty text first and again after setString.
 */
#include "kernel/foundation/CDDString.h"
#include "kernel/text/CDDText.h"

#include <gtest/gtest.h>

TEST(Text, PlainContentAndTheStringMadeFromIt)
{
    CDDText text;
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(text.isCircleText());
    EXPECT_TRUE(CDDText(true).isCircleText());

    const CDDString empty(text);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.getData().isNull());

    text.setString(QStringLiteral("Side A"));
    EXPECT_FALSE(text.isEmpty());
    const CDDString s(text);
    EXPECT_EQ(s.getData(), QStringLiteral("Side A"));

    CDDString assigned(QStringLiteral("old"));
    assigned = text;
    EXPECT_EQ(assigned.getData(), QStringLiteral("Side A"));
    text.setString(QStringLiteral("changed"));
    EXPECT_EQ(assigned.getData(), QStringLiteral("Side A")); // a copy, not a view
}

TEST(Text, SettingsOfAnEmptyTextLiveInTheStore)
{
    CDDText text;
    EXPECT_EQ(text.GetAlignment(), taLeft);
    text.SetAlignment(textAlignment(taCenter | taVerticalMiddle));
    EXPECT_EQ(text.GetAlignment(), taCenter) << "only the horizontal part is a paragraph's";

    // Starts as true so that the check shows GetFont clearing the flag even when it has no font to
    // return.
    bool mixed = true;
    EXPECT_EQ(text.GetFont(&mixed), nullptr);
    EXPECT_FALSE(mixed);
    const QFont font(QStringLiteral("DejaVu Sans"), 11);
    text.SetFont(&font);
    // A null font is ignored: the font set just before must still be there.
    text.SetFont(nullptr);
    ASSERT_NE(text.GetFont(nullptr), nullptr);
    EXPECT_EQ(*text.GetFont(nullptr), font);
    EXPECT_TRUE(text.IsEqualFont(&font));
    EXPECT_FALSE(text.IsEqualFont(nullptr));

    // Spacing belongs to paragraphs of the content: an empty text keeps none.
    text.SetInsetOffset(5);
    text.SetSpacingCharacter(1);
    text.SetSpacingLine(2);
    text.SetSpacingBeforeParagraph(3);
    text.SetSpacingAfterParagraph(4);
    EXPECT_EQ(text.GetInsetOffset(), 5.0);
    EXPECT_EQ(text.GetSpacingCharacter(), 0.0f);
    EXPECT_EQ(text.GetSpacingLine(), 0.0f);
    text.setBaseline(1.5f);
    text.setKerning(-0.5f);
    EXPECT_EQ(text.getBaseline(), 1.5f);
    EXPECT_EQ(text.getKerning(), -0.5f);

    text.setString(QStringLiteral("two\nlines"));
    text.SetSpacingCharacter(1);
    text.SetSpacingLine(2);
    text.SetSpacingBeforeParagraph(3);
    text.SetSpacingAfterParagraph(4);
    EXPECT_EQ(text.GetSpacingCharacter(), 1.0f);
    EXPECT_EQ(text.GetSpacingLine(), 2.0f);
    EXPECT_EQ(text.GetSpacingBeforeParagraph(), 3.0f);
    EXPECT_EQ(text.GetSpacingAfterParagraph(), 4.0f);
    // Character 6 lies in the second paragraph, since "two" and its break take 0 to 3. The spacing
    // must therefore have reached more than the first paragraph.
    EXPECT_EQ(text.getContents().attributesAt(6).paragraphStyle->paragraphSpacing, 4.0);

    const CDDColor red(1, 0, 0, 1);
    text.setTextColor(red);
    EXPECT_TRUE(*text.getTextColor() == red);
}
