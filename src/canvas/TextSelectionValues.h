#pragma once

// What the inspector's Text pane shows of the styled selection: one pass
// over the components, each property collected into a set and composed
// into the one value the control shows (invalid when the texts differ or
// none has it), with the capabilities that enable the controls.

#include <QColor>
#include <QStringList>
#include <QVariant>

#include <vector>

class CFTComponent;

struct TextSelectionValues {
    // Some component can change its text style: the pane's controls are
    // enabled.
    bool capable = false;
    // A circle text is among the texts (the direction box), another text
    // is (the list pop-up), some text holds data fields (the column
    // buttons).
    bool anyCircleText = false;
    bool anyOtherText = false;
    bool anyDataFields = false;

    // Composed values; invalid for mixed or absent.
    QVariant alignment; // int, the low three bits
    QVariant textColor; // QColor
    QVariant spacingCharacter; // double, points
    QVariant spacingLine;
    QVariant clockwise; // bool, circle texts only
    QVariant spacingBeforeParagraph; // other texts only
    QVariant spacingAfterParagraph;
    QVariant insetMargin;
    QVariant listType; // int
    QVariant fontSize; // double
    // Any member of the size set, for the slider; invalid when empty.
    QVariant anyFontSize;

    // The first text holding data fields: its field tags, whether it is
    // edited in place and the field it highlights.
    CFTComponent* dataFieldText = nullptr;
    QStringList dataFields;
    bool dataFieldTextEditing = false;
    int highlightedDataField = 0;

    static TextSelectionValues read(const std::vector<CFTComponent*>& components);
};
