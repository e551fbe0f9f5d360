/*
 * Follows a CDDText through editing: startEditing lends it the one shared CCFieldEditor and shows
 * that editor on a host, input then goes through the editor, and endEditing writes back the state
 * and releases both. The Canvas host records the calls it receives, and start opens editing with a
 * fixed frame that the expected coordinates build on. Since the editor is shared by all texts,
 * each session has to end before the next test, by endEditing or by destroying the text. The cases
 * cover replayed events, typing attributes, rotation, marked text, selections and the change from
 * one text to another.
 */
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/CDDText.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <numbers>

namespace {

AttributeSet withFont(int size)
{
    AttributeSet a;
    a.font = QFont(QStringLiteral("DejaVu Sans"), size);
    return a;
}

// A canvas that records what the editor asks of it.
struct Canvas : CCTextEditingHost {
    // These two pointers are borrowed from the text's shared editor; the canvas never deletes
    // them.
    CCFieldEditor* shown = nullptr;
    CCFieldEditor* focus = nullptr;
    bool canvasFocused = false;
    int changes = 0;
    int processed = 0;
    int rulers = 0;
    bool window = true;

    void addEditor(CCFieldEditor* editor) override { shown = editor; }
    void removeEditor(CCFieldEditor* editor) override
    {
        // The field is cleared only for the editor on show, so removing a different one would
        // leave it in place.
        if (shown == editor)
            shown = nullptr;
    }
    bool hasWindow() const override { return window; }
    void makeFirstResponder(CCFieldEditor* editor) override
    {
        focus = editor;
        // A null editor means that the focus goes back to the canvas itself.
        canvasFocused = !editor;
    }
    void textDidChange() override { ++changes; }
    void textStorageDidProcessEditing() override { ++processed; }
    void setupRulerView() override { ++rulers; }
};

void start(CDDText& text, Canvas& canvas, const TextEditEvent* event, double angle = 0, bool selectAll = false)
{
    double w = 200;
    double h = 40;
    // The frame is (10, 20, 200, 40), so its right edge is 210 and its centre (110, 40). The
    // expected positions below rest on these numbers.
    text.startEditing(10, 20, w, h, taLeft, event, &canvas, false, tcSimpleText, false, angle, false, selectAll, false);
}

} // namespace

TEST(TextEditing, TheStartingEventIsReplayed)
{
    CDDText text;
    text.SetFontAttr(withFont(12), false);
    text.setString(QStringLiteral("abcdefgh"));
    Canvas canvas;
    // A click right of the fourth letter places the insertion point there.
    const double x = 10 + 1 + QFontMetricsF(LayoutManager::layoutFont(withFont(12))).horizontalAdvance("abcd") + 1;
    const TextEditEvent click {TextEditEvent::LeftMouseDown, QPointF(x, 25), {}};
    start(text, canvas, &click);
    CCFieldEditor& editor = CDDText::sharedEditor();
    EXPECT_TRUE(text.isEditing());
    EXPECT_EQ(canvas.shown, &editor);
    EXPECT_EQ(canvas.focus, &editor);
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range {4, 0}));
    EXPECT_EQ(editor.frame(), QRectF(10, 20, 200, 40));
    // Container and editor are linked for the time of editing only; after endEditing the
    // container's view is null again.
    EXPECT_EQ(text.getContainer()->textView(), &editor);
    text.endEditing();
    EXPECT_EQ(canvas.shown, nullptr);
    EXPECT_TRUE(canvas.canvasFocused);
    EXPECT_EQ(canvas.rulers, 1);
    EXPECT_EQ(text.getContainer()->textView(), nullptr);

    // Key presses (types 10 and 11) are typed.
    for (int type : {TextEditEvent::KeyDown, TextEditEvent::KeyUp}) {
        const TextEditEvent key {type, {}, QStringLiteral("X")};
        start(text, canvas, &key);
        EXPECT_EQ(text.getString().left(1), "X") << type;
        EXPECT_GT(canvas.changes, 0);
        EXPECT_GT(canvas.processed, 0) << "the canvas hears of processed edits";
        text.endEditing();
    }
    // Without an event nothing is replayed, and selectAll selects all.
    start(text, canvas, nullptr, 0, true);
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range {0, text.getString().size()}));
    text.endEditing();
    text.endEditing(); // nothing more
    // Four sessions have ended: the click, the two key types and the one with selectAll. The
    // repeated endEditing must not add a fifth call.
    EXPECT_EQ(canvas.rulers, 4);
}

