#include "CDDText.h"

CDDText::CDDText(bool circleText)
    : m_bIsCircleText(circleText)
    , mTextColor(0.0f, 0.0f, 0.0f, 1.0f)
{
}

bool CDDText::isCircleText() const
{
    return m_bIsCircleText;
}

bool CDDText::isEmpty() const
{
    return mContents.isEmpty();
}

const QString& CDDText::getString() const
{
    return mContents;
}

void CDDText::setString(const QString& string)
{
    mContents = string;
}

textAlignment CDDText::GetAlignment() const
{
    return mAlignment;
}

void CDDText::SetAlignment(textAlignment alignment)
{
    mAlignment = alignment;
}

const QFont* CDDText::GetFont(bool* mixed) const
{
    if (mixed)
        *mixed = false;
    return mFont ? &*mFont : nullptr;
}

void CDDText::SetFont(const QFont* font)
{
    if (font)
        mFont = *font;
}

bool CDDText::IsEqualFont(const QFont* font) const
{
    return font && mFont && *mFont == *font;
}

void* CDDText::GetFontAttr(bool* mixed) const
{
    if (mixed)
        *mixed = false;
    return nullptr;
}

void CDDText::SetFontAttr(void*, bool) { }

bool CDDText::IsEqualFontAttr(void*) const
{
    return false;
}

void CDDText::IncreaseFontSize(void*) { }

void CDDText::DecreaseFontSize(void*) { }

void CDDText::ChangeFontSize(void*, double) { }

void CDDText::SetFontSize(void*, double) { }

void CDDText::updateFontSizeWithKoeff(double) { }

void CDDText::raiseBaseline() { }

void CDDText::lowerBaseline() { }

void CDDText::loosenKerning() { }

void CDDText::tightenKerning() { }

void CDDText::setBaseline(float baseline)
{
    mfBaseline = baseline;
}

void CDDText::setKerning(float kerning)
{
    mfKerning = kerning;
}

float CDDText::getBaseline() const
{
    return mfBaseline;
}

float CDDText::getKerning() const
{
    return mfKerning;
}

double CDDText::GetInsetOffset() const
{
    return mdInsetOffset;
}

void CDDText::SetInsetOffset(double inset)
{
    mdInsetOffset = inset;
}

float CDDText::GetSpacingCharacter() const
{
    return mfSpacingCharacter;
}

void CDDText::SetSpacingCharacter(float spacing)
{
    mfSpacingCharacter = spacing;
}

float CDDText::GetSpacingLine() const
{
    return mfSpacingLine;
}

void CDDText::SetSpacingLine(float spacing)
{
    mfSpacingLine = spacing;
}

float CDDText::GetSpacingBeforeParagraph() const
{
    return mfSpacingBefore;
}

void CDDText::SetSpacingBeforeParagraph(float spacing)
{
    mfSpacingBefore = spacing;
}

float CDDText::GetSpacingAfterParagraph() const
{
    return mfSpacingAfter;
}

void CDDText::SetSpacingAfterParagraph(float spacing)
{
    mfSpacingAfter = spacing;
}

const CDDColor* CDDText::getTextColor() const
{
    return &mTextColor;
}

void CDDText::setTextColor(const CDDColor& color)
{
    mTextColor = color;
}

void CDDText::endEditing() const { }
