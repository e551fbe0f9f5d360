/*
 * Builds a masked picture from clip-art data and flattens pictures to JPEG. The file's bytes are
 * parsed into an image and a mask, the mask's brightness is turned into alpha, and the image is
 * rendered at the mask's pixel size and cut by that alpha. A container without a usable mask still
 * yields its plain picture, while data that is not a container yields null. The JPEG export is
 * separate from this path and takes any valid picture.
 */
#include "kernel/foundation/ImageConversions.h"

#include "kernel/foundation/HemeraContainer.h"
#include "kernel/foundation/PictureImage.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

namespace {

// The formats whose pixels are 8-bit samples without alpha.
bool isOpaqueEightBit(const QImage& bitmap)
{
    switch (bitmap.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
    case QImage::Format_RGBX8888:
        return true;
    case QImage::Format_Indexed8:
        // An indexed image has alpha when its colour table holds an entry that is not opaque.
        return !bitmap.hasAlphaChannel();
    default:
        return false;
    }
}

} // namespace

void convertMaskImage(PictureImage* image)
{
    if (!image || !image->isBitmap())
        return;
    const QImage& source = image->bitmap();
    // Other formats stay as they are, so a mask that already has alpha is applied with its own.
    if (!isOpaqueEightBit(source))
        return;
    const bool grey = source.format() == QImage::Format_Grayscale8;
    QImage mask(source.size(), QImage::Format_RGBA8888);
    for (int y = 0; y < source.height(); ++y) {
        const uchar* in = source.constScanLine(y);
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            // pixel() resolves the palette and the channel order; red can stand for the brightness
            // because a grey pixel has equal channels.
            const int alpha = grey ? in[x] : qRed(source.pixel(x, y));
            out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 0;
            out[4 * x + 3] = uchar(alpha);
        }
    }
    image->replaceBitmap(mask);
}

std::shared_ptr<PictureImage> loadHemeraImageFromData(const QByteArray& file)
{
    const std::optional<HemeraContainer::Parts> parts = HemeraContainer::parse(file);
    if (!parts)
        return nullptr;
    std::shared_ptr<PictureImage> picture = PictureImage::fromData(parts->image);
    if (!picture)
        return nullptr;
    if (!picture->isValid())
        return picture;
    std::shared_ptr<PictureImage> mask = PictureImage::fromData(parts->mask);
    if (!mask || !mask->isBitmap() || mask->pixelSize().isEmpty())
        return picture;
    convertMaskImage(mask.get());
    const QSize size = mask->pixelSize();
    QImage result = picture->rendered(size);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Multiplies the picture by the mask's alpha: 255 leaves a pixel as it is, 0 clears it, 128
    // keeps about half.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), mask->bitmap());
    painter.end();
    return PictureImage::fromBitmap(result, mask->size());
}

std::shared_ptr<PictureImage> loadHemeraImage(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    // Checked before readAll so that an oversized file is not loaded into memory.
    if (file.size() > PictureImage::maximumFileSize) {
        qWarning().noquote() << "Clip-art file too large to read:" << path;
        return nullptr;
    }
    return loadHemeraImageFromData(file.readAll());
}

QByteArray convertImageToJPEGData(const PictureImage* image, unsigned maxWidth, unsigned maxHeight)
{
    if (!image || !image->isValid())
        return {};
    const double width = image->size().width();
    const double height = image->size().height();
    QSize target(int(std::ceil(width)), int(std::ceil(height)));
    // The side with the larger excess takes its maximum and the other follows from the aspect: 400
    // by 200 with maxima of 100 becomes 100 by 50. Smaller pictures are enlarged by the same rule,
    // and a zero for either maximum keeps the picture's own size, rounded up.
    if (maxWidth != 0 && maxHeight != 0) {
        const double aspect = width / height;
        if (width - maxWidth > height - maxHeight)
            target = QSize(int(maxWidth), int(std::ceil(maxWidth / aspect)));
        else
            target = QSize(int(std::ceil(aspect * maxHeight)), int(maxHeight));
    }
    if (target.isEmpty())
        return {};
    QImage canvas(target, QImage::Format_RGB32);
    // JPEG has no alpha, so transparent parts of the picture show this white.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    image->draw(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (!writer.write(canvas))
        return {};
    return jpeg;
}
