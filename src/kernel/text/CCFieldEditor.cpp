// The shared in-place editor of simple texts: selection, typing, moves,
// clipboard, the keys that end an edit, and its painting.
#include "kernel/text/CCFieldEditor.h"

#include "kernel/foundation/RTFReader.h"
#include "kernel/foundation/RTFWriter.h"
#include "kernel/text/CCLayoutManager.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/TextContainer.h"
#include "kernel/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QTransform>

#include <algorithm>

namespace {

// The characters of the keys the editor reads (the platform's).
constexpr QChar kEnterCharacter(0x03);
constexpr QChar kBackspaceCharacter(0x08);
constexpr QChar kTabCharacter(0x09);
constexpr QChar kBacktabCharacter(0x19);
constexpr QChar kDeleteCharacter(0x7f);

// Combining marks count as part of a word, so a letter stored with a separate accent does not
// split it. wordRangeAt and the word moves of movedIndex share this test and so agree on where
// words end.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

// The move to a line's end uses this to stop in front of the break instead of behind it, where the
// next line starts.
bool isParagraphEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

} // namespace

const QString CCFieldEditor::rtfMimeType = QStringLiteral("text/rtf");

CCFieldEditor::CCFieldEditor(QRectF frame)
    : mFrame(frame)
{
}

// Changes over to another text, or to none. A null container drops the layout manager and storage
// too, whatever was passed, so the three pointers are set and cleared together.
void CCFieldEditor::attach(TextContainer* container, LayoutManager* layoutManager, TextStorage* storage)
{
    // The old container is released only while it still names this editor; a view that has taken
    // it over since stays in place.
    if (mContainer && mContainer->textView() == this)
        mContainer->setTextView(nullptr);
    mContainer = container;
    mLayoutManager = container ? layoutManager : nullptr;
    mStorage = container ? storage : nullptr;
    if (mContainer)
        mContainer->setTextView(this);
    // Reset directly and not by setSelectedRange, which would clear the new layout manager's
    // highlighted field and overwrite the last selection it remembers.
    mSelection = {};
    mAnchor = 0;
    mMarked = {};
}

// The cast of a null layout manager gives null, so callers need only the one test whether the
// editor is detached or the layout manager keeps no highlighted field.
CCCustomSelection* CCFieldEditor::customSelection() const
{
    return dynamic_cast<CCCustomSelection*>(mLayoutManager);
}

CCLayoutManager* CCFieldEditor::selectionKeeper() const
{
    return dynamic_cast<CCLayoutManager*>(mLayoutManager);
}

QString CCFieldEditor::string() const
{
    return mStorage ? mStorage->string() : QString();
}

// Both ends are limited separately. In a text of 10 characters {8, 5} becomes {8, 2}, {12, 3}
// becomes {10, 0} and {-2, 5} becomes {0, 3}; a negative length counts as 0.
void CCFieldEditor::setSelectedRange(Range range)
{
    const qsizetype length = mStorage ? mStorage->length() : 0;
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, length);
    const qsizetype end = std::clamp<qsizetype>(range.location + std::max<qsizetype>(range.length, 0), start, length);
    mSelection = {start, end - start};
    // Each new selection starts with its anchor at the front; selectFromAnchor puts another one in
    // place afterwards.
    mAnchor = start;
    if (CCCustomSelection* custom = customSelection())
        custom->setHighlightedDataField(0);
    if (CCLayoutManager* keeper = selectionKeeper())
        keeper->setLastSelectedRange(mSelection);
}

// With a selection of {8, 4} and a text shortened to 5 characters the result is {5, 0}. The marked
// range is dropped rather than limited, since it may no longer cover the characters it was set
// for.
void CCFieldEditor::keepSelectionInText()
{
    const qsizetype length = mStorage ? mStorage->length() : 0;
    const qsizetype start = std::clamp<qsizetype>(mSelection.location, 0, length);
    mSelection = {start, std::clamp<qsizetype>(mSelection.end(), start, length) - start};
    mAnchor = std::clamp<qsizetype>(mAnchor, 0, length);
    mMarked = {};
}

