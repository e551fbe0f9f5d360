// The PNG renditions of a scalable icon.
#include "widgets/IconRenditions.h"

#include "widgets/PngIcon.h"

#include <QDir>
#include <QFileInfo>

// Finds an SVG icon's PNG renditions by their file names and loads them as one icon, or falls back
// to the SVG.
QList<int> IconRenditions::sizes()
{
    return { 16, 32, 64, 128 };
}

QString IconRenditions::path(const QString& svgFile, int size)
{
    const QFileInfo scalable(svgFile);
    // Only the last suffix is dropped: a.b.svg at 16 gives a.b-16.png.
    return scalable.dir().filePath(
        scalable.completeBaseName() + QLatin1Char('-') + QString::number(size) + QStringLiteral(".png"));
}

QIcon IconRenditions::read(const QString& svgFile)
{
    QStringList renditions;
    for (int size : sizes())
        renditions << path(svgFile, size);
    const QIcon icon = PngIcon::fromFiles(renditions);
    return icon.isNull() ? QIcon(svgFile) : icon;
}
