// The document's files: the package and the flat file, reading them back,
// and the save commands.
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageWriter.h"
#include "document/CCDExportOptions.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/FileHelpers.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "platform/Localization.h"
#include "platform/Prompter.h"

#include <QBuffer>
#include <QColor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QStringDecoder>

namespace {

const QString kSaveAsFile = QStringLiteral("FTSaveAsFile");
const QString kSaveDocumentPreview = QStringLiteral("FTSaveDocumentPreview");
const QString kLastRootDirectory = QStringLiteral("FTLastRootDirectory");
const QString kNavLastRootDirectory = QStringLiteral("NSNavLastRootDirectory");
const QString kCollagesFolderName = QStringLiteral("Collages 2");
const QString kPackageArchiveName = QStringLiteral("doc.thread");

QString tr(const char* text)
{
    return QCoreApplication::translate("CCDDocument", text);
}

QByteArray pngData(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}

// Picture references of a package name files inside it. A reference that
// is no plain file name, or names a file the package does not hold, is
// dropped with a log line, so the picture is left out and nothing outside
// the package is ever read.
void checkPictureReferences(const ArchiveDictionaryRef& dictionary, const QDir& package, int depth = 0);

void checkPictureReferencesInValue(const ArchiveValue& value, const QDir& package, int depth)
{
    if (depth > maximumArchiveDepth)
        return;
    if (value.isDictionary())
        checkPictureReferences(value.toDictionary(), package, depth + 1);
    else if (value.isArray())
        for (const ArchiveValue& element : *value.toArray())
            checkPictureReferencesInValue(element, package, depth + 1);
}

// Whether the stored name leads out of the package: no plain file name, or
// a link inside the package that points anywhere else.
bool leavesPackage(const QString& name, const QDir& package)
{
    if (!isSinglePathComponent(name))
        return true;
    const QFileInfo file(package.filePath(name));
    return file.isSymLink() && !file.canonicalFilePath().startsWith(package.canonicalPath() + QLatin1Char('/'));
}

void checkPictureReferences(const ArchiveDictionaryRef& dictionary, const QDir& package, int depth)
{
    if (!dictionary)
        return;
    for (auto& [key, value] : *dictionary) {
        if (key.endsWith(QLatin1String("-LiveLink")) && value.isString()) {
            // A live-link file that is missing is skipped by its reader.
            if (leavesPackage(value.toString(), package)) {
                qWarning().noquote()
                    << QStringLiteral("Live-link file '%1' points outside the document package; it is left out")
                           .arg(value.toString());
                value = ArchiveValue();
            } else if (QFileInfo::exists(package.filePath(value.toString()))
                && !QFileInfo(package.filePath(value.toString())).isFile()) {
                // A pipe or device would be opened and read without end.
                qWarning().noquote()
                    << QStringLiteral("Live-link file '%1' is no file of the document package; it is left out")
                           .arg(value.toString());
                value = ArchiveValue();
            }
            continue;
        }
        const bool mask = key == QLatin1String("Mask Data Ref");
        if ((mask || key == QLatin1String("Data Ref")) && value.isString()) {
            const QString name = value.toString();
            if (name.isEmpty())
                continue;
            // A picture stored under its own key (by catalog name or as
            // image data) needs no file; its reference is only a hint.
            const auto own = dictionary->find(mask ? QStringLiteral("Picture Mask") : QStringLiteral("Picture"));
            const bool needsFile = own == dictionary->end() || own->second.isNone();
            const QFileInfo file(package.filePath(name));
            if (leavesPackage(name, package)) {
                if (needsFile)
                    qWarning().noquote() << QStringLiteral(
                        "Picture '%1' points outside the document package; the picture is left out")
                                                .arg(name);
                value = ArchiveValue::string(QString());
            } else if (!file.isFile()) {
                if (needsFile)
                    qWarning().noquote() << QStringLiteral(
                        "Picture file '%1' is missing from the document package; the picture is left out")
                                                .arg(name);
                value = ArchiveValue::string(QString());
            }
            continue;
        }
        checkPictureReferencesInValue(value, package, depth);
    }
}

bool readWholeFile(const QString& path, QByteArray* out, QString* error)
{
    QFile file(path);
    // Only a plain file: a pipe would keep the open waiting for a writer.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        *error = tr("It is not a file.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.size() > CCDDocument::maximumDocumentSize) {
        *error = tr("The file is too large to be a document.");
        return false;
    }
    *out = file.readAll();
    return true;
}

} // namespace

