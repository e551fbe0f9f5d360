/*
 * Splits a container into its image and mask by reading four header fields and copying the ranges
 * they name; parse checks the length first because the field reader does no bounds check of its
 * own.
 */
#include "kernel/foundation/HemeraContainer.h"

namespace {

// The last field starts at 24 and takes 4 bytes.
constexpr qint64 kHeaderLength = 28;

quint32 readLittleEndian32(const QByteArray& data, qint64 offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData()) + offset;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

QByteArray partOf(const QByteArray& file, quint32 offset, quint32 length)
{
    const qint64 start = offset;
    // In 64 bits the sum of two 32-bit values cannot wrap round and slip under the file size.
    const qint64 end = start + qint64(length);
    if (length == 0 || end > qint64(file.size()))
        return {};
    return file.mid(qsizetype(start), qsizetype(length));
}

} // namespace

const QByteArray& HemeraContainer::signature()
{
    static const QByteArray bytes("\x89\x48\x50\x49\x0D\x0A\x1A\x0A", 8);
    return bytes;
}

std::optional<HemeraContainer::Parts> HemeraContainer::parse(const QByteArray& file)
{
    if (qint64(file.size()) < kHeaderLength || !file.startsWith(signature()))
        return std::nullopt;
    Parts parts;
    parts.image = partOf(file, readLittleEndian32(file, 12), readLittleEndian32(file, 16));
    parts.mask = partOf(file, readLittleEndian32(file, 20), readLittleEndian32(file, 24));
    return parts;
}
