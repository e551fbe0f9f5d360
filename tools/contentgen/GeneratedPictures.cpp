/*
 * Paints RGB32 pictures in memory, using QPainter for shapes and strokes and direct scan-line
 * access for work on single pixels. The placeholder is built back to front from one tint mixed
 * towards white or black, while both textures end with a shared grain pass over the finished
 * picture. Each random sequence starts from a constant seed inside the call, so no state passes
 * between calls. The number and order of the draws are therefore part of the result: one extra
 * draw changes everything painted after it.
 */
#include "GeneratedPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Blends each channel linearly: t = 0 gives a, t = 1 gives b, so 0.15 towards black keeps 85% of
// the colour. Alpha is not carried over, and the result is opaque. Keep t within 0 to 1, as the
// channels could otherwise leave the range fromRgbF accepts.
QColor mixed(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Adds grain of the strength (0..255) to every pixel.
void addGrain(QImage& image, unsigned seed, int strength)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-strength, strength);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One draw serves all three channels, so the grain shifts brightness evenly rather
            // than adding coloured specks. The clamp matters because qRgb keeps only the low 8
            // bits: 250 + 6 would wrap to 0 instead of stopping at 255.
            const int d = grain(random);
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                std::clamp(qBlue(p) + d, 0, 255));
        }
    }
}

} // namespace

QImage GeneratedPictures::placeholder(QSize size, QColor tint)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, mixed(tint, Qt::white, 0.75));
    sky.setColorAt(1, mixed(tint, Qt::white, 0.35));
    // A new QImage holds undefined pixels, so this fill has to cover the whole picture before
    // anything else is drawn.
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mixed(QColor(255, 214, 120), Qt::white, 0.3));
    // The radius follows the shorter side, which keeps the sun round and in proportion: at 400 x
    // 300 it is 48, centred on (288, 90).
    const double sun = std::min(w, h) * 0.16;
    painter.drawEllipse(QPointF(w * 0.72, h * 0.3), sun, sun);
    QPainterPath far;
    far.moveTo(0, h * 0.72);
    far.cubicTo(w * 0.25, h * 0.45, w * 0.45, h * 0.52, w * 0.6, h * 0.62);
    far.cubicTo(w * 0.75, h * 0.55, w * 0.9, h * 0.5, w, h * 0.6);
    far.lineTo(w, h);
    far.lineTo(0, h);
    painter.setBrush(mixed(tint, Qt::black, 0.15));
    painter.drawPath(far);
    // Drawn after the far hills and darker (0.4 towards black against 0.15), so it overlaps them
    // and reads as closer.
    QPainterPath near;
    near.moveTo(0, h * 0.86);
    near.cubicTo(w * 0.3, h * 0.7, w * 0.6, h * 0.92, w, h * 0.78);
    near.lineTo(w, h);
    near.lineTo(0, h);
    painter.setBrush(mixed(tint, Qt::black, 0.4));
    painter.drawPath(near);
    painter.end();
    return image;
}

QImage GeneratedPictures::paperTexture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(240, 232, 214));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Fibres: short, faint curved strokes in every direction.
    for (int i = 0; i < side * 3; ++i) {
        // The stroke count grows with the side but the area with its square, and strokes stay 4 to
        // 22 pixels long, so a larger texture is more sparsely covered.
        const QPointF start(unit(random) * side, unit(random) * side);
        const double angle = unit(random) * 6.2832;
        const double length = 4 + unit(random) * 18;
        const QPointF end = start + QPointF(std::cos(angle), std::sin(angle)) * length;
        // The control point is the stroke's midpoint moved by at most a quarter of the length
        // along each axis, which bends the fibre only slightly.
        const QPointF bend = (start + end) / 2 + QPointF(unit(random) - 0.5, unit(random) - 0.5) * length * 0.5;
        QPainterPath fibre(start);
        fibre.quadTo(bend, end);
        const int shade = int(unit(random) * 40);
        painter.setPen(QPen(QColor(200 - shade, 186 - shade, 160 - shade, 40), 0.8));
        painter.drawPath(fibre);
    }
    // Painting ends before addGrain writes to the same pixels directly.
    painter.end();
    addGrain(image, 3, 6);
    return image;
}

QImage GeneratedPictures::linenTexture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    std::mt19937 random(19);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Each row and column of thread gets its own shade; a pixel is the
    // crossing of both.
    std::vector<double> rows(static_cast<size_t>(side));
    std::vector<double> columns(static_cast<size_t>(side));
    for (size_t i = 0; i < size_t(side); ++i) {
        rows[i] = 0.85 + 0.15 * unit(random);
        columns[i] = 0.85 + 0.15 * unit(random);
    }
    const QColor base(214, 206, 190);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Threads three pixels apart, over and under in turn.
            const bool overWarp = ((x / 3) + (y / 3)) % 2 == 0;
            const double thread = overWarp ? columns[size_t(x)] : rows[size_t(y)];
            // The first pixel of each three-pixel step is 7% darker, which draws the gaps between
            // threads. The factor f stays between about 0.79 and 1, so no channel can exceed the
            // base colour.
            const double edge = (x % 3 == 0 || y % 3 == 0) ? 0.93 : 1.0;
            const double f = thread * edge;
            line[x] = qRgb(int(base.red() * f), int(base.green() * f), int(base.blue() * f));
        }
    }
    addGrain(image, 5, 4);
    return image;
}
