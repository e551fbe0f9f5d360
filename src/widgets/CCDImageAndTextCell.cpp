// The icon-and-text cell.
#include "widgets/CCDImageAndTextCell.h"

#include <QPainter>

#include <cmath>

// Places an icon one margin from the left, centred vertically, and the text in what remains right
// of the icon's slice. Drawing goes through the same geometry methods, so a change to them moves
// what is painted as well.
QRectF CCDImageAndTextCell::imageFrameForCellFrame(const QRectF& frame) const
{
    if (mImage.isNull())
        return {};
    return QRectF(frame.x() + kMargin, frame.y() + std::ceil((frame.height() - mImage.height()) / 2.0), mImage.width(),
        mImage.height());
}

QRectF CCDImageAndTextCell::textFrameForCellFrame(const QRectF& frame) const
{
    return frame.adjusted(sliceWidth(), 0, 0, 0);
}

QSizeF CCDImageAndTextCell::cellSize(const QSizeF& textSize) const
{
    // Without an icon only the margin is added to the text's width.
    return QSizeF(textSize.width() + (mImage.isNull() ? kMargin : sliceWidth()), textSize.height());
}

QPointF CCDImageAndTextCell::imageCompositePoint(const QRectF& frame, bool flipped) const
{
    // Flipped gives the icon's bottom edge, otherwise its top. In a cell at y 0, 17 high, a
    // 16-high icon gets 17 flipped and 1 unflipped; draw subtracts the height from 17 and reaches
    // the same 1.
    const double h = mImage.height();
    const double y = flipped ? frame.y() + std::ceil((frame.height() + h) / 2.0)
                             : frame.y() + std::ceil((frame.height() - h) / 2.0);
    return QPointF(frame.x() + kMargin, y);
}

void CCDImageAndTextCell::draw(
    QPainter& painter, const QRectF& frame, const QString& text, const QColor& background) const
{
    if (!mImage.isNull()) {
        const QRectF slice(frame.x(), frame.y(), sliceWidth(), frame.height());
        if (background.isValid())
            painter.fillRect(slice, background);
        // The painter is top-down: the bottom-left corner of the flipped
        // composite point is the icon's bottom edge.
        const QPointF corner = imageCompositePoint(slice, true);
        painter.drawImage(QPointF(corner.x(), corner.y() - mImage.height()), mImage);
    }
    painter.drawText(textFrameForCellFrame(frame), Qt::AlignLeft | Qt::AlignVCenter, text);
}