// The range always runs forwards, so the direction lives in the anchor alone. Anchor 7 and focus 3
// select {3, 4} with the anchor left at 7, and selectionFocus then answers 3.
void CCFieldEditor::selectFromAnchor(qsizetype anchor, qsizetype focus)
{
    // This call moves the anchor to the front of the range, so the anchor has to be set again
    // after it.
    setSelectedRange({std::min(anchor, focus), std::abs(focus - anchor)});
    // The anchor stays where the selection started, whichever end moves.
    mAnchor = std::clamp<qsizetype>(anchor, mSelection.location, mSelection.end());
}

// The end opposite the anchor is the one Shift moves. For an empty selection both ends are the
// same index.
qsizetype CCFieldEditor::selectionFocus() const
{
    return mAnchor == mSelection.location ? mSelection.end() : mSelection.location;
}

void CCFieldEditor::selectAll()
{
    setSelectedRange({0, mStorage ? mStorage->length() : 0});
}

// Typing, deleting, pasting and marked text all reach the storage through here. The selection must
// already lie within the text. Replacing {2, 3} of "abcdef" by "XY" gives "abXYf" with the
// insertion point at 4.
void CCFieldEditor::replaceSelection(const AttributedString& text)
{
    if (!mStorage)
        return;
    mStorage->beginEditing();
    mStorage->replaceCharacters(mSelection, text);
    mStorage->endEditing();
    // Set directly so that a highlighted data field stays highlighted through an edit;
    // setSelectedRange would clear it.
    mSelection = {mSelection.location + text.length(), 0};
    mAnchor = mSelection.location;
    if (CCLayoutManager* keeper = selectionKeeper())
        keeper->setLastSelectedRange(mSelection);
    // Comes last, so the delegate finds the new text and the new insertion point already in place.
    changed();
}

void CCFieldEditor::insertText(const QString& text)
{
    insertText(AttributedString(text, mTypingAttributes));
}

void CCFieldEditor::insertText(const AttributedString& text)
{
    // A range left over from before the edit would still be underlined by draw and replaced by the
    // next setMarkedText.
    mMarked = {};
    replaceSelection(text);
}

// Even an empty selection runs a full edit and tells the delegate, which is why the callers here
// test the length first.
void CCFieldEditor::deleteSelection()
{
    replaceSelection(AttributedString());
}

// An insertion point is first widened to the one UTF-16 unit before it, then deleted like a
// selection. At the start of the text nothing is done and the delegate is not told.
void CCFieldEditor::deleteBackward()
{
    if (mSelection.length == 0 && mSelection.location > 0)
        mSelection = {mSelection.location - 1, 1};
    if (mSelection.length > 0)
        deleteSelection();
}

// The counterpart of deleteBackward: the unit behind the insertion point is taken, and at the end
// of the text nothing happens.
void CCFieldEditor::deleteForward()
{
    if (mSelection.length == 0 && mStorage && mSelection.location < mStorage->length())
        mSelection = {mSelection.location, 1};
    if (mSelection.length > 0)
        deleteSelection();
}

// ---- Moves ------------------------------------------------------------------------

CCFieldEditor::Range CCFieldEditor::wordRangeAt(qsizetype index) const
{
    const QString text = string();
    if (text.isEmpty())
        return {};
    // A click behind the last character gives an index equal to the length, which is pulled back
    // onto that character. The empty text has to be handled before, as it has no last index.
    index = std::clamp<qsizetype>(index, 0, text.size() - 1);
    if (!isWordCharacter(text[index]))
        return {index, 1};
    // Grows both ways from the index, with the end exclusive: index 5 in "one two" gives start 4
    // and end 7, so {4, 3}.
    qsizetype start = index;
    while (start > 0 && isWordCharacter(text[start - 1]))
        --start;
    qsizetype end = index;
    while (end < text.size() && isWordCharacter(text[end]))
        ++end;
    return {start, end - start};
}

