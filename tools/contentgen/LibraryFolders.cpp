/*
 * Asks CAEnvironment for a content folder on each call and stores none of the answers, whereas the
 * template categories are constant names.
 */
#include "LibraryFolders.h"

#include "kernel/foundation/CAEnvironment.h"

#include <QDir>

// These strings are set up during static initialisation, whose order across source files is not
// fixed, so another file's static initialisers should not read them.
const QString LibraryFolders::music = QStringLiteral("Music");
const QString LibraryFolders::photos = QStringLiteral("Photos");
const QString LibraryFolders::filesAndData = QStringLiteral("Files&Data");
const QString LibraryFolders::dvd = QStringLiteral("DVD");
const QString LibraryFolders::general = QStringLiteral("General");

QString LibraryFolders::basicShapes()
{
    return CAEnvironment::basicShapePath();
}

QString LibraryFolders::masks()
{
    return CAEnvironment::maskPath();
}

QString LibraryFolders::maskThumbnails()
{
    return CAEnvironment::thumbMaskPath();
}

QString LibraryFolders::backgrounds()
{
    return CAEnvironment::predefinedBackgroundsPath();
}

QString LibraryFolders::collages()
{
    return CAEnvironment::collagesPath();
}

QString LibraryFolders::templates()
{
    return CAEnvironment::templatePath();
}

QStringList LibraryFolders::owned()
{
    return { basicShapes(), masks(), maskThumbnails(), backgrounds(), collages(), templates() };
}

QString LibraryFolders::relative(const QString& absolute)
{
    // Works on the path text alone; a path outside the library comes back with leading "../"
    // steps.
    return QDir(CAEnvironment::sharedContentLibraryPath()).relativeFilePath(absolute);
}
