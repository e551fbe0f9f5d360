// The one reader of document packages and flat document files: the
// archive, the previews and the checks of the picture files it names.
#include "document/CCDDocumentPackageReader.h"

#include "document/CCDDocument.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PropertyListIO.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUtf8StringView>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString CCDDocumentPackageReader::threadFileName = QStringLiteral("doc.thread");
const QString CCDDocumentPackageReader::previewFolderName = QStringLiteral("Preview");

namespace {

using FileCheck = CCDDocumentPackageReader::FileCheck;

QString tr(const char* text)
{
    return QCoreApplication::translate("CCDDocument", text);
}

FileCheck failureOfErrno(int error)
{
    return error == ENOENT || error == ENOTDIR ? FileCheck::Missing : FileCheck::Unreadable;
}

// Checks and, with `contents`, reads the file: only a plain file, at most
// `cap` bytes. Without `followLink` the path itself must be no link (it
// is the resolved path of a file of a package). The file is looked at
// before it is opened, so that nothing but a plain file is ever opened,
// and opened without waiting, so that a pipe put in its place in between
// is refused too. With a head check the first bytes read must pass it.
FileCheck readPlainFile(const QString& path, bool followLink, qint64 cap, QByteArray* contents, int* error,
    CCDDocumentPackageReader::HeadCheck headCheck = nullptr)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    if ((followLink ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info)) != 0) {
        *error = errno;
        return failureOfErrno(errno);
    }
    if (S_ISLNK(info.st_mode))
        return FileCheck::Outside;
    if (!S_ISREG(info.st_mode))
        return FileCheck::NotPlainFile;
    if (info.st_size > cap)
        return FileCheck::TooLarge;
    if (!contents)
        return FileCheck::Ok;

    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW);
    const int fd = ::open(name.constData(), flags);
    if (fd < 0) {
        *error = errno;
        return errno == ELOOP ? FileCheck::Outside : failureOfErrno(errno);
    }
    FileCheck result = FileCheck::Ok;
    if (::fstat(fd, &info) != 0) {
        *error = errno;
        result = FileCheck::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        result = FileCheck::NotPlainFile;
    } else if (info.st_size > cap) {
        result = FileCheck::TooLarge;
    } else {
        // A file that grows while it is read still stops at the cap.
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                *error = errno;
                result = FileCheck::Unreadable;
                break;
            }
            if (n == 0)
                break;
            if (bytes.size() + n > cap) {
                result = FileCheck::TooLarge;
                break;
            }
            // A file that does not begin right is refused after its first
            // bytes, not after all of them.
            if (headCheck && bytes.isEmpty() && !headCheck(QByteArrayView(buffer, qsizetype(n)))) {
                result = FileCheck::WrongContent;
                break;
            }
            if (bytes.isEmpty())
                bytes.reserve(qsizetype(std::max<qint64>(info.st_size, n)));
            bytes.append(buffer, qsizetype(n));
        }
        if (result == FileCheck::Ok)
            *contents = std::move(bytes);
    }
    ::close(fd);
    return result;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The words the log lines of previews, pictures and live-link files give
// for a package file that could not be taken.
QLatin1String packageFileProblem(FileCheck check)
{
    switch (check) {
    case FileCheck::Ok:
        break;
    case FileCheck::Missing:
        return QLatin1String("is missing from the document package");
    case FileCheck::Outside:
        return QLatin1String("points outside the document package");
    case FileCheck::NotPlainFile:
        return QLatin1String("is no file of the document package");
    case FileCheck::TooLarge:
        return QLatin1String("is too large");
    case FileCheck::Unreadable:
    case FileCheck::WrongContent:
        return QLatin1String("cannot be read");
    }
    return QLatin1String("");
}

} // namespace

CCDDocumentPackageReader::CCDDocumentPackageReader(const QString& path)
    : mPath(path)
{
    const QFileInfo info(path);
    mIsPackage = info.isDir();
    if (mIsPackage)
        mCanonicalPackage = info.canonicalFilePath();
}

