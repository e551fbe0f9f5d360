/*
 * Resolves and converts paths, orders catalog entries for sorting, and checks that a name is a
 * single path component. The descriptor comparator takes the extension out of both names, compares
 * their places in a fixed list and falls back to the hints on a tie. The context argument is
 * passed along but has no influence on the result.
 */
#include "kernel/foundation/FileHelpers.h"

#include <QFileInfo>
#include <QStorageInfo>

QString resolveSymLink(const QString& path)
{
    if (path.isEmpty())
        return path;
    // canonicalFilePath gives an empty string when the target does not exist, so a dangling link
    // comes back unchanged.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

QString ConvertPOSIXPath2HFS(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QStorageInfo root = QStorageInfo::root();
    QString volume = root.name();
    // The last component of the device stands in for a missing label: /dev/disk1 gives disk1.
    if (volume.isEmpty())
        volume = QFileInfo(QString::fromLocal8Bit(root.device())).fileName();
    if (volume.isEmpty())
        return {};
    QString rest = path;
    rest.replace(QLatin1Char('/'), QLatin1Char(':'));
    // The leading slash has become the colon after the volume: Disk and /a/b give Disk:a:b.
    return volume + rest;
}

namespace {

int extensionPlace(const QString& extension)
{
    static const QStringList order{QStringLiteral("hpi"), QStringLiteral("jpg"), QStringLiteral("pdf")};
    const qsizetype place = order.indexOf(extension);
    return place < 0 ? int(order.size()) : int(place);
}

QString pathExtension(const QString& name)
{
    const QString file = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts a hidden name, not an extension: .jpg gives nothing, a.b.jpg
    // gives jpg.
    return dot > 0 ? file.mid(dot + 1) : QString();
}

} // namespace

int compareFileExtensions(const QString& a, const QString& b, void*)
{
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return 0;
    return extensionPlace(a) > extensionPlace(b) ? 1 : -1;
}

int compareFileDescriptors(const QVariantMap& a, const QVariantMap& b, void* context)
{
    const int byExtension = compareFileExtensions(pathExtension(a.value(QStringLiteral("name")).toString()),
                                                  pathExtension(b.value(QStringLiteral("name")).toString()), context);
    if (byExtension != 0)
        return byExtension;
    const int byHint = a.value(QStringLiteral("hint")).toString().compare(b.value(QStringLiteral("hint")).toString(),
                                                                          Qt::CaseInsensitive);
    return byHint < 0 ? -1 : (byHint > 0 ? 1 : 0);
}

bool isSinglePathComponent(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}
