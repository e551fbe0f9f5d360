// The application's font manager with its armed size conversion.
#include "canvas/CCDFontManager.h"

#include <cmath>

// Turns a font change into a conversion that holds for the length of one callback. Each dispatch
// method stores its settings in members, runs the callback and then disarms or clears them, so
// convertFont has to be called from within it. The setters for the selection only record state and
// play no part in converting.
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
    // An armed size wins over a chosen font. For a 12 point font a step of -1 asks for 11, while
    // an absolute 18 asks for 18.
    if (!mConvertSize)
        return mChosenFont ? *mChosenFont : FontManager::convertFont(font);
    if (mIsAbsoluteSize)
        return convertFontToSize(font, mSize);
    return convertFontToSize(font, float(font.pointSizeF()) + mSize);
}

void CCDFontManager::dispatchWithChosenFont(const QFont& chosen, const std::function<void()>& dispatch)
{
    mChosenFont = chosen;
    if (dispatch)
        dispatch();
    mChosenFont.reset();
}

void CCDFontManager::dispatchWithSizeStep(float step, const std::function<void()>& dispatch)
{
    setConvertSize(true, false);
    setFontSize(step);
    if (dispatch)
        dispatch();
    setConvertSize(false, false);
}

void CCDFontManager::dispatchWithFieldSize(double fieldValue, const std::function<void()>& dispatch)
{
    setConvertSize(true, true);
    setFontSize(float(std::round(fieldValue)));
    if (dispatch)
        dispatch();
    setConvertSize(false, true);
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
