// The application's font manager with its armed size conversion.
#include "canvas/CCDFontManager.h"

CCDFontManager::CCDFontManager() = default;

CCDFontManager* CCDFontManager::shared()
{
    return dynamic_cast<CCDFontManager*>(&FontManager::sharedFontManager());
}

void CCDFontManager::setConvertSize(bool armed, bool absolute)
{
    mConvertSize = armed;
    mIsAbsoluteSize = absolute;
}

QFont CCDFontManager::convertFont(const QFont& font) const
{
    if (!mConvertSize)
        return FontManager::convertFont(font);
    if (mIsAbsoluteSize)
        return convertFontToSize(font, mSize);
    return convertFontToSize(font, float(font.pointSizeF()) + mSize);
}

void CCDFontManager::setSelectedFont(const QFont& font, bool multiple)
{
    mSelectedFont = font;
    mMultiple = multiple;
}

void CCDFontManager::setSelectedAttributes(const void* attributes, bool multiple)
{
    mSelectedAttributes = attributes;
    mMultiple = multiple;
}
