// The address text: label, field data, presence, fitting, formatting,
// editing, drawing and picking.
#include "kernel/model/CFTAAddressText.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/FTGeometry.h"
#include "kernel/model/CAddressFormat.h"
#include "kernel/text/FontManager.h"

namespace {

constexpr float kLabelGrey = 0.48f;
// The spacing styles of an address line.
constexpr int kStyleUS = 0;
constexpr int kStyleOther = 1;
constexpr int kStyleCanada = 2;

} // namespace

CFTAAddressText::CFTAAddressText(const CFTComponent* defaults)
    : CFTAText(defaults, false)
{
    initLabel(defaults);
}

CFTAAddressText::CFTAAddressText(
    double x, double y, textCategory category, const CDDString* label, const CFTComponent* defaults)
    : CFTAText(x, y, defaults, false)
{
    initLabel(defaults);
    m_textCategory = category;
    if (label)
        setLabel(*label);
}

CFTAAddressText::CFTAAddressText(
    bool toFrom, textCategory category, addressType type, const CDDString* label, const CFTComponent* defaults)
    : CFTAText(0.0, 0.0, defaults, false)
{
    initLabel(defaults);
    m_bToFrom = toFrom;
    m_textCategory = category;
    m_addressType = type;
    if (label)
        setLabel(*label);
}

CFTAAddressText::~CFTAAddressText() = default;

CDDColor CFTAAddressText::labelGrey()
{
    return CDDColor(kLabelGrey, kLabelGrey, kLabelGrey, 1.0f);
}

void CFTAAddressText::initLabel(const CFTComponent* defaults)
{
    if (!defaults)
        return;
    setDefComponent(mLabel, defaults);
    mLabel.SetFont(defaults->GetFont(nullptr));
    mLabel.setTextColor(labelGrey());
}

compType CFTAAddressText::getType() const
{
    return ctAddressText;
}

int CFTAAddressText::getClassID() const
{
    return ciAddressText;
}

bool CFTAAddressText::isFieldEditor() const
{
    return true;
}

bool CFTAAddressText::canGroup() const
{
    return true;
}

bool CFTAAddressText::showsLabel() const
{
    return mpText.isEmpty() && !m_bIsEditing;
}

// ---- Label ----

void CFTAAddressText::setLabelCharacters(const CDDString& label)
{
    const AttributeSet attributes = mLabel.getFontAttributes(nullptr);
    mLabel.setString(label, &attributes);
}

void CFTAAddressText::setLabel(const CDDString& label)
{
    setLabelCharacters(label);
    if (mpText.isEmpty())
        ExpandByText();
}

void CFTAAddressText::setLabelColor(const CDDColor&) { }

// ---- Fields ----

textCategory CFTAAddressText::GetTextCategory() const
{
    return m_textCategory;
}

void CFTAAddressText::SetTextCategory(textCategory category, const CDDString* label)
{
    m_textCategory = category;
    if (label)
        mLabel.setString(label->getData());
}

CFTComponent* CFTAAddressText::GetObjectForTextCategory(textCategory category)
{
    return category == m_textCategory ? this : nullptr;
}

const CFTComponent* CFTAAddressText::GetObjectForTextCategory(textCategory category) const
{
    return category == m_textCategory ? this : nullptr;
}

int CFTAAddressText::GetContainTextCategories(textCategory* categories, int count) const
{
    if (!categories || count < 1)
        return 0;
    categories[0] = m_textCategory;
    return 1;
}

addressType CFTAAddressText::GetAddressType() const
{
    return m_addressType;
}

void CFTAAddressText::SetAddressType(addressType type)
{
    m_addressType = type;
}

bool CFTAAddressText::IsPreferredAddress() const
{
    return m_bPreferred;
}

void CFTAAddressText::SetPreferredAddress(bool flag)
{
    m_bPreferred = flag;
}

void CFTAAddressText::setMode(fieldMode mode)
{
    m_fieldMode = mode;
}

fieldMode CFTAAddressText::getMode() const
{
    return m_fieldMode;
}