// Works out where a move leads without touching the selection; moveInsertionPoint decides whether
// the result becomes an insertion point or the moving end.
qsizetype CCFieldEditor::movedIndex(Move move, qsizetype from) const
{
    const QString text = string();
    const qsizetype length = text.size();
    switch (move) {
    case Move::Left:
        return std::max<qsizetype>(from - 1, 0);
    case Move::Right:
        return std::min(from + 1, length);
    case Move::WordLeft: {
        // First over the gap, then over the word: from 4 in "one two" the space is passed and the
        // move ends at 0.
        qsizetype i = from;
        while (i > 0 && !isWordCharacter(text[i - 1]))
            --i;
        while (i > 0 && isWordCharacter(text[i - 1]))
            --i;
        return i;
    }
    case Move::WordRight: {
        // Stops behind the word, not at the start of the next one: from 3 in "one two" it passes
        // the space and ends at 7.
        qsizetype i = from;
        while (i < length && !isWordCharacter(text[i]))
            ++i;
        while (i < length && isWordCharacter(text[i]))
            ++i;
        return i;
    }
    case Move::LineStart:
    case Move::LineEnd: {
        // The line of the character at the index; behind a final line
        // break the empty last line.
        if (!mLayoutManager || length == 0 || (from == length && isParagraphEnd(text.back())))
            return from;
        // At the end of the text the index equals the length and has no character, so the last
        // character's line is taken.
        const LayoutManager::LineFragment* line = mLayoutManager->lineFragmentForGlyphAtIndex(std::min(from, length - 1));
        if (!line)
            return move == Move::LineStart ? 0 : length;
        if (move == Move::LineStart)
            return line->characters.location;
        // The fragment of "ab\n" ends at 3, where the caret would already show on the next line,
        // so the move stops at 2. Lines that are merely wrapped have no break to step over.
        qsizetype end = line->characters.end();
        if (end > line->characters.location && isParagraphEnd(text[end - 1]))
            --end;
        return end;
    }
    case Move::Up:
    case Move::Down: {
        const QRectF caret = caretRectAt(from);
        if (!mLayoutManager || !mContainer || caret.isNull())
            return move == Move::Up ? 0 : length;
        // Probes a point one unit outside the caret, which falls on the neighbouring line; the
        // caret's left edge gives the column.
        const double y = move == Move::Up ? caret.top() - 1 : caret.bottom() + 1;
        if (y < 0)
            return 0;
        // The last character laid out in this container tells where its text ends. Moving down
        // past that line goes to the end of the text instead of asking for the nearest character.
        const Range laid = mLayoutManager->characterRangeForTextContainer(mContainer);
        const qsizetype lastLine = laid.length > 0 ? laid.end() - 1 : 0;
        const LayoutManager::LineFragment* last = mLayoutManager->lineFragmentForGlyphAtIndex(lastLine);
        if (move == Move::Down && (!last || y > last->rect.bottom()))
            return length;
        return mLayoutManager->characterIndexForPoint(QPointF(caret.left(), y), mContainer);
    }
    case Move::TextStart:
        return 0;
    case Move::TextEnd:
        return length;
    }
    return from;
}

void CCFieldEditor::moveInsertionPoint(Move move, bool extend)
{
    if (!mStorage)
        return;
    if (!extend && mSelection.length > 0 && (move == Move::Left || move == Move::Right)) {
        // An arrow collapses a selection to its side.
        setSelectedRange({move == Move::Left ? mSelection.location : mSelection.end(), 0});
        return;
    }
    const bool backward = move == Move::Left || move == Move::WordLeft || move == Move::Up || move == Move::LineStart
        || move == Move::TextStart;
    // Without Shift a move starts from the side it heads for: with {3, 4} selected a word move
    // left starts at 3 and one to the right at 7. With Shift it starts from the moving end.
    const qsizetype from = extend ? selectionFocus() : (backward ? mSelection.location : mSelection.end());
    const qsizetype to = movedIndex(move, from);
    if (extend)
        selectFromAnchor(mAnchor, to);
    else
        setSelectedRange({to, 0});
}

