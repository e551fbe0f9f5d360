// Pictures of real picture components through saved documents: the package
// with one file per picture, the flat file with the pictures inline, and
// stored names that must not reach outside the package.
#include "AppTestSupport.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/ImageConversions.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/model/CFTPicture.h"
#include "support/TestSupport.h"

#include "../kernel/foundation/DrawerCanvas.h"
#include "../kernel/foundation/OutsideTools.h"
#include "../kernel/foundation/PictureTestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

using namespace PictureTestImages;

namespace {

using DocumentPicturesTest = AppTest;

// Creates the file or replaces all it held, and the bytes are on disk on return because the QFile
// closes when it goes out of scope. A failed open ends only this helper: the ASSERT returns from
// here, and the calling test carries on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The dictionaries come back by reference, so a test can change the nested ones in place and hand
// the same root to writeThread.
ArchiveDictionaryRef readThread(const QString& package)
{
    return archiveFromPropertyList(readFile(QDir(package).filePath(QStringLiteral("doc.thread"))));
}

// Replaces the whole stored file, always as an XML property list. The picture files beside it are
// left alone, which lets a test make the names and the files disagree.
void writeThread(const QString& package, const ArchiveDictionary& root)
{
    writeBytes(QDir(package).filePath(QStringLiteral("doc.thread")), xmlPropertyListFromArchive(root));
}

// The files of the package's top level besides "doc.thread" and "Preview".
QStringList pictureFiles(const QString& package)
{
    // The Hidden and System flags make stray entries count as well, such as dot files, pipes and
    // links whose target is gone. Folders are not listed, so "Preview" needs no removal below.
    QStringList names = QDir(package).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("doc.thread"));
    // Sorted, so that the lists of two packages can be compared directly with ==.
    names.sort();
    return names;
}

// The stored dictionaries of the front components of the first element
// (the shape's fill picture is the "FT Picture" inside its dictionary).
std::vector<ArchiveDictionaryRef> storedComponents(const ArchiveDictionaryRef& root)
{
    // Collected depth first, a dictionary before whatever lies inside it. The tests rely on that
    // order: for a PictureDocument, 0 is the PNG, 1 the PDF, 2 the masked picture and 3 the fill
    // of the square.
    std::vector<ArchiveDictionaryRef> out;
    const ArchiveArrayRef pages = root->at(QStringLiteral("Mireltor Pages")).toArray();
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(const ArchiveValue&)> walk = [&](const ArchiveValue& value) {
        if (const ArchiveDictionaryRef d = value.toDictionary()) {
            // The key alone marks a stored picture; its value may be an empty string, as it is
            // after a picture was left out.
            if (d->count(QStringLiteral("Data Ref")))
                out.push_back(d);
            // The walk goes on below a match too, so a picture nested in another picture's
            // dictionary would also be counted.
            for (const auto& [key, inner] : *d)
                walk(inner);
        } else if (const ArchiveArrayRef a = value.toArray()) {
            for (const ArchiveValue& inner : *a)
                walk(inner);
        }
    };
    // Only the first page is searched. The root must have "Mireltor Pages" with at least one
    // entry, since neither is checked here.
    walk(pages->front());
    return out;
}

