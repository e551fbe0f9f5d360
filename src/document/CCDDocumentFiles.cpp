// The document's files: the package and the flat file, reading them back,
// and the save commands.
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageReader.h"
#include "document/CCDDocumentPackageWriter.h"
#include "document/CCDExportOptions.h"
#include "document/CCDMainController.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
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

#include <cmath>

namespace {

// These are keys of stored settings, apart from the last, which is a folder name. Changing a key
// would make the value stored under it unreachable.
const QString kSaveAsFile = QStringLiteral("FTSaveAsFile");
const QString kSaveDocumentPreview = QStringLiteral("FTSaveDocumentPreview");
const QString kLastRootDirectory = QStringLiteral("FTLastRootDirectory");
const QString kNavLastRootDirectory = QStringLiteral("NSNavLastRootDirectory");
const QString kCollagesFolderName = QStringLiteral("Collages 2");

QString tr(const char* text)
{
    return QCoreApplication::translate("CCDDocument", text);
}

// Empty bytes stand for a null image as well as for a failed encoding; the package code leaves out
// the preview in both cases.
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

} // namespace

// ---- Sizes of stored elements ----

namespace {

// The upper limit itself is still allowed. Zero, negative, infinite and NaN sides are refused.
bool isDrawableSide(double side)
{
    return std::isfinite(side) && side > 0 && side <= CCDDocument::maximumElementSide;
}

} // namespace

// Repairs an element whose stored size cannot be drawn. One bad side is enough to replace both, so
// 0 × 340 does not keep its 340. The number is used only in the log line and counts from 1.
void CCDDocument::boundStoredElementSize(CFTCDDocument* element, int number)
{
    const double width = element->getDocumentSizeX();
    const double height = element->getDocumentSizeY();
    if (isDrawableSide(width) && isDrawableSide(height))
        return;
    const int type = int(element->getDocumentType());
    // A newly made element supplies the fallback size, for a type without a known format or with a
    // format that is itself out of range.
    const CFTCDDocument fresh;
    double defaultWidth = fresh.getDocumentSizeX();
    double defaultHeight = fresh.getDocumentSizeY();
    if (const auto format = CCDDesignElementFormat::designElementFormat(type);
        format && isDrawableSide(format->getWidth()) && isDrawableSide(format->getHeight())) {
        defaultWidth = format->getWidth();
        defaultHeight = format->getHeight();
    }
    qWarning().noquote() << QStringLiteral("Design element %1 has the size %2 x %3 pt, which cannot be drawn; it "
                                           "gets the default size of its kind, %4 x %5 pt")
                                .arg(number)
                                .arg(width)
                                .arg(height)
                                .arg(defaultWidth)
                                .arg(defaultHeight);
    element->setDocumentSize(defaultWidth, defaultHeight);
    element->rearrangeWrappingPath();
}

// ---- Writing ----

