// Paragraph queries and the measurements of a rich text.
#include "kernel/text/CDDText.h"

#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/RichTextRuns.h"

#include <QFontMetricsF>

#include <algorithm>

// Enlarges the text's container to 1e6 by 1e6 for one measurement and
// gives it its size back afterwards.
class CDDText::LargeContainer {
public:
    // The size is read before the container grows, because the destructor needs the old one. With
    // a null container both steps are skipped.
    explicit LargeContainer(TextContainer* container)
        : mContainer(container)
        , mSize(container ? container->containerSize() : QSizeF())
    {
        if (mContainer)
            mContainer->setContainerSize(QSizeF(1e6, 1e6));
    }
    ~LargeContainer()
    {
        if (mContainer)
            mContainer->setContainerSize(mSize);
    }
    // A second copy would put the size back twice, the later time perhaps over a size set in
    // between.
    LargeContainer(const LargeContainer&) = delete;
    LargeContainer& operator=(const LargeContainer&) = delete;

private:
    TextContainer* mContainer;
    QSizeF mSize;
};

// A bare caret counts as no selection and widens to the whole string: with 12 characters and the
// caret at 5 the answer is {0, 12}.
CDDText::Range CDDText::getEditorSelectedRange() const
{
    const Range selection = sharedEditor().selectedRange();
    if (selection.length > 0)
        return selection;
    return {0, sharedEditor().string().size()};
}

std::vector<CDDText::Range> CDDText::paragraphsRangeForRange(Range range) const
{
    return RichTextRuns::paragraphRanges(getString(), range);
}

// The range comes from the shared editor but is applied to getString(), so the result fits only
// while the two hold the same text.
std::vector<CDDText::Range> CDDText::paragraphsRangeForSelection() const
{
    if (isEmpty())
        return {};
    return paragraphsRangeForRange(getEditorSelectedRange());
}

std::vector<AttributedString> CDDText::paragraphsForRange(Range range) const
{
    std::vector<AttributedString> paragraphs;
    for (const Range& paragraph : paragraphsRangeForRange(range))
        paragraphs.push_back(getContents().substring(paragraph));
    return paragraphs;
}

// The widest line's used width, padding on both sides included, plus one unit. A widest line of
// 57.2 gives 58.2; the floor of 3 makes 4 the least answer, the same as for an empty text.
double CDDText::getContSizeX()
{
    if (isEmpty())
        return 4.0;
    // Lines are laid lazily inside lineFragments(), so the container must be large before that
    // call and stay large until the widths are read.
    const LargeContainer large(&mContainer);
    double width = 3.0;
    for (const LayoutManager::LineFragment& fragment : mLayoutManager.lineFragments())
        width = std::max(width, fragment.usedRect.width());
    return width + 1.0;
}

// Joins the boxes of the laid lines, whose heights leave out the spacing below the last one. The
// width is enlarged too, so text that wraps in its real container is measured unwrapped.
double CDDText::getContSizeY()
{
    if (isEmpty())
        return LayoutManager::defaultLineHeight(mDefText.attributesAt(0));
    const LargeContainer large(&mContainer);
    const QRectF bounds = mLayoutManager.boundingRectForGlyphRange({0, mContents->length()}, &mContainer);
    return bounds.height();
}

double CDDText::minSizeY() const
{
    return LayoutManager::defaultLineHeight(mDefText.attributesAt(0));
}

double CDDText::GetBaseLineOffset()
{
    if (isEmpty()) {
        const QFontMetricsF metrics(LayoutManager::layoutFont(mDefText.attributesAt(0)));
        return LayoutManager::defaultLineHeight(mDefText.attributesAt(0)) - metrics.descent();
    }
    // The container is enlarged only when some text found no room in it. The optional keeps the
    // guard alive to the end of the method, so the baseline is read before the size goes back.
    std::optional<LargeContainer> large;
    if (mLayoutManager.firstUnlaidCharacterIndex() < mContents->length())
        large.emplace(&mContainer);
    const LayoutManager::LineFragment* first = mLayoutManager.lineFragmentForGlyphAtIndex(0);
    return first ? first->baseline : 0.0;
}

// A used rect carries the padding on both sides, which is taken off again: 13.3 wide with a
// padding of 5 gives 3.3.
double CDDText::getDefXSpacing() const
{
    const std::vector<LayoutManager::LineFragment>& fragments = mSpacingLayoutManager.lineFragments();
    if (fragments.empty())
        return 0.0;
    return fragments.front().usedRect.width() - 2 * mSpacingTextContainer.lineFragmentPadding();
}

// Without a font the attributes stay empty and layoutFont falls back to its default; a null string
// measures 0.
double CDDText::getSpaceXSpacing(const char* s) const
{
    const QFont* font = GetFont(nullptr);
    AttributeSet attributes;
    if (font)
        attributes.font = *font;
    return QFontMetricsF(LayoutManager::layoutFont(attributes)).horizontalAdvance(QString::fromUtf8(s ? s : ""));
}

double CDDText::getContOffsetX() const
{
    return mContainer.lineFragmentPadding();
}

// Counted from the left edge of the first line's fragment, so padding, indent and alignment are
// all in it.
double CDDText::getLineOffsetX() const
{
    if (isEmpty())
        return 0.0;
    return mLayoutManager.locationForGlyphAtIndex(0).x();
}

// Tests the box around the laid text, not the container, so a point in the empty part below the
// last line misses. The last two arguments are ignored.
bool CDDText::hitPoint(double x, double y, double, double) const
{
    if (isEmpty())
        return false;
    const Range laid = mLayoutManager.glyphRangeForTextContainer(&mContainer);
    if (laid.length == 0)
        return false;
    return mLayoutManager.boundingRectForGlyphRange(laid, &mContainer).contains(QPointF(x, y));
}
