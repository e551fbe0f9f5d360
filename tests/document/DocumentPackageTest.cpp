/*
 * Saves designs to disk, looks at what was written and opens it again, checking both the files and
 * the document in memory. A package is a folder whose doc.thread holds an XML property list, with
 * pictures beside it and previews in a Preview folder. Unusual input is mostly made by writing a
 * good package first and then changing its property list, so that only the changed part can cause
 * the result. Panels and alerts go to a ScriptedPrompter and messages to a LogCapture; each has to
 * exist before the call it observes. User defaults decide whether previews and a package or a flat
 * file are written.
 */
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "document/CCDDocumentPackageWriter.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTAAddressText.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFileField.h"
#include "kernel/model/CFTSmartField.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

namespace {

using DocumentPackageTest = AppTest;

// Parses the file without going through CCDDocument, so a test can see what was stored before any
// defaults are filled in on reading.
ArchiveDictionaryRef readThread(const QString& package)
{
    return archiveFromPropertyList(readFile(QDir(package).filePath(QStringLiteral("doc.thread"))));
}

// A missing key gives an empty value whose isNone() is true, so the tests can ask for absent keys
// without a check of their own. The dictionary itself must not be null.
ArchiveValue value(const ArchiveDictionaryRef& d, const char* key)
{
    const auto it = d->find(QString::fromLatin1(key));
    return it == d->end() ? ArchiveValue() : it->second;
}

// A package of three disc elements whose stored root is then changed.
QString writeThreeElementPackage(const QString& path, const std::function<void(ArchiveDictionary&)>& edit)
{
    // A new document already has one element, so two additions make three.
    CCDDocument document;
    document.addDesignElement(new CFTCDDocument());
    document.addDesignElement(new CFTCDDocument());
    // Only the third element gets another type, which lets a test recognise it by docType().
    document.designByIndex(2)->setDocumentType(documentType(4));
    QString error;
    // The function returns a value, so a failure is reported with EXPECT and the work goes on.
    EXPECT_TRUE(document.writeToPath(path, false, &error)) << error.toStdString();
    ArchiveDictionaryRef root = readThread(path);
    // The edit changes the parsed root in place, before it is turned back into XML. Previews and
    // other files in the package stay as they were saved.
    edit(*root);
    QFile file(QDir(path).filePath(QStringLiteral("doc.thread")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The data may still be buffered here; the QFile writes it out and closes when the function
    // returns, before the caller opens the package.
    file.write(xmlPropertyListFromArchive(*root));
    return path;
}

} // namespace

TEST_F(DocumentPackageTest, NewUntitledDocumentSavesAsPackage)
{
    ScriptedPrompter prompter;
    const QString target = path(QStringLiteral("X.tldoc"));
    // The queued answer has no extension, so the ".tldoc" in the name checked below was added by
    // the document.
    prompter.savePaths.push_back(path(QStringLiteral("X")));
    CCDDocument document;
    ASSERT_TRUE(document.saveDocument()); // untitled: Save As, the extension added
    EXPECT_EQ(document.fileName(), target);
    EXPECT_TRUE(document.isPackage());
    EXPECT_TRUE(UserDefaults::boolForKey(QStringLiteral("FTSaveDocumentPreview")));
    // A true answer alone could come from a registered default. This makes sure that saving really
    // stored the value.
    EXPECT_TRUE(UserDefaults::hasStoredValue(QStringLiteral("FTSaveDocumentPreview")));
    // The folder of the chosen file is remembered, not the file itself.
    EXPECT_EQ(UserDefaults::stringForKey(QStringLiteral("FTLastRootDirectory")), mDir.path());

    const QString thread = QDir(target).filePath(QStringLiteral("doc.thread"));
    ASSERT_TRUE(QFileInfo(thread).isFile());
    const QByteArray bytes = readFile(thread);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    // Read back by outside tools: plistutil converts it, plistlib checks
    // the values.
    QProcess plistutil;
    plistutil.start(QStringLiteral("plistutil"),
        { QStringLiteral("-i"), thread, QStringLiteral("-f"), QStringLiteral("bin"), QStringLiteral("-o"),
            path(QStringLiteral("t.bin")) });
    // This also fails when the tool cannot be started, so the test needs plistutil, and python3
    // further down.
    ASSERT_TRUE(plistutil.waitForFinished(20000));
    EXPECT_EQ(plistutil.exitCode(), 0);
    // The script pins down the stored form: the page number and the two switches are strings, '0'
    // and 'YES', while the type in the preview list is a real number, 3. The key spellings are
    // part of the format and must match exactly.
    const QString script = QStringLiteral(
        "import plistlib,sys\n"
        "d=plistlib.load(open(sys.argv[1],'rb'))\n"
        "assert d['Current Page Number']=='0', d['Current Page Number']\n"
        "assert d['Show Margins']=='YES' and d['Show Object Borders']=='YES'\n"
        "assert 'Preffered Paper ID' in d\n"
        "assert len(d['Mireltor Pages'])==1\n"
        "assert d['Mireltor Pages'][0]['Document Type']=='MireltorDisc', d['Mireltor Pages'][0]['Document Type']\n"
        "assert d['Document Preview']==[{'Document Preview Path':'PreviewDElement1.png','Document Type':3}], "
        "d['Document Preview']\n");
    QProcess python;
    python.start(QStringLiteral("python3"), { QStringLiteral("-c"), script, thread });
    ASSERT_TRUE(python.waitForFinished(20000));
    // A failed assert ends Python with a non-zero code, and its message, with the value found, is
    // shown through standard error.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    const QImage preview(QDir(target).filePath(QStringLiteral("Preview/PreviewDElement1.png")));
    ASSERT_FALSE(preview.isNull());
    // The preview has one pixel for each unit of the document's width, rounded.
    EXPECT_EQ(preview.width(), qRound(document.getWidth()));
    // The real preview: nothing is drawn outside the disc.
    EXPECT_EQ(preview.pixelColor(3, 3).alpha(), 0);
}

TEST_F(DocumentPackageTest, WithoutPreviewsThePreviewFolderIsEmpty)
{
    UserDefaults::setObject(QStringLiteral("FTSaveDocumentPreview"), false);
    CCDDocument document;
    const QString target = path(QStringLiteral("P.tldoc"));
    ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    // The folder is made even when nothing goes into it; only the images and the "Document
    // Preview" entry are left out.
    EXPECT_TRUE(QFileInfo(QDir(target).filePath(QStringLiteral("Preview"))).isDir());
    EXPECT_TRUE(QDir(QDir(target).filePath(QStringLiteral("Preview"))).isEmpty());
    EXPECT_TRUE(value(readThread(target), "Document Preview").isNone());
}

TEST_F(DocumentPackageTest, FlatFileThenSaveRunsSaveAs)
{
    ScriptedPrompter prompter;
    // This setting makes the next write give one plain file in place of a folder.
    UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
    const QString flat = path(QStringLiteral("F.tldoc"));
    {
        CCDDocument document;
        ASSERT_TRUE(document.writeToPath(flat, false, nullptr));
    }
    ASSERT_TRUE(QFileInfo(flat).isFile());
    const ArchiveDictionaryRef root = archiveFromPropertyList(readFile(flat));
    ASSERT_TRUE(root);
    // A flat file has no place for preview images, so the entry that would list them must be
    // missing, while the elements are there as usual.
    EXPECT_TRUE(value(root, "Document Preview").isNone());
    EXPECT_FALSE(value(root, "Mireltor Pages").isNone());

    // Switched back before reopening, so that isPackage() below can be false only because of the
    // file that was read, not because of the setting.
    UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), false);
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(flat, nullptr));
    EXPECT_FALSE(reopened.isPackage());
    const QString package = path(QStringLiteral("G.tldoc"));
    prompter.savePaths.push_back(package);
    // The document already has a file name, yet a plain save must ask for a new one, because the
    // flat file is to become a package. The single entry in saveFolders proves that one panel was
    // shown.
    ASSERT_TRUE(reopened.saveDocument());
    EXPECT_EQ(prompter.saveFolders.size(), 1);
    EXPECT_TRUE(QFileInfo(package).isDir());
    EXPECT_TRUE(reopened.isPackage());
    // The flat file stays where it was; the package is written beside it.
    EXPECT_TRUE(QFileInfo(flat).isFile());
}

