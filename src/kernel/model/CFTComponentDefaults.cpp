/*
 * Gives callers one interface for text, pictures, shapes, groups and address data, so they can
 * call an operation on a component without first finding out its class. Most setters drop their
 * argument, so the matching getter gives the same fixed answer before and after. A few methods do
 * reach real state: the text colour, the editing box and the representation type, which the
 * archive code also saves and loads. Callers have to know the neutral answers, which are null, an
 * empty container, zero, or minus one cast to an enum, and should ask the capability queries
 * first.
 */
#include "kernel/model/CFTComponent.h"

// The base answers of the operations that only some classes give: the
// capability queries mostly answer no, getters answer nothing and commands
// do nothing. A class of design object overrides what it offers.

// ---- Text attributes (the text classes give their own) ----------------------

bool CFTComponent::canSetText() const
{
    return false;
}

bool CFTComponent::canChangeTextStyle() const
{
    return false;
}

// Unlike the other pointer getters here, this one does not answer null: it gives the address of
// the component's own colour, which is valid only as long as the component lives. SetTextColor
// below does not change that colour.
const CDDColor* CFTComponent::GetTextColor() const
{
    return &mColor;
}

void CFTComponent::SetTextColor(const CDDColor*) { }

textAlignment CFTComponent::GetAlignment() const
{
    return taLeft;
}

void CFTComponent::SetAlignment(textAlignment) { }

void CFTComponent::SetListType(listType) { }

listType CFTComponent::GetListType() const
{
    return ltNone;
}

// The spacing setters from here on keep nothing. After SetSpacingCharacter(2.0f), for example,
// GetSpacingCharacter still answers 0.0f.
void CFTComponent::SetSpacingCharacter(float) { }

float CFTComponent::GetSpacingCharacter() const
{
    return 0.0f;
}

void CFTComponent::SetSpacingLine(float) { }

float CFTComponent::GetSpacingLine() const
{
    return 0.0f;
}

void CFTComponent::SetSpacingBeforeParagraph(float) { }

float CFTComponent::GetSpacingBeforeParagraph() const
{
    return 0.0f;
}

void CFTComponent::SetSpacingAfterParagraph(float) { }

float CFTComponent::GetSpacingAfterParagraph() const
{
    return 0.0f;
}

void CFTComponent::SetInsetOffset(double) { }

double CFTComponent::GetInsetOffset() const
{
    return 0.0;
}

bool CFTComponent::IsHyphenation() const
{
    return false;
}

void CFTComponent::SetHyphenation(bool) { }

// The flag behind the bool pointer is not written, here or in GetFontAttr, so a caller must
// initialise it before the call.
const QFont* CFTComponent::GetFont(bool*) const
{
    return nullptr;
}

void CFTComponent::SetFont(const QFont*) { }

void* CFTComponent::GetFontAttr(bool*) const
{
    return nullptr;
}

void CFTComponent::SetFontAttr(void*) { }

void CFTComponent::IncreaseFontSize(void*) { }

void CFTComponent::DecreaseFontSize(void*) { }

void CFTComponent::raiseBaseline() { }

void CFTComponent::lowerBaseline() { }

void CFTComponent::loosenKerning() { }

void CFTComponent::tightenKerning() { }

void CFTComponent::setBaseline(float) { }

void CFTComponent::setKerning(float) { }

void CFTComponent::outline() { }

void CFTComponent::underline() { }

void CFTComponent::ChangeFontSize(void*, double) { }

void CFTComponent::SetFontSize(void*, double) { }

// False for whatever is passed, including null, even though GetFont answers null as well.
// Comparing a component's own font with itself therefore does not give true here.
bool CFTComponent::IsEqualFont(const QFont*) const
{
    return false;
}

bool CFTComponent::IsEqualFontAttr(void*) const
{
    return false;
}

QStringList CFTComponent::containDataFields() const
{
    return {};
}

void CFTComponent::setHighlightedDataField(textTagAttribute) { }

textTagAttribute CFTComponent::getHighlightedDataField() const
{
    return ttaNone;
}

// Minus one stands for no category, so a caller that wants to use the result as an index must test
// for it first.
textCategory CFTComponent::GetTextCategory() const
{
    return textCategory(-1);
}

void CFTComponent::SetTextCategory(textCategory, const CDDString*) { }

// The const and non-const forms are separate methods. A class that overrides one should override
// the other too, or the answer will depend on whether the caller holds a const component.
CFTComponent* CFTComponent::GetObjectForTextCategory(textCategory)
{
    return nullptr;
}

const CFTComponent* CFTComponent::GetObjectForTextCategory(textCategory) const
{
    return nullptr;
}

// The count is zero and the caller's array is left unwritten, so no entry in it may be read
// afterwards.
int CFTComponent::GetContainTextCategories(textCategory*, int) const
{
    return 0;
}

void CFTComponent::AnchorText(void*) { }

void CFTComponent::SyncLinkedHeight() { }

void CFTComponent::ExpandByText() { }

void CFTComponent::NeedAutoExpand() { }

