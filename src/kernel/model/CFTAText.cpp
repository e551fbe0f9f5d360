// The simple text: construction, text and formatting commands, fill and
// colours, in-place editing.
#include "kernel/model/CFTAText.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/text/CCFieldEditor.h"
#include "kernel/text/CCTextEditingHost.h"
#include "kernel/text/TextEditEvent.h"

namespace {

// The frame the base component gets before a point text takes its size.
constexpr double kPointTextSeedWidth = 10.0;
constexpr double kPointTextSeedHeight = 15.0;
// The width of a point text before its first fit.
constexpr double kPointTextWidth = 3.0;
// The representation bit asking for capitals.
constexpr int kCapitalsBit = 4;

} // namespace

// Starts the base on a seed frame of 10 by 15, then replaces the size once the text knows its
// typing attributes: 3.0 wide and one minimum line high. The origin stays at the given point.
CFTAText::CFTAText(double x, double y, const CFTComponent* defaults, bool circle)
    : CFTComponent(x, y, kPointTextSeedWidth, kPointTextSeedHeight)
    , mpText(circle)
{
    init(defaults);
    mdSizeX = kPointTextWidth;
    // Read after init, so that the height is asked for once the text has the attributes of the
    // defaults.
    mdSizeY = mpText.minSizeY();
}

// Keeps the size it is given: no fit runs here, so the frame stays as drawn until a later command
// or draw fits it.
CFTAText::CFTAText(double x, double y, double width, double height, const CFTComponent* defaults, bool circle)
    : CFTComponent(x, y, width, height)
    , mpText(circle)
{
    init(defaults);
}

CFTAText::CFTAText(const CFTComponent* defaults, bool circle)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
    , mpText(circle)
{
    init(defaults);
}

CFTAText::~CFTAText() = default;

// Works on any CDDText, not only on the member text, and touches neither frame nor colours of a
// component. A defaults component that answers null attributes leaves the text as it was.
void CFTAText::setDefComponent(CDDText& text, const CFTComponent* defaults)
{
    if (!defaults)
        return;
    if (void* attributes = defaults->GetFontAttr(nullptr)) {
        // The answer belongs to the defaults' text: take a copy first.
        const AttributeSet copy = *static_cast<const AttributeSet*>(attributes);
        text.SetFontAttr(copy, false);
    }
}

// Runs in the constructor bodies, when mpText already exists. With null defaults only the text
// colour is set here and the member initialisers stand: left alignment, no fill. A defaults
// component without a fill or text colour keeps the value set before.
void CFTAText::init(const CFTComponent* defaults)
{
    mTextColor = CDDText::defaultTextColor();
    if (!defaults)
        return;
    m_alignment = defaults->GetAlignment();
    m_bFillBack = defaults->IsFilled();
    if (const CDDColor* back = defaults->GetFillColor())
        mBackColor = *back;
    if (const CDDColor* color = defaults->GetTextColor())
        mTextColor = *color;
    setDefComponent(mpText, defaults);
}

// ---- Identity ----

compType CFTAText::getType() const
{
    return ctText;
}

int CFTAText::getClassID() const
{
    return ciText;
}

bool CFTAText::canFill() const
{
    return true;
}

bool CFTAText::canSetText() const
{
    return true;
}

bool CFTAText::canChangeTextStyle() const
{
    return true;
}

// False even during in-place editing; that state is answered by isEditing().
bool CFTAText::isFieldEditor() const
{
    return false;
}

int CFTAText::getContextMenu() const
{
    return 2;
}

bool CFTAText::onRightSide() const
{
    return true;
}

int CFTAText::getMergeFieldIndex() const
{
    return m_nMergeColumn;
}

void CFTAText::setMergeFieldIndex(int column)
{
    m_nMergeColumn = column;
}

// ---- Copy ----

void CFTAText::Copy(const CFTComponent* other)
{
    // The base fields are copied first and for any kind of component; the rest needs another
    // CFTAText, so a null or a different type stops after the base copy.
    CFTComponent::Copy(other);
    const auto* text = dynamic_cast<const CFTAText*>(other);
    if (!text)
        return;
    m_bFillBack = text->m_bFillBack;
    m_alignment = text->m_alignment;
    mBackColor = text->mBackColor;
    mTextColor = text->mTextColor;
    m_bTouched = text->m_bTouched;
    if (void* attributes = text->GetFontAttr(nullptr)) {
        // Taken by value, as in setDefComponent, because the pointer refers to data held by the
        // source text, which may be this very text.
        const AttributeSet copy = *static_cast<const AttributeSet*>(attributes);
        mpText.SetFontAttr(copy, false);
    }
}

// ---- Text ----

CDDText* CFTAText::GetText()
{
    return &mpText;
}

