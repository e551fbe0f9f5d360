#pragma once

#include <QList>
#include <QVariantMap>

// The value of the text attribute "NSParagraphStyle": alignment, spacing,
// indents, tab stops and line breaking of a paragraph. Lengths are in
// points. The numbers of the enumerations are the ones stored in archives.
class ParagraphStyle {
public:
    enum Alignment : int {
        LeftAlignment = 0,
        RightAlignment = 1,
        CenterAlignment = 2,
        JustifiedAlignment = 3,
        NaturalAlignment = 4 // follows the writing direction
    };

    enum LineBreakMode : int {
        WordWrapping = 0,
        CharWrapping = 1,
        Clipping = 2,
        TruncatingHead = 3,
        TruncatingTail = 4,
        TruncatingMiddle = 5
    };

    // One tab stop. Options carry program flags of the stop (a list's tab
    // stops hold {"FTTextListTab": true}); values are booleans, numbers or
    // strings.
    struct TextTab {
        enum Type : int { LeftTab = 0, RightTab = 1, CenterTab = 2, DecimalTab = 3 };

        Type type = LeftTab;
        double location = 0.0;
        QVariantMap options;

        bool operator==(const TextTab& other) const;
        bool operator!=(const TextTab& other) const { return !(*this == other); }
    };

    // The default paragraph style: natural alignment, no spacing or
    // indents, twelve left tab stops every 28 points, word wrapping.
    ParagraphStyle();

    static QList<TextTab> defaultTabStops();

    Alignment alignment = NaturalAlignment;
    double lineSpacing = 0.0; // extra space between the lines
    double paragraphSpacing = 0.0; // after the paragraph
    double paragraphSpacingBefore = 0.0;
    double headIndent = 0.0;
    // Positive: from the leading margin; zero or negative: from the
    // trailing margin.
    double tailIndent = 0.0;
    double firstLineHeadIndent = 0.0;
    double minimumLineHeight = 0.0;
    double maximumLineHeight = 0.0; // 0: no limit
    double lineHeightMultiple = 0.0; // 0: the font's line height
    double defaultTabInterval = 0.0;
    QList<TextTab> tabStops;
    LineBreakMode lineBreakMode = WordWrapping;

    bool operator==(const ParagraphStyle& other) const;
    bool operator!=(const ParagraphStyle& other) const { return !(*this == other); }
};
