// The dormant address panel: its fields, the text settings it forwards to,
// its snapping margins and its archive form, which dissolves a stored panel
// into its non-empty address lines.
#include "kernel/model/CFTAAddressPanel.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/text/CDDText.h"
#include "kernel/foundation/AttributedString.h"

namespace {

const char* const kComponentsKey = "Components";
constexpr int kPanelMenu = 1;

// Whether a component made from a panel's archive has a text worth
// keeping: a simple text or a linked text's flow with characters.
bool hasText(CFTComponent* c)
{
    if (CDDText* text = c->GetText())
        return !text->isEmpty();
    const QVariant data = c->GetTextData();
    if (data.canConvert<AttributedString>())
        return !data.value<AttributedString>().string().isEmpty();
    return !data.toString().isEmpty();
}

} // namespace

CFTAAddressPanel::CFTAAddressPanel()
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    init(true);
}

CFTAAddressPanel::CFTAAddressPanel(bool toFrom, const CAddressFormat*, const CFTComponent* defaults, bool showAll)
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
{
    init(toFrom);
    if (defaults)
        if (CDDText* text = mTextSettings.GetText())
            text->SetFontAttr(defaults->GetFontAttr(nullptr), false);
    mbAllFieldsForced = showAll;
}

CFTAAddressPanel::~CFTAAddressPanel()
{
    for (CFTComponent* c : mAddressComponents)
        delete c;
}

bool CFTAAddressPanel::init(bool toFrom)
{
    mCurrentComponent = nullptr;
    mdXMargin = 5.0;
    mdYMargin = 5.0;
    mbToFrom = toFrom;
    mAddressType = addressType(1);
    mbPreferred = true;
    mTextSettings.Init();
    mTextSettings.SetAlignment(taLeft);
    mbAutoExpand = false;
    mbEditing = false;
    mbFormatStale = true;
    mbShowAllFields = false;
    mfRightSnapOffset = float(mdXMargin);
    mfBottomOffset = float(mdYMargin);
    return toFrom;
}

bool CFTAAddressPanel::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTComponent::Serialize(archive, list);
    if (archive.IsStoring())
        return true;
    CDDArchive array(false, archive.GetPackageType());
    array.SetArchivePath(archive.GetArchivePath());
    if (!archive.GetData(kComponentsKey, array))
        return true;
    const int count = array.GetArrayCount();
    for (int i = 0; i < count; ++i) {
        CDDArchive element = array.objectAtIndexInArray(i);
        element.SetArchivePath(archive.GetArchivePath());
        CFTComponent* made = element.GetDictionary() ? SerializeFromArchive(element, nullptr, this) : nullptr;
        element.Dettach();
        if (!made)
            continue;
        if (list && hasText(made))
            list->push_back(made);
        else
            delete made;
    }
    array.DettachArray();
    array.Dettach();
    return true;
}

compType CFTAAddressPanel::getType() const
{
    return ctAddressPanel;
}

int CFTAAddressPanel::getClassID() const
{
    return ciAddressPanel;
}

int CFTAAddressPanel::getContextMenu() const
{
    return kPanelMenu;
}

void CFTAAddressPanel::DrawSelection(CDDDrawer*, const CFTACoreView*) { }

int CFTAAddressPanel::PickMyDot(double, double, double)
{
    return 0;
}

bool CFTAAddressPanel::PickText(double, double, double)
{
    return false;
}

int CFTAAddressPanel::getCursorRectsByType(
    cursorType type, SRect* rects, double half, pointsOfRectForCursorRects points)
{
    return CFTComponent::getCursorRectsByType(
        type, rects, half, GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY(), 0.0, points);
}

int CFTAAddressPanel::getXSnapArrayFrom(float*) const
{
    return 0;
}

int CFTAAddressPanel::getYSnapArrayFrom(float*) const
{
    return 0;
}

float CFTAAddressPanel::getMinSnapXFrom() const
{
    return float(GetOriginX() + mdXMargin);
}

float CFTAAddressPanel::getMinSnapYFrom() const
{
    return float(GetOriginY() + mdYMargin);
}

float CFTAAddressPanel::getMaxSnapXFrom() const
{
    return float(GetOriginX() + mfRightSnapOffset);
}

float CFTAAddressPanel::getMaxSnapYFrom() const
{
    return float(GetOriginY() + GetSizeY() - mdYMargin);
}

void CFTAAddressPanel::restoreObject()
{
    CFTComponent::restoreObject();
    mbFormatStale = false;
}

bool CFTAAddressPanel::canFill() const
{
    return true;
}

bool CFTAAddressPanel::canChangeTextStyle() const
{
    return true;
}

bool CFTAAddressPanel::canHighlighted() const
{
    return true;
}

bool CFTAAddressPanel::canUngroup() const
{
    return true;
}

bool CFTAAddressPanel::canGroup() const
{
    return false;
}

const CDDColor* CFTAAddressPanel::GetFillColor() const
{
    return mTextSettings.GetFillColor();
}

