/*
 * Packs RTF text into a flat RTFD folder and gets it back out. Writing builds the whole wrapper in
 * memory, with the sizes of the entries placed before their contents. Reading walks the same
 * layout with a bounds-checked cursor: header, names, sizes, then the entries, where each size
 * says where the next entry starts. The two attributed string functions at the end put RTFWriter
 * and RTFReader on top of this byte layer and log a warning when reading fails.
 */
#include "kernel/foundation/RTFDCodec.h"

#include "kernel/foundation/RTFReader.h"
#include "kernel/foundation/RTFWriter.h"

#include <QDebug>

namespace {

constexpr quint32 kFileEntry = 1;
constexpr quint32 kFolderEntry = 3;
const char kTextFileName[] = "TXT.rtf";

// Shifts out the low byte first, so the result does not depend on the byte order of the machine: 3
// gives 03 00 00 00.
void appendWord(QByteArray& out, quint32 word)
{
    const char bytes[4] = {char(word & 0xFF), char((word >> 8) & 0xFF), char((word >> 16) & 0xFF), char(word >> 24)};
    out.append(bytes, 4);
}

void appendName(QByteArray& out, const QByteArray& name)
{
    appendWord(out, quint32(name.size()));
    out.append(name);
}

// The returned entry is 8 bytes longer than the contents, one word for the kind and one for the
// length. The size list of the folder counts these 8 bytes too.
QByteArray fileEntry(const QByteArray& contents)
{
    QByteArray entry;
    appendWord(entry, kFileEntry);
    appendWord(entry, quint32(contents.size()));
    entry.append(contents);
    return entry;
}

// Reads words and byte runs inside the data, failing once past its end.
struct Cursor {
    // A reference, so the byte array must outlive the cursor. `end` is kept apart from the size of
    // the data so that a cursor can be confined to one entry.
    const QByteArray& data;
    qsizetype offset = 0;
    qsizetype end = 0;
    // Once set, it stays set, and later reads give 0 or no bytes. Callers can therefore do several
    // reads in a row and test once.
    bool failed = false;

    quint32 word()
    {
        if (failed || end - offset < 4) {
            failed = true;
            return 0;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + offset);
        offset += 4;
        return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    }

    QByteArray bytes(quint32 count)
    {
        // Compared as unsigned 64-bit values, so a count near 4 GB is refused without wrapping
        // round. `offset` never passes `end`, so the difference is not negative.
        if (failed || quint64(end - offset) < count) {
            failed = true;
            return {};
        }
        const QByteArray out = data.mid(offset, qsizetype(count));
        offset += qsizetype(count);
        return out;
    }
};

} // namespace

QByteArray flatRTFDFromRTF(const QByteArray& rtf)
{
    // The listing of the folder's files: count, names, flags, and per file
    // modification time (none), permissions, kind (0, a file) and 0.
    QByteArray listing;
    appendWord(listing, 1);
    appendName(listing, kTextFileName);
    appendWord(listing, 0x10);
    appendWord(listing, 0);
    appendWord(listing, 0666);
    appendWord(listing, 0);
    appendWord(listing, 0);

    // Names and entries are matched by position, so both lists must keep the same order.
    const QList<QByteArray> names = {kTextFileName, "."};
    const QList<QByteArray> entries = {fileEntry(rtf), fileEntry(listing)};
    QByteArray out("rtfd");
    appendWord(out, 0);
    appendWord(out, kFolderEntry);
    appendWord(out, quint32(names.size()));
    for (const QByteArray& name : names)
        appendName(out, name);
    for (const QByteArray& entry : entries)
        appendWord(out, quint32(entry.size()));
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

std::optional<QByteArray> rtfFromFlatRTFD(const QByteArray& rtfd, QString* failure)
{
    auto fail = [failure](const char* reason) -> std::optional<QByteArray> {
        if (failure)
            *failure = QString::fromLatin1(reason);
        return std::nullopt;
    };
    if (!rtfd.startsWith("rtfd"))
        return fail("no RTFD data");
    Cursor c {rtfd, 4, rtfd.size()};
    // The words are read from left to right. Truncated data gives 0 for the kind, which is not a
    // folder, so it is refused here as well.
    if (c.word() != 0 || c.word() != kFolderEntry)
        return fail("no RTFD folder");
    // The count comes from the data and is checked before the loops use it: with 80 bytes left, at
    // most 10 entries are accepted.
    const quint32 count = c.word();
    // Every entry takes at least a name length and a size.
    if (c.failed || count > quint64(c.end - c.offset) / 8)
        return fail("bad entry count");
    QList<QByteArray> names;
    for (quint32 i = 0; i < count; ++i)
        names.append(c.bytes(c.word()));
    QList<quint32> sizes;
    for (quint32 i = 0; i < count; ++i)
        sizes.append(c.word());
    if (c.failed)
        return fail("truncated folder");
    // Every entry must lie inside the data, even those not needed.
    std::optional<QByteArray> text;
    for (quint32 i = 0; i < count; ++i) {
        if (quint64(c.end - c.offset) < sizes[i])
            return fail("entry larger than the data");
        // Taken from the size list, so the next entry is found whatever this one holds, including
        // bytes left over after its text.
        const qsizetype entryEnd = c.offset + qsizetype(sizes[i]);
        // With duplicate names the first entry wins. Its own cursor ends at the end of the entry,
        // so a wrong length inside it cannot reach into the next one.
        if (names[i] == kTextFileName && !text) {
            Cursor e {rtfd, c.offset, entryEnd};
            if (e.word() != kFileEntry)
                return fail("TXT.rtf is no file");
            quint32 length = e.word();
            if (length == 0x80000000u) {
                // A padded file: its length and the padding come next.
                length = e.word();
                // The inner call reads the size of the padding and the outer one steps over that
                // many bytes, which leaves the cursor at the contents.
                e.bytes(e.word());
            }
            text = e.bytes(length);
            if (e.failed)
                return fail("truncated TXT.rtf");
        }
        c.offset = entryEnd;
    }
    if (!text)
        return fail("no TXT.rtf");
    return text;
}

QByteArray rtfdDataFromAttributedString(const AttributedString& string)
{
    if (string.isEmpty())
        return {};
    return flatRTFDFromRTF(RTFWriter().write(string));
}

std::optional<AttributedString> attributedStringFromRTFDData(const QByteArray& rtfd)
{
    QString failure;
    const std::optional<QByteArray> rtf = rtfFromFlatRTFD(rtfd, &failure);
    if (!rtf) {
        qWarning().noquote() << QStringLiteral("RTFD data not readable: %1").arg(failure);
        return std::nullopt;
    }
    RTFReader reader;
    std::optional<AttributedString> text = reader.read(*rtf);
    if (!text)
        qWarning().noquote() << QStringLiteral("RTF text not readable: %1").arg(reader.failure());
    return text;
}
