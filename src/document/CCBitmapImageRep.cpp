#include "document/CCBitmapImageRep.h"

#include "platform/DynamicLibrary.h"

#include <QDebug>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

namespace {

// A growable in-memory file for libtiff.
struct MemoryFile {
    QByteArray bytes;
    qint64 position = 0;
};

tmsize_t memoryRead(thandle_t, void*, tmsize_t)
{
    return 0;
}

tmsize_t memoryWrite(thandle_t handle, void* data, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const qint64 end = file->position + qint64(size);
    if (end > file->bytes.size())
        file->bytes.resize(end, '\0');
    std::memcpy(file->bytes.data() + file->position, data, size_t(size));
    file->position = end;
    return size;
}

toff_t memorySeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = file->position;
    else if (whence == SEEK_END)
        base = file->bytes.size();
    const qint64 position = base + qint64(offset);
    if (position < 0)
        return toff_t(-1);
    file->position = position;
    return toff_t(position);
}

int memoryClose(thandle_t)
{
    return 0;
}

toff_t memorySize(thandle_t handle)
{
    return toff_t(static_cast<MemoryFile*>(handle)->bytes.size());
}

int memoryMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void memoryUnmap(thandle_t, void*, toff_t) { }

QImage overWhite(const QImage& image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

// A TIFF rational: two unsigned 32-bit parts.
struct Rational {
    quint32 numerator = 72;
    quint32 denominator = 1;
};

// Wide enough for the exact fractions of resolutionFraction (GCC and Clang).
using Wide = unsigned __int128;

// The fraction n / d (both above 0) in lowest terms when its parts fit 32
// bits, else the closest fraction that does: the last convergent of its
// continued fraction within the limits.
Rational closestFraction(Wide n, Wide d)
{
    constexpr Wide limit = 0xFFFFFFFFu;
    // Convergents h / k, the last two of them.
    Wide h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    while (d != 0) {
        const Wide a = n / d;
        if (a > limit)
            break;
        const Wide h2 = a * h1 + h0;
        const Wide k2 = a * k1 + k0;
        if (h2 > limit || k2 > limit)
            break;
        h0 = h1;
        h1 = h2;
        k0 = k1;
        k1 = k2;
        const Wide rest = n - a * d;
        n = d;
        d = rest;
    }
    if (k1 == 0) // larger than any fraction can say
        return { quint32(limit), 1 };
    if (h1 == 0) // smaller than any fraction above 0 can say
        return { 1, quint32(limit) };
    return { quint32(h1), quint32(k1) };
}

// The resolution pixels · 72 / points in dots per inch as a rational,
// exact whenever it can be written (always for a whole number of points);
// 72 for a size that is not a finite number above 0.
Rational resolutionFraction(int pixels, double points)
{
    if (pixels < 1 || !std::isfinite(points) || points <= 0)
        return {};
    constexpr quint32 limit = 0xFFFFFFFFu;
    const double dpi = pixels * 72.0 / points;
    if (dpi >= limit)
        return { limit, 1 };
    if (dpi <= 1.0 / limit)
        return { 1, limit };
    // points = mantissa · 2^exponent exactly, the mantissa odd. Within the
    // range above the shifted parts stay below 2^120.
    int exponent = 0;
    const double fraction = std::frexp(points, &exponent);
    auto mantissa = static_cast<quint64>(std::ldexp(fraction, 53));
    exponent -= 53;
    while (mantissa % 2 == 0) {
        mantissa /= 2;
        ++exponent;
    }
    Wide n = Wide(pixels) * 72;
    Wide d = mantissa;
    if (exponent > 0)
        d <<= exponent;
    else
        n <<= -exponent;
    return closestFraction(n, d);
}

// Rewrites the resolution of the first image of TIFF data in place: both
// resolution rationals and the unit (inch). Every other byte stays as it
// is. False when the data holds no such tags or is malformed.
bool setTIFFResolution(QByteArray& tiff, Rational x, Rational y)
{
    const qsizetype size = tiff.size();
    if (size < 8)
        return false;
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return false;
    auto* bytes = reinterpret_cast<uchar*>(tiff.data());
    const auto read16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(bytes + at) : qFromBigEndian<quint16>(bytes + at);
    };
    const auto read32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(bytes + at) : qFromBigEndian<quint32>(bytes + at);
    };
    const auto write16 = [&](qsizetype at, quint16 v) {
        little ? qToLittleEndian(v, bytes + at) : qToBigEndian(v, bytes + at);
    };
    const auto write32 = [&](qsizetype at, quint32 v) {
        little ? qToLittleEndian(v, bytes + at) : qToBigEndian(v, bytes + at);
    };
    constexpr quint16 kMagic = 42, kXResolution = 282, kYResolution = 283, kResolutionUnit = 296;
    constexpr quint16 kShort = 3, kRational = 5, kInch = 2;
    constexpr qsizetype kEntrySize = 12;
    if (read16(2) != kMagic)
        return false;
    const qsizetype directory = read32(4);
    if (directory < 8 || directory > size - 2)
        return false;
    const qsizetype count = read16(directory);
    if (directory + 2 + count * kEntrySize > size)
        return false;
    int found = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype entry = directory + 2 + i * kEntrySize;
        const quint16 tag = read16(entry);
        const quint16 type = read16(entry + 2);
        if (read32(entry + 4) != 1)
            continue;
        if (tag == kResolutionUnit && type == kShort) {
            write16(entry + 8, kInch);
            ++found;
            continue;
        }
        if ((tag != kXResolution && tag != kYResolution) || type != kRational)
            continue;
        const qsizetype value = read32(entry + 8);
        if (value < 8 || value > size - 8)
            return false;
        const Rational r = tag == kXResolution ? x : y;
        write32(value, r.numerator);
        write32(value + 4, r.denominator);
        ++found;
    }
    return found == 3;
}