void CCDDocument::serialize(CDDArchive& archive)
{
    // The same method serves both directions, and loadSerialized looks the values up under these
    // very keys. The spelling “Preffered” is part of the file format: changing it here alone would
    // lose the paper choice on reading.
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

// Reading adds the stored elements behind those already in the project, so the caller has to
// provide one placeholder element beforehand. The settings are then read, and the stored page is
// made current last.
void CCDDocument::loadSerialized(CDDArchive& archive)
{
    const int before = designElementsCount();
    if (!mProject->Serialize(archive))
        qWarning().noquote() << "Some design elements of the document could not be read";
    // With one placeholder and three stored elements the count goes from 1 to 4, and removing
    // index 0 leaves 3. If nothing was added, the placeholder stays, so the document is not left
    // without an element.
    if (designElementsCount() > before) {
        // The element made for a new document gives way to the stored ones.
        deleteDesignElement(designByIndex(0));
        for (int i = 0; i < designElementsCount(); ++i)
            boundStoredElementSize(designByIndex(i), i + 1);
    } else {
        qWarning().noquote() << "The document holds no design elements; it opens with a new disc label";
    }
    int page = 0;
    archive.GetData("Current Page Number", &page);
    // The stored page may not fit the elements that were actually read: page 5 of 3 elements
    // becomes 2, and −1 becomes 0. The inner max keeps the upper limit from falling below the
    // lower one.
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
// One renderer serves all documents of the process. Its address goes into the preview
// fingerprints, so changing it also keeps older previews from being reused.
CCDDocument::PreviewRenderer gPreviewRenderer = &CCDDocument::renderPreviewImage;
}

void CCDDocument::setPreviewRenderer(PreviewRenderer renderer)
{
    // Null puts the built-in renderer back, so the pointer can be called without a check.
    gPreviewRenderer = renderer ? renderer : &CCDDocument::renderPreviewImage;
}

QImage CCDDocument::createImageWithftDocument(CFTCDDocument* element, double resolution, bool forCollage)
{
    if (!element)
        return {};
    return gPreviewRenderer(element, resolution, forCollage);
}

// ---- Previews reused by saves ----

namespace {

// Folds one value into a 64-bit hash (multiply and shift, so that order
// and position count).
void foldInto(quint64& hash, quint64 value)
{
    // Multiplying by an odd constant loses nothing modulo 2^64 but carries changes only towards
    // the high bits. The shift in the next step brings them back down to the low ones.
    hash = (hash ^ value) * 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 29;
}

// Two independent hashes (by their seeds) over every type, size, key and
// value of an archived tree.
class TreeFingerprinter {
public:
    void add(const ArchiveValue& value)
    {
        const auto type = quint64(value.type());
        // The type goes in before the value, so that the integer 1 and the boolean true leave
        // different traces.
        foldBoth(type, type);
        switch (value.type()) {
        case ArchiveValue::Type::None:
            break;
        case ArchiveValue::Type::String:
            addText(value.toString());
            break;
        case ArchiveValue::Type::Data:
            addBytes(value.toData());
            break;
        case ArchiveValue::Type::Integer:
            foldBoth(quint64(value.toInteger()), quint64(value.toInteger()));
            break;
        case ArchiveValue::Type::Real:
            foldBoth(qHash(value.toReal(), kFirstSeed), qHash(value.toReal(), kSecondSeed));
            break;
        case ArchiveValue::Type::Boolean:
            foldBoth(value.toBoolean(), value.toBoolean());
            break;
        case ArchiveValue::Type::Dictionary:
            add(*value.toDictionary());
            break;
        case ArchiveValue::Type::Array:
            add(*value.toArray());
            break;
        }
    }
    void add(const ArchiveArray& array)
    {
        // The count marks where a nested array ends; without it, items could move between an inner
        // and an outer array unnoticed.
        foldBoth(array.size(), array.size());
        for (const ArchiveValue& inner : array)
            add(inner);
    }
    void add(const ArchiveDictionary& dictionary)
    {
        foldBoth(dictionary.size(), dictionary.size());
        for (const auto& [key, inner] : dictionary) {
            addText(key);
            add(inner);
        }
    }
    void addNumber(quint64 number) { foldBoth(number, number); }
    quint64 first() const { return mFirst; }
    quint64 second() const { return mSecond; }

private:
    // The two seeds give different hashes of the same text or bytes, so a collision in one half
    // need not be one in the other.
    static constexpr size_t kFirstSeed = 0x243F6A8885A308D3ULL;
    static constexpr size_t kSecondSeed = 0x13198A2E03707344ULL;

    void foldBoth(quint64 first, quint64 second)
    {
        foldInto(mFirst, first);
        foldInto(mSecond, second);
    }
    void addText(QStringView text)
    {
        // The length goes in first to separate neighbouring texts: “ab” followed by “c” must not
        // look like “a” followed by “bc”.
        foldBoth(quint64(text.size()), quint64(text.size()));
        foldBoth(qHash(text, kFirstSeed), qHash(text, kSecondSeed));
    }
    void addBytes(QByteArrayView bytes)
    {
        foldBoth(quint64(bytes.size()), quint64(bytes.size()));
        foldBoth(qHash(bytes, kFirstSeed), qHash(bytes, kSecondSeed));
    }

    quint64 mFirst = 0;
    quint64 mSecond = 0;
};

} // namespace

// Gives one fingerprint per stored page, in page order and with the PNG still empty. An empty
// result means that nothing can be compared, and every preview is then rendered.
std::vector<CCDDocument::SavedPreview> CCDDocument::elementFingerprints(
    const ArchiveDictionary& root, const ArchiveArray& pictures, bool forCollage, int count)
{
    const auto pages = root.find(QString::fromLatin1(CFTCDDocumentController::pagesKey));
    // The caller pairs fingerprints with elements by index. If the archive holds another number of
    // pages than the document has elements, that pairing would be wrong.
    if (pages == root.end() || !pages->second.isArray() || pages->second.toArray()->size() != size_t(count))
        return {};
    // What every element's preview depends on beside its own archive.
    TreeFingerprinter shared;
    // The pictures are hashed as a whole, so a change to one picture renews the previews of all
    // elements, including those that do not use it.
    shared.add(pictures);
    shared.addNumber(forCollage);
    shared.addNumber(quint64(reinterpret_cast<quintptr>(gPreviewRenderer)));
    std::vector<SavedPreview> fingerprints;
    for (const ArchiveValue& page : *pages->second.toArray()) {
        TreeFingerprinter element;
        element.addNumber(shared.first());
        element.addNumber(shared.second());
        element.add(page);
        fingerprints.push_back({ element.first(), element.second(), {} });
    }
    return fingerprints;
}

// Looks for a preview from the last save before rendering a new one. Both halves have to match.
// The position is not compared, so an element that moved with its archived content unchanged still
// finds its picture.
QByteArray CCDDocument::previewPngForSave(
    int index, const std::optional<SavedPreview>& fingerprint, bool forCollage) const
{
    if (fingerprint)
        for (const SavedPreview& saved : mSavedPreviews)
            if (saved.first == fingerprint->first && saved.second == fingerprint->second)
                return saved.png;
    return pngData(createImageWithftDocument(designByIndex(index), 72.0, forCollage));
}

// Builds what a package consists of: the property list and the files that go with it. Null
// components stand for the whole document; a list is archived by itself, although the previews
// still show the document's elements.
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
    // The previews are appended to this array further down, so it has to exist even when the
    // archive lists no pictures.
    if (!result.documentPackageContent)
        result.documentPackageContent = std::make_shared<ArchiveArray>();
    ArchiveDictionaryRef root = archive.Dettach();
    if (!root)
        return result;

    // On the first use the setting is stored as on, which makes the absent value count as yes in
    // the test below.
    if (!UserDefaults::hasStoredValue(kSaveDocumentPreview)) {
        UserDefaults::setObject(kSaveDocumentPreview, true);
        UserDefaults::synchronize();
    }
    if (UserDefaults::boolForKey(kSaveDocumentPreview)) {
        auto previews = std::make_shared<ArchiveArray>();
        // Only a whole document's archive holds the elements to compare.
        const std::vector<SavedPreview> fingerprints = components
            ? std::vector<SavedPreview>()
            : elementFingerprints(*root, *result.documentPackageContent, forCollage, designElementsCount());
        std::vector<SavedPreview> saved;
        for (int i = 0; i < designElementsCount(); ++i) {
            // Names count from 1 and follow the element's index. If the second of three previews
            // fails, the package holds numbers 1 and 3, and the descriptors carry the matching
            // names.
            const QString name = QStringLiteral("PreviewDElement%1.png").arg(i + 1);
            std::optional<SavedPreview> fingerprint;
            if (size_t(i) < fingerprints.size())
                fingerprint = fingerprints[size_t(i)];
            const QByteArray png = previewPngForSave(i, fingerprint, forCollage);
            // Only a finished picture is remembered, so a preview that failed is tried again at
            // the next save.
            if (fingerprint && !png.isEmpty()) {
                fingerprint->png = png;
                saved.push_back(*fingerprint);
            }
            if (png.isEmpty())
                continue;
            auto entry = std::make_shared<ArchiveDictionary>();
            (*entry)[QStringLiteral("data")] = ArchiveValue::data(png);
            (*entry)[QStringLiteral("dataRef")] = ArchiveValue::string(name);
            (*entry)[QStringLiteral("bundlePreviewPath")] = ArchiveValue::string(QStringLiteral("Preview"));
            // Each preview appears twice: its bytes go to the package files, and a descriptor with
            // the same name goes into the property list, which ties the picture to its document
            // type.
            result.documentPackageContent->push_back(ArchiveValue::dictionary(entry));
            auto descriptor = std::make_shared<ArchiveDictionary>();
            (*descriptor)[QStringLiteral("Document Preview Path")] = ArchiveValue::string(name);
            (*descriptor)[QStringLiteral("Document Type")] = ArchiveValue::integer(documentTypeByDocIndex(i));
            previews->push_back(ArchiveValue::dictionary(descriptor));
        }
        (*root)[QStringLiteral("Document Preview")] = ArchiveValue::array(previews);
        // The remembered set is replaced, not extended, so previews of deleted or changed elements
        // drop out. A component list leaves it alone, having no fingerprints of its own.
        if (!components)
            mSavedPreviews = std::move(saved);
    }
    // The conversion has to come last, since the preview descriptors were added to the root only
    // just before. Empty data is left for the package writer to deal with.
    result.documentData = xmlPropertyListFromArchive(*root);
    if (result.documentData.isEmpty())
        qWarning().noquote() << "The document could not be written as a property list";
    return result;
}