// A mask that is transparent at its left edge and opaque at its right. The
// grey bytes are written directly: setPixel on a grey image would store the
// brightness of the colour given.
std::shared_ptr<PictureImage> greyMask(int size)
{
    // The size must be at least 2, because the ramp divides by size - 1. For 16 the step is 255 /
    // 15 = 17, so the columns hold 0, 17, 34 and so on up to 255.
    QImage grey(size, size, QImage::Format_Grayscale8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            grey.scanLine(y)[x] = uchar(x * 255 / (size - 1));
    std::shared_ptr<PictureImage> mask = PictureImage::fromBitmap(grey);
    convertMaskImage(mask.get()); // as masks are once loaded
    return mask;
}

// A document whose first element holds a PNG picture, a PDF picture, a
// masked picture and a square filled with a picture.
struct PictureDocument {
    // The order of the place calls fixes the indexes used throughout the tests, both in the
    // results of drawings and in storedComponents. A new component belongs at the end, and the
    // expected counts of 4 components and 5 files change with it.
    PictureDocument()
    {
        CFTCDDocument* element = document.designByIndex(0);
        // Every component is 40 by 40 at y = 10, and the x positions lie 50 apart, so they never
        // overlap. The last one ends at 160 + 40 = 200, inside the 220 by 60 canvas that drawings
        // uses.
        auto place = [&](CFTComponent* c, double x) {
            c->SetOrigin(x, 10);
            c->SetSize(40, 40);
            element->AddObject(c, 0, false, false, 0, nullptr);
            components.push_back(c);
        };
        auto* png = new CFTPicture();
        // The shared pointer is a temporary that ends with this statement, so nothing in this
        // constructor keeps the image for the component afterwards. The same holds for the other
        // images given by get() below.
        png->SetObjectData(PictureImage::fromData(encoded(quarters(16))).get());
        place(png, 10);
        auto* vector = new CFTPicture();
        // Vector data takes its own road through a save: the tests expect this one to stay a PDF
        // file, while the PNG above becomes a TIFF.
        vector->SetObjectData(PictureImage::fromPdfData(pdf(30, 30, Qt::blue)).get());
        place(vector, 60);
        auto* masked = new CFTPicture();
        masked->SetObjectData(PictureImage::fromBitmap(solid(16, 16, Qt::darkGreen)).get());
        // Same pixel size as the picture it covers, so mask column n belongs to picture column n.
        masked->setMask(CDDPicture(greyMask(16)));
        masked->SetMasked(true);
        place(masked, 110);
        auto* shape = new CFTFilledBasicShape(0, 0, 40, 40, nullptr);
        shape->setType(ctRectangle);
        shape->SetFilled(true);
        shape->SetFillingType(fiPicture);
        // The picture here belongs to a shape's fill and not to a CFTPicture, so it is stored one
        // level deeper, inside the shape's dictionary.
        shape->SetFillingPicture(PictureImage::fromBitmap(quarters(8)).get(), CDDString());
        shape->SetFillingStyle(fmStretch);
        place(shape, 160);
    }
    CCDDocument document;
    std::vector<CFTComponent*> components;
};

// What each front component of the document's first element draws.
std::vector<QImage> drawings(const CCDDocument& document)
{
    // Each component gets a canvas of its own, so one that draws nothing shows as a blank image
    // instead of being hidden by its neighbours. Positions are kept: a component at x = 110 is
    // found at pixel 110. Drawing may also load a picture for the first time, so a test about
    // undrawn pictures must not call this too early.
    std::vector<QImage> out;
    for (CFTComponent* c : document.designByIndex(0)->GetComponents(0, false, false, 0)) {
        DrawerCanvas canvas(220, 60);
        c->Draw(&canvas.drawer, false, nullptr, false, false, false);
        out.push_back(canvas.done());
    }
    return out;
}

// One pixel with any opacity is enough. Tests use it beside an equality check, because two blank
// drawings would compare equal as well.
bool drawsSomething(const QImage& image)
{
    return !imageBounds(image, [](const QColor& c) { return c.alpha() > 0; }).isEmpty();
}

// A 40-point picture component showing the image at (x, 10) on the front
// of the document's first element.
CFTPicture* addPicture(CCDDocument& document, const std::shared_ptr<PictureImage>& image, double x)
{
    auto* picture = new CFTPicture();
    // A null image is allowed: PicturesOfOneFileNameGiveOneFile adds an empty component this way
    // and fills it with Copy.
    picture->SetObjectData(image.get());
    picture->SetOrigin(x, 10);
    picture->SetSize(40, 40);
    document.designByIndex(0)->AddObject(picture, 0, false, false, 0, nullptr);
    return picture;
}

// A piece of clip art in a content library of the test's own, as it is
// loaded from the catalog (registered under its full-size name).
std::shared_ptr<PictureImage> catalogArt(const QString& library, const QString& name)
{
    QDir().mkpath(QDir(library).filePath(QStringLiteral("ClipArt/Images")));
    // Set before clipArtPath is asked below, so that the art is written into this library. The
    // folder has to exist by then too, as writeBytes creates files but no folders.
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library);
    const QString file = QDir(CAEnvironment::clipArtPath()).filePath(name);
    writeBytes(file, encoded(quarters(10)));
    std::shared_ptr<PictureImage> art = PictureImage::fromFile(file);
    // The prefix is only part of the name in memory. A template save is expected to store the bare
    // file name, "star.png" for "FULLSIZE_star.png".
    art->setName(QStringLiteral("FULLSIZE_") + name);
    return art;
}

} // namespace

