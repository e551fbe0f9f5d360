// The in-place editor of a frame of flowing text: recorded changes,
// paragraph alignment, the selection kept round markers, field mode,
// paste and drops, and the ruler's changes.
#include "kernel/text/CCTextView.h"

#include "kernel/text/CCCustomSelection.h"
#include "kernel/text/CDDText.h"
#include "kernel/text/FontManager.h"
#include "kernel/text/TextStorage.h"
#include "platform/UndoManager.h"

#include <QMimeData>

#include <algorithm>

namespace {

// A line separator (U+2028) is not among these, so a soft line break stays inside its paragraph.
bool isParagraphEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

} // namespace

CCTextView::CCTextView(QRectF frame)
    : CCFieldEditor(frame)
{
}

// Both closures keep the bare pointer, so the manager must stay alive until another one or null is
// set. With null, edits still work but nothing is recorded or named.
void CCTextView::setUndoManager(UndoManager* manager)
{
    if (!manager) {
        mUndo = nullptr;
        mActionNamer = nullptr;
        return;
    }
    mUndo = [manager](std::function<void()> inverse) { manager->registerUndo(std::move(inverse)); };
    mActionNamer = [manager](const QString& key) { manager->setActionName(key); };
}

void CCTextView::setSelectedRange(Range range)
{
    const TextStorage* storage = textStorage();
    if (storage && range.location >= 0 && range.location + std::max<qsizetype>(range.length, 0) < storage->length()) {
        // A start in a list marker or an anchored run takes in the whole
        // run (the union of the run and the selection).
        qsizetype start = range.location;
        qsizetype end = range.location + std::max<qsizetype>(range.length, 0);
        // Only the character at the start is tested. With a marker on 4–7, a caret at 5 becomes
        // the selection {4, 3}. Comparing textList as well keeps two adjoining markers of
        // different lists apart. The second call below starts from the range the first one may
        // have widened.
        auto takeIn = [&](bool (*kept)(const AttributeSet&)) {
            if (!kept(storage->attributesAt(start)))
                return;
            qsizetype runStart = start;
            while (runStart > 0 && kept(storage->attributesAt(runStart - 1))
                && storage->attributesAt(runStart - 1).textList == storage->attributesAt(start).textList)
                --runStart;
            qsizetype runEnd = start + 1;
            while (runEnd < storage->length() && kept(storage->attributesAt(runEnd))
                && storage->attributesAt(runEnd).textList == storage->attributesAt(start).textList)
                ++runEnd;
            start = std::min(start, runStart);
            end = std::max(end, runEnd);
        };
        takeIn([](const AttributeSet& a) { return bool(a.textList); });
        takeIn([](const AttributeSet& a) { return a.anchorText.value_or(false); });
        range = { start, end - start };
    }
    CCFieldEditor::setSelectedRange(range);
    // Typing continues in the attributes of the character before the caret.
    if (storage && !storage->isEmpty()) {
        const qsizetype at = selectedRange().location;
        // At the very start there is no character before the caret, so the first one lends its
        // attributes.
        setTypingAttributes(storage->attributesAt(at > 0 ? at - 1 : 0));
    }
}

// Does the work for typing, insertion and deletion: takes a snapshot, replaces, then records what
// differs. The snapshot is skipped without an undo manager, as recordDifference would not use it.
void CCTextView::replaceRecorded(Range range, const AttributedString& text)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    const AttributedString before = mUndo ? storage->attributedString() : AttributedString();
    const Range selection = selectedRange();
    // The base class's setter is called on purpose: the override would widen a range that starts
    // in a list marker, and more than the given characters would be replaced.
    CCFieldEditor::setSelectedRange(range);
    replaceSelection(text);
    recordDifference(before, selection);
}

