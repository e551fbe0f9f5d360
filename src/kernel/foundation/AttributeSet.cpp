/*
 * Holds a run of text attributes as separate members, each of which may be unset, and gives them a
 * second face by name. names() turns the set members into their names, and isEmpty() and
 * contains() are built on it; remove() goes the other way, from a name to its member.
 * addAttributes() and operator== work on the members directly. A new attribute therefore needs its
 * name constant and an entry in names(), remove(), addAttributes() and operator==, since nothing
 * ties these lists together.
 */
#include "kernel/foundation/AttributeSet.h"

// These names are what names() reports and what contains() and remove() match, by exact text. Some
// differ from their member: foregroundColor is "NSColor" and underlineStyle is "NSUnderline".
const QString AttributeSet::fontAttributeName = QStringLiteral("NSFont");
const QString AttributeSet::foregroundColorAttributeName = QStringLiteral("NSColor");
const QString AttributeSet::backgroundColorAttributeName = QStringLiteral("NSBackgroundColor");
const QString AttributeSet::paragraphStyleAttributeName = QStringLiteral("NSParagraphStyle");
const QString AttributeSet::kernAttributeName = QStringLiteral("NSKern");
const QString AttributeSet::ligatureAttributeName = QStringLiteral("NSLigature");
const QString AttributeSet::baselineOffsetAttributeName = QStringLiteral("NSBaselineOffset");
const QString AttributeSet::underlineAttributeName = QStringLiteral("NSUnderline");
const QString AttributeSet::shadowAttributeName = QStringLiteral("NSShadow");
const QString AttributeSet::textTagAttributeName = QStringLiteral("FTTextTag");
const QString AttributeSet::textListAttributeName = QStringLiteral("FTTextList");
const QString AttributeSet::anchorTextAttributeName = QStringLiteral("FTAnchorText");

bool AttributeSet::isEmpty() const
{
    return names().isEmpty();
}

// The order is that of the tests below, not the order in which attributes were set: a set given a
// kern and then a font lists "NSFont" before "NSKern".
QStringList AttributeSet::names() const
{
    QStringList result;
    if (font)
        result.append(fontAttributeName);
    if (foregroundColor)
        result.append(foregroundColorAttributeName);
    if (backgroundColor)
        result.append(backgroundColorAttributeName);
    if (paragraphStyle)
        result.append(paragraphStyleAttributeName);
    // Here and in the other tests the question is whether the member is set, not what value it
    // holds.
    if (kern)
        result.append(kernAttributeName);
    if (ligature)
        result.append(ligatureAttributeName);
    if (baselineOffset)
        result.append(baselineOffsetAttributeName);
    if (underlineStyle)
        result.append(underlineAttributeName);
    if (shadow)
        result.append(shadowAttributeName);
    if (textTag)
        result.append(textTagAttributeName);
    if (textList)
        result.append(textListAttributeName);
    if (anchorText)
        result.append(anchorTextAttributeName);
    return result;
}

bool AttributeSet::contains(const QString& name) const
{
    // Builds the whole list for one lookup. A name that is none of the constants is simply not
    // found.
    return names().contains(name);
}

void AttributeSet::remove(const QString& name)
{
    // Unsets at most one member. Removing an attribute that is not set changes nothing, and an
    // unknown name falls through all the branches without effect.
    if (name == fontAttributeName)
        font.reset();
    else if (name == foregroundColorAttributeName)
        foregroundColor.reset();
    else if (name == backgroundColorAttributeName)
        backgroundColor.reset();
    else if (name == paragraphStyleAttributeName)
        paragraphStyle.reset();
    else if (name == kernAttributeName)
        kern.reset();
    else if (name == ligatureAttributeName)
        ligature.reset();
    else if (name == baselineOffsetAttributeName)
        baselineOffset.reset();
    else if (name == underlineAttributeName)
        underlineStyle.reset();
    else if (name == shadowAttributeName)
        shadow.reset();
    else if (name == textTagAttributeName)
        textTag.reset();
    else if (name == textListAttributeName)
        textList.reset();
    else if (name == anchorTextAttributeName)
        anchorText.reset();
}

// Lays the other set over this one: what is set there wins, what is unset there keeps its value
// here. With font A and kern 1 here and only font B there, the result is font B and kern 1. It
// can't clear an attribute; that takes remove().
void AttributeSet::addAttributes(const AttributeSet& other)
{
    if (other.font)
        font = other.font;
    if (other.foregroundColor)
        foregroundColor = other.foregroundColor;
    if (other.backgroundColor)
        backgroundColor = other.backgroundColor;
    // Each attribute is replaced as a whole: the other set's paragraph style takes the place of
    // this one and is not merged with it setting by setting.
    if (other.paragraphStyle)
        paragraphStyle = other.paragraphStyle;
    if (other.kern)
        kern = other.kern;
    if (other.ligature)
        ligature = other.ligature;
    if (other.baselineOffset)
        baselineOffset = other.baselineOffset;
    if (other.underlineStyle)
        underlineStyle = other.underlineStyle;
    if (other.shadow)
        shadow = other.shadow;
    if (other.textTag)
        textTag = other.textTag;
    if (other.textList)
        textList = other.textList;
    if (other.anchorText)
        anchorText = other.anchorText;
}

bool AttributeSet::operator==(const AttributeSet& other) const
{
    // An attribute unset on both sides counts as equal, one set on a single side makes the sets
    // differ. A member left out of this chain would let sets that differ only in it pass as the
    // same.
    return font == other.font && foregroundColor == other.foregroundColor && backgroundColor == other.backgroundColor
        && paragraphStyle == other.paragraphStyle && kern == other.kern && ligature == other.ligature
        && baselineOffset == other.baselineOffset
        && underlineStyle == other.underlineStyle && shadow == other.shadow && textTag == other.textTag
        && textList == other.textList && anchorText == other.anchorText;
}
