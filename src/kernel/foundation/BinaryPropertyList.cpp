/*
 * Decodes a binary property list into a flat table of objects. The read starts at the 32-byte
 * trailer, which gives the widths of offsets and references, the object count, the top object and
 * the place of the offset table; each table entry then leads to one object, decoded by its marker
 * byte. Containers keep references as indices, which are checked against the count but not
 * followed. The new table replaces the old one only after the last object has passed, so lookups
 * see a complete list or none.
 */
#include "kernel/foundation/BinaryPropertyList.h"

#include <cstring>

namespace {

struct Reader {
    const unsigned char* bytes = nullptr;
    quint64 size = 0; // readable bytes (the objects and the offset table)

    // Subtracts instead of adding offset and count, whose sum could wrap around for huge values
    // taken from the data.
    bool has(quint64 offset, quint64 count) const { return offset <= size && count <= size - offset; }

    // Reads a big-endian number of 1 to 8 bytes, so 0x01 0x02 gives 258. On failure `value` is
    // left as it was.
    bool unsignedValue(quint64 offset, int width, quint64* value) const
    {
        if (width < 1 || width > 8 || !has(offset, quint64(width)))
            return false;
        quint64 v = 0;
        for (int i = 0; i < width; ++i)
            v = (v << 8) | bytes[offset + i];
        *value = v;
        return true;
    }
};

bool fail(QString* error, const char* reason)
{
    if (error)
        *error = QString::fromLatin1(reason);
    return false;
}

// The count of an object: the low nibble of the marker, or, for 15, the
// integer object that follows it. `offset` moves past what was read.
bool readCount(const Reader& r, quint64& offset, unsigned nibble, quint64* count)
{
    if (nibble != 0x0F) {
        *count = nibble;
        return true;
    }
    if (!r.has(offset, 1))
        return false;
    const unsigned marker = r.bytes[offset];
    if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
        return false;
    // The low nibble is the power of two of the width, at most 8 bytes. A string marker 0x5F
    // followed by 0x10 0x14 thus has the count 20, and its characters start after those three
    // bytes.
    const int width = 1 << (marker & 0x0F);
    if (!r.unsignedValue(offset + 1, width, count))
        return false;
    offset += 1 + width;
    return true;
}

bool readReferences(const Reader& r, quint64 offset, quint64 count, int referenceSize, std::vector<quint64>& out)
{
    // The division comes first so that the product cannot overflow and a false count cannot cause
    // a huge allocation. It needs a reference size above 0, which read() has checked.
    if (count > r.size / quint64(referenceSize) || !r.has(offset, count * referenceSize))
        return false;
    out.resize(count);
    for (quint64 i = 0; i < count; ++i)
        r.unsignedValue(offset + i * referenceSize, referenceSize, &out[i]);
    return true;
}

double realFromBits(quint64 bits, int width)
{
    if (width == 4) {
        const quint32 b = quint32(bits);
        float f;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&f, &b, sizeof f);
        return f;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

bool readObject(const Reader& r, quint64 offset, int referenceSize, BinaryPropertyList::Object& object)
{
    using Type = BinaryPropertyList::Type;
    if (!r.has(offset, 1))
        return false;
    const unsigned marker = r.bytes[offset];
    const unsigned high = marker >> 4;
    const unsigned low = marker & 0x0F;
    quint64 position = offset + 1;
    switch (high) {
    case 0x0:
        if (marker == 0x08 || marker == 0x09) {
            object.type = Type::Boolean;
            object.boolean = marker == 0x09;
            return true;
        }
        if (marker == 0x00 || marker == 0x0F) {
            object.type = Type::Null;
            return true;
        }
        return false;
    case 0x1: {
        if (low > 4)
            return false;
        const int width = 1 << low;
        quint64 v = 0;
        // 16-byte integers keep their low 8 bytes.
        if (!r.unsignedValue(position + (width == 16 ? 8 : 0), width == 16 ? 8 : width, &v))
            return false;
        object.type = Type::Integer;
        // Only 8-byte and 16-byte integers can come out negative: eight bytes of 0xFF give -1,
        // while a single 0xFF gives 255.
        object.integer = qint64(v);
        return true;
    }
    case 0x2: {
        if (low != 2 && low != 3)
            return false;
        const int width = 1 << low;
        quint64 bits = 0;
        if (!r.unsignedValue(position, width, &bits))
            return false;
        object.type = Type::Real;
        object.real = realFromBits(bits, width);
        return true;
    }
    case 0x3: {
        quint64 bits = 0;
        if (marker != 0x33 || !r.unsignedValue(position, 8, &bits))
            return false;
        object.type = Type::Date;
        object.real = realFromBits(bits, 8);
        return true;
    }
    case 0x4:
    case 0x5:
    case 0x6: {
        quint64 count = 0;
        if (!readCount(r, position, low, &count))
            return false;
        // Bounds the count before it is doubled for two-byte characters, so the doubling cannot
        // wrap.
        if (count > r.size)
            return false;
        const quint64 byteCount = high == 0x6 ? count * 2 : count;
        if (!r.has(position, byteCount))
            return false;
        const char* start = reinterpret_cast<const char*>(r.bytes + position);
        if (high == 0x4) {
            object.type = Type::Data;
            object.data = QByteArray(start, qsizetype(byteCount));
        } else if (high == 0x5) {
            object.type = Type::String;
            object.string = QString::fromLatin1(start, qsizetype(byteCount));
        } else {
            object.type = Type::String;
            object.string.resize(qsizetype(count));
            for (quint64 i = 0; i < count; ++i)
                object.string[qsizetype(i)] = QChar(ushort((r.bytes[position + 2 * i] << 8) | r.bytes[position + 2 * i + 1]));
        }
        return true;
    }
    case 0x8: {
        quint64 v = 0;
        // The nibble holds the width minus one. Widths above 8 are possible here, and
        // unsignedValue refuses them.
        if (!r.unsignedValue(position, int(low) + 1, &v))
            return false;
        object.type = Type::Uid;
        object.uid = v;
        return true;
    }
    case 0xA:
    case 0xC:
    case 0xD: {
        quint64 count = 0;
        if (!readCount(r, position, low, &count))
            return false;
        if (!readReferences(r, position, count, referenceSize, object.references))
            return false;
        if (high == 0xD) {
            object.type = Type::Dictionary;
            // All keys come first, then all values in the same order, so entry i pairs
            // references[i] with values[i]. The offset cannot overflow, as the keys were found to
            // fit.
            return readReferences(r, position + count * referenceSize, count, referenceSize, object.values);
        }
        object.type = high == 0xA ? Type::Array : Type::Set;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool BinaryPropertyList::looksLikeBinaryPropertyList(const QByteArray& bytes)
{
    return bytes.startsWith("bplist00");
}

bool BinaryPropertyList::read(const QByteArray& bytes, QString* error)
{
    // Emptied before any check, so a failed read leaves nothing of an earlier list.
    mObjects.clear();
    mTop = 0;
    if (bytes.size() > maximumSize)
        return fail(error, "too large");
    // 8 header bytes and 32 trailer bytes are the least that makes the trailer access below valid.
    if (bytes.size() < 8 + 32 || !looksLikeBinaryPropertyList(bytes))
        return fail(error, "not a binary property list");

    Reader r;
    r.bytes = reinterpret_cast<const unsigned char*>(bytes.constData());
    const quint64 total = quint64(bytes.size());
    const unsigned char* trailer = r.bytes + total - 32;
    const int offsetSize = trailer[6];
    const int referenceSize = trailer[7];
    Reader t {trailer, 32};
    quint64 count = 0, top = 0, tableOffset = 0;
    t.unsignedValue(8, 8, &count);
    t.unsignedValue(16, 8, &top);
    t.unsignedValue(24, 8, &tableOffset);
    if (offsetSize < 1 || offsetSize > 8 || referenceSize < 1 || referenceSize > 8)
        return fail(error, "bad trailer");
    // From here on the reader ends before the trailer. In a list of 100 bytes that leaves 68; a
    // table at 60 with one-byte offsets then has room for at most 8 objects.
    r.size = total - 32;
    if (count == 0 || top >= count || tableOffset < 8 || tableOffset >= r.size
        || count > (r.size - tableOffset) / quint64(offsetSize))
        return fail(error, "bad offset table");

    // Checked before the table is allocated, because an Object in memory is far larger than its
    // entry in the list.
    if (count > maximumObjects)
        return fail(error, "too many objects");

    // Objects may share bytes only in crafted lists; what they decode to
    // must not add up to more than the list itself holds.
    std::vector<Object> objects(count);
    // Objects must end before the offset table, so this reader stops there, while `r` is still
    // needed to read the table itself.
    Reader objectArea {r.bytes, tableOffset};
    quint64 budget = total;
    for (quint64 i = 0; i < count; ++i) {
        quint64 offset = 0;
        r.unsignedValue(tableOffset + i * offsetSize, offsetSize, &offset);
        Object& o = objects[i];
        if (offset < 8 || offset >= tableOffset || !readObject(objectArea, offset, referenceSize, o))
            return fail(error, "bad object");
        // One for the marker plus one per data byte, character and reference. Each takes at least
        // one byte in the list, so objects that share no bytes cannot use up the budget; a string
        // of 20 characters costs 21.
        const quint64 cost = 1 + quint64(o.data.size()) + quint64(o.string.size()) + o.references.size() + o.values.size();
        if (cost > budget)
            return fail(error, "objects overlap");
        budget -= cost;
        for (quint64 ref : objects[i].references)
            if (ref >= count)
                return fail(error, "reference out of range");
        for (quint64 ref : objects[i].values)
            if (ref >= count)
                return fail(error, "reference out of range");
    }
    mObjects = std::move(objects);
    mTop = top;
    return true;
}

const BinaryPropertyList::Object* BinaryPropertyList::object(quint64 reference) const
{
    return reference < mObjects.size() ? &mObjects[reference] : nullptr;
}

const BinaryPropertyList::Object* BinaryPropertyList::dictionaryValue(const Object& dictionary, const QString& key) const
{
    if (dictionary.type != Type::Dictionary)
        return nullptr;
    // A linear search in which the first matching key wins if there are duplicates. Keys that are
    // not strings are passed over.
    for (size_t i = 0; i < dictionary.references.size() && i < dictionary.values.size(); ++i) {
        const Object* k = object(dictionary.references[i]);
        if (k && k->type == Type::String && k->string == key)
            return object(dictionary.values[i]);
    }
    return nullptr;
}