// Records the smallest single window that turns the present text back into the earlier one. Going
// from "abcd" to "abXd" the common prefix is 2 and the common suffix 1, so the window is {2, 1}
// and the piece is "c". Attributes are compared too, so a mere change of style is recorded. The
// earlier text must be a copy, since the storage's own text is read as it stands now.
void CCTextView::recordDifference(const AttributedString& before, Range selectionBefore)
{
    const TextStorage* storage = textStorage();
    if (!mUndo || !storage)
        return;
    const AttributedString& after = storage->attributedString();
    const qsizetype oldLength = before.length();
    const qsizetype newLength = after.length();
    const QString& a = before.string();
    const QString& b = after.string();
    auto same
        = [&](qsizetype i, qsizetype j) { return a[i] == b[j] && before.attributesAt(i) == after.attributesAt(j); };
    qsizetype prefix = 0;
    while (prefix < oldLength && prefix < newLength && same(prefix, prefix))
        ++prefix;
    qsizetype suffix = 0;
    // The suffix may not run into the prefix: from "aa" to "aaa" the prefix takes both old
    // characters, the suffix stays 0, and the window is {2, 1} with an empty piece.
    while (suffix < oldLength - prefix && suffix < newLength - prefix
        && same(oldLength - 1 - suffix, newLength - 1 - suffix))
        ++suffix;
    // Nothing differs, so no empty undo step is left behind.
    if (prefix == oldLength && prefix == newLength)
        return;
    const Range window { prefix, newLength - prefix - suffix };
    const AttributedString piece = before.substring({ prefix, oldLength - prefix - suffix });
    mUndo([this, window, piece, selectionBefore] { restore(window, piece, selectionBefore); });
}

// Carries out an inverse made by recordDifference. It records its own difference in turn, so the
// step back can itself be taken back. The window is valid only for the text as it stood after the
// recorded change, which is why steps must be run in reverse order.
void CCTextView::restore(Range window, const AttributedString& piece, Range selection)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    const AttributedString before = storage->attributedString();
    const Range selectionBefore = selectedRange();
    {
        // The delegate is kept out of the replacement only; the inner block ends the suspension
        // before the selection is set and changed() reports the edit.
        TextStorage::DelegateSuspension unheard(storage);
        storage->beginEditing();
        storage->replaceCharacters(window, piece);
        storage->endEditing();
    }
    CCFieldEditor::setSelectedRange(selection);
    recordDifference(before, selectionBefore);
    changed();
}

void CCTextView::insertText(const AttributedString& text)
{
    replaceRecorded(selectedRange(), text);
}

void CCTextView::deleteSelection()
{
    // Deleting is a replacement by nothing. With an empty selection the text stays the same and no
    // undo step arises.
    replaceRecorded(selectedRange(), AttributedString());
}

// Widens the selection to whole paragraphs, including the closing paragraph end. In "ab\ncd\nef" a
// caret at 4 gives {3, 3}, which is "cd" and its line break. Behind a final line break the range
// is empty, which changeStretches takes as a change of the typing attributes.
CCTextView::Range CCTextView::rangeForUserParagraphAttributeChange() const
{
    const TextStorage* storage = textStorage();
    if (!storage)
        return {};
    const QString& text = storage->string();
    const Range selection = selectedRange();
    qsizetype start = std::min(selection.location, text.size());
    while (start > 0 && !isParagraphEnd(text[start - 1]))
        --start;
    qsizetype end = std::max(start, selection.end());
    // A selection that already ends with a paragraph end stops there; walking on would draw in the
    // next paragraph, of which nothing is selected.
    if (selection.length > 0 && end > start && isParagraphEnd(text[end - 1]))
        return { start, end - start };
    while (end < text.size() && !isParagraphEnd(text[end]))
        ++end;
    if (end < text.size())
        ++end;
    return { start, end - start };
}

// Takes only the attributes of the replacement, not its characters, so it must be as long as the
// range. Its runs count from 0 and are shifted by the range's location: a run {2, 3} for a range
// at 10 lands on {12, 3}.
void CCTextView::setAttributesUndoably(Range range, const AttributedString& replacement)
{
    TextStorage* storage = textStorage();
    if (!storage || range.length <= 0)
        return;
    const AttributedString before = mUndo ? storage->attributedString() : AttributedString();
    storage->beginEditing();
    for (const AttributedString::Run& run : replacement.runs())
        storage->setAttributes(run.attributes, { range.location + run.range.location, run.range.length });
    storage->endEditing();
    recordDifference(before, selectedRange());
    changed();
}

void CCTextView::setAlignment(ParagraphStyle::Alignment alignment, Range range)
{
    TextStorage* storage = textStorage();
    if (!storage || range.length <= 0)
        return;
    AttributedString changedText = storage->attributedString().substring(range);
    // The runs are copied first, because the loop sets attributes on the very text they describe.
    const std::vector<AttributedString::Run> runs = changedText.runs();
    for (const AttributedString::Run& run : runs) {
        AttributeSet attributes = run.attributes;
        // Starting from the run's own style keeps its indents, tab stops and the like; only the
        // alignment is replaced.
        ParagraphStyle style = attributes.paragraphStyle.value_or(ParagraphStyle());
        style.alignment = alignment;
        attributes.paragraphStyle = style;
        changedText.setAttributes(attributes, run.range);
    }
    setAttributesUndoably(range, changedText);
}

