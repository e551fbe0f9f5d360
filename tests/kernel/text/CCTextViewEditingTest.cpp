// The frame editor of a flowing text: field mode (a highlighted data field
// edited as a unit), the selection kept round list markers and anchored
// runs, paste and insertion, drops and the ruler's changes.
#include "TextBlockTestHost.h"
#include "TextTestHelpers.h"
#include "kernel/foundation/CCTextList.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextView.h"
#include "kernel/text/CDDText.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"
#include "platform/UndoManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using TextTestHelpers::plain;
using Range = AttributedString::Range;

namespace {

// Must differ from 7, the tag of the CITY run, and from 0, which the tests pass to highlight() to
// end field mode.
constexpr int kField = 5;

// Starts from plain(), so a field run differs from the plain text beside it only by its tag. Any
// other difference a test finds later comes from the command under test.
AttributeSet fieldAttributes(int tag)
{
    AttributeSet a = plain();
    a.textTag = CCTextTagAttribute(tag);
    return a;
}

// "Dear " NAME " and " NAME "!" with NAME field 5 twice, and field 7
// once at the end.
AttributedString letter()
{
    // The tests address this text by fixed offsets: "Dear " is 0 to 4, the first NAME 5 to 8, "
    // and " 9 to 13, the second NAME 14 to 17, "!" 18 and CITY 19 to 22. Changing a word here
    // shifts the numbers in nearly every test below.
    AttributedString text;
    // Only "Dear " carries a kerning, so a test can tell kerning that was left alone (0.5) from
    // kerning that was never set.
    AttributeSet kerned = plain();
    kerned.kern = 0.5;
    text.append(QStringLiteral("Dear "), kerned);
    text.append(QStringLiteral("NAME"), fieldAttributes(kField));
    text.append(QStringLiteral(" and "), plain());
    text.append(QStringLiteral("NAME"), fieldAttributes(kField));
    text.append(QStringLiteral("!"), plain());
    text.append(QStringLiteral("CITY"), fieldAttributes(7));
    return text;
}

// Puts the letter in a frame under edit and gives its editor an undo manager. Tests drive the
// editor and then read the result from the frame's own storage. Members are destroyed in reverse
// order, so the order of the three declarations matters.
struct FieldModeTest : ::testing::Test {
    TextBlockTestHost host; // outlives the edited frame
    // Declared before the frame so that it is destroyed after it, because the frame's editor is
    // handed a pointer to it.
    UndoManager undo;
    CDDTextBlock frame { 300, 400 };

    // The letter is in the storage before host.edit() starts the editing, and the editor gets its
    // undo manager once the frame is being edited.
    void SetUp() override
    {
        frame.setLayoutManager(nullptr, 0);
        frame.invalidateLayout(nullptr, 0, 0, 300, 400, 0);
        storage().setAttributedString(letter());
        host.edit(frame, 0, 0, 300, 400);
        editor().setUndoManager(&undo);
    }
    // Runs before the members are destroyed, so editing ends while the host, the undo manager and
    // the frame all still exist.
    void TearDown() override { frame.endEditing(); }
    TextStorage& storage() { return *frame.getContents(); }
    CCTextView& editor() { return frame.getEditor(); }
    // The highlight is kept by the layout manager, not by the editor, and 0 clears it. Call this
    // after setSelectedRange(), since a selection change ends the highlight.
    void highlight(int tag) { frame.layoutManager()->setHighlightedDataField(tag); }
    // One user event: one undo step.
    void step(const std::function<void()>& action)
    {
        // Everything the action registers falls into one group, so a single undo.undo() takes back
        // the changes to both NAME runs together.
        undo.beginUndoGrouping();
        action();
        undo.endUndoGrouping();
    }
};

} // namespace

// The caret stands in the first NAME only, yet the second one goes too: the tag decides what is
// deleted, not the position. Both spaces round the first NAME stay, hence the double space in the
// expected text.
TEST_F(FieldModeTest, BackspaceDeletesEveryRunOfTheFieldAsOneStep)
{
    const AttributedString before = storage().attributedString();
    editor().setSelectedRange({ 6, 0 });
    highlight(kField);
    EXPECT_TRUE(editor().isFieldMode());
    EXPECT_FALSE(editor().shouldDrawInsertionPoint()) << "no caret while a field is highlighted";
    step([&] { editor().deleteBackward(); });
    EXPECT_EQ(storage().string(), QStringLiteral("Dear  and !CITY"));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("DELETE_FIELD"));
    // Kept so that redo can be compared with the attributes as well as the characters of the first
    // deletion.
    const AttributedString deleted = storage().attributedString();

    undo.undo();
    EXPECT_EQ(storage().attributedString(), before) << "text and tags come back exactly";
    ASSERT_TRUE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(storage().attributedString(), deleted);
}