// ---- Writing ----

void CCDDocument::serialize(CDDArchive& archive)
{
    if (archive.IsStoring()) {
        archive.SetData("Current Page Number", currentDesignElementIndex());
        archive.SetData("Show Margins", mProject->getShowMargins());
        archive.SetData("Show Object Borders", mProject->getShowObjectBorders());
        archive.SetData("Preffered Paper ID", mProject->getPreferredPaperID());
        mProject->Serialize(archive);
        return;
    }
    loadSerialized(archive);
}

void CCDDocument::loadSerialized(CDDArchive& archive)
{
    const int before = designElementsCount();
    if (!mProject->Serialize(archive))
        qWarning().noquote() << "Some design elements of the document could not be read";
    if (designElementsCount() > before) {
        // The element made for a new document gives way to the stored ones.
        deleteDesignElement(designByIndex(0));
    } else {
        qWarning().noquote() << "The document holds no design elements; it opens with a new disc label";
    }
    int page = 0;
    archive.GetData("Current Page Number", &page);
    page = std::clamp(page, 0, std::max(0, designElementsCount() - 1));
    bool flag = true;
    archive.GetData("Show Margins", &flag);
    mProject->setShowMargins(flag);
    flag = true;
    archive.GetData("Show Object Borders", &flag);
    mProject->setShowObjectBorders(flag);
    CDDString paperID { QString() };
    if (!archive.GetData("Preffered Paper ID", paperID))
        paperID = CDDString(QString());
    mProject->setPreferredPaperID(paperID);
    changeDesignElementDoc(page);

    setPrintInfoPaperSizeForPaperID(paperName());
}

namespace {
CCDDocument::PreviewRenderer gPreviewRenderer = &CCDDocument::renderPreviewImage;
}

void CCDDocument::setPreviewRenderer(PreviewRenderer renderer)
{
    gPreviewRenderer = renderer ? renderer : &CCDDocument::renderPreviewImage;
}

QImage CCDDocument::createImageWithftDocument(CFTCDDocument* element, double resolution, bool forCollage)
{
    if (!element)
        return {};
    return gPreviewRenderer(element, resolution, forCollage);
}

CCDDocument::PackageContent CCDDocument::documentPackageForComponents(
    std::vector<CFTComponent*>* components, bool forCollage)
{
    PackageContent result;
    CDDArchive archive(true, ptPackage);
    archive.SetArchivePath(CDDString(mFileName));
    if (components) {
        if (ftDocument())
            CFTACoreDoc::SerializeComponents(archive, *components, true);
    } else {
        serialize(archive);
    }
    result.documentPackageContent = archive.GetPictureFileList();
    if (!result.documentPackageContent)
        result.documentPackageContent = std::make_shared<ArchiveArray>();
    ArchiveDictionaryRef root = archive.Dettach();
    if (!root)
        return result;

    if (!UserDefaults::hasStoredValue(kSaveDocumentPreview)) {
        UserDefaults::setObject(kSaveDocumentPreview, true);
        UserDefaults::synchronize();
    }
    if (UserDefaults::boolForKey(kSaveDocumentPreview)) {
        auto previews = std::make_shared<ArchiveArray>();
        for (int i = 0; i < designElementsCount(); ++i) {
            const QString name = QStringLiteral("PreviewDElement%1.png").arg(i + 1);
            const QByteArray png = pngData(createImageWithftDocument(designByIndex(i), 72.0, forCollage));
            if (png.isEmpty())
                continue;
            auto entry = std::make_shared<ArchiveDictionary>();
            (*entry)[QStringLiteral("data")] = ArchiveValue::data(png);
            (*entry)[QStringLiteral("dataRef")] = ArchiveValue::string(name);
            (*entry)[QStringLiteral("bundlePreviewPath")] = ArchiveValue::string(QStringLiteral("Preview"));
            result.documentPackageContent->push_back(ArchiveValue::dictionary(entry));
            auto descriptor = std::make_shared<ArchiveDictionary>();
            (*descriptor)[QStringLiteral("Document Preview Path")] = ArchiveValue::string(name);
            (*descriptor)[QStringLiteral("Document Type")] = ArchiveValue::integer(documentTypeByDocIndex(i));
            previews->push_back(ArchiveValue::dictionary(descriptor));
        }
        (*root)[QStringLiteral("Document Preview")] = ArchiveValue::array(previews);
    }
    result.documentData = xmlPropertyListFromArchive(*root);
    if (result.documentData.isEmpty())
        qWarning().noquote() << "The document could not be written as a property list";
    return result;
}

