/*
 * Converts between property-list bytes and Qt variants by way of the archive tree. Reading goes
 * from file to bytes to archive tree to variant map; writing builds the tree from the map, turns
 * it into XML and saves that. Two pairs of mutually recursive functions walk the trees, each
 * counting the depth so that the recursion stays bounded.
 */
#include "kernel/foundation/PropertyList.h"

#include "kernel/foundation/PropertyListIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Property lists of the user's settings and the bundle are small; anything
// beyond this is not one of ours.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

QVariant toVariant(const ArchiveValue& value, int depth);

// The depth is that of the dictionary itself; its values are one deeper.
QVariantMap toVariantMap(const ArchiveDictionary& dictionary, int depth)
{
    QVariantMap map;
    for (const auto& [key, value] : dictionary)
        map.insert(key, toVariant(value, depth + 1));
    return map;
}

QVariant toVariant(const ArchiveValue& value, int depth)
{
    // A value nested too deep becomes an invalid variant, and the rest of the tree is still
    // converted.
    if (depth > maximumArchiveDepth)
        return {};
    switch (value.type()) {
    case ArchiveValue::Type::String:
        return value.toString();
    case ArchiveValue::Type::Data:
        return value.toData();
    case ArchiveValue::Type::Integer:
        return value.toInteger();
    case ArchiveValue::Type::Real:
        return value.toReal();
    case ArchiveValue::Type::Boolean:
        return value.toBoolean();
    case ArchiveValue::Type::Dictionary:
        return value.toDictionary() ? toVariantMap(*value.toDictionary(), depth) : QVariantMap();
    case ArchiveValue::Type::Array: {
        QVariantList list;
        if (const ArchiveArrayRef array = value.toArray())
            for (const ArchiveValue& item : *array)
                list.append(toVariant(item, depth + 1));
        return list;
    }
    case ArchiveValue::Type::None:
        break;
    }
    return {};
}

ArchiveValue fromVariant(const QVariant& value, int depth);

ArchiveDictionaryRef fromVariantMap(const QVariantMap& map, int depth)
{
    auto dictionary = std::make_shared<ArchiveDictionary>();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        (*dictionary)[it.key()] = fromVariant(it.value(), depth + 1);
    return dictionary;
}

ArchiveValue fromVariant(const QVariant& value, int depth)
{
    // Here the cut-off gives an empty string.
    if (depth > maximumArchiveDepth)
        return ArchiveValue::string(QString());
    switch (value.typeId()) {
    case QMetaType::Bool:
        return ArchiveValue::boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ArchiveValue::integer(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return ArchiveValue::real(value.toDouble());
    case QMetaType::QByteArray:
        return ArchiveValue::data(value.toByteArray());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        auto array = std::make_shared<ArchiveArray>();
        for (const QVariant& item : value.toList())
            array->push_back(fromVariant(item, depth + 1));
        return ArchiveValue::array(array);
    }
    case QMetaType::QVariantMap:
        return ArchiveValue::dictionary(fromVariantMap(value.toMap(), depth));
    // Types without a case of their own are stored as their text. An invalid variant has none, so
    // it is written as an empty string.
    default:
        return ArchiveValue::string(value.toString());
    }
}

} // namespace

bool readPropertyListFile(const QString& path, QVariantMap* out)
{
    QFile file(path);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return false;
    return readPropertyListData(file.readAll(), out);
}

bool readPropertyListData(const QByteArray& bytes, QVariantMap* out)
{
    // The limit is tested again because callers may pass bytes that came from no file.
    if (bytes.isEmpty() || bytes.size() > kMaxFileSize)
        return false;
    // The archive's reader is bounded in depth and size, unlike libplist's
    // own parsers, so a damaged file cannot exhaust the stack.
    const ArchiveDictionaryRef root = archiveFromPropertyList(bytes);
    if (!root)
        return false;
    // The result is assigned only after the whole list was read, which keeps the caller's map
    // intact on failure. A null pointer just tests whether the bytes are readable.
    if (out)
        *out = toVariantMap(*root, 0);
    return true;
}

QByteArray propertyListXml(const QVariantMap& dictionary)
{
    return xmlPropertyListFromArchive(*fromVariantMap(dictionary, 0));
}

bool writePropertyListFile(const QString& path, const QVariantMap& dictionary)
{
    const QByteArray text = propertyListXml(dictionary);
    // The text is empty when the dictionary is nested too deep for the writer; leaving here keeps
    // the old file.
    if (text.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write, as on a full disk, must not replace the old file.
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
