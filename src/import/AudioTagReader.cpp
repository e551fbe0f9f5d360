// The audio tag reader's entry: reading the file, finding its tag, the
// ID3v1 tag and the helpers the frame readers share.
#include "import/AudioTagReader.h"

#include "import/ImportKeys.h"
#include "kernel/foundation/StringHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The header holds "ID3", the version in byte 3, the flags in byte 5 and the packed tag size in
// bytes 6 to 9. That size does not count these ten bytes.
constexpr qsizetype kID3v2HeaderSize = 10;
constexpr uchar kExtendedHeaderFlag = 0x40;
constexpr qsizetype kID3v1Size = 128;
// One more than 0x0FFFFFFF, the largest number that four groups of seven bits can hold.
constexpr quint32 kPackedLengthLimit = 0x10000000;

bool startsWith(const uchar* bytes, qsizetype length, const char* text)
{
    // The length is compared first, so `memcmp` never reads past the given bytes.
    const qsizetype n = qsizetype(qstrlen(text));
    return length >= n && memcmp(bytes, text, size_t(n)) == 0;
}

// The ID3v2 tag at the file's start: its frames and the audio behind it.
void readID3v2(const uchar* file, qsizetype length, QVariantMap& record)
{
    // The caller has made sure of ten bytes, so the version, flags and size can be read without
    // further checks.
    const int version = file[3];
    const qsizetype tagSize = packedLengthFrom(file + 6);
    qsizetype extendedSize = 0;
    const bool hasExtendedHeader = (version == 3 || version == 4) && (file[5] & kExtendedHeaderFlag);
    // When the file ends before the four size bytes, `tagSize + 1` stands in for the size: it is
    // larger than the tag and so leads to the return for a tag without frames.
    if (hasExtendedHeader)
        extendedSize = length >= kID3v2HeaderSize + 4 ? packedLengthFrom(file + kID3v2HeaderSize) : tagSize + 1;

    // The audio is measured before the returns below, so bit rate and playing time are recorded
    // even when the tag yields no frames.
    const qsizetype audioStart = kID3v2HeaderSize + tagSize;
    if (audioStart < length)
        fillBitRateAndDuration(file + audioStart, length - audioStart, record);

    // An extended header larger than the tag leaves no frames.
    if (extendedSize > tagSize)
        return;
    const qsizetype framesStart = kID3v2HeaderSize + extendedSize;
    if (framesStart >= length)
        return;
    // Cuts the frames at the end of the file. With a tag size of 2000, an extended size of 10 and
    // a file of 1500 bytes, the frames start at 20 and min(1990, 1480) leaves 1480 bytes.
    const qsizetype framesLength = qMin(tagSize - extendedSize, length - framesStart);
    // Versions below 2 are read like 2; versions above 4 give no frames, only the audio values.
    if (version <= 2)
        parseID3FramesV20(file + framesStart, framesLength, record);
    else if (version <= 4)
        parseID3FramesV23(file + framesStart, framesLength, record, version);
}

// The position is the genre number written in files (0 is "Blues", 17 is "Rock"), so entries must
// not be moved, removed or inserted in between.
const char* const kGenres[] = { "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop",
    "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop", "Vocal",
    "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel",
    "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes", "Trailer", "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz",
    "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing",
    "Fast Fusion", "Bebob", "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock",
    "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove",
    "Satire", "Slow Jam", "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle",
    "Duet", "Punk Rock", "Drum Solo", "A capella", "Euro-House", "Dance Hall" };

bool isTrimmed(QChar c)
{
    return c == QChar(0) || c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}

} // namespace

QVariantMap getDataFromID3Tag(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariantMap();
    if (file.size() > maximumAudioFileSize) {
        qWarning("Audio file '%s' is larger than %lld bytes; not read", qPrintable(path), maximumAudioFileSize);
        return QVariantMap();
    }
    // Read by the size found (a limit given to `read` would be allocated
    // whole first); a file that grew meanwhile is checked again.
    const QByteArray bytes = file.readAll();
    if (bytes.size() > maximumAudioFileSize) {
        qWarning("Audio file '%s' is larger than %lld bytes; not read", qPrintable(path), maximumAudioFileSize);
        return QVariantMap();
    }
    return getDataFromID3TagBytes(bytes, path);
}

