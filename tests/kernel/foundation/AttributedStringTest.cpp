/*
 * Exercises a string whose characters carry attributes in runs, and the attribute set behind those
 * runs. Two helpers build sets with just a colour or just a tag, and a third flattens the runs
 * into pairs, so that a check compares the exact split of the text. The tests edit a string step
 * by step, so a later expectation rests on the edits before it.
 */
#include "kernel/foundation/AttributedString.h"
#include "kernel/foundation/KernelTypes.h"

#include <gtest/gtest.h>

namespace {

AttributeSet colored(Qt::GlobalColor color)
{
    AttributeSet a;
    a.foregroundColor = QColor(color);
    return a;
}

AttributeSet tagged(int tag)
{
    AttributeSet a;
    a.textTag = CCTextTagAttribute(tag);
    return a;
}

// The runs as (location, length) pairs.
std::vector<std::pair<qsizetype, qsizetype>> ranges(const AttributedString& s)
{
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (const AttributedString::Run& run : s.runs())
        out.emplace_back(run.range.location, run.range.length);
    return out;
}

using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

} // namespace

// Neighbours with equal sets form one run, and a change splits runs at its two ends. Without the
// joining, two strings that look the same could list different runs, depending on how they were
// edited.
TEST(AttributedString, RunsSplitAndJoin)
{
    AttributedString s(QStringLiteral("Hello world"), colored(Qt::black));
    s.setAttributes(colored(Qt::red), {6, 5});
    EXPECT_EQ(ranges(s), (Ranges {{0, 6}, {6, 5}}));
    AttributedString::Range range;
    // Index 7 lies inside the second run, and the out parameter receives that whole run, {6, 5},
    // not the single character asked for.
    EXPECT_EQ(s.attributesAt(7, &range).foregroundColor, QColor(Qt::red));
    EXPECT_EQ(range, (AttributedString::Range {6, 5}));
    EXPECT_EQ(s.attributesAt(5, &range).foregroundColor, QColor(Qt::black));
    EXPECT_EQ(range, (AttributedString::Range {0, 6}));

    // Adding keeps the other attributes; equal neighbours join again.
    s.addAttributes(tagged(3), {2, 6});
    // The range {2, 6} covers 2 to 7 and crosses the colour border at 6, so one call leaves two
    // tagged runs, black {2, 4} and red {6, 2}.
    EXPECT_EQ(ranges(s), (Ranges {{0, 2}, {2, 4}, {6, 2}, {8, 3}}));
    EXPECT_EQ(s.attributesAt(7).foregroundColor, QColor(Qt::red));
    EXPECT_EQ(s.attributesAt(7).textTag, CCTextTagAttribute(3));
    s.removeAttribute(AttributeSet::textTagAttributeName, {0, s.length()});
    EXPECT_EQ(ranges(s), (Ranges {{0, 6}, {6, 5}}));
    s.setAttributes(colored(Qt::black), {6, 5});
    EXPECT_EQ(ranges(s), (Ranges {{0, 11}}));
    EXPECT_EQ(s, AttributedString(QStringLiteral("Hello world"), colored(Qt::black)));

    // A change in the middle joins with the runs on both sides, and only
    // with runs that became equal.
    AttributedString t(QStringLiteral("aaabbbcccddd"), tagged(1));
    t.setAttributes(tagged(2), {3, 3});
    t.setAttributes(tagged(2), {9, 3});
    EXPECT_EQ(ranges(t), (Ranges {{0, 3}, {3, 3}, {6, 3}, {9, 3}}));
    // Index 4 is the middle of the run {3, 3}, which therefore falls into three runs of one
    // character.
    t.removeAttribute(AttributeSet::textTagAttributeName, {4, 1});
    EXPECT_EQ(ranges(t), (Ranges {{0, 3}, {3, 1}, {4, 1}, {5, 1}, {6, 3}, {9, 3}}));
    t.addAttributes(tagged(1), {3, 3});
    EXPECT_EQ(ranges(t), (Ranges {{0, 9}, {9, 3}}));
    // Character 9 still has tag 2 and keeps the two tag 1 runs apart until the next call changes
    // it.
    t.addAttributes(tagged(1), {10, 2});
    EXPECT_EQ(ranges(t), (Ranges {{0, 9}, {9, 1}, {10, 2}}));
    t.addAttributes(tagged(1), {9, 1});
    EXPECT_EQ(ranges(t), (Ranges {{0, 12}}));
}

