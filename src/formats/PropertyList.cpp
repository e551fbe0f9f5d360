/*
 * Reads and writes property-list files as QVariantMap trees by way of libplist. Reading parses the
 * bytes into a node tree, which toVariant copies recursively into Qt values; writing builds a tree
 * with fromVariant, turns it into XML and replaces the file in one step. Each tree is freed by the
 * function that made its root, so no libplist node leaves this code.
 */
#include "PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <plist/plist.h>

#include <cstdlib>

namespace {

// Property lists of the user's settings are small; anything beyond these is
// not one of ours.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// The root has depth 0, so a value at depth 64 is still converted. One level deeper the reader
// gives an invalid value and the writer an empty string, which bounds the recursion.
constexpr int kMaxDepth = 64;

QVariant toVariant(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t v = 0;
        plist_get_bool_val(node, &v);
        return bool(v);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        // Negative numbers rely on this cast: fromVariant stores -1 as its unsigned 64-bit
        // pattern, and the cast turns that pattern back into -1.
        return qint64(v);
    }
    case PLIST_REAL: {
        double v = 0.0;
        plist_get_real_val(node, &v);
        return v;
    }
    case PLIST_STRING: {
        char* s = nullptr;
        plist_get_string_val(node, &s);
        const QString v = QString::fromUtf8(s ? s : "");
        // libplist hands out an allocated copy, which the caller must free once Qt has its own.
        std::free(s);
        return v;
    }
    case PLIST_DATA: {
        char* d = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &d, &length);
        const QByteArray v(d ? d : "", d ? qsizetype(length) : 0);
        std::free(d);
        return v;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        // The items still belong to the array and must not be freed here.
        for (uint32_t i = 0; i < n; ++i)
            list.append(toVariant(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it)
            return map;
        for (;;) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &key, &value);
            // A null key marks the end of the dictionary. The key is an allocated copy and is
            // freed on each pass, while the value stays owned by the dictionary.
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), toVariant(value, depth + 1));
            std::free(key);
        }
        std::free(it);
        return map;
    }
    default:
        // A node type without a case, such as a date, gives an invalid value, but its key or array
        // position is kept.
        return {};
    }
}

plist_t fromVariant(const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return plist_new_string("");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist_new_data(data.constData(), uint64_t(data.size()));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        // Appending passes the new node to the array, so freeing the root later frees it as well.
        for (const QVariant& item : value.toList())
            plist_array_append_item(array, fromVariant(item, depth + 1));
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        // A named copy is needed because both iterators must come from the same map.
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dict, it.key().toUtf8().constData(), fromVariant(it.value(), depth + 1));
        return dict;
    }
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

} // namespace

bool readPropertyListFile(const QString& path, QVariantMap* out)
{
    QFile file(path);
    // The size limit also ensures that the length fits the 32-bit count passed to the parser.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return false;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return false;
    const bool isDict = plist_get_node_type(root) == PLIST_DICT;
    // `out` is written only when the root is a dictionary; with null the call just tests the file.
    if (isDict && out)
        *out = toVariant(root, 0).toMap();
    plist_free(root);
    return isDict;
}

QByteArray propertyListXml(const QVariantMap& dictionary)
{
    plist_t root = fromVariant(dictionary, 0);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    const QByteArray text(xml ? xml : "", xml ? qsizetype(length) : 0);
    plist_to_xml_free(xml);
    plist_free(root);
    return text;
}

bool writePropertyListFile(const QString& path, const QVariantMap& dictionary)
{
    const QByteArray text = propertyListXml(dictionary);
    if (text.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the previous settings intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