QVariantMap getDataFromID3TagBytes(const QByteArray& bytes, const QString& path)
{
    QVariantMap record;
    // Stored before any check, so bytes too short or without a known tag still give a record with
    // the path.
    record.insert(QLatin1String(ImportKeys::path), path);
    const auto* file = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype length = bytes.size();
    // Ten bytes also cover the comparison of bytes 4 to 7 with "ftyp" below.
    if (length < kID3v2HeaderSize)
        return record;
    // The order decides for files with several tags: an ID3v2 tag at the start wins, and an ID3v1
    // tag at the end is then not read.
    if (startsWith(file, length, "ID3")) {
        readID3v2(file, length, record);
    } else if (memcmp(file + 4, "ftyp", 4) == 0) {
        parseMP4Tag(file, length, record);
    } else if (length >= kID3v1Size && startsWith(file + length - kID3v1Size, kID3v1Size, "TAG")) {
        // The last 128 bytes are the tag and must not count as audio, or the playing time would be
        // too long.
        fillBitRateAndDuration(file, length - kID3v1Size, record);
        parseID3FramesV10(file + length - kID3v1Size, kID3v1Size, record);
    }
    return record;
}

void parseID3FramesV10(const uchar* tag, qsizetype length, QVariantMap& record)
{
    if (length < kID3v1Size)
        return;
    // Fixed fields: name from byte 3, artist from 33, album from 63, year from 93, comment from
    // 97, track number in 126 and genre in 127. The comment is read for 28 bytes, not 30, because
    // version 1.1 uses its last two for a zero and the track number.
    record.insert(QLatin1String(ImportKeys::name), getString(tag + 3, 30));
    record.insert(QLatin1String(ImportKeys::artist), getString(tag + 33, 30));
    record.insert(QLatin1String(ImportKeys::album), getString(tag + 63, 30));
    record.insert(QLatin1String(ImportKeys::comment), getString(tag + 97, 28));
    const QString year = getString(tag + 93, 4);
    // A year that reads as 0, such as a blank field, gets no entry at all, unlike the other
    // fields.
    if (GetIntFromCFString(year) != 0)
        record.insert(QLatin1String(ImportKeys::year), year);
    record.insert(QLatin1String(ImportKeys::genre), genreName(tag[127]));
    record.insert(QLatin1String(ImportKeys::trackNumber), QString::asprintf("%d", tag[126]));
    // The tag has no room for these values; the keys are still set, to empty texts.
    for (const char* key : { ImportKeys::composer, ImportKeys::bpm, ImportKeys::discNumber, ImportKeys::totalDiscs,
             ImportKeys::totalTracks })
        record.insert(QLatin1String(key), QLatin1String(""));
}

QString getString(const uchar* bytes, qsizetype maximum)
{
    qsizetype n = 0;
    // A field filled to its last byte has no NUL, so `maximum` is what keeps a 30-letter name from
    // running into the artist.
    while (n < maximum && bytes[n] != 0)
        ++n;
    return trimmedTagText(QString::fromLatin1(reinterpret_cast<const char*>(bytes), n));
}

QString trimmedTagText(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(text.at(start)))
        ++start;
    // `end` stops at `start`, so a text of nothing but blanks gives an empty text.
    while (end > start && isTrimmed(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

quint32 bigEndianFrom(const uchar* bytes, int count)
{
    quint32 value = 0;
    // The bytes 00 01 02 give 1 * 256 + 2 = 258. With more than four bytes the first ones would be
    // shifted out.
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

quint32 packedLengthFrom(const uchar* four)
{
    quint32 value = 0;
    // The bytes 00 00 02 01 give 2 * 128 + 1 = 257. The top bit is not masked off, so four bytes
    // of FF would add up to 538984575; the limit below cuts such values.
    for (int i = 0; i < 4; ++i)
        value = (value << 7) + four[i];
    return qMin(value, kPackedLengthLimit);
}

const QStringList& genres()
{
    // Built once, on the first call; C++ makes this initialization safe across threads.
    static const QStringList list = [] {
        QStringList names;
        for (const char* name : kGenres)
            names.append(QString::fromLatin1(name));
        return names;
    }();
    return list;
}

QString genreName(qint64 number)
{
    const QStringList& names = genres();
    // A byte of 255, often written for no genre, lies outside the list and so becomes "Other".
    if (number >= 0 && number < names.size())
        return names.at(number);
    return QStringLiteral("Other");
}
