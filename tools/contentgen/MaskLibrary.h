#pragma once

// The mask library: 8-bit grey pictures without alpha (white shows the
// picture, black hides it) in the mask folder as "<name>.png", each with a
// small JPEG thumbnail "<name>.jpg" in the mask thumbnail folder, which is
// what the Image pane's mask catalog shows.

#include <QImage>
#include <QStringList>

class ContentFiles;

class MaskLibrary {
public:
    // The side of a mask and the most a thumbnail's side may be, in pixels.
    static constexpr int maskSide = 1000;
    static constexpr int thumbnailSide = 64;

    // The names, in the order they are written.
    static QStringList maskNames();
    // The mask of that name as an 8-bit grey picture of maskSide square;
    // a null picture for another name.
    static QImage drawMask(const QString& name);

    static bool write(ContentFiles& files);
};
