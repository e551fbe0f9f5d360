#include "kernel/text/CCTextView.h"

#include "kernel/text/TextStorage.h"
#include "platform/UndoManager.h"

#include <algorithm>

namespace {

bool isParagraphEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

bool keptWhole(const AttributeSet& attributes)
{
    return attributes.textList || attributes.anchorText.value_or(false);
}

} // namespace

CCTextView::CCTextView(QRectF frame)
    : CCFieldEditor(frame)
{
}

void CCTextView::setUndoManager(UndoManager* manager)
{
    if (!manager) {
        mUndo = nullptr;
        return;
    }
    mUndo = [manager](std::function<void()> inverse) { manager->registerUndo(std::move(inverse)); };
}

void CCTextView::setSelectedRange(Range range)
{
    const TextStorage* storage = textStorage();
    if (storage && !storage->isEmpty()) {
        const qsizetype length = storage->length();
        qsizetype start = std::clamp<qsizetype>(range.location, 0, length);
        qsizetype end = std::clamp<qsizetype>(range.location + std::max<qsizetype>(range.length, 0), start, length);
        if (end > start) {
            // Every marker or anchored run the selection touches is taken
            // in whole.
            Range run;
            if (keptWhole(storage->attributesAt(start, &run)))
                start = run.location;
            if (keptWhole(storage->attributesAt(end - 1, &run)))
                end = run.end();
            range = { start, end - start };
        } else if (start < length) {
            // A caret never stands inside a marker or an anchored run.
            Range run;
            if (keptWhole(storage->attributesAt(start, &run)) && run.location < start)
                range = { run.end(), 0 };
        }
    }
    CCFieldEditor::setSelectedRange(range);
    // Typing continues in the attributes of the character before the caret.
    if (storage && !storage->isEmpty()) {
        const qsizetype at = selectedRange().location;
        setTypingAttributes(storage->attributesAt(at > 0 ? at - 1 : 0));
    }
}

void CCTextView::replaceRecorded(Range range, const AttributedString& text)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    const AttributedString before = mUndo ? storage->attributedString() : AttributedString();
    const Range selection = selectedRange();
    CCFieldEditor::setSelectedRange(range);
    replaceSelection(text);
    recordDifference(before, selection);
}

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
    while (suffix < oldLength - prefix && suffix < newLength - prefix
        && same(oldLength - 1 - suffix, newLength - 1 - suffix))
        ++suffix;
    if (prefix == oldLength && prefix == newLength)
        return;
    const Range window { prefix, newLength - prefix - suffix };
    const AttributedString piece = before.substring({ prefix, oldLength - prefix - suffix });
    mUndo([this, window, piece, selectionBefore] { restore(window, piece, selectionBefore); });
}

void CCTextView::restore(Range window, const AttributedString& piece, Range selection)
{
    TextStorage* storage = textStorage();
    if (!storage)
        return;
    const AttributedString before = storage->attributedString();
    const Range selectionBefore = selectedRange();
    {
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
    replaceRecorded(selectedRange(), AttributedString());
}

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
    if (selection.length > 0 && end > start && isParagraphEnd(text[end - 1]))
        return { start, end - start };
    while (end < text.size() && !isParagraphEnd(text[end]))
        ++end;
    if (end < text.size())
        ++end;
    return { start, end - start };
}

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
    const std::vector<AttributedString::Run> runs = changedText.runs();
    for (const AttributedString::Run& run : runs) {
        AttributeSet attributes = run.attributes;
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