TEST_F(DocumentPackageTest, OpeningGivesTheStoredElementsAndClampsThePage)
{
    struct Case {
        int page;
        int expected;
    };
    // The three elements have the indexes 0 to 2, so a stored 7 comes down to 2 and a stored -3
    // goes up to 0.
    for (const Case c : { Case { 2, 2 }, Case { 7, 2 }, Case { -3, 0 } }) {
        // Adding 10 gives each case a file name of its own without a minus sign: three12, three17
        // and three7.
        const QString target = writeThreeElementPackage(
            path(QStringLiteral("three%1.tldoc").arg(c.page + 10)), [&](ArchiveDictionary& root) {
                // The page number is stored as a string, so the edited value has to be one too.
                root[QStringLiteral("Current Page Number")] = ArchiveValue::string(QString::number(c.page));
            });
        CCDDocument document;
        // The element the document made for itself. The pointer is only compared after reading,
        // never followed, since reading replaces the elements.
        CFTCDDocument* made = document.designByIndex(0);
        ASSERT_TRUE(document.readFromPath(target, nullptr));
        EXPECT_EQ(document.designElementsCount(), 3);
        EXPECT_EQ(document.currentDesignElementIndex(), c.expected);
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(document.designByIndex(i), made);
        // The third element alone has type 4, so this shows that the clamped index also decides
        // which element is current.
        if (c.expected == 2) {
            EXPECT_EQ(document.docType(), 4);
        }
    }
}

