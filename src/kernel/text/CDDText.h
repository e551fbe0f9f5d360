#pragma once

#include "CDDColor.h"
#include "KernelTypes.h"

#include <QFont>
#include <QString>

#include <optional>

// The rich text of a text component. This holder keeps the plain content
// and the few settings the component interface forwards to it; the
// attributed storage, layout and in-place editing come with the text engine.
class CDDText {
public:
    // An empty text; the flag marks circle text.
    explicit CDDText(bool circleText = false);

    bool isCircleText() const;

    // True when the content holds no characters.
    bool isEmpty() const;
    const QString& getString() const;
    void setString(const QString& string);

    textAlignment GetAlignment() const;
    void SetAlignment(textAlignment alignment);

    // The text's font, null when none was set. The pointer stays valid until
    // the font changes. The mixed flag, when given, is set to false: a plain
    // text has one font throughout.
    const QFont* GetFont(bool* mixed) const;
    // Applies a font to the whole text; nothing for none.
    void SetFont(const QFont* font);
    bool IsEqualFont(const QFont* font) const;

    // Attribute dictionaries belong to the text engine: none here.
    void* GetFontAttr(bool* mixed) const;
    void SetFontAttr(void* attributes, bool keepColors);
    bool IsEqualFontAttr(void* attributes) const;

    // Font-size changes go through the text engine's font converter; without
    // the engine they change nothing.
    void IncreaseFontSize(void* converter);
    void DecreaseFontSize(void* converter);
    void ChangeFontSize(void* converter, double delta);
    void SetFontSize(void* converter, double size);
    void updateFontSizeWithKoeff(double factor);

    void raiseBaseline();
    void lowerBaseline();
    void loosenKerning();
    void tightenKerning();
    void setBaseline(float baseline);
    void setKerning(float kerning);
    float getBaseline() const;
    float getKerning() const;

    double GetInsetOffset() const;
    void SetInsetOffset(double inset);

    float GetSpacingCharacter() const;
    void SetSpacingCharacter(float spacing);
    float GetSpacingLine() const;
    void SetSpacingLine(float spacing);
    float GetSpacingBeforeParagraph() const;
    void SetSpacingBeforeParagraph(float spacing);
    float GetSpacingAfterParagraph() const;
    void SetSpacingAfterParagraph(float spacing);

    const CDDColor* getTextColor() const;
    void setTextColor(const CDDColor& color);

    // Ends in-place editing; nothing while the text is not being edited.
    void endEditing() const;

private:
    bool m_bIsCircleText = false;
    QString mContents;
    textAlignment mAlignment = taLeft;
    std::optional<QFont> mFont;
    float mfBaseline = 0.0f;
    float mfKerning = 0.0f;
    double mdInsetOffset = 0.0;
    float mfSpacingCharacter = 0.0f;
    float mfSpacingLine = 0.0f;
    float mfSpacingBefore = 0.0f;
    float mfSpacingAfter = 0.0f;
    CDDColor mTextColor;
};
