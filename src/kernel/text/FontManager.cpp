/*
 * Converts fonts through one shared manager, either the installed one or a plain one that keeps
 * the face. The installed pointer is not owned, so it has to be set back to null before its
 * manager goes away.
 */
#include "kernel/text/FontManager.h"

#include <algorithm>
#include <cmath>

namespace {
FontManager* installedManager = nullptr;
}

FontManager& FontManager::sharedFontManager()
{
    static FontManager plain;
    return installedManager ? *installedManager : plain;
}

void FontManager::setSharedFontManager(FontManager* manager)
{
    installedManager = manager;
}

QFont FontManager::convertFont(const QFont& font) const
{
    return font;
}

QFont FontManager::convertFontToSize(const QFont& font, double size) const
{
    QFont converted = font;
    // A NaN or infinite size keeps the font's own; 0 becomes 0.5.
    converted.setPointSizeF(std::isfinite(size) ? std::max(size, 0.5) : font.pointSizeF());
    return converted;
}

AttributeSet FontManager::convertAttributes(const AttributeSet& attributes) const
{
    AttributeSet converted = attributes;
    // Goes through the virtual convertFont, so overriding that alone also changes attribute sets.
    if (converted.font)
        converted.font = convertFont(*converted.font);
    return converted;
}
