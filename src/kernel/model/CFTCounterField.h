#pragma once

#include "kernel/model/CFTAAddressText.h"

// A merge field for runs of labels that shows a number advancing from
// label to label: start number, increment, optional leading zeros up to a
// digit count. Between runs it shows its label ("Counter 1 by 1"); a run
// lays every value out from the frame saved when it started. Class ID 14,
// component type 4, text category 25.
class CFTCounterField : public CFTAAddressText {
public:
    explicit CFTCounterField(const CFTComponent* defaults);
    // Width and height are not used: the field fits its text.
    CFTCounterField(double x, double y, const CFTComponent* defaults);
    CFTCounterField(double x, double y, double width, double height, const CFTComponent* defaults);
    ~CFTCounterField() override;

    compType getType() const override;
    int getClassID() const override;
    bool HasShadow() const override;
    virtual void SetShadow(bool flag);
    // Not edited in place.
    void startEditText(void* event, void* view) override;
    void endEditText() override;

    // Stores the settings, makes start the current value, saves the frame
    // and sets the category 25.
    void Init(int start, int increment, bool leadingZeros, int digits);

    int getStartNumber() const { return mnStart; }
    int getIncrement() const { return mnIncrement; }
    int getDigitsCount() const { return mnDigits; }
    bool hasLeadingZeros() const { return mbLeadingZeros; }
    int getCurrentValue() const { return mnCurrent; }
    // Plain setters, as the canvas writes them; the label is renewed by
    // ChangeLabel.
    void setStartNumber(int start) { mnStart = start; }
    void setIncrement(int increment) { mnIncrement = increment; }
    void setDigitsCount(int digits) { mnDigits = digits; }
    void setLeadingZeros(bool flag) { mbLeadingZeros = flag; }

    // ---- A run ----
    // Saves the frame and makes the start number the current value.
    void Reset() override;
    // Shows the current value, then advances it.
    void Next() override;
    // Shows the value of the n-th label without advancing.
    void SetValue(int n) override;
    using CFTAAddressText::SetValue;
    // Empties the text and gives the saved frame back.
    void Clear() override;
    // Shows the current value.
    virtual void UpdateText();
    // The label from the settings.
    virtual void ChangeLabel();

    void setDefText(const AttributedString& store) override;

    // The address text's keys, then "Start Number", "Increment", "Digits
    // Count", "Leading Zeros".
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

protected:
    // The text replaced in its current first-run attributes.
    void showString(const QString& string);
    void saveFrame();
    void restoreSavedSize();
    void restoreSavedOrigin();

    float mfSavedX = 0.0f;
    float mfSavedY = 0.0f;
    float mfSavedWidth = 0.0f;
    float mfSavedHeight = 0.0f;
    int mnStart = 1;
    int mnIncrement = 1;
    int mnDigits = 1;
    bool mbLeadingZeros = false;
    int mnCurrent = 1;
};
