/*
 * Checks how a text block numbers, continues, ends and removes lists, and how its editor treats
 * the markers, which stand in the storage as ordinary characters with a textList attribute;
 * anchored text and data fields are checked as well. A test fills the storage, applies a command
 * to the frame and, where typing or a selection matters, puts the frame into editing through the
 * host. Expected positions count the markers: "\t1.\t" takes four characters.
 */
#include "TextBlockTestHost.h"
#include "TextTestHelpers.h"
#include "kernel/foundation/CCTextList.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/TextStorage.h"

#include <gtest/gtest.h>

using TextTestHelpers::plain;

namespace {

struct ListFixture : ::testing::Test {
    TextBlockTestHost host; // outlives the edited frame
    CDDTextBlock frame { 300, 400 };

    void SetUp() override
    {
        // With a null layout manager the frame starts a text flow of its own, whose storage the
        // helpers below dereference, so this comes first.
        frame.setLayoutManager(nullptr, 0);
        frame.invalidateLayout(nullptr, 0, 0, 300, 400, 0);
    }
    TextStorage& storage() { return *frame.getContents(); }
    QString text() { return storage().string(); }
    // Writes straight to the storage, past the editor, so the whole text is replaced, markers
    // included, and nothing counts as typed.
    void setText(const QString& s) { storage().setAttributedString(AttributedString(s, plain())); }
    // Typing through the editor, as the canvas passes it on.
    void type(const QString& s) { frame.getEditor().keyDown({ TextEditEvent::KeyDown, {}, s }); }
};

} // namespace

TEST_F(ListFixture, NumbersOnThreeParagraphs)
{
    setText(QStringLiteral("Alpha\nBeta\nGamma"));
    frame.SetListType(ltNumbers);
    EXPECT_EQ(text(), QStringLiteral("\t1.\tAlpha\n\t2.\tBeta\n\t3.\tGamma"));
    EXPECT_EQ(frame.GetListType(), ltNumbers);

    const QList<ParagraphStyle::TextTab> defaults = ParagraphStyle::defaultTabStops();
    // Starts of the three paragraphs: "\t1.\tAlpha\n" is 10 characters and "\t2.\tBeta\n" is 9, so
    // the markers stand at 0, 10 and 19.
    for (const qsizetype start : { 0, 10, 19 }) {
        const AttributeSet& a = storage().attributesAt(start);
        ASSERT_TRUE(a.textList) << start;
        ASSERT_TRUE(a.paragraphStyle);
        const ParagraphStyle& style = *a.paragraphStyle;
        ASSERT_EQ(style.tabStops.size(), defaults.size() + 2);
        const QVariantMap listTab { { QStringLiteral("FTTextListTab"), true } };
        EXPECT_EQ(style.tabStops[0], (ParagraphStyle::TextTab { ParagraphStyle::TextTab::LeftTab, 2.0, listTab }));
        EXPECT_EQ(style.tabStops[1], (ParagraphStyle::TextTab { ParagraphStyle::TextTab::LeftTab, 17.0, listTab }));
        // The default stops follow the two of the list, each moved right by 19, so a default stop
        // at 28 would stand at 47.
        for (qsizetype i = 0; i < defaults.size(); ++i)
            EXPECT_EQ(style.tabStops[i + 2].location, defaults[i].location + 19.0);
        // The indent equals the second stop, so wrapped lines of an item start where its text
        // does.
        EXPECT_EQ(style.headIndent, 17.0);
    }
    // Every marker carries the same list.
    EXPECT_EQ(storage().attributesAt(0).textList, storage().attributesAt(19).textList);
    EXPECT_FALSE(storage().attributesAt(4).textList) << "the item's text is no marker";

    // Letters for the same list change every marker.
    frame.SetListType(ltLetters);
    EXPECT_TRUE(text().startsWith(QStringLiteral("\tA.\tAlpha\n\tB.\tBeta"))) << text().toStdString();
}

TEST_F(ListFixture, ReturnContinuesTheListAndRenumbers)
{
    setText(QStringLiteral("Alpha\nBeta\nGamma"));
    frame.SetListType(ltNumbers);
    host.edit(frame, 0, 0, 300, 400);
    // Position 18 is 10 for the first line, 4 for the second marker and 4 for "Beta".
    frame.getEditor().setSelectedRange({ 18, 0 }); // behind "Beta"
    type(QStringLiteral("\n"));
    EXPECT_EQ(text(), QStringLiteral("\t1.\tAlpha\n\t2.\tBeta\n\t3.\t\n\t4.\tGamma"));
    // The line end goes to 18 and the marker "\t3.\t" to 19 to 22, which puts the caret at 23.
    EXPECT_EQ(frame.getEditor().selectedRange().location, 23) << "the caret behind the new marker";

    // Characters typed right after a marker carry no list.
    type(QStringLiteral("x"));
    EXPECT_EQ(text(), QStringLiteral("\t1.\tAlpha\n\t2.\tBeta\n\t3.\tx\n\t4.\tGamma"));
    EXPECT_FALSE(storage().attributesAt(23).textList);
    EXPECT_TRUE(storage().attributesAt(22).textList) << "the marker keeps its list";
}

TEST_F(ListFixture, ReturnOnAnEmptyItemEndsTheList)
{
    setText(QStringLiteral("Alpha\nBeta"));
    frame.SetListType(ltBullet);
    host.edit(frame, 0, 0, 300, 400);
    frame.getEditor().setSelectedRange({ storage().length(), 0 });
    type(QStringLiteral("\n"));
    const QString twoItems = text();
    ASSERT_TRUE(twoItems.endsWith(u'\t')) << "a new, empty item";
    type(QStringLiteral("\n"));
    // The expected text keeps the line end before the empty item, so the last paragraph is left
    // empty and without a marker.
    EXPECT_EQ(text(), twoItems.left(twoItems.lastIndexOf(u'\n') + 1)) << "the empty item's line is gone";
}

