/*
 * These tests hand a TextStorage to a layout manager, add containers, and then compare the line
 * fragments, character ranges and highlight rectangles it answers. No test asks for layout
 * explicitly: changing the storage or a container is enough, and the next query shows the new
 * result. Storages and containers are locals whose addresses go to the manager, so they are
 * declared before it and outlive it. Measures are checked against the 12-point test font, with
 * small tolerances where fractions add up.
 */
#include "TextTestHelpers.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using TextTestHelpers::plain;
using TextTestHelpers::words;

TEST(LayoutManager, LinesFlowFromOneContainerIntoTheNext)
{
    // Sixty words make 409 characters. A line of the 12-point font is about 14 high, so the first
    // container, 50 high, holds roughly three lines and the rest must flow on.
    TextStorage storage(AttributedString(words(60), plain()));
    TextContainer first(QSizeF(120, 50));
    TextContainer second(QSizeF(200, 1000));
    CCLayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&first);
    manager.addTextContainer(&second);

    const auto a = manager.characterRangeForTextContainer(&first);
    const auto b = manager.characterRangeForTextContainer(&second);
    EXPECT_EQ(a.location, 0);
    EXPECT_GT(a.length, 0);
    // The two ranges must meet without a gap or overlap, and the second must reach the end of the
    // storage. Together with the start at 0 this proves that each character is laid exactly once.
    EXPECT_EQ(b.location, a.end()) << "the second container continues the first";
    EXPECT_EQ(b.end(), storage.length());
    EXPECT_EQ(manager.firstUnlaidCharacterIndex(), storage.length());
    for (const auto& f : manager.lineFragments()) {
        const TextContainer& c = f.container == 0 ? first : second;
        EXPECT_LE(f.usedRect.right(), c.containerSize().width() + 1e-6);
        // The used height is what must fit, not the height of rect, which can also hold paragraph
        // spacing.
        EXPECT_LE(f.rect.top() + f.usedRect.height(), c.containerSize().height() + 1e-3);
    }
    // Lines in the wider second container are wider.
    EXPECT_GT(manager.lineFragments().back().rect.width(), manager.lineFragments().front().rect.width());

    // Shrinking the last container leaves text unlaid; the layout renews by
    // itself.
    second.setContainerSize(QSizeF(200, 20));
    // A height of 20 leaves room for one line of about 14, so most of the second container's
    // former text loses its place.
    EXPECT_LT(manager.firstUnlaidCharacterIndex(), storage.length());
    storage.setAttributedString(AttributedString(QStringLiteral("short"), plain()));
    EXPECT_EQ(manager.characterRangeForTextContainer(&first), (AttributedString::Range {0, 5}));
    // A container that gets no text still answers a range: empty, and located where the text
    // before it ended. Here the five characters of "short" fill 0 to 5 of the first container, so
    // the second answers {5, 0}.
    EXPECT_EQ(manager.characterRangeForTextContainer(&second), (AttributedString::Range {5, 0}));
}

// The text has tag 12 at 7 to 31 and again at 36 to 43, with untagged text between them and tag 13
// after them. Highlighting 12 must therefore give separate rectangles for both runs and must leave
// out the neighbour with the other tag.
TEST(LayoutManager, AHighlightedFieldOverTwoLinesPaintsTwoRectangles)
{
    AttributeSet field = plain();
    field.textTag = CCTextTagAttribute(12);
    AttributedString text(QStringLiteral("Title: "), plain());
    text.append(QStringLiteral("A rather long song title"), field);
    text.append(QStringLiteral(" and "), plain());
    text.append(QStringLiteral("Another"), field);
    AttributeSet other = plain();
    other.textTag = CCTextTagAttribute(13);
    text.append(QStringLiteral(" Artist"), other);
    TextStorage storage(text);
    TextContainer container(QSizeF(120, 1000));
    CCLayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);

    EXPECT_TRUE(manager.highlightRectsForGlyphRange({0, storage.length()}).empty());
    manager.setHighlightedDataField(12);
    const auto rects = manager.highlightRectsForGlyphRange({0, storage.length()});
    const qsizetype another = storage.string().indexOf(QStringLiteral("Another"));
    // Two pieces of the first field, one per line, and the later field.
    ASSERT_GE(rects.size(), 3u);
    EXPECT_NE(rects[0].second.top(), rects[1].second.top());
    for (const auto& [owner, rect] : rects) {
        EXPECT_EQ(owner, &container);
        // Going from the rectangle's centre to a character and from there to its line finds the
        // fragment independently of the highlight code, so the two can be checked against each
        // other.
        const auto* line
            = manager.lineFragmentForGlyphAtIndex(manager.characterIndexForPoint(rect.center(), &container));
        ASSERT_NE(line, nullptr);
        EXPECT_GE(rect.left(), line->rect.left() - 1e-6);
        EXPECT_LE(rect.right(), line->rect.right() + 1e-6);
        EXPECT_EQ(rect.top(), line->rect.top());
    }
    // "Another" is the last tagged run, seven characters from index 36, so its own rectangle must
    // equal the last highlight rectangle.
    const QRectF last = manager.rectsForGlyphRange({another, 7}, &container).front();
    EXPECT_EQ(rects.back().second, last);
}

