#pragma once

#include "kernel/foundation/CCTextList.h"
#include "kernel/foundation/CCTextTagAttribute.h"
#include "kernel/foundation/ParagraphStyle.h"
#include "kernel/foundation/PlatformShadow.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The attributes of one run of text. Each attribute is either absent or
// holds its value; the names are the ones under which the attributes are
// stored.
class AttributeSet {
public:
    static const QString fontAttributeName; // "NSFont"
    static const QString foregroundColorAttributeName; // "NSColor"
    static const QString backgroundColorAttributeName; // "NSBackgroundColor"
    static const QString paragraphStyleAttributeName; // "NSParagraphStyle"
    static const QString kernAttributeName; // "NSKern"
    static const QString ligatureAttributeName; // "NSLigature"
    static const QString baselineOffsetAttributeName; // "NSBaselineOffset"
    static const QString underlineAttributeName; // "NSUnderline"
    static const QString shadowAttributeName; // "NSShadow"
    static const QString textTagAttributeName; // "FTTextTag"
    static const QString textListAttributeName; // "FTTextList"
    static const QString anchorTextAttributeName; // "FTAnchorText"

    std::optional<QFont> font;
    std::optional<QColor> foregroundColor;
    std::optional<QColor> backgroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<double> kern; // points
    std::optional<int> ligature; // 0 none, 1 standard, 2 all
    std::optional<double> baselineOffset; // points, upward
    std::optional<int> underlineStyle; // 0 none, 1 single, 2 thick, 9 double
    std::optional<PlatformShadow> shadow; // offset upward-y, in points
    std::optional<CCTextTagAttribute> textTag;
    std::shared_ptr<CCTextList> textList; // compared by identity
    std::optional<bool> anchorText;

    bool isEmpty() const;
    // The names of the attributes present, in the order of the list above.
    QStringList names() const;
    bool contains(const QString& name) const;
    // Removes the attribute of that name; nothing for an unknown name.
    void remove(const QString& name);
    // Every attribute present in `other` replaces this set's.
    void addAttributes(const AttributeSet& other);

    bool operator==(const AttributeSet& other) const;
    bool operator!=(const AttributeSet& other) const { return !(*this == other); }
};
