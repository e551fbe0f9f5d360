// The frames of ID3v2 tags: version 2.2 (three-letter ids) and versions
// 2.3 and 2.4 (four-letter ids), and the readers of text, comment, genre
// and picture frames they share.
#include "import/AudioTagReader.h"

#include "import/ImportKeys.h"
#include "kernel/foundation/StringHelpers.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QStringDecoder>

namespace {

// Walks the frames of an ID3v2 tag and puts their contents into one record. parseID3FramesV20 and
// parseID3FramesV23 step through the bytes and hand each frame they cut out to parseFrameV20 or
// parseFrameV23, which look its id up in a table; handleFrame then picks the reader for the row's
// kind and stores the result. The readers take the text encoding, one of the values named here,
// from the first byte of the frame's data and answer unreadable data with nothing or a null image.
// Pictures collect in a list, while other values are held one to a key.
enum Encoding : uchar { Latin1 = 0, Utf16WithBom = 1, Utf16BigEndian = 2, Utf8 = 3 };

// Three id bytes and three size bytes.
constexpr qsizetype kV20HeaderSize = 6;
// Four id bytes, four size bytes and two flag bytes; the flags are stepped over unread.
constexpr qsizetype kV23HeaderSize = 10;
// Language (three letters) after the encoding byte of a comment.
constexpr qsizetype kCommentLanguageEnd = 4;
// Encoding, image format (three letters) and picture type of a PIC frame.
constexpr qsizetype kPicDescriptionStart = 5;
// Shared by the table and the second reading in parseID3FramesV23, so both mean the same frame.
constexpr char kAttachedPictureId[] = "APIC";

// What a frame fills.
enum class FrameKind { Text, Year, YearNumber, Genre, NumberPair, Comment, Picture };

// One table row: which id is read in which way into which record key. A NumberPair row must have a
// secondKey, because fillNumberPair uses it without a null check.
struct FrameEntry {
    const char* id;
    FrameKind kind;
    const char* key;
    const char* secondKey; // the total of a number pair
    int onlyVersion; // 0: every version
};

// Ids must be unique within a table, since findFrame stops at the first match.
const FrameEntry kFramesV20[] = {
    { "TT2", FrameKind::Text, ImportKeys::name, nullptr, 0 },
    { "TP1", FrameKind::Text, ImportKeys::artist, nullptr, 0 },
    { "TAL", FrameKind::Text, ImportKeys::album, nullptr, 0 },
    { "TCM", FrameKind::Text, ImportKeys::composer, nullptr, 0 },
    { "TBP", FrameKind::Text, ImportKeys::bpm, nullptr, 0 },
    { "TYE", FrameKind::Year, ImportKeys::year, nullptr, 0 },
    { "TCO", FrameKind::Genre, ImportKeys::genre, nullptr, 0 },
    { "TPA", FrameKind::NumberPair, ImportKeys::discNumber, ImportKeys::totalDiscs, 0 },
    { "TRK", FrameKind::NumberPair, ImportKeys::trackNumber, ImportKeys::totalTracks, 0 },
    { "COM", FrameKind::Comment, ImportKeys::comment, nullptr, 0 },
    { "PIC", FrameKind::Picture, ImportKeys::images, nullptr, 0 },
};

// TYER and TDRC fill the same year key but are bound to versions 3 and 4, so a tag gets its year
// from only one of them.
const FrameEntry kFramesV23[] = {
    { "TIT2", FrameKind::Text, ImportKeys::name, nullptr, 0 },
    { "TPE1", FrameKind::Text, ImportKeys::artist, nullptr, 0 },
    { "TALB", FrameKind::Text, ImportKeys::album, nullptr, 0 },
    { "TCOM", FrameKind::Text, ImportKeys::composer, nullptr, 0 },
    { "TBPM", FrameKind::Text, ImportKeys::bpm, nullptr, 0 },
    { "TYER", FrameKind::Year, ImportKeys::year, nullptr, 3 },
    { "TDRC", FrameKind::YearNumber, ImportKeys::year, nullptr, 4 },
    { "TCON", FrameKind::Genre, ImportKeys::genre, nullptr, 0 },
    { "TPOS", FrameKind::NumberPair, ImportKeys::discNumber, ImportKeys::totalDiscs, 0 },
    { "TRCK", FrameKind::NumberPair, ImportKeys::trackNumber, ImportKeys::totalTracks, 0 },
    { "COMM", FrameKind::Comment, ImportKeys::comment, nullptr, 0 },
    { kAttachedPictureId, FrameKind::Picture, ImportKeys::images, nullptr, 0 },
};

bool isUpper(uchar c)
{
    return c >= 'A' && c <= 'Z';
}

// Digits are allowed behind the first letter for ids such as TP1 or TPE2. Zero padding fails the
// test, which lets the frame walks step over it.
bool isUpperOrDigit(uchar c)
{
    return isUpper(c) || (c >= '0' && c <= '9');
}

// The bytes decoded in the ID3v2 encoding; nothing when they are not valid
// in it. UTF-16 without a byte-order mark is read little-endian; the marks
// that lead further values of a multi-value text are dropped.
std::optional<QString> decodeText(uchar encoding, const uchar* bytes, qsizetype length)
{
    const char* chars = reinterpret_cast<const char*>(bytes);
    if (encoding == Utf8) {
        // Stateless makes a sequence cut off at the end count as an error instead of being kept
        // for a next call.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // The conversion runs when the result becomes a QString, so hasError means something only
        // after this line.
        QString text = decoder.decode(QByteArrayView(chars, length));
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }
    // Any encoding byte other than 1, 2 or 3 is read as Latin-1, which cannot fail.
    if (encoding != Utf16WithBom && encoding != Utf16BigEndian)
        return QString::fromLatin1(chars, length);
    QStringConverter::Encoding utf16 = QStringConverter::Utf16BE;
    if (encoding == Utf16WithBom) {
        utf16 = QStringConverter::Utf16LE;
        if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
            utf16 = QStringConverter::Utf16BE;
    }
    // A lone last byte is half a terminator.
    QStringDecoder decoder(utf16, QStringConverter::Flag::Stateless);
    // Clearing the lowest bit rounds the length down to whole UTF-16 units, 7 bytes to 6; an odd
    // byte would otherwise make the stateless decoder report an error and lose the whole text.
    QString text = decoder.decode(QByteArrayView(chars, length & ~qsizetype(1)));
    if (decoder.hasError())
        return std::nullopt;
    text.remove(QChar(0xFEFF));
    return text;
}

// The offset behind the NUL that ends a text starting at `start` (one NUL
// byte for Latin-1 and UTF-8, two on a character boundary for UTF-16); the
// size when there is none.
qsizetype behindTerminator(const uchar* data, qsizetype size, qsizetype start, uchar encoding)
{
    // Steps of two from the start keep to character boundaries: in the big-endian bytes 01 00 00
    // 41 the two zeros belong to different characters and end nothing.
    if (encoding == Utf16WithBom || encoding == Utf16BigEndian) {
        for (qsizetype i = start; i + 1 < size; i += 2)
            if (data[i] == 0 && data[i + 1] == 0)
                return i + 2;
        return size;
    }
    for (qsizetype i = start; i < size; ++i)
        if (data[i] == 0)
            return i + 1;
    return size;
}

// The picture after a description starting at `descriptionStart`; a NUL
// right after the description's terminator is passed over too.
QImage pictureAfterDescription(const uchar* data, qsizetype size, qsizetype descriptionStart)
{
    // The size is checked before data[0], the frame's encoding byte, is read below.
    if (size < 1 || descriptionStart >= size)
        return QImage();
    qsizetype start = behindTerminator(data, size, descriptionStart, data[0]);
    if (start < size && data[start] == 0)
        ++start;
    // Without a terminator, start equals size, and the length of 0 gives a null image.
    return pictureFromBytes(data + start, size - start);
}

QString key(const char* name)
{
    return QLatin1String(name);
}

void appendPicture(const QImage& picture, QVariantMap& record)
{
    // A null picture must not enter the list: parseID3FramesV23 tells from the unchanged count
    // that a frame gave none.
    if (picture.isNull())
        return;
    // toList gives a copy, empty when the key is missing, so the longer list has to be inserted
    // again.
    QVariantList images = record.value(key(ImportKeys::images)).toList();
    images.append(picture);
    record.insert(key(ImportKeys::images), images);
}

// Splits "3/12" into "3" for the key and "12" for the second key; a plain "3" leaves the second an
// empty string. Undecodable text leaves both keys as they were.
void fillNumberPair(const std::optional<QString>& text, const FrameEntry& entry, QVariantMap& record)
{
    if (!text)
        return;
    const QStringList parts = text->split(QLatin1Char('/'));
    record.insert(key(entry.key), parts.value(0, QLatin1String("")));
    record.insert(key(entry.secondKey), parts.value(1, QLatin1String("")));
}

// Fills the record from one frame of a known id.
void handleFrame(const FrameEntry& entry, const uchar* data, qsizetype size, bool version22, QVariantMap& record)
{
    switch (entry.kind) {
    case FrameKind::Text:
        // Undecodable text is stored as an empty string, so the key exists once the frame has been
        // met.
        record.insert(key(entry.key), parseTextFrameV20(data, size).value_or(QLatin1String("")));
        break;
    case FrameKind::Year: {
        const std::optional<QString> text = parseTextFrameV20(data, size);
        // Unlike the text kind, an empty or undecodable year leaves the record untouched.
        if (text && !text->isEmpty())
            record.insert(key(entry.key), *text);
        break;
    }
    case FrameKind::YearNumber: {
        const std::optional<QString> text = parseTextFrameV20(data, size);
        // A timestamp is cut at its first hyphen: "2004-05-12" gives "2004".
        const QString first = text ? text->section(QLatin1Char('-'), 0, 0) : QString();
        if (!first.isEmpty())
            record.insert(key(entry.key), GetIntFromCFString(first));
        break;
    }
    case FrameKind::Genre:
        record.insert(
            key(entry.key), getGenresFromStringV20(parseTextFrameV20(data, size)).value_or(QLatin1String("")));
        break;
    case FrameKind::NumberPair:
        fillNumberPair(parseTextFrameV20(data, size), entry, record);
        break;
    case FrameKind::Comment:
        record.insert(key(entry.key), parseCommentFrameV20(data, size).value_or(QLatin1String("")));
        break;
    case FrameKind::Picture:
        // The two layouts differ before the description: PIC has a fixed-width image format, APIC
        // a MIME type ended by a NUL.
        appendPicture(version22 ? parseImageFrameV20(data, size) : parseImageFrameV23(data, size), record);
        break;
    }
}

// Finds the row for an id, or null when the id is unknown or its row belongs to another version.
// The pointer leads into a constant table and stays valid.
template <size_t N> const FrameEntry* findFrame(const FrameEntry (&table)[N], const QString& id, int version)
{
    for (const FrameEntry& entry : table)
        if (id == QLatin1String(entry.id))
            return entry.onlyVersion == 0 || entry.onlyVersion == version ? &entry : nullptr;
    return nullptr;
}

// Compared before and after a frame to learn whether it added a picture.
qsizetype pictureCount(const QVariantMap& record)
{
    return record.value(key(ImportKeys::images)).toList().size();
}

} // namespace

