/*
 * Passes each change on to the attributed string, then reports it to changed(), which raises the
 * revision and merges the edited range. Outside a bracket changed() calls endEditing() at once;
 * inside one the notice waits until the depth is back at 0. The delegate is then called once, with
 * the merged range and length change ready to read.
 */
#include "kernel/text/TextStorage.h"

#include <algorithm>

TextStorage::TextStorage(const AttributedString& string)
    : mString(string)
{
}

const AttributeSet& TextStorage::attributesAt(qsizetype index, Range* effectiveRange) const
{
    return mString.attributesAt(index, effectiveRange);
}

void TextStorage::setAttributedString(const AttributedString& string)
{
    const qsizetype before = mString.length();
    mString.setAttributedString(string);
    changed({ 0, mString.length() }, mString.length() - before);
}

void TextStorage::setAttributes(const AttributeSet& attributes, Range range)
{
    mString.setAttributes(attributes, range);
    changed(range, 0);
}

void TextStorage::addAttributes(const AttributeSet& attributes, Range range)
{
    mString.addAttributes(attributes, range);
    changed(range, 0);
}

void TextStorage::removeAttribute(const QString& name, Range range)
{
    mString.removeAttribute(name, range);
    changed(range, 0);
}

void TextStorage::replaceCharacters(Range range, const QString& string)
{
    const qsizetype before = mString.length();
    mString.replaceCharacters(range, string);
    // Measured on the text itself rather than worked out from the range, so a range reaching past
    // the end does not falsify it.
    const qsizetype delta = mString.length() - before;
    changed({ std::clamp<qsizetype>(range.location, 0, before), string.size() }, delta);
}

void TextStorage::replaceCharacters(Range range, const AttributedString& string)
{
    const qsizetype before = mString.length();
    mString.replaceCharacters(range, string);
    const qsizetype delta = mString.length() - before;
    changed({ std::clamp<qsizetype>(range.location, 0, before), string.length() }, delta);
}

void TextStorage::beginEditing()
{
    ++mEditingDepth;
}

void TextStorage::endEditing()
{
    if (mEditingDepth > 0)
        --mEditingDepth;
    // No notice goes out for a bracket without changes, nor from inside a running notice, where
    // the delegate's own edits could call it again without end.
    if (mEditingDepth > 0 || !mPendingNotice || mNotifying)
        return;
    mPendingNotice = false;
    mEditOpen = false;
    if (mDelegate) {
        // A copy: the delegate may replace itself while it is told.
        const std::function<void()> delegate = mDelegate;
        mNotifying = true;
        delegate();
        mNotifying = false;
        mPendingNotice = false;
        mEditOpen = false;
    }
}

std::optional<QColor> TextStorage::foregroundColor() const
{
    return mString.attributesAt(0).foregroundColor;
}

void TextStorage::setDelegate(std::function<void()> processedEditing)
{
    mDelegate = std::move(processedEditing);
}

void TextStorage::changed(Range range, qsizetype delta)
{
    ++mRevision;
    // Changes made by the delegate still raise the revision but leave the edited range alone, so
    // it goes on describing the edit being told.
    if (!mNotifying) {
        const qsizetype length = mString.length();
        range.location = std::clamp<qsizetype>(range.location, 0, length);
        range.length = std::clamp<qsizetype>(range.length, 0, length - range.location);
        if (!mEditOpen) {
            mEditedRange = range;
            mChangeInLength = delta;
        } else {
            // The earlier edit moves with this one when it lies behind it.
            qsizetype start = mEditedRange.location;
            qsizetype end = mEditedRange.end();
            // Inserting 3 characters at 10 and then 2 at 4 moves the earlier range from 10 to 13
            // on to 12 to 15; joined with 4 to 6 it becomes 4 to 15, with a length change of 5.
            // The max keeps a deletion from pulling an end before the new edit.
            if (end > range.location)
                end = std::max(range.location, end + delta);
            if (start > range.location)
                start = std::max(range.location, start + delta);
            start = std::min(start, range.location);
            end = std::clamp(std::max(end, range.end()), start, length);
            mEditedRange = { start, end - start };
            mChangeInLength += delta;
        }
        mEditOpen = true;
        mPendingNotice = true;
    }
    if (mEditingDepth == 0)
        endEditing();
}