QByteArray CCDDocument::documentDataForComponents(std::vector<CFTComponent*>* components)
{
    CDDArchive archive(true, ptOrdinary);
    archive.SetArchivePath(CDDString(mFileName));
    if (components)
        CFTACoreDoc::SerializeComponents(archive, *components, true);
    else
        serialize(archive);
    ArchiveDictionaryRef root = archive.Dettach();
    const QByteArray data = root ? xmlPropertyListFromArchive(*root) : QByteArray();
    if (data.isEmpty())
        qWarning().noquote() << "The document could not be written as a property list";
    return data;
}

bool CCDDocument::writeToPath(const QString& path, bool asCopy, QString* error)
{
    QString reason;
    bool written = false;
    bool package = false;
    if (UserDefaults::boolForKey(kSaveAsFile)) {
        written = CCDDocumentPackageWriter::writeFlatFile(path, documentDataForComponents(nullptr), &reason);
    } else {
        const bool collage
            = mSaveAsTemplate == 2 || QFileInfo(QFileInfo(path).absolutePath()).fileName() == kCollagesFolderName;
        const QString previousName = mFileName;
        mFileName = path; // picture files resolve beside the new file
        const PackageContent content = documentPackageForComponents(nullptr, collage);
        mFileName = previousName;
        written = CCDDocumentPackageWriter::writePackage(
            path, content.documentData, content.documentPackageContent, &reason);
        package = true;
    }
    if (!written) {
        if (error)
            *error = tr("The document “%1” could not be saved. %2").arg(QFileInfo(path).fileName(), reason);
        qWarning().noquote() << QStringLiteral("Saving '%1' failed: %2").arg(path, reason);
        return false;
    }
    if (!asCopy) {
        mIsPackage = package;
        mFileName = path;
        mFileType = documentTypeName;
        updateChangeCountCleared();
        CCDMainController::sharedController().noteNewRecentDocument(path);
    }
    return true;
}

// ---- Reading ----

bool CCDDocument::readFromPath(const QString& path, QString* error)
{
    const QFileInfo info(path);
    // Picture references resolve against it, whatever the working folder.
    mLoadingFilePath = info.absoluteFilePath();
    QString reason;
    QByteArray data;
    bool ok = false;
    if (info.isDir()) {
        mIsPackage = true;
        const QString archive = QDir(path).filePath(kPackageArchiveName);
        // A folder without the archive is no package, however it is named.
        if (!QFileInfo::exists(archive))
            reason = info.suffix().compare(packageExtension, Qt::CaseInsensitive) == 0
                ? tr("It is damaged or is no document of this program.")
                : tr("It is no document of this program.");
        else
            ok = readWholeFile(archive, &data, &reason);
    } else {
        mIsPackage = false;
        ok = readWholeFile(path, &data, &reason);
    }
    if (ok) {
        ok = loadDataRepresentation(data, documentTypeName);
        if (!ok)
            reason = tr("It is damaged or is no document of this program.");
    }
    if (!ok) {
        if (error)
            *error = tr("The document “%1” could not be opened. %2").arg(info.fileName(), reason);
        qWarning().noquote() << QStringLiteral("Opening '%1' failed: %2").arg(path, reason);
        return false;
    }
    mFileName = path;
    mFileType = documentTypeName;
    updateChangeCountCleared();
    return true;
}

bool CCDDocument::loadDataRepresentation(const QByteArray& data, const QString& type)
{
    if (type != documentTypeName)
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)decoder(data);
    if (decoder.hasError())
        return false;
    ArchiveDictionaryRef root = archiveFromPropertyList(data);
    if (!root)
        return false;
    const QString archivePath = mLoadingFilePath.isEmpty() ? mFileName : mLoadingFilePath;
    if (mIsPackage)
        checkPictureReferences(root, QDir(archivePath));
    CDDArchive archive(false, mIsPackage ? ptPackage : ptOrdinary);
    archive.Attach(root);
    archive.SetArchivePath(CDDString(archivePath));
    mUndo.disableUndoRegistration();
    serialize(archive);
    mUndo.enableUndoRegistration();
    archive.SetArchivePath(CDDString(mFileName));
    archive.Dettach();
    return true;
}

