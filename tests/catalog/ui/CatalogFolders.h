#pragma once

// A content library of the tests' own for the picture catalogs: a
// clip-art folder with its thumbnail folder, a basic-shapes folder and a
// user folder, in a temporary folder that the settings point at.

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureTestImages.h"
#include "kernel/foundation/UserDefaults.h"

#include <QDir>
#include <QTemporaryDir>

struct CatalogFolders {
    CatalogFolders()
    {
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), dir.path());
        for (const QString& folder : { clipArt(), thumbnails(), shapes(), user() })
            QDir().mkpath(folder);
    }
    ~CatalogFolders() { UserDefaults::removeObject(QStringLiteral("FTSharedContentLibraryPath")); }

    QString clipArt() const { return CAEnvironment::clipArtPath(); }
    QString thumbnails() const { return dir.filePath(QStringLiteral("ClipArt/ThumbImages")); }
    QString shapes() const { return dir.filePath(QStringLiteral("BasicShapes")); }
    QString user() const { return dir.filePath(QStringLiteral("My Pictures")); }

    // A PNG of the size and colour at the path (folders made).
    static QString png(const QString& path, int width, int height, const QColor& colour = Qt::red)
    {
        QDir().mkpath(QFileInfo(path).path());
        PictureTestImages::writeFile(path, PictureTestImages::encoded(PictureTestImages::solid(width, height, colour)));
        return path;
    }
    static QString jpeg(const QString& path, int width, int height, const QColor& colour)
    {
        QDir().mkpath(QFileInfo(path).path());
        PictureTestImages::writeFile(path, PictureTestImages::encoded(PictureTestImages::solid(width, height, colour), "jpg"));
        return path;
    }
    static QString pdf(const QString& path, double width, double height, const QColor& colour)
    {
        QDir().mkpath(QFileInfo(path).path());
        PictureTestImages::writeFile(path, PictureTestImages::pdf(width, height, colour));
        return path;
    }

    QTemporaryDir dir;
};