TEST(TextEditing, NewTextsStartEmptyInTheirTypingAttributes)
{
    CDDText text;
    // No string is set, so the text is still new and its font comes from the attributes stored for
    // typing.
    text.SetFontAttr(withFont(21), false);
    Canvas canvas;
    start(text, canvas, nullptr);
    CCFieldEditor& editor = CDDText::sharedEditor();
    EXPECT_TRUE(editor.string().isEmpty());
    EXPECT_EQ(editor.typingAttributes(), withFont(21));
    const TextEditEvent key {TextEditEvent::KeyDown, {}, QStringLiteral("Hi")};
    editor.keyDown(key);
    text.endEditing();
    EXPECT_EQ(text.getContents(), AttributedString(QStringLiteral("Hi"), withFont(21)));
    // Text typed in a session ends the new state, just as setString does.
    EXPECT_FALSE(text.isNewText());

    // A text still new starts empty even when it held characters.
    CDDText fresh;
    fresh.setAttributedString(AttributedString(QStringLiteral("old"), withFont(9)));
    // setAttributedString leaves the text new, unlike setString. Starting to edit therefore drops
    // "old" but takes over its 9 point font for typing.
    ASSERT_TRUE(fresh.isNewText());
    start(fresh, canvas, nullptr);
    EXPECT_TRUE(fresh.isEmpty());
    EXPECT_EQ(CDDText::sharedEditor().typingAttributes(), withFont(9));
    fresh.endEditing();
}

TEST(TextEditing, AnEmptiedTextKeepsTheLastTypingAttributes)
{
    CDDText text;
    text.setString(QStringLiteral("abc"));
    Canvas canvas;
    start(text, canvas, nullptr, 0, true);
    CCFieldEditor& editor = CDDText::sharedEditor();
    // The session began with everything selected, so this empties the text while it is being
    // edited.
    editor.deleteSelection();
    AttributeSet chosen = withFont(33);
    text.SetFontAttr(chosen, false); // an empty text: the store and nothing else
    // The editor keeps typing attributes of its own, so it is told separately. On ending they must
    // survive in the store, as no character is left to carry them.
    editor.setTypingAttributes(chosen);
    EXPECT_EQ(text.GetFont(nullptr)->pointSizeF(), 33.0) << "while editing, the typing font";
    text.endEditing();
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.GetFont(nullptr)->pointSizeF(), 33.0);
    EXPECT_EQ(text.getDefText().attributesAt(0), chosen);
}

TEST(TextEditing, TheEditorTurnsWithTheText)
{
    CDDText text;
    text.setString(QStringLiteral("turn"));
    Canvas canvas;
    const double angle = std::numbers::pi / 2;
    start(text, canvas, nullptr, angle);
    CCFieldEditor& editor = CDDText::sharedEditor();
    // startEditing takes radians while the editor reports degrees.
    EXPECT_DOUBLE_EQ(editor.frameRotation(), 90.0);
    // (10, 20) turned a quarter about the centre (110, 40).
    EXPECT_NEAR(editor.frame().left(), 130.0, 1e-4);
    EXPECT_NEAR(editor.frame().top(), -60.0, 1e-4);

    text.alignEditorFrame(0, 10, 20, 120, 30);
    EXPECT_EQ(editor.frameRotation(), 0.0);
    EXPECT_EQ(editor.frame(), QRectF(10, 20, 120, 30));
    EXPECT_EQ(text.getContainer()->containerSize(), QSizeF(120, 30));
    text.setEditorAngle(0, 0, 0, 10, 10);
    EXPECT_EQ(editor.frame().topLeft(), QPointF(10, 20)) << "angle 0 changes nothing";
    text.setEditingOrigin(3, 4);
    EXPECT_EQ(editor.frame().topLeft(), QPointF(3, 4));
    text.SetInsetOffset(2);
    text.alignEditorFrame(0, 10, 20, 120, 30);
    // An inset of 2 moves the origin by 2 and takes 4 off each dimension: 120 becomes 116 and 30
    // becomes 26.
    EXPECT_EQ(editor.frame(), QRectF(12, 22, 116, 26));
    text.endEditing();
    EXPECT_EQ(editor.frameRotation(), 0.0);
    text.setEditingOrigin(50, 50);
    EXPECT_EQ(editor.frame().topLeft(), QPointF(12, 22)) << "not editing: nothing";
}

