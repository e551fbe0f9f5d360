// Pictures in the document archive: stored by catalog name, as keyed-archive
// image data, or, in a package archive, as a picture file record that the
// document writes beside "doc.thread".
#include "kernel/foundation/CDDArchive.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/KeyedArchiveCodecs.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/PropertyList.h"
#include "kernel/foundation/UserDefaults.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The word naming the live-link facility in the live-link key.
const QString kLiveLinkWord = QStringLiteral("LiveLink");
// A picture loaded by name under this key goes through convertMaskImage before the picture takes
// it; one restored from image data is taken as it is.
const char* const kMaskKey = "Picture Mask";

// The key of the live-link data that belongs to a picture's key: "Picture Mask" gives "Picture
// Mask-LiveLink". Storing and loading both build it here, so a change to the form would cut off
// the links of documents already stored.
QByteArray liveLinkKey(const char* key)
{
    return QStringLiteral("%1-%2").arg(QString::fromUtf8(key), kLiveLinkWord).toUtf8();
}

// The bytes of a plain file of at most a picture file's size; empty when
// there is none or it is larger (with a log line). A file that grows while
// it is read still stops at the limit.
QByteArray boundedPictureBytes(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The limit is tested twice: on the size the file reports, which avoids reading a file known
    // to be too large, and on the running total before each piece of 1 MiB is appended, which
    // catches growth during the read. Exactly the limit is still accepted.
    const qint64 cap = PictureImage::maximumFileSize;
    QByteArray bytes;
    bool tooLarge = file.size() > cap;
    if (!tooLarge) {
        bytes.reserve(qsizetype(file.size()));
        QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
        for (qint64 n; (n = file.read(piece.data(), piece.size())) > 0;) {
            if (bytes.size() + n > cap) {
                tooLarge = true;
                break;
            }
            bytes.append(piece.constData(), qsizetype(n));
        }
    }
    if (tooLarge) {
        qWarning().noquote()
            << QStringLiteral("Picture file '%1' is too large; the picture is left out").arg(info.fileName());
        return {};
    }
    return bytes;
}

// The bytes of the file of that name in the run's temporary folder; empty
// when the name is no file name or nothing can be read.
QByteArray tempFileBytes(const QString& name)
{
    // The name is joined to the temporary folder below, so it has to be one path component; an
    // empty answer lets the callers go on to their next source.
    if (!isSinglePathComponent(name))
        return {};
    return boundedPictureBytes(QDir(CAEnvironment::tempPath()).filePath(name));
}

// The bytes of a picture's file: the copy of that name in the temporary
// folder, else the file an absolute reference names.
QByteArray referencedFileBytes(const QString& reference)
{
    // For "/a/b.thread/p.tif" the temporary folder's "p.tif" is tried first and the full path only
    // if that gave no bytes. A relative reference has no second place to look, since it names no
    // folder to start from.
    QByteArray bytes = tempFileBytes(QFileInfo(reference).fileName());
    if (bytes.isEmpty() && QFileInfo(reference).isAbsolute())
        bytes = boundedPictureBytes(reference);
    return bytes;
}

// Whether SetData may store a picture by its name alone. Without a stored preference, false is
// written first, so the default becomes an explicit setting from the first save on.
bool saveAsTemplate()
{
    const QString key = QStringLiteral("FTSaveAsTemplate");
    if (!UserDefaults::hasStoredValue(key))
        UserDefaults::setObject(key, false);
    return UserDefaults::boolForKey(key);
}

// Replaces the last extension and keeps the folder: "art/rose.v2.tif" with "pdf" gives
// "art/rose.v2.pdf". QFileInfo answers "." as the folder of a bare name, so "rose.tif" must be
// told apart from "./rose.tif" to come out as "rose.pdf" without an added "./".
QString withExtension(const QString& name, const QString& extension)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString folder = info.path();
    const QString file = base + QLatin1Char('.') + extension;
    return folder == QLatin1String(".") && !name.startsWith(QLatin1String("./")) ? file : folder + QLatin1Char('/') + file;
}

// Decodes the keyed-archive form that SetData stores inline; null when the archive or the image
// inside it cannot be read.
std::shared_ptr<PictureImage> imageFromArchiveData(const QByteArray& data)
{
    const std::optional<KeyedUnarchiver::Image> stored = imageRepresentationFromKeyedArchiveData(data);
    if (!stored)
        return nullptr;
    std::shared_ptr<PictureImage> image = PictureImage::fromData(stored->representation);
    // The archive holds the picture's size beside its representation. A bitmap is rebuilt with
    // that size, so its drawn size does not depend on the pixels; other kinds, and bitmaps stored
    // with an empty size, keep their own.
    if (image && image->isBitmap() && stored->size.isValid() && !stored->size.isEmpty())
        image = PictureImage::fromBitmap(image->bitmap(), stored->size);
    return image;
}