TEST_F(DocumentPackageTest, MissingKeysReadTheirDefaults)
{
    const QString target = writeThreeElementPackage(path(QStringLiteral("bare.tldoc")), [](ArchiveDictionary& root) {
        root.erase(QStringLiteral("Show Margins"));
        root.erase(QStringLiteral("Show Object Borders"));
        root[QStringLiteral("Preffered Paper ID")] = ArchiveValue::string(QStringLiteral("somewhere"));
        root.erase(QStringLiteral("Preffered Paper ID"));
    });
    CCDDocument document;
    // Both switches are turned off first, so finding them on after reading proves that the
    // defaults were applied and the old values did not simply stay.
    document.ftDocumentController()->setShowMargins(false);
    document.ftDocumentController()->setShowObjectBorders(false);
    ASSERT_TRUE(document.readFromPath(target, nullptr));
    EXPECT_TRUE(document.ftDocumentController()->getShowMargins());
    EXPECT_TRUE(document.ftDocumentController()->getShowObjectBorders());
    EXPECT_EQ(document.ftDocumentController()->getPreferredPaperID().getData(), QString());
}

TEST_F(DocumentPackageTest, PackageWithoutElementsOpensAsOneDisc)
{
    // The list of elements is removed as a whole, and the rest of the root stays valid.
    const QString target = writeThreeElementPackage(path(QStringLiteral("empty.tldoc")),
        [](ArchiveDictionary& root) { root.erase(QStringLiteral("Mireltor Pages")); });
    TestSupport::LogCapture log;
    CCDDocument document;
    ASSERT_TRUE(document.readFromPath(target, nullptr));
    // Three elements were written, so the single one found here is the new disc label that takes
    // the place of the missing list.
    EXPECT_EQ(document.designElementsCount(), 1);
    EXPECT_EQ(document.docType(), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("The document holds no design elements; it opens with a new disc label")));
}

