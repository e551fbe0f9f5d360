#pragma once

#include "kernel/text/FontManager.h"

#include <QFont>

#include <functional>
#include <optional>

// The application's font manager, between the font panel and the texts:
// not armed it converts every font to the panel's choice of the dispatch
// under way (the font itself when there is none); it can be armed for one
// dispatch to give every converted font one absolute point size or to
// change it by one relative step (the inspector's size field, the canvas's
// bigger and smaller commands), never below half a point. It also keeps
// the font of the styled selection that the canvas tells it.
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

    // Not armed: the panel's choice, else the font itself; armed: at the
    // absolute size, or at its own size plus the step (at least 0.5 pt).
    QFont convertFont(const QFont& font) const override;

    // Runs one dispatch of a font change with the panel's choice as the
    // conversion; afterwards there is none again.
    void dispatchWithChosenFont(const QFont& chosen, const std::function<void()>& dispatch);
    // One dispatch armed with a relative step (the bigger and smaller
    // commands): disarmed afterwards, absolute flag cleared.
    void dispatchWithSizeStep(float step, const std::function<void()>& dispatch);
    // One dispatch armed with the size field's value rounded to a whole
    // number of points: disarmed afterwards, the absolute flag left set.
    void dispatchWithFieldSize(double fieldValue, const std::function<void()>& dispatch);

    // The font and attributes of the selection, as the canvas reports them.
    void setSelectedFont(const QFont& font, bool multiple);
    void setSelectedAttributes(const void* attributes, bool multiple);
    const QFont& selectedFont() const { return mSelectedFont; }
    bool isMultiple() const { return mMultiple; }

private:
    std::optional<QFont> mChosenFont;
    bool mConvertSize = false;
    float mSize = 0.0f;
    bool mIsAbsoluteSize = false;
    QFont mSelectedFont;
    bool mMultiple = false;
    const void* mSelectedAttributes = nullptr;
};
