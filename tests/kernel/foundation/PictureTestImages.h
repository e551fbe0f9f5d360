/*
 * Makes small images, PDFs and container files in memory, so that tests need no picture files on
 * disk. Plain and four-coloured images are the base; they can be wrapped as a PictureImage or
 * encoded to bytes, and such bytes can be packed into a container or written to a file. The
 * functions are inline, so several test sources can include the header.
 */
#pragma once

#include "kernel/foundation/HemeraContainer.h"
#include "kernel/foundation/PictureImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include <memory>

// Small pictures made by the tests themselves.
namespace PictureTestImages {

inline QImage solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline QByteArray encoded(const QImage& image, const char* format = "png")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

inline std::shared_ptr<PictureImage> bitmap(int width, int height, const QColor& colour = Qt::red)
{
    return PictureImage::fromBitmap(solid(width, height, colour));
}

// A picture whose four quarters are red (top left), green (top right),
// blue (bottom left) and yellow (bottom right).
inline QImage quarters(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    // With an odd size the right and bottom quarters get the extra pixel: for 5 the parts are 2
    // and 3.
    const int h = size / 2;
    p.fillRect(0, 0, h, h, Qt::red);
    p.fillRect(h, 0, size - h, h, Qt::green);
    p.fillRect(0, h, h, size - h, Qt::blue);
    p.fillRect(h, h, size - h, size - h, Qt::yellow);
    return image;
}

// A one-page PDF of the size in points, filled with the colour.
inline QByteArray pdf(double width, double height, const QColor& colour)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so the rectangle filled below matches the
    // page size.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
    QPainter p(&writer);
    p.fillRect(QRectF(0, 0, width, height), colour);
    // Completes the PDF before the bytes are returned; the painter's destructor would run too late
    // for that.
    p.end();
    return bytes;
}

// There is no bounds check: the four bytes from offset on must already exist.
inline void put32(QByteArray& bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// A clip-art container holding the two parts.
inline QByteArray container(const QByteArray& image, const QByteArray& mask)
{
    QByteArray bytes = HemeraContainer::signature();
    bytes.append(20, '\0');
    // The header has its full length by now, so its size is the offset at which the image starts.
    // For a header of H bytes and an image of 100, the fields from 12 on read H, 100, H + 100 and
    // the mask's length.
    put32(bytes, 12, quint32(bytes.size()));
    put32(bytes, 16, quint32(image.size()));
    put32(bytes, 20, quint32(bytes.size() + image.size()));
    put32(bytes, 24, quint32(mask.size()));
    return bytes + image + mask;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace PictureTestImages
