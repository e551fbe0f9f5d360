/*
 * Supplies the default tab stops and the field-by-field equality of paragraph styles; style
 * equality compares the tab lists through the equality of the single stops.
 */
#include "kernel/foundation/ParagraphStyle.h"

bool ParagraphStyle::TextTab::operator==(const TextTab& other) const
{
    return type == other.type && location == other.location && options == other.options;
}

ParagraphStyle::ParagraphStyle()
    : tabStops(defaultTabStops())
{
}

QList<ParagraphStyle::TextTab> ParagraphStyle::defaultTabStops()
{
    QList<TextTab> tabs;
    // Starts at 1, so no stop sits at the margin: the first is at 28 points, the twelfth at 336.
    for (int i = 1; i <= 12; ++i)
        tabs.append({TextTab::LeftTab, 28.0 * i, {}});
    return tabs;
}

bool ParagraphStyle::operator==(const ParagraphStyle& other) const
{
    // Lengths compare exactly, without tolerance, and tab stops in list order.
    return alignment == other.alignment && lineSpacing == other.lineSpacing
        && paragraphSpacing == other.paragraphSpacing && paragraphSpacingBefore == other.paragraphSpacingBefore
        && headIndent == other.headIndent && tailIndent == other.tailIndent
        && firstLineHeadIndent == other.firstLineHeadIndent && minimumLineHeight == other.minimumLineHeight
        && maximumLineHeight == other.maximumLineHeight && lineHeightMultiple == other.lineHeightMultiple
        && defaultTabInterval == other.defaultTabInterval && tabStops == other.tabStops
        && lineBreakMode == other.lineBreakMode;
}
