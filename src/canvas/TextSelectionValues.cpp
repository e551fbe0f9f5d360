// The Text pane's reading of the styled selection.
#include "canvas/TextSelectionValues.h"

#include "canvas/ComposedValue.h"
#include "kernel/foundation/ArchiveNames.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTACircleText.h"
#include "kernel/model/CFTComponent.h"

// Walks the selection once, gathering each property into its own list, and then lets composedValue
// reduce each list to the single value a control shows. Components that are null or cannot change
// their text style contribute nothing, so with no capable text the result keeps its defaults and
// its lists are composed empty.
TextSelectionValues TextSelectionValues::read(const std::vector<CFTComponent*>& components)
{
    TextSelectionValues values;
    QVariantList alignments, colours, characters, lines, directions, befores, afters, insets, lists, sizes;
    for (CFTComponent* c : components) {
        if (!c || !c->canChangeTextStyle())
            continue;
        values.capable = true;
        // Only the low three bits count, so 9 and 1 both read as 1 and do not make the selection
        // mixed.
        alignments << (int(c->GetAlignment()) & 7);
        // A text without colour data adds no entry, so it does not make the colours of the others
        // look mixed.
        if (const CDDColor* colour = c->GetTextColor(); colour && colour->getData())
            colours << *colour->getData();
        characters << double(c->GetSpacingCharacter());
        lines << double(c->GetSpacingLine());
        if (c->getClassID() == ciCircleText) {
            values.anyCircleText = true;
            if (const auto* circle = dynamic_cast<const CFTACircleText*>(c))
                directions << circle->GetRightTextDirection();
        } else {
            // Paragraph spacing, inset and list type are gathered from these texts only, so a
            // circle text in the selection cannot turn them mixed.
            values.anyOtherText = true;
            befores << double(c->GetSpacingBeforeParagraph());
            afters << double(c->GetSpacingAfterParagraph());
            insets << c->GetInsetOffset();
            lists << int(c->GetListType());
        }
        const QStringList fields = c->containDataFields();
        if (!fields.isEmpty()) {
            values.anyDataFields = true;
            // Only the first text with data fields is described. The pointer is not owned, so
            // these values must not be used after the component is gone.
            if (!values.dataFieldText) {
                values.dataFieldText = c;
                values.dataFields = fields;
                values.dataFieldTextEditing = c->isEditing();
                values.highlightedDataField = int(c->getHighlightedDataField());
            }
        }
        sizes << double(c->GetFontSize());
    }
    values.alignment = composedValue(alignments);
    values.textColor = composedValue(colours);
    values.spacingCharacter = composedValue(characters);
    values.spacingLine = composedValue(lines);
    values.clockwise = composedValue(directions);
    values.spacingBeforeParagraph = composedValue(befores);
    values.spacingAfterParagraph = composedValue(afters);
    values.insetMargin = composedValue(insets);
    values.listType = composedValue(lists);
    values.fontSize = composedValue(sizes);
    // Gives the slider a position even for mixed sizes: with 12 and 18 selected, fontSize is
    // invalid but anyFontSize is 12, the first one gathered.
    if (!sizes.isEmpty())
        values.anyFontSize = sizes.front();
    return values;
}