CCDDocumentPackageReader::FileCheck CCDDocumentPackageReader::readPackageFile(
    const QString& subfolder, const QString& name, qint64 cap, QByteArray* contents, HeadCheck headCheck) const
{
    if (!mIsPackage || mCanonicalPackage.isEmpty())
        return FileCheck::Missing;
    if (!isSinglePathComponent(name) || (!subfolder.isEmpty() && !isSinglePathComponent(subfolder)))
        return FileCheck::Outside;
    QDir folder(mPath);
    const QString path = subfolder.isEmpty() ? folder.filePath(name) : folder.filePath(subfolder + u'/' + name);
    // Links are followed only as far as they stay inside the package.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty()) {
        struct stat info { };
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return failureOfErrno(errno);
        return S_ISLNK(info.st_mode) ? FileCheck::Missing : FileCheck::Unreadable; // a link to nothing
    }
    if (!resolved.startsWith(mCanonicalPackage + u'/'))
        return FileCheck::Outside;
    int error = 0;
    return readPlainFile(resolved, false, cap, contents, &error, headCheck);
}

bool CCDDocumentPackageReader::beginsAsPropertyList(QByteArrayView head)
{
    static constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
    if (head.startsWith(QByteArrayView(byteOrderMark)))
        head = head.sliced(3);
    qsizetype i = 0;
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\n' || head[i] == '\r'))
        ++i;
    head = head.sliced(i);
    if (head.isEmpty())
        return true; // blanks only so far: the parser decides
    // The text may end before a whole keyword has been read; what there is
    // must then be its beginning.
    for (const char* opening : { "<?xml", "<!DOCTYPE", "<plist", "<!--" }) {
        const QByteArrayView keyword(opening);
        const qsizetype n = std::min(keyword.size(), head.size());
        if (head.first(n) == keyword.first(n))
            return true;
    }
    return false;
}

ArchiveDictionaryRef CCDDocumentPackageReader::documentRootFromData(const QByteArray& data)
{
    // No text of an XML property list holds a NUL; other encodings of it
    // than UTF-8 do (UTF-16), and so does the binary form.
    if (data.isEmpty() || data.contains('\0'))
        return nullptr;
    // Checked in place: a decoded copy would take twice the file's size.
    if (!QUtf8StringView(data).isValidUtf8() || !beginsAsPropertyList(data))
        return nullptr;
    return archiveFromPropertyList(data);
}

ArchiveDictionaryRef CCDDocumentPackageReader::readDocumentRoot(QString* reason) const
{
    QByteArray data;
    int error = ENOENT;
    FileCheck check = FileCheck::Missing;
    if (mIsPackage)
        check = readPackageFile(
            QString(), threadFileName, CCDDocument::maximumDocumentSize, &data, &beginsAsPropertyList);
    else
        check = readPlainFile(mPath, true, CCDDocument::maximumDocumentSize, &data, &error, &beginsAsPropertyList);
    ArchiveDictionaryRef root;
    QString why;
    switch (check) {
    case FileCheck::Ok:
        root = documentRootFromData(data);
        if (!root)
            why = tr("It is damaged or is no document of this program.");
        break;
    case FileCheck::WrongContent:
        why = tr("It is damaged or is no document of this program.");
        break;
    case FileCheck::Outside:
        why = tr("It points outside the document package.");
        break;
    case FileCheck::NotPlainFile:
        why = tr("It is not a file.");
        break;
    case FileCheck::TooLarge:
        why = tr("The file is too large to be a document.");
        break;
    case FileCheck::Missing:
        // A folder without the archive is no package, however it is named.
        if (!mIsPackage)
            why = errnoText(error);
        else if (QFileInfo(mPath).suffix().compare(CCDDocument::packageExtension, Qt::CaseInsensitive) == 0)
            why = tr("It is damaged or is no document of this program.");
        else
            why = tr("It is no document of this program.");
        break;
    case FileCheck::Unreadable:
        why = mIsPackage ? tr("It cannot be read.") : errnoText(error);
        break;
    }
    if (!root) {
        qWarning().noquote() << QStringLiteral("Document '%1' is not read: %2").arg(mPath, why);
        if (reason)
            *reason = why;
    }
    return root;
}

