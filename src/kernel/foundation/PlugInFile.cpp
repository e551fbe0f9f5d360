// Finding and loading the program's plug-ins.
#include "kernel/foundation/PlugInFile.h"

#include "kernel/foundation/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// True when the file exists and, links followed, lies below the folder.
bool liesInside(const QString& file, const QString& folder)
{
    // A canonical path is empty when nothing exists there, which makes a missing file or folder
    // fail the test. The slash added to the folder keeps a sibling such as "plugins2" from passing
    // as part of "plugins".
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    return !canonicalFolder.isEmpty() && !canonicalFile.isEmpty()
        && canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

QString PlugInFile::pathInFolder(
    const QString& plugInsFolder, const QString& setting, const QString& fileName, const QString& what)
{
    const QString chosen = UserDefaults::stringForKey(setting);
    const QDir folder(plugInsFolder);
    // Without a setting the default file is optional, so its absence gives an empty path and no
    // log line; a file that was chosen and is missing is logged.
    if (chosen.isEmpty()) {
        const QString builtIn = folder.absoluteFilePath(fileName);
        if (!QFileInfo::exists(builtIn))
            return {};
        if (liesInside(builtIn, plugInsFolder))
            return QFileInfo(builtIn).canonicalFilePath();
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" leads outside the plug-in folder: not loaded")
                                    .arg(what, builtIn);
        return {};
    }
    // An absolute setting is passed through unchanged by QDir, and a relative one may contain
    // "..", so both still need the liesInside test below.
    const QString path = folder.absoluteFilePath(chosen);
    if (!QFileInfo::exists(path)) {
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" (%3) does not exist").arg(what, chosen, setting);
        return {};
    }
    if (!liesInside(path, plugInsFolder)) {
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" (%3) lies outside the plug-in folder \"%4\": not loaded")
                                    .arg(what, chosen, setting, plugInsFolder);
        return {};
    }
    // The path with its links resolved is returned, the same form that was compared with the
    // folder.
    return QFileInfo(path).canonicalFilePath();
}

QObject* PlugInFile::rootObject(
    const QString& path, const char* iid, const QString& what, const std::function<bool(QObject*)>& implements)
{
    if (path.isEmpty())
        return nullptr;
    QPluginLoader loader(path);
    // Reading the metadata does not run the plug-in's code. The interface id is therefore compared
    // before instance() loads the library.
    const QJsonObject metaData = loader.metaData();
    if (metaData.isEmpty()) {
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" is no plug-in: %3").arg(what, path, loader.errorString());
        return nullptr;
    }
    if (metaData.value(QStringLiteral("IID")).toString() != QLatin1String(iid)) {
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" does not offer the interface \"%3\"")
                                    .arg(what, path, QLatin1String(iid));
        return nullptr;
    }
    QObject* instance = loader.instance();
    if (!instance) {
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" does not load: %3").arg(what, path, loader.errorString());
        return nullptr;
    }
    // An empty `implements` counts as a refusal. The test needs the live object, so by now the
    // library is loaded even when the answer is no.
    if (!implements || !implements(instance)) {
        qWarning().noquote() << QStringLiteral("The %1 \"%2\" does not implement the interface \"%3\"")
                                    .arg(what, path, QLatin1String(iid));
        return nullptr;
    }
    // The loader's destructor does not unload the library, so the object outlives this local
    // loader.
    return instance;
}

QString PlugInFile::metaDataValue(const QString& path, const QString& key)
{
    if (path.isEmpty())
        return {};
    // Qt nests the plug-in's own JSON under "MetaData", beside the "IID" entry read in rootObject.
    // A missing object or a value that is no string ends as an empty string.
    const QJsonObject own = QPluginLoader(path).metaData().value(QStringLiteral("MetaData")).toObject();
    return own.value(key).toString();
}