bool CCDDocument::revertDocumentToSaved(QString* error)
{
    if (mFileName.isEmpty())
        return false;
    CCDDocument fresh(nullptr);
    // The reverted document is read into a new one first, so a failure
    // leaves this one as it is.
    auto* element = new CFTCDDocument();
    fresh.addDesignElement(element);
    if (!fresh.readFromPath(mFileName, error))
        return false;
    mProject = std::move(fresh.mProject);
    mIsPackage = fresh.mIsPackage;
    mPrintPaperSize = fresh.mPrintPaperSize;
    mUndo.removeAllActions();
    updateChangeCountCleared();
    return true;
}

// ---- Save commands ----

bool CCDDocument::saveDocument()
{
    if (mFileType == documentTypeName && mIsPackage && !mFileName.isEmpty()) {
        QString error;
        if (writeToPath(mFileName, false, &error))
            return true;
        Prompter::shared().alert(tr("The document could not be saved."), error, { tr("OK") });
        return false;
    }
    mSaveAsTemplate = 0;
    return saveDocumentAs();
}

bool CCDDocument::saveDocumentAs()
{
    mSaveAsTemplate = 0;
    mExport = false;
    return runSavePanel(0, QString());
}

bool CCDDocument::saveDocumentTo()
{
    CCDExportOptions::storeMissingDefaults();
    mExport = true;
    const bool saved = runSavePanel(0, QString());
    mExport = false;
    return saved;
}

bool CCDDocument::saveDocumentAsTemplate()
{
    return saveDocumentAsKind(1);
}

bool CCDDocument::saveDocumentAsCollage()
{
    return saveDocumentAsKind(2);
}

bool CCDDocument::saveDocumentAsKind(int kind)
{
    // The folder the user worked in goes back to the file panels after.
    QString context = UserDefaults::stringForKey(kLastRootDirectory);
    if (context.isEmpty())
        context = QDir::homePath();
    mSaveAsTemplate = kind;
    mExport = false;
    return runSavePanel(kind, context);
}

QString CCDDocument::savePanelFolder() const
{
    QString folder;
    if (mSaveAsTemplate == 1)
        folder = QDir(CAEnvironment::userContentLibraryPath()).filePath(QStringLiteral("My Templates"));
    else if (mSaveAsTemplate == 2)
        folder = CAEnvironment::collagesPath();
    if (!folder.isEmpty()) {
        // Offered even when it cannot be made.
        QDir().mkpath(folder);
        return folder;
    }
    folder = UserDefaults::stringForKey(kLastRootDirectory);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

bool CCDDocument::runSavePanel(int kind, const QString& context)
{
    const QString title = mExport ? tr("Save To")
        : kind == 1               ? tr("Save As Template")
        : kind == 2               ? tr("Save As Collage")
                                  : tr("Save As");
    QString path
        = Prompter::shared().savePath(title, savePanelFolder(), displayName() + QLatin1Char('.') + packageExtension);
    if (path.isEmpty()) {
        didSave(false, context);
        return false;
    }
    if (QFileInfo(path).suffix().compare(packageExtension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + packageExtension;
    QString error;
    const bool saved = writeToPath(path, mExport, &error);
    if (!saved)
        Prompter::shared().alert(tr("The document could not be saved."), error, { tr("OK") });
    didSave(saved, context);
    return saved;
}

void CCDDocument::didSave(bool saved, const QString& context)
{
    if (!saved)
        return;
    if (!context.isEmpty()) {
        UserDefaults::setObject(kNavLastRootDirectory, context);
        UserDefaults::synchronize();
    } else if (!mFileName.isEmpty() && !mExport) {
        const QString folder = QFileInfo(mFileName).absolutePath();
        UserDefaults::setObject(kLastRootDirectory, folder);
        UserDefaults::setObject(kNavLastRootDirectory, folder);
        UserDefaults::synchronize();
    }
}
