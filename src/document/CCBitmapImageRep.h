#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <memory>

// A bitmap made off screen for export and printing: 8 bits per sample, 4
// samples per pixel, either RGB with alpha or device CMYK without alpha
// (colour model 1), and a size in points that need not follow from its
// pixels. Drawing always happens in RGB; a CMYK bitmap is the drawing laid
// over white paper and separated into inks (Qt has no CMYK images, so its
// TIFF and JPEG forms are written through libtiff and libjpeg).
class CCBitmapImageRep {
public:
    // The image every off-screen drawing starts with: transparent, premultiplied
    // ARGB, of the pixels given (whole numbers); null for a side below 1 or
    // above 32768 pixels, or when it cannot be made.
    static QImage newDrawingImage(double pixelsWide, double pixelsHigh);

    // Null for a null image. The size in points starts as the pixels at 72
    // dots per inch.
    static std::unique_ptr<CCBitmapImageRep> fromImage(const QImage& drawing, int colorModel);

    int pixelsWide() const { return mImage.width(); }
    int pixelsHigh() const { return mImage.height(); }
    bool isCMYK() const { return mCMYK; }
    bool hasAlpha() const { return !mCMYK; }
    int samplesPerPixel() const { return 4; }
    int bitsPerPixel() const { return 32; }
    int bytesPerRow() const { return 4 * pixelsWide(); }
    QSizeF size() const { return mSize; }
    void setSize(QSizeF points) { mSize = points; }

    // The RGB form (for CMYK: the drawing over white).
    const QImage& image() const { return mImage; }
    // The ink of the pixel (0 to 255 each of C, M, Y, K); CMYK bitmaps only.
    const uchar* cmykPixel(int x, int y) const;

    // TIFF data, LZW-compressed or uncompressed; empty when it failed.
    QByteArray TIFFRepresentation(bool lzwCompression) const;
    // JPEG data at the quality (0 to 1); the ground under transparent
    // pixels is white. Empty when it failed.
    QByteArray JPEGRepresentation(double quality) const;

private:
    double dotsPerInch(double pixels, double points) const;
    // The image through Qt's writer of the format, with this bitmap's
    // resolution; a compression or quality below 0 is left as it is.
    QByteArray encoded(QImage image, const char* format, int compression, int quality) const;
    QByteArray cmykTIFF(bool lzwCompression) const;
    QByteArray cmykJPEG(int quality) const;

    QImage mImage;
    QByteArray mInks;
    bool mCMYK = false;
    QSizeF mSize;
};