// n · 255 / rest for every rest from 1 to 255 and n up to rest, truncated:
// the three divisions per pixel of the grey component replacement.
const std::array<uchar, 256 * 256>& inkQuotients()
{
    static const auto table = [] {
        std::array<uchar, 256 * 256> t {};
        for (int rest = 1; rest < 256; ++rest)
            for (int n = 0; n <= rest; ++n)
                t[size_t(rest) * 256 + size_t(n)] = uchar(n * 255 / rest);
        return t;
    }();
    return table;
}

// The inks of an opaque pixel: cyan, magenta and yellow are what the
// colour lacks of white, and their common part goes to black (grey
// component replacement); 255 - ink each when inverted.
inline void separateInks(QRgb rgb, uchar* out, bool inverted)
{
    const int c = 255 - qRed(rgb);
    const int m = 255 - qGreen(rgb);
    const int ye = 255 - qBlue(rgb);
    const int k = std::min({ c, m, ye });
    const int rest = 255 - k;
    const uchar* q = inkQuotients().data() + size_t(rest) * 256;
    const uchar flip = inverted ? 255 : 0;
    out[0] = uchar(flip ^ (rest ? q[c - k] : 0));
    out[1] = uchar(flip ^ (rest ? q[m - k] : 0));
    out[2] = uchar(flip ^ (rest ? q[ye - k] : 0));
    out[3] = uchar(flip ^ k);
}

// libtiff's entry points, the library opened with the first TIFF written.
struct TiffLibrary {
    decltype(&TIFFClientOpen) clientOpen = nullptr;
    decltype(&TIFFSetField) setField = nullptr;
    decltype(&TIFFDefaultStripSize) defaultStripSize = nullptr;
    decltype(&TIFFWriteScanline) writeScanline = nullptr;
    decltype(&TIFFClose) close = nullptr;

    // Null entry points all when the library or one of them is missing.
    static const TiffLibrary& shared()
    {
        static const TiffLibrary library;
        return library;
    }

private:
    TiffLibrary()
    {
        static DynamicLibrary file({ QStringLiteral("libtiff.so.6"), QStringLiteral("libtiff.so") });
        clientOpen = file.function<decltype(clientOpen)>("TIFFClientOpen");
        setField = file.function<decltype(setField)>("TIFFSetField");
        defaultStripSize = file.function<decltype(defaultStripSize)>("TIFFDefaultStripSize");
        writeScanline = file.function<decltype(writeScanline)>("TIFFWriteScanline");
        close = file.function<decltype(close)>("TIFFClose");
        if (!setField || !defaultStripSize || !writeScanline || !close)
            clientOpen = nullptr;
    }
};

// libjpeg is linked, not opened at the first JPEG as libtiff is: it keeps
// thread-local data, and a library with thread-local data opened late has
// its blocks made per thread on demand, which the leak checker of the
// sanitizer builds cannot walk at exit; it is small and pulls in nothing
// else.
struct JpegErrorExit {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool done = false;
};

} // namespace

