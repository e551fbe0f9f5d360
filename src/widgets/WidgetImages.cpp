// The interface images, drawn with a painter.
#include "widgets/WidgetImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&, const QRectF&)>;

const QColor kInk(70, 80, 95);
const QColor kAccent(52, 120, 200);

// In a 24 by 24 rectangle the lens is a circle from 5 to 17 with its centre at 11. The corner of
// its bounding box lies outside the circle, so the handle starts 2 points further in, at 15, just
// inside the rim at about 15.2, and runs to 19. The horizontal bar is drawn for both signs; plus
// adds the vertical one.
void magnifier(QPainter& p, const QRectF& r, bool plus)
{
    p.setPen(QPen(kInk, 2.2));
    const QRectF lens(r.x() + 5, r.y() + 5, r.width() * 0.5, r.height() * 0.5);
    p.drawEllipse(lens);
    p.drawLine(lens.bottomRight() - QPointF(2, 2), r.bottomRight() - QPointF(5, 5));
    const QPointF c = lens.center();
    p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
    if (plus)
        p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
}

const QHash<QString, std::pair<QSize, Drawing>>& drawings()
{
    // Built on the first call and kept for the rest of the run. Each entry pairs the image's size
    // in pixels with the function that draws it; the function receives a rectangle of that same
    // size, so insets are plain pixel counts.
    static const QHash<QString, std::pair<QSize, Drawing>> table {
        { QStringLiteral("zoom_in"), { QSize(24, 24), [](QPainter& p, const QRectF& r) { magnifier(p, r, true); } } },
        { QStringLiteral("zoom_out"), { QSize(24, 24), [](QPainter& p, const QRectF& r) { magnifier(p, r, false); } } },
        { QStringLiteral("verticalSplitHandler"),
            { QSize(15, 15),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1));
                    // Gives x = 4, 7 and 10. The added half point centres the 1-point pen on a
                    // pixel column, which keeps the lines sharp under antialiasing; the middle
                    // one, at 7.5, is the exact centre of the 15-point width.
                    for (int x = 4; x <= 10; x += 3)
                        p.drawLine(QPointF(r.x() + x + 0.5, r.y() + 3), QPointF(r.x() + x + 0.5, r.bottom() - 3));
                } } },
        { QStringLiteral("tabCellPlashka"),
            { QSize(60, 22),
                [](QPainter& p, const QRectF& r) {
                    // A new painter has a thin black pen, which would outline the plate. The white
                    // fill is about two thirds opaque (170 of 255), so what lies behind shows
                    // through.
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(255, 255, 255, 170));
                    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
                } } },
        { QStringLiteral("help"),
            { QSize(20, 20),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1.5));
                    // A stroke straddles its path: the 1.5 pen reaches 0.75 outside the ellipse,
                    // and the inset of 1 keeps it from being clipped at the image's edge.
                    p.drawEllipse(r.adjusted(1, 1, -1, -1));
                    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
                } } },
        { QStringLiteral("clipart_hide"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    p.drawRect(r.adjusted(4, 6, -4, -6));
                    // The frame runs from (4, 6) to (28, 26) and its 2-point pen covers 1 point
                    // inward. The bar therefore starts at (5, 7) and ends at y = 25, touching the
                    // stroke without covering it.
                    p.fillRect(QRectF(r.x() + 5, r.y() + 7, 8, r.height() - 14), kAccent);
                } } },
        { QStringLiteral("inspector"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    p.drawEllipse(r.adjusted(6, 6, -6, -6));
                    p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
                } } },
        { QStringLiteral("picture"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    p.drawRect(r.adjusted(4, 7, -4, -7));
                    // The path goes (6, 23), (14, 14), (26, 23), with the peak a little left of
                    // the middle. It is left open, so no base line is drawn.
                    QPainterPath hill;
                    hill.moveTo(r.x() + 6, r.bottom() - 9);
                    hill.lineTo(r.center().x() - 2, r.center().y() - 2);
                    hill.lineTo(r.right() - 6, r.bottom() - 9);
                    p.drawPath(hill);
                } } },
        { QStringLiteral("print"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    // The body spans y = 12 to 24, the upper sheet 5 to 14 and the lower one 20 to
                    // 28. No brush is set, so the outlines stay visible where the sheets overlap
                    // the body.
                    p.drawRect(r.adjusted(5, 12, -5, -8));
                    p.drawRect(r.adjusted(10, 5, -10, -18));
                    p.drawRect(r.adjusted(10, 20, -10, -4));
                } } },
        { QStringLiteral("spectrum"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    QConicalGradient wheel(r.center(), 0);
                    // Seven stops for six hues: the remainder gives the last stop, at 1.0, hue 0
                    // again, equal to the first, so the wheel closes without a seam. For i = 2 the
                    // stop at 1/3 gets hue 1/3, a green.
                    for (int i = 0; i <= 6; ++i)
                        wheel.setColorAt(i / 6.0, QColor::fromHsvF((i % 6) / 6.0, 0.8, 0.95));
                    p.setPen(QPen(kInk, 1));
                    p.setBrush(wheel);
                    p.drawEllipse(r.adjusted(5, 5, -5, -5));
                } } },
        { QStringLiteral("fonts"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    QFont font = p.font();
                    // A size in pixels keeps the letters the same height whatever the screen's
                    // resolution; a point size would scale with it.
                    font.setPixelSize(18);
                    font.setBold(true);
                    p.setFont(font);
                    p.setPen(kInk);
                    p.drawText(r, Qt::AlignCenter, QStringLiteral("Aa"));
                } } },
        { QStringLiteral("vexmor"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kAccent, 2.5));
                    // The two strokes share the point (16, 24), so they join at the bottom.
                    p.drawLine(QPointF(r.x() + 7, r.y() + 8), QPointF(r.center().x(), r.bottom() - 8));
                    p.drawLine(QPointF(r.center().x(), r.bottom() - 8), QPointF(r.right() - 7, r.y() + 8));
                } } },
        { QStringLiteral("media_import"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    p.drawLine(QPointF(r.center().x(), r.y() + 4), QPointF(r.center().x(), r.bottom() - 9));
                    // Both barbs end where the shaft ends, at (12, 15), and start 5 points to the
                    // side and 5 up, at 45 degrees.
                    p.drawLine(QPointF(r.center().x() - 5, r.bottom() - 14), QPointF(r.center().x(), r.bottom() - 9));
                    p.drawLine(QPointF(r.center().x() + 5, r.bottom() - 14), QPointF(r.center().x(), r.bottom() - 9));
                    p.drawLine(QPointF(r.x() + 4, r.bottom() - 5), QPointF(r.right() - 4, r.bottom() - 5));
                } } },
        { QStringLiteral("media_design"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1.5));
                    for (int i = 0; i < 2; ++i)
                        for (int j = 0; j < 2; ++j)
                            p.drawRect(QRectF(r.x() + 5 + i * 8, r.y() + 5 + j * 8, 6, 6));
                } } },
        { QStringLiteral("media_clipart"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    QPainterPath star;
                    // Ten points, 36 degrees apart, alternate between radius 9 (tips, even i) and
                    // 4 (notches, odd i). The start at -90 degrees points up because y grows
                    // downward: i = 0 gives (12, 3), i = 5 the notch at (12, 16).
                    for (int i = 0; i < 10; ++i) {
                        const double a = -M_PI / 2 + i * M_PI / 5;
                        const double radius = i % 2 ? 4.0 : 9.0;
                        const QPointF point = r.center() + QPointF(std::cos(a) * radius, std::sin(a) * radius);
                        // The first point must be a move: a line would start from the path's
                        // default position at (0, 0).
                        i ? star.lineTo(point) : star.moveTo(point);
                    }
                    star.closeSubpath();
                    p.setPen(QPen(kInk, 1.5));
                    p.drawPath(star);
                } } },
        { QStringLiteral("tool_select"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    QPainterPath arrow;
                    arrow.moveTo(r.x() + 7, r.y() + 4);
                    arrow.lineTo(r.x() + 7, r.bottom() - 5);
                    arrow.lineTo(r.x() + 11, r.bottom() - 9);
                    arrow.lineTo(r.x() + 15, r.bottom() - 3);
                    arrow.lineTo(r.x() + 17, r.bottom() - 5);
                    arrow.lineTo(r.x() + 13, r.bottom() - 10);
                    arrow.lineTo(r.x() + 18, r.bottom() - 11);
                    arrow.closeSubpath();
                    // The same ink for pen and brush makes one solid shape, widened by half the
                    // pen's width all round.
                    p.setPen(QPen(kInk, 1.2));
                    p.setBrush(kInk);
                    p.drawPath(arrow);
                } } },
        { QStringLiteral("tool_text"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2.2));
                    p.drawLine(QPointF(r.x() + 6, r.y() + 6), QPointF(r.right() - 6, r.y() + 6));
                    p.drawLine(QPointF(r.center().x(), r.y() + 6), QPointF(r.center().x(), r.bottom() - 5));
                } } },
        { QStringLiteral("tool_circletext"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1.6));
                    // drawArc counts in sixteenths of a degree, counter-clockwise from three
                    // o'clock. Starting at 20 and spanning 140 ends at 160, an arc centred over
                    // the top.
                    p.drawArc(r.adjusted(3, 3, -3, -3), 20 * 16, 140 * 16);
                    p.drawLine(QPointF(r.x() + 8, r.y() + 11), QPointF(r.right() - 8, r.y() + 11));
                    p.drawLine(QPointF(r.center().x(), r.y() + 11), QPointF(r.center().x(), r.bottom() - 5));
                } } },
        { QStringLiteral("tool_rect"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1.8));
                    p.drawRect(r.adjusted(5, 7, -5, -7));
                } } },
        { QStringLiteral("tool_circle"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1.8));
                    p.drawEllipse(r.adjusted(5, 5, -5, -5));
                } } },
        { QStringLiteral("tool_line"),
            { QSize(24, 24),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    // Runs from (5, 19) to (19, 5), so it rises to the right.
                    p.drawLine(QPointF(r.x() + 5, r.bottom() - 5), QPointF(r.right() - 5, r.y() + 5));
                } } },
        // The picture catalogs: a cell's backdrop and the placeholder of a
        // web result still to come.
        { QStringLiteral("clipart_plashka"),
            { QSize(74, 90),
                [](QPainter& p, const QRectF& r) {
                    // With the half-point inset below, this 1-point pen fills exactly the
                    // outermost pixels on the straight sides.
                    p.setPen(QPen(QColor(176, 184, 196), 1));
                    p.setBrush(QColor(250, 251, 253));
                    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
                } } },
        { QStringLiteral("loading"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    const QPointF c = r.center();
                    // Eight spokes, 45 degrees apart, start at three o'clock and go clockwise.
                    // Opacity climbs from 60 to 228, so the last spoke is the darkest. The picture
                    // itself is still.
                    for (int i = 0; i < 8; ++i) {
                        const double a = i * M_PI / 4;
                        p.setPen(QPen(QColor(kInk.red(), kInk.green(), kInk.blue(), 60 + 24 * i), 2.5, Qt::SolidLine, Qt::RoundCap));
                        // The outer ends lie 13 from the centre at 16; with the round cap's 1.25
                        // they reach 30.25, inside the 32-point image.
                        p.drawLine(c + QPointF(std::cos(a) * 7, std::sin(a) * 7), c + QPointF(std::cos(a) * 13, std::sin(a) * 13));
                    }
                } } },
    };
    return table;
}

} // namespace

QImage WidgetImages::image(const QString& name)
{
    const auto found = drawings().constFind(name);
    // An unknown name gives a null image.
    if (found == drawings().constEnd())
        return {};
    QImage made(found->first, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before drawing, as the drawings
    // leave parts uncovered.
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each call draws afresh with a new painter, so a pen, brush or font set by one drawing never
    // carries over to another.
    found->second(painter, QRectF(QPointF(), QSizeF(found->first)));
    return made;
}

QIcon WidgetImages::icon(const QString& name)
{
    const QImage made = image(name);
    // A null image becomes a null icon, so callers can test either result with isNull().
    return made.isNull() ? QIcon() : QIcon(QPixmap::fromImage(made));
}
