/*
 * Holds the size and padding of a region and cuts proposed lines to it. The size and padding
 * setters pass their input through sane() and raise the revision only on a real change, so a
 * repeated value does not make layouts renew.
 */
#include "kernel/text/TextContainer.h"

#include <algorithm>
#include <cmath>

namespace {

// Negative, infinite and NaN values all become 0.
double sane(double value)
{
    return std::isfinite(value) ? std::max(value, 0.0) : 0.0;
}

} // namespace

TextContainer::TextContainer(QSizeF size)
    : mSize(sane(size.width()), sane(size.height()))
{
}

QSizeF TextContainer::containerSize() const
{
    return mSize;
}

void TextContainer::setContainerSize(QSizeF size)
{
    const QSizeF limited(sane(size.width()), sane(size.height()));
    if (limited == mSize)
        return;
    mSize = limited;
    ++mRevision;
}

double TextContainer::lineFragmentPadding() const
{
    return mPadding;
}

void TextContainer::setLineFragmentPadding(double padding)
{
    if (sane(padding) == mPadding)
        return;
    mPadding = sane(padding);
    ++mRevision;
}

QRectF TextContainer::lineFragmentRect(const QRectF& proposed) const
{
    // A small tolerance keeps a line that fills the height exactly.
    if (proposed.top() < 0 || proposed.bottom() > mSize.height() + 1e-3)
        return QRectF();
    // Only the sides are cut: in a width of 40, a line from -10 to 50 gets 0 to 40 at its proposed
    // top and height.
    const double left = std::max(proposed.left(), 0.0);
    const double right = std::min(proposed.right(), mSize.width());
    if (right <= left)
        return QRectF();
    return QRectF(left, proposed.top(), right - left, proposed.height());
}

quint64 TextContainer::revision() const
{
    return mRevision;
}

CCFieldEditor* TextContainer::textView() const
{
    return mTextView;
}

void TextContainer::setTextView(CCFieldEditor* view)
{
    mTextView = view;
}