TEST_F(DocumentPicturesTest, APackageHoldsOneFilePerPictureAndReopensWithTheSamePixels)
{
    const QString target = path(QStringLiteral("Pictures.tldoc"));
    // Declared outside the block so that the expected pixels outlive the document. Once the block
    // ends, the original is gone and the later comparisons rest on what was saved.
    std::vector<QImage> before;
    {
        PictureDocument made;
        before = drawings(made.document);
        ASSERT_EQ(before.size(), 4u);
        QString error;
        ASSERT_TRUE(made.document.writeToPath(target, false, &error)) << error.toStdString();
    }
    // Guards the comparisons further down: if nothing had been drawn before the save, blank
    // pictures after it would pass as equal.
    for (const QImage& image : before)
        ASSERT_TRUE(drawsSomething(image));
    // The masked picture (110..150) fades in to full opacity.
    EXPECT_LT(before[2].pixelColor(111, 30).alpha(), 16);
    // The 16 mask columns spread over 40 points, 2.5 points each. Pixel 148 lies 38 points in,
    // which is column 15 with value 255; pixel 111 lies 1 point in, which is column 0 with value
    // 0. The limits 16 and 230 leave room for smoothing between columns.
    EXPECT_GT(before[2].pixelColor(148, 30).alpha(), 230);

    // Picture, picture, picture and mask, fill picture: five files beside
    // "doc.thread", each named by its component and none stored inline.
    const QStringList files = pictureFiles(target);
    EXPECT_EQ(files.size(), 5) << files.join(' ').toStdString();
    const std::vector<ArchiveDictionaryRef> stored = storedComponents(readThread(target));
    ASSERT_EQ(stored.size(), 4u);
    // A set, so a file used by two components would count once. Reaching 5 therefore shows that
    // the four pictures and the mask all have different names.
    QSet<QString> named;
    for (const ArchiveDictionaryRef& d : stored) {
        EXPECT_FALSE(d->count(QStringLiteral("Picture")));
        const QString ref = d->at(QStringLiteral("Data Ref")).toString();
        EXPECT_TRUE(files.contains(ref)) << ref.toStdString();
        named.insert(ref);
        // The key may be absent, or present with an empty name, for a component without a mask;
        // both mean there is no mask file to count.
        const auto mask = d->find(QStringLiteral("Mask Data Ref"));
        if (mask != d->end() && !mask->second.toString().isEmpty())
            named.insert(mask->second.toString());
    }
    EXPECT_EQ(named.size(), 5);
    // Index 1 is the PDF picture. The file's first bytes are checked as well as its suffix, since
    // a bitmap could be saved under a ".pdf" name.
    const QString pdfRef = stored[1]->at(QStringLiteral("Data Ref")).toString();
    EXPECT_TRUE(pdfRef.endsWith(QLatin1String(".pdf")));
    EXPECT_TRUE(readFile(QDir(target).filePath(pdfRef)).startsWith("%PDF"));
    const QString tiff = QDir(target).filePath(stored[0]->at(QStringLiteral("Data Ref")).toString());
    EXPECT_TRUE(tiff.endsWith(QLatin1String(".tif")));
    // These checks need a command line tool and are skipped where it is not installed; the pixel
    // comparison below runs either way.
    if (OutsideTools::available(QStringLiteral("tiffinfo"))) {
        const OutsideTools::Result info = OutsideTools::run(QStringLiteral("tiffinfo"), { tiff });
        EXPECT_EQ(info.exitCode, 0);
        // The stored size is the 16 pixels of the source image, not the 40 points at which the
        // component shows it.
        EXPECT_TRUE(info.output.contains("Image Width: 16 Image Length: 16")) << info.output.constData();
        EXPECT_TRUE(info.output.contains("Compression Scheme: LZW")) << info.output.constData();
    }

    // Capturing starts before the document is read, so a message from reading or from the first
    // drawing would both make the check at the end of this part fail.
    TestSupport::LogCapture log;
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    EXPECT_EQ(drawings(reopened), before);
    // Index 2 is the masked picture. The flag is checked on its own because equal pixels do not
    // show how the component got them.
    auto* masked = dynamic_cast<CFTPicture*>(reopened.designByIndex(0)->GetComponents(0, false, false, 0)[2]);
    ASSERT_TRUE(masked);
    EXPECT_TRUE(masked->IsMasked());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();

    // Opened by a name relative to the working folder, it still finds its
    // pictures once the working folder has changed.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(mDir.path());
    CCDDocument relative;
    // The result is kept and not asserted at once: a failing ASSERT would leave the test with the
    // working folder still changed, and that setting belongs to the whole process.
    const bool read = relative.readFromPath(QStringLiteral("Pictures.tldoc"), nullptr);
    QDir::setCurrent(previous);
    ASSERT_TRUE(read);
    const QString copy = path(QStringLiteral("Copy.tldoc"));
    // The first use of the pictures after the folder changed back, with no drawing before it. The
    // save has to find them from a path that no longer resolves against the working folder.
    ASSERT_TRUE(relative.writeToPath(copy, false, nullptr));
    EXPECT_EQ(pictureFiles(copy).size(), 5);
    EXPECT_EQ(drawings(relative), before);
}

TEST_F(DocumentPicturesTest, TheFlatFileCarriesThePicturesInline)
{
    const QString package = path(QStringLiteral("P.tldoc"));
    const QString flat = path(QStringLiteral("F.tldoc"));
    std::vector<QImage> before;
    {
        PictureDocument made;
        before = drawings(made.document);
        // This setting decides between the flat file and the package, so it is turned off again
        // before the second save. The one document is written in both forms, and both are compared
        // with the same drawings.
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
        ASSERT_TRUE(made.document.writeToPath(flat, false, nullptr));
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), false);
        ASSERT_TRUE(made.document.writeToPath(package, true, nullptr));
    }
    ASSERT_TRUE(QFileInfo(flat).isFile());
    // The package is a folder and is not in this list, so the flat file must be the only plain
    // file: no picture may have been written beside it.
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), QStringList { QStringLiteral("F.tldoc") });
    const ArchiveDictionaryRef root = archiveFromPropertyList(readFile(flat));
    ASSERT_TRUE(root);
    // In a package "Picture" is absent and "Data Ref" names a file; here the picture's bytes have
    // to be in the entry itself.
    for (const ArchiveDictionaryRef& d : storedComponents(root))
        EXPECT_TRUE(d->at(QStringLiteral("Picture")).isData());
    {
        CCDDocument reopened;
        ASSERT_TRUE(reopened.readFromPath(flat, nullptr));
        EXPECT_EQ(drawings(reopened), before);
    }

    // A package document whose pictures were never drawn, saved as a
    // flat file, keeps them too.
    const QString fromPackage = path(QStringLiteral("FromPackage.tldoc"));
    {
        CCDDocument opened;
        ASSERT_TRUE(opened.readFromPath(package, nullptr));
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
        // The save is watched as well as its result, so that a picture which could not be read
        // while saving shows up here and not only as a blank in the final comparison.
        TestSupport::LogCapture log;
        ASSERT_TRUE(opened.writeToPath(fromPackage, false, nullptr));
        EXPECT_FALSE(log.contains(QStringLiteral("error saving image data")));
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), false);
    }
    CCDDocument again;
    ASSERT_TRUE(again.readFromPath(fromPackage, nullptr));
    EXPECT_EQ(drawings(again), before);
}