// Looks for frame ids byte by byte and jumps over the data of each frame found, whether or not its
// id is in the table. Each found frame moves the position on by at least the header, so a size of
// 0 cannot stall the loop.
void parseID3FramesV20(const uchar* frames, qsizetype length, QVariantMap& record)
{
    qsizetype p = 0;
    // Keeps all three id bytes inside the buffer; the length is signed, so a very short one simply
    // ends the loop.
    while (p < length - 2) {
        if (!(isUpper(frames[p]) && isUpperOrDigit(frames[p + 1]) && isUpperOrDigit(frames[p + 2]))) {
            ++p;
            continue;
        }
        // The id may fit while the size bytes behind it do not.
        if (p + kV20HeaderSize > length)
            break;
        const QString id = QString::fromLatin1(reinterpret_cast<const char*>(frames + p), 3);
        const qsizetype dataStart = p + kV20HeaderSize;
        // A size beyond the end is cut to what is left: 5000 written with 200 bytes remaining
        // gives 200, and the walk ends after this frame.
        const qsizetype size = qMin<qsizetype>(bigEndianFrom(frames + p + 3, 3), length - dataStart);
        parseFrameV20(frames + dataStart, size, id, record);
        p = dataStart + size;
    }
}

void parseFrameV20(const uchar* data, qsizetype size, const QString& id, QVariantMap& record)
{
    if (const FrameEntry* entry = findFrame(kFramesV20, id, 2))
        handleFrame(*entry, data, size, true, record);
}

