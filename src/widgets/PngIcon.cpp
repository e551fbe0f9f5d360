// Icons of PNG files, read without guessing their format.
#include "widgets/PngIcon.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

// Gathers one pixmap per file into an icon and answers a null icon at the first failure, not a
// partly filled one.
QIcon PngIcon::fromFiles(const QStringList& paths)
{
    QIcon icon;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QIcon();
        QImageReader reader(&file, "png");
        // Keeps a failed PNG read from falling back to format detection.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