bool CFTAAddressText::GetToFrom() const
{
    return m_bToFrom;
}

void CFTAAddressText::SetToFrom(bool flag)
{
    m_bToFrom = flag;
}

void CFTAAddressText::setTouched(bool flag)
{
    m_bTouched = flag;
}

void CFTAAddressText::SetLocation(int) { }

bool CFTAAddressText::isEnabled(bool force) const
{
    if (m_fieldMode == fdNever)
        return false;
    if (m_fieldMode == fdAlways || force)
        return true;
    return !mpText.isEmpty() || m_bIsEditing;
}

// ---- Address lines ----

bool CFTAAddressText::setFormat(const CAddressFormat* format, int)
{
    const CDDString* code = format ? format->getCountryCode() : nullptr;
    m_addressStyle = kStyleOther;
    if (m_bToFrom && code) {
        if (code->getData() == QLatin1String("us"))
            m_addressStyle = kStyleUS;
        else if (code->getData() == QLatin1String("ca"))
            m_addressStyle = kStyleCanada;
    }
    return true;
}

double CFTAAddressText::GetPaddedLeftSizeX() const
{
    return 0.0;
}

double CFTAAddressText::GetPaddedRightSizeX() const
{
    const double padding = 2 * mpText.getContOffsetX();
    const bool cityStateZip = m_textCategory == textCategory(14) || m_textCategory == textCategory(15);
    switch (m_addressStyle) {
    case kStyleCanada:
        return mpText.getSpaceXSpacing(cityStateZip ? "  " : " ") - padding;
    case kStyleUS:
        if (cityStateZip || m_textCategory == textCategory(13))
            return mpText.getDefXSpacing() - padding;
        return mpText.getSpaceXSpacing(" ") - padding;
    default:
        return mpText.getSpaceXSpacing(" ") - padding;
    }
}

double CFTAAddressText::GetPaddedTopSizeY() const
{
    return 0.0;
}

double CFTAAddressText::GetPaddedBottomSizeY() const
{
    return 0.0;
}

// ---- Text ----

void CFTAAddressText::SetString(const CDDString& string)
{
    CFTAText::SetString(string);
}

void CFTAAddressText::SetString(
    bool toFrom, textCategory category, addressType type, const CDDString& string, textCategory, bool)
{
    if (toFrom == m_bToFrom && category == m_textCategory && type == m_addressType)
        CFTAText::SetString(string);
}

void CFTAAddressText::ExpandByText()
{
    CDDText& measured = showsLabel() ? mLabel : mpText;
    const double width = measured.getContSizeX();
    const double height = measured.getContSizeY();
    if (width > mdSizeX || !m_bIsEditing)
        m_bTouched = false;
    ExpandBySize(width, height);
}

void CFTAAddressText::SetMinMax(int dot)
{
    SetMinMaxSize(dot, mpText.isEmpty() ? &mLabel : &mpText);
}

double CFTAAddressText::GetBaseLineOffset()
{
    return GetOriginY() + (mpText.isEmpty() ? mLabel.GetBaseLineOffset() : mpText.GetBaseLineOffset());
}

// ---- Formatting ----

void CFTAAddressText::SetAlignment(textAlignment alignment)
{
    mLabel.SetAlignment(alignment);
    CFTAText::SetAlignment(alignment);
}

void CFTAAddressText::SetFont(const QFont* font)
{
    mLabel.SetFont(font);
    CFTAText::SetFont(font);
}

void CFTAAddressText::SetFontAttr(void* attributes)
{
    mLabel.SetFontAttr(attributes, true);
    CFTAText::SetFontAttr(attributes);
}

void CFTAAddressText::IncreaseFontSize(void* converter)
{
    mLabel.IncreaseFontSize(converter);
    CFTAText::IncreaseFontSize(converter);
}

void CFTAAddressText::DecreaseFontSize(void* converter)
{
    mLabel.DecreaseFontSize(converter);
    CFTAText::DecreaseFontSize(converter);
}

