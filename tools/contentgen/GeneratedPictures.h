#pragma once

// The pictures the generator paints itself for the library's documents:
// the placeholder that stands in replaceable picture frames until imported
// artwork or a photo replaces it, and two photo-free textures. Each is the
// same on every run (fixed seeds).

#include <QColor>
#include <QImage>
#include <QSize>

class GeneratedPictures {
public:
    // A soft two-tone sky over hills with a sun, in the tint.
    static QImage placeholder(QSize size, QColor tint);
    // Warm paper with fibres and grain.
    static QImage paperTexture(int side);
    // Woven linen: fine crossing threads.
    static QImage linenTexture(int side);
};