// Same walk as parseID3FramesV20 with four-letter ids; the version decides how the size bytes are
// read and which year frame counts.
void parseID3FramesV23(const uchar* frames, qsizetype length, QVariantMap& record, int version)
{
    qsizetype p = 0;
    while (p < length - 4) {
        if (!(isUpper(frames[p]) && isUpperOrDigit(frames[p + 1]) && isUpperOrDigit(frames[p + 2])
                && isUpperOrDigit(frames[p + 3]))) {
            ++p;
            continue;
        }
        if (p + kV23HeaderSize > length)
            break;
        const QString id = QString::fromLatin1(reinterpret_cast<const char*>(frames + p), 4);
        const qsizetype dataStart = p + kV23HeaderSize;
        const qsizetype room = length - dataStart;
        // Version 2.4 uses seven bits of each size byte, version 2.3 all eight: 00 00 02 01 means
        // 257 in the first and 513 in the second.
        const quint32 written = version == 4 ? packedLengthFrom(frames + p + 4) : bigEndianFrom(frames + p + 4, 4);
        qsizetype size = qMin<qsizetype>(written, room);
        const qsizetype picturesBefore = pictureCount(record);
        parseFrameV23(frames + dataStart, size, id, record, version);
        // Some writers give a version-2.4 picture frame a plain 32-bit size:
        // when the frame gave no picture, it is read again with that size,
        // which is kept only when it gives one.
        if (version == 4 && id == QLatin1String(kAttachedPictureId) && pictureCount(record) == picturesBefore) {
            const qsizetype plain = qMin<qsizetype>(bigEndianFrom(frames + p + 4, 4), room);
            // Sizes below 128 read the same both ways, and two oversized ones are both cut to the
            // room; a second reading would then change nothing.
            if (plain != size) {
                parseFrameV23(frames + dataStart, plain, id, record, version);
                // Keeping the plain size moves the walk behind the whole picture, so that picture
                // bytes are not searched for frame ids.
                if (pictureCount(record) != picturesBefore)
                    size = plain;
            }
        }
        p = dataStart + size;
    }
}

