// Writing and recording the generator's files.
#include "ContentFiles.h"

#include "document/CCDDocument.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

ContentFiles::ContentFiles(QString root)
    : mRoot(std::move(root))
{
}

QString ContentFiles::preparedPath(const QString& relative)
{
    const QString path = QDir(mRoot).filePath(relative);
    // Only the parent folder is made; for a package, its own folder is left to the document's
    // writer.
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

bool ContentFiles::fail(const QString& reason)
{
    // Later reasons are dropped, so the error names the cause and not what followed from it. The
    // result is false so that callers can return this call directly.
    if (mError.isEmpty())
        mError = reason;
    return false;
}

void ContentFiles::record(const QString& relative)
{
    // The size is read from the disk, so a file must be completely written before it is recorded.
    mWritten.append(relative);
    mBytes += QFileInfo(QDir(mRoot).filePath(relative)).size();
}

bool ContentFiles::writeBytes(const QString& relative, const QByteArray& bytes)
{
    if (failed())
        return false;
    // Empty content counts as a failure, so no empty file gets into the list.
    if (bytes.isEmpty())
        return fail(QStringLiteral("nothing to write for %1").arg(relative));
    QSaveFile file(preparedPath(relative));
    // QSaveFile replaces the target only on commit, so a short write leaves an earlier file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(relative, file.errorString()));
    record(relative);
    return true;
}

bool ContentFiles::writeImage(const QString& relative, const QImage& image, const char* format, int quality)
{
    if (failed())
        return false;
    QImageWriter writer(preparedPath(relative), format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (image.isNull() || !writer.write(image))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(relative, writer.errorString()));
    record(relative);
    return true;
}

bool ContentFiles::writePackage(const QString& relative, CCDDocument& document)
{
    if (failed())
        return false;
    const QString path = preparedPath(relative);
    QString reason;
    if (!document.writeToPath(path, true, &reason))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(relative, reason));
    // The package is a folder, so its files are found by walking it after the write, hidden ones
    // included. Sorting makes the list independent of the order in which the file system returns
    // them.
    QStringList inside;
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        inside.append(QDir(mRoot).relativeFilePath(it.next()));
    inside.sort();
    for (const QString& file : std::as_const(inside))
        record(file);
    return true;
}
