#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Writes an attributed string as RTF in the platform's subset: a font
// table of PostScript-style names, a colour table (with the precise
// expanded table beside it), paragraph properties (alignment, indents,
// spacing, tab stops) at each paragraph whose style changes, and
// character properties (font, size, bold, italic, colours, underline,
// kerning, baseline offset) at each run. Characters outside ASCII are
// written as \u escapes. Attributes RTF has no words for (shadow, data-field
// tags, lists) are not written.
class RTFWriter {
public:
    QByteArray write(const AttributedString& string);

private:
    struct CharacterState {
        int font = -1;
        int halfPoints = -1;
        bool bold = false;
        bool italic = false;
        int foreground = 0;
        int background = 0;
        int underline = 0;
        double kern = 0.0;
        double baseline = 0.0;
    };

    int fontIndex(const QFont& font);
    int colorIndex(const QColor& color);
    QByteArray paragraphWords(const ParagraphStyle& style) const;
    QByteArray characterWords(const AttributeSet& attributes);
    static QByteArray escaped(QChar c);

    QStringList mFonts;
    QList<QColor> mColors;
    CharacterState mState;
};
