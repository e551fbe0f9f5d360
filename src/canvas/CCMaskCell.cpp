// The picture cell of the mask catalog and the picture wells.
#include "canvas/CCMaskCell.h"

#include "kernel/foundation/PictureImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace {

// Room kept around the drawing rectangle for the focus ring.
constexpr int kRingMargin = 2;

} // namespace

CCMaskCell::CCMaskCell(QWidget* parent)
    : QWidget(parent)
{
}

CCMaskCell::~CCMaskCell() = default;

void CCMaskCell::setImage(Image image)
{
    mImage = std::move(image);
    update();
}

void CCMaskCell::setState(bool on)
{
    // The early return spares a repaint when the state is set again to the value it has.
    if (mState == on)
        return;
    mState = on;
    update();
}

QRect CCMaskCell::drawingRect() const
{
    return rect().adjusted(kRingMargin, kRingMargin, -kRingMargin, -kRingMargin);
}

void CCMaskCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect frame = drawingRect();
    // The grey bezel: a light well with a darker edge.
    painter.fillRect(frame, isEnabled() ? QColor(250, 250, 250) : QColor(236, 236, 236));
    painter.setPen(QColor(128, 128, 128));
    // The half-pixel inset centres the one-pixel pen on a pixel row, so antialiasing does not
    // smear the edge over two rows.
    painter.drawRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5));
    if (mImage && mImage->isValid()) {
        const QRectF inside = QRectF(frame).adjusted(3, 3, -3, -3);
        QSizeF size = mImage->size();
        // Scaling works both ways, so a small picture is enlarged: a 20 by 10 picture in a 40 by
        // 40 space becomes 40 by 20, with 10 left above and below.
        size.scale(inside.size(), Qt::KeepAspectRatio);
        const QRectF target(inside.center() - QPointF(size.width() / 2, size.height() / 2), size);
        if (!isEnabled())
            painter.setOpacity(0.5);
        mImage->draw(&painter, target);
        painter.setOpacity(1.0);
    }
    if (mState) {
        painter.save();
        QPen ring(palette().color(QPalette::Highlight), 2.0);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The rectangle grown by 1 and a pen 2 wide cover the band from the frame's edge to 2
        // outside it, which is all of kRingMargin; a wider ring would be cut off at the widget's
        // edge.
        painter.drawRect(QRectF(frame).adjusted(-1, -1, 1, 1));
        painter.restore();
    }
}

void CCMaskCell::mousePressEvent(QMouseEvent* event)
{
    mPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CCMaskCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The whole widget counts for the release, ring margin included, and a press that began with
    // another button does not make a click.
    const bool click = mPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    mPressed = false;
    if (click && isEnabled() && mImage && mClickHandler)
        mClickHandler(this);
}