// Selection and highlighted field exclude each other. Highlighting collapses the editor's
// selection to its start, and selecting text resets the field to 0. The collapse made by the
// manager must not count as such a selection change, or the new field would be lost at once.
TEST(LayoutManager, HighlightingAFieldCollapsesTheEditorsSelection)
{
    TextStorage storage(AttributedString(QStringLiteral("hello world"), plain()));
    TextContainer container(QSizeF(500, 500));
    CCLayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    CCFieldEditor editor;
    editor.attach(&container, &manager, &storage);
    // The pair is a location and a length: {3, 5} covers "lo wo", and collapsing it gives {3, 0}.
    editor.setSelectedRange({3, 5});
    EXPECT_EQ(manager.lastSelectedRange(), (AttributedString::Range {3, 5}));

    manager.setHighlightedDataField(4);
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range {3, 0}));
    EXPECT_EQ(manager.getHighlightedDataField(), 4);
    editor.setSelectedRange({1, 2});
    // Any selection change clears the field; setting the same field again
    // changes nothing.
    EXPECT_EQ(manager.getHighlightedDataField(), 0);
    manager.setHighlightedDataField(5);
    editor.setSelectedRange({0, 4});
    // The selection just made has already reset the field to 0, so both calls set the value it has
    // and must leave {0, 4} alone.
    manager.setHighlightedDataField(0);
    manager.setHighlightedDataField(0);
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range {0, 4}));
    const int before = editor.displayRequests();
    // Going from no field to 6 collapses the selection but adds no display request, and repeating
    // 6 does nothing. The one request counted below comes from the change from 6 to 7.
    manager.setHighlightedDataField(6);
    manager.setHighlightedDataField(6);
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range {0, 0}));
    manager.setHighlightedDataField(7);
    EXPECT_EQ(editor.displayRequests(), before + 1) << "from a field to another, editors redisplay";
}

// The same single paragraph is laid with and without 12 units of spacing after it. Line breaks and
// widths must agree line by line, and only the last line's rect may grow.
TEST(LayoutManager, SpacingAfterAParagraphKeepsItsLineWidths)
{
    const QString text = words(40);
    AttributeSet spaced = plain();
    ParagraphStyle style;
    style.paragraphSpacing = 12;
    spaced.paragraphStyle = style;
    TextStorage a(AttributedString(text, plain()));
    TextStorage b(AttributedString(text, spaced));
    TextContainer ca(QSizeF(150, 1e6));
    TextContainer cb(QSizeF(150, 1e6));
    LayoutManager ma;
    LayoutManager mb;
    ma.setTextStorage(&a);
    ma.addTextContainer(&ca);
    mb.setTextStorage(&b);
    mb.addTextContainer(&cb);
    // The loop reads both lists with one index, so equal sizes are required before it runs.
    ASSERT_EQ(ma.lineFragments().size(), mb.lineFragments().size());
    ASSERT_GT(ma.lineFragments().size(), 2u);
    for (size_t i = 0; i < ma.lineFragments().size(); ++i) {
        EXPECT_EQ(ma.lineFragments()[i].usedRect.width(), mb.lineFragments()[i].usedRect.width());
        EXPECT_EQ(ma.lineFragments()[i].rect.width(), mb.lineFragments()[i].rect.width());
    }
    EXPECT_DOUBLE_EQ(mb.lineFragments().back().rect.height(), ma.lineFragments().back().rect.height() + 12);
}

// The stop at 100 is measured from the container's edge and not from the indent of 30; otherwise
// "b" would start at 130. The padding is set to 0 so that the indent alone decides where "a"
// starts.
TEST(LayoutManager, TabStopsCountFromTheContainersLeftEdge)
{
    AttributeSet indented = plain();
    ParagraphStyle style;
    style.tabStops = {{ParagraphStyle::TextTab::LeftTab, 100.0, {}}};
    style.firstLineHeadIndent = 30;
    style.headIndent = 30;
    indented.paragraphStyle = style;
    TextStorage storage(AttributedString(QStringLiteral("a\tb"), indented));
    TextContainer container(QSizeF(400, 400));
    container.setLineFragmentPadding(0);
    LayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    EXPECT_NEAR(manager.locationForGlyphAtIndex(0).x(), 30.0, 1e-6);
    EXPECT_NEAR(manager.locationForGlyphAtIndex(2).x(), 100.0, 0.01);
}

