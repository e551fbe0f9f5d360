// The smart field: category, format, value and archive.
#include "kernel/model/CFTSmartField.h"

#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDArchive.h"

namespace {

const char kTextCategory[] = "Text Category";
const char kDataFormat[] = "Data Format";

} // namespace

CFTSmartField::CFTSmartField(const CFTComponent* defaults)
    : CFTAText(defaults, false)
{
}

CFTSmartField::CFTSmartField(double x, double y, const CFTComponent* defaults, textCategory category)
    : CFTAText(x, y, defaults, false)
{
    // The setter fills both the category and its format, so a page-number field starts out with
    // "#P". No value is formatted here; that is left to SetValue.
    SetTextCategory(category, nullptr);
}

CFTSmartField::~CFTSmartField() = default;

compType CFTSmartField::getType() const
{
    return ctSmartField;
}

int CFTSmartField::getClassID() const
{
    return ciSmartField;
}

textCategory CFTSmartField::GetTextCategory() const
{
    return mCategory;
}

void CFTSmartField::SetTextCategory(textCategory category, const CDDString*)
{
    // Overwrites whatever SetDataFormat stored before, so a custom format has to be set after the
    // category.
    mCategory = category;
    switch (category) {
    case tcPageNumber:
        mDataFormat = CDDString(QStringLiteral("#P"));
        break;
    case tcPageCount:
        mDataFormat = CDDString(QStringLiteral("#c"));
        break;
    default:
        mDataFormat = CDDString();
        break;
    }
}

void CFTSmartField::SetDataFormat(const CDDString& format)
{
    // The shown text stays as it is until the next SetValue, which is where the format is applied.
    mDataFormat = format;
}

CDDString CFTSmartField::GetDataFormat() const
{
    return mDataFormat;
}

void CFTSmartField::startEditText(void*, void*) { }

void CFTSmartField::endEditText() { }

void CFTSmartField::SetValue(CDDVariant value)
{
    mValue = value;
    SetString(FormatValue(mValue, mDataFormat));
}

void CFTSmartField::SetValue(CDDVariant value, bool)
{
    // The flag has no effect; both overloads end in the same formatting.
    SetValue(std::move(value));
}

bool CFTSmartField::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list)
{
    CFTAText::Serialize(archive, list);
    if (archive.IsStoring()) {
        archive.SetData(kTextCategory, int(mCategory));
        archive.SetData(kDataFormat, mDataFormat);
        return true;
    }
    // Starts from the current category, which stays if the key is absent. The member is assigned
    // directly because SetTextCategory would also replace the format.
    int category = int(mCategory);
    if (archive.GetData(kTextCategory, &category))
        mCategory = textCategory(category);
    archive.GetData(kDataFormat, mDataFormat);
    return true;
}