// ---- Clipboard --------------------------------------------------------------------

QMimeData* CCFieldEditor::mimeDataForSelection() const
{
    if (!mStorage || mSelection.length <= 0)
        return nullptr;
    const AttributedString selected = mStorage->attributedString().substring(mSelection);
    // The caller owns the object; copy passes it on to the clipboard, which takes ownership.
    auto* data = new QMimeData;
    data->setText(selected.string());
    data->setData(rtfMimeType, RTFWriter().write(selected));
    return data;
}

void CCFieldEditor::copy() const
{
    // Without a selection the clipboard keeps what it holds.
    if (QMimeData* data = mimeDataForSelection())
        QGuiApplication::clipboard()->setMimeData(data);
}

void CCFieldEditor::cut()
{
    if (mSelection.length <= 0)
        return;
    // Must come before the deletion, which leaves no selection to copy.
    copy();
    deleteSelection();
}

// No value means there is nothing to paste, and the callers then leave the selection alone.
std::optional<AttributedString> CCFieldEditor::pastedText(const QMimeData* data, bool rich, const AttributeSet& typing)
{
    if (!data)
        return std::nullopt;
    // Rich text that cannot be read falls through to the plain text offered with it.
    if (rich && data->hasFormat(rtfMimeType)) {
        RTFReader reader;
        if (std::optional<AttributedString> read = reader.read(data->data(rtfMimeType)))
            return read;
    }
    if (!data->hasText())
        return std::nullopt;
    return AttributedString(data->text(), typing);
}

void CCFieldEditor::paste()
{
    if (std::optional<AttributedString> text = pastedText(QGuiApplication::clipboard()->mimeData(), true, mTypingAttributes))
        insertText(*text);
}

void CCFieldEditor::pasteAsPlainText()
{
    if (std::optional<AttributedString> text = pastedText(QGuiApplication::clipboard()->mimeData(), false, mTypingAttributes))
        insertText(*text);
}

// The first call replaces the selection, later ones the text marked before, so a composition grows
// in place. At 5, "k" marks {5, 1}; "ka" then replaces it, marks {5, 2} and leaves the insertion
// point at 7. An empty text leaves nothing marked.
void CCFieldEditor::setMarkedText(const QString& text)
{
    if (!mStorage)
        return;
    const Range replaced = hasMarkedText() ? mMarked : mSelection;
    mSelection = replaced;
    replaceSelection(AttributedString(text, mTypingAttributes));
    mMarked = {replaced.location, text.size()};
}

void CCFieldEditor::unmarkText()
{
    // The marked characters are already in the storage, so committing them only drops the range;
    // the delegate is not told.
    mMarked = {};
}

qsizetype CCFieldEditor::characterIndexForLocation(QPointF location) const
{
    // Into the editor's own coordinates: the frame turns about its origin.
    QTransform toEditor;
    // The call made last is applied first to a point: it is moved to the frame's origin, then
    // turned back. This undoes the transform in draw, and the two must change together. With the
    // origin at (100, 50) and a rotation of 90, the canvas point (100, 60) becomes (10, 0).
    toEditor.rotate(-mRotation);
    toEditor.translate(-mFrame.left(), -mFrame.top());
    return mLayoutManager->characterIndexForPoint(toEditor.map(location), mContainer);
}

void CCFieldEditor::mouseDown(const TextEditEvent& event)
{
    if (!mStorage || !mLayoutManager || !mContainer)
        return;
    const qsizetype index = characterIndexForLocation(event.location);
    // Tested before Shift, so a Shift double click also selects just the word. The anchor is then
    // the word's start, from which a following drag extends.
    if (event.clickCount >= 2) {
        const Range word = wordRangeAt(index);
        setSelectedRange(word);
        return;
    }
    if (event.shift()) {
        selectFromAnchor(mAnchor, index);
        return;
    }
    // Also sets the anchor that mouseDragged and a later Shift click select from.
    setSelectedRange({index, 0});
}