TEST_F(DocumentPicturesTest, PicturesOfOneFileNameGiveOneFile)
{
    const QString first = path(QStringLiteral("One.tldoc"));
    {
        CCDDocument document;
        addPicture(document, PictureImage::fromBitmap(quarters(12)), 10);
        ASSERT_TRUE(document.writeToPath(first, false, nullptr));
    }
    const QString twice = path(QStringLiteral("Two.tldoc"));
    std::vector<QImage> before;
    {
        // The reopened picture and a copy of it refer to the same file.
        CCDDocument document;
        // Opening the saved document gives the picture a file name of its package; a picture made
        // in memory, as in the first block, has not come from one yet.
        ASSERT_TRUE(document.readFromPath(first, nullptr));
        CFTComponent* picture = document.designByIndex(0)->GetComponents(0, false, false, 0).front();
        addPicture(document, nullptr, 100)->Copy(picture);
        // Taken after Copy, so whatever position and size the copy took over from its source is
        // part of the expectation.
        before = drawings(document);
        ASSERT_TRUE(document.writeToPath(twice, false, nullptr));
    }
    // Compares names as well as the count: the shared file keeps the name it had in the first
    // package, and no second file appears for the copy.
    EXPECT_EQ(pictureFiles(twice), pictureFiles(first));
    const std::vector<ArchiveDictionaryRef> stored = storedComponents(readThread(twice));
    ASSERT_EQ(stored.size(), 2u);
    // value(0) gives an empty string for an empty list, so a package without pictures fails this
    // check instead of crashing the test.
    EXPECT_EQ(stored[0]->at(QStringLiteral("Data Ref")).toString(), pictureFiles(first).value(0));
    EXPECT_EQ(stored[1]->at(QStringLiteral("Data Ref")).toString(), pictureFiles(first).value(0));
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(twice, nullptr));
    EXPECT_EQ(drawings(reopened), before);
    // The copy must really show something, as a blank copy before and after the save would also be
    // equal.
    EXPECT_TRUE(drawsSomething(before[1]));
}

TEST_F(DocumentPicturesTest, SavingTwiceIntoOnePackageKeepsThePictures)
{
    const QString target = path(QStringLiteral("Twice.tldoc"));
    std::vector<QImage> before;
    {
        PictureDocument made;
        before = drawings(made.document);
        ASSERT_TRUE(made.document.writeToPath(target, false, nullptr));
        // The second save meets its own earlier result at the target. Files left over or written
        // again under new names would raise the count below above 5.
        ASSERT_TRUE(made.document.writeToPath(target, false, nullptr));
    }
    EXPECT_EQ(pictureFiles(target).size(), 5);

    // Reopened pictures are read when first drawn; their files in the
    // temporary folder may be gone, and then the package being replaced
    // still has them.
    const QDir temp(CAEnvironment::tempPath());
    // Deletes the temporary files whose names begin with a picture's name up to its last dot,
    // whatever follows: for "a.b.tif" the pattern is "a.b*". The names are taken from the package,
    // so it must stand at its original path when this is called.
    auto dropTemporaryCopies = [&] {
        for (const QString& name : pictureFiles(target))
            for (const QString& copy : temp.entryList({ QFileInfo(name).completeBaseName() + QLatin1Char('*') }))
                QFile::remove(temp.filePath(copy));
    };
    {
        // The package moved away before its pictures were first drawn:
        // they come from the copies taken at reading.
        dropTemporaryCopies();
        CCDDocument reopened;
        ASSERT_TRUE(reopened.readFromPath(target, nullptr));
        const QString moved = path(QStringLiteral("Moved.tldoc"));
        // Renamed after reading but before any drawing, so the path the document was opened from
        // no longer exists when the pixels are first needed. It is renamed back below because the
        // loop opens it again.
        ASSERT_TRUE(QDir().rename(target, moved));
        EXPECT_EQ(drawings(reopened), before);
        ASSERT_TRUE(QDir().rename(moved, target));
    }
    // The first pass saves with the temporary copies in place; the second removes them after
    // reading, which leaves the package being replaced as the source of the pictures.
    for (bool withoutCopies : { false, true }) {
        dropTemporaryCopies();
        CCDDocument reopened;
        ASSERT_TRUE(reopened.readFromPath(target, nullptr));
        if (withoutCopies)
            dropTemporaryCopies();
        TestSupport::LogCapture log;
        ASSERT_TRUE(reopened.saveDocument());
        // The second save starts from the package the first one has just written, so the document
        // must not depend on files that went away with the old package.
        ASSERT_TRUE(reopened.saveDocument());
        EXPECT_FALSE(log.contains(QStringLiteral("error saving image data"))) << withoutCopies;
        EXPECT_EQ(pictureFiles(target).size(), 5) << withoutCopies;
        // Drawn only now, after both saves. An earlier drawing would load the pictures into memory
        // and hide a save that depends on files.
        EXPECT_EQ(drawings(reopened), before) << withoutCopies;
        CCDDocument again;
        ASSERT_TRUE(again.readFromPath(target, nullptr));
        EXPECT_EQ(drawings(again), before) << withoutCopies;
    }
}

