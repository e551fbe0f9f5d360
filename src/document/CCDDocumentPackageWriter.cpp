#include "document/CCDDocumentPackageWriter.h"

#include "document/CCDDocumentPackageReader.h"

#include "kernel/foundation/FileHelpers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace {

void (*gProgressHook)(int) = nullptr;

QString tr(const char* text)
{
    return QCoreApplication::translate("CCDDocumentPackageWriter", text);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

void syncPath(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool writeFile(const QString& path, const QByteArray& data, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(error, file.errorString());
    if (file.write(data) != data.size() || !file.flush())
        return fail(error, file.errorString());
    ::fsync(file.handle());
    file.close();
    return true;
}

// Swaps the two names in one step; false with errno when the file system
// cannot.
bool exchangeNames(const QString& a, const QString& b)
{
#ifdef SYS_renameat2
    return ::syscall(SYS_renameat2, AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD,
               QFile::encodeName(b).constData(), RENAME_EXCHANGE)
        == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

bool renamePath(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool removePath(const QString& path)
{
    QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Puts the finished `fresh` in the place of `target`.
bool replaceTarget(const QString& fresh, const QString& target, QString* error)
{
    const QString parent = QFileInfo(target).absolutePath();
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
        if (!renamePath(fresh, target))
            return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
        syncPath(parent);
        return true;
    }
    if (exchangeNames(fresh, target)) {
        syncPath(parent);
        removePath(fresh); // now the previous version
        return true;
    }
    // Without the exchange: the old one steps aside first and comes back
    // when the new one cannot take its place.
    const QString aside = fresh + QStringLiteral(".previous");
    if (!renamePath(target, aside))
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    if (!renamePath(fresh, target)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        renamePath(aside, target);
        return fail(error, reason);
    }
    syncPath(parent);
    removePath(aside);
    return true;
}

// Writable for this process, and not read-only for everybody: a file or
// folder without any write permission stays so even for the superuser.
bool isWritable(const QFileInfo& info)
{
    return info.isWritable() && (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

bool checkTarget(const QString& target, QString* error)
{
    const QFileInfo info(target);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return fail(error, tr("The folder “%1” does not exist.").arg(folder.absoluteFilePath()));
    if (!isWritable(folder))
        return fail(error, tr("You don’t have permission to write into the folder “%1”.").arg(folder.fileName()));
    if (info.exists() && !isWritable(info))
        return fail(error, tr("The file “%1” is locked or read-only.").arg(info.fileName()));
    return true;
}

const QString kSavingMark = QStringLiteral(".saving-");
// QTemporaryDir's random part.
constexpr int kRandomPartLength = 6;

bool isProcessAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The host name as it stands in saving folder names: no "-", so that the
// name splits back into its parts.
QString hostMark()
{
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'_'))
            c = u'_';
    return host;
}

// The owner of the saving folder (the part after the target's prefix:
// "<pid>@<host>-XXXXXX") when it is a process of this host; 0 otherwise.
qint64 localOwnerOfSavingFolder(const QString& rest)
{
    const qsizetype dash = rest.lastIndexOf(u'-');
    if (dash < 0 || rest.size() - dash - 1 != kRandomPartLength)
        return 0;
    const QString mark = rest.left(dash);
    const qsizetype at = mark.indexOf(u'@');
    if (at <= 0 || mark.mid(at + 1) != hostMark())
        return 0;
    bool ok = false;
    const qint64 pid = mark.left(at).toLongLong(&ok);
    return ok ? pid : 0;
}

} // namespace

QString CCDDocumentPackageWriter::savingFolderPrefix(const QString& target, qint64 pid)
{
    return QStringLiteral(".") + QFileInfo(target).fileName() + kSavingMark + QString::number(pid) + u'@' + hostMark()
        + u'-';
}

void CCDDocumentPackageWriter::removeStaleSavingFolders(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    const QString prefix = QStringLiteral(".") + info.fileName() + kSavingMark;
    // Listed without a name filter: the target's name may hold wildcards.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!name.startsWith(prefix))
            continue;
        const qint64 owner = localOwnerOfSavingFolder(name.mid(prefix.size()));
        if (owner == 0 || isProcessAlive(owner))
            continue;
        if (QDir(folder.filePath(name)).removeRecursively())
            qWarning().noquote()
                << QStringLiteral("Removed '%1', left behind by a save that did not finish").arg(folder.filePath(name));
    }
}

void CCDDocumentPackageWriter::setProgressHook(void (*hook)(int))
{
    gProgressHook = hook;
}

bool CCDDocumentPackageWriter::writePackage(
    const QString& target, const QByteArray& documentData, const ArchiveArrayRef& content, QString* error)
{
    if (documentData.isEmpty())
        return fail(error, tr("The document could not be converted to its stored form."));
    if (!checkTarget(target, error))
        return false;
    removeStaleSavingFolders(target);
    const QFileInfo info(target);
    QTemporaryDir fresh(info.absolutePath() + u'/' + savingFolderPrefix(target, QCoreApplication::applicationPid())
        + QString(kRandomPartLength, u'X'));
    if (!fresh.isValid())
        return fail(error, fresh.errorString());
    const QDir dir(fresh.path());
    int written = 0;
    auto progress = [&] {
        ++written;
        if (gProgressHook)
            gProgressHook(written);
    };
    if (!writeFile(dir.filePath(CCDDocumentPackageReader::threadFileName), documentData, error))
        return false;
    progress();
    if (!dir.mkdir(CCDDocumentPackageReader::previewFolderName))
        return fail(error, tr("The folder “Preview” could not be made."));
    const QDir preview(dir.filePath(CCDDocumentPackageReader::previewFolderName));

    QSet<QString> topLevel { CCDDocumentPackageReader::threadFileName, CCDDocumentPackageReader::previewFolderName };
    QSet<QString> previews;
    if (content) {
        for (const ArchiveValue& entry : *content) {
            const ArchiveDictionaryRef record = entry.toDictionary();
            if (!record)
                continue;
            const auto get = [&](const char* key) {
                const auto it = record->find(QString::fromLatin1(key));
                return it == record->end() ? ArchiveValue() : it->second;
            };
            const QString name = get("dataRef").toString();
            if (!isSinglePathComponent(name)) {
                qWarning().noquote() << QStringLiteral(
                    "Picture file name '%1' is no plain file name; it is left out of the package")
                                            .arg(name);
                continue;
            }
            const bool isPreview = !get("bundlePreviewPath").isNone();
            QSet<QString>& names = isPreview ? previews : topLevel;
            if (names.contains(name))
                continue;
            names.insert(name);
            const QString path = (isPreview ? preview : dir).filePath(name);
            if (!writeFile(path, get("data").toData(), error))
                return false;
            progress();
        }
    }
    QFile::setPermissions(fresh.path(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    syncPath(preview.path());
    syncPath(fresh.path());
    if (!replaceTarget(fresh.path(), target, error))
        return false;
    fresh.setAutoRemove(false);
    return true;
}

bool CCDDocumentPackageWriter::writeFlatFile(const QString& target, const QByteArray& data, QString* error)
{
    if (data.isEmpty())
        return fail(error, tr("The document could not be converted to its stored form."));
    if (!checkTarget(target, error))
        return false;
    removeStaleSavingFolders(target);
    if (QFileInfo(target).isDir()) {
        // A package of the same name steps aside for the file.
        const QString fresh = target + QStringLiteral(".saving");
        if (!writeFile(fresh, data, error))
            return false;
        return replaceTarget(fresh, target, error);
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (file.write(data) != data.size() || !file.commit())
        return fail(error, file.errorString());
    return true;
}