void CCTextView::alignLeft()
{
    setAlignment(ParagraphStyle::LeftAlignment, rangeForUserParagraphAttributeChange());
}

void CCTextView::alignCenter()
{
    setAlignment(ParagraphStyle::CenterAlignment, rangeForUserParagraphAttributeChange());
}

void CCTextView::alignRight()
{
    setAlignment(ParagraphStyle::RightAlignment, rangeForUserParagraphAttributeChange());
}

// Works on the whole text, whatever is selected, and leaves the characters as they are. Tags and
// list attributes go in one recorded change.
void CCTextView::deleteTextTags()
{
    TextStorage* storage = textStorage();
    if (!storage || storage->isEmpty())
        return;
    AttributedString stripped = storage->attributedString();
    stripped.removeAttribute(AttributeSet::textTagAttributeName, { 0, stripped.length() });
    stripped.removeAttribute(AttributeSet::textListAttributeName, { 0, stripped.length() });
    setAttributesUndoably({ 0, stripped.length() }, stripped);
}

// ---- Field mode -------------------------------------------------------------------

namespace {

using Range = AttributedString::Range;

// The characters from `at` on that carry the same data-field tag.
Range fieldRunAt(const AttributedString& text, qsizetype at, std::optional<CCTextTagAttribute>* tag)
{
    Range run;
    const AttributeSet& attributes = text.attributesAt(at, &run);
    *tag = attributes.textTag;
    // The storage splits runs at any change of attributes, so neighbours are joined while the tag
    // stays equal: tag 5 on plain 0–4 and bold 4–7 gives {0, 7}. Untagged text forms runs as well,
    // with an empty tag, which lets a caller step through the entire text.
    qsizetype end = run.end();
    while (end < text.length() && text.attributesAt(end).textTag == attributes.textTag) {
        Range next;
        text.attributesAt(end, &next);
        end = next.end();
    }
    return { at, end - at };
}

// Every stretch of uniform attributes inside the range gets the change.
void changeEachStretch(AttributedString& text, Range range, const std::function<void(AttributeSet&)>& change)
{
    qsizetype at = range.location;
    while (at < range.end()) {
        Range run;
        AttributeSet attributes = text.attributesAt(at, &run);
        // A stretch is cut at the end of the range, so that attributes beyond it stay untouched:
        // for {2, 6} over stretches 0–5 and 5–10, the parts 2–5 and 5–8 are changed.
        const qsizetype end = std::min(run.end(), range.end());
        change(attributes);
        text.setAttributes(attributes, { at, end - at });
        at = end;
    }
}

// Added or taken away by each loosen or tighten command. Text without kerning counts as 0, so two
// loosenings give about 0.2.
constexpr double kKerningStep = 0.1;

} // namespace

int CCTextView::highlightedField() const
{
    const CCCustomSelection* custom = customSelection();
    // Any answer but 0 implies that a storage is set; changeFieldRuns uses the storage without
    // testing it again.
    return custom && textStorage() ? custom->getHighlightedDataField() : 0;
}

void CCTextView::nameAction(const char* key)
{
    if (mActionNamer)
        mActionNamer(QString::fromLatin1(key));
}

// Replaces the text as a whole. The undo step holds a full copy and calls this method again, which
// registers the opposite step, so undoing needs no window as in recordDifference.
void CCTextView::setContents(const AttributedString& text)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    const AttributedString before = storage->attributedString();
    if (mUndo)
        mUndo([this, before] { setContents(before); });
    storage->beginEditing();
    storage->setAttributedString(text);
    storage->endEditing();
    // The new text may be shorter than the old one, so the selection has to be brought back inside
    // it.
    keepSelectionInText();
    setNeedsDisplay();
    changed();
}

// Applies the change to every run of the highlighted field, wherever it lies, on a copy of the
// text. The copy is put back by one setContents, so all runs together make a single undo step.
void CCTextView::changeFieldRuns(const std::function<void(AttributedString&, Range)>& change, const char* actionName)
{
    const int field = highlightedField();
    AttributedString text = textStorage()->attributedString();
    qsizetype at = 0;
    while (at < text.length()) {
        std::optional<CCTextTagAttribute> tag;
        const Range run = fieldRunAt(text, at, &tag);
        if (tag && tag->tag() == field) {
            const qsizetype before = text.length();
            change(text, run);
            // A deleted run leaves the text after it at the same index.
            if (text.length() < before) {
                // With 10 characters and the field on 3–5, deletion leaves 8, and the former
                // character 5 now stands at 3. Going on from run.end() would skip two characters.
                at = run.location;
                continue;
            }
        }
        at = run.end();
    }
    setContents(text);
    // Named after setContents, which is where the undo step is registered.
    nameAction(actionName);
    setNeedsDisplay();
}