TEST_F(DocumentPicturesTest, StoredNamesOutsideThePackageOrMissingLeaveThePictureOut)
{
    const QString target = path(QStringLiteral("Hostile.tldoc"));
    {
        PictureDocument made;
        ASSERT_TRUE(made.document.writeToPath(target, false, nullptr));
    }
    const QByteArray outside = encoded(solid(8, 8, Qt::red));
    // A valid image, so it would be drawn if the name were followed. A blank result then comes
    // from the refusal and not from unreadable data.
    writeBytes(path(QStringLiteral("x.png")), outside);
    // Files of those names in the temporary folder are not taken either.
    writeBytes(QDir(CAEnvironment::tempPath()).filePath(QStringLiteral("x.png")), outside);
    // Placed under the last part of the name only, to catch a lookup that drops the folders of a
    // stored name and then searches the temporary folder.
    writeBytes(QDir(CAEnvironment::tempPath()).filePath(QStringLiteral("passwd")), readFile("/etc/passwd"));
    // This name has no folder part and does lie in the package; only following the link shows that
    // the data is outside.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("x.png")), QDir(target).filePath(QStringLiteral("link.tif"))));

    ArchiveDictionaryRef root = readThread(target);
    // The entries are references into root, so the changes made to them below are what writeThread
    // saves.
    const std::vector<ArchiveDictionaryRef> stored = storedComponents(root);
    ASSERT_EQ(stored.size(), 4u);
    const char* names[] = { "../x.png", "/etc/passwd", "missing.tif", "link.tif" };
    for (size_t i = 0; i < 4; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        // Removed while the entry still holds the old name. Without this the real picture files
        // would stay in the package and confuse the empty listing expected at the end.
        QFile::remove(QDir(target).filePath((*stored[i])[QStringLiteral("Data Ref")].toString()));
        (*stored[i])[QStringLiteral("Data Ref")] = ArchiveValue::string(name);
    }
    // Entry 2 is the masked picture, so it gets a missing picture and a mask from outside at once.
    QFile::remove(QDir(target).filePath((*stored[2])[QStringLiteral("Mask Data Ref")].toString()));
    (*stored[2])[QStringLiteral("Mask Data Ref")] = ArchiveValue::string(QStringLiteral("../x.png"));
    writeThread(target, *root);

    TestSupport::LogCapture log;
    CCDDocument document;
    // Bad picture names do not make the document unreadable: reading succeeds and each refused
    // picture is reported in the log.
    ASSERT_TRUE(document.readFromPath(target, nullptr));
    for (const QString& line :
        { QStringLiteral("Picture '../x.png' points outside the document package; the picture is left out"),
            QStringLiteral("Picture '/etc/passwd' points outside the document package; the picture is left out"),
            QStringLiteral("Picture 'link.tif' points outside the document package; the picture is left out"),
            QStringLiteral(
                "Picture file 'missing.tif' is missing from the document package; the picture is left out") })
        EXPECT_TRUE(log.lines().contains(line)) << line.toStdString() << "\n" << log.lines().join('\n').toStdString();
    const std::vector<QImage> shown = drawings(document);
    ASSERT_EQ(shown.size(), 4u);
    // Stops before index 3, the filled square, whose drawing is not checked here.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(drawsSomething(shown[i])) << i;

    // Saved again, in place and elsewhere: nothing from outside comes in.
    const QString elsewhere = path(QStringLiteral("Resaved.tldoc"));
    ASSERT_TRUE(document.writeToPath(elsewhere, true, nullptr));
    ASSERT_TRUE(document.saveDocument());
    // The listing includes links, so "link.tif" must be gone from the package saved in place too.
    // The stored names are empty as well, so the refused names are not carried on into the new
    // files.
    for (const QString& package : { target, elsewhere }) {
        EXPECT_EQ(pictureFiles(package), QStringList()) << package.toStdString();
        for (const ArchiveDictionaryRef& d : storedComponents(readThread(package)))
            EXPECT_EQ(d->at(QStringLiteral("Data Ref")).toString(), QString());
    }
}

