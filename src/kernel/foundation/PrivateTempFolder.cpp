/*
 * Settles where a run keeps its temporary files and makes sure no other user can reach them.
 * Choosing only proposes a numbered path; creating comes later and checks the folder afresh, since
 * the path may have been taken in between. The checks look at the entry itself through lstat, so a
 * symbolic link to a private folder does not pass.
 */
#include "kernel/foundation/PrivateTempFolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString PrivateTempFolder::privateBase()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    return QDir::cleanPath(QDir::tempPath());
}

PrivateTempFolder::Choice PrivateTempFolder::choose(const QString& base, const std::function<int()>& nextNumber,
                                                    int attempts)
{
    Choice choice;
    // At least one draw is made even for zero attempts, so the answer has a path.
    for (int i = 0; i < std::max(attempts, 1); ++i) {
        choice.number = nextNumber();
        choice.path = base + QStringLiteral("/mf_refimg.") + QString::number(choice.number);
        if (!pathTaken(choice.path) || isPrivateFolder(choice.path))
            return choice;
    }
    qWarning().noquote() << "no private temporary folder available under" << base;
    return choice;
}

bool PrivateTempFolder::isPrivateFolder(const QString& path)
{
    struct stat st {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Mode 0750 leaves 050 under the mask and fails; 0700 leaves 0.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool PrivateTempFolder::pathTaken(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool PrivateTempFolder::ensure(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(path);
    // The umask may have cleared owner bits, hence the chmod.
    if (::mkdir(native.constData(), 0700) == 0)
        ::chmod(native.constData(), 0700);
    else if (errno != EEXIST)
        return false;
    if (!isPrivateFolder(path)) {
        qWarning().noquote() << "the temporary folder is not a private folder of this user:" << path;
        return false;
    }
    return true;
}
