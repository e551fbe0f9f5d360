// Draws the PNG renditions of a scalable icon that the program's windows
// show (IconRenditions), as Qt draws the SVG file at their sizes. Run it
// when the program's icon changes:
//   tl_icon_renditions resources/icons/com.quorvanesys.Tessaline.svg
#include "widgets/IconRenditions.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || !arguments.at(1).endsWith(QStringLiteral(".svg"))) {
        std::fprintf(stderr, "usage: tl_icon_renditions ICON.svg\n");
        return 2;
    }
    const QFileInfo scalable(arguments.at(1));
    const QIcon icon(scalable.filePath());
    if (!scalable.isFile() || icon.isNull()) {
        std::fprintf(stderr, "tl_icon_renditions: %s is not an SVG icon\n", qPrintable(scalable.filePath()));
        return 1;
    }
    for (int size : IconRenditions::sizes()) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QString path = IconRenditions::path(scalable.filePath(), size);
        if (image.size() != QSize(size, size) || !image.save(path, "png")) {
            std::fprintf(stderr, "tl_icon_renditions: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