void CCTextView::changeStretches(Range range, const std::function<void(AttributeSet&)>& change)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    // With nothing selected only the typing attributes change, so the change shows in what is
    // typed next. The storage is not touched and no undo step is made.
    if (range.length <= 0) {
        AttributeSet typing = typingAttributes();
        change(typing);
        setTypingAttributes(typing);
        return;
    }
    AttributedString changedText = storage->attributedString().substring(range);
    changeEachStretch(changedText, { 0, changedText.length() }, change);
    setAttributesUndoably(range, changedText);
}

void CCTextView::deleteFieldRuns()
{
    changeFieldRuns([](AttributedString& text, Range run) { text.replaceCharacters(run, AttributedString()); },
        "DELETE_FIELD");
}

void CCTextView::deleteBackward()
{
    // In field mode either delete key removes all runs of the highlighted field; the selection
    // plays no part.
    if (isFieldMode())
        return deleteFieldRuns();
    CCFieldEditor::deleteBackward();
    setNeedsDisplay();
}

void CCTextView::deleteForward()
{
    if (isFieldMode())
        return deleteFieldRuns();
    CCFieldEditor::deleteForward();
    setNeedsDisplay();
}

// Sends a change of attributes to one of two places: the selection, or in field mode all runs of
// the field. The action name is used in field mode only.
void CCTextView::changeRunsOrSelection(const std::function<void(AttributeSet&)>& change, const char* fieldActionName)
{
    if (!isFieldMode()) {
        changeStretches(selectedRange(), change);
        return;
    }
    changeFieldRuns([&](AttributedString& text, Range run) { changeEachStretch(text, run, change); }, fieldActionName);
}

void CCTextView::useStandardLigatures()
{
    changeRunsOrSelection([](AttributeSet& a) { a.ligature = 1; }, "USE_STANDARD_FIELD_LIGATURES");
}

void CCTextView::useAllLigatures()
{
    changeRunsOrSelection([](AttributeSet& a) { a.ligature = 2; }, "USE_ALL_FIELD_LIGATURES");
}

void CCTextView::turnOffLigatures()
{
    changeRunsOrSelection([](AttributeSet& a) { a.ligature = 0; }, "TURN_OFF_FIELD_LIGATURES");
}

void CCTextView::turnOffKerning()
{
    // Stores 0 instead of removing the attribute, so turned-off kerning stays distinct from
    // kerning never set.
    changeRunsOrSelection([](AttributeSet& a) { a.kern = 0.0; }, "TURN_OFF_FIELD_KERNING");
}

void CCTextView::loosenKerning()
{
    changeRunsOrSelection([](AttributeSet& a) { a.kern = a.kern.value_or(0.0) + kKerningStep; }, "LOOSEN_FIELD_KERNING");
}

void CCTextView::tightenKerning()
{
    changeRunsOrSelection([](AttributeSet& a) { a.kern = a.kern.value_or(0.0) - kKerningStep; }, "TIGHTEN_FIELD_KERNING");
}

void CCTextView::changeFont(const FontManager& manager)
{
    if (!isFieldMode()) {
        // Each stretch converts its own font, so a selection of mixed fonts stays mixed where the
        // manager's change allows it.
        changeStretches(selectedRange(), [&](AttributeSet& a) {
            a.font = manager.convertFont(a.font.value_or(LayoutManager::layoutFont(a)));
        });
        return;
    }
    changeFieldRuns(
        [&](AttributedString& text, Range run) {
            // Here the font of the run's first character is converted and given to the entire run,
            // so mixed fonts within it become one. The font is copied before the run is altered,
            // as the attributes are only referred to.
            const AttributeSet& first = text.attributesAt(run.location);
            const QFont font = manager.convertFont(first.font.value_or(LayoutManager::layoutFont(first)));
            changeEachStretch(text, run, [&](AttributeSet& a) { a.font = font; });
        },
        "CHANGE_FIELD_FONT");
}

void CCTextView::changeColor(const QColor& color)
{
    changeRunsOrSelection([&](AttributeSet& a) { a.foregroundColor = color; }, "CHANGE_FIELD_COLOR");
}

void CCTextView::changeAttributes(const FontManager& manager)
{
    // The manager's answer replaces the whole set, so whatever is to survive, such as the tag or
    // the paragraph style, has to be contained in it.
    changeRunsOrSelection([&](AttributeSet& a) { a = manager.convertAttributes(a); }, "CHANGE_FIELD_ATTRS");
}

