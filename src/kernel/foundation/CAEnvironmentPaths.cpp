// The environment's folders and the run's temporary files.
#include "kernel/foundation/CAEnvironment.h"

#include "kernel/foundation/BundleResources.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PrivateTempFolder.h"
#include "kernel/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

// Builds the program's folder paths and manages the run's temporary picture copies. The paths hang
// on a few roots: the shared content library, the user's vendor folder and the bundled resources.
// The temporary folder and the run number come from a single choice made on first use and kept for
// the run. Copies pass through copyFile, which refuses a target that is already taken and gives
// the copy its original's date; isValidateTempFileGUID later compares that date and the size.
// temporaryPictureReference combines these steps for one picture.
const QString kVendorFolder = QStringLiteral("Quorvane Software");
const QString kApplicationFolder = QStringLiteral("Tessaline");

QString inFolder(const QString& folder, const QString& relative)
{
    return folder + QLatin1Char('/') + relative;
}

// "<prefix>/share/tessaline" of the installed program.
QString installedShareFolder()
{
    // Without an application object the program's own folder is unknown, so a fixed path is used.
    if (!QCoreApplication::instance())
        return QStringLiteral("/usr/share/tessaline");
    // For a program in "/opt/app/bin" this gives "/opt/app/share/tessaline"; cleanPath removes the
    // "bin/.." step.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tessaline"));
}

QString defaultSharedContentLibrary()
{
    return inFolder(installedShareFolder(), QStringLiteral("content"));
}

// The user's "Quorvane Software" folder, which holds the program's own
// folder (the application data location) and those of its companions.
QString userVendorFolder()
{
    return inFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), kVendorFolder);
}

QString resourcesFolder(const QString& name)
{
    return inFolder(BundleResources::resourcesRoot(), name);
}

const PrivateTempFolder::Choice& runTempFolder()
{
    // The static makes the choice happen once, even with several threads, so path and number stay
    // a matching pair. bounded(999) gives 0 to 998, hence the + 1 for run numbers 1 to 999.
    static const PrivateTempFolder::Choice choice = PrivateTempFolder::choose(
        PrivateTempFolder::privateBase(), [] { return int(QRandomGenerator::system()->bounded(999)) + 1; });
    return choice;
}

std::atomic<int> gTempFileCounter{0};

// The name split at its last dot; a leading dot starts no extension.
std::pair<QString, QString> splitExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" splits into "a.tar" and "gz". A name without a dot (-1) or with only a leading
    // one (0), such as ".profile", is all base with an empty extension.
    if (dot <= 0)
        return {name, QString()};
    return {name.left(dot), name.mid(dot + 1)};
}

QString tempFilePathFor(const QString& nameOrPath)
{
    // Any folder in the argument is dropped, so the result lies directly in the temporary folder.
    // A path ending in a slash has an empty file name.
    const QString name = QFileInfo(nameOrPath).fileName();
    if (!isSinglePathComponent(name))
        return {};
    return inFolder(CAEnvironment::tempPath(), name);
}

} // namespace

QString CAEnvironment::sharedContentLibraryPath()
{
    // A stored folder wins over the installed one, and the paths built on this method follow it.
    const QString stored = UserDefaults::stringForKey(QStringLiteral("FTSharedContentLibraryPath"));
    if (!stored.isEmpty())
        return resolveSymLink(stored);
    return defaultSharedContentLibrary();
}

QString CAEnvironment::contentLibraryPath()
{
    // Built on the installed library, so the stored "FTSharedContentLibraryPath" does not move
    // this folder.
    return inFolder(defaultSharedContentLibrary(), kApplicationFolder);
}

QString CAEnvironment::userContentLibraryPath()
{
    return inFolder(userVendorFolder(), kApplicationFolder);
}

QString CAEnvironment::clipArtPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("ClipArt/Images"));
}

QString CAEnvironment::thumbClipArtPath()
{
    const QString shared = inFolder(sharedContentLibraryPath(), QStringLiteral("ClipArt/ThumbImages"));
    // Checked on each call, so the answer changes when the shared thumbnails appear or go away.
    if (QFileInfo::exists(shared))
        return shared;
    return inFolder(userVendorFolder(), QStringLiteral("ClipArt/ThumbImages"));
}

QString CAEnvironment::clipArtIndexPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("ClipArt/English.lproj/clipart.idx"));
}

QString CAEnvironment::clipArtCategoriesIndexPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("ClipArt/English.lproj/CategoriesIndex"));
}

QString CAEnvironment::basicShapePath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("BasicShapes"));
}

QString CAEnvironment::maskPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("Masks/Images"));
}

QString CAEnvironment::thumbMaskPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("Masks/Thumbnails"));
}

QString CAEnvironment::collagesPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("Tessaline/Collages 2"));
}

QString CAEnvironment::templatePath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("Tessaline/Templates 2"));
}

QString CAEnvironment::backgroundPath()
{
    return inFolder(userContentLibraryPath(), QStringLiteral("Backgrounds"));
}