// The flat form holds everything in one property list and carries no previews. Unlike the package
// form, it archives a component list even without an active element.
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

// Writes a flat file or a package, depending on the stored setting. With asCopy the document keeps
// its identity; otherwise it takes over the new path and counts as unchanged. The error text is
// optional.
bool CCDDocument::writeToPath(const QString& path, bool asCopy, QString* error)
{
    QString reason;
    bool written = false;
    bool package = false;
    if (UserDefaults::boolForKey(kSaveAsFile)) {
        written = CCDDocumentPackageWriter::writeFlatFile(path, documentDataForComponents(nullptr), &reason);
    } else {
        // A document counts as a collage when it was saved as one or lies directly in a folder
        // named “Collages 2”. This only affects how its previews are rendered.
        const bool collage
            = mSaveAsTemplate == 2 || QFileInfo(QFileInfo(path).absolutePath()).fileName() == kCollagesFolderName;
        // The old name comes back right after the content is built, so that neither a copy nor a
        // failed write leaves the document under the new name.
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
    // Reached only after a successful write. A flat file sets mIsPackage to false, and
    // saveDocument will then ask for a location again instead of writing straight to the file.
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
    // What an interrupted save of this file left beside it goes now, after
    // a version it had set aside is back in place.
    CCDDocumentPackageWriter::recoverFromInterruptedSaves(mLoadingFilePath);
    const CCDDocumentPackageReader reader(mLoadingFilePath);
    // This has to be known before loadDocumentRoot runs, which picks the archive kind by it and
    // checks picture references only for packages.
    mIsPackage = reader.isPackage();
    QString reason;
    const ArchiveDictionaryRef root = reader.readDocumentRoot(&reason);
    if (!root) {
        if (error)
            *error = tr("The document “%1” could not be opened. %2").arg(info.fileName(), reason);
        qWarning().noquote() << QStringLiteral("Opening '%1' failed: %2").arg(path, reason);
        return false;
    }
    loadDocumentRoot(root);
    // The name is taken over only once the content has been loaded, so a file that could not be
    // read does not become the document's file.
    mFileName = path;
    mFileType = documentTypeName;
    updateChangeCountCleared();
    return true;
}

// Reads a file through a temporary document and passes its project to the caller, who then owns
// it. The placeholder element is what loadSerialized expects to find and remove.
std::unique_ptr<CFTCDDocumentController> CCDDocument::readFTDocumentController(const QString& path, QString* error)
{
    CCDDocument read(nullptr);
    read.addDesignElement(new CFTCDDocument());
    if (!read.readFromPath(path, error))
        return nullptr;
    // The project is moved out before the temporary document goes away, since it would otherwise
    // be destroyed along with it.
    std::unique_ptr<CFTCDDocumentController> project = std::move(read.mProject);
    project->setCurrentIndex(0);
    return project;
}

// Loads from memory, without a file. An unknown type or unreadable data is turned down before the
// document is touched.
bool CCDDocument::loadDataRepresentation(const QByteArray& data, const QString& type)
{
    if (type != documentTypeName)
        return false;
    const ArchiveDictionaryRef root = CCDDocumentPackageReader::documentRootFromData(data);
    if (!root)
        return false;
    loadDocumentRoot(root);
    return true;
}

void CCDDocument::loadDocumentRoot(const ArchiveDictionaryRef& root)
{
    // While a file is being opened, mFileName may still be empty or name the previous file, so the
    // path noted by readFromPath comes first.
    const QString archivePath = mLoadingFilePath.isEmpty() ? mFileName : mLoadingFilePath;
    if (mIsPackage)
        CCDDocumentPackageReader(archivePath).checkPictureReferences(root);
    CDDArchive archive(false, mIsPackage ? ptPackage : ptOrdinary);
    archive.Attach(root);
    archive.SetArchivePath(CDDString(archivePath));
    // Registration is off while the elements are read in, so that loading does not appear as steps
    // the user could undo.
    mUndo.disableUndoRegistration();
    serialize(archive);
    mUndo.enableUndoRegistration();
    archive.SetArchivePath(CDDString(mFileName));
    archive.Dettach();
}

// Fails without an error text when the document has never been saved, as there is nothing to go
// back to.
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
    // From the new document come the project, the package flag and the paper size. File name and
    // type stay, since both documents belong to the same file.
    mProject = std::move(fresh.mProject);
    mIsPackage = fresh.mIsPackage;
    mPrintInfo.setPaperSize(fresh.mPrintInfo.paperSize());
    // The recorded actions refer to the project that has just been replaced and must not be run
    // against the new one.
    mUndo.removeAllActions();
    updateChangeCountCleared();
    return true;
}

