// The inspector toolbar's images.
#include "canvas/InspectorImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace InspectorImages {

namespace {

// Paints small toolbar pictures with QPainter instead of loading them from files. icon() wraps
// image(), which asks drawing() for the function matching the name and runs it over a transparent
// canvas. The coordinates below are therefore pixels of a 32 by 32 square, with y growing
// downwards. The drawing functions leave their pen, brush and font set, which does not carry over
// because image() makes a new painter for each picture.
const QColor kInk(60, 64, 72);
const QColor kAccent(46, 112, 210);

void drawDesign(QPainter& p)
{
    // A disc with its centre hole.
    QPainterPath disc;
    disc.addEllipse(QRectF(3, 3, 26, 26));
    // A QPainterPath fills by the odd-even rule unless told otherwise, so this second ellipse cuts
    // a hole. Both are centred on 16: 3 + 26 / 2 and 12.5 + 7 / 2.
    disc.addEllipse(QRectF(12.5, 12.5, 7, 7));
    p.fillPath(disc, kAccent);
    p.setPen(QPen(kInk, 1.5));
    p.drawPath(disc);
}

void drawTransform(QPainter& p)
{
    // A square with its eight handles.
    p.setPen(QPen(kInk, 1.5, Qt::DashLine));
    p.drawRect(QRectF(6, 6, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    for (double x : { 6.0, 16.0, 26.0 })
        for (double y : { 6.0, 16.0, 26.0 })
            if (x != 16.0 || y != 16.0)
                p.drawRect(QRectF(x - 2.5, y - 2.5, 5, 5));
}

void drawGraphic(QPainter& p)
{
    // A filled, outlined square over its shadow.
    p.setPen(Qt::NoPen);
    // The shadow goes first, 5 pixels right and down of the square, so that the square covers all
    // but its right and lower edges.
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(QRectF(9, 9, 20, 20), 3, 3);
    // The gradient is in painter coordinates, not relative to the shape: its ends are the corners
    // of the square drawn below and must move with it.
    QLinearGradient fill(QPointF(4, 4), QPointF(24, 24));
    fill.setColorAt(0, QColor(250, 190, 60));
    fill.setColorAt(1, QColor(220, 70, 40));
    p.setBrush(fill);
    p.setPen(QPen(kInk, 1.5));
    p.drawRoundedRect(QRectF(4, 4, 20, 20), 3, 3);
}

void drawPicture(QPainter& p)
{
    // A framed landscape: sun and hills.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(215, 232, 250));
    p.drawRect(QRectF(3, 6, 26, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QRectF(20, 9, 6, 6));
    QPainterPath hills;
    // The hills stand on y = 25, just inside the frame's lower edge at 26, and come last so that
    // they lie over the sky.
    hills.moveTo(4, 25);
    hills.lineTo(12, 14);
    hills.lineTo(18, 21);
    hills.lineTo(22, 17);
    hills.lineTo(28, 25);
    hills.closeSubpath();
    p.setBrush(QColor(70, 150, 80));
    p.drawPath(hills);
}

void drawText(QPainter& p)
{
    // A serif capital T over two lines of text.
    QFont font(QStringLiteral("serif"));
    // A size in pixels keeps the letter fitting its 22 pixel high box whatever the screen
    // resolution; a point size would vary with it.
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kAccent);
    p.drawText(QRectF(0, 0, 32, 22), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(5, 24.5), QPointF(27, 24.5));
    p.drawLine(QPointF(5, 28.5), QPointF(21, 28.5));
}

void drawAlignment(QPainter& p)
{
    // Three bars against one left edge.
    p.setPen(QPen(kInk, 2));
    // The 2 pixel pen covers x from 4 to 6, which leaves a one pixel gap before the bars at 7.
    p.drawLine(QPointF(5, 3), QPointF(5, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRect(QRectF(7, 6, 20, 5));
    p.drawRect(QRectF(7, 13.5, 13, 5));
    p.drawRect(QRectF(7, 21, 17, 5));
}

std::function<void(QPainter&)> drawing(const QString& name)
{
    if (name == QLatin1String("inspector_design"))
        return drawDesign;
    if (name == QLatin1String("inspector_transform"))
        return drawTransform;
    if (name == QLatin1String("inspector_graphic"))
        return drawGraphic;
    if (name == QLatin1String("inspector_picture"))
        return drawPicture;
    if (name == QLatin1String("inspector_txt"))
        return drawText;
    if (name == QLatin1String("inspector_alignment"))
        return drawAlignment;
    // An empty function tests as false, which is how image() recognises an unknown name.
    return {};
}

} // namespace

QImage image(const QString& name)
{
    const auto draw = drawing(name);
    if (!draw)
        return QImage();
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is painted over
    // it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return picture;
}

QIcon icon(const QString& name)
{
    const QImage picture = image(name);
    // QPixmap needs the GUI application object, so an icon cannot be made during static
    // initialisation.
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace InspectorImages
