#pragma once

#include "kernel/model/CFTComponent.h"
#include "kernel/text/CDDText.h"

#include <memory>

// The attributes a design element gives to the texts the user creates next:
// background, text colour, alignment, shadow and the formatting of an empty
// text. A component so that the inspector edits it like selected objects;
// never on a page.
class CFTDefComponentText : public CFTComponent {
public:
    CFTDefComponentText();
    ~CFTDefComponentText() override;

    // The values of a new design element: no background, black text in the
    // environment's default font.
    void Init();

    bool Serialize(const CDDArchive& archive, std::vector<CFTComponent*>* list) override;

    bool canFill() const override;
    // The fill-background flag.
    bool IsFilled() const override;
    void SetFilled(bool flag) override;
    // The background colour.
    const CDDColor* GetFillColor() const override;
    void SetFillColor(const CDDColor* color) override;
    bool HasShadow() const override;
    // The text colour field; the text itself is not recoloured.
    const CDDColor* GetTextColor() const override;
    void SetTextColor(const CDDColor* color) override;
    textAlignment GetAlignment() const override;
    void SetAlignment(textAlignment alignment) override;

    // Forwarded to the text.
    const QFont* GetFont(bool* mixed) const override;
    void SetFont(const QFont* font) override;
    void* GetFontAttr(bool* mixed) const override;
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
    bool IsEqualFont(const QFont* font) const override;
    bool IsEqualFontAttr(void* attributes) const override;
    void updateFontSizeWithKoeff(double factor) override;

    CDDText* GetText() override;
    bool isFieldEditor() const override;
    addressType GetAddressType() const override;
    void SetAddressType(addressType type) override;

    virtual void SetShadow(bool flag);

private:
    bool mbFillBackground = false;
    CDDColor mBackgroundColor;
    textAlignment mAlignment = taLeft;
    bool mbShadowed = false;
    // Never null; Init puts a fresh text in its place.
    std::unique_ptr<CDDText> mText;
    CDDColor mTextColor;
    addressType mAddressType = addressType(0);
};
