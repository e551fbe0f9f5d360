#pragma once

#include "kernel/foundation/CDDDrawer.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <functional>

// The smallest rectangle of the image's pixels that pass the test; empty
// for none.
inline QRect imageBounds(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// A transparent premultiplied image with a painter scaled to the drawer's
// device scale, the way a view hands its drawer a context.
struct DrawerCanvas {
    explicit DrawerCanvas(int width, int height, double scale = 1.0, bool screen = false)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
        , drawer(screen)
    {
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        drawer.mdScale = scale;
        drawer.setPainter(&painter);
    }

    // Ends the painting; the image can be read from then on.
    const QImage& done()
    {
        if (painter.isActive())
            painter.end();
        return image;
    }

    QColor at(int x, int y) { return done().pixelColor(x, y); }
    int alpha(int x, int y) { return done().pixelColor(x, y).alpha(); }

    // The smallest rectangle of pixels that pass the test; empty for none.
    QRect bounds(const std::function<bool(const QColor&)>& test) { return imageBounds(done(), test); }

    QRect painted()
    {
        return bounds([](const QColor& c) { return c.alpha() > 0; });
    }

    QImage image;
    QPainter painter;
    CDDDrawer drawer;
};

// Colours equal within a tolerance per 0..255 channel.
inline bool colourNear(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}
