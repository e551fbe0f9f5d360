#pragma once

#include "kernel/model/CFTAText.h"
#include "kernel/text/CDDVariant.h"

// A small text showing a value of its document (date and time, page
// number, page count, author or title) through a format. The document
// model hands it its value; the smart-field editor chooses the format.
// Class ID 19, component type 41. Categories: 129 date and time, 131 page
// number, 132 page count, 133 a further page-like category.
class CFTSmartField : public CFTAText {
public:
    // An empty field of category -1 for the component factory.
    explicit CFTSmartField(const CFTComponent* defaults);
    // A field at a point of a category, with the category's format.
    CFTSmartField(double x, double y, const CFTComponent* defaults, textCategory category);
    ~CFTSmartField() override;

    compType getType() const override;
    int getClassID() const override;

    textCategory GetTextCategory() const override;
    // The category and its default format: "#P" for 131, "#c" for 132,
    // empty for any other. The label is not used.
    void SetTextCategory(textCategory category, const CDDString* label) override;
    void SetDataFormat(const CDDString& format) override;
    CDDString GetDataFormat() const override;
    const CDDVariant& getValue() const { return mValue; }

    // Not edited in place.
    void startEditText(void* event, void* view) override;
    using CFTAText::startEditText;
    void endEditText() override;

    // Keeps the value and shows it through the format.
    void SetValue(CDDVariant value) override;
    virtual void SetValue(CDDVariant value, bool);
    using CFTAText::SetValue;

    // The simple text's keys, then "Text Category" and "Data Format".
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

private:
    textCategory mCategory = textCategory(-1);
    CDDString mDataFormat;
    CDDVariant mValue;
};
