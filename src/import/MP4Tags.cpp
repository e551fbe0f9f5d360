// The metadata of MPEG-4 audio files: the playing time of protected audio
// from its sample description and time-to-sample table, and the texts and
// pictures of the item list.
#include "import/AudioTagReader.h"

#include "import/ImportKeys.h"
#include "import/ImportTimeTexts.h"

#include <QByteArrayView>
#include <QDateTime>

namespace {

// The sample rate (16.16 fixed point) behind the "drms" name.
constexpr qsizetype kSampleRateOffset = 28;
// The entry count of "stts" and its first entry.
constexpr qsizetype kEntryCountOffset = 8;
constexpr qsizetype kEntriesOffset = 12;
constexpr qsizetype kEntrySize = 8;
// A "data" atom: its name, type and flags, locale, then the value; the
// value is the atom's size less 16 bytes (size, name, type, locale).
constexpr qsizetype kValueOffset = 12;
constexpr qsizetype kDataAtomHeader = 16;

struct TextItem {
    const char* type; // the four bytes of the item's name
    const char* key;
};

// The byte 0xA9 is written in octal (\251) so that no letter after it is
// read as a hexadecimal digit.
const TextItem kTextItems[] = {
    { "\251nam", ImportKeys::name },
    { "\251ART", ImportKeys::artist },
    { "\251alb", ImportKeys::album },
    { "\251cmt", ImportKeys::comment },
    { "\251gen", ImportKeys::genre },
};
constexpr char kDayItem[] = "\251day";

struct Bytes {
    const uchar* data;
    qsizetype length;

    qsizetype find(const char* name, qsizetype from) const
    {
        if (from >= length)
            return -1;
        return QByteArrayView(reinterpret_cast<const char*>(data), length).indexOf(QByteArrayView(name, 4), from);
    }
    bool has(qsizetype at, qsizetype count) const { return at >= 0 && count >= 0 && at <= length - count; }
    quint32 word(qsizetype at) const { return bigEndianFrom(data + at, 4); }
};

// The playing time of protected audio: the sum of the sample counts times
// their deltas over the sample rate; the empty text without a "drms" or
// "stts", or with a rate of 0.
QString protectedAudioTime(const Bytes& file)
{
    const qsizetype drms = file.find("drms", 0);
    const qsizetype stts = file.find("stts", 0);
    if (drms < 0 || stts < 0 || !file.has(drms + kSampleRateOffset, 4) || !file.has(stts + kEntryCountOffset, 4))
        return QLatin1String("");
    const quint64 sampleRate = file.word(drms + kSampleRateOffset) >> 16;
    if (sampleRate == 0)
        return QLatin1String("");
    // The entries end with the table's atom (whose size stands before its
    // name) and with the file.
    const qsizetype atomSize = stts >= 4 ? qsizetype(file.word(stts - 4)) : 0;
    const qsizetype tableEnd = qMin(file.length, stts - 4 + atomSize);
    const quint64 entries = file.word(stts + kEntryCountOffset);
    quint64 samples = 0;
    for (quint64 i = 0; i < entries; ++i) {
        const qsizetype entry = stts + kEntriesOffset + qsizetype(i) * kEntrySize;
        if (entry + kEntrySize > tableEnd)
            break;
        const quint64 product = quint64(file.word(entry)) * file.word(entry + 4);
        samples = product > std::numeric_limits<quint64>::max() - samples ? std::numeric_limits<quint64>::max()
                                                                          : samples + product;
    }
    return getSecondsString(qint64(samples / sampleRate));
}

QString yearOfDay(const QString& value)
{
    const QDateTime date = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
    return QString::number(date.isValid() ? date.date().year() : 0);
}

void readItem(const QByteArray& type, const uchar* value, qsizetype length, QVariantMap& record, QVariantList& pictures)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value), length);
    for (const TextItem& item : kTextItems) {
        if (type == item.type) {
            record.insert(QLatin1String(item.key), text);
            return;
        }
    }
    if (type == kDayItem) {
        record.insert(QLatin1String(ImportKeys::year), yearOfDay(text));
        return;
    }
    const QImage picture = pictureFromBytes(value, length);
    if (!picture.isNull())
        pictures.append(picture);
}

} // namespace

void parseMP4Tag(const uchar* data, qsizetype length, QVariantMap& record)
{
    const Bytes file { data, length };
    record.insert(QLatin1String(ImportKeys::totalTime), protectedAudioTime(file));

    const qsizetype meta = file.find("meta", 0);
    const qsizetype ilst = meta < 0 ? -1 : file.find("ilst", meta + 4);
    if (ilst < 0)
        return;
    QVariantList pictures;
    qsizetype from = ilst + 4;
    for (qsizetype at = file.find("data", from); at >= 0; at = file.find("data", from)) {
        from = at + 4;
        if (at < 8)
            continue;
        const QByteArray type(reinterpret_cast<const char*>(data + at - 8), 4);
        const qsizetype size = file.word(at - 4);
        const qsizetype valueStart = at + kValueOffset;
        if (size < kDataAtomHeader || valueStart > length)
            continue;
        const qsizetype valueLength = qMin(size - kDataAtomHeader, length - valueStart);
        readItem(type, data + valueStart, valueLength, record, pictures);
        from = valueStart + valueLength;
    }
    if (!pictures.isEmpty())
        record.insert(QLatin1String(ImportKeys::images), pictures);
}