bool CFTComponent::setFormat(const CAddressFormat*, int)
{
    return false;
}

const CAddressFormat* CFTComponent::getFormat() const
{
    return nullptr;
}

bool CFTComponent::canHighlighted() const
{
    return false;
}

CDDText* CFTComponent::GetText()
{
    return nullptr;
}

QVariant CFTComponent::GetTextData() const
{
    return {};
}

CDDTextBlock* CFTComponent::GetTextBlock()
{
    return nullptr;
}

// The result is a component pointer rather than a bool, in spite of the name; null reads as false
// in a condition.
CFTComponent* CFTComponent::isTextEqual(void*)
{
    return nullptr;
}

void CFTComponent::SetMaxSizeForJapan(double, double, double, double) { }

void CFTComponent::SetString(const CDDString&) { }

// In C++, a class that declares only one of the SetString overloads hides the other for calls made
// through that class's own type.
void CFTComponent::SetString(bool, textCategory, addressType, const CDDString&, textCategory, bool) { }

int CFTComponent::GetLocation() const
{
    return -1;
}

// ---- In-place editing -------------------------------------------------------

bool CFTComponent::isEditing() const
{
    return false;
}

bool CFTComponent::isFieldEditor() const
{
    return false;
}

// The editing box defaults to the component's own box: an origin of 10, 20 and a size of 100 by 50
// come back unchanged from the four getters. A class that edits in a different area should
// override them together, so that origin and size still describe one rectangle.
double CFTComponent::GetEditingOriginX() const
{
    return GetOriginX();
}

double CFTComponent::GetEditingOriginY() const
{
    return GetOriginY();
}

double CFTComponent::GetEditingSizeX() const
{
    return GetSizeX();
}

double CFTComponent::GetEditingSizeY() const
{
    return GetSizeY();
}

void CFTComponent::startEditText(void*, void*) { }

// Drops the two doubles and forwards to the shorter form, so a class that needs no such values can
// override only that one and still be reached by both calls.
void CFTComponent::startEditText(void* editor, void* textView, double, double)
{
    startEditText(editor, textView);
}

void CFTComponent::endEditText() { }

void CFTComponent::textDidChange(void*) { }

void CFTComponent::textDidProcessEditing(void*) { }

// ---- Pictures (the picture classes give their own) --------------------------

bool CFTComponent::canSetImage() const
{
    return false;
}

bool CFTComponent::canMasked() const
{
    return false;
}

bool CFTComponent::hasImage() const
{
    return false;
}

bool CFTComponent::isTintedImage() const
{
    return false;
}

void CFTComponent::setTintedImage(bool) { }

// Null means no tint colour, so the result needs a test before it is dereferenced, in contrast to
// GetTextColor.
const CDDColor* CFTComponent::GetTintImageColor() const
{
    return nullptr;
}

void CFTComponent::SetTintImageColor(const CDDColor*) { }

bool CFTComponent::IsMasked() const
{
    return false;
}

void CFTComponent::SetMasked(bool) { }

const CDDPicture* CFTComponent::getMask() const
{
    return nullptr;
}

void CFTComponent::setMask(const CDDPicture&) { }

// One rather than zero, so that a caller multiplying by the opacity leaves its result unchanged.
float CFTComponent::GetImageOpacity() const
{
    return 1.0f;
}

void CFTComponent::SetImageOpacity(float) { }

bool CFTComponent::hasImageOriginalSize() const
{
    return false;
}

// The four source values together describe an empty rectangle. Code that derives a scale from the
// width or height must check for zero before dividing.
float CFTComponent::getSrcRectX() const
{
    return 0.0f;
}

float CFTComponent::getSrcRectY() const
{
    return 0.0f;
}

float CFTComponent::getSrcRectWidth() const
{
    return 0.0f;
}

float CFTComponent::getSrcRectHeight() const
{
    return 0.0f;
}

bool CFTComponent::isReplaceable() const
{
    return false;
}

void CFTComponent::setReplaceable(bool) { }

// Answers a null pointer, not an empty string, so test it before passing it to a string function;
// getWebSiteURL does the same.
const char* CFTComponent::getURL() const
{
    return nullptr;
}

const char* CFTComponent::getWebSiteURL() const
{
    return nullptr;
}

// False tells the caller that the reference was not kept; getDataRef goes on returning an empty
// string.
bool CFTComponent::setDataRef(const CDDString&)
{
    return false;
}

CDDString CFTComponent::getDataRef() const
{
    return CDDString();
}

void* CFTComponent::GetObjectData() const
{
    return nullptr;
}

void CFTComponent::SetObjectData(void*) { }

void CFTComponent::SetDataPlacing(placingMode) { }

placingMode CFTComponent::GetDataPlacing() const
{
    return pmCoverKeepAspect;
}

// True by default, and SetImageRotate(false) does not change that.
bool CFTComponent::IsImageRotate() const
{
    return true;
}

void CFTComponent::SetImageRotate(bool) { }

// ---- Shapes -----------------------------------------------------------------

bool CFTComponent::canSetShape() const
{
    return false;
}