TEST_F(DocumentPicturesTest, TemplateSavesStoreCatalogArtByName)
{
    std::shared_ptr<PictureImage> star = catalogArt(path(QStringLiteral("library")), QStringLiteral("star.png"));
    // The catalog art goes in first, so entry 0 is the art and entry 1 an ordinary bitmap that has
    // no catalog file to refer to.
    auto documentWithArt = [&](CCDDocument& document) {
        addPicture(document, star, 10);
        addPicture(document, PictureImage::fromBitmap(solid(6, 6, Qt::magenta)), 60);
        return drawings(document);
    };

    // Without the setting the first save turns it off and stores the art
    // as a file like any picture.
    const QString plain = path(QStringLiteral("Plain.tldoc"));
    {
        CCDDocument document;
        documentWithArt(document);
        ASSERT_TRUE(document.writeToPath(plain, false, nullptr));
    }
    // Two separate checks: the save has to store a value for the setting, and that value has to be
    // false. Reading it alone would not tell a stored false from a missing one.
    EXPECT_TRUE(UserDefaults::hasStoredValue(QStringLiteral("FTSaveAsTemplate")));
    EXPECT_FALSE(UserDefaults::boolForKey(QStringLiteral("FTSaveAsTemplate")));
    EXPECT_EQ(pictureFiles(plain).size(), 2);

    UserDefaults::setObject(QStringLiteral("FTSaveAsTemplate"), true);
    const QString target = path(QStringLiteral("Template.tldoc"));
    std::vector<QImage> before;
    {
        CCDDocument document;
        before = documentWithArt(document);
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    }
    const std::vector<ArchiveDictionaryRef> stored = storedComponents(readThread(target));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->at(QStringLiteral("Picture")).toString(), QStringLiteral("star.png"));
    // Both keys hold the catalog name, so "Picture" is a string here, where the flat file keeps
    // the picture's data under it.
    EXPECT_EQ(stored[0]->at(QStringLiteral("Data Ref")).toString(), QStringLiteral("star.png"));
    EXPECT_FALSE(stored[1]->count(QStringLiteral("Picture")));
    // The only file is that of the ordinary bitmap; "star.png" is named in the entry but not
    // copied into the package.
    EXPECT_EQ(pictureFiles(target), QStringList { stored[1]->at(QStringLiteral("Data Ref")).toString() });

    // Read back from the catalog, without a word about a missing file.
    star.reset();
    TestSupport::LogCapture log;
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    // The test gave up its own reference to the art before reading, so the document cannot lean on
    // it. Equal pixels and an empty log together show that the catalog supplied the picture.
    EXPECT_EQ(drawings(reopened), before);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(DocumentPicturesTest, ACatalogNameIsNeverReadFromTheWorkingFolder)
{
    std::shared_ptr<PictureImage> moon = catalogArt(path(QStringLiteral("library")), QStringLiteral("moon.png"));
    const QString art = QDir(CAEnvironment::clipArtPath()).filePath(QStringLiteral("moon.png"));
    const QString working = path(QStringLiteral("working"));
    QDir().mkpath(working);
    // Same name and same 10 by 10 size as the catalog art but another colour, so a mix-up would
    // show in the pixels and in the file's bytes.
    const QByteArray stranger = encoded(solid(10, 10, Qt::cyan));
    writeBytes(QDir(working).filePath(QStringLiteral("moon.png")), stranger);

    UserDefaults::setObject(QStringLiteral("FTSaveAsTemplate"), true);
    const QString target = path(QStringLiteral("Moon.tldoc"));
    std::vector<QImage> before;
    {
        CCDDocument document;
        addPicture(document, moon, 10);
        before = drawings(document);
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    }
    // Released before the document is opened again, so that this test's own image does not stand
    // in for a file that has to be found.
    moon.reset();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working);
    const QString copy = path(QStringLiteral("Copy.tldoc"));
    {
        CCDDocument reopened;
        const bool read = reopened.readFromPath(target, nullptr);
        // Turned off between reading and saving: the document was stored with a catalog name, and
        // the copy now has to hold the art as a file whose bytes can be examined.
        UserDefaults::setObject(QStringLiteral("FTSaveAsTemplate"), false);
        // No save is tried after a failed read. The outcome is asserted only once the working
        // folder is restored, as an early return would leave it changed.
        const bool written = read && reopened.writeToPath(copy, false, nullptr);
        QDir::setCurrent(previous);
        ASSERT_TRUE(written);
    }
    const QStringList files = pictureFiles(copy);
    ASSERT_EQ(files.size(), 1);
    // The bytes are compared, not just the pixels: the catalog file goes into the package as it
    // is, without being encoded again.
    EXPECT_EQ(readFile(QDir(copy).filePath(files.front())), readFile(art));
    CCDDocument again;
    ASSERT_TRUE(again.readFromPath(copy, nullptr));
    EXPECT_EQ(drawings(again), before);
}

