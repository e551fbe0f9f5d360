// The attribute operations of a linked text, carried out by its frames: the
// selected ones, the current one or the first of the flow, by operation.
#include "kernel/model/CFTTextExt.h"

#include "kernel/model/CFTTextBlock.h"

#include <limits>
#include <set>

namespace {

// Answer of several getters below when the selected frames disagree or none is selected; it cannot
// be mistaken for a real distance, angle or inset.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// Gives the head of the selection list, which need not be the first frame of the flow, and null
// when nothing is selected. Callers have to handle the null.
CFTTextBlock* CFTTextExt::firstSelected() const
{
    return mSelection.empty() ? nullptr : mSelection.front();
}

// Does not look at the selection: the current frame answers even when it is not selected, and the
// first of the flow stands in when there is no current one. Null means there are no frames.
CFTTextBlock* CFTTextExt::currentOrFirst() const
{
    if (mCurrentBlock)
        return mCurrentBlock;
    return mBlocks.empty() ? nullptr : mBlocks.front();
}

// The value shared by every selected frame: true with it in out when the
// selected frames hold exactly one value.
template <typename Value, typename Get> bool CFTTextExt::commonValue(Get get, Value& out) const
{
    // The set drops duplicates, so its size tells the cases apart: 4, 4, 4 leaves one value and
    // succeeds, 4, 4, 6 leaves two and fails, and an empty selection leaves none and fails. On
    // failure out is untouched. Values are compared exactly, without a tolerance.
    std::set<Value> values;
    for (const CFTTextBlock* block : mSelection)
        values.insert(get(block));
    if (values.size() != 1)
        return false;
    out = *values.begin();
    return true;
}

// ---- Fill, outline and shadow -----------------------------------------------

bool CFTTextExt::canFill() const
{
    return true;
}

// One filled frame is enough, so a mixed selection reads as filled, and an empty one as not
// filled. IsStroked and HasShadow follow the same rule.
bool CFTTextExt::IsFilled() const
{
    for (const CFTTextBlock* block : mSelection)
        if (block->IsFilled())
            return true;
    return false;
}

// Like the other setters that loop over the selection, this does nothing when no frame is
// selected.
void CFTTextExt::SetFilled(bool flag)
{
    for (CFTTextBlock* block : mSelection)
        block->SetFilled(flag);
}

const CDDColor* CFTTextExt::GetFillColor() const
{
    const CFTTextBlock* block = currentOrFirst();
    return block ? block->GetFillColor() : nullptr;
}

void CFTTextExt::SetFillColor(const CDDColor* color)
{
    for (CFTTextBlock* block : mSelection)
        block->SetFillColor(color);
}

// With no frames the answer is NaN, so a caller can tell a missing value from an opacity of 0.
// GetStrokeWidth does the same.
float CFTTextExt::GetOpacity() const
{
    const CFTTextBlock* block = currentOrFirst();
    return block ? block->GetOpacity() : std::numeric_limits<float>::quiet_NaN();
}

void CFTTextExt::SetOpacity(float opacity)
{
    for (CFTTextBlock* block : mSelection)
        block->SetOpacity(opacity);
}

bool CFTTextExt::IsStroked() const
{
    for (const CFTTextBlock* block : mSelection)
        if (block->IsStroked())
            return true;
    return false;
}

void CFTTextExt::SetStroked(bool flag)
{
    for (CFTTextBlock* block : mSelection)
        block->SetStroked(flag);
}

const CDDColor* CFTTextExt::GetStrokeColor() const
{
    const CFTTextBlock* block = currentOrFirst();
    return block ? block->GetStrokeColor() : nullptr;
}

// The current frame takes precedence: with three frames selected and one current, only the current
// one changes. The selection is used only when there is no current frame. GetStrokeColor also asks
// the current frame first, so it reads the frame that was just set.
void CFTTextExt::SetStrokeColor(const CDDColor* color)
{
    if (mCurrentBlock) {
        mCurrentBlock->SetStrokeColor(color);
        return;
    }
    for (CFTTextBlock* block : mSelection)
        block->SetStrokeColor(color);
}

float CFTTextExt::GetStrokeWidth() const
{
    const CFTTextBlock* block = currentOrFirst();
    return block ? block->GetStrokeWidth() : std::numeric_limits<float>::quiet_NaN();
}

// Unlike the stroke colour and the line style, the width goes to every selected frame, whether or
// not there is a current one.
void CFTTextExt::SetLineWidth(double width)
{
    for (CFTTextBlock* block : mSelection)
        block->SetLineWidth(width);
}

lineStyle CFTTextExt::GetLineStyle() const
{
    const CFTTextBlock* block = currentOrFirst();
    return block ? block->GetLineStyle() : lineStyle(0);
}

// Same precedence as SetStrokeColor: the current frame alone, or else the selection.
void CFTTextExt::SetLineStyle(lineStyle style)
{
    if (mCurrentBlock) {
        mCurrentBlock->SetLineStyle(style);
        return;
    }
    for (CFTTextBlock* block : mSelection)
        block->SetLineStyle(style);
}

bool CFTTextExt::HasShadow() const
{
    for (const CFTTextBlock* block : mSelection)
        if (block->HasShadow())
            return true;
    return false;
}

void CFTTextExt::SetHasShadow(bool flag)
{
    for (CFTTextBlock* block : mSelection)
        block->SetHasShadow(flag);
}

// Distances of 3 and 3 give 3, while 3 and 5 give NaN, as does an empty selection.
double CFTTextExt::GetShadowOffsetDistance() const
{
    double value = kNaN;
    return commonValue([](const CFTTextBlock* b) { return b->GetShadowOffsetDistance(); }, value) ? value : kNaN;
}

void CFTTextExt::SetShadowOffsetDistance(double distance)
{
    for (CFTTextBlock* block : mSelection)
        block->SetShadowOffsetDistance(distance);
}

double CFTTextExt::GetShadowOffsetAngle() const
{
    double value = kNaN;
    return commonValue([](const CFTTextBlock* b) { return b->GetShadowOffsetAngle(); }, value) ? value : kNaN;
}

void CFTTextExt::SetShadowOffsetAngle(double angle)
{
    for (CFTTextBlock* block : mSelection)
        block->SetShadowOffsetAngle(angle);
}

// Falls back to 0 instead of NaN, so radii of 2 and 6 read the same as no blur at all.
double CFTTextExt::GetShadowBlurRadius() const
{
    double value = 0.0;
    return commonValue([](const CFTTextBlock* b) { return b->GetShadowBlurRadius(); }, value) ? value : 0.0;
}

void CFTTextExt::SetShadowBlurRadius(double radius)
{
    for (CFTTextBlock* block : mSelection)
        block->SetShadowBlurRadius(radius);
}

void CFTTextExt::SetShadowColor(const CDDColor* color)
{
    for (CFTTextBlock* block : mSelection)
        block->SetShadowColor(color);
}

// Takes the head of the selection without comparing the others, and ignores the current frame,
// unlike GetFillColor and GetStrokeColor.
const CDDColor* CFTTextExt::GetShadowColor() const
{
    const CFTTextBlock* block = firstSelected();
    return block ? block->GetShadowColor() : nullptr;
}

// ---- Wrap -------------------------------------------------------------------

void CFTTextExt::SetInset(double inset)
{
    for (CFTTextBlock* block : mSelection)
        block->SetInset(inset);
}

void CFTTextExt::SetWrapType(textWrap type)
{
    for (CFTTextBlock* block : mSelection)
        block->SetWrapType(type);
}

double CFTTextExt::GetInset() const
{
    double value = kNaN;
    return commonValue([](const CFTTextBlock* b) { return b->GetInset(); }, value) ? value : kNaN;
}

// twAll is both a real value and the answer for a mixed or empty selection; callers cannot tell
// these cases apart.
textWrap CFTTextExt::GetWrapType() const
{
    int value = int(twAll);
    return commonValue([](const CFTTextBlock* b) { return int(b->GetWrapType()); }, value) ? textWrap(value) : twAll;
}

// ---- Text -------------------------------------------------------------------

bool CFTTextExt::canSetText() const
{
    return true;
}

bool CFTTextExt::canChangeTextStyle() const
{
    return true;
}

const CDDColor* CFTTextExt::GetTextColor() const
{
    const CFTTextBlock* block = currentOrFirst();
    return block ? block->GetTextColor() : nullptr;
}

// Colours the text through all frames, whatever is selected, whereas the fill colour reaches the
// selected ones only.
void CFTTextExt::SetTextColor(const CDDColor* color)
{
    for (CFTTextBlock* block : mBlocks)
        block->SetTextColor(color);
}

// The value 255 is returned only by this method itself, when nothing is selected; otherwise the
// first selected frame decides, even if others differ.
textAlignment CFTTextExt::GetAlignment() const
{
    const CFTTextBlock* block = firstSelected();
    return block ? block->GetAlignment() : textAlignment(255);
}

void CFTTextExt::SetAlignment(textAlignment alignment)
{
    // While the text is edited in place all frames are aligned, otherwise just the selected ones.
    // The loop runs over the member list itself, not a copy, so the call must not add or remove
    // entries in it.
    for (CFTTextBlock* block : mbEditing ? mBlocks : mSelection)
        block->SetAlignment(alignment);
}

// Changes the head of the selection alone, while GetListType reads the first frame of the flow;
// these can be two different frames.
void CFTTextExt::SetListType(listType type)
{
    if (CFTTextBlock* block = firstSelected())
        block->SetListType(type);
}

listType CFTTextExt::GetListType() const
{
    return mBlocks.empty() ? ltNone : mBlocks.front()->GetListType();
}

// The selected frames take the spacing, but GetSpacingCharacter reads the first frame of the flow,
// selected or not. Line and paragraph spacing are split between setter and getter in the same way.
void CFTTextExt::SetSpacingCharacter(float spacing)
{
    for (CFTTextBlock* block : mSelection)
        block->SetSpacingCharacter(spacing);
}

float CFTTextExt::GetSpacingCharacter() const
{
    return mBlocks.empty() ? 0.0f : mBlocks.front()->GetSpacingCharacter();
}

void CFTTextExt::SetSpacingLine(float spacing)
{
    for (CFTTextBlock* block : mSelection)
        block->SetSpacingLine(spacing);
}

float CFTTextExt::GetSpacingLine() const
{
    return mBlocks.empty() ? 0.0f : mBlocks.front()->GetSpacingLine();
}

void CFTTextExt::SetSpacingBeforeParagraph(float spacing)
{
    for (CFTTextBlock* block : mSelection)
        block->SetSpacingBeforeParagraph(spacing);
}

float CFTTextExt::GetSpacingBeforeParagraph() const
{
    return mBlocks.empty() ? 0.0f : mBlocks.front()->GetSpacingBeforeParagraph();
}

void CFTTextExt::SetSpacingAfterParagraph(float spacing)
{
    for (CFTTextBlock* block : mSelection)
        block->SetSpacingAfterParagraph(spacing);
}

float CFTTextExt::GetSpacingAfterParagraph() const
{
    return mBlocks.empty() ? 0.0f : mBlocks.front()->GetSpacingAfterParagraph();
}

void CFTTextExt::SetInsetOffset(double inset)
{
    for (CFTTextBlock* block : mSelection)
        block->SetInsetOffset(inset);
}

// Reports the first selected frame without checking that the others agree; an empty selection
// gives 0, which is also a possible inset.
double CFTTextExt::GetInsetOffset() const
{
    const CFTTextBlock* block = firstSelected();
    return block ? block->GetInsetOffset() : 0.0;
}

// One frame is asked, as the hyphenation factor belongs to the layout manager that the frames
// share. The null test comes first, so an empty selection answers false.
bool CFTTextExt::IsHyphenation() const
{
    const CFTTextBlock* block = firstSelected();
    return block && block->IsHyphenation();
}

void CFTTextExt::SetHyphenation(bool flag)
{
    if (CFTTextBlock* block = firstSelected())
        block->SetHyphenation(flag);
}

// With no frames, mixed is not written, so the caller should set it before the call. GetFontAttr
// behaves alike.
const QFont* CFTTextExt::GetFont(bool* mixed) const
{
    return mBlocks.empty() ? nullptr : mBlocks.front()->GetFont(mixed);
}

// Font, size, baseline, outline and underline changes all go through the first frame of the flow,
// regardless of the selection, and do nothing when there are no frames.
void CFTTextExt::SetFont(const QFont* font)
{
    if (!mBlocks.empty())
        mBlocks.front()->SetFont(font);
}

void* CFTTextExt::GetFontAttr(bool* mixed) const
{
    return mBlocks.empty() ? nullptr : mBlocks.front()->GetFontAttr(mixed);
}

void CFTTextExt::SetFontAttr(void* attributes)
{
    if (!mBlocks.empty())
        mBlocks.front()->SetFontAttr(attributes);
}

void CFTTextExt::IncreaseFontSize(void* converter)
{
    if (!mBlocks.empty())
        mBlocks.front()->IncreaseFontSize(converter);
}

void CFTTextExt::DecreaseFontSize(void* converter)
{
    if (!mBlocks.empty())
        mBlocks.front()->DecreaseFontSize(converter);
}

void CFTTextExt::raiseBaseline()
{
    if (!mBlocks.empty())
        mBlocks.front()->raiseBaseline();
}

void CFTTextExt::lowerBaseline()
{
    if (!mBlocks.empty())
        mBlocks.front()->lowerBaseline();
}

void CFTTextExt::outline()
{
    if (!mBlocks.empty())
        mBlocks.front()->outline();
}

void CFTTextExt::underline()
{
    if (!mBlocks.empty())
        mBlocks.front()->underline();
}

void CFTTextExt::ChangeFontSize(void* converter, double delta)
{
    if (!mBlocks.empty())
        mBlocks.front()->ChangeFontSize(converter, delta);
}

void CFTTextExt::SetFontSize(void* converter, double size)
{
    if (!mBlocks.empty())
        mBlocks.front()->SetFontSize(converter, size);
}

QStringList CFTTextExt::containDataFields() const
{
    const CFTTextBlock* block = firstSelected();
    return block ? block->containDataFields() : QStringList();
}

// Setter and getter both use the head of the selection, so the tag reads back from the same frame
// only as long as that head stays the same.
void CFTTextExt::setHighlightedDataField(textTagAttribute tag)
{
    if (CFTTextBlock* block = firstSelected())
        block->setHighlightedDataField(tag);
}

textTagAttribute CFTTextExt::getHighlightedDataField() const
{
    const CFTTextBlock* block = firstSelected();
    return block ? block->getHighlightedDataField() : ttaNone;
}

// Without a selected frame the call has no effect; the view is passed on untouched.
void CFTTextExt::AnchorText(void* textView)
{
    if (CFTTextBlock* block = firstSelected())
        block->AnchorText(textView);
}

int CFTTextExt::getContextMenu() const
{
    return 2;
}