TEST_F(ListFixture, RemovingTheListEmptiesEveryMarker)
{
    setText(QStringLiteral("Alpha\nBeta\nGamma"));
    frame.SetListType(ltDash);
    frame.SetListType(ltNone);
    EXPECT_EQ(text(), QStringLiteral("Alpha\nBeta\nGamma"));
    EXPECT_EQ(frame.GetListType(), ltNone);
    const ParagraphStyle style = storage().attributesAt(0).paragraphStyle.value_or(ParagraphStyle());
    EXPECT_EQ(style.headIndent, 0.0) << "the paragraph loses the list's indent";
    EXPECT_EQ(style.tabStops, ParagraphStyle::defaultTabStops());

    // A first selected paragraph made only of its marker is removed instead.
    setText(QStringLiteral("Alpha\nBeta"));
    frame.SetListType(ltNumbers);
    host.edit(frame, 0, 0, 300, 400);
    frame.getEditor().setSelectedRange({ storage().length(), 0 });
    type(QStringLiteral("\n"));
    ASSERT_TRUE(text().endsWith(QStringLiteral("\n\t3.\t"))) << text().toStdString();
    frame.getEditor().setSelectedRange({ storage().length(), 0 });
    // With the frame being edited, the command acts on the caret's paragraph alone, and items 1
    // and 2 keep their markers; the earlier call outside editing took in the whole text.
    frame.SetListType(ltNone);
    EXPECT_EQ(text(), QStringLiteral("\t1.\tAlpha\n\t2.\tBeta\n"));
}

TEST_F(ListFixture, AnchoredTextToggles)
{
    setText(QStringLiteral("keep this"));
    frame.AnchorText();
    EXPECT_FALSE(storage().attributesAt(0).anchorText) << "nothing without a selection";
    host.edit(frame, 0, 0, 300, 400);
    frame.getEditor().setSelectedRange({ 5, 4 });
    frame.AnchorText();
    EXPECT_EQ(storage().attributesAt(5).anchorText, true);
    EXPECT_FALSE(storage().attributesAt(4).anchorText);
    frame.AnchorText();
    EXPECT_FALSE(storage().attributesAt(5).anchorText);

    // Typed after anchored text, characters are not anchored.
    frame.AnchorText();
    frame.getEditor().setSelectedRange({ 9, 0 });
    type(QStringLiteral("!"));
    EXPECT_EQ(text(), QStringLiteral("keep this!"));
    EXPECT_FALSE(storage().attributesAt(9).anchorText);
    EXPECT_EQ(storage().attributesAt(8).anchorText, true);
}

TEST_F(ListFixture, DataFieldsInOrderOfFirstAppearance)
{
    EXPECT_TRUE(frame.containDataFields().isEmpty());
    AttributedString text;
    // Tag 12 comes twice and has to be reported once, at its first place; plain spaces keep the
    // fields apart.
    for (const int tag : { 12, 13, 12 }) {
        AttributeSet field = plain();
        field.textTag = CCTextTagAttribute(tag);
        text.append(QStringLiteral("field"), field);
        text.append(QStringLiteral(" "), plain());
    }
    storage().setAttributedString(text);
    EXPECT_EQ(frame.containDataFields(), QStringList({ "12", "13" }));
}

TEST_F(ListFixture, SelectionTakesInWholeMarkers)
{
    setText(QStringLiteral("Alpha\nBeta"));
    frame.SetListType(ltNumbers);
    host.edit(frame, 0, 0, 300, 400);
    CCTextView& editor = frame.getEditor();
    // The range 2 to 6 starts inside the marker at 0 to 3, so its start moves back to 0 while its
    // end, inside "Alpha", stays: length 6.
    editor.setSelectedRange({ 2, 4 });
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range { 0, 6 }));
    editor.setSelectedRange({ 1, 0 });
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range { 0, 4 })) << "a caret inside a marker selects it";
    editor.deleteTextTags();
    EXPECT_FALSE(storage().attributesAt(0).textList);
}

TEST_F(ListFixture, ReplacedTextKeepsItsOwnMarkers)
{
    setText(QStringLiteral("Alpha\nBeta"));
    frame.SetListType(ltNumbers);
    const AttributedString listed = storage().attributedString();
    // The listed text is taken out first, so that setting it again shows whether its markers
    // survive a replacement made while editing.
    setText(QStringLiteral("old"));
    host.edit(frame, 0, 0, 300, 400);
    frame.setAttributedString(listed);
    EXPECT_EQ(storage().attributedString(), listed) << "only typing is kept off markers";
}

TEST_F(ListFixture, UndoOfAReturnTakesBackTheNewItemWhole)
{
    setText(QStringLiteral("Alpha\nBeta\nGamma"));
    frame.SetListType(ltNumbers);
    const AttributedString listed = storage().attributedString();
    host.edit(frame, 0, 0, 300, 400);
    frame.getEditor().setSelectedRange({ 18, 0 });
    type(QStringLiteral("\n"));
    const AttributedString continued = storage().attributedString();
    ASSERT_EQ(host.undoSteps.size(), 1u) << "the Return and the renumbering are one step";
    // The host keeps undo and redo in the same list: taking back the step records its reverse,
    // which the second undo() plays.
    host.undo();
    EXPECT_EQ(storage().attributedString(), listed);
    EXPECT_EQ(frame.getEditor().selectedRange().location, 18);
    ASSERT_EQ(host.undoSteps.size(), 1u) << "the redo";
    host.undo();
    EXPECT_EQ(storage().attributedString(), continued);
}
