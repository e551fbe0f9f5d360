// A page strip's cell.
#include "widgets/CCDPageToolbarCell.h"

#include <QPainter>

// Draws a picture centred in a fixed square, over a rounded highlight while the button is checked;
// setting a picture schedules a repaint, and checking one cell unchecks its siblings.
CCDPageToolbarCell::CCDPageToolbarCell(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setAutoExclusive(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSide, kSide);
}

void CCDPageToolbarCell::setImage(const QImage& image)
{
    mImage = image;
    update();
}

void CCDPageToolbarCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawInteriorWithFrame(painter, rect());
}

void CCDPageToolbarCell::drawInteriorWithFrame(QPainter& painter, const QRect& frame)
{
    if (isChecked()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight).darker(120), 1));
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.45);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(frame).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
    if (!mImage.isNull()) {
        // The pixel size is divided by the picture's ratio because painting uses logical units: 32
        // pixels at ratio 2 are 16 wide, so in a frame of 24 the offset is 4.
        const QPointF at(frame.x() + (frame.width() - mImage.width() / mImage.devicePixelRatio()) / 2.0,
            frame.y() + (frame.height() - mImage.height() / mImage.devicePixelRatio()) / 2.0);
        painter.drawImage(at, mImage);
    }
}
