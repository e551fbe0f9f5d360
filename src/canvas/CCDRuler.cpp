// The plain ruler beside the canvas.
#include "canvas/CCDRuler.h"

#include <QPainter>
#include <QPaintEvent>

#include <cmath>

// Paints a strip of ticks from two values, the pixel position of the design's zero and the scale.
// Each setter repaints only on a real change. The widget declares itself opaque, so Qt does not
// clear it and paintEvent must fill the whole area.
CCDRuler::CCDRuler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , mOrientation(orientation)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCDRuler::setOriginOffset(double pixels)
{
    if (pixels == mOrigin)
        return;
    mOrigin = pixels;
    update();
}

void CCDRuler::setScale(double scale)
{
    // Written as a negation so that NaN is refused along with zero and negatives. Painting divides
    // by the scale, and its step loop would not end at zero.
    if (!(scale > 0) || scale == mScale)
        return;
    mScale = scale;
    update();
}

QSize CCDRuler::sizeHint() const
{
    return mOrientation == Qt::Horizontal ? QSize(100, thickness) : QSize(thickness, 100);
}

void CCDRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    painter.setPen(QColor(120, 120, 120));
    const bool horizontal = mOrientation == Qt::Horizontal;
    const double length = horizontal ? width() : height();
    // Ticks every 10 points, closer together than 4 pixels not drawn.
    double step = 10.0;
    while (step * mScale < 4.0)
        step *= 10.0;
    // Starts at or just before the visible edge: with origin 25 and scale 1, -2.5 rounds down to
    // -3, so the first tick is -30, at pixel -5.
    const double first = std::floor(-mOrigin / mScale / step) * step;
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (double v = first; mOrigin + v * mScale <= length; v += step) {
        // The half pixel centres the one-pixel line on a pixel column or row, keeping it sharp.
        const double p = std::floor(mOrigin + v * mScale) + 0.5;
        const long n = std::lround(v / step);
        // Lengths count steps, not points: at scale 0.3 the step grows to 100, so full ticks come
        // every 1000.
        const int tick = n % 10 == 0 ? thickness : (n % 5 == 0 ? thickness / 2 : thickness / 4);
        if (horizontal)
            painter.drawLine(QPointF(p, thickness - tick), QPointF(p, thickness));
        else
            painter.drawLine(QPointF(thickness - tick, p), QPointF(thickness, p));
        if (n % 10 == 0 && horizontal)
            painter.drawText(QPointF(p + 2, 9), QString::number(std::lround(v)));
    }
    painter.drawLine(horizontal ? QLineF(0, thickness - 0.5, length, thickness - 0.5)
                                : QLineF(thickness - 0.5, 0, thickness - 0.5, length));
}