void parseFrameV23(const uchar* data, qsizetype size, const QString& id, QVariantMap& record, int version)
{
    if (const FrameEntry* entry = findFrame(kFramesV23, id, version))
        handleFrame(*entry, data, size, false, record);
}

// Reads the text frames of all versions: the encoding byte, then the text. Nothing when the
// encoding byte is missing or the text does not decode.
std::optional<QString> parseTextFrameV20(const uchar* data, qsizetype size)
{
    if (size < 1)
        return std::nullopt;
    const std::optional<QString> text = decodeText(data[0], data + 1, size - 1);
    if (!text)
        return std::nullopt;
    // A single character whose first byte is not zero is returned untrimmed, even a space; a lone
    // NUL goes on to the trimming.
    if (text->size() == 1 && size > 1 && data[1] != 0)
        return text;
    return trimmedTagText(*text);
}

// Skips the language and the short description and decodes the rest, untrimmed. A frame without a
// description terminator gives an empty text.
std::optional<QString> parseCommentFrameV20(const uchar* data, qsizetype size)
{
    if (size < kCommentLanguageEnd)
        return std::nullopt;
    const qsizetype textStart = behindTerminator(data, size, kCommentLanguageEnd, data[0]);
    // The text's own first bytes are checked for a byte-order mark, independently of the
    // description's.
    return decodeText(data[0], data + textStart, size - textStart);
}

QImage parseImageFrameV20(const uchar* data, qsizetype size)
{
    return pictureAfterDescription(data, size, kPicDescriptionStart);
}

// Finds the description behind the variable-length MIME type and leaves the rest to
// pictureAfterDescription.
QImage parseImageFrameV23(const uchar* data, qsizetype size)
{
    if (size < 2)
        return QImage();
    // The MIME type ends at its NUL, searched up to the second-last byte;
    // the picture type follows.
    qsizetype mimeEnd = 1;
    while (mimeEnd < size - 1 && data[mimeEnd] != 0)
        ++mimeEnd;
    // Passes the NUL and the picture type byte: "image/png" fills offsets 1 to 9, its NUL is at
    // 10, the type at 11 and the description starts at 12. If no NUL was found, the offset lies
    // past the end and the result is a null image.
    return pictureAfterDescription(data, size, mimeEnd + 2);
}

// Splits a multi-value text at its NULs and joins the genres with slashes, plain names first:
// "Rock", "(17)", "Pop" become "Rock/Pop/" and the name of genre 17.
std::optional<QString> getGenresFromStringV20(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QStringList plain;
    QStringList referenced;
    // In UTF-8 a zero byte occurs only as the NUL character, so splitting the bytes cannot cut a
    // character.
    const QByteArray bytes = text->toUtf8();
    for (const QByteArray& value : bytes.split('\0')) {
        if (value.isEmpty())
            continue;
        if (value.startsWith('(')) {
            qint64 number = 0;
            // The limit on the number stops long digit runs before they overflow; it never exceeds
            // 9999999.
            for (qsizetype i = 1; i < value.size() && value.at(i) >= '0' && value.at(i) <= '9' && number < 1000000; ++i)
                number = number * 10 + (value.at(i) - '0');
            referenced.append(genreName(number));
        } else {
            plain.append(QString::fromUtf8(value));
        }
    }
    if (plain.isEmpty() && referenced.isEmpty())
        return std::nullopt;
    return (plain + referenced).join(QLatin1Char('/'));
}

// Decodes an image whose format the reader detects from the data itself; the format named in the
// frame is not consulted. Empty or undecodable data gives a null image.
QImage pictureFromBytes(const uchar* bytes, qsizetype length)
{
    if (length <= 0)
        return QImage();
    // The array refers to the caller's bytes without copying them, so they must stay in place
    // until the read below is done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), length);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return QImage();
    QImage picture(decoded.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialized pixels, which would show through transparent parts of the
    // picture.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, decoded);
    // Painting must be finished before the image is handed out.
    painter.end();
    return picture;
}