// Expected is 20 * (0.928 + 0.236) = 23.28. Scaling points to 96 dots per inch would give about
// 31, far outside the tolerance of 1.
TEST(LayoutManager, PointsArePixelsOfTheLayout)
{
    TextStorage storage(AttributedString(QStringLiteral("Mg"), plain(20)));
    TextContainer container;
    LayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    ASSERT_EQ(manager.lineFragments().size(), 1u);
    // DejaVu Sans: ascent 0.928 and descent 0.236 of the em.
    EXPECT_NEAR(manager.lineFragments()[0].usedRect.height(), 20 * 1.164, 1.0);
    EXPECT_EQ(LayoutManager::defaultLineHeight(*plain(20).font), manager.lineFragments()[0].usedRect.height());
}

TEST(LayoutManager, DegenerateTextsAndContainers)
{
    struct Case {
        QString text;
        QSizeF size;
        bool allLaid;
    };
    // The word of 19 characters is wider than its container but must still be laid; even at one
    // character a line it needs about 266 of the 1000 units. Text is left out when no line fits in
    // height, as with 2 units against about 14, or when the size is zero or not a number.
    const Case cases[] = {
        {"", QSizeF(100, 100), true},
        {"\n", QSizeF(100, 100), true},
        {"a\r\nb\rc\u2029d", QSizeF(100, 100), true},
        {"unbreakablelongword", QSizeF(0.5, 1000), true},
        {"tall", QSizeF(100, 2), false},
        {"none", QSizeF(0, 0), false},
        {"nan", QSizeF(qQNaN(), qInf()), false},
    };
    for (const Case& c : cases) {
        TextStorage storage(AttributedString(c.text, plain()));
        TextContainer container(c.size);
        CCLayoutManager manager;
        manager.setTextStorage(&storage);
        EXPECT_EQ(manager.firstUnlaidCharacterIndex(), 0) << "no container lays nothing";
        manager.addTextContainer(&container);
        EXPECT_EQ(manager.firstUnlaidCharacterIndex() == storage.length(), c.allLaid) << c.text.toStdString();
        EXPECT_EQ(manager.lineFragmentForGlyphAtIndex(-1), nullptr);
        EXPECT_EQ(manager.lineFragmentForGlyphAtIndex(storage.length()), nullptr);
        EXPECT_EQ(manager.locationForGlyphAtIndex(999), QPointF());
        // These calls have no expected value. They pass points and ranges far outside the text,
        // and the case passes if they return normally for each text and size.
        manager.characterIndexForPoint(QPointF(-5, 1e9), &container);
        manager.boundingRectForGlyphRange({-3, 1000}, &container);
        manager.setHighlightedDataField(3);
        manager.highlightRectsForGlyphRange({-10, 100});
    }
    // Paragraph ends: "\r\n" is one terminator.
    TextStorage storage(AttributedString(QStringLiteral("a\r\nb\rc\u2029d"), plain()));
    TextContainer container;
    LayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    ASSERT_EQ(manager.lineFragments().size(), 4u);
    // The four lines cover {0, 3}, {3, 2}, {5, 2} and {7, 1}: a terminator belongs to the line it
    // ends. Counting "\r\n" as two terminators would give five lines.
    EXPECT_EQ(manager.lineFragments()[0].characters, (AttributedString::Range {0, 3}));
    EXPECT_EQ(manager.lineFragments()[3].characters, (AttributedString::Range {7, 1}));
}

namespace {

// A region narrowed on the left wherever a line reaches below y = 20, as an
// outline lower down would narrow it.
class StepContainer : public TextContainer {
public:
    using TextContainer::TextContainer;
    // The answer depends on the height proposed. At the top of a container 400 wide, a proposal 7
    // high gets the whole width, while one 35 high gets 50 to 400. Empty answers pass through
    // unchanged.
    QRectF lineFragmentRect(const QRectF& proposed) const override
    {
        const QRectF r = TextContainer::lineFragmentRect(proposed);
        if (r.isEmpty() || r.bottom() <= 20)
            return r;
        return QRectF(50, r.top(), containerSize().width() - 50, r.height());
    }
};

} // namespace

// The estimate from the 6-point "a" is about 7, which the container grants from x = 0. The
// 30-point text needs about 35, so the layout has to ask again with the real height and take the
// narrower place from x = 50.
TEST(LayoutManager, LineTallerThanItsEstimateIsFittedAtItsOwnHeight)
{
    // The line's first character is small, so its height is estimated low;
    // the large characters after it make it reach below y = 20.
    AttributedString text(QStringLiteral("a"), plain(6));
    text.append(QStringLiteral("BIG TEXT HERE"), plain(30));
    TextStorage storage(text);
    StepContainer container(QSizeF(400, 300));
    container.setLineFragmentPadding(0);
    CCLayoutManager manager;
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    ASSERT_FALSE(manager.lineFragments().empty());
    const auto& first = manager.lineFragments().front();
    EXPECT_GT(first.usedRect.height(), 20);
    EXPECT_EQ(first.rect.left(), 50) << "the width granted to the line's real height";
    EXPECT_GE(first.usedRect.left(), 50 - 1e-6);
}