QImage CCDDocumentPackageReader::readPreview(const QString& name) const
{
    QByteArray bytes;
    const FileCheck check = readPackageFile(previewFolderName, name, PictureImage::maximumFileSize, &bytes);
    if (check == FileCheck::Ok)
        return QImage::fromData(bytes);
    if (check == FileCheck::Missing)
        return {};
    qWarning().noquote() << QStringLiteral("Preview '%1' %2; it is left out").arg(name, packageFileProblem(check));
    return {};
}

namespace {

void checkReferences(const CCDDocumentPackageReader& reader, const ArchiveDictionaryRef& dictionary, int depth);

void checkReferencesInValue(const CCDDocumentPackageReader& reader, const ArchiveValue& value, int depth)
{
    if (depth > maximumArchiveDepth)
        return;
    if (value.isDictionary())
        checkReferences(reader, value.toDictionary(), depth + 1);
    else if (value.isArray())
        for (const ArchiveValue& element : *value.toArray())
            checkReferencesInValue(reader, element, depth + 1);
}

// A live-link file that is missing is skipped by its reader; one that
// cannot be opened as well.
void checkLiveLink(const CCDDocumentPackageReader& reader, ArchiveValue& value)
{
    const QString name = value.toString();
    const FileCheck check = reader.readPackageFile(QString(), name, CCDDocument::maximumDocumentSize, nullptr);
    if (check == FileCheck::Ok || check == FileCheck::Missing || check == FileCheck::Unreadable
        || check == FileCheck::WrongContent)
        return;
    qWarning().noquote() << QStringLiteral("Live-link file '%1' %2; it is left out").arg(name, packageFileProblem(check));
    value = ArchiveValue();
}

// A picture stored under its own key (by catalog name or as image data)
// needs no file; its reference is only a hint, dropped without a word.
void checkPicture(const CCDDocumentPackageReader& reader, ArchiveValue& value, bool needsFile)
{
    const QString name = value.toString();
    if (name.isEmpty())
        return;
    const FileCheck check = reader.readPackageFile(QString(), name, PictureImage::maximumFileSize, nullptr);
    if (check == FileCheck::Ok)
        return;
    value = ArchiveValue::string(QString());
    if (!needsFile)
        return;
    // A picture pointing outside is named without "file", as before.
    const QString line = check == FileCheck::Outside ? QStringLiteral("Picture '%1' %2; the picture is left out")
                                                     : QStringLiteral("Picture file '%1' %2; the picture is left out");
    qWarning().noquote() << line.arg(name, packageFileProblem(check));
}

void checkReferences(const CCDDocumentPackageReader& reader, const ArchiveDictionaryRef& dictionary, int depth)
{
    if (!dictionary)
        return;
    for (auto& [key, value] : *dictionary) {
        if (key.endsWith(QLatin1String("-LiveLink")) && value.isString()) {
            checkLiveLink(reader, value);
            continue;
        }
        const bool mask = key == QLatin1String("Mask Data Ref");
        if ((mask || key == QLatin1String("Data Ref")) && value.isString()) {
            const auto own = dictionary->find(mask ? QStringLiteral("Picture Mask") : QStringLiteral("Picture"));
            checkPicture(reader, value, own == dictionary->end() || own->second.isNone());
            continue;
        }
        checkReferencesInValue(reader, value, depth);
    }
}

} // namespace

void CCDDocumentPackageReader::checkPictureReferences(const ArchiveDictionaryRef& root) const
{
    if (mIsPackage)
        checkReferences(*this, root, 0);
}
