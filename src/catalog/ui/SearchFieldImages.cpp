// The search field's rounded background, progress colour and stop button.
#include "catalog/ui/SearchFieldImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Paints the pieces of a rounded search field: image finds the name in a table that gives a piece
// and a fill, and draw paints it anew on each call. All pieces share one height and have their
// border on the same top and bottom pixel rows, so they join into one field when set side by side.
// The stop pieces are right ends with a button on top.
enum class Piece { Left, Middle, Right, Stop, StopPressed, LeftSimple };

const QColor kBorder(142, 150, 164);
const QColor kWhite(255, 255, 255);
const QColor kProgress(150, 196, 246);

QImage draw(Piece piece, bool colour)
{
    const QSize size(piece == Piece::Middle ? 32 : 24, 21);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = colour ? kProgress : kWhite;
    // Inset by half a pixel so that the 1-wide border covers whole pixels: in a 24 × 21 end the
    // rectangle runs from 0.5 to 23.5 across and to 20.5 down.
    const QRectF r(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    QPainterPath outline;
    switch (piece) {
    case Piece::Middle:
        // Fills rows 1 to 19; the border lines at 0.5 and 20.5 take rows 0 and 20.
        p.fillRect(QRectF(0, 1, size.width(), size.height() - 2), fill);
        p.setPen(QPen(kBorder, 1));
        p.drawLine(QPointF(0, 0.5), QPointF(size.width(), 0.5));
        p.drawLine(QPointF(0, size.height() - 0.5), QPointF(size.width(), size.height() - 0.5));
        return image;
    case Piece::Left:
    case Piece::LeftSimple:
        // The outline starts and ends at the image's edge and stays open, so no vertical border is
        // stroked where the middle joins.
        outline.moveTo(size.width(), r.top());
        outline.lineTo(r.left() + 10, r.top());
        // From the top (90°) counterclockwise through the left to the bottom; the box is 20 × 20,
        // giving a half circle of radius 10.
        outline.arcTo(QRectF(r.left(), r.top(), 20, r.height()), 90, 180);
        outline.lineTo(size.width(), r.bottom());
        break;
    // Right and both stop pieces: the left outline mirrored, its arc swept clockwise by -180.
    default:
        outline.moveTo(0, r.top());
        outline.lineTo(r.right() - 10, r.top());
        outline.arcTo(QRectF(r.right() - 20, r.top(), 20, r.height()), 90, -180);
        outline.lineTo(0, r.bottom());
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(outline);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    const QColor ink(96, 104, 118);
    if (piece == Piece::Left) {
        // The magnifier with the menu's small arrow.
        p.setPen(QPen(ink, 1.4));
        // The lens sits 2 further left than in the simple piece, which leaves room for the arrow.
        p.drawEllipse(QRectF(6, 5, 7, 7));
        p.drawLine(QPointF(12, 11), QPointF(15, 14));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({ QPointF(16, 7), QPointF(21, 7), QPointF(18.5, 10) }));
    } else if (piece == Piece::LeftSimple) {
        p.setPen(QPen(ink, 1.4));
        p.drawEllipse(QRectF(8, 5, 7, 7));
        p.drawLine(QPointF(14, 11), QPointF(17, 14));
    } else if (piece == Piece::Stop || piece == Piece::StopPressed) {
        // Centred on (13, 10.5), the middle of the height; the cross keeps 3.5 from the disc's
        // box, running from (10.5, 8) to (15.5, 13).
        const QRectF disc(7, 4.5, 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(piece == Piece::StopPressed ? QColor(70, 74, 84) : QColor(150, 154, 164));
        p.drawEllipse(disc);
        p.setPen(QPen(kWhite, 1.6));
        p.drawLine(disc.topLeft() + QPointF(3.5, 3.5), disc.bottomRight() - QPointF(3.5, 3.5));
        p.drawLine(QPointF(disc.right() - 3.5, disc.top() + 3.5), QPointF(disc.left() + 3.5, disc.bottom() - 3.5));
    }
    return image;
}

} // namespace

QImage SearchFieldImages::image(const QString& name)
{
    struct Entry {
        const char* name;
        Piece piece;
        bool colour;
    };
    static const Entry table[] = {
        { "search_white_left", Piece::Left, false },
        { "search_white_middle", Piece::Middle, false },
        { "search_white_right", Piece::Right, false },
        { "search_color_left", Piece::Left, true },
        { "search_color_middle", Piece::Middle, true },
        { "search_color_right", Piece::Right, true },
        { "search_white_unpr_del", Piece::Stop, false },
        { "search_color_unpr_del", Piece::Stop, true },
        { "search_white_pr_del", Piece::StopPressed, false },
        { "search_color_pr_del", Piece::StopPressed, true },
        { "search_white_left_simple", Piece::LeftSimple, false },
    };
    // The match is exact and case-sensitive.
    for (const Entry& entry : table)
        if (name == QLatin1String(entry.name))
            return draw(entry.piece, entry.colour);
    return {};
}