TEST(TextEditing, MarkedTextWidensTheEditorFromItsAnchor)
{
    struct Case {
        textAlignment alignment;
        double left;
    };
    // The width grows from 200 to 1e6 while the aligned point stays put. Right: the edge at 210
    // stays, so left is 210 - 1e6. Centre: the middle at 110 stays, so left is 110 - 500000. Left:
    // 10 is kept.
    for (const Case& c : {Case {taRight, 10 + 200 - 1e6}, Case {taCenter, 10 + (200 - 1e6) / 2}, Case {taLeft, 10}}) {
        CDDText text;
        text.setString(QStringLiteral("abc"));
        text.SetAlignment(c.alignment);
        Canvas canvas;
        start(text, canvas, nullptr);
        CCFieldEditor& editor = CDDText::sharedEditor();
        text.SetMaxSizeForJapan(10, 20, 200, 40, 0);
        EXPECT_EQ(editor.frame(), QRectF(10, 20, 200, 40)) << "no marked text: nothing";
        editor.setMarkedText(QStringLiteral("ka"));
        text.SetMaxSizeForJapan(10, 20, 200, 40, 0);
        EXPECT_EQ(editor.frame().width(), 1e6);
        EXPECT_DOUBLE_EQ(editor.frame().left(), c.left) << c.alignment;
        EXPECT_EQ(text.getContainer()->containerSize(), QSizeF(1e6, 1e6));
        if (c.alignment == taRight) {
            EXPECT_DOUBLE_EQ(editor.frame().right(), 210.0);
        }
        text.endEditing();
        EXPECT_FALSE(editor.hasMarkedText()) << "committed when editing ends";
        // With no starting event the insertion point is at 0, so the marked "ka" ends up in front
        // of "abc".
        EXPECT_EQ(text.getString(), "kaabc");
    }
}

TEST(TextEditing, FormattingFollowsTheEditorsSelection)
{
    CDDText text;
    AttributedString s(QStringLiteral("red blue"), withFont(12));
    AttributeSet red = withFont(12);
    red.foregroundColor = QColor(Qt::red);
    s.setAttributes(red, {0, 3});
    // Without this call the text would still be new and startEditing would empty it, leaving no
    // colours to ask for.
    text.setString(QStringLiteral("-")); // no longer new
    text.setAttributedString(s);
    Canvas canvas;
    start(text, canvas, nullptr);
    CCFieldEditor& editor = CDDText::sharedEditor();
    editor.setSelectedRange({1, 0});
    EXPECT_EQ(*text.getTextColor()->getData(), QColor(Qt::red));
    // Index 8 equals the length, so there is no character at it; the e at index 7 answers, and it
    // has no colour of its own.
    editor.setSelectedRange({8, 0});
    EXPECT_EQ(*text.getTextColor(), CDDText::defaultTextColor()) << "at the end: the last character";
    // The range covers "d b": one red character and two without colour.
    editor.setSelectedRange({2, 3});
    EXPECT_EQ(text.getTextColor(), nullptr) << "a selection has no single colour";
    text.SetSpacingCharacter(2);
    // The spacing goes to the selected characters 2 to 4 only, so index 1 just before them stays
    // untouched.
    EXPECT_FALSE(text.getContents().attributesAt(1).kern.has_value());
    EXPECT_EQ(*text.getContents().attributesAt(2).kern, 2.0);
    EXPECT_EQ(text.GetSpacingCharacter(), 2.0f);
    // While editing, setString goes through the editor.
    text.setString(QStringLiteral("new"));
    EXPECT_EQ(editor.string(), "new");
    // The replaced string is left fully selected, all 3 characters of "new".
    EXPECT_EQ(editor.selectedRange(), (AttributedString::Range {0, 3}));
    text.endEditing();
}

TEST(TextEditing, OneTextAtATime)
{
    // The canvas is declared before the texts and so outlives them; a text destroyed while being
    // edited still calls its host to remove the editor.
    Canvas canvas;
    CDDText first;
    first.setString(QStringLiteral("first"));
    start(first, canvas, nullptr);
    {
        CDDText second;
        second.setString(QStringLiteral("second"));
        start(second, canvas, nullptr);
        EXPECT_FALSE(first.isEditing()) << "the first text's editing ended";
        EXPECT_TRUE(second.isEditing());
        EXPECT_EQ(CDDText::sharedEditor().string(), "second");
    } // destroying an edited text ends its editing
    EXPECT_EQ(CDDText::sharedEditor().textStorage(), nullptr);
    EXPECT_EQ(canvas.shown, nullptr);
    EXPECT_EQ(first.getString(), "first");
}