bool CCBitmapImageRep::fitsDrawingImage(double pixelsWide, double pixelsHigh)
{
    constexpr double maxSide = 32768;
    constexpr double maxBytes = 2147483648.0;
    return pixelsWide >= 1 && pixelsHigh >= 1 && pixelsWide <= maxSide && pixelsHigh <= maxSide
        && std::floor(pixelsWide) * std::floor(pixelsHigh) * 4 <= maxBytes;
}

QImage CCBitmapImageRep::newDrawingImage(double pixelsWide, double pixelsHigh, Ground ground)
{
    if (!fitsDrawingImage(pixelsWide, pixelsHigh))
        return {};
    const bool white = ground == Ground::White;
    QImage image(int(pixelsWide), int(pixelsHigh), white ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(white ? Qt::white : Qt::transparent);
    return image;
}

std::unique_ptr<CCBitmapImageRep> CCBitmapImageRep::fromImage(const QImage& drawing, int colorModel)
{
    if (drawing.isNull())
        return nullptr;
    auto rep = std::unique_ptr<CCBitmapImageRep>(new CCBitmapImageRep());
    rep->mCMYK = colorModel == 1;
    rep->mSize = QSizeF(drawing.width(), drawing.height());
    const bool opaque = drawing.format() == QImage::Format_RGB32;
    if (rep->mCMYK)
        rep->mImage = opaque ? drawing : overWhite(drawing);
    else if (opaque || drawing.format() == QImage::Format_ARGB32_Premultiplied)
        rep->mImage = drawing;
    else
        rep->mImage = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return rep;
}

std::optional<CCBitmapImageRep::Inks> CCBitmapImageRep::cmykPixel(int x, int y) const
{
    if (!mCMYK || x < 0 || y < 0 || x >= pixelsWide() || y >= pixelsHigh())
        return std::nullopt;
    const QRgb rgb = reinterpret_cast<const QRgb*>(mImage.constScanLine(y))[x];
    Inks inks;
    separateInks(rgb, inks.data(), false);
    return inks;
}

void CCBitmapImageRep::separatedRow(int y, uchar* out, bool inverted) const
{
    const QRgb* line = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
    // Runs of one colour (grounds, fills) are the common case: a pixel like
    // the one before it takes that one's inks.
    QRgb previous = 0;
    std::array<uchar, 4> inks {};
    for (int x = 0, w = pixelsWide(); x < w; ++x, out += 4) {
        if (x == 0 || line[x] != previous) {
            previous = line[x];
            separateInks(previous, inks.data(), inverted);
        }
        std::memcpy(out, inks.data(), inks.size());
    }
}

void CCBitmapImageRep::rgbaRow(int y, uchar* out) const
{
    const QRgb* line = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
    for (int x = 0, w = pixelsWide(); x < w; ++x, out += 4) {
        const QRgb p = line[x];
        out[0] = uchar(qRed(p));
        out[1] = uchar(qGreen(p));
        out[2] = uchar(qBlue(p));
        out[3] = uchar(qAlpha(p));
    }
}

double CCBitmapImageRep::dotsPerInch(double pixels, double points) const
{
    return points > 0 ? pixels * 72.0 / points : 72.0;
}

QByteArray CCBitmapImageRep::TIFFRepresentation(bool lzwCompression) const
{
    QByteArray tiff = libTIFF(lzwCompression);
    if (tiff.isEmpty())
        return {};
    // libtiff takes the resolution as a (rounded) number and chooses its
    // fraction itself; the exact fraction gives back the size in points.
    if (!setTIFFResolution(tiff, resolutionFraction(pixelsWide(), mSize.width()),
            resolutionFraction(pixelsHigh(), mSize.height()))) {
        qWarning().noquote() << "The resolution of the TIFF bitmap could not be set";
        return {};
    }
    return tiff;
}

QByteArray CCBitmapImageRep::libTIFF(bool lzwCompression) const
{
    const TiffLibrary& library = TiffLibrary::shared();
    if (!library.clientOpen) {
        qWarning().noquote() << "The bitmap could not be written as TIFF: libtiff is missing";
        return {};
    }
    MemoryFile file;
    TIFF* tiff = library.clientOpen(
        "bitmap", "w", &file, memoryRead, memoryWrite, memorySeek, memoryClose, memorySize, memoryMap, memoryUnmap);
    if (!tiff)
        return {};
    const int w = pixelsWide();
    const int h = pixelsHigh();
    library.setField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    library.setField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
    library.setField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    library.setField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(4));
    library.setField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    if (mCMYK) {
        library.setField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_SEPARATED));
        library.setField(tiff, TIFFTAG_INKSET, uint16_t(INKSET_CMYK));
    } else {
        // The samples are premultiplied: associated alpha.
        const uint16_t extra[1] = { EXTRASAMPLE_ASSOCALPHA };
        library.setField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_RGB));
        library.setField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
    }
    library.setField(tiff, TIFFTAG_COMPRESSION, uint16_t(lzwCompression ? COMPRESSION_LZW : COMPRESSION_NONE));
    library.setField(tiff, TIFFTAG_RESOLUTIONUNIT, uint16_t(RESUNIT_INCH));
    library.setField(tiff, TIFFTAG_XRESOLUTION, float(dotsPerInch(w, mSize.width())));
    library.setField(tiff, TIFFTAG_YRESOLUTION, float(dotsPerInch(h, mSize.height())));
    library.setField(tiff, TIFFTAG_ROWSPERSTRIP, library.defaultStripSize(tiff, uint32_t(-1)));
    bool ok = true;
    std::vector<uchar> row(static_cast<size_t>(bytesPerRow()));
    for (int y = 0; y < h && ok; ++y) {
        if (mCMYK)
            separatedRow(y, row.data(), false);
        else
            rgbaRow(y, row.data());
        ok = library.writeScanline(tiff, row.data(), uint32_t(y), 0) >= 0;
    }
    library.close(tiff);
    if (!ok) {
        qWarning().noquote() << "The bitmap could not be written as TIFF";
        return {};
    }
    return file.bytes;
}

