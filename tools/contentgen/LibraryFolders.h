#pragma once

// The folders of the shared content library that the generator fills, as
// the environment names them below the shared content library (which the
// generator points at the folder it builds in), and the template library's
// category folders that the new-document assistant looks for.

#include <QString>
#include <QStringList>

class LibraryFolders {
public:
    static QString basicShapes();
    static QString masks();
    static QString maskThumbnails();
    static QString backgrounds();
    static QString collages();
    static QString templates();
    // Every folder above, each replaced as a whole when the library is
    // built again (nothing else of the library is touched).
    static QStringList owned();

    // A path below the shared content library relative to it.
    static QString relative(const QString& absolute);

    // The category folders of the template library made here ("Blank" is
    // not among them).
    static const QString music;
    static const QString photos;
    static const QString filesAndData;
    static const QString dvd;
    static const QString general;
};