// A catalog picture of a stored name, registered as "FULLSIZE_" + name.
std::shared_ptr<PictureImage> catalogImage(const QString& name)
{
    const QString fullName = PictureNames::fullSizePrefix + name;
    const QString pdfName = withExtension(name, QStringLiteral("pdf"));
    // Both names under which an earlier call may have registered the picture are tried before any
    // file is opened; for "rose.tif" these are "FULLSIZE_rose.tif" and "FULLSIZE_rose.pdf".
    for (const QString& registered : { fullName, PictureNames::fullSizePrefix + pdfName }) {
        std::shared_ptr<PictureImage> known = PictureImage::imageNamed(registered);
        if (known && known->isValid())
            return known;
    }
    // The first source that answers wins: post art, masks, the full-sized images, clip art, then
    // clip art under the PDF name. The order decides which picture a document gets when two
    // folders hold the same name, so changing it can change existing documents.
    std::shared_ptr<PictureImage> image = PictureImage::fromFile(QDir(CAEnvironment::postArtPath()).filePath(name));
    if (!image)
        image = PictureImage::fromFile(QDir(CAEnvironment::maskPath()).filePath(name));
    if (!image)
        image = CAEnvironment::loadFullSizedImage(name);
    QString registeredName = fullName;
    if (!image)
        image = PictureImage::fromFile(QDir(CAEnvironment::clipArtPath()).filePath(name));
    if (!image) {
        image = PictureImage::fromFile(QDir(CAEnvironment::clipArtPath()).filePath(pdfName));
        registeredName = PictureNames::fullSizePrefix + pdfName;
    }
    // Registering the image lets the next load find it in the loop above. The prefix is the one
    // SetData strips again to get the catalog name.
    if (image && image->name() != registeredName)
        image->setName(registeredName);
    return image;
}

} // namespace

// Tries the forms in turn: the file bytes of a picture not loaded yet, the catalog name, a picture
// file record, and last the image inline under the key. The flag "stored" ends the search. The
// picture is not const because its data reference is changed to the name that was stored or
// recorded. The answer is false on every path, so it tells a caller nothing about success.
bool CDDArchive::SetData(const char* key, CDDPicture& picture) const
{
    // Without a list to collect the files, even an archive of this package type keeps its images
    // inline.
    const bool package = mPackageType == packageType(1) && mPictureFiles;
    std::shared_ptr<PictureImage> image = picture.getData();
    bool stored = false;
    if (!image) {
        // A picture read from a package is loaded when it is first drawn;
        // until then its file is the copy in the temporary folder, or the
        // file its reference names (the package being replaced).
        const QString reference = picture.getDataRef().getData();
        const QString name = QFileInfo(reference).fileName();
        const QByteArray bytes = reference.isEmpty() ? QByteArray() : referencedFileBytes(reference);
        if (package && !bytes.isEmpty() && AddPictureFileRecord(bytes, name)) {
            picture.setDataRef(CDDString(name));
            stored = true;
        } else if (!package && !bytes.isEmpty()) {
            // Archives without picture files keep the image inline.
            image = PictureImage::fromData(bytes);
        }
        // Neither a record nor an image came out of the reference. Setting "stored" here means
        // "nothing more to do", and it keeps the code below from using the null image.
        if (!stored && !image) {
            if (!reference.isEmpty()) // an empty picture has nothing to lose
                qWarning().noquote()
                    << QStringLiteral("error saving image data '%1' from prefetch data").arg(reference);
            stored = true;
        }
    }

    QString name;
    if (!stored) {
        name = PictureNames::withoutFullSizePrefix(image->name());
        // Pictures and masks read from files are no catalog art.
        if (saveAsTemplate() && !name.isEmpty() && !name.startsWith(PictureNames::filePrefix)
            && !name.startsWith(PictureNames::maskPrefix) && !name.startsWith(PictureNames::urlPrefix)) {
            picture.setDataRef(CDDString(name));
            SetValue(key, ArchiveValue::string(name));
            stored = true;
        }
    }

    if (!stored) {
        QByteArray data;
        QString extension;
        if (image->kind() == PictureImage::Kind::Pdf) {
            data = image->pdfData();
            extension = QStringLiteral("pdf");
        } else {
            data = image->tiffData(UserDefaults::boolForKey(QStringLiteral("FTSavePlainTIFF")));
            if (!data.isEmpty())
                extension = QStringLiteral("tif");
        }
        if (package) {
            const QString reference = picture.getDataRef().isEmpty() ? name : picture.getDataRef().getData();
            QString file = QFileInfo(reference).fileName();
            // A file already in the temporary folder is recorded with its own bytes, so saving
            // again does not replace it by a new encoding. Only without one is the encoded data
            // used, under a fresh name with the extension of its kind; with no extension there is
            // no data and the inline form below takes over.
            QByteArray bytes = tempFileBytes(file);
            if (bytes.isEmpty() && !extension.isEmpty()) {
                const QString fresh = CAEnvironment::tempFileGUID() + QLatin1Char('.') + extension;
                file = QFileInfo(CAEnvironment::nextTempFileGUID(fresh, CAEnvironment::tempPath())).fileName();
                bytes = data;
            }
            if (isSinglePathComponent(file) && !bytes.isEmpty()) {
                picture.setDataRef(CDDString(file));
                AddPictureFileRecord(bytes, file);
                stored = true;
            }
        }
        // Reached by archives without picture files and by packages for which no file could be
        // recorded. If the encoding above came out empty, the image is asked for its TIFF data
        // once more, with true as the argument.
        if (!stored) {
            const QByteArray archived = data.isEmpty()
                ? keyedArchiveDataFromImageRepresentation(image->tiffData(true), image->size())
                : keyedArchiveDataFromImageRepresentation(data, image->size());
            SetValue(key, ArchiveValue::data(archived));
        }
    }

    // This has to follow the steps above, because the link file is named after the data reference
    // they may have set: "p.tif" leads to "p.xml". Without a reference a new GUID serves as the
    // name.
    if (picture.hasLiveLinkData()) {
        const QByteArray linkData = propertyListXml(picture.liveLinkData());
        if (package) {
            QString reference = picture.getDataRef().getData();
            if (reference.isEmpty())
                reference = CAEnvironment::tempFileGUID();
            const QString xmlName = QFileInfo(reference).completeBaseName() + QStringLiteral(".xml");
            const QString file = QFileInfo(CAEnvironment::nextTempFileGUID(xmlName, CAEnvironment::tempPath())).fileName();
            if (isSinglePathComponent(file)) {
                AddPictureFileRecord(linkData, file);
                // The key holds the name under which the record was added, not the one asked for,
                // as GetData opens exactly this file in the archive path.
                SetValue(liveLinkKey(key).constData(), ArchiveValue::string(file));
            }
        } else {
            SetValue(liveLinkKey(key).constData(), ArchiveValue::data(linkData));
        }
    }
    return false;
}

