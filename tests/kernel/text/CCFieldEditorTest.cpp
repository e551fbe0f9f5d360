// The shared field editor: the keys that end an address-field or table-cell
// edit, and the ordinary editing of a text view (moves, selection by
// keys, clicks and drags, the clipboard, marked text).
#include "kernel/text/CCFieldEditor.h"
#include "TextTestHelpers.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using TextTestHelpers::plain;
using Range = AttributedString::Range;

namespace {

// Keeps the movement of each ended edit in order; an empty list means the key did not end the
// edit.
class EndingHost : public CCTextEditingHost {
public:
    void textDidEndEditing(CCFieldEditor*, int movement) override { movements.push_back(movement); }
    std::vector<int> movements;
};

// A whole text stack in small: the storage holds the text, the manager lays it out in the
// container, the editor changes it and reports to the host. The tests for Home and End count on
// "one two three" fitting on one line of the 200 wide container.
struct FieldEditorTest : ::testing::Test {
    TextStorage storage;
    CCLayoutManager manager;
    TextContainer container { QSizeF(200, 400) };
    CCFieldEditor editor;
    EndingHost host;

    void SetUp() override
    {
        manager.setTextStorage(&storage);
        manager.addTextContainer(&container);
        setText(QStringLiteral("one two three"));
        // With a frame away from the origin, mixing up canvas and container coordinates shows in
        // the mouse tests.
        editor.setFrame(QRectF(10, 20, 200, 400));
        editor.attach(&container, &manager, &storage);
        editor.setDelegate(&host);
        editor.setTypingAttributes(plain());
    }
    // Detaches the editor while container, manager and storage still exist; the fixture's members
    // are destroyed only after this has run.
    void TearDown() override { editor.attach(nullptr, nullptr, nullptr); }
    // Writes to the storage directly, past the editor, so tests set the selection they need
    // afterwards.
    void setText(const QString& text) { storage.setAttributedString(AttributedString(text, plain())); }
    // A null unmodified string stands for "the same as characters"; an empty one that is not null
    // is taken as given.
    static TextEditEvent key(int qtKey, QString characters, int modifiers = 0, QString unmodified = QString())
    {
        TextEditEvent event;
        event.type = TextEditEvent::KeyDown;
        event.key = qtKey;
        event.characters = characters;
        event.charactersIgnoringModifiers = unmodified.isNull() ? characters : unmodified;
        event.modifiers = modifiers;
        return event;
    }
    // A canvas point over the character's left half.
    QPointF pointAt(qsizetype index)
    {
        // The index is used as a glyph index, so it needs text with one glyph per character. The
        // rectangle is in container coordinates, and the frame's corner moves the point onto the
        // canvas. For a glyph from 40 to 48 the centre 44 less a quarter of the width gives 42, so
        // a click there sets the caret before the character, not after it.
        const std::vector<QRectF> rects = manager.rectsForGlyphRange({ index, 1 }, &container);
        return rects.front().center() - QPointF(rects.front().width() / 4, 0) + editor.frame().topLeft();
    }
};

// What the keypad Enter event carries as its character. Where the editor handles the key itself,
// the text gains a line feed, not this character.
const QString kEnter(QChar(0x03));
const QString kTab(QStringLiteral("\t"));

} // namespace

TEST_F(FieldEditorTest, EnterTabAndBacktabEndAddressAndTableCellEdits)
{
    struct Case {
        bool address;
        bool cell;
        TextEditEvent event;
        std::vector<int> movements;
        QString text;
        const char* what;
    };
    const TextEditEvent enter = key(Qt::Key_Enter, kEnter);
    const TextEditEvent tab = key(Qt::Key_Tab, kTab);
    // Shift-Tab has a character of its own and shows the tab only in the string without modifiers.
    const TextEditEvent backtab = key(Qt::Key_Backtab, QString(QChar(0x19)), TextEditEvent::ShiftKey, kTab);
    // A dead key brings no characters, so a check of the first character has to allow for an empty
    // string.
    const TextEditEvent dead = key(Qt::Key_Dead_Acute, QString(), 0, QString());
    // Where the edit ends, the text stays as it was: the key is used up by ending it. Keypad Enter
    // ends an address field but not a table cell, while Tab ends both.
    const Case cases[] = {
        { true, false, enter, { CCTextEditingHost::noMovement }, QStringLiteral("one two three"),
            "keypad Enter ends an address field, inserting nothing" },
        { false, true, enter, {}, QStringLiteral("\none two three"), "in a table cell it is the editor's" },
        { false, false, enter, {}, QStringLiteral("\none two three"), "and in a plain text" },
        { false, true, tab, { CCTextEditingHost::tabMovement }, QStringLiteral("one two three"), "Tab in a cell" },
        { true, false, tab, { CCTextEditingHost::tabMovement }, QStringLiteral("one two three"), "Tab in an address" },
        { false, true, backtab, { CCTextEditingHost::backtabMovement }, QStringLiteral("one two three"), "Shift-Tab" },
        { false, false, tab, {}, QStringLiteral("\tone two three"), "Tab in a plain text inserts a tab" },
        { true, false, dead, {}, QStringLiteral("one two three"), "a dead key goes to the editor" },
    };
    for (const Case& c : cases) {
        // An earlier case may have inserted something, so text, caret, movements and both flags
        // are set anew each time. With the caret at 0, an inserted character shows up at the
        // front.
        setText(QStringLiteral("one two three"));
        editor.setSelectedRange({ 0, 0 });
        host.movements.clear();
        editor.setAddressFieldEditor(c.address);
        editor.setTableCellFieldEditor(c.cell);
        editor.keyDown(c.event);
        EXPECT_EQ(host.movements, c.movements) << c.what;
        EXPECT_EQ(storage.string(), c.text) << c.what;
    }
}

