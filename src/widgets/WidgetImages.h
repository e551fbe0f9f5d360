// The program's small interface images, drawn in code by name ("zoom_in",
// "zoom_out", "verticalSplitHandler", "tabCellPlashka", "help", the
// toolbar's "clipart_hide", "inspector", "picture", "print", "spectrum",
// "fonts", "vexmor", the source-panel and tool images, and the catalogs'
// "clipart_plashka" and "loading"). An unknown name
// gives a null image.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace WidgetImages {

// The image at its natural size (toolbar images 32 × 32).
QImage image(const QString& name);
QIcon icon(const QString& name);

} // namespace WidgetImages
