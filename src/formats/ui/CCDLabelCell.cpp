// A cell of the shape palette.
#include "formats/ui/CCDLabelCell.h"

#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelPalette.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

// Holds one palette shape as a ready-made picture and a name, both set together here, and paints
// them into a frame given by the caller; a null picture marks the cell as empty.
void CCDLabelCell::setDesignElementFormat(const CCDDesignElementFormat* format)
{
    if (!format) {
        _image = QImage();
        _labelName.clear();
        return;
    }
    _image = CCDDesignElementFormat::createImageForDesignElementFormat(format, QSize(imageWidth, imageHeight));
    _labelName = CCDLabelPalette::userName(*format);
}

QString CCDLabelCell::shownName() const
{
    return CCDLabelPalette::shownName(_labelName);
}

void CCDLabelCell::draw(QPainter& painter, const QRect& frame) const
{
    if (_image.isNull())
        return;
    QFont font = QGuiApplication::font();
    font.setPixelSize(qRound(nameFontSize));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const QString name = shownName();
    const int textWidth = metrics.horizontalAdvance(name);
    // The y given is the baseline, so the descent keeps letters like g inside the frame. A 60
    // pixel name in a 110 pixel frame starts 25 in.
    painter.drawText(QPoint(frame.x() + (frame.width() - textWidth) / 2, frame.bottom() - metrics.descent()), name);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(frame.topLeft(), _image);
}
