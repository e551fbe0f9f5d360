/*
 * Reads the bundle's country list from an XML property list and keeps one table per resource
 * folder. countryTable looks up the current folder and calls readCountries only when that folder
 * has no entry yet. Parsed nodes belong to the root, which frees them when reading ends, so names
 * and codes are copied into Qt strings first.
 */
#include "kernel/foundation/CountryTable.h"

#include "kernel/foundation/BundleResources.h"

#include <QDebug>
#include <QFile>
#include <QHash>

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace {

// Far more than any list of the world's countries needs.
constexpr qint64 kMaxResourceSize = 4 * 1024 * 1024;

struct PlistDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistDeleter>;

QString stringValue(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return {};
    // libplist hands out an allocated copy of the text, which the caller must free.
    char* value = nullptr;
    plist_get_string_val(node, &value);
    const QString result = QString::fromUtf8(value);
    std::free(value);
    return result;
}

QList<CountryEntry> readCountries(const QString& path)
{
    QList<CountryEntry> table;
    if (path.isEmpty())
        return table;
    QFile file(path);
    // The size is checked before reading, so an oversized file is not loaded, and the cast of the
    // length to 32 bits below cannot lose anything.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxResourceSize) {
        qWarning().noquote() << "Countries: cannot read" << path;
        return table;
    }
    const QByteArray data = file.readAll();
    plist_t parsed = nullptr;
    plist_from_xml(data.constData(), uint32_t(data.size()), &parsed);
    const PlistPtr root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT) {
        qWarning().noquote() << "Countries: not a property-list dictionary:" << path;
        return table;
    }

    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(root.get(), &iter);
    if (!iter)
        return table;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(root.get(), iter, &key, &value);
        // A null value marks the end of the dictionary. The key is a copy owned by the caller, so
        // both this path and the normal one free it; the value is borrowed from the root and must
        // not be freed.
        if (!value) {
            std::free(key);
            break;
        }
        CountryEntry entry;
        entry.code = QString::fromUtf8(key);
        std::free(key);
        if (plist_get_node_type(value) != PLIST_ARRAY) {
            qWarning().noquote() << "Countries: the names of" << entry.code << "are not an array";
            continue;
        }
        const uint32_t count = plist_array_get_size(value);
        for (uint32_t i = 0; i < count; ++i) {
            plist_t item = plist_array_get_item(value, i);
            // Items that are not strings are left out, but the country itself stays, even with no
            // names.
            if (item && plist_get_node_type(item) == PLIST_STRING)
                entry.names << stringValue(item);
        }
        table << entry;
    }
    std::free(iter);
    return table;
}

} // namespace

const QList<CountryEntry>& countryTable()
{
    static QHash<QString, QList<CountryEntry>> tables;
    const QString root = BundleResources::resourcesRoot();
    auto found = tables.find(root);
    // An empty table from a failed read is stored too, so the file is not tried again for that
    // folder.
    if (found == tables.end())
        found = tables.insert(root, readCountries(BundleResources::pathForResource("Countries", "xml")));
    return found.value();
}
