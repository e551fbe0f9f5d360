// The inspector toolbar's six images, drawn in code by name:
// "inspector_design", "inspector_transform", "inspector_graphic",
// "inspector_picture", "inspector_txt", "inspector_alignment". An unknown
// name gives a null image.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace InspectorImages {

// 32 × 32 pixels.
QImage image(const QString& name);
QIcon icon(const QString& name);

} // namespace InspectorImages