QByteArray CCBitmapImageRep::JPEGRepresentation(double quality) const
{
    return libJPEG(std::clamp(int(std::lround(quality * 100.0)), 0, 100));
}

QByteArray CCBitmapImageRep::libJPEG(int quality) const
{
    jpeg_compress_struct info {};
    JpegErrorExit error;
    info.err = jpeg_std_error(&error.base);
    // An error jumps back here; libjpeg's default would end the program.
    error.base.error_exit = [](j_common_ptr common) {
        auto* e = reinterpret_cast<JpegErrorExit*>(common->err);
        (*common->err->output_message)(common);
        std::longjmp(e->jump, 1);
    };
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Everything with a destructor is made before the jump point.
    const int components = mCMYK ? 4 : 3;
    std::vector<JSAMPLE> row(size_t(pixelsWide()) * size_t(components));
    QByteArray result;
    if (setjmp(error.jump) == 0) {
        jpeg_CreateCompress(&info, JPEG_LIB_VERSION, sizeof(info));
        jpeg_mem_dest(&info, &out, &outSize);
        info.image_width = JDIMENSION(pixelsWide());
        info.image_height = JDIMENSION(pixelsHigh());
        info.input_components = components;
        info.in_color_space = mCMYK ? JCS_CMYK : JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        info.density_unit = 1; // dots per inch
        info.X_density = UINT16(std::lround(dotsPerInch(pixelsWide(), mSize.width())));
        info.Y_density = UINT16(std::lround(dotsPerInch(pixelsHigh(), mSize.height())));
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            const int y = int(info.next_scanline);
            if (mCMYK) {
                // An Adobe CMYK JPEG stores its inks inverted (0 is full ink).
                separatedRow(y, row.data(), true);
            } else {
                // Premultiplied samples over white: c + (255 - alpha).
                const QRgb* line = reinterpret_cast<const QRgb*>(mImage.constScanLine(y));
                JSAMPLE* to = row.data();
                for (int x = 0, w = pixelsWide(); x < w; ++x, to += 3) {
                    const QRgb p = line[x];
                    const int ground = 255 - qAlpha(p);
                    to[0] = JSAMPLE(std::min(255, qRed(p) + ground));
                    to[1] = JSAMPLE(std::min(255, qGreen(p) + ground));
                    to[2] = JSAMPLE(std::min(255, qBlue(p) + ground));
                }
            }
            JSAMPROW rows[1] = { row.data() };
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        error.done = true;
    }
    if (error.done)
        result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
    else
        qWarning().noquote() << "The bitmap could not be written as JPEG";
    jpeg_destroy_compress(&info);
    std::free(out);
    return result;
}