void CCFieldEditor::mouseDragged(const TextEditEvent& event)
{
    if (!mStorage || !mLayoutManager || !mContainer)
        return;
    selectFromAnchor(mAnchor, characterIndexForLocation(event.location));
}

void CCFieldEditor::endEditing(int movement)
{
    // Only reports how the user moved on; the editor stays attached until its owner detaches it.
    if (mDelegate)
        mDelegate->textDidEndEditing(this, movement);
}

// Sorts out the keys that end an edit before the ordinary reading of keys, which would insert a
// line break or a tab for them. Return is not among them and still adds a line break in an address
// field.
void CCFieldEditor::keyDown(const TextEditEvent& event)
{
    if (event.type != TextEditEvent::KeyDown) {
        interpretKeyEvent(event);
        return;
    }
    const QString& c = event.charactersIgnoringModifiers;
    if (mAddressField && c == QString(kEnterCharacter)) {
        endEditing(CCTextEditingHost::noMovement);
        return;
    }
    if ((mAddressField || mTableCell) && !c.isEmpty() && (c[0] == kTabCharacter || c[0] == kBacktabCharacter)) {
        endEditing(event.shift() ? CCTextEditingHost::backtabMovement : CCTextEditingHost::tabMovement);
        return;
    }
    interpretKeyEvent(event);
}

void CCFieldEditor::interpretKeyEvent(const TextEditEvent& event)
{
    if (event.type != TextEditEvent::KeyDown)
        return;
    const bool extend = event.shift();
    // Either modifier picks the far move of the table below, so with Up and Down it goes to the
    // start or end of the text.
    const bool byWord = event.modifiers & (TextEditEvent::CommandKey | TextEditEvent::OptionKey);
    // Each moving key, plain and with Ctrl (or Alt).
    struct KeyMove {
        int key;
        Move plain;
        Move byWord;
    };
    static constexpr KeyMove moves[] = {
        { Qt::Key_Left, Move::Left, Move::WordLeft },
        { Qt::Key_Right, Move::Right, Move::WordRight },
        { Qt::Key_Up, Move::Up, Move::TextStart },
        { Qt::Key_Down, Move::Down, Move::TextEnd },
        { Qt::Key_Home, Move::LineStart, Move::TextStart },
        { Qt::Key_End, Move::LineEnd, Move::TextEnd },
    };
    // Moving keys are matched by key code before the characters are read, so nothing they carry as
    // text is inserted.
    for (const KeyMove& move : moves) {
        if (event.key == move.key) {
            moveInsertionPoint(byWord ? move.byWord : move.plain, extend);
            return;
        }
    }
    if (event.key == Qt::Key_Delete) {
        deleteForward();
        return;
    }
    // Collects a run of characters into one edit, so the delegate hears of it once and not for
    // each character.
    QString typed;
    auto flush = [&] {
        if (!typed.isEmpty())
            insertText(typed);
        typed.clear();
    };
    for (const QChar c : event.characters) {
        if (c == kBackspaceCharacter || c == kDeleteCharacter) {
            // What was typed so far has to be in the text before the deletion: "ab", Backspace,
            // "c" inserts "ab", removes the "b" and adds "c".
            flush();
            deleteBackward();
        } else if (c == u'\r' || c == u'\n' || c == kEnterCharacter) {
            // Return and keypad Enter are stored as the same line break.
            typed += u'\n';
        } else if (c == kTabCharacter || c.category() != QChar::Other_Control) {
            // Tab is itself a control character and is let through by name; the other control
            // characters are dropped.
            typed += c;
        }
    }
    flush();
}