TEST_F(FieldEditorTest, ArrowsHomeEndAndCtrlArrowsMoveShiftExtends)
{
    const int ctrl = TextEditEvent::CommandKey;
    const int shift = TextEditEvent::ShiftKey;
    struct Case {
        Range from;
        TextEditEvent event;
        Range to;
        const char* what;
    };
    // Ranges are location and length, not start and end. In "one two three" the words cover 0 to
    // 3, 4 to 7 and 8 to 13. Ctrl+right from 7 therefore skips the space and stops at 13, and
    // Shift+Ctrl+left from 4 reaches 0 with 4 as the anchor, giving { 0, 4 }.
    const Case cases[] = {
        { { 4, 0 }, key(Qt::Key_Right, {}), { 5, 0 }, "right" },
        { { 4, 0 }, key(Qt::Key_Left, {}), { 3, 0 }, "left" },
        { { 0, 0 }, key(Qt::Key_Left, {}), { 0, 0 }, "left at the start" },
        { { 4, 3 }, key(Qt::Key_Left, {}), { 4, 0 }, "left collapses a selection to its start" },
        { { 4, 3 }, key(Qt::Key_Right, {}), { 7, 0 }, "right to its end" },
        { { 5, 0 }, key(Qt::Key_Right, {}, ctrl), { 7, 0 }, "Ctrl+right to the word's end" },
        { { 7, 0 }, key(Qt::Key_Right, {}, ctrl), { 13, 0 }, "over the space to the next word's end" },
        { { 9, 0 }, key(Qt::Key_Left, {}, ctrl), { 8, 0 }, "Ctrl+left to the word's start" },
        { { 8, 0 }, key(Qt::Key_Left, {}, ctrl), { 4, 0 }, "to the word before" },
        { { 6, 0 }, key(Qt::Key_Home, {}), { 0, 0 }, "Home" },
        { { 6, 0 }, key(Qt::Key_End, {}), { 13, 0 }, "End" },
        { { 4, 0 }, key(Qt::Key_Right, {}, shift), { 4, 1 }, "Shift+right extends" },
        { { 4, 0 }, key(Qt::Key_End, {}, shift), { 4, 9 }, "Shift+End" },
        { { 4, 0 }, key(Qt::Key_Left, {}, ctrl | shift), { 0, 4 }, "Shift+Ctrl+left extends backward" },
    };
    for (const Case& c : cases) {
        editor.setSelectedRange(c.from);
        editor.keyDown(c.event);
        EXPECT_EQ(editor.selectedRange(), c.to) << c.what;
    }
    // The anchor stays: right then left with Shift comes back.
    editor.setSelectedRange({ 4, 0 });
    // The caret goes from 4 to 5, 6 and back to 5, which leaves one character selected.
    editor.keyDown(key(Qt::Key_Right, {}, shift));
    editor.keyDown(key(Qt::Key_Right, {}, shift));
    editor.keyDown(key(Qt::Key_Left, {}, shift));
    EXPECT_EQ(editor.selectedRange(), (Range { 4, 1 }));
    // The caret passes the anchor, from 5 over 4 to 3. The selection is empty on the way and then
    // opens on the other side, with the anchor as its end.
    editor.keyDown(key(Qt::Key_Left, {}, shift));
    editor.keyDown(key(Qt::Key_Left, {}, shift));
    EXPECT_EQ(editor.selectedRange(), (Range { 3, 1 }));
}

TEST_F(FieldEditorTest, UpAndDownMoveBetweenLines)
{
    // The lines cover 0 to 5, 6 to 12 and 13 to 18, each end being the place before the newline or
    // the end of the text.
    setText(QStringLiteral("first\nsecond\nthird"));
    // Letters differ in width, so the place below a caret is not always the same number of
    // characters in; a check therefore accepts a short span, both ends included.
    auto onLine = [&](qsizetype start, qsizetype end) {
        const qsizetype at = editor.selectedRange().location;
        return at >= start && at <= end;
    };
    editor.setSelectedRange({ 2, 0 });
    editor.keyDown(key(Qt::Key_Down, {}));
    EXPECT_TRUE(onLine(7, 8)) << editor.selectedRange().location << ": under the third character";
    editor.keyDown(key(Qt::Key_Down, {}));
    EXPECT_TRUE(onLine(14, 15)) << editor.selectedRange().location;
    editor.keyDown(key(Qt::Key_Down, {}));
    EXPECT_EQ(editor.selectedRange().location, 18) << "down on the last line goes to the end";
    editor.keyDown(key(Qt::Key_Up, {}, TextEditEvent::ShiftKey));
    EXPECT_EQ(editor.selectedRange().end(), 18) << "Shift+Up extends back from the end";
    EXPECT_TRUE(onLine(6, 12)) << editor.selectedRange().location;
    // Offset 8 is two characters into "second", so going up should land about two characters into
    // "first".
    editor.setSelectedRange({ 8, 0 });
    editor.keyDown(key(Qt::Key_Up, {}));
    EXPECT_TRUE(onLine(1, 3)) << editor.selectedRange().location;
    editor.keyDown(key(Qt::Key_Up, {}));
    EXPECT_EQ(editor.selectedRange().location, 0) << "up on the first line goes to the start";
}

