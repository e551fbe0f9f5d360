/*
 * Keeps default text formatting in two places: plain members for background, alignment, shadow,
 * text colour and address type, and a CDDText for font, size, baseline and kerning. Setters either
 * write a member or forward to that text, so nothing here is drawn or laid out. The text colour
 * exists in both: SetTextColor changes just the member, while loading also pushes it into the
 * text. Init replaces the text object, so a pointer obtained from GetText before Init must not be
 * used after it.
 */
#include "kernel/model/CFTDefComponentText.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"

CFTDefComponentText::CFTDefComponentText()
    : CFTComponent(0.0, 0.0, 0.0, 0.0)
    , mText(std::make_unique<CDDText>())
{
}

CFTDefComponentText::~CFTDefComponentText() = default;

void CFTDefComponentText::Init()
{
    // The background colour is set even though the fill is off, so switching the fill on later
    // with SetFilled shows opaque black until another colour is chosen.
    mbFillBackground = false;
    mBackgroundColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
    mAlignment = taLeft;
    mbShadowed = false;
    // A fresh text: new contents and a new typing store.
    mText = std::make_unique<CDDText>();
    // SetFont takes a pointer, so the font is held in a local that lives through the call.
    const QFont font = CAEnvironment::defaultFont();
    mText->SetFont(&font);
    mTextColor = CDDColor(0.0f, 0.0f, 0.0f, 1.0f);
    mAddressType = addressType(0);
}

bool CFTDefComponentText::Serialize(const CDDArchive& archive, std::vector<CFTComponent*>*)
{
    // The address type is not among the stored keys, so loading leaves the current one in place.
    if (archive.IsStoring()) {
        archive.SetData("Fill Background", mbFillBackground);
        archive.SetData("Background Color", mBackgroundColor);
        archive.SetData("Color", mColor);
        archive.SetData("Shadow", mbShadowed);
        archive.SetData("Horizontal Alignment", int(mAlignment));
        archive.SetData("Text Color", mTextColor);
        archive.SetData("Text Storage", *mText);
        return true;
    }
    archive.GetData("Fill Background", &mbFillBackground);
    archive.GetData("Background Color", mBackgroundColor);
    archive.GetData("Color", mColor);
    archive.GetData("Shadow", &mbShadowed);
    // The getter fills an int, so the enum goes through a local that starts at the current value;
    // mAlignment is assigned only when the getter answers true.
    int alignment = int(mAlignment);
    if (archive.GetData("Horizontal Alignment", &alignment))
        mAlignment = textAlignment(alignment);
    // Older archives keep the font apart. The font getter answers true for
    // an absent key too, so presence is asked first.
    if (!archive.GetValue("Font").isNone()) {
        // Reading starts from the text's current font, or from a default QFont when GetFont gives
        // null, and the result is then set on the text.
        QFont font;
        if (const QFont* current = mText->GetFont(nullptr))
            font = *current;
        archive.GetData("Font", &font);
        mText->SetFont(&font);
    }
    // This fallback relies on "Color" having been read above: an archive with a red "Color" and no
    // "Text Color" gives red text.
    if (!archive.GetData("Text Color", mTextColor))
        mTextColor = mColor;
    // The colour, like the older font key, goes into the text before "Text Storage" is read, so
    // what the storage brings is applied last.
    mText->setTextColor(mTextColor);
    archive.GetData("Text Storage", *mText);
    return true;
}

bool CFTDefComponentText::canFill() const
{
    return true;
}

bool CFTDefComponentText::IsFilled() const
{
    return mbFillBackground;
}

void CFTDefComponentText::SetFilled(bool flag)
{
    mbFillBackground = flag;
}

const CDDColor* CFTDefComponentText::GetFillColor() const
{
    return &mBackgroundColor;
}

void CFTDefComponentText::SetFillColor(const CDDColor* color)
{
    // Null is ignored and the previous background colour stays; the colour is copied, so the
    // caller keeps its own object.
    if (color)
        mBackgroundColor = *color;
}

bool CFTDefComponentText::HasShadow() const
{
    return mbShadowed;
}

void CFTDefComponentText::SetShadow(bool flag)
{
    mbShadowed = flag;
}

const CDDColor* CFTDefComponentText::GetTextColor() const
{
    return &mTextColor;
}

void CFTDefComponentText::SetTextColor(const CDDColor* color)
{
    // Null keeps the present colour.
    if (color)
        mTextColor = *color;
}

textAlignment CFTDefComponentText::GetAlignment() const
{
    return mAlignment;
}

void CFTDefComponentText::SetAlignment(textAlignment alignment)
{
    mAlignment = alignment;
}

const QFont* CFTDefComponentText::GetFont(bool* mixed) const
{
    return mText->GetFont(mixed);
}

void CFTDefComponentText::SetFont(const QFont* font)
{
    mText->SetFont(font);
}

void* CFTDefComponentText::GetFontAttr(bool* mixed) const
{
    return mText->GetFontAttr(mixed);
}

void CFTDefComponentText::SetFontAttr(void* attributes)
{
    mText->SetFontAttr(attributes, false);
}

void CFTDefComponentText::IncreaseFontSize(void* converter)
{
    mText->IncreaseFontSize(converter);
}

void CFTDefComponentText::DecreaseFontSize(void* converter)
{
    mText->DecreaseFontSize(converter);
}

void CFTDefComponentText::raiseBaseline()
{
    mText->raiseBaseline();
}

void CFTDefComponentText::lowerBaseline()
{
    mText->lowerBaseline();
}

void CFTDefComponentText::loosenKerning()
{
    mText->loosenKerning();
}

void CFTDefComponentText::tightenKerning()
{
    mText->tightenKerning();
}

void CFTDefComponentText::setBaseline(float baseline)
{
    mText->setBaseline(baseline);
}

void CFTDefComponentText::setKerning(float kerning)
{
    mText->setKerning(kerning);
}

void CFTDefComponentText::ChangeFontSize(void* converter, double delta)
{
    mText->ChangeFontSize(converter, delta);
}

void CFTDefComponentText::SetFontSize(void* converter, double size)
{
    mText->SetFontSize(converter, size);
}

bool CFTDefComponentText::IsEqualFont(const QFont* font) const
{
    return mText->IsEqualFont(font);
}

bool CFTDefComponentText::IsEqualFontAttr(void* attributes) const
{
    return mText->IsEqualFontAttr(attributes);
}

void CFTDefComponentText::updateFontSizeWithKoeff(double factor)
{
    mText->updateFontSizeWithKoeff(factor);
}

CDDText* CFTDefComponentText::GetText()
{
    // Ownership stays here; the pointer is valid until the next Init or the destruction of this
    // object.
    return mText.get();
}

bool CFTDefComponentText::isFieldEditor() const
{
    return false;
}

addressType CFTDefComponentText::GetAddressType() const
{
    return mAddressType;
}

void CFTDefComponentText::SetAddressType(addressType type)
{
    mAddressType = type;
}