TEST_F(DocumentPicturesTest, MasksOfTwoPackagesWithOneFileNameStayApart)
{
    const QString first = path(QStringLiteral("A.tldoc"));
    {
        PictureDocument made;
        ASSERT_TRUE(made.document.writeToPath(first, false, nullptr));
    }
    // A second package whose mask file has the same name but other pixels.
    const QString second = path(QStringLiteral("B.tldoc"));
    QDir().mkpath(QDir(second).filePath(QStringLiteral("Preview")));
    // Copying the files, "doc.thread" included, gives both packages the same stored names, which a
    // second save is not certain to do.
    for (const QString& name : QDir(first).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(first).filePath(name), QDir(second).filePath(name)));
    const QString maskName = storedComponents(readThread(first))[2]->at(QStringLiteral("Mask Data Ref")).toString();
    QImage inverse(16, 16, QImage::Format_Grayscale8);
    // The reverse of greyMask(16): there column x holds x * 17, here 255 - x * 17, so the columns
    // run from 255 at the left down to 0 at the right.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            inverse.scanLine(y)[x] = uchar(255 - x * 17);
    writeBytes(QDir(second).filePath(maskName), encoded(inverse));

    CCDDocument a;
    ASSERT_TRUE(a.readFromPath(first, nullptr));
    // Both documents are open before either is drawn. If masks were kept by file name alone, one
    // document would show the other's mask.
    CCDDocument b;
    ASSERT_TRUE(b.readFromPath(second, nullptr));
    const std::vector<QImage> shownA = drawings(a);
    const std::vector<QImage> shownB = drawings(b);
    // The first mask hides the left edge and shows the right one; the
    // second the other way round.
    const auto alpha = [](const QImage& image, int x) { return image.pixelColor(x, 30).alpha(); };
    // Pixel 112 is 2 points into the picture, in mask column 0: 0 in the first package, 255 in the
    // second. Pixel 148 is in column 15, where the values are swapped. The margin of 50 asks for a
    // clear difference without fixing exact opacities.
    EXPECT_GT(alpha(shownB[2], 112), alpha(shownA[2], 112) + 50);
    EXPECT_LT(alpha(shownB[2], 148), alpha(shownA[2], 148) - 50);
}

TEST_F(DocumentPicturesTest, AReopenedMaskSurvivesATemplateSave)
{
    const QString target = path(QStringLiteral("Masked.tldoc"));
    std::vector<QImage> before;
    {
        PictureDocument made;
        before = drawings(made.document);
        ASSERT_TRUE(made.document.writeToPath(target, false, nullptr));
    }
    UserDefaults::setObject(QStringLiteral("FTSaveAsTemplate"), true);
    const QString again = path(QStringLiteral("Again.tldoc"));
    {
        CCDDocument reopened;
        ASSERT_TRUE(reopened.readFromPath(target, nullptr));
        // Saved before anything is drawn, so the mask has to be fetched from the first package
        // during the save. It is no catalog art, so template mode must still write it as a file.
        ASSERT_TRUE(reopened.writeToPath(again, false, nullptr));
    }
    TestSupport::LogCapture log;
    CCDDocument document;
    ASSERT_TRUE(document.readFromPath(again, nullptr));
    // Compared with the drawings of the document made in memory, two saves back, so a loss in
    // either save would show.
    EXPECT_EQ(drawings(document), before);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(DocumentPicturesTest, LiveLinkDataTravelsAsAFileOfThePackageAndStaysInside)
{
    const QString target = path(QStringLiteral("Linked.tldoc"));
    const QVariantMap link { { QStringLiteral("application"), QStringLiteral("Painter") },
        { QStringLiteral("revision"), 3 } };
    {
        CCDDocument document;
        // The link data is set on the picture's data after it was added, and the save is expected
        // to write it as a second file beside the image.
        CFTPicture* picture = addPicture(document, PictureImage::fromBitmap(quarters(8)), 10);
        picture->getData()->setLiveLinkData(link);
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    }
    const ArchiveDictionaryRef stored = storedComponents(readThread(target)).front();
    const QString linkFile = stored->at(QStringLiteral("Picture-LiveLink")).toString();
    EXPECT_TRUE(linkFile.endsWith(QLatin1String(".xml"))) << linkFile.toStdString();
    EXPECT_TRUE(pictureFiles(target).contains(linkFile));
    // The cast is unchecked and holds because the documents in this test contain a single
    // component, a CFTPicture.
    auto linkOf = [](const CCDDocument& document) {
        return static_cast<CFTPicture*>(document.designByIndex(0)->GetComponents(0, false, false, 0).front())
            ->picture()
            .liveLinkData();
    };
    {
        CCDDocument reopened;
        ASSERT_TRUE(reopened.readFromPath(target, nullptr));
        EXPECT_EQ(linkOf(reopened), link);
    }

    // The live-link file turned into a link to a property list outside.
    const QString outside = path(QStringLiteral("secret.xml"));
    // Only one word changes, so the file outside remains a readable property list. "Secret" then
    // serves as a marker that can be searched for in whatever is saved later.
    writeBytes(outside, readFile(QDir(target).filePath(linkFile)).replace("Painter", "Secret"));
    // The original has to go first, as a link cannot be created under a name that is already
    // taken.
    QFile::remove(QDir(target).filePath(linkFile));
    ASSERT_TRUE(QFile::link(outside, QDir(target).filePath(linkFile)));
    TestSupport::LogCapture log;
    CCDDocument hostile;
    ASSERT_TRUE(hostile.readFromPath(target, nullptr));
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("Live-link file '%1' points outside the document package; it is left out").arg(linkFile)))
        << log.lines().join('\n').toStdString();
    EXPECT_TRUE(linkOf(hostile).isEmpty());
    const QString resaved = path(QStringLiteral("Resaved.tldoc"));
    ASSERT_TRUE(hostile.writeToPath(resaved, false, nullptr));
    // Every file is searched, whatever its name or suffix, so the outside data would be found even
    // if it had been stored under a new name.
    for (const QString& name : pictureFiles(resaved))
        EXPECT_FALSE(readFile(QDir(resaved).filePath(name)).contains("Secret")) << name.toStdString();
}

