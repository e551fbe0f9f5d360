#include "document/CCDDocumentPackageWriter.h"

#include "document/CCDDocumentPackageReader.h"

#include "kernel/foundation/FileHelpers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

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

// Test hook, read by no product code path but the one below: with
// "TL_TEST_SAVE_FALLBACK" set in the environment a save takes the
// two-rename path even where the file system can exchange names, as on
// file systems that cannot; with the value "stop-between-renames" the
// process also stops for good between the two renames, so that a test can
// kill it there.
const char* const kSaveFallbackTestHook = "TL_TEST_SAVE_FALLBACK";

bool testHookForcesTwoRenames()
{
    return qEnvironmentVariableIsSet(kSaveFallbackTestHook);
}

void testHookBetweenRenames()
{
    if (qEnvironmentVariable(kSaveFallbackTestHook) != QLatin1String("stop-between-renames"))
        return;
    for (;;)
        ::pause();
}

// Where the target waits while its new version takes its place, when the
// two names cannot be exchanged: the new version's name with this added.
const QString kSetAsideSuffix = QStringLiteral(".previous");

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
    if (!testHookForcesTwoRenames() && exchangeNames(fresh, target)) {
        syncPath(parent);
        removePath(fresh); // now the previous version
        return true;
    }
    // Without the exchange: the old one steps aside first and comes back
    // when the new one cannot take its place.
    const QString aside = fresh + kSetAsideSuffix;
    if (!renamePath(target, aside))
        return fail(error, QString::fromLocal8Bit(std::strerror(errno)));
    testHookBetweenRenames();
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
// "<pid>@<host>-XXXXXX", with ".previous" for the old version set aside)
// when it is a process of this host; 0 otherwise.
qint64 localOwnerOfSavingFolder(QString rest)
{
    if (rest.endsWith(kSetAsideSuffix))
        rest.chop(kSetAsideSuffix.size());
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

namespace {

// A file or folder a save of the target left beside it, with its owner
// (0 when it carries no mark of a process of this host).
struct SavingLeftover {
    QString path;
    qint64 owner = 0;
    bool setAside = false; // the old version, taken out of the target's place
    bool ownerGone() const { return owner != 0 && !isProcessAlive(owner); }
};

QList<SavingLeftover> savingLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QDir folder(info.absolutePath());
    const QString prefix = QStringLiteral(".") + info.fileName() + kSavingMark;
    QList<SavingLeftover> leftovers;
    // Listed without a name filter: the target's name may hold wildcards.
    for (const QString& name :
        folder.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (name.startsWith(prefix))
            leftovers.push_back({ folder.filePath(name), localOwnerOfSavingFolder(name.mid(prefix.size())),
                name.endsWith(kSetAsideSuffix) });
    }
    return leftovers;
}

bool targetIsMissing(const QString& target)
{
    return !QFileInfo::exists(target) && !QFileInfo(target).isSymLink();
}

// When a save without the exchange stopped between its two renames, the
// target is missing and its last version lies set aside: it goes back into
// place. Never while a running save has set one aside (it puts back its
// own); of several left by ended saves the newest goes back.
void restoreSetAsideVersion(const QString& target, const QList<SavingLeftover>& leftovers)
{
    if (!targetIsMissing(target))
        return;
    const SavingLeftover* newest = nullptr;
    QDateTime newestTime;
    for (const SavingLeftover& leftover : leftovers) {
        if (!leftover.setAside || leftover.owner == 0)
            continue;
        if (!leftover.ownerGone())
            return;
        const QFileInfo info(leftover.path);
        const QFileInfo thread(QDir(leftover.path).filePath(CCDDocumentPackageReader::threadFileName));
        const QDateTime time = (info.isDir() ? thread : info).lastModified();
        if (!newest || time > newestTime) {
            newest = &leftover;
            newestTime = time;
        }
    }
    if (!newest)
        return;
    if (!renamePath(newest->path, target)) {
        qWarning().noquote() << QStringLiteral("Could not restore '%1' from '%2': %3")
                                    .arg(target, newest->path, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    syncPath(QFileInfo(target).absolutePath());
    qWarning().noquote()
        << QStringLiteral("Restored '%1' from '%2', set aside by a save that did not finish").arg(target, newest->path);
}

} // namespace

void CCDDocumentPackageWriter::recoverFromInterruptedSaves(const QString& target)
{
    restoreSetAsideVersion(target, savingLeftovers(target));
    // A version set aside stays as long as it is the only one.
    const bool keepSetAside = targetIsMissing(target);
    for (const SavingLeftover& leftover : savingLeftovers(target)) {
        if (!leftover.ownerGone() || (leftover.setAside && keepSetAside))
            continue;
        if (removePath(leftover.path))
            qWarning().noquote()
                << QStringLiteral("Removed '%1', left behind by a save that did not finish").arg(leftover.path);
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
    recoverFromInterruptedSaves(target);
    if (!checkTarget(target, error))
        return false;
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
    recoverFromInterruptedSaves(target);
    if (!checkTarget(target, error))
        return false;
    if (QFileInfo(target).isDir()) {
        // A package of the same name steps aside for the file, which is
        // written beside it under a saving name first.
        QTemporaryFile fresh(QFileInfo(target).absolutePath() + u'/'
            + savingFolderPrefix(target, QCoreApplication::applicationPid()) + QString(kRandomPartLength, u'X'));
        if (!fresh.open())
            return fail(error, fresh.errorString());
        if (fresh.write(data) != data.size() || !fresh.flush())
            return fail(error, fresh.errorString());
        ::fsync(fresh.handle());
        fresh.close();
        fresh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        if (!replaceTarget(fresh.fileName(), target, error))
            return false;
        fresh.setAutoRemove(false);
        return true;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (file.write(data) != data.size() || !file.commit())
        return fail(error, file.errorString());
    return true;
}
