#pragma once

// What a layout manager declares when it keeps a highlighted data field:
// while a field is highlighted (any tag but 0) the in-place editor treats
// the field's runs as one unit. Editors over a layout manager without it
// edit as any text view.
class CCCustomSelection {
public:
    virtual ~CCCustomSelection() = default;
    // The highlighted data-field tag; 0 for none.
    virtual int getHighlightedDataField() const = 0;
    virtual void setHighlightedDataField(int tag) = 0;
};
