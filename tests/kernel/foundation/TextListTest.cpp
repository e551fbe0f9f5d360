/*
 * Checks the marker text that a list type gives for a zero-based line number, and how a tag
 * attribute gets its integer from numbers or strings. Types outside 1 to 4 give an empty marker.
 */
#include "kernel/foundation/CCTextList.h"
#include "kernel/foundation/CCTextTagAttribute.h"

#include <gtest/gtest.h>

TEST(TextList, MarkersByListType)
{
    struct Case {
        int type;
        int n;
        QString marker;
    };
    // Lettered lists count in 25 letters, A to Y. For 624, 624 / 25 = 24 picks the 24th letter X
    // and the remainder 24 picks Y.
    const Case cases[] = {
        {1, 0, "\t1.\t"},
        {1, 9, "\t10.\t"},
        {2, 0, "\tA.\t"},
        {2, 24, "\tY.\t"},
        {2, 25, "\tAA.\t"},
        {2, 26, "\tAB.\t"},
        {2, 624, "\tXY.\t"},
        {3, 0, QStringLiteral("\t\u2022\t")},
        {3, 7, QStringLiteral("\t\u2022\t")},
        {4, 3, "\t-\t"},
        {0, 0, ""},
        {5, 0, ""},
        {-1, 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCTextList(c.type).bulletMarkerForLineNumber(c.n), c.marker) << c.type << " " << c.n;
    // From the 626th item on: three letters, the first counting by 625.
    EXPECT_EQ(CCTextList(2).bulletMarkerForLineNumber(625), "\tAAA.\t");
    // A negative line number is treated as the first line.
    EXPECT_EQ(CCTextList(2).bulletMarkerForLineNumber(-3), "\tA.\t");
    EXPECT_EQ(CCTextList().listType(), 0);
}

TEST(TextList, TagAttributeValues)
{
    EXPECT_EQ(CCTextTagAttribute().tag(), 0);
    EXPECT_EQ(CCTextTagAttribute::textTagAttribute(-12).description(), "-12");
    EXPECT_EQ(CCTextTagAttribute::textTagAttributeWithKey(QStringLiteral("27")).tag(), 27);
    // Only the leading number is read; text without one gives 0.
    EXPECT_EQ(CCTextTagAttribute::textTagAttributeWithKey(QStringLiteral(" 13 apples")).tag(), 13);
    EXPECT_EQ(CCTextTagAttribute::textTagAttributeWithKey(QStringLiteral("none")).tag(), 0);
    EXPECT_EQ(CCTextTagAttribute::textTagAttributeWithKey(14).tag(), 14);
    // Too large for an int, so it is clamped.
    EXPECT_EQ(CCTextTagAttribute::textTagAttributeWithKey(1e300).tag(), INT_MAX);
    EXPECT_TRUE(CCTextTagAttribute(3).isEqualTo(CCTextTagAttribute::textTagAttribute(3)));
    EXPECT_FALSE(CCTextTagAttribute(3).isEqualTo(CCTextTagAttribute(4)));
}