bool CFTComponent::canCurved() const
{
    return false;
}

double CFTComponent::GetCurveRadius() const
{
    return 0.0;
}

void CFTComponent::SetCurveRadius(double) { }

bool CFTComponent::canChangeSideCount() const
{
    return false;
}

double CFTComponent::GetSideCount() const
{
    return 0.0;
}

void CFTComponent::SetSideCount(double) { }

// ---- Structure --------------------------------------------------------------

bool CFTComponent::canGrouped() const
{
    // The default is the opposite of canGroup and canUngroup below, which answer no. The names
    // differ by only a few letters, so check which one a caller means.
    return true;
}

int CFTComponent::quatitySubcomponentsLaidOutIndependently() const
{
    // A plain component counts as one, although getSubComponents returns an empty list for it. The
    // count is therefore not the size of that list.
    return 1;
}

bool CFTComponent::canGroup() const
{
    return false;
}

bool CFTComponent::canUngroup() const
{
    return false;
}

CFTComponent* CFTComponent::UngroupObjectWithCategory(textCategory)
{
    return nullptr;
}

CFTComponent* CFTComponent::GroupObject(CFTComponent*)
{
    return nullptr;
}

// Adds nothing and does not clear the vector, so keys gathered from earlier components survive the
// call.
void CFTComponent::GetExportKeys(addressExportOptions, std::vector<textCategory>&) const { }

std::vector<CFTComponent*> CFTComponent::getSelectedItems() const
{
    return {};
}

// Reports false and leaves the vector of archives as it was.
bool CFTComponent::SerializeSelectedSubcomponents(std::vector<CDDArchive>&)
{
    return false;
}

std::vector<CFTComponent*> CFTComponent::deleteSubComponents()
{
    return {};
}

bool CFTComponent::deselectBlock(CFTComponent*)
{
    return false;
}

bool CFTComponent::removeBlock(CFTComponent*)
{
    return false;
}

bool CFTComponent::restoreBlock(CFTComponent*)
{
    return false;
}

// The list is returned by value, so a caller may reorder or trim its copy without touching the
// component; the entries are still plain pointers to the objects themselves.
std::vector<CFTComponent*> CFTComponent::getSubComponents() const
{
    return {};
}

std::vector<CFTComponent*> CFTComponent::getSelectedSubComponents() const
{
    return {};
}

std::vector<CFTComponent*> CFTComponent::getHighlightedItems() const
{
    return {};
}

void CFTComponent::clearSelectedSubComponents() { }

bool CFTComponent::canPickSubComponents() const
{
    return false;
}

void CFTComponent::selectAll() { }

void CFTComponent::deselectAll() { }

// ---- Menus, address data, representation, merge data ------------------------

int CFTComponent::getContextMenu() const
{
    return 0;
}

int CFTComponent::GetMenuAllowMask() const
{
    // One rather than zero, so the lowest bit of the mask is set unless a class overrides this.
    return 1;
}

bool CFTComponent::IsHidden() const
{
    return false;
}

void CFTComponent::onDelete() { }

addressType CFTComponent::GetAddressType() const
{
    return addressType(-1);
}

void CFTComponent::SetAddressType(addressType) { }

// Stays true even after SetPreferredAddress(false), which keeps nothing.
bool CFTComponent::IsPreferredAddress() const
{
    return true;
}

void CFTComponent::SetPreferredAddress(bool) { }

void CFTComponent::setMode(fieldMode) { }

fieldMode CFTComponent::getMode() const
{
    return fdNever;
}

// The one setter here that stores its argument. The value is what the archive code writes under
// "Object Representation"; the bool is ignored at this level.
void CFTComponent::setRepresentationType(objectRepType type, bool)
{
    _representation = type;
}

objectRepType CFTComponent::representationType() const
{
    return _representation;
}

void CFTComponent::SetDataFormat(const CDDString&) { }

CDDString CFTComponent::GetDataFormat() const
{
    return CDDString();
}

bool CFTComponent::IsShowNamed() const
{
    return false;
}

void CFTComponent::SetShowNamed(bool) { }

void* CFTComponent::GetNamed() const
{
    return nullptr;
}

CFTComponent* CFTComponent::GetLinked() const
{
    return nullptr;
}

void CFTComponent::setLabel(const CDDString&) { }

void CFTComponent::reflectEditor() { }

bool CFTComponent::updateFormatRules()
{
    return false;
}

bool CFTComponent::updatePhoneticRules(bool)
{
    return false;
}

void CFTComponent::Reset() { }

void CFTComponent::Clear() { }

void CFTComponent::Next() { }

// An int argument selects this overload exactly, without being converted to a CDDVariant. A class
// that takes values should consider both forms.
void CFTComponent::SetValue(int) { }

void CFTComponent::SetValue(CDDVariant) { }

bool CFTComponent::GetToFrom() const
{
    return true;
}

void CFTComponent::SetToFrom(bool) { }

// The factor has no effect here, so a class whose text must scale has to override this method.
void CFTComponent::updateFontSizeWithKoeff(double) { }