// The answer tells only whether an image was set; live-link data neither makes it true nor false.
// A stored name that yields no valid picture ends the call at once, before the link is looked at.
bool CDDArchive::GetData(const char* key, CDDPicture& picture) const
{
    // The live-link data is read even when nothing is stored under the key:
    // a package archive records the picture itself as a file.
    const ArchiveValue value = GetValue(key);
    bool result = false;
    if (value.isString()) {
        const QString name = value.toString();
        std::shared_ptr<PictureImage> image;
        if (isSinglePathComponent(name))
            image = catalogImage(name);
        else
            qWarning().noquote() << "Stored picture name is no file name:" << name;
        if (!image || !image->isValid()) {
            qWarning().noquote() << QStringLiteral("Picture %1 not found").arg(name);
            return false;
        }
        if (qstrcmp(key, kMaskKey) == 0)
            convertMaskImage(image.get());
        picture.setData(image);
        result = true;
    } else if (value.isData()) {
        std::shared_ptr<PictureImage> image = imageFromArchiveData(value.toData());
        if (image) {
            picture.setData(image);
            result = true;
        } else {
            qWarning("Stored picture data under \"%s\" cannot be read.", key);
        }
    }

    const ArchiveValue link = GetValue(liveLinkKey(key).constData());
    QByteArray linkData;
    if (link.isString()) {
        const QString file = link.toString();
        if (!isSinglePathComponent(file)) {
            qWarning().noquote() << "Live-link file name is no file name:" << file;
            return result;
        }
        // A link stored as a string is a file name relative to the archive path, so the path must
        // be set before pictures are loaded from a package.
        QFile linkFile(QDir(GetArchivePath().getData()).filePath(file));
        if (!linkFile.open(QIODevice::ReadOnly))
            return result;
        linkData = linkFile.readAll();
    } else if (link.isData()) {
        linkData = link.toData();
    }
    QVariantMap linkMap;
    // Missing or unreadable link data leaves the picture's present link data in place.
    if (!linkData.isEmpty() && readPropertyListData(linkData, &linkMap))
        picture.setLiveLinkData(linkMap);
    return result;
}

// Unlike GetData, this answers true as soon as any value is stored, even if no picture could be
// made from it; the picture is then unchanged. It looks names up without the "FULLSIZE_" prefix,
// searches other folders and reads no live-link data.
bool CDDArchive::GetData_old(const char* key, CDDPicture& picture) const
{
    const ArchiveValue value = GetValue(key);
    if (value.isNone())
        return false;
    if (value.isString()) {
        const QString name = value.toString();
        std::shared_ptr<PictureImage> image = PictureImage::imageNamed(name);
        if (!image || !image->isValid()) {
            image.reset();
            if (!isSinglePathComponent(name)) {
                qWarning().noquote() << "Stored picture name is no file name:" << name;
                return true;
            }
            for (const QString& folder :
                { CAEnvironment::picturePath(), CAEnvironment::postArtPath(), CAEnvironment::maskPath() }) {
                // The first folder with a readable file wins, in the order pictures, post art,
                // masks.
                if ((image = PictureImage::fromFile(QDir(folder).filePath(name))))
                    break;
            }
            if (!image)
                return true;
            // Registered under the plain stored name, which is the name the lookup at the top asks
            // for next time.
            image->setName(name);
        }
        if (qstrcmp(key, kMaskKey) == 0)
            convertMaskImage(image.get());
        picture.setData(image);
    } else if (value.isData()) {
        if (std::shared_ptr<PictureImage> image = imageFromArchiveData(value.toData()))
            picture.setData(image);
    }
    return true;
}
