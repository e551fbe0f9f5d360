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
    QVariantMap entries;
    if (path.isEmpty())
        return entries;
    if (QFileInfo(path).size() > kMaxInfoSize) {
        qWarning().noquote() << "Info.plist: cannot read" << path;
        return entries;
    }
    QVariantMap all;
    if (!readPropertyListFile(path, &all)) {
        qWarning().noquote() << "Info.plist: not a property-list dictionary:" << path;
        return entries;
    }
    // Only plain entries are settings; nested ones are not ours.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const int type = it.value().typeId();
        if (type != QMetaType::QVariantMap && type != QMetaType::QVariantList && type != QMetaType::QByteArray)
            entries.insert(it.key(), it.value());
    }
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