QVariant CFTAText::GetTextData() const
{
    return QVariant(mpText.getString());
}

// Compares addresses, not contents: two texts with the same characters are still different. Lets a
// caller that holds only a text storage find the component it belongs to.
CFTComponent* CFTAText::isTextEqual(void* storage)
{
    return storage == &mpText.textStorage() ? this : nullptr;
}

void CFTAText::SetString(const CDDString& string)
{
    // Copied by value before the characters are replaced, so the attributes handed to setString do
    // not hang on the content being replaced.
    const AttributeSet attributes = *static_cast<const AttributeSet*>(GetFontAttr(nullptr));
    mpText.setString(string, &attributes);
    // The new content gets the alignment from m_alignment, which is the component's own record of
    // it and outlives a change of text.
    mpText.SetAlignment(m_alignment);
    // Only sets a flag; the frame keeps its old size until the next Draw fits it. Code that needs
    // the new size before then must call ExpandByText itself.
    NeedAutoExpand();
}

void CFTAText::SetAttributedString(const CDDString& string)
{
    mpText.setAttributedString(string);
    mpText.SetAlignment(m_alignment);
    NeedAutoExpand();
}

void CFTAText::SetAttributedString(const AttributedString& string)
{
    mpText.setAttributedString(string);
    mpText.SetAlignment(m_alignment);
    NeedAutoExpand();
}

// Fits at once, unlike SetString and SetAttributedString, which leave the fit to the next Draw.
void CFTAText::setDefText(const AttributedString& store)
{
    mpText.setDefText(store);
    ExpandByText();
}

// The type is stored even when apply is false; the characters then stay as they are. With apply
// the text is rewritten through SetString, so it ends up in a single set of attributes and a fit
// is left pending.
void CFTAText::setRepresentationType(objectRepType type, bool apply)
{
    _representation = type;
    if (!apply)
        return;
    const CDDString plain(mpText.getString());
    // Only the bit is tested, not the whole value: 4 and 5 both give capitals, while 3 has the bit
    // clear and takes the other branch.
    const std::unique_ptr<CDDString> changed = (int(type) & kCapitalsBit)
        ? CDDString::createStringWithUppercase(plain)
        : CDDString::createStringWithCapitalize(plain, true);
    // A missing or empty result leaves the present text alone.
    if (changed && !changed->isEmpty())
        SetString(*changed);
}

// The rectangle comes from the caller; only the angle is taken from this component.
void CFTAText::SetMaxSizeForJapan(double x, double y, double width, double height)
{
    mpText.SetMaxSizeForJapan(x, y, width, height, mdAngle);
}

// ---- Font and character commands ----

const QFont* CFTAText::GetFont(bool* mixed) const
{
    return mpText.GetFont(mixed);
}

// The pattern of the font and character commands: the text changes first, then the frame is fitted
// to its new size. The fit must come second because it measures the text, and it moves the frame
// as the alignment demands.
void CFTAText::SetFont(const QFont* font)
{
    mpText.SetFont(font);
    ExpandByText();
}

// The untyped pointer is an AttributeSet owned by the text; setDefComponent, Copy and SetString
// cast it back without a check. An override must answer that type, and callers should copy it
// before changing the text.
void* CFTAText::GetFontAttr(bool* mixed) const
{
    return mpText.GetFontAttr(mixed);
}

void CFTAText::SetFontAttr(void* attributes)
{
    mpText.SetFontAttr(attributes, false);
    ExpandByText();
}

void CFTAText::IncreaseFontSize(void* converter)
{
    mpText.IncreaseFontSize(converter);
    ExpandByText();
}

void CFTAText::DecreaseFontSize(void* converter)
{
    mpText.DecreaseFontSize(converter);
    ExpandByText();
}

void CFTAText::raiseBaseline()
{
    mpText.raiseBaseline();
    ExpandByText();
}

void CFTAText::lowerBaseline()
{
    mpText.lowerBaseline();
    ExpandByText();
}

void CFTAText::loosenKerning()
{
    mpText.loosenKerning();
    ExpandByText();
}

void CFTAText::tightenKerning()
{
    mpText.tightenKerning();
    ExpandByText();
}

void CFTAText::setBaseline(float baseline)
{
    mpText.setBaseline(baseline);
    ExpandByText();
}

void CFTAText::setKerning(float kerning)
{
    mpText.setKerning(kerning);
    ExpandByText();
}

void CFTAText::ChangeFontSize(void* converter, double delta)
{
    mpText.ChangeFontSize(converter, delta);
    ExpandByText();
}

void CFTAText::SetFontSize(void* converter, double size)
{
    mpText.SetFontSize(converter, size);
    ExpandByText();
}

