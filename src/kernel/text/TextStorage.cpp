#include "TextStorage.h"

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
    mString.setAttributedString(string);
    changed();
}

void TextStorage::setAttributes(const AttributeSet& attributes, Range range)
{
    mString.setAttributes(attributes, range);
    changed();
}

void TextStorage::addAttributes(const AttributeSet& attributes, Range range)
{
    mString.addAttributes(attributes, range);
    changed();
}

void TextStorage::removeAttribute(const QString& name, Range range)
{
    mString.removeAttribute(name, range);
    changed();
}

void TextStorage::replaceCharacters(Range range, const QString& string)
{
    mString.replaceCharacters(range, string);
    changed();
}

void TextStorage::replaceCharacters(Range range, const AttributedString& string)
{
    mString.replaceCharacters(range, string);
    changed();
}

void TextStorage::beginEditing()
{
    ++mEditingDepth;
}

void TextStorage::endEditing()
{
    if (mEditingDepth > 0)
        --mEditingDepth;
    if (mEditingDepth == 0 && mPendingNotice) {
        mPendingNotice = false;
        if (mDelegate)
            mDelegate();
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

void TextStorage::changed()
{
    ++mRevision;
    mPendingNotice = true;
    if (mEditingDepth == 0)
        endEditing();
}
