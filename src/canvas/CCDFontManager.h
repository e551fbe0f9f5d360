#pragma once

#include "kernel/text/FontManager.h"

#include <QFont>

// The application's font manager: besides the plain conversions it can be
// armed for one dispatch to give every converted font one absolute point
// size or to change it by one relative step (the inspector's size field, the
// canvas's bigger and smaller commands). It also keeps the font of the
// styled selection that the canvas tells it.
class CCDFontManager : public FontManager {
public:
    CCDFontManager();

    // The installed manager when it is one of these, else null.
    static CCDFontManager* shared();

    void setConvertSize(bool armed, bool absolute);
    void setFontSize(float size) { mSize = size; }
    bool getConvertSize() const { return mConvertSize; }
    bool getIsAbsoluteSize() const { return mIsAbsoluteSize; }
    float getFontSize() const { return mSize; }

    // Not armed: the font itself; armed: at the absolute size, or at its
    // own size plus the step.
    QFont convertFont(const QFont& font) const override;

    // The font and attributes of the selection, as the canvas reports them.
    void setSelectedFont(const QFont& font, bool multiple);
    void setSelectedAttributes(const void* attributes, bool multiple);
    const QFont& selectedFont() const { return mSelectedFont; }
    bool isMultiple() const { return mMultiple; }

private:
    bool mConvertSize = false;
    float mSize = 0.0f;
    bool mIsAbsoluteSize = false;
    QFont mSelectedFont;
    bool mMultiple = false;
    const void* mSelectedAttributes = nullptr;
};
