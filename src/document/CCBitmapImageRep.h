#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <array>
#include <memory>
#include <optional>

// A bitmap made off screen for export and printing: 8 bits per sample, 4
// samples per pixel, either RGB with alpha or device CMYK without alpha
// (colour model 1), and a size in points that need not follow from its
// pixels. Drawing always happens in RGB; a CMYK bitmap is the drawing laid
// over white paper, separated into inks row by row as its TIFF or JPEG form
// is written (Qt has no CMYK images). Both forms of both models are written
// through libtiff and libjpeg.
class CCBitmapImageRep {
public:
    // What an off-screen drawing starts on: nothing (transparent), or the
    // white of the paper, for forms that have no alpha (CMYK and JPEG): the
    // drawing is then laid over white in the same pass.
    enum class Ground { Transparent, White };

    // Whether a drawing of the pixels given can be made: each side from 1
    // to 32768 pixels, and at 4 bytes a pixel no more than 2 GiB.
    static bool fitsDrawingImage(double pixelsWide, double pixelsHigh);
    // The image every off-screen drawing starts with: premultiplied ARGB,
    // transparent, or opaque white RGB for the white ground, of the pixels
    // given (whole numbers); null when the size does not fit
    // (fitsDrawingImage) or the image cannot be made.
    static QImage newDrawingImage(double pixelsWide, double pixelsHigh, Ground ground = Ground::Transparent);

    // Null for a null image. The size in points starts as the pixels at 72
    // dots per inch. The image is kept as it is (no copy) when it already
    // has the form the colour model needs: premultiplied ARGB or opaque
    // for RGB, opaque for CMYK.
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
    using Inks = std::array<uchar, 4>;
    // The ink of the pixel (0 to 255 each of C, M, Y, K), separated from the
    // RGB form on asking; none for an RGB bitmap or a pixel outside.
    std::optional<Inks> cmykPixel(int x, int y) const;

    // TIFF data, LZW-compressed or uncompressed; empty when it failed.
    QByteArray TIFFRepresentation(bool lzwCompression) const;
    // JPEG data at the quality (0 to 1); the ground under transparent
    // pixels is white. Empty when it failed.
    QByteArray JPEGRepresentation(double quality) const;

private:
    double dotsPerInch(double pixels, double points) const;
    // The inks of row y (C, M, Y, K a pixel), 255 - ink each when inverted;
    // the RGB samples with alpha (premultiplied) for an RGB bitmap.
    void separatedRow(int y, uchar* out, bool inverted) const;
    void rgbaRow(int y, uchar* out) const;
    QByteArray libTIFF(bool lzwCompression) const;
    QByteArray libJPEG(int quality) const;

    QImage mImage;
    bool mCMYK = false;
    QSizeF mSize;
};
