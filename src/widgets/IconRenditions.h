// The PNG renditions of a scalable icon: "<name>-<size>.png" beside its
// "<name>.svg", at the sizes a window system asks of a window's icon (16,
// 32, 64 and 128 pixels), drawn from the SVG file by tl_icon_renditions.
// A window showing the renditions needs neither the SVG library nor its
// icon plug-in, and draws nothing at its first showing; the SVG file stays
// the icon of the desktop entry.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class IconRenditions {
public:
    // The sizes of the renditions, smallest first.
    static QList<int> sizes();
    // The rendition of the SVG file at the size.
    static QString path(const QString& svgFile, int size);
    // The icon of the renditions beside the SVG file, read as PNG now; the
    // SVG file's own icon when a rendition is missing or unreadable.
    static QIcon read(const QString& svgFile);
};