TEST_F(DocumentPackageTest, DamagedDocumentIsRefusedWithAMessage)
{
    ScriptedPrompter prompter;
    const QString target = path(QStringLiteral("broken.tldoc"));
    QDir().mkpath(target);
    // Three ways to fail: XML that breaks off, bytes that are no text, and a well-formed list
    // whose root is an array where a dictionary is needed.
    for (const QByteArray& content : { QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>"),
             QByteArray("\xff\xfe not text"), QByteArray("<plist><array/></plist>") }) {
        QFile file(QDir(target).filePath(QStringLiteral("doc.thread")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closed by hand, because the bytes must be on disk before the controller opens the
        // package a few lines on.
        file.close();
        // Cleared in each round, so that the count of one below belongs to this content alone.
        prompter.alertMessages.clear();
        EXPECT_EQ(CCDMainController::sharedController().openDocumentWithContentsOfFile(target), nullptr);
        // A document that failed to open must not stay behind in the controller's list.
        EXPECT_TRUE(CCDMainController::sharedController().documents().empty());
        ASSERT_EQ(prompter.alertMessages.size(), 1);
        EXPECT_TRUE(prompter.alertMessages.first().contains(QStringLiteral("“broken.tldoc” could not be opened")));
    }
}

TEST_F(DocumentPackageTest, PictureReferencesStayInsideThePackage)
{
    const QString target
        = writeThreeElementPackage(path(QStringLiteral("pictures.tldoc")), [](ArchiveDictionary& root) {
              // Builds the least a stored picture needs here, its class and the name of its file.
              auto picture = [](const QString& ref) {
                  auto d = std::make_shared<ArchiveDictionary>();
                  (*d)[QStringLiteral("Class ID")] = ArchiveValue::string(QStringLiteral("Picture"));
                  (*d)[QStringLiteral("Data Ref")] = ArchiveValue::string(ref);
                  return ArchiveValue::dictionary(d);
              };
              auto list = std::make_shared<ArchiveArray>();
              // The first reference climbs out of the package, the next names a file that does not
              // exist, and "here.png" is put in place further down.
              list->push_back(picture(QStringLiteral("../../outside.png")));
              list->push_back(picture(QStringLiteral("missing.png")));
              list->push_back(picture(QStringLiteral("here.png")));
        list->push_back(picture(QStringLiteral("link.png")));
              // value() wants a shared dictionary, so the root is copied into one. The copy is
              // shallow: its "Mireltor Pages" entry still points to the same array, and so the
              // front side set below reaches the root that gets written.
              auto pages = value(std::make_shared<ArchiveDictionary>(root), "Mireltor Pages").toArray();
              auto front = std::make_shared<ArchiveDictionary>();
              (*front)[QStringLiteral("Components")] = ArchiveValue::array(list);
              (*pages->front().toDictionary())[QStringLiteral("Front Side")] = ArchiveValue::dictionary(front);
          });
    // Put into the package after it was written and before it is read, so the reference to it can
    // be resolved.
    QFile here(QDir(target).filePath(QStringLiteral("here.png")));
    ASSERT_TRUE(here.open(QIODevice::WriteOnly));
    here.write("png");
    here.close();
    TestSupport::LogCapture log;
    CCDDocument document;
    ASSERT_TRUE(document.readFromPath(target, nullptr));
    // Pictures that cannot be used are dropped one by one with a message; they do not stop the
    // document from opening.
    EXPECT_EQ(document.designElementsCount(), 3);
    EXPECT_TRUE(log.contains(
        QStringLiteral("Picture '../../outside.png' points outside the document package; the picture is left out")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Picture file 'missing.png' is missing from the document package; the picture is left out")));
    // The file's three bytes are no real image. The check is only that no message names this
    // picture.
    EXPECT_FALSE(log.contains(QStringLiteral("'here.png'")));
}

TEST_F(DocumentPackageTest, PictureEntriesOfOneNameGiveOneFileTheFirst)
{
    // Makes one entry as the writer takes it: the bytes, the file name and, for a preview, the
    // subfolder it belongs in.
    auto entry = [](const char* data, const QString& name, bool preview = false) {
        auto d = std::make_shared<ArchiveDictionary>();
        (*d)[QStringLiteral("data")] = ArchiveValue::data(QByteArray(data));
        (*d)[QStringLiteral("dataRef")] = ArchiveValue::string(name);
        if (preview)
            (*d)[QStringLiteral("bundlePreviewPath")] = ArchiveValue::string(QStringLiteral("Preview"));
        return ArchiveValue::dictionary(d);
    };
    auto content = std::make_shared<ArchiveArray>();
    content->push_back(entry("first", QStringLiteral("pic.png")));
    content->push_back(entry("second", QStringLiteral("pic.png")));
    // An entry that bears the name of the property list must not replace it, so doc.thread has to
    // keep its "<plist/>" below.
    content->push_back(entry("evil", QStringLiteral("doc.thread")));
    content->push_back(entry("escape", QStringLiteral("../escape.png")));
    // The same name as the first two entries, but bound for the Preview folder, so it does not
    // clash with them and is written.
    content->push_back(entry("preview", QStringLiteral("pic.png"), true));
    const QString target = path(QStringLiteral("dup.tldoc"));
    TestSupport::LogCapture log;
    // The writer is called directly, since names like these are easier to hand over than to bring
    // about through a document.
    ASSERT_TRUE(CCDDocumentPackageWriter::writePackage(target, QByteArray("<plist/>"), content, nullptr));
    // The first entry of a name wins and the later one is dropped, so the file holds "first" and
    // not "second".
    EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("pic.png"))), QByteArray("first"));
    EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("doc.thread"))), QByteArray("<plist/>"));
    EXPECT_EQ(readFile(QDir(target).filePath(QStringLiteral("Preview/pic.png"))), QByteArray("preview"));
    // This is where "../escape.png" would end up when resolved from inside the package, one folder
    // above it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("escape.png"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Picture file name '../escape.png' is no plain file name")));
}

