#include "BundleInfo.h"

#include "BundleResources.h"

#include <QDebug>
#include <QFile>
#include <QHash>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace {

// A settings file of a few keys; anything larger is not ours.
constexpr qint64 kMaxInfoSize = 1024 * 1024;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

QVariant scalarValue(plist_t node)
{
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        char* value = nullptr;
        plist_get_string_val(node, &value);
        const QString result = QString::fromUtf8(value);
        std::free(value);
        return result;
    }
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return QVariant::fromValue<qulonglong>(value);
    }
    case PLIST_REAL: {
        double value = 0.0;
        plist_get_real_val(node, &value);
        return value;
    }
    default:
        return {};
    }
}

QVariantMap readInfo(const QString& path)
{
    QVariantMap entries;
    if (path.isEmpty())
        return entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxInfoSize) {
        qWarning().noquote() << "Info.plist: cannot read" << path;
        return entries;
    }
    const QByteArray data = file.readAll();
    plist_t parsed = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
        qWarning().noquote() << "Info.plist: not a property-list dictionary:" << path;
        return entries;
    }
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(root.get(), &iter);
    if (!iter)
        return entries;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root.get(), iter, &key, &value);
        if (!value) {
            std::free(key);
            break;
        }
        const QVariant scalar = scalarValue(value);
        if (key && scalar.isValid())
            entries.insert(QString::fromUtf8(key), scalar);
        std::free(key);
    }
    std::free(iter);
    return entries;
}

} // namespace

QVariantMap BundleInfo::entries()
{
    static QHash<QString, QVariantMap> cache;
    const QString root = BundleResources::resourcesRoot();
    auto found = cache.find(root);
    if (found == cache.end())
        found = cache.insert(root, readInfo(BundleResources::pathForResource("Info", "plist")));
    return found.value();
}

QString BundleInfo::stringForKey(const QString& key)
{
    const QVariant value = entries().value(key);
    return value.isValid() ? value.toString() : QString();
}
