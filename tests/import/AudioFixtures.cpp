// Hand-made audio files for the tag reader's tests.
#include "import/AudioFixtures.h"

#include <QBuffer>
#include <QStringEncoder>

namespace AudioFixtures {

// Builds tags, audio frames and MPEG-4 files as byte strings, from the smallest parts upwards. Two
// number writers supply the sizes, from which frames, tags and atoms are put together by plain
// concatenation, inner parts first because each size needs the finished content. Sizes can be
// overridden on purpose to produce damaged files while the data itself stays whole. Nothing is
// checked here: ids and atom names must have the length their format requires.
QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    // From the highest byte down: 257 in four bytes gives 00 00 01 01. Bits beyond the requested
    // bytes are dropped.
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// Puts seven bits in each of four bytes, so 257 = 2 * 128 + 1 becomes 00 00 02 01. Bits above the
// 28th are lost.
QByteArray synchsafe(quint32 value)
{
    QByteArray out;
    for (int i = 3; i >= 0; --i)
        out.append(char((value >> (7 * i)) & 0x7F));
    return out;
}

// No terminator is added; a test that wants one appends it, two zero bytes for UTF-16.
QByteArray textData(uchar encoding, const QString& text)
{
    QByteArray out(1, char(encoding));
    switch (encoding) {
    case 1: {
        // Encoding 1 carries a byte order mark from which the reader learns the order; encoding 2
        // has a fixed order and is written without one.
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        out += QByteArray(encoder.encode(text));
        break;
    }
    case 2: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        out += QByteArray(encoder.encode(text));
        break;
    }
    case 3:
        out += text.toUtf8();
        break;
    default:
        out += text.toLatin1();
    }
    return out;
}

QByteArray frame(int version, const char* id, const QByteArray& data, qint64 sizeOverride)
{
    const quint32 size = sizeOverride >= 0 ? quint32(sizeOverride) : quint32(data.size());
    // Version 2 has no flag bytes, so the data follows straight after the size.
    if (version == 2)
        return QByteArray(id, 3) + bigEndian(size, 3) + data;
    return QByteArray(id, 4) + (version == 4 ? synchsafe(size) : bigEndian(size)) + QByteArray(2, '\0') + data;
}

// The size leaves out the ten header bytes and is written with seven bits a byte in each version,
// unlike the frame sizes.
QByteArray id3v2(int version, const QByteArray& frames, uchar flags, qint64 declaredSize)
{
    const quint32 size = declaredSize >= 0 ? quint32(declaredSize) : quint32(frames.size());
    return QByteArray("ID3") + char(version) + char(0) + char(flags) + synchsafe(size) + frames;
}

QByteArray id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album, const QByteArray& year,
    uchar track, uchar genre)
{
    // Zero-filled first, so short fields are padded. Each replacement has the length of its text,
    // which keeps the tag at 128 bytes; a text over 30 bytes would run into the next field.
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, title.size(), title);
    tag.replace(33, artist.size(), artist);
    tag.replace(63, album.size(), album);
    tag.replace(93, year.size(), year);
    tag.replace(97, 7, "comment");
    // The zero left at byte 125 marks byte 126 as a track number and not as the end of the
    // comment.
    tag[126] = char(track);
    tag[127] = char(genre);
    return tag;
}

// Everything after the header is zero, so no second sync word appears further on.
QByteArray mpegAudio(const QByteArray& header, qsizetype length, qint64 xingFrames)
{
    QByteArray audio(length, '\0');
    audio.replace(0, header.size(), header);
    if (xingFrames >= 0) {
        // The two version bits of the second byte: 0xfb gives 3, MPEG-1, and 0xf3 gives 2, MPEG-2.
        const bool mpeg1 = ((uchar(header.at(1)) >> 3) & 3) == 3;
        const bool mono = (uchar(header.at(3)) >> 6) == 3;
        const int offset = mpeg1 ? (mono ? 21 : 36) : (mono ? 14 : 17);
        // Twelve bytes: the name, flags with only the frame-count bit set, and the count.
        audio.replace(offset, 12, QByteArray("Xing") + bigEndian(1) + bigEndian(quint32(xingFrames)));
    }
    return audio;
}

QByteArray pngBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Ends the description with a single zero byte. A UTF-16 description needs two, so the caller has
// to supply the other one.
QByteArray apicData(const QByteArray& picture, uchar encoding, const QByteArray& description)
{
    return QByteArray(1, char(encoding)) + QByteArray("image/png") + '\0' + char(3) + description + '\0' + picture;
}

// The size includes the eight bytes of size and name, so an empty body gives 8.
QByteArray atom(const char* name, const QByteArray& body)
{
    return bigEndian(quint32(8 + body.size())) + QByteArray(name, 4) + body;
}

QByteArray item(const QByteArray& type, const QByteArray& value, quint32 dataType)
{
    // 16 covers size, name, data type and four zero bytes. The value "Song" makes a data atom of
    // 20 bytes inside an item of 28.
    const QByteArray data = bigEndian(quint32(16 + value.size())) + "data" + bigEndian(dataType) + bigEndian(0) + value;
    return bigEndian(quint32(8 + data.size())) + type + data;
}

QByteArray mp4File(const char* sampleEntry, quint32 sampleRate, const QList<std::pair<quint32, quint32>>& timeToSample,
    const QList<QByteArray>& items)
{
    // The sample rate is a 16.16 fixed-point number, hence the shift; rates up to 65535 fit.
    QByteArray entry = QByteArray(6, '\0') + bigEndian(1, 2) + QByteArray(8, '\0') + bigEndian(2, 2) + bigEndian(16, 2)
        + QByteArray(4, '\0') + bigEndian(sampleRate << 16);
    QByteArray stsd = bigEndian(0) + bigEndian(1) + atom(sampleEntry, entry);
    QByteArray stts = bigEndian(0) + bigEndian(quint32(timeToSample.size()));
    for (const auto& [count, delta] : timeToSample)
        stts += bigEndian(count) + bigEndian(delta);
    const QByteArray stbl = atom("stbl", atom("stsd", stsd) + atom("stts", stts));
    const QByteArray moovTrack = atom("trak", atom("mdia", atom("minf", stbl)));
    QByteArray list;
    for (const QByteArray& i : items)
        list += i;
    // "meta" has four version and flag bytes before its child atoms, which is why a zero number
    // precedes "hdlr".
    const QByteArray meta = atom("meta", bigEndian(0) + atom("hdlr", QByteArray(25, '\0')) + atom("ilst", list));
    // The item list comes last in the file, so cutting bytes off the end damages the last item's
    // value first.
    return atom("ftyp", QByteArray("M4A ") + bigEndian(0)) + atom("moov", moovTrack + atom("udta", meta));
}

} // namespace AudioFixtures
