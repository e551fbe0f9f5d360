#pragma once

#include "kernel/foundation/AttributeSet.h"

#include <QFont>

// The font conversions of the font panel and the menus: a converter turns
// one font into another (a new face, weight or size) and is applied to each
// run of a text. The plain converter keeps the font; subclasses carry the
// user's choice.
class FontManager {
public:
    virtual ~FontManager() = default;

    // The one converter the text commands use when none is handed in: the
    // installed one, else a plain converter.
    static FontManager& sharedFontManager();
    // Installs the application's manager (null puts the plain one back);
    // the caller keeps it alive while installed.
    static void setSharedFontManager(FontManager* manager);

    // The font converted by the user's choice; the plain converter answers
    // the font itself.
    virtual QFont convertFont(const QFont& font) const;
    // The font at another point size (limited to at least 0.5 points).
    QFont convertFontToSize(const QFont& font, double size) const;
    // The attributes with their font converted; a set without font is
    // answered as it is.
    virtual AttributeSet convertAttributes(const AttributeSet& attributes) const;
};
