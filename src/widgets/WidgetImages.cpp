// The interface images, drawn with a painter.
#include "widgets/WidgetImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using Drawing = std::function<void(QPainter&, const QRectF&)>;

const QColor kInk(70, 80, 95);
const QColor kAccent(52, 120, 200);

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
    static const QHash<QString, std::pair<QSize, Drawing>> table {
        { QStringLiteral("zoom_in"), { QSize(24, 24), [](QPainter& p, const QRectF& r) { magnifier(p, r, true); } } },
        { QStringLiteral("zoom_out"), { QSize(24, 24), [](QPainter& p, const QRectF& r) { magnifier(p, r, false); } } },
        { QStringLiteral("verticalSplitHandler"),
            { QSize(15, 15),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1));
                    for (int x = 4; x <= 10; x += 3)
                        p.drawLine(QPointF(r.x() + x + 0.5, r.y() + 3), QPointF(r.x() + x + 0.5, r.bottom() - 3));
                } } },
        { QStringLiteral("tabCellPlashka"),
            { QSize(60, 22),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(255, 255, 255, 170));
                    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
                } } },
        { QStringLiteral("help"),
            { QSize(20, 20),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 1.5));
                    p.drawEllipse(r.adjusted(1, 1, -1, -1));
                    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
                } } },
        { QStringLiteral("clipart_hide"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    p.setPen(QPen(kInk, 2));
                    p.drawRect(r.adjusted(4, 6, -4, -6));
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
                    p.drawRect(r.adjusted(5, 12, -5, -8));
                    p.drawRect(r.adjusted(10, 5, -10, -18));
                    p.drawRect(r.adjusted(10, 20, -10, -4));
                } } },
        { QStringLiteral("spectrum"),
            { QSize(32, 32),
                [](QPainter& p, const QRectF& r) {
                    QConicalGradient wheel(r.center(), 0);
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
                    p.drawLine(QPointF(r.x() + 7, r.y() + 8), QPointF(r.center().x(), r.bottom() - 8));
                    p.drawLine(QPointF(r.center().x(), r.bottom() - 8), QPointF(r.right() - 7, r.y() + 8));
                } } },
    };
    return table;
}

} // namespace

QImage WidgetImages::image(const QString& name)
{
    const auto found = drawings().constFind(name);
    if (found == drawings().constEnd())
        return {};
    QImage made(found->first, QImage::Format_ARGB32_Premultiplied);
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter, QRectF(QPointF(), QSizeF(found->first)));
    return made;
}

QIcon WidgetImages::icon(const QString& name)
{
    const QImage made = image(name);
    return made.isNull() ? QIcon() : QIcon(QPixmap::fromImage(made));
}
