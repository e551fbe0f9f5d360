// The environment's image-filter plug-in: where its file is, loading it as
// a Qt plugin with the interface check, and its version. Plug-ins come only
// from the program's own plug-in folder.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/ICoreImageFilter.h"
#include "kernel/foundation/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

const QString kPlugInPathSetting = QStringLiteral("CIFPlugInPath");
const QString kPlugInFileName = QStringLiteral("CoreImageFilter.bundle");
const QString kBundleVersionKey = QStringLiteral("CFBundleVersion");

// True when the file exists and, links followed, lies below the folder.
bool liesInside(const QString& file, const QString& folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalFile.isEmpty()
        && canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

QString CAEnvironment::plugInCIFPath(const QString& plugInsFolder)
{
    const QString chosen = UserDefaults::stringForKey(kPlugInPathSetting);
    const QDir folder(plugInsFolder);
    if (chosen.isEmpty()) {
        const QString builtIn = folder.absoluteFilePath(kPlugInFileName);
        if (!QFileInfo::exists(builtIn))
            return {};
        if (liesInside(builtIn, plugInsFolder))
            return QFileInfo(builtIn).canonicalFilePath();
        qWarning().noquote() << QStringLiteral("The image-filter plug-in \"%1\" leads outside the plug-in folder: not loaded")
                                    .arg(builtIn);
        return {};
    }
    const QString path = folder.absoluteFilePath(chosen);
    if (!QFileInfo::exists(path)) {
        qWarning().noquote() << QStringLiteral("The image-filter plug-in \"%1\" (%2) does not exist")
                                    .arg(chosen, kPlugInPathSetting);
        return {};
    }
    if (!liesInside(path, plugInsFolder)) {
        qWarning().noquote()
            << QStringLiteral("The image-filter plug-in \"%1\" (%2) lies outside the plug-in folder \"%3\": not loaded")
                   .arg(chosen, kPlugInPathSetting, plugInsFolder);
        return {};
    }
    return QFileInfo(path).canonicalFilePath();
}

QObject* CAEnvironment::createCIFPlugInInstance(const QString& plugInsFolder)
{
    const QString path = plugInCIFPath(plugInsFolder);
    if (path.isEmpty())
        return nullptr;
    QPluginLoader loader(path);
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        qWarning().noquote() << QStringLiteral("The image-filter plug-in \"%1\" is no plug-in: %2")
                                    .arg(path, loader.errorString());
        return nullptr;
    }
    if (metaData.value(QStringLiteral("IID")).toString() != QLatin1String(ICoreImageFilter_iid)) {
        qWarning().noquote() << QStringLiteral("The image-filter plug-in \"%1\" does not offer the interface \"%2\"")
                                    .arg(path, QLatin1String(ICoreImageFilter_iid));
        return nullptr;
    }
    QObject* instance = loader.instance();
    if (!instance) {
        qWarning().noquote() << QStringLiteral("The image-filter plug-in \"%1\" does not load: %2")
                                    .arg(path, loader.errorString());
        return nullptr;
    }
    if (!qobject_cast<ICoreImageFilter*>(instance)) {
        qWarning().noquote() << QStringLiteral("The image-filter plug-in \"%1\" does not implement the interface \"%2\"")
                                    .arg(path, QLatin1String(ICoreImageFilter_iid));
        return nullptr;
    }
    return instance;
}

QString CAEnvironment::plugInCIFBundleVersion(const QString& plugInsFolder)
{
    const QString path = plugInCIFPath(plugInsFolder);
    if (path.isEmpty())
        return {};
    const QJsonObject own = QPluginLoader(path).metaData().value(QStringLiteral("MetaData")).toObject();
    return own.value(kBundleVersionKey).toString();
}