QString CAEnvironment::generatorsPath()
{
    return inFolder(userVendorFolder(), QStringLiteral("Pallomere"));
}

QString CAEnvironment::userSettingsPath()
{
    return inFolder(userContentLibraryPath(), QStringLiteral("CustomPapers.plist"));
}

QString CAEnvironment::picturePath()
{
    return resourcesFolder(QStringLiteral("Pictures"));
}

QString CAEnvironment::postArtPath()
{
    return resourcesFolder(QStringLiteral("PostArt"));
}

QString CAEnvironment::predefinedBackgroundsPath()
{
    return inFolder(sharedContentLibraryPath(), QStringLiteral("Tessaline/Backgrounds"));
}

QString CAEnvironment::backgroundsPath()
{
    return resourcesFolder(QStringLiteral("Backgrounds"));
}

QString CAEnvironment::preferredLocalization()
{
    const QLocale::Language language = QLocale().language();
    // The C locale names no real language, so English stands in for it. A German locale gives
    // "German", and localizedPath then "German.lproj".
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("English");
    return QLocale::languageToString(language);
}

QString CAEnvironment::localizedPath()
{
    return preferredLocalization() + QStringLiteral(".lproj");
}

QString CAEnvironment::defaultTemplate()
{
    return QStringLiteral("Standard");
}

QString CAEnvironment::systemTempPath()
{
    return QDir::tempPath();
}

QString CAEnvironment::tempPath()
{
    return runTempFolder().path;
}

int CAEnvironment::runNumber()
{
    return runTempFolder().number;
}

QString CAEnvironment::resolvedPathForAlias(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    // canonicalFilePath is empty for a link whose target is gone; the link's own path is then
    // returned.
    return target.isEmpty() ? path : target;
}

QString CAEnvironment::tempFileGUID()
{
    // fetch_add answers the value before the increment: in run 42 the names are "si42-0", "si42-1"
    // and so on, with no repeats between threads.
    return QStringLiteral("si%1-%2").arg(runNumber()).arg(gTempFileCounter.fetch_add(1));
}

QString CAEnvironment::nextTempFileGUID(const QString& fileName, const QString& folder)
{
    const QString original = QFileInfo(fileName).fileName();
    if (!isSinglePathComponent(original)) {
        qWarning().noquote() << "not a file name:" << fileName;
        return {};
    }
    const auto [base, extension] = splitExtension(original);
    const QDir dir(folder);
    QString name = original;
    // With "a.png" and "a-1.png" taken in the folder, the loop stops at "a-2.png". Passing the
    // three texts in one arg call keeps a "%1" inside the base name from being replaced in turn.
    for (int i = 1; PrivateTempFolder::pathTaken(dir.filePath(name)); ++i)
        name = QStringLiteral("%1-%2.%3").arg(base, QString::number(i), extension);
    return inFolder(tempPath(), name);
}

namespace {

// Copies a plain file of at most a picture file's size, in pieces, so that a
// file that grows while it is copied still stops at the limit. Nothing is
// left at the target when the copy fails.
bool copyPictureFileBounded(const QString& source, const QString& target)
{
    QFile in(source);
    const QFileInfo info(source);
    if (!info.isFile() || !in.open(QIODevice::ReadOnly))
        return false;
    const qint64 cap = PictureImage::maximumFileSize;
    const auto tooLarge = [&] {
        qWarning().noquote()
            << QStringLiteral("Picture file '%1' is too large; the picture is left out").arg(info.fileName());
        return false;
    };
    // A file already known to be too large is refused before the target is created.
    if (in.size() > cap)
        return tooLarge();
    QFile out(target);
    // NewOnly makes the open fail when the target exists, so a file that appeared since the
    // caller's check is not overwritten.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    qint64 copied = 0;
    QByteArray buffer(qsizetype(1) << 20, Qt::Uninitialized);
    bool ok = true;
    bool over = false;
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        copied += n;
        // Tested before the write, so the target doesn't grow past the limit even while the source
        // does.
        if (copied > cap) {
            ok = false;
            over = true;
            break;
        }
        if (out.write(buffer.constData(), n) != n) {
            ok = false;
            break;
        }
    }
    // Closing flushes what is still buffered, and a full disk may show only then, so the error is
    // read after the close.
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        out.remove();
        return over ? tooLarge() : false;
    }
    return true;
}

} // namespace

bool CAEnvironment::copyFile(const QString& source, const QString& target)
{
    // An existing target is refused, not replaced; a caller that wants to refresh a copy has to
    // remove the old one first.
    if (source.isEmpty() || target.isEmpty() || PrivateTempFolder::pathTaken(target))
        return false;
    if (!copyPictureFileBounded(source, target))
        return false;
    // The copy carries the original's modification date, so that
    // isValidateTempFileGUID can tell it is still current.
    QFile copy(target);
    const QDateTime modified = QFileInfo(source).lastModified();
    // The file must be open for its date to be set, and Append opens it without cutting its
    // contents. If this fails the copy still counts as made, but with a differing date it is not
    // taken as current later.
    if (modified.isValid() && copy.open(QIODevice::ReadWrite | QIODevice::Append))
        copy.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}