TEST(AttributedString, ReplacingCharacters)
{
    AttributedString s(QStringLiteral("ab"), colored(Qt::black));
    s.append(QStringLiteral("cd"), colored(Qt::red));
    // New characters take the attributes of the first replaced one …
    s.replaceCharacters({2, 1}, QStringLiteral("XY"));
    EXPECT_EQ(s.string(), "abXYd");
    EXPECT_EQ(ranges(s), (Ranges {{0, 2}, {2, 3}}));
    // … or, inserted, of the character before, at the start of the one after.
    s.replaceCharacters({2, 0}, QStringLiteral("-"));
    EXPECT_EQ(s.attributesAt(2).foregroundColor, QColor(Qt::black));
    s.replaceCharacters({0, 0}, QStringLiteral(">"));
    EXPECT_EQ(s.attributesAt(0).foregroundColor, QColor(Qt::black));
    EXPECT_EQ(s.string(), ">ab-XYd");

    // An attributed replacement keeps its own runs; replacing by itself works.
    AttributedString t = s;
    // The source is also the target: the result is ">", the seven old characters and the remaining
    // "-XYd", so the old text must be read before it is overwritten.
    t.replaceCharacters({1, 2}, t);
    EXPECT_EQ(t.string(), ">>ab-XYd-XYd");
    EXPECT_EQ(t.substring({1, 7}), s);

    // Deleting everything leaves no runs.
    t.replaceCharacters({0, t.length()}, QString());
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.runs().empty());
    EXPECT_EQ(t, AttributedString());
}

TEST(AttributedString, RangesOutsideTheTextAreLimited)
{
    AttributedString s(QStringLiteral("abc"), colored(Qt::black));
    // Starts with values that no answer has, so an out parameter left unwritten would show.
    AttributedString::Range range {9, 9};
    EXPECT_TRUE(s.attributesAt(-1, &range).isEmpty());
    EXPECT_EQ(range, (AttributedString::Range {0, 0}));
    EXPECT_TRUE(s.attributesAt(3, &range).isEmpty());
    EXPECT_EQ(range, (AttributedString::Range {3, 0}));

    s.setAttributes(colored(Qt::red), {-5, 6}); // covers 0 only
    EXPECT_EQ(ranges(s), (Ranges {{0, 1}, {1, 2}}));
    // A plain sum of this start and length would overflow; the range has to end up as {2, 1}.
    s.setAttributes(colored(Qt::blue), {2, std::numeric_limits<qsizetype>::max()});
    EXPECT_EQ(ranges(s), (Ranges {{0, 1}, {1, 1}, {2, 1}}));
    s.addAttributes(tagged(1), {std::numeric_limits<qsizetype>::max(), 4});
    s.removeAttribute(AttributeSet::fontAttributeName, {std::numeric_limits<qsizetype>::min(), 2});
    // Location 10 is limited to the end at 3 and the length to 0, which turns the replacement into
    // an append.
    s.replaceCharacters({10, 10}, QStringLiteral("!"));
    EXPECT_EQ(s.string(), "abc!");
    EXPECT_EQ(s.substring({-3, 100}), s);
    EXPECT_TRUE(s.substring({4, 1}).isEmpty());
}

TEST(AttributedString, AttributeSetNamesAndEquality)
{
    AttributeSet a;
    EXPECT_TRUE(a.isEmpty());
    a.font = QFont(QStringLiteral("DejaVu Sans"), 12);
    a.kern = 0.5;
    a.anchorText = true;
    a.textList = std::make_shared<CCTextList>(ltBullet);
    // The names come in a fixed order, not in that of the assignments: the list was set last but
    // is named before the anchor.
    EXPECT_EQ(a.names(), (QStringList {"NSFont", "NSKern", "FTTextList", "FTAnchorText"}));
    EXPECT_TRUE(a.contains(QStringLiteral("NSKern")));

    // Lists compare by identity, tags by their number.
    AttributeSet b = a;
    EXPECT_EQ(a, b);
    b.textList = std::make_shared<CCTextList>(ltBullet);
    EXPECT_NE(a, b);
    AttributeSet t1 = tagged(5), t2 = tagged(5);
    EXPECT_EQ(t1, t2);

    b.remove(QStringLiteral("FTTextList"));
    b.remove(QStringLiteral("NSUnknown"));
    EXPECT_FALSE(b.contains(QStringLiteral("FTTextList")));
    AttributeSet c = tagged(2);
    c.addAttributes(a);
    EXPECT_EQ(c.names(), (QStringList {"NSFont", "NSKern", "FTTextTag", "FTTextList", "FTAnchorText"}));
}
