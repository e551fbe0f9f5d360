/*
 * Reads the bundle's Info.plist and answers questions about it. The complete map is cached per
 * resource root; entries() filters it down to plain settings, which stringForKey() searches, while
 * exportableTypes() goes to the complete map because the lists it needs are filtered out of
 * entries().
 */
#include "kernel/foundation/BundleInfo.h"

#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/PropertyList.h"

#include <QDebug>
#include <QFileInfo>
#include <QHash>

namespace {

// A settings file of a few keys; anything larger is not ours.
constexpr qint64 kMaxInfoSize = 1024 * 1024;

QVariantMap readInfo(const QString& path)
{
    QVariantMap all;
    if (path.isEmpty())
        return all;
    if (QFileInfo(path).size() > kMaxInfoSize) {
        qWarning().noquote() << "Info.plist: cannot read" << path;
        return all;
    }
    if (!readPropertyListFile(path, &all)) {
        qWarning().noquote() << "Info.plist: not a property-list dictionary:" << path;
        // Returns a fresh map rather than `all`, so nothing the failed read may have put there
        // gets out.
        return {};
    }
    return all;
}

// The whole property list of the resource folder in use, read once.
QVariantMap wholeInfo()
{
    // Keyed by root, so a changed root override gets its own entry. A failed read is cached as an
    // empty map too: it is not retried, and its warning is not repeated.
    static QHash<QString, QVariantMap> cache;
    const QString root = BundleResources::resourcesRoot();
    auto found = cache.find(root);
    if (found == cache.end())
        found = cache.insert(root, readInfo(BundleResources::pathForResource("Info", "plist")));
    return found.value();
}

} // namespace

QVariantMap BundleInfo::entries()
{
    // Only plain entries are settings; nested ones are not.
    QVariantMap entries;
    const QVariantMap all = wholeInfo();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const int type = it.value().typeId();
        if (type != QMetaType::QVariantMap && type != QMetaType::QVariantList && type != QMetaType::QByteArray)
            entries.insert(it.key(), it.value());
    }
    return entries;
}

QStringList BundleInfo::exportableTypes()
{
    const QVariantList documentTypes = wholeInfo().value(QStringLiteral("CFBundleDocumentTypes")).toList();
    // Only the first document type counts, and it must be a dictionary; names in it that are not
    // strings are skipped.
    if (documentTypes.isEmpty() || documentTypes.first().typeId() != QMetaType::QVariantMap)
        return {};
    QStringList types;
    for (const QVariant& name : documentTypes.first().toMap().value(QStringLiteral("NSExportableAs")).toList())
        if (name.typeId() == QMetaType::QString)
            types << name.toString();
    return types;
}

QString BundleInfo::stringForKey(const QString& key)
{
    const QVariant value = entries().value(key);
    return value.isValid() ? value.toString() : QString();
}