bool CAEnvironment::ensureTempFolder()
{
    return PrivateTempFolder::ensure(tempPath());
}

bool CAEnvironment::copyFilePathToPath(const QString& file, const QString& folder)
{
    if (file.isEmpty() || folder.isEmpty())
        return false;
    const QString name = QFileInfo(file).fileName();
    if (!isSinglePathComponent(name))
        return false;
    // The run's own folder is set up by ensureTempFolder and not by a plain mkpath. cleanPath lets
    // a trailing slash still match.
    if (QDir::cleanPath(folder) == tempPath()) {
        if (!ensureTempFolder())
            return false;
    } else {
        // The result needs no check: if the folder can't be made, opening the target in copyFile
        // fails.
        QDir().mkpath(folder);
    }
    return copyFile(file, QDir(folder).filePath(name));
}

bool CAEnvironment::copyToTempPath(const QString& file)
{
    const QString target = tempFilePathFor(file);
    if (target.isEmpty() || PrivateTempFolder::pathTaken(target))
        return false;
    return copyFilePathToPath(file, tempPath());
}

bool CAEnvironment::copyFilePathToTempFilePath(const QString& file, const QString& tempFilePath)
{
    if (file.isEmpty())
        return false;
    // Only the last component of tempFilePath counts, so a bare name and a full path name the same
    // target.
    const QString target = tempFilePathFor(tempFilePath);
    if (target.isEmpty() || !ensureTempFolder())
        return false;
    return copyFile(file, target);
}

bool CAEnvironment::removeFilePathFromTempPath(const QString& fileName)
{
    const QString target = tempFilePathFor(fileName);
    if (target.isEmpty()) {
        qWarning().noquote() << "not a file name of the temporary folder:" << fileName;
        return true;
    }
    // True means that no such file is left, so one that was already absent counts as removed.
    if (!PrivateTempFolder::pathTaken(target) || QFile::remove(target))
        return true;
    if (UserDefaults::boolForKey(QStringLiteral("FTDebugMode")))
        qWarning().noquote() << QStringLiteral("can't remove '%1' from temp path").arg(fileName);
    return false;
}

bool CAEnvironment::isValidateTempFileGUID(const QString& file)
{
    const QString copyPath = tempFilePathFor(file);
    if (file.isEmpty() || copyPath.isEmpty())
        return false;
    const QFileInfo original(file);
    const QFileInfo copy(copyPath);
    if (!original.exists() || !copy.exists())
        return false;
    // Date and size must both match, so an original edited after the copy was made is seen as
    // changed.
    return original.lastModified() == copy.lastModified() && original.size() == copy.size();
}

namespace {

// Where a picture's file may lie. temporaryPictureReference tries the alternative before the
// source; the two differ only for full-size clip-art names.
struct PicturePaths {
    QString source;
    QString alternative;
};

// The source and alternative paths of a picture by its name's prefix.
PicturePaths picturePaths(const QString& name)
{
    for (const QString& prefix : { PictureNames::filePrefix, PictureNames::maskPrefix, PictureNames::urlPrefix })
        if (name.startsWith(prefix)) {
            const QString rest = name.mid(prefix.size());
            return { rest, rest };
        }
    // "FULLSIZE_a.png" gives "a.png" in the clip-art folder as source and "a.png" in the mask
    // folder as alternative.
    if (name.startsWith(PictureNames::fullSizePrefix)) {
        const QString rest = name.mid(PictureNames::fullSizePrefix.size());
        return { QDir(CAEnvironment::clipArtPath()).filePath(rest), QDir(CAEnvironment::maskPath()).filePath(rest) };
    }
    return { name, name };
}

} // namespace

QString CAEnvironment::temporaryPictureReference(const QString& imageName)
{
    if (imageName.isEmpty())
        return QString();
    const PicturePaths paths = picturePaths(imageName);
    if (paths.source.isEmpty())
        return QString();
    QString reference = QFileInfo(paths.source).fileName();
    QString target;
    // The name is in use by a current copy, which must go first because copyFile refuses a taken
    // target. The reference stays the plain file name.
    if (isValidateTempFileGUID(paths.source)) {
        removeFilePathFromTempPath(reference);
        target = QDir(tempPath()).filePath(reference);
    } else {
        // The name is missing or held by a different file, so a free name is taken and that file
        // is left alone. The reference becomes the full path, as the name may now differ from the
        // original's.
        target = nextTempFileGUID(reference, tempPath());
        reference = target;
    }
    if (target.isEmpty())
        return QString();
    // A mask of the same name wins over the clip art; the source is copied only when the
    // alternative could not be.
    if (!copyFilePathToTempFilePath(paths.alternative, target))
        copyFilePathToTempFilePath(paths.source, target);
    return reference;
}