TEST_F(FieldModeTest, WithoutAHighlightBackspaceDeletesOneCharacter)
{
    // Caret 3 lies between "a" and "r" of "Dear". Backspace takes the "a" and leaves the caret at
    // 2, so the forward delete that follows takes the "r".
    editor().setSelectedRange({ 3, 0 });
    const int displays = editor().displayRequests();
    step([&] { editor().deleteBackward(); });
    EXPECT_EQ(storage().string(), QStringLiteral("Der NAME and NAME!CITY"));
    EXPECT_GT(editor().displayRequests(), displays);
    step([&] { editor().deleteForward(); });
    EXPECT_EQ(storage().string(), QStringLiteral("De NAME and NAME!CITY"));
}

TEST_F(FieldModeTest, KerningAndLigatureCommandsChangeTheFieldRunsOnly)
{
    // A case sets either kern or ligature. The one left empty is not checked for that command.
    struct Case {
        void (CCTextView::*command)();
        std::optional<double> kern;
        std::optional<int> ligature;
        const char* name;
    };
    const Case cases[] = {
        { &CCTextView::loosenKerning, 0.1, std::nullopt, "LOOSEN_FIELD_KERNING" },
        { &CCTextView::tightenKerning, -0.1, std::nullopt, "TIGHTEN_FIELD_KERNING" },
        { &CCTextView::turnOffKerning, 0.0, std::nullopt, "TURN_OFF_FIELD_KERNING" },
        { &CCTextView::useStandardLigatures, std::nullopt, 1, "USE_STANDARD_FIELD_LIGATURES" },
        { &CCTextView::useAllLigatures, std::nullopt, 2, "USE_ALL_FIELD_LIGATURES" },
        { &CCTextView::turnOffLigatures, std::nullopt, 0, "TURN_OFF_FIELD_LIGATURES" },
    };
    for (const Case& c : cases) {
        // A fresh letter for each command, so that the kerning steps start from an unset value and
        // do not add up: loosening gives 0.1 and tightening -0.1.
        storage().setAttributedString(letter());
        highlight(kField);
        step([&] { (editor().*c.command)(); });
        EXPECT_EQ(undo.undoActionName(), QString::fromLatin1(c.name));
        // The first and last character of both NAME runs, which catches a change that stops short
        // or misses the second run.
        for (const qsizetype at : { 5, 8, 14, 17 }) {
            const AttributeSet& a = storage().attributesAt(at);
            if (c.kern) {
                // The fallback 99 makes an unset kerning fail the check. Without it, turning
                // kerning off (an explicit 0.0) could not be told from doing nothing.
                EXPECT_NEAR(a.kern.value_or(99), *c.kern, 1e-9) << c.name << " at " << at;
            }
            if (c.ligature) {
                EXPECT_EQ(a.ligature, c.ligature) << c.name << " at " << at;
            }
        }
        EXPECT_EQ(storage().attributesAt(0).kern, 0.5) << "the text round the field keeps its kerning";
        EXPECT_FALSE(storage().attributesAt(9).kern) << c.name;
        EXPECT_FALSE(storage().attributesAt(19).kern || storage().attributesAt(19).ligature) << "field 7 unchanged";
        EXPECT_TRUE(editor().isFieldMode()) << "the command keeps the highlight";
        undo.undo();
        EXPECT_EQ(storage().attributedString(), letter()) << c.name;
        // Ends field mode before the next pass replaces the text.
        highlight(0);
    }
}

TEST_F(FieldModeTest, FontColourAndAttributeChangesReachEveryRunOfTheField)
{
    // Adds 6 points at each conversion. The steps are not undone in between, so the field goes
    // from 12 to 18 with changeFont() and to 24 with changeAttributes(), while text outside it
    // stays at 12.
    class Bigger : public FontManager {
    public:
        QFont convertFont(const QFont& font) const override
        {
            QFont f = font;
            f.setPointSizeF(font.pointSizeF() + 6);
            return f;
        }
    } bigger;
    highlight(kField);
    step([&] { editor().changeFont(bigger); });
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("CHANGE_FIELD_FONT"));
    EXPECT_EQ(storage().attributesAt(5).font->pointSizeF(), 18.0);
    EXPECT_EQ(storage().attributesAt(17).font->pointSizeF(), 18.0);
    EXPECT_EQ(storage().attributesAt(10).font->pointSizeF(), 12.0);

    step([&] { editor().changeColor(Qt::red); });
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("CHANGE_FIELD_COLOR"));
    EXPECT_EQ(storage().attributesAt(14).foregroundColor, QColor(Qt::red));
    // Offset 13 is the space just before the second NAME, so the colour must begin exactly at the
    // run's edge.
    EXPECT_FALSE(storage().attributesAt(13).foregroundColor);

    step([&] { editor().changeAttributes(bigger); });
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("CHANGE_FIELD_ATTRS"));
    EXPECT_EQ(storage().attributesAt(8).font->pointSizeF(), 24.0);
    EXPECT_EQ(storage().attributesAt(8).foregroundColor, QColor(Qt::red)) << "the rest of the attributes stay";
    EXPECT_EQ(storage().attributesAt(19).font->pointSizeF(), 12.0);
}

