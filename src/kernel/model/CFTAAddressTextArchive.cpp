// The archive form of the address text.
#include "kernel/model/CFTAAddressText.h"

#include "kernel/foundation/AttributeSet.h"
#include "kernel/foundation/CDDArchive.h"

namespace {

const char kTextCategory[] = "Text Category";
const char kFieldMode[] = "Field Mode";
// Older archives: present means the field counts when it has text.
const char kEnabled[] = "Enabled";
const char kToFrom[] = "Address Panel ToFrom";
const char kAddressSource[] = "Address Source";
const char kPreferred[] = "Is Preferred";
const char kLabel[] = "Label";

} // namespace

bool CFTAAddressText::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    // A legacy linked text is read but belongs to no page: no list.
    if (!CFTAText::Serialize(archive, nullptr))
        return false;
    if (archive.IsStoring()) {
        archive.SetData(kTextCategory, int(m_textCategory));
        archive.SetData(kFieldMode, int(m_fieldMode));
        archive.SetData(kToFrom, m_bToFrom);
        archive.SetData(kAddressSource, int(m_addressType));
        archive.SetData(kPreferred, m_bPreferred);
        archive.SetData(kLabel, mLabel);
        return true;
    }
    // A present "Enabled" key wins: "Field Mode" is then not read at all. With neither key the
    // mode is still fdWhenFilled, because it starts from this local and not from what the field
    // held before.
    int mode = int(fdWhenFilled);
    if (archive.GetValue(kEnabled).isNone())
        archive.GetData(kFieldMode, &mode);
    m_fieldMode = fieldMode(mode);
    // Both an absent key and a stored -1 leave the category the field already has.
    int category = -1;
    if (archive.GetData(kTextCategory, &category) && category != -1)
        m_textCategory = textCategory(category);
    archive.GetData(kToFrom, &m_bToFrom);
    int source = int(m_addressType);
    if (archive.GetData(kAddressSource, &source))
        m_addressType = addressType(source);
    archive.GetData(kPreferred, &m_bPreferred);
    // Without a stored label the default one takes the font attributes of the text, so the base
    // class must have read the text first. The grey is set last, on top of those attributes.
    if (!archive.GetData(kLabel, mLabel)) {
        const std::unique_ptr<CDDString> label = CDDString::createDefTextLabel();
        const AttributeSet attributes = mpText.getFontAttributes(nullptr);
        mLabel.setString(*label, &attributes);
        mLabel.setTextColor(labelGrey());
    }
    // The fit picks the label or the text, so it comes after both are loaded.
    ExpandByText();
    return true;
}
