#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

// The image a picture holds: a bitmap, or a PDF page that stays vector
// data (EPS pictures are turned into PDF when they are read). Its size is
// in points. Images are shared: pictures, masks, catalogs and the name
// registry hold the same object.
//
// Name registry: an image may carry one name in the process-wide registry
// (setName); imageNamed finds it again. The registry holds no reference, so
// a name finds an image only while something still uses it, and an image
// that goes away takes its name with it.
class PictureImage : public std::enable_shared_from_this<PictureImage> {
public:
    enum class Kind { Bitmap, Pdf };
    // Larger picture files than this are not read.
    static constexpr qint64 maximumFileSize = qint64(512) * 1024 * 1024;

    ~PictureImage();
    PictureImage(const PictureImage&) = delete;
    PictureImage& operator=(const PictureImage&) = delete;

    // A bitmap image; the size in points defaults to one point per pixel.
    // Null for a null bitmap.
    static std::shared_ptr<PictureImage> fromBitmap(const QImage& bitmap, QSizeF size = {});
    // The first page of a PDF document; null when the PDF library cannot
    // read it.
    static std::shared_ptr<PictureImage> fromPdfData(const QByteArray& pdf);
    // Image file bytes in any form the decoders know: PDF, EPS/PostScript
    // (converted to PDF), or any bitmap QImageReader reads. Null otherwise.
    static std::shared_ptr<PictureImage> fromData(const QByteArray& data);
    // The file's bytes through fromData; null when it cannot be read.
    static std::shared_ptr<PictureImage> fromFile(const QString& path);

    // The image registered under the name, or null.
    static std::shared_ptr<PictureImage> imageNamed(const QString& name);

    Kind kind() const { return mKind; }
    bool isBitmap() const { return mKind == Kind::Bitmap; }
    // Width and height above 0.
    bool isValid() const;
    QSizeF size() const { return mSize; }
    // The bitmap's pixel size; for a PDF image its size in points.
    QSize pixelSize() const;
    // The bitmap in the form it was decoded in; null for a PDF image.
    const QImage& bitmap() const { return mBitmap; }
    // Replaces the bitmap of a bitmap image, the object and its size in
    // points staying the same (the mask conversion); nothing for a null
    // bitmap or a PDF image.
    void replaceBitmap(const QImage& bitmap);
    // The PDF bytes of a PDF image; empty for a bitmap.
    const QByteArray& pdfData() const { return mPdf; }

    // Registers the image under the name (replacing what the name found
    // before); an empty name only removes this image's name.
    void setName(const QString& name);
    const QString& name() const { return mName; }

    // True unless the painter draws into a PDF, a print job or a recording
    // (the output that keeps vectors).
    static bool drawsToScreen(const QPainter* painter);

    // Draws the whole image upright into the rectangle of a y-down painter.
    void draw(QPainter* painter, const QRectF& target) const;
    // The image rendered into a transparent bitmap of the pixel size.
    QImage rendered(QSize pixels) const;
    // The bitmap as TIFF data, LZW-compressed unless plain; for a PDF image
    // its rendering at one pixel per point.
    QByteArray tiffData(bool plain) const;

private:
    PictureImage() = default;
    struct PdfPage;

    Kind mKind = Kind::Bitmap;
    QSizeF mSize;
    QImage mBitmap;
    QByteArray mPdf;
    std::unique_ptr<PdfPage> mPage;
    QString mName;
};
