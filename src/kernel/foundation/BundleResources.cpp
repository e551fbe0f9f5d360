/*
 * Locates resource files under a single root folder. The root is searched for anew on each call,
 * in order of precedence: the override, TL_RESOURCES_DIR, the folders relative to the program,
 * then the folder fixed at build time. The first candidate that is a folder wins, even if a wanted
 * file is missing there.
 */
#include "kernel/foundation/BundleResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& rootOverride()
{
    static QString root;
    return root;
}
} // namespace

QString BundleResources::resourcesRoot()
{
    // The override is returned as given, without a check that it exists.
    if (!rootOverride().isEmpty())
        return rootOverride();
    QStringList candidates;
    const QString env = qEnvironmentVariable("TL_RESOURCES_DIR");
    if (!env.isEmpty())
        candidates << env;
    // applicationDirPath() needs an application object, so without one these two candidates are
    // left out.
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        candidates << appDir + QStringLiteral("/../share/tessaline/resources") << appDir + QStringLiteral("/resources");
    }
#ifdef TL_SOURCE_RESOURCES_DIR
    candidates << QStringLiteral(TL_SOURCE_RESOURCES_DIR);
#endif
    for (const QString& c : candidates)
        if (QFileInfo(c).isDir())
            return QDir(c).canonicalPath();
    return {};
}

QString BundleResources::pathForResource(const QString& name, const QString& type, const QString& subfolder)
{
    const QString root = resourcesRoot();
    if (root.isEmpty() || name.isEmpty())
        return {};
    QString file = type.isEmpty() ? name : name + QLatin1Char('.') + type;
    QDir dir(root);
    if (!subfolder.isEmpty())
        dir.setPath(dir.filePath(subfolder));
    const QString path = dir.filePath(file);
    return QFileInfo(path).isFile() ? path : QString();
}

void BundleResources::setRootOverride(const QString& root)
{
    rootOverride() = root;
}
