// One cell of the design-element palette.
#include "print/ui/CCDDesignElementCell.h"

#include "document/CCDDocument.h"

#include <QPainter>

// Renders a design element once, when it is set, and afterwards just paints the stored image, so a
// later change to the element shows after another setDesignElement; a null element clears the
// image and nothing is drawn.
void CCDDesignElementCell::setDesignElement(CFTCDDocument* element)
{
    mImage = element ? CCDDocument::createPreviewImageWithftDocument(element, { float(cellWidth), float(cellHeight) })
                     : QImage();
}

void CCDDesignElementCell::drawWithFrame(QPainter* painter, QRect frame) const
{
    if (!painter || mImage.isNull())
        return;
    frame.translate(3, 3);
    QSizeF size = mImage.size();
    size.scale(frame.size(), Qt::KeepAspectRatio);
    // A 100 × 50 image in a 100 × 75 frame keeps its size and sits 12.5 down.
    const QRectF target(frame.x() + (frame.width() - size.width()) / 2,
        frame.y() + (frame.height() - size.height()) / 2, size.width(), size.height());
    painter->drawImage(target, mImage);
}