TEST_F(FieldModeTest, AnySelectionChangeEndsTheHighlight)
{
    // The reverse of the order used in the other tests: highlighting first and moving the caret
    // afterwards is what drops the highlight and brings the caret back.
    highlight(kField);
    editor().setSelectedRange({ 2, 0 });
    EXPECT_EQ(frame.layoutManager()->getHighlightedDataField(), 0);
    EXPECT_TRUE(editor().shouldDrawInsertionPoint());
}

TEST_F(FieldModeTest, ARulerMoveInFieldModeChangesEveryParagraph)
{
    AttributedString text = letter();
    text.append(QStringLiteral("\nsecond line"), plain());
    storage().setAttributedString(text);
    // Edits the first tab stop in place, so the style passed in must have at least one.
    auto moveFirstTab = [](ParagraphStyle& style) { style.tabStops.first().location = 50; };
    editor().setSelectedRange({ 6, 0 });
    highlight(kField);
    step([&] { editor().rulerDidMoveMarker(moveFirstTab); });
    // Samples the start, a spot between the two fields and the last character, which lies in the
    // second paragraph, although the caret is in the first.
    for (const qsizetype at : { qsizetype(0), qsizetype(10), storage().length() - 1 })
        EXPECT_EQ(storage().attributesAt(at).paragraphStyle.value_or(ParagraphStyle()).tabStops.first().location, 50)
            << at;

    // With no field at the selection the move is not applied.
    storage().setAttributedString(text);
    // Caret 1 is inside "Dear ", where there is no tag. Field mode is still on, because it depends
    // on the highlight and not on what lies under the caret.
    highlight(0);
    editor().setSelectedRange({ 1, 0 });
    highlight(kField);
    ASSERT_TRUE(editor().isFieldMode());
    step([&] { editor().rulerDidMoveMarker(moveFirstTab); });
    EXPECT_EQ(storage().attributedString(), text);

    // Outside field mode the paragraphs of the selection change.
    highlight(0);
    // The caret is still at 1, so the first paragraph takes the new tab stop and "second line"
    // keeps its own.
    step([&] { editor().rulerDidMoveMarker(moveFirstTab); });
    EXPECT_EQ(storage().attributesAt(1).paragraphStyle.value_or(ParagraphStyle()).tabStops.first().location, 50);
    EXPECT_NE(storage()
                  .attributesAt(storage().length() - 1)
                  .paragraphStyle.value_or(ParagraphStyle())
                  .tabStops.first()
                  .location,
        50);
}

// Uses a bare LayoutManager in place of the frame's, which leaves the editor with no highlight to
// ask for. Backspace at 7 then removes only the "A" of the first NAME, and loosening adds 0.1 to
// the 0.5 already on "Dear ".
TEST(CCTextView, OverALayoutManagerWithoutAHighlightEveryCommandIsThePlainEditors)
{
    TextStorage storage(letter());
    LayoutManager manager;
    TextContainer container(QSizeF(300, 400));
    manager.setTextStorage(&storage);
    manager.addTextContainer(&container);
    CCTextView editor;
    editor.attach(&container, &manager, &storage);
    EXPECT_FALSE(editor.isFieldMode());
    editor.setSelectedRange({ 7, 0 });
    editor.deleteBackward();
    EXPECT_EQ(storage.string(), QStringLiteral("Dear NME and NAME!CITY"));
    editor.setSelectedRange({ 0, 3 });
    editor.loosenKerning();
    EXPECT_NEAR(*storage.attributesAt(0).kern, 0.6, 1e-9);
    EXPECT_FALSE(storage.attributesAt(5).kern) << "only the selection";
    EXPECT_TRUE(editor.shouldDrawInsertionPoint());
    // Detaches the editor while the container, manager and storage it refers to are still alive.
    editor.attach(nullptr, nullptr, nullptr);
}