bool CFTAText::IsEqualFont(const QFont* font) const
{
    return mpText.IsEqualFont(font);
}

bool CFTAText::IsEqualFontAttr(void* attributes) const
{
    return mpText.IsEqualFontAttr(attributes);
}

void CFTAText::SetSpacingCharacter(float spacing)
{
    mpText.SetSpacingCharacter(spacing);
}

float CFTAText::GetSpacingCharacter() const
{
    return mpText.GetSpacingCharacter();
}

void CFTAText::SetSpacingLine(float spacing)
{
    mpText.SetSpacingLine(spacing);
}

float CFTAText::GetSpacingLine() const
{
    return mpText.GetSpacingLine();
}

void CFTAText::SetSpacingBeforeParagraph(float spacing)
{
    mpText.SetSpacingBeforeParagraph(spacing);
}

float CFTAText::GetSpacingBeforeParagraph() const
{
    return mpText.GetSpacingBeforeParagraph();
}

void CFTAText::SetSpacingAfterParagraph(float spacing)
{
    mpText.SetSpacingAfterParagraph(spacing);
}

float CFTAText::GetSpacingAfterParagraph() const
{
    return mpText.GetSpacingAfterParagraph();
}

// ---- Fill and colours ----

bool CFTAText::editorHasSelection() const
{
    // The editor is shared between texts, so its selection counts only while this text is the one
    // being edited. The flag is tested first for that reason.
    return m_bIsEditing && CDDText::sharedEditor().selectedRange().length > 0;
}

bool CFTAText::IsFilled() const
{
    return m_bFillBack;
}

void CFTAText::SetFilled(bool flag)
{
    m_bFillBack = flag;
    invalidateShadow();
}

const CDDColor* CFTAText::GetFillColor() const
{
    return &mBackColor;
}

// Takes over the whole colour, opacity included, so a value set earlier with SetOpacity is
// replaced. A null colour is ignored.
void CFTAText::SetFillColor(const CDDColor* color)
{
    if (!color || editorHasSelection())
        return;
    mBackColor = *color;
    invalidateShadow();
}

// The opacity is that of the background colour; the text colour has its own and is not touched by
// SetOpacity.
float CFTAText::GetOpacity() const
{
    return mBackColor.getOpacity();
}

void CFTAText::SetOpacity(float opacity)
{
    mBackColor.setOpacity(opacity);
    invalidateShadow();
}

const CDDColor* CFTAText::GetTextColor() const
{
    return &mTextColor;
}

void CFTAText::SetTextColor(const CDDColor* color)
{
    if (!color || editorHasSelection())
        return;
    // The colour is kept twice: in the text, and in mTextColor, which GetTextColor answers without
    // asking the text. Both must change together.
    mpText.setTextColor(*color);
    mTextColor = *color;
}

textAlignment CFTAText::GetAlignment() const
{
    return m_alignment;
}

// Updates the text and m_alignment together. The fit reads m_alignment to choose the edge that
// stays put, and drawing passes it on. The frame itself is not moved here; the new anchor counts
// from the next fit.
void CFTAText::SetAlignment(textAlignment alignment)
{
    mpText.SetAlignment(alignment);
    m_alignment = alignment;
    invalidateShadow();
}

// ---- In-place editing ----

bool CFTAText::isEditing() const
{
    return m_bIsEditing;
}

// Once the flag is set, moves, turns and fits of the frame are passed on to the editor, and the
// shadow, selection frame and resize cursors are left out. Both pointers are cast unchecked, so
// they must have the types the header names.
void CFTAText::startEditing(void* event, void* view, bool addressField, textCategory category)
{
    m_bIsEditing = true;
    // Local copies, so the call cannot change the frame's size through these two arguments.
    double w = mdSizeX;
    double h = mdSizeY;
    mpText.startEditing(GetOriginX(), GetOriginY(), w, h, m_alignment, static_cast<const TextEditEvent*>(event),
        static_cast<CCTextEditingHost*>(view), addressField, category, false, mdAngle, false, false, false);
}

void CFTAText::startEditText(void* event, void* view)
{
    startEditing(event, view, false, textCategory(-1));
}

void CFTAText::endEditText()
{
    // Makes a repeated call, or one on a text that was never edited, do nothing.
    if (!m_bIsEditing)
        return;
    mpText.endEditing();
    // Cleared after the editor has finished, so anything that asks this text during endEditing
    // still finds it editing.
    m_bIsEditing = false;
}

void CFTAText::selectAll()
{
    if (m_bIsEditing)
        mpText.selectAll();
}

// A plain text has no merge state, so this and the next three steps do nothing; derived fields
// override them.
void CFTAText::Reset() { }

void CFTAText::Clear() { }

void CFTAText::Next() { }

void CFTAText::SetValue(int) { }