// ---- Save commands ----

bool CCDDocument::saveDocument()
{
    // Saving without a question needs a known file that is a package. A new document or one kept
    // as a flat file goes through the panel instead.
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

// Clears both the kind and the export flag, because savePanelFolder, runSavePanel and writeToPath
// read them from the members.
bool CCDDocument::saveDocumentAs()
{
    mSaveAsTemplate = 0;
    mExport = false;
    return runSavePanel(0, QString());
}

// Saves a copy: mExport makes runSavePanel pass asCopy, so the document keeps its file name and
// its unsaved changes.
bool CCDDocument::saveDocumentTo()
{
    CCDExportOptions::storeMissingDefaults();
    mExport = true;
    const bool saved = runSavePanel(0, QString());
    // The flag is reset whether or not the save worked; left on, it would make later renderings
    // use the export options and clipping.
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

// Kind 1 is a template and kind 2 a collage. The folder is read before the panel opens, and being
// non-empty it tells didSave to restore it rather than record the template or collage folder.
bool CCDDocument::saveDocumentAsKind(int kind)
{
    // The folder the user worked in goes back to the file panels after.
    QString context = UserDefaults::stringForKey(kLastRootDirectory);
    if (context.isEmpty())
        context = QDir::homePath();
    // The kind stays set after the panel closes. Later plain saves of a collage therefore still
    // render collage previews, until another save command resets it.
    mSaveAsTemplate = kind;
    mExport = false;
    return runSavePanel(kind, context);
}

// Templates and collages have their own folders. Everything else starts in the folder last used,
// or in the home folder if none is stored.
QString CCDDocument::savePanelFolder() const
{
    QString folder;
    if (mSaveAsTemplate == 1)
        folder = QDir(CAEnvironment::userContentLibraryPath()).filePath(myTemplatesFolderName);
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

// The common end of the save commands: asks for a path, writes, reports a failure and updates the
// remembered folders. A cancelled panel returns false without an alert.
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
    // The comparison ignores case, so an extension typed in capitals is kept. A name like
    // “Party.v2” has the suffix “v2” and gets the package extension added after it.
    if (QFileInfo(path).suffix().compare(packageExtension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + packageExtension;
    QString error;
    // mExport doubles as the asCopy argument, which is why only exports leave the document's own
    // path alone.
    const bool saved = writeToPath(path, mExport, &error);
    if (!saved)
        Prompter::shared().alert(tr("The document could not be saved."), error, { tr("OK") });
    didSave(saved, context);
    return saved;
}

// Keeps the folders for the next panel. With a context, only the panel's own key is set back to
// it; without one, the document's folder goes under both keys.
void CCDDocument::didSave(bool saved, const QString& context)
{
    if (!saved)
        return;
    if (!context.isEmpty()) {
        UserDefaults::setObject(kNavLastRootDirectory, context);
        UserDefaults::synchronize();
    } else if (!mFileName.isEmpty() && !mExport) {
        // Exports are left out because mFileName still names the document's own file then, not the
        // place the copy went to.
        const QString folder = QFileInfo(mFileName).absolutePath();
        UserDefaults::setObject(kLastRootDirectory, folder);
        UserDefaults::setObject(kNavLastRootDirectory, folder);
        UserDefaults::synchronize();
    }
}