void CCFieldEditor::changed()
{
    if (mDelegate)
        mDelegate->textDidChange();
}

QRectF CCFieldEditor::insertionPointRect() const
{
    return caretRectAt(mSelection.location);
}

// Answers a null rectangle when the index has no place in this container, such as text laid out in
// another one; draw then paints no caret and the vertical moves go to the ends of the text.
QRectF CCFieldEditor::caretRectAt(qsizetype index) const
{
    if (!mStorage || !mLayoutManager || !mContainer)
        return QRectF();
    const double padding = mContainer->lineFragmentPadding();
    const qsizetype at = std::clamp<qsizetype>(index, 0, mStorage->length());
    // An empty text has no line to measure, so the height comes from the attributes the next typed
    // character will get.
    if (mStorage->isEmpty())
        return QRectF(padding, 0, 1, LayoutManager::defaultLineHeight(mTypingAttributes));
    if (at < mStorage->length()) {
        if (const LayoutManager::LineFragment* line = mLayoutManager->lineFragmentForGlyphAtIndex(at))
            if (mLayoutManager->indexOfTextContainer(mContainer) == line->container)
                return QRectF(line->rect.left() + mLayoutManager->locationForGlyphAtIndex(at).x(), line->rect.top(), 1,
                    line->usedRect.height());
        return QRectF();
    }
    // Behind the last character: after it on its line, or at the start of
    // the empty line a final line break opens.
    const LayoutManager::LineFragment* line = mLayoutManager->lineFragmentForGlyphAtIndex(at - 1);
    if (!line || mLayoutManager->indexOfTextContainer(mContainer) != line->container)
        return QRectF();
    const QChar last = mStorage->string().back();
    // The empty last line has no characters of its own, so its caret stands at the bottom of the
    // line before and borrows that line's height.
    if (last == u'\n' || last == u'\r' || last == QChar(0x2029))
        return QRectF(padding, line->rect.bottom(), 1, line->usedRect.height());
    const std::vector<QRectF> rects = mLayoutManager->rectsForGlyphRange({at - 1, 1}, mContainer);
    // Without a rectangle for the last character the line's used width serves, less the padding at
    // its right.
    const double x = rects.empty() ? line->usedRect.right() - padding : rects.back().right();
    return QRectF(x, line->rect.top(), 1, line->usedRect.height());
}

void CCFieldEditor::draw(QPainter* painter, bool caretOn) const
{
    if (!painter || !mLayoutManager || !mContainer)
        return;
    painter->save();
    // Moving before turning makes the frame rotate about its own origin. Everything below is then
    // drawn in the editor's coordinates, the ones the layout manager answers in.
    painter->translate(mFrame.topLeft());
    painter->rotate(mRotation);
    const QPalette palette = QGuiApplication::palette();
    // Painted before the glyphs, or the highlight would cover the text.
    if (mSelection.length > 0) {
        for (const QRectF& rect : mLayoutManager->rectsForGlyphRange(mSelection, mContainer))
            painter->fillRect(rect, palette.color(QPalette::Active, QPalette::Highlight));
    }
    // The frame being edited leaves its text to the editor, which shows it
    // as it is typed, over the selection.
    mLayoutManager->drawGlyphsForGlyphRange(mLayoutManager->glyphRangeForTextContainer(mContainer), QPointF(), painter);
    if (mSelection.length == 0 && caretOn && shouldDrawInsertionPoint()) {
        const QRectF caret = insertionPointRect();
        if (!caret.isNull())
            painter->fillRect(caret, palette.color(QPalette::Active, QPalette::Text));
    }
    if (mMarked.length > 0) {
        // A one-unit strip along the bottom of each rectangle, so marked text that wraps is
        // underlined on each of its lines.
        for (const QRectF& rect : mLayoutManager->rectsForGlyphRange(mMarked, mContainer))
            painter->fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1),
                palette.color(QPalette::Active, QPalette::Text));
    }
    painter->restore();
}
