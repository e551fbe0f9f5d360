#pragma once

// What the canvas asks of the sender of replaceText: (the records text view
// of the data import): the records as text with the format and delimiter
// they were laid out by, and a new text component of them when nothing
// selected can take the text.

#include "kernel/foundation/AttributedString.h"

#include <QSizeF>
#include <QString>

class CFTComponent;

class ReplaceTextSource {
public:
    virtual ~ReplaceTextSource() = default;
    virtual AttributedString textStorage() const = 0;
    virtual QString formatString() const = 0;
    virtual QString delimiterString() const = 0;
    // Whether the source can make new text components at all.
    virtual bool canCreateText() const { return true; }
    // The text at the font size.
    virtual AttributedString createTextWithFontSize(double size) const = 0;
    // A new, unowned text component of the text and size; null for none.
    virtual CFTComponent* createComponentWithText(const AttributedString& text, QSizeF size) const = 0;
};
