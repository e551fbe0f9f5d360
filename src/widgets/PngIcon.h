// Icons of PNG files read as PNG. Qt's image reader, left to guess a file's
// format, first loads every image-format plug-in on the system (several
// milliseconds, at the start of a session); with the format named only its
// built-in PNG reader runs.
#pragma once

#include <QIcon>
#include <QStringList>

class PngIcon {
public:
    // The icon of the files, one pixmap of its own size each; null when one
    // of them cannot be read as a PNG image.
    static QIcon fromFiles(const QStringList& paths);
};
