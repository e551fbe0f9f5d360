// The tool palette's own artwork: the three background pieces in their
// four looks and the six icons with their bound variants, drawn at the
// cell's size.
#include "canvas/CRadioMode.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws the palette's images in code, on first request, and keeps them by name. standardImage
// tries a name as a background piece in one of four looks, then as an icon, plain or bound. A
// background fills the whole cell, while an icon is a smaller square on transparent ground. Both
// come back as QImage, and a null image means the name matched neither kind.
constexpr int kIconSide = 20;

QImage background(const QString& piece, bool on, bool pressed)
{
    QImage image(CRadioMode::cellWidth, CRadioMode::cellHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor top = on ? QColor(150, 180, 225) : QColor(250, 250, 250);
    QColor bottom = on ? QColor(95, 135, 200) : QColor(214, 214, 214);
    // darker(118) divides the brightness by 1.18, so the 250 grey at the top drops to about 212
    // while the gradient keeps its direction.
    if (pressed) {
        top = top.darker(118);
        bottom = bottom.darker(118);
    }
    QLinearGradient fill(0, 0, 0, CRadioMode::cellHeight);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // The half-unit inset centres the 1-wide border on whole pixels: with a width of 33 the
    // rectangle runs from 0.5 to 32.5, and the stroke covers columns 0 and 32 without being cut
    // off.
    const QRectF r(0.5, 0.5, CRadioMode::cellWidth - 1.0, CRadioMode::cellHeight - 1.0);
    QPainterPath outline;
    constexpr double radius = 5.0;
    if (piece == QLatin1String("mid")) {
        outline.addRect(r);
    } else {
        // Rounded on the outer side only.
        QPainterPath rounded;
        rounded.addRoundedRect(r, radius, radius);
        QPainterPath square;
        // The square half covers the side that meets the neighbouring cell: x 16.5 to 32.5 for
        // "left", 0.5 to 16.5 otherwise. Uniting the paths, rather than drawing both, leaves no
        // seam in the middle when the outline is stroked.
        square.addRect(piece == QLatin1String("left") ? r.adjusted(r.width() / 2, 0, 0, 0)
                                                      : r.adjusted(0, 0, -r.width() / 2, 0));
        outline = rounded.united(square);
    }
    p.fillPath(outline, fill);
    p.setPen(QPen(QColor(120, 120, 120), 1.0));
    p.drawPath(outline);
    return image;
}

QImage icon(const QString& name, bool bound)
{
    QImage image(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    if (name == QLatin1String("arrow")) {
        QPainterPath arrow;
        arrow.moveTo(6, 2);
        arrow.lineTo(6, 16);
        arrow.lineTo(9.5, 12.5);
        arrow.lineTo(12, 18);
        arrow.lineTo(14, 17);
        arrow.lineTo(11.5, 11.5);
        arrow.lineTo(16, 11.5);
        arrow.closeSubpath();
        p.setBrush(ink);
        p.setPen(QPen(Qt::white, 0.8));
        p.drawPath(arrow);
    } else if (name == QLatin1String("T_box")) {
        p.drawRect(QRectF(2.5, 2.5, 15, 15));
        QFont font = p.font();
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(2.5, 2.5, 15, 15), Qt::AlignCenter, QStringLiteral("T"));
    } else if (name == QLatin1String("circle_txt")) {
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so
        // this runs from 20° to 160°, an arch over the text.
        p.drawArc(QRectF(3, 4, 14, 14), 20 * 16, 140 * 16);
        QFont font = p.font();
        font.setPixelSize(9);
        p.setFont(font);
        p.drawText(QRectF(2, 8, 16, 10), Qt::AlignCenter, QStringLiteral("abc"));
    } else if (name == QLatin1String("box")) {
        p.setBrush(QColor(200, 215, 240));
        p.drawRect(QRectF(3.5, 4.5, 13, 11));
    } else if (name == QLatin1String("circle")) {
        p.setBrush(QColor(200, 215, 240));
        p.drawEllipse(QRectF(3.5, 3.5, 13, 13));
    } else if (name == QLatin1String("line")) {
        p.drawLine(QPointF(3, 17), QPointF(17, 3));
    } else {
        return QImage();
    }
    if (bound) {
        // The bound look: a small lock mark in the lower-right corner.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QRectF(14, 14, 5, 5));
    }
    return image;
}

} // namespace

QImage CRadioMode::standardImage(const QString& name)
{
    static QHash<QString, QImage> cache;
    if (const auto it = cache.constFind(name); it != cache.constEnd())
        return *it;
    QImage made;
    for (const char* piece : { "left", "mid", "right" }) {
        const QString p = QString::fromLatin1(piece);
        if (name == p + QLatin1String("_normal"))
            made = background(p, false, false);
        else if (name == p + QLatin1String("_mouse"))
            made = background(p, false, true);
        else if (name == p + QLatin1String("_s2b"))
            made = background(p, true, false);
        else if (name == p + QLatin1String("_s2b_mouse"))
            made = background(p, true, true);
    }
    // Backgrounds are tried first because their names can end in "_s2b" too: "mid_s2b" is already
    // made here, while "arrow_s2b" loses its four-character ending and becomes the bound "arrow".
    if (made.isNull()) {
        const bool bound = name.endsWith(QLatin1String("_s2b"));
        made = icon(bound ? name.chopped(4) : name, bound);
    }
    // Null results are stored as well, so an unknown name is worked out only once.
    cache.insert(name, made);
    return made;
}
