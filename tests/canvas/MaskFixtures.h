#pragma once

// Mask fixtures made with ImageMagick's convert: grey pictures without
// alpha and a content library whose mask folder holds seven pictures (the
// last, "m7", without a thumbnail; "m6" unreadable at full size), a text
// file with a thumbnail and an empty subfolder.

#include "support/TestSupport.h"

#include "kernel/foundation/UserDefaults.h"

#include <QDir>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

namespace MaskFixtures {

inline bool convert(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("convert"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An 8-bit grey picture without alpha of the grey level.
inline bool greyPicture(const QString& path, int grey, QSize size = QSize(24, 24))
{
    return convert({ QStringLiteral("-size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
        QStringLiteral("xc:rgb(%1,%1,%1)").arg(grey), QStringLiteral("-colorspace"), QStringLiteral("Gray"),
        QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-type"), QStringLiteral("Grayscale"), path });
}

inline QString images(const QString& library, const QString& name)
{
    return QDir(library).filePath(QStringLiteral("Masks/Images/") + name);
}

inline QString thumbnails(const QString& library, const QString& name)
{
    return QDir(library).filePath(QStringLiteral("Masks/Thumbnails/") + name);
}

// Fills the library (made the shared content library) with the masks
// above; "m<i>.png" is grey 40·i at 24 × 24 with an 8 × 8 thumbnail.
inline bool makeMaskLibrary(const QString& library)
{
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library);
    QDir root(library);
    if (!root.mkpath(QStringLiteral("Masks/Images/empty")) || !root.mkpath(QStringLiteral("Masks/Thumbnails")))
        return false;
    for (int i = 1; i <= 7; ++i) {
        const QString name = QStringLiteral("m%1").arg(i);
        if (i != 6 && !greyPicture(images(library, name + QStringLiteral(".png")), 40 * i))
            return false;
        if (i == 6)
            TestSupport::writeFile(images(library, QString()), name + QStringLiteral(".png"), "not a picture");
        if (i != 7 && !greyPicture(thumbnails(library, name + QStringLiteral(".jpg")), 40 * i, QSize(8, 8)))
            return false;
    }
    TestSupport::writeFile(images(library, QString()), QStringLiteral("notes.txt"), "text");
    return greyPicture(thumbnails(library, QStringLiteral("notes.jpg")), 10, QSize(8, 8));
}

inline void forgetMaskLibrary()
{
    UserDefaults::removeObject(QStringLiteral("FTSharedContentLibraryPath"));
}

} // namespace MaskFixtures