TEST_F(FieldEditorTest, DraggingAndDoubleClickingSelect)
{
    TextEditEvent click;
    click.type = TextEditEvent::LeftMouseDown;
    // The click falls on the left half of the t in "two" and sets an empty selection at 4, the
    // anchor for both drags.
    click.location = pointAt(4);
    editor.mouseDown(click);
    EXPECT_EQ(editor.selectedRange(), (Range { 4, 0 }));
    TextEditEvent drag = click;
    drag.type = TextEditEvent::LeftMouseDragged;
    drag.location = pointAt(10);
    editor.mouseDragged(drag);
    EXPECT_EQ(editor.selectedRange(), (Range { 4, 6 }));
    // The anchor stays at 4 and is now the end of the range: from 1 to 4 makes { 1, 3 }.
    drag.location = pointAt(1);
    editor.mouseDragged(drag);
    EXPECT_EQ(editor.selectedRange(), (Range { 1, 3 })) << "dragging back over the click";

    click.clickCount = 2;
    click.location = pointAt(9);
    editor.mouseDown(click);
    EXPECT_EQ(editor.selectedRange(), (Range { 8, 5 })) << "the word";
    // The double click left 8 to 13 selected with its start as the anchor. The Shift-click at 1
    // keeps 8 and lets go of 13, so the range is 1 to 8.
    click.clickCount = 1;
    click.location = pointAt(1);
    click.modifiers = TextEditEvent::ShiftKey;
    editor.mouseDown(click);
    EXPECT_EQ(editor.selectedRange(), (Range { 1, 7 })) << "Shift-click extends from the anchor";
}

TEST_F(FieldEditorTest, CutCopyAndPasteGoThroughTheClipboardAsPlainAndRichText)
{
    // The middle run alone is red and 20 points, and the selection { 4, 3 } covers exactly that
    // run, so the pasted attributes show where they came from.
    AttributedString text(QStringLiteral("one "), plain());
    text.append(QStringLiteral("two"), plain(20, QColor(Qt::red)));
    text.append(QStringLiteral(" three"), plain());
    storage.setAttributedString(text);
    editor.setSelectedRange({ 4, 3 });
    editor.copy();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text(), QStringLiteral("two"));
    EXPECT_TRUE(copied->data(CCFieldEditor::rtfMimeType).startsWith("{\\rtf"));

    editor.setSelectedRange({ 0, 0 });
    // Pasting leaves the caret behind the new text, at 3. The plain paste that follows goes in
    // there, which is why its attributes are read at 3.
    editor.paste();
    EXPECT_EQ(storage.string(), QStringLiteral("twoone two three"));
    EXPECT_EQ(storage.attributesAt(0).foregroundColor, QColor(Qt::red)) << "rich text keeps its colour";
    EXPECT_EQ(storage.attributesAt(0).font->pointSizeF(), 20.0);
    editor.pasteAsPlainText();
    EXPECT_EQ(storage.string(), QStringLiteral("twotwoone two three"));
    // The colour has to be unset, not just different from red.
    EXPECT_FALSE(storage.attributesAt(3).foregroundColor) << "plain text takes the typing attributes";

    // The six characters are the two pasted words, so cutting them restores the first text and
    // replaces what copy() had put on the clipboard.
    editor.setSelectedRange({ 0, 6 });
    editor.cut();
    EXPECT_EQ(storage.string(), QStringLiteral("one two three"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("twotwo"));
    editor.selectAll();
    EXPECT_EQ(editor.selectedRange(), (Range { 0, 13 }));
}

TEST_F(FieldEditorTest, MarkedTextStaysUntilCommitted)
{
    editor.setSelectedRange({ 3, 0 });
    editor.setMarkedText(QStringLiteral("ka"));
    EXPECT_TRUE(editor.hasMarkedText());
    EXPECT_EQ(editor.markedRange(), (Range { 3, 2 }));
    // New marked text replaces the old in place: "ka" gives way to "kan" after "one", and does not
    // add up to "kakan".
    editor.setMarkedText(QStringLiteral("kan"));
    EXPECT_EQ(storage.string(), QStringLiteral("onekan two three"));
    editor.unmarkText();
    EXPECT_FALSE(editor.hasMarkedText());
}