TEST_F(DocumentPicturesTest, FilesOfThePackageThatAreNoPlainFilesAreNotOpened)
{
    const QString target = path(QStringLiteral("Piped.tldoc"));
    {
        CCDDocument document;
        CFTPicture* picture = addPicture(document, PictureImage::fromBitmap(quarters(8)), 10);
        picture->getData()->setLiveLinkData({ { QStringLiteral("application"), QStringLiteral("Painter") } });
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    }
    const QString linkFile
        = storedComponents(readThread(target)).front()->at(QStringLiteral("Picture-LiveLink")).toString();
    // Opening a pipe waits for a writer that never comes.
    const QString linkPath = QDir(target).filePath(linkFile);
    // Removed first because mkfifo fails when the name exists. The entry in "doc.thread" stays, so
    // reading still comes upon the name.
    QFile::remove(linkPath);
    ASSERT_EQ(::mkfifo(QFile::encodeName(linkPath).constData(), 0600), 0);
    {
        TestSupport::LogCapture log;
        CCDDocument document;
        // A pipe in place of the link data costs only that data; the document itself still opens.
        // Should the pipe be opened after all, this call would block instead of failing.
        ASSERT_TRUE(document.readFromPath(target, nullptr));
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("Live-link file '%1' is no file of the document package; it is left out").arg(linkFile)))
            << log.lines().join('\n').toStdString();
    }

    const QString thread = QDir(target).filePath(QStringLiteral("doc.thread"));
    QFile::remove(thread);
    // Now the main file is the pipe. Nothing can be read without it, so here the read has to fail,
    // and with an error text for the caller.
    ASSERT_EQ(::mkfifo(QFile::encodeName(thread).constData(), 0600), 0);
    CCDDocument document;
    QString error;
    EXPECT_FALSE(document.readFromPath(target, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A picture file beyond the limit of picture files (sparse: it costs no
// disk) is left out on every road a picture takes: on opening, nothing of
// it goes into the temporary folder; on saving, neither the copy in the
// temporary folder nor the package's file goes into the next save when
// they have grown beyond the limit since.
TEST_F(DocumentPicturesTest, APictureFileBeyondTheLimitStaysOutOfTheTemporaryFolderAndTheNextSave)
{
    // 600 * 1,048,576 = 629,145,600 bytes. The test only makes sense while this is more than
    // PictureImage::maximumFileSize; raise it if that limit is ever raised past it.
    const qint64 huge = qint64(600) * 1024 * 1024;
    const auto grow = [&](const QString& file) {
        QFile big(file);
        // ReadWrite keeps the content, and resize adds only the tail. The file still begins as the
        // picture it was, so its size is the reason to refuse it.
        ASSERT_TRUE(big.open(QIODevice::ReadWrite));
        ASSERT_TRUE(big.resize(huge));
    };
    // Gives 0 for a folder that is empty or does not exist, so callers only learn that nothing
    // above a limit is there.
    const auto largestIn = [](const QString& folder) {
        qint64 largest = 0;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            largest = std::max(largest, info.size());
        return largest;
    };
    const auto tooLarge = [](const QString& name) {
        return QStringLiteral("Picture file '%1' is too large; the picture is left out").arg(name);
    };
    const QString target = path(QStringLiteral("Huge.tldoc"));
    {
        CCDDocument document;
        addPicture(document, PictureImage::fromBitmap(quarters(8)), 10);
        ASSERT_TRUE(document.writeToPath(target, false, nullptr));
    }
    const QStringList files = pictureFiles(target);
    ASSERT_EQ(files.size(), 1);
    grow(QDir(target).filePath(files.front()));
    {
        TestSupport::LogCapture log;
        CCDDocument document;
        ASSERT_TRUE(document.readFromPath(target, nullptr));
        EXPECT_TRUE(log.lines().contains(tooLarge(files.front()))) << log.lines().join('\n').toStdString();
        // Checked for the folder as a whole and not for one name, because the name a temporary
        // copy would get is not known here.
        EXPECT_LE(largestIn(CAEnvironment::tempPath()), PictureImage::maximumFileSize);
    }

    // Read while small; the files grow before the save.
    const QString other = path(QStringLiteral("Other.tldoc"));
    {
        CCDDocument document;
        addPicture(document, PictureImage::fromBitmap(quarters(8)), 10);
        ASSERT_TRUE(document.writeToPath(other, false, nullptr));
    }
    const QString otherName = pictureFiles(other).front();
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(other, nullptr));
    // Both places a save can take the picture from are enlarged, the package here and the
    // temporary copies below. If one stayed small, the save could properly use it and the limit
    // would go untested.
    grow(QDir(other).filePath(otherName));
    for (const QString& copy : QDir(CAEnvironment::tempPath()).entryList(QDir::Files))
        grow(QDir(CAEnvironment::tempPath()).filePath(copy));
    TestSupport::LogCapture log;
    const QString resaved = path(QStringLiteral("Resaved.tldoc"));
    // The result is not looked at: what counts here is what ends up in the new package and that
    // the log names the picture.
    reopened.writeToPath(resaved, true, nullptr);
    EXPECT_LE(largestIn(resaved), PictureImage::maximumFileSize);
    EXPECT_TRUE(log.lines().contains(tooLarge(otherName))) << log.lines().join('\n').toStdString();
}
