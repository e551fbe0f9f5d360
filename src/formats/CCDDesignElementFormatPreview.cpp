// The preview picture of a design-element format.
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
#include "kernel/foundation/ImageBlur.h"

#include <QPainter>
#include <QTransform>

namespace {

// Formats smaller than this both ways are shown as if they were this size
// square, so that small kinds look small beside the discs.
constexpr double kPreviewReferenceSide = 335.0;
// The share of the frame the outline takes.
constexpr double kPreviewFill = 0.9;
// The shadow: blurred by 4 px, falling 1 px down, a dark grey at 0.8.
constexpr double kShadowBlur = 4.0;
constexpr double kShadowDrop = 1.0;
const QColor kShadowColour = QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.8f);

} // namespace

double CCDDesignElementFormat::previewScale(double width, double height, QSizeF frame)
{
    const double fw = frame.width();
    const double fh = frame.height();
    double s;
    if (width < kPreviewReferenceSide && height < kPreviewReferenceSide)
        s = std::min(fw, fh) / kPreviewReferenceSide;
    else if (height > 0 && width / height > fw / fh)
        s = fw / width;
    else
        s = height > 0 ? fh / height : 0.0;
    return s * kPreviewFill;
}

void CCDDesignElementFormat::paintPreviewShadow(QImage& image, const QPainterPath& outline)
{
    {
        QPainter shadow(&image);
        shadow.setRenderHint(QPainter::Antialiasing);
        shadow.fillPath(outline.translated(0, kShadowDrop), Qt::black);
    }
    colourisedBlur(image, image.rect(), kShadowBlur, kShadowColour);
}

QImage CCDDesignElementFormat::createImageForDesignElementFormat(const CCDDesignElementFormat* format, QSize frameSize)
{
    if (!format || frameSize.isEmpty())
        return QImage();
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);

    const double s = previewScale(format->getWidth(), format->getHeight(), frameSize);
    const std::shared_ptr<CCDLabelFormat> label = CCDLabelFormat::labelFormatWithDesignElementFormat(format, false);
    const std::optional<QPainterPath> outline = designSurfacePathForRect(
        QRectF(0, 0, format->getWidth(), format->getHeight()), format, label.get(), 1.0, 0.0);
    if (!outline || !(s > 0))
        return image;
    QPainterPath path = QTransform::fromScale(s, s).map(*outline);
    const QRectF bounds = path.boundingRect();
    path.translate((frameSize.width() - bounds.width()) / 2.0, (frameSize.height() - bounds.height()) / 2.0);
    path.setFillRule(Qt::OddEvenFill);

    paintPreviewShadow(image, path);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::white);
    return image;
}
