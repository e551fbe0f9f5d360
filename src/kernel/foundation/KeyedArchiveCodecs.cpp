/*
 * Converts single values to and from keyed-archive bytes. An encoder adds its value to a fresh
 * KeyedArchiver and passes the resulting uid to finish as the root; a decoder reads the bytes into
 * a KeyedUnarchiver, decodes the root uid and logs a failure. Colours take their own path, because
 * a null root is a valid answer for them and because both directions go through per-thread caches.
 * Bitmaps are written as TIFF before they are archived.
 */
#include "kernel/foundation/KeyedArchiveCodecs.h"

#include "kernel/foundation/KeyedArchiver.h"

#include <QBuffer>
#include <QDebug>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>

namespace {

void logFailure(const char* what, const QString& reason)
{
    qWarning().noquote() << QStringLiteral("Keyed-archive data of %1 not readable: %2")
                                .arg(QLatin1String(what), reason.isEmpty() ? QStringLiteral("malformed") : reason);
}

// Runs `decode` on the root uid and logs when either the reading or the decoding fails. The reader
// dies on return, so the decoded value must not refer to anything inside it.
template <class T, class Decode>
std::optional<T> decodeRoot(const QByteArray& data, const char* what, Decode decode)
{
    KeyedUnarchiver reader;
    if (!reader.read(data)) {
        logFailure(what, reader.failure());
        return std::nullopt;
    }
    std::optional<T> value = decode(reader, reader.rootUid());
    if (!value)
        logFailure(what, reader.failure());
    return value;
}

// Has three outcomes, which is why decodeRoot does not serve here: false for a failure, true with
// an empty `color` for the null object, and true with a colour. On failure `color` is left as it
// was.
bool decodeColor(const QByteArray& data, std::optional<QColor>* color)
{
    KeyedUnarchiver reader;
    if (!reader.read(data)) {
        logFailure("a colour", reader.failure());
        return false;
    }
    // Must come before decodeColor, so that an archived "no colour" is accepted without being
    // treated as a colour object.
    if (reader.isNull(reader.rootUid())) {
        color->reset();
        return true;
    }
    const std::optional<QColor> decoded = reader.decodeColor(reader.rootUid());
    if (!decoded) {
        logFailure("a colour", reader.failure());
        return false;
    }
    *color = decoded;
    return true;
}

// Documents use few colours many times: their archives are kept, per
// thread, while the caches are small.
constexpr qsizetype kColorCacheLimit = 256;

} // namespace

QByteArray keyedArchiveDataFromColor(const QColor* color)
{
    thread_local QHash<quint64, QByteArray> cache;
    const bool valid = color && color->isValid();
    // Every RGB colour is its 16-bit components; 0 stands for no colour.
    const quint64 key = valid ? color->toRgb().rgba64() + 1 : 0;
    const auto known = cache.constFind(key);
    if (known != cache.constEnd())
        return *known;
    KeyedArchiver archiver;
    const QByteArray data = archiver.finish(valid ? archiver.encodeColor(*color) : KeyedArchiver::nullUid);
    // Nothing is evicted: once the cache is full, further colours are simply archived anew on each
    // call.
    if (cache.size() < kColorCacheLimit)
        cache.insert(key, data);
    return data;
}

bool colorFromKeyedArchiveData(const QByteArray& data, std::optional<QColor>* color)
{
    // Keyed by the whole archive, and an empty optional is a valid entry, standing for the null
    // object.
    thread_local QHash<QByteArray, std::optional<QColor>> cache;
    std::optional<QColor> decoded;
    const auto known = cache.constFind(data);
    if (known != cache.constEnd()) {
        decoded = *known;
    } else {
        // Failures are not cached, so the same malformed data is decoded and logged again on the
        // next call.
        if (!decodeColor(data, &decoded))
            return false;
        if (cache.size() < kColorCacheLimit)
            cache.insert(data, decoded);
    }
    // The caller may pass null just to learn whether the data is a colour archive.
    if (color)
        *color = decoded;
    return true;
}

QByteArray keyedArchiveDataFromFont(const QFont& font)
{
    KeyedArchiver archiver;
    return archiver.finish(archiver.encodeFont(font));
}

std::optional<QFont> fontFromKeyedArchiveData(const QByteArray& data)
{
    return decodeRoot<QFont>(data, "a font", [](KeyedUnarchiver& r, quint64 uid) { return r.decodeFont(uid); });
}

QByteArray keyedArchiveDataFromAttributedString(const AttributedString& string)
{
    KeyedArchiver archiver;
    return archiver.finish(archiver.encodeAttributedString(string));
}

std::optional<AttributedString> attributedStringFromKeyedArchiveData(const QByteArray& data)
{
    return decodeRoot<AttributedString>(
        data, "a text", [](KeyedUnarchiver& r, quint64 uid) { return r.decodeAttributedString(uid); });
}

QByteArray keyedArchiveDataFromImageRepresentation(const QByteArray& tiff, const QSizeF& size)
{
    KeyedArchiver archiver;
    return archiver.finish(archiver.encodeImage(tiff, size));
}

QByteArray keyedArchiveDataFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(image)) {
        qWarning() << "Image not archived:" << writer.errorString();
        return {};
    }
    // Points at the image's resolution (72 dots per inch when it has none).
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 72.0;
    // An image 600 pixels wide at 300 dots per inch (11811 per metre) comes out about 144 points
    // wide. Each axis uses its own resolution.
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : 72.0;
    return keyedArchiveDataFromImageRepresentation(tiff, QSizeF(image.width() * 72.0 / dpiX, image.height() * 72.0 / dpiY));
}

std::optional<KeyedUnarchiver::Image> imageRepresentationFromKeyedArchiveData(const QByteArray& data)
{
    return decodeRoot<KeyedUnarchiver::Image>(
        data, "an image", [](KeyedUnarchiver& r, quint64 uid) { return r.decodeImage(uid); });
}

// Either step can fail and logs its own reason: the archive in decodeRoot, the bitmap here. The
// archived size in points is not carried over to the result.
QImage imageFromKeyedArchiveData(const QByteArray& data)
{
    const std::optional<KeyedUnarchiver::Image> image = imageRepresentationFromKeyedArchiveData(data);
    if (!image)
        return {};
    QBuffer buffer;
    buffer.setData(image->representation);
    buffer.open(QIODevice::ReadOnly);
    // No format is named, so the reader detects it from the bytes and is not tied to TIFF.
    QImageReader reader(&buffer);
    // This is a static setting of QImageReader, so it holds for other readers in the process too.
    // A bitmap that needs more memory fails to load and gives a null image.
    reader.setAllocationLimit(512); // megabytes
    QImage bitmap = reader.read();
    if (bitmap.isNull())
        qWarning() << "Archived image not readable:" << reader.errorString();
    return bitmap;
}