TEST_F(DocumentPackageTest, FailedSaveIsReportedAndChangesNothing)
{
    ScriptedPrompter prompter;
    CCDDocument document;
    const QString saved = path(QStringLiteral("S.tldoc"));
    ASSERT_TRUE(document.writeToPath(saved, false, nullptr));
    const QByteArray before = readFile(QDir(saved).filePath(QStringLiteral("doc.thread")));
    // An undo step that does nothing, in a closed group, marks the document as edited without
    // changing its contents.
    document.undoManager().registerUndo([] {});
    document.undoManager().endUndoGrouping();
    ASSERT_TRUE(document.isDocumentEdited());

    // A folder that is a file: nothing can be written there.
    QFile blocker(path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path leads through a plain file as if it were a folder, so nothing can be created below
    // it.
    prompter.savePaths.push_back(path(QStringLiteral("blocker/T.tldoc")));
    EXPECT_FALSE(document.saveDocumentAs());
    ASSERT_EQ(prompter.alertTitles.size(), 1);
    EXPECT_EQ(prompter.alertTitles.first(), QStringLiteral("The document could not be saved."));
    // A failed Save As must not take over the new name or clear the edited mark, or the next save
    // would go to the wrong place or be thought needless.
    EXPECT_EQ(document.fileName(), saved);
    EXPECT_TRUE(document.isDocumentEdited());
    EXPECT_EQ(readFile(QDir(saved).filePath(QStringLiteral("doc.thread"))), before);

    // A read-only package, and a package in a read-only folder.
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    CCDDocument other;
    const QString inside = QDir(locked).filePath(QStringLiteral("L.tldoc"));
    ASSERT_TRUE(other.writeToPath(inside, false, nullptr));
    const QByteArray kept = readFile(QDir(inside).filePath(QStringLiteral("doc.thread")));
    // The document now differs from the file, so a write that got through would show in the
    // comparison with `kept`.
    other.addDesignElement(new CFTCDDocument());
    // No one may write, but the execute bits stay: without them a folder cannot be entered, and
    // doc.thread could not be read for the check.
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
    // First the package itself is read-only, then only the folder around it. The root user is not
    // held back by permission bits, so these rounds need an ordinary user.
    for (const QString& made : { inside, locked }) {
        QFile::setPermissions(made, readOnly);
        QString error;
        EXPECT_FALSE(other.writeToPath(inside, false, &error));
        // The two cases are told apart in the message: a locked package is named as such, a locked
        // folder is reported as a lack of permission.
        EXPECT_TRUE(
            error.contains(made == inside ? QStringLiteral("is locked or read-only") : QStringLiteral("permission")))
            << error.toStdString();
        EXPECT_EQ(readFile(QDir(inside).filePath(QStringLiteral("doc.thread"))), kept);
        // The owner may write again, so the next round tests one lock only and the folder can be
        // cleaned up afterwards.
        QFile::setPermissions(made, readOnly | QFile::WriteOwner);
    }
}

namespace {
// The renderer is a free function, so its record is kept outside the test, which must clear it
// before use.
std::vector<bool> gCollageFlags;
QImage recordingRenderer(CFTCDDocument*, double resolution, bool forCollage)
{
    gCollageFlags.push_back(forCollage);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    // Red stands for a call at 72 dots per inch and black for any other, so the colour in the
    // saved file tells which resolution was asked for.
    image.fill(resolution == 72.0 ? Qt::red : Qt::black);
    return image;
}
} // namespace

TEST_F(DocumentPackageTest, PreviewsInACollagesFolderAreCollagePreviews)
{
    CCDDocument::setPreviewRenderer(recordingRenderer);
    gCollageFlags.clear();
    CCDDocument document;
    // Two elements mean two renderer calls for each save, four in all.
    document.addDesignElement(new CFTCDDocument());
    // The folder name carries a number after "Collages" and must still be recognised.
    const QString collages = path(QStringLiteral("Collages 2"));
    QDir().mkpath(collages);
    ASSERT_TRUE(document.writeToPath(QDir(collages).filePath(QStringLiteral("C.tldoc")), false, nullptr));
    ASSERT_TRUE(document.writeToPath(path(QStringLiteral("D.tldoc")), false, nullptr));
    // The renderer is set for the class and not for one document, so it has to be put back or
    // later tests would get these tiny images.
    CCDDocument::setPreviewRenderer(nullptr);
    // The first two flags come from the save inside "Collages 2", the last two from the save
    // outside it.
    EXPECT_EQ(gCollageFlags, std::vector<bool>({ true, true, false, false }));
    // The files are numbered from 1, so this is the preview of the second element.
    const QImage preview(QDir(collages).filePath(QStringLiteral("C.tldoc/Preview/PreviewDElement2.png")));
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(DocumentPackageTest, RevertReadsTheSavedFileAgain)
{
    CCDDocument document;
    const QString saved = path(QStringLiteral("Rev.tldoc"));
    ASSERT_TRUE(document.writeToPath(saved, false, nullptr));
    document.addDesignElement(new CFTCDDocument());
    document.markEdited();
    ASSERT_TRUE(document.revertDocumentToSaved(nullptr));
    // The element added after saving is gone, and the document counts as unedited again.
    EXPECT_EQ(document.designElementsCount(), 1);
    EXPECT_FALSE(document.isDocumentEdited());

    // A revert that cannot read the file changes nothing.
    document.addDesignElement(new CFTCDDocument());
    // With the package removed, the second revert has nothing to read and must fail.
    QDir(saved).removeRecursively();
    QString error;
    EXPECT_FALSE(document.revertDocumentToSaved(&error));
    EXPECT_FALSE(error.isEmpty());
    // The one element from the first revert and the one added since are both still there.
    EXPECT_EQ(document.designElementsCount(), 2);
}

TEST_F(DocumentPackageTest, APackageOfEveryTextFieldReopensWhole)
{
    // The file field stores only a path, so this file has to exist while the document is built and
    // again when the reopened field reads its lines.
    const QString lines = path(QStringLiteral("lines.txt"));
    QFile data(lines);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("one\ntwo\n");
    data.close();

    const QString target = path(QStringLiteral("Texts.tldoc"));
    {
        CCDDocument document;
        CFTCDDocument* element = document.ftDocument();
        const CFTComponent* defaults = element->getDefComponentText();
        auto* text = new CFTAText(10, 10, defaults, false);
        text->SetString(CDDString(QStringLiteral("Plain words")));
        // Set on the plain text so that the index read back below can be told from one that was
        // never set.
        text->setMergeFieldIndex(1);
        const CDDString label(QStringLiteral("Simple text"));
        auto* field = new CFTAAddressText(10, 40, tcSimpleText, &label, element->getDefComponentText());
        auto* counter = new CFTCounterField(10, 70, element->getDefComponentText());
        // These values are checked by their effect after reopening: the first number comes out as
        // "005", the start value 5 filled up to three digits.
        counter->Init(5, 2, true, 3);
        auto* file = new CFTFileField(10, 100, element->getDefComponentText());
        file->SetFile(CDDString(lines));
        auto* smart = new CFTSmartField(10, 130, defaults, tcPageCount);
        // The order here is the order in the page, and the checks at the end find each field by
        // its position, 0 to 4.
        for (CFTComponent* c : std::initializer_list<CFTComponent*> { text, field, counter, file, smart })
            element->AddObject(c, 0, false, false, 0, nullptr);
        QString error;
        ASSERT_TRUE(document.writeToPath(target, false, &error)) << error.toStdString();
    }

    const QString thread = QDir(target).filePath(QStringLiteral("doc.thread"));
    QProcess plistutil;
    plistutil.start(QStringLiteral("plistutil"), { QStringLiteral("-i"), thread, QStringLiteral("-f"),
                                                     QStringLiteral("xml"), QStringLiteral("-o"), QStringLiteral("-") });
    ASSERT_TRUE(plistutil.waitForFinished(20000));
    EXPECT_EQ(plistutil.exitCode(), 0);
    const QString xml = QString::fromUtf8(plistutil.readAllStandardOutput());
    // Each kind of field must be stored under its own class name, or reading could not make the
    // right type again.
    for (const char* name : { "Text", "Address Text", "Counter Field", "File Field", "Smart Field" })
        EXPECT_TRUE(xml.contains(QStringLiteral("<string>%1</string>").arg(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(xml.contains(QStringLiteral("<key>Text Storage 2</key>")));

    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    const auto& list = reopened.ftDocument()->GetComponents(0, false, false, 0);
    ASSERT_EQ(list.size(), 5u);
    // The cast gives null when the stored class was not restored, so each one is checked before
    // the object is used.
    auto* text = dynamic_cast<CFTAText*>(list[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText()->getString(), QStringLiteral("Plain words"));
    EXPECT_EQ(text->getMergeFieldIndex(), 1);
    auto* field = dynamic_cast<CFTAAddressText*>(list[1]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getLabel().getString(), QStringLiteral("Simple text"));
    auto* counter = dynamic_cast<CFTCounterField*>(list[2]);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getClassID(), 14);
    // Reset() goes back before the first number, and the Next() after it gives the start value,
    // not the one following.
    counter->Reset();
    counter->Next();
    EXPECT_EQ(counter->GetText()->getString(), QStringLiteral("005"));
    auto* file = dynamic_cast<CFTFileField*>(list[3]);
    ASSERT_NE(file, nullptr);
    // After Reset() the first Next() reads "one" and the second reads "two", so the expected text
    // shows that the path was kept and the file is read line by line.
    file->Reset();
    file->Next();
    file->Next();
    EXPECT_EQ(file->GetText()->getString(), QStringLiteral("two"));
    auto* smart = dynamic_cast<CFTSmartField*>(list[4]);
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->GetTextCategory(), tcPageCount);
    // The element gave it its value after loading.
    EXPECT_EQ(smart->GetText()->getString(), QStringLiteral("1"));
}