// ---- Paste, insertion and drops ---------------------------------------------------

void CCTextView::paste()
{
    // The tags go before the base class pastes, and from the whole text, so this is a recorded
    // change of its own ahead of the paste.
    deleteTextTags();
    CCFieldEditor::paste();
}

void CCTextView::pasteAsPlainText()
{
    deleteTextTags();
    CCFieldEditor::pasteAsPlainText();
}

void CCTextView::insertTextualObject(const CDDText& text)
{
    // Goes through insertText, so the object replaces the selection and can be undone like typing.
    insertText(text.getString());
}

bool CCTextView::acceptsDrag(const QMimeData* data)
{
    if (!data)
        return false;
    static const QStringList accepted { QStringLiteral("text/plain"), CCFieldEditor::rtfMimeType,
        QStringLiteral("text/rtfd"), QStringLiteral("application/x-color"), QStringLiteral("text/uri-list"),
        QStringLiteral("text/vcard"), QStringLiteral("text/x-vcard") };
    // One known format is enough. This only answers whether the drag is welcome and reads none of
    // its data.
    for (const QString& type : accepted)
        if (data->hasFormat(type))
            return true;
    return false;
}

// ---- Ruler ------------------------------------------------------------------------

ParagraphStyle CCTextView::paragraphStyleAtSelection() const
{
    const TextStorage* storage = textStorage();
    if (!storage || storage->isEmpty())
        return typingAttributes().paragraphStyle.value_or(ParagraphStyle());
    // A caret behind the last character has no attributes of its own, so the last character
    // answers: in a text of 10, location 10 reads index 9.
    const qsizetype at = std::min(selectedRange().location, storage->length() - 1);
    return storage->attributesAt(at).paragraphStyle.value_or(ParagraphStyle());
}

void CCTextView::changeParagraphs(Range range, const std::function<void(ParagraphStyle&)>& change)
{
    // The change is called once for each stretch of uniform attributes, not once per paragraph, so
    // it must give the same result on each part of a paragraph. An empty range reaches the typing
    // attributes.
    changeStretches(range, [&](AttributeSet& a) {
        ParagraphStyle style = a.paragraphStyle.value_or(ParagraphStyle());
        change(style);
        a.paragraphStyle = style;
    });
}

void CCTextView::rulerDidMoveMarker(const std::function<void(ParagraphStyle&)>& change)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    if (!isFieldMode()) {
        changeParagraphs(rangeForUserParagraphAttributeChange(), change);
        setNeedsDisplay();
        return;
    }
    const qsizetype at = selectedRange().location;
    const bool onField = at < storage->length() && storage->attributesAt(at).textTag;
    if (onField) {
        // The change is made at the selection first, because the style read back from there serves
        // as the pattern for all the text.
        changeParagraphs(rangeForUserParagraphAttributeChange(), change);
        // A marker moved while a field is highlighted changes every
        // paragraph.
        const ParagraphStyle style = paragraphStyleAtSelection();
        // The whole style is copied, not just the moved marker, so alignment and indents of the
        // other paragraphs are replaced as well.
        changeParagraphs({ 0, storage->length() }, [&](ParagraphStyle& s) { s = style; });
    }
    setNeedsDisplay();
}

void CCTextView::addTabStop(const ParagraphStyle::TextTab& tab)
{
    changeParagraphs(rangeForUserParagraphAttributeChange(), [&](ParagraphStyle& style) {
        // Removing first keeps one stop per location: adding 10 to stops at 10 and 30 replaces the
        // first. Adding 20 gives 10, 20, 30 after the sort, which is needed since the new stop is
        // appended at the end.
        style.tabStops.removeIf([&](const ParagraphStyle::TextTab& t) { return t.location == tab.location; });
        style.tabStops.append(tab);
        std::sort(style.tabStops.begin(), style.tabStops.end(),
            [](const ParagraphStyle::TextTab& a, const ParagraphStyle::TextTab& b) { return a.location < b.location; });
    });
}

void CCTextView::removeTabStop(const ParagraphStyle::TextTab& tab)
{
    changeParagraphs(rangeForUserParagraphAttributeChange(), [&](ParagraphStyle& style) {
        // Location and type must both match, so a stop of another type at the same place stays.
        style.tabStops.removeIf(
            [&](const ParagraphStyle::TextTab& t) { return t.location == tab.location && t.type == tab.type; });
    });
}
