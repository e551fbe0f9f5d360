#pragma once

// A shared content library whose Smart Shapes are squares of 60 × 60 pure
// blue: small enough to be drawn at their own size in a catalog cell, so
// that a whole cell shows exactly 60 blue pixels across.

#include <QDir>
#include <QImage>
#include <QString>

namespace BlueShapesLibrary {

constexpr int shapeSide = 60;

// Writes `count` shapes into the library's "BasicShapes" folder, named in
// order ("Shape 00.png" …); false when one cannot be written.
inline bool write(const QString& library, int count)
{
    const QString folder = library + QStringLiteral("/BasicShapes");
    if (!QDir().mkpath(folder))
        return false;
    QImage shape(shapeSide, shapeSide, QImage::Format_RGB32);
    shape.fill(Qt::blue);
    for (int i = 0; i < count; ++i)
        if (!shape.save(folder + QStringLiteral("/Shape %1.png").arg(i, 2, 10, QLatin1Char('0'))))
            return false;
    return true;
}

} // namespace BlueShapesLibrary