void CFTAAddressPanel::SetFillColor(const CDDColor* color)
{
    mTextSettings.SetFillColor(color);
}

const CDDColor* CFTAAddressPanel::GetStrokeColor() const
{
    return mTextSettings.GetStrokeColor();
}

void CFTAAddressPanel::SetStrokeColor(const CDDColor* color)
{
    mTextSettings.SetStrokeColor(color);
    if (color)
        mTextSettings.SetStroked(true);
}

textAlignment CFTAAddressPanel::GetAlignment() const
{
    return mTextSettings.GetAlignment();
}

void CFTAAddressPanel::SetAlignment(textAlignment alignment)
{
    mTextSettings.SetAlignment(alignment);
}

const QFont* CFTAAddressPanel::GetFont(bool*) const
{
    return mTextSettings.GetFont(nullptr);
}

void CFTAAddressPanel::SetFont(const QFont* font)
{
    mTextSettings.SetFont(font);
}

void* CFTAAddressPanel::GetFontAttr(bool*) const
{
    return mTextSettings.GetFontAttr(nullptr);
}

void CFTAAddressPanel::SetFontAttr(void* attributes)
{
    mTextSettings.SetFontAttr(attributes);
}

void CFTAAddressPanel::ChangeFontSize(void* converter, double delta)
{
    mTextSettings.ChangeFontSize(converter, delta);
}

void CFTAAddressPanel::SetFontSize(void* converter, double size)
{
    mTextSettings.SetFontSize(converter, size);
}

void CFTAAddressPanel::raiseBaseline()
{
    mTextSettings.raiseBaseline();
}

void CFTAAddressPanel::lowerBaseline()
{
    mTextSettings.lowerBaseline();
}

void CFTAAddressPanel::loosenKerning()
{
    mTextSettings.loosenKerning();
}

void CFTAAddressPanel::tightenKerning()
{
    mTextSettings.tightenKerning();
}

void CFTAAddressPanel::setBaseline(float baseline)
{
    mTextSettings.setBaseline(baseline);
}

void CFTAAddressPanel::setKerning(float kerning)
{
    mTextSettings.setKerning(kerning);
}

void CFTAAddressPanel::IncreaseFontSize(void*) { }

void CFTAAddressPanel::DecreaseFontSize(void*) { }

addressType CFTAAddressPanel::GetAddressType() const
{
    return mAddressType;
}

void CFTAAddressPanel::SetAddressType(addressType type)
{
    mAddressType = type;
}

bool CFTAAddressPanel::IsPreferredAddress() const
{
    return mbPreferred;
}

void CFTAAddressPanel::SetPreferredAddress(bool flag)
{
    mbPreferred = flag;
}

bool CFTAAddressPanel::GetToFrom() const
{
    return mbToFrom;
}

void CFTAAddressPanel::SetToFrom(bool flag)
{
    mbToFrom = flag;
}

const CAddressFormat* CFTAAddressPanel::getFormat() const
{
    return mFormat;
}

bool CFTAAddressPanel::isEmpty() const
{
    return mbEmpty;
}

bool CFTAAddressPanel::isEditing() const
{
    return mbEditing;
}

void CFTAAddressPanel::NeedAutoExpand()
{
    mbAutoExpand = true;
}

void CFTAAddressPanel::updateFormat()
{
    mbFormatStale = false;
}

void CFTAAddressPanel::setShowAllFields(bool flag)
{
    mbFormatStale = true;
    mbShowAllFields = flag;
}

bool CFTAAddressPanel::isShowAllFields() const
{
    return mbAllFieldsForced || mbShowAllFields;
}

textCategory CFTAAddressPanel::GetTextCategory() const
{
    return mCurrentComponent ? mCurrentComponent->GetTextCategory() : textCategory(-1);
}

double CFTAAddressPanel::GetEditingOriginX() const
{
    return 0.0;
}

double CFTAAddressPanel::GetEditingOriginY() const
{
    return 0.0;
}

double CFTAAddressPanel::GetEditingSizeX() const
{
    return 0.0;
}

double CFTAAddressPanel::GetEditingSizeY() const
{
    return 0.0;
}

void CFTAAddressPanel::startEditText(void*, void*) { }

void CFTAAddressPanel::startEditText(void* editor, void* textView, double, double)
{
    startEditText(editor, textView);
}

void CFTAAddressPanel::endEditText() { }

CFTComponent* CFTAAddressPanel::UngroupObjectWithCategory(textCategory)
{
    return this;
}

CFTComponent* CFTAAddressPanel::GroupObject(CFTComponent*)
{
    return this;
}

void CFTAAddressPanel::SetString(const CDDString&) { }

void CFTAAddressPanel::updateFontSizeWithKoeff(double) { }

void CFTAAddressPanel::Group() { }

void CFTAAddressPanel::Ungroup() { }

float CFTAAddressPanel::getXMargin() const
{
    return float(mdXMargin);
}

float CFTAAddressPanel::getYMargin() const
{
    return float(mdYMargin);
}