TEST_F(FieldModeTest, TheSelectionTakesInWholeMarkersAndAnchoredRuns)
{
    storage().setAttributedString(AttributedString(QStringLiteral("Alpha\nBeta\nkeep this"), plain()));
    editor().selectAll();
    frame.SetListType(ltNumbers); // "\t1.\tAlpha\n\t2.\tBeta\n\t3.\tkeep this"
    const QString text = storage().string();
    // The table below counts on a marker of four characters (tab, digit, full stop, tab), so the
    // test stops here if the list is written otherwise.
    ASSERT_TRUE(text.startsWith(QStringLiteral("\t1.\tAlpha\n\t2.\t"))) << text.toStdString();
    const qsizetype beta = text.indexOf(QStringLiteral("\t2.\t"));
    struct Case {
        Range asked;
        Range selected;
        const char* what;
    };
    // Ranges are a start and a length. For { 2, 6 } the request covers 2 to 7 and the marker 0 to
    // 3, so the union is 0 to 7, given as { 0, 8 }.
    const Case cases[] = {
        { { 0, 0 }, { 0, 4 }, "an insertion point at a marker selects the whole marker" },
        { { 2, 0 }, { 0, 4 }, "one inside it too" },
        { { 4, 0 }, { 4, 0 }, "one right after it stays an insertion point" },
        { { 2, 6 }, { 0, 8 }, "a selection starting in a marker grows to the union" },
        { { beta + 1, 1 }, { beta, 4 }, "the second marker" },
        { { 1, text.size() - 1 }, { 1, text.size() - 1 }, "a selection reaching the end is never widened" },
        { { 7, 0 }, { 7, 0 }, "plain text" },
    };
    for (const Case& c : cases) {
        editor().setSelectedRange(c.asked);
        EXPECT_EQ(editor().selectedRange(), c.selected) << c.what;
        // The layout manager must remember the widened range, not the one that was asked for.
        EXPECT_EQ(frame.layoutManager()->lastSelectedRange(), c.selected) << "remembered: " << c.what;
    }

    // An anchored run: a selection starting in it takes it in whole.
    const qsizetype keep = text.indexOf(QStringLiteral("keep"));
    editor().setSelectedRange({ keep, 4 });
    frame.AnchorText();
    // A caret two characters into the anchored "keep" grows to all four, as it does for a marker.
    editor().setSelectedRange({ keep + 2, 0 });
    EXPECT_EQ(editor().selectedRange(), (Range { keep, 4 }));
}

TEST_F(FieldModeTest, PastingLeavesTheFieldsPlainAndOneUndoBringsTheTagsBack)
{
    const AttributedString before = storage().attributedString();
    QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
    editor().setSelectedRange({ 0, 0 });
    step([&] { editor().paste(); });
    EXPECT_EQ(storage().string(), QStringLiteral("xyzDear NAME and NAME!CITY"));
    // Walks the whole text, not just the three pasted characters: the paste at 0 touches neither
    // NAME nor CITY, yet their tags must be gone as well.
    for (qsizetype at = 0; at < storage().length(); ++at) {
        EXPECT_FALSE(storage().attributesAt(at).textTag) << at;
        EXPECT_FALSE(storage().attributesAt(at).textList) << at;
    }
    undo.undo();
    EXPECT_EQ(storage().attributedString(), before);
}

TEST_F(FieldModeTest, ATextComponentIsInsertedAsPlainCharactersUndoneLikeTyping)
{
    CDDText smart;
    smart.setString(QStringLiteral("2026-12-17"));
    // Offset 5 is the border between "Dear " and the first NAME. The inserted characters must take
    // the typing attributes, without picking up the tag of the field they touch.
    editor().setSelectedRange({ 5, 0 });
    AttributeSet typing = plain();
    typing.foregroundColor = QColor(Qt::blue);
    editor().setTypingAttributes(typing);
    step([&] { editor().insertTextualObject(smart); });
    EXPECT_EQ(storage().string(), QStringLiteral("Dear 2026-12-17NAME and NAME!CITY"));
    // The ten inserted characters fill 5 to 14, so 6 is inside them.
    EXPECT_EQ(storage().attributesAt(6).foregroundColor, QColor(Qt::blue));
    EXPECT_FALSE(storage().attributesAt(6).textTag);
    undo.undo();
    EXPECT_EQ(storage().attributedString(), letter());
}

TEST(CCTextView, DragsOfferingTextColoursFilesOrCardsAreAccepted)
{
    const std::pair<const char*, bool> cases[] = { { "text/plain", true }, { "text/rtf", true },
        { "application/x-color", true }, { "text/uri-list", true }, { "text/vcard", true }, { "text/x-vcard", true },
        { "image/png", false }, { "application/x-tessaline-ProductDocumentType", false } };
    for (const auto& [type, accepted] : cases) {
        QMimeData data;
        // The payload is a bare "x" for each type, which is no valid colour or card, so the answer
        // rests on the offered type and not on the data.
        data.setData(QString::fromLatin1(type), "x");
        EXPECT_EQ(CCTextView::acceptsDrag(&data), accepted) << type;
    }
    EXPECT_FALSE(CCTextView::acceptsDrag(nullptr));
}
