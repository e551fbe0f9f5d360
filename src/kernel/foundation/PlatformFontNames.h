#pragma once

#include <QFont>
#include <QString>

// Stored documents name fonts the way the platform does: by a PostScript
// style name, the family without spaces and, for other than the regular
// face, a hyphen and the face ("Helvetica", "DejaVuSans-BoldItalic").

// The stored name of the font's family, weight and slant.
QString platformFontName(const QFont& font);

// A font for a stored name and size: the family is looked up among the
// installed families (spaces and case ignored, "MT" and "PS" endings
// dropped); an unknown family is kept by name for Qt to substitute.
QFont fontFromPlatformName(const QString& name, double pointSize);
