// The environment's image-filter plug-in: where its file is, loading it as
// a Qt plugin with the interface check, and its version. Plug-ins come only
// from the program's own plug-in folder.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/ICoreImageFilter.h"
#include "kernel/foundation/PlugInFile.h"

#include <QObject>

namespace {

const QString kPlugInPathSetting = QStringLiteral("CIFPlugInPath");
const QString kPlugInFileName = QStringLiteral("CoreImageFilter.bundle");
const QString kBundleVersionKey = QStringLiteral("CFBundleVersion");
const QString kWhat = QStringLiteral("image-filter plug-in");

} // namespace

QString CAEnvironment::plugInCIFPath(const QString& plugInsFolder)
{
    return PlugInFile::pathInFolder(plugInsFolder, kPlugInPathSetting, kPlugInFileName, kWhat);
}

QObject* CAEnvironment::createCIFPlugInInstance(const QString& plugInsFolder)
{
    return PlugInFile::rootObject(plugInCIFPath(plugInsFolder), ICoreImageFilter_iid, kWhat,
        [](QObject* instance) { return qobject_cast<ICoreImageFilter*>(instance) != nullptr; });
}

QString CAEnvironment::plugInCIFBundleVersion(const QString& plugInsFolder)
{
    return PlugInFile::metaDataValue(plugInCIFPath(plugInsFolder), kBundleVersionKey);
}