void CFTAAddressText::raiseBaseline()
{
    mLabel.raiseBaseline();
    CFTAText::raiseBaseline();
}

void CFTAAddressText::lowerBaseline()
{
    mLabel.lowerBaseline();
    CFTAText::lowerBaseline();
}

void CFTAAddressText::loosenKerning()
{
    mLabel.loosenKerning();
    CFTAText::loosenKerning();
}

void CFTAAddressText::tightenKerning()
{
    mLabel.tightenKerning();
    CFTAText::tightenKerning();
}

void CFTAAddressText::setBaseline(float baseline)
{
    mLabel.setBaseline(baseline);
    CFTAText::setBaseline(baseline);
}

void CFTAAddressText::setKerning(float kerning)
{
    mLabel.setKerning(kerning);
    CFTAText::setKerning(kerning);
}

void CFTAAddressText::ChangeFontSize(void* converter, double delta)
{
    mLabel.ChangeFontSize(converter, delta);
    CFTAText::ChangeFontSize(converter, delta);
}

void CFTAAddressText::SetFontSize(void* converter, double size)
{
    if (converter)
        mLabel.SetFont(*static_cast<const FontManager*>(converter));
    CFTAText::SetFontSize(converter, size);
}

void CFTAAddressText::updateFontSizeWithKoeff(double factor)
{
    mpText.updateFontSizeWithKoeff(factor);
    mLabel.updateFontSizeWithKoeff(factor);
    ExpandByText();
}

void CFTAAddressText::snapshotObject()
{
    CFTComponent::snapshotObject();
    mpText.snapshotObject();
}

void CFTAAddressText::restoreObject()
{
    CFTComponent::restoreObject();
    mpText.restoreObject();
    ExpandByText();
}

// ---- Editing ----

void CFTAAddressText::startEditText(void* event, void* view)
{
    if (mpText.isEmpty())
        m_bTouched = true;
    startEditing(event, view, true, m_textCategory);
}

bool CFTAAddressText::startEditText(void* event, void* view, bool)
{
    const bool empty = mpText.isEmpty();
    startEditing(event, view, true, m_textCategory);
    if (empty)
        m_bTouched = true;
    return empty;
}

void CFTAAddressText::endEditText()
{
    CFTAText::endEditText();
    if (mpText.isEmpty())
        NeedAutoExpand();
}

void CFTAAddressText::selectAll()
{
    CFTAText::selectAll();
}

// ---- Drawing and picking ----

void CFTAAddressText::Draw(CDDDrawer* drawer, bool showFrames, const CFTComponentsInterface* container,
    bool highlighted, bool finalOutput, bool)
{
    if (!showsLabel()) {
        CFTAText::Draw(drawer, showFrames, container, false, false, false);
        return;
    }
    if (finalOutput)
        return;
    if (m_bNeedAutoExpand) {
        m_bNeedAutoExpand = false;
        ExpandByText();
    }
    drawText(drawer, mLabel, false);
    if (showFrames && drawer)
        drawer->DrawSelectTextRect(GetOriginX(), GetOriginY(), mdSizeX, mdSizeY, mdAngle);
}

CFTComponent* CFTAAddressText::PickMe(
    double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags)
{
    if (!mpText.isEmpty())
        return CFTAText::PickMe(x, y, selected, tolerance, action, modifierFlags);
    if (!containsUnturned(x, y))
        return nullptr;
    if (!m_bFillBack && !mLabel.hitPoint(x - mdOriginX, y - mdOriginY, mdSizeX, mdSizeY))
        action = atPick;
    return this;
}

void CFTAAddressText::Copy(const CFTComponent* other)
{
    CFTAText::Copy(other);
    const auto* field = dynamic_cast<const CFTAAddressText*>(other);
    if (!field)
        return;
    if (void* attributes = field->mLabel.GetFontAttr(nullptr)) {
        const AttributeSet copy = *static_cast<const AttributeSet*>(attributes);
        mLabel.SetFontAttr(copy, false);
    }
}
