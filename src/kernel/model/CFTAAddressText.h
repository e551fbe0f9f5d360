#pragma once

#include "kernel/model/CFTAText.h"

// A simple text with a label: while its text is empty and it is not
// edited it shows the label, a grey placeholder, and fits its frame to it.
// Each field carries what it shows (its text category), an address type, a
// to/from flag, a preferred flag and a field mode deciding when it counts
// as present. Class ID 10, component type 7; the base of the counter and
// file fields. The click text tool makes one of category 128.
class CFTAAddressText : public CFTAText {
public:
    // An empty field for the component factory.
    explicit CFTAAddressText(const CFTComponent* defaults);
    // A field at a point with a category and, when given, a label.
    CFTAAddressText(double x, double y, textCategory category, const CDDString* label, const CFTComponent* defaults);
    // A field of an address block.
    CFTAAddressText(bool toFrom, textCategory category, addressType type, const CDDString* label,
        const CFTComponent* defaults);
    ~CFTAAddressText() override;

    // The grey of every label.
    static CDDColor labelGrey();

    compType getType() const override;
    int getClassID() const override;
    bool isFieldEditor() const override;
    bool canGroup() const override;

    // ---- Label ----
    const CDDText& getLabel() const { return mLabel; }
    CDDText& getLabel() { return mLabel; }
    // The label's characters in its own first-run attributes; an empty
    // field fits at once.
    void setLabel(const CDDString& label) override;
    virtual void setLabelColor(const CDDColor& color);

    // ---- Fields ----
    textCategory GetTextCategory() const override;
    // The category and, when given, the label's characters.
    void SetTextCategory(textCategory category, const CDDString* label) override;
    CFTComponent* GetObjectForTextCategory(textCategory category) override;
    const CFTComponent* GetObjectForTextCategory(textCategory category) const override;
    int GetContainTextCategories(textCategory* categories, int count) const override;
    addressType GetAddressType() const override;
    void SetAddressType(addressType type) override;
    bool IsPreferredAddress() const override;
    void SetPreferredAddress(bool flag) override;
    void setMode(fieldMode mode) override;
    fieldMode getMode() const override;
    bool GetToFrom() const override;
    void SetToFrom(bool flag) override;
    virtual void setTouched(bool flag);
    virtual void SetLocation(int location);
    // Mode 0 never, mode 1 or force always, mode 2 with text or editing.
    virtual bool isEnabled(bool force) const;
    int addressStyle() const { return m_addressStyle; }

    // ---- Address lines ----
    // The spacing style from the format's country code: "us" 0, "ca" 2,
    // any other 1; a field of the other side or a format without code 1.
    bool setFormat(const CAddressFormat* format, int flags) override;
    virtual double GetPaddedLeftSizeX() const;
    // The gap an address line leaves after this field, in its font, less
    // twice the container's line-fragment padding.
    virtual double GetPaddedRightSizeX() const;
    virtual double GetPaddedTopSizeY() const;
    virtual double GetPaddedBottomSizeY() const;

    // ---- Text ----
    void SetString(const CDDString& string) override;
    // Takes the string only when side, category and address type match.
    void SetString(bool toFrom, textCategory category, addressType type, const CDDString& string,
        textCategory category2, bool flag) override;
    // Fits to the label while the field is empty and idle, to the text
    // otherwise; outside editing a hand-set width is forgotten.
    void ExpandByText() override;
    void SetMinMax(int dot) override;
    double GetBaseLineOffset();

    // ---- Formatting: the label first, then the text ----
    void SetAlignment(textAlignment alignment) override;
    void SetFont(const QFont* font) override;
    void SetFontAttr(void* attributes) override;
    void IncreaseFontSize(void* converter) override;
    void DecreaseFontSize(void* converter) override;
    void raiseBaseline() override;
    void lowerBaseline() override;
    void loosenKerning() override;
    void tightenKerning() override;
    void setBaseline(float baseline) override;
    void setKerning(float kerning) override;
    void ChangeFontSize(void* converter, double delta) override;
    void SetFontSize(void* converter, double size) override;
    void updateFontSizeWithKoeff(double factor) override;
    void snapshotObject() override;
    void restoreObject() override;

    // ---- Editing ----
    // An empty field becomes touched, so the frame keeps the label's width
    // while the first characters are typed; Enter ends the editing.
    void startEditText(void* event, void* view) override;
    using CFTAText::startEditText;
    // The same; answers whether the text was empty.
    bool startEditText(void* event, void* view, bool);
    // An emptied field fits to its label at the next draw.
    void endEditText() override;
    void selectAll() override;

    // ---- Drawing and picking ----
    // An empty idle field draws nothing in final output, else its label
    // (and, with frames shown, its thin frame).
    void Draw(CDDDrawer* drawer, bool showFrames, const CFTComponentsInterface* container, bool highlighted,
        bool finalOutput, bool flag6) override;
    CFTComponent* PickMe(
        double x, double y, bool& selected, double tolerance, actionType& action, int modifierFlags) override;

    // ---- Copy and archive ----
    void Copy(const CFTComponent* other) override;
    // The simple text's keys (a legacy linked text is read and dropped),
    // then "Text Category", "Field Mode", "Address Panel ToFrom", "Address
    // Source", "Is Preferred", "Label"; a loaded field is fitted.
    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

protected:
    // Whether the label is what shows.
    bool showsLabel() const;
    // Applies the defaults to the label and the new-field values.
    void initLabel(const CFTComponent* defaults);
    // The label's characters; no fit.
    void setLabelCharacters(const CDDString& label);

    CDDText mLabel;
    fieldMode m_fieldMode = fdWhenFilled;
    textCategory m_textCategory = tcSimpleText;
    bool m_bToFrom = true;
    addressType m_addressType = addressType(1);
    bool m_bPreferred = true;
    int m_addressStyle = 1;
};
