/*
 * Builds the content library in a temporary folder, moves the finished folders into the library
 * and then writes the list and the stamp that let a later run skip the work. The shared library
 * setting points at the temporary folder while the parts are written and moved, and gets its
 * former value back before the outcome is examined. Each stage runs only when the one before it
 * succeeded.
 */
#include "ContentGenerator.h"

#include "BackgroundLibrary.h"
#include "CollageLibrary.h"
#include "ContentFiles.h"
#include "LibraryFolders.h"
#include "MaskLibrary.h"
#include "ShapeLibrary.h"
#include "TemplateLibrary.h"

#include "kernel/foundation/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

const QString ContentGenerator::stampFileName = QStringLiteral(".contentgen-stamp");
const QString ContentGenerator::listFileName = QStringLiteral(".contentgen-files");

namespace {

const QString kSharedLibraryKey = QStringLiteral("FTSharedContentLibraryPath");

// A missing or unreadable file reads as empty, which the callers treat like a file without
// content.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeText(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

// The stamp must match byte for byte and every listed file must still exist. Contents are not
// compared, so a file edited by hand still counts as current.
bool upToDate(const QString& library, const QString& stamp)
{
    if (fileContents(QDir(library).filePath(ContentGenerator::stampFileName)) != stamp.toUtf8())
        return false;
    const QStringList files = ContentGenerator::recordedFiles(library);
    if (files.isEmpty())
        return false;
    for (const QString& file : files)
        if (!QFileInfo(QDir(library).filePath(file)).isFile())
            return false;
    return true;
}

// Every part of the library, made below the files' root.
bool writeLibrary(ContentFiles& files)
{
    // The chain stops at the first part that fails; its reason stays in files.
    return ShapeLibrary::write(files) && MaskLibrary::write(files) && BackgroundLibrary::write(files)
        && CollageLibrary::write(files) && TemplateLibrary::write(files);
}

// The generator's folders of the work folder replace the library's.
bool putInPlace(const QString& work, const QString& library, QString* error)
{
    QStringList folders;
    for (const QString& folder : LibraryFolders::owned())
        folders << LibraryFolders::relative(folder);
    for (const QString& folder : std::as_const(folders)) {
        const QString target = QDir(library).filePath(folder);
        // QDir::rename does not replace an existing folder, so the old one has to go first.
        if (QFileInfo::exists(target) && !QDir(target).removeRecursively()) {
            *error = QStringLiteral("%1 cannot be replaced").arg(target);
            return false;
        }
        QDir().mkpath(QFileInfo(target).path());
        if (!QDir().rename(QDir(work).filePath(folder), target)) {
            *error = QStringLiteral("%1 cannot be put in place").arg(target);
            return false;
        }
    }
    return true;
}

} // namespace

QStringList ContentGenerator::recordedFiles(const QString& library)
{
    const QString list = QString::fromUtf8(fileContents(QDir(library).filePath(listFileName)));
    // Skipping empty parts drops the piece after the final newline and turns a missing list into
    // an empty one.
    return list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

ContentGenerator::Result ContentGenerator::generate(const QString& library, const QString& stamp)
{
    // The result starts as not ok, so each early return below that only sets an error reports a
    // failure.
    Result result;
    QElapsedTimer timer;
    timer.start();
    if (!QDir().mkpath(library)) {
        result.error = QStringLiteral("%1 cannot be made").arg(library);
        return result;
    }
    if (upToDate(library, stamp)) {
        // Touched, so that a build step comparing times sees it done.
        QFile(QDir(library).filePath(stampFileName))
            .setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        result.ok = result.upToDate = true;
        return result;
    }

    // The work folder lies inside the library so that folders can be moved by renaming, normally
    // within one file system. QTemporaryDir deletes whatever is left in it on every return.
    QTemporaryDir work(QDir(library).filePath(QStringLiteral(".contentgen-XXXXXX")));
    if (!work.isValid()) {
        result.error = QStringLiteral("no work folder in %1").arg(library);
        return result;
    }
    // The environment's folders are those of the work folder meanwhile.
    const QVariant before = UserDefaults::objectForKey(kSharedLibraryKey);
    // This setting is global to the process, so other code reading it during the build sees the
    // work folder too.
    UserDefaults::setObject(kSharedLibraryKey, work.path());
    ContentFiles files(work.path());
    const bool written = writeLibrary(files);
    QString error = files.error();
    // Nothing in the library is replaced unless every part was written. If the move fails, its
    // message takes the place of the empty one from files.
    const bool placed = written && putInPlace(work.path(), library, &error);
    // Restored ahead of the check below, so a failed build resets it as well; a setting that was
    // absent before is removed again.
    if (before.isValid())
        UserDefaults::setObject(kSharedLibraryKey, before);
    else
        UserDefaults::removeObject(kSharedLibraryKey);
    if (!placed) {
        result.error = error;
        return result;
    }

    // The list first: a stamp without its list is never taken as built.
    QDir(library).remove(stampFileName);
    // The old stamp is already gone, so a run that ends between these two writes leaves no stamp
    // and the next run builds again.
    if (!writeText(QDir(library).filePath(listFileName), files.written().join(QLatin1Char('\n')).toUtf8() + '\n')
        || !writeText(QDir(library).filePath(stampFileName), stamp.toUtf8())) {
        result.error = QStringLiteral("the library's list of files cannot be written");
        return result;
    }
    result.ok = true;
    result.fileCount = int(files.written().size());
    result.byteCount = files.byteCount();
    // The time covers the up-to-date check, the building and the moving; 1,500,000,000 ns gives
    // 1.5.
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    return result;
}
