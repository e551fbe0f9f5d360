// Pictures of real picture components through saved documents: the package
// with one file per picture, the flat file with the pictures inline, and
// stored names that must not reach outside the package.
#include "AppTestSupport.h"
#include "CAEnvironment.h"
#include "CCDDocument.h"
#include "CDDPicture.h"
#include "CFTCDDocument.h"
#include "CFTFilledBasicShape.h"
#include "CFTPicture.h"
#include "ImageConversions.h"
#include "PictureImage.h"
#include "PropertyListIO.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include "../kernel/foundation/DrawerCanvas.h"
#include "../kernel/foundation/PictureTestImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace PictureTestImages;

namespace {

using DocumentPicturesTest = AppTest;

// A file that cannot be opened gives the same empty array as an empty file, so a missing file
// shows up in the caller's own checks, such as the one for "%PDF", and not here.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns from this helper alone: the test that called it is marked as failed but
    // runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The package is a directory, and its "doc.thread" is the property list that describes the
// document. A test reads it directly to see what was stored, without going through CCDDocument.
ArchiveDictionaryRef readThread(const QString& package)
{
    return archiveFromPropertyList(readFile(QDir(package).filePath(QStringLiteral("doc.thread"))));
}

// Replaces "doc.thread" as a whole with root in XML form; the picture files beside it stay as they
// are.
void writeThread(const QString& package, const ArchiveDictionary& root)
{
    writeBytes(QDir(package).filePath(QStringLiteral("doc.thread")), xmlPropertyListFromArchive(root));
}

// The files of the package's top level besides "doc.thread" and "Preview".
QStringList pictureFiles(const QString& package)
{
    // QDir::Files leaves directories out. Hidden and system files are listed too, so a stray one
    // of those would spoil the expected count as well.
    QStringList names = QDir(package).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("doc.thread"));
    // In sorted order the lists of two packages can be compared with ==.
    names.sort();
    return names;
}

// The stored dictionaries of the front components of the first element
// (the shape's fill picture is the "FT Picture" inside its dictionary).
std::vector<ArchiveDictionaryRef> storedComponents(const ArchiveDictionaryRef& root)
{
    std::vector<ArchiveDictionaryRef> out;
    const ArchiveArrayRef pages = root->at(QStringLiteral("Mireltor Pages")).toArray();
    // The lambda calls itself, so it needs a std::function with a name to call. It goes depth
    // first and takes arrays in stored order, and the tests index the result by the order in which
    // the components were added.
    std::function<void(const ArchiveValue&)> walk = [&](const ArchiveValue& value) {
        if (const ArchiveDictionaryRef d = value.toDictionary()) {
            // The key alone marks a component, whatever its value. The walk still goes on into
            // such a dictionary, so one nested inside another is collected after its outer one.
            if (d->count(QStringLiteral("Data Ref")))
                out.push_back(d);
            for (const auto& [key, inner] : *d)
                walk(inner);
        } else if (const ArchiveArrayRef a = value.toArray()) {
            for (const ArchiveValue& inner : *a)
                walk(inner);
        }
    };
    walk(pages->front());
    return out;
}

// Builds a ramp from left to right. For size 16 the value of column x is x * 255 / 15, that is 17
// * x, running from 0 to 255. The size must be at least 2, because size - 1 is the divisor.
std::shared_ptr<PictureImage> greyMask(int size)
{
    QImage grey(size, size, QImage::Format_Grayscale8);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            grey.setPixel(x, y, qRgb(x * 255 / (size - 1), 0, 0));
    std::shared_ptr<PictureImage> mask = PictureImage::fromBitmap(grey);
    convertMaskImage(mask.get()); // as masks are once loaded
    return mask;
}

// A document whose first element holds a PNG picture, a PDF picture, a
// masked picture and a square filled with a picture.
struct PictureDocument {
    // The order of the place() calls fixes the indexes the tests use: 0 for PNG, 1 for PDF, 2 for
    // the masked picture, 3 for the filled square. The origins lie 50 apart, and the last
    // component ends at x = 200, inside the 220 wide canvas of drawings().
    PictureDocument()
    {
        CFTCDDocument* element = document.designByIndex(0);
        auto place = [&](CFTComponent* c, double x) {
            c->SetOrigin(x, 10);
            c->SetSize(40, 40);
            element->AddObject(c, 0, false, false, 0, nullptr);
            components.push_back(c);
        };
        auto* png = new CFTPicture();
        // The shared_ptr is a temporary that is gone at the end of the statement, so the raw
        // pointer passed here is good for the length of the call.
        png->SetObjectData(PictureImage::fromData(encoded(quarters(16))).get());
        place(png, 10);
        auto* vector = new CFTPicture();
        vector->SetObjectData(PictureImage::fromPdfData(pdf(30, 30, Qt::blue)).get());
        place(vector, 60);
        auto* masked = new CFTPicture();
        masked->SetObjectData(PictureImage::fromBitmap(solid(16, 16, Qt::darkGreen)).get());
        masked->setMask(CDDPicture(greyMask(16)));
        masked->SetMasked(true);
        place(masked, 110);
        auto* shape = new CFTFilledBasicShape(0, 0, 40, 40, nullptr);
        shape->setType(ctRectangle);
        shape->SetFilled(true);
        shape->SetFillingType(fiPicture);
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
    std::vector<QImage> out;
    for (CFTComponent* c : document.designByIndex(0)->GetComponents(0, false, false, 0)) {
        // Each component gets a fresh canvas of one size and is drawn at its own origin. Comparing
        // two results with == therefore checks the number, order, position and pixels of the
        // components together.
        DrawerCanvas canvas(220, 60);
        c->Draw(&canvas.drawer, false, nullptr, false, false, false);
        out.push_back(canvas.done());
    }
    return out;
}

// Equal images prove little if both are blank, so the tests also ask for at least one pixel that
// is not fully transparent.
bool drawsSomething(const QImage& image)
{
    return !imageBounds(image, [](const QColor& c) { return c.alpha() > 0; }).isEmpty();
}

} // namespace

TEST_F(DocumentPicturesTest, APackageHoldsOneFilePerPictureAndReopensWithTheSamePixels)
{
    const QString target = path(QStringLiteral("Pictures.tldoc"));
    std::vector<QImage> before;
    {
        // This document ends with the block, so the comparison further down works with components
        // rebuilt from the saved package.
        PictureDocument made;
        before = drawings(made.document);
        ASSERT_EQ(before.size(), 4u);
        QString error;
        ASSERT_TRUE(made.document.writeToPath(target, false, &error)) << error.toStdString();
    }
    for (const QImage& image : before)
        ASSERT_TRUE(drawsSomething(image));

    // Picture, picture, picture and mask, fill picture: five files beside
    // "doc.thread", each named by its component and none stored inline.
    const QStringList files = pictureFiles(target);
    EXPECT_EQ(files.size(), 5) << files.join(' ').toStdString();
    const std::vector<ArchiveDictionaryRef> stored = storedComponents(readThread(target));
    ASSERT_EQ(stored.size(), 4u);
    // The set folds equal names together. Four data files and one mask file give 5; two components
    // sharing a name would give fewer.
    QSet<QString> named;
    for (const ArchiveDictionaryRef& d : stored) {
        EXPECT_FALSE(d->count(QStringLiteral("Picture")));
        const QString ref = d->at(QStringLiteral("Data Ref")).toString();
        EXPECT_TRUE(files.contains(ref)) << ref.toStdString();
        named.insert(ref);
        const auto mask = d->find(QStringLiteral("Mask Data Ref"));
        // A component without a mask may lack the key or store an empty string, and neither counts
        // as a file.
        if (mask != d->end() && !mask->second.toString().isEmpty())
            named.insert(mask->second.toString());
    }
    EXPECT_EQ(named.size(), 5);
    const QString pdfRef = stored[1]->at(QStringLiteral("Data Ref")).toString();
    EXPECT_TRUE(pdfRef.endsWith(QLatin1String(".pdf")));
    EXPECT_TRUE(readFile(QDir(target).filePath(pdfRef)).startsWith("%PDF"));
    // The picture that came in as PNG data is stored under a ".tif" name, while the PDF above
    // keeps its own format.
    EXPECT_TRUE(stored[0]->at(QStringLiteral("Data Ref")).toString().endsWith(QLatin1String(".tif")));

    // Capturing starts after the save, so the empty log speaks for reading and drawing the
    // reopened document.
    TestSupport::LogCapture log;
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(target, nullptr));
    EXPECT_EQ(drawings(reopened), before);
    auto* masked = dynamic_cast<CFTPicture*>(reopened.designByIndex(0)->GetComponents(0, false, false, 0)[2]);
    ASSERT_TRUE(masked);
    EXPECT_TRUE(masked->IsMasked());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(DocumentPicturesTest, TheFlatFileCarriesThePicturesInline)
{
    const QString package = path(QStringLiteral("P.tldoc"));
    const QString flat = path(QStringLiteral("F.tldoc"));
    std::vector<QImage> before;
    {
        PictureDocument made;
        before = drawings(made.document);
        // This default chooses between the flat file and the package. It is shared state, so it is
        // set back before the second save, which must give a package.
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), true);
        ASSERT_TRUE(made.document.writeToPath(flat, false, nullptr));
        UserDefaults::setObject(QStringLiteral("FTSaveAsFile"), false);
        ASSERT_TRUE(made.document.writeToPath(package, true, nullptr));
    }
    ASSERT_TRUE(QFileInfo(flat).isFile());
    // The package is a directory and is not listed; the flat save has left no picture file beside
    // "F.tldoc".
    EXPECT_EQ(QDir(mDir.path()).entryList(QDir::Files), QStringList { QStringLiteral("F.tldoc") });
    const ArchiveDictionaryRef root = archiveFromPropertyList(readFile(flat));
    ASSERT_TRUE(root);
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
        auto* picture = new CFTPicture();
        picture->SetObjectData(PictureImage::fromBitmap(quarters(12)).get());
        document.designByIndex(0)->AddObject(picture, 0, false, false, 0, nullptr);
        ASSERT_TRUE(document.writeToPath(first, false, nullptr));
    }
    const QString twice = path(QStringLiteral("Two.tldoc"));
    std::vector<QImage> before;
    {
        // The reopened picture and a copy of it refer to the same file.
        CCDDocument document;
        ASSERT_TRUE(document.readFromPath(first, nullptr));
        CFTComponent* picture = document.designByIndex(0)->GetComponents(0, false, false, 0).front();
        auto* copy = new CFTPicture();
        copy->Copy(picture);
        // Origin and size are set after Copy(), so they stand whatever Copy() brought over from
        // the first picture.
        copy->SetOrigin(100, 10);
        copy->SetSize(40, 40);
        document.designByIndex(0)->AddObject(copy, 0, false, false, 0, nullptr);
        before = drawings(document);
        ASSERT_TRUE(document.writeToPath(twice, false, nullptr));
    }
    EXPECT_EQ(pictureFiles(twice), pictureFiles(first));
    const std::vector<ArchiveDictionaryRef> stored = storedComponents(readThread(twice));
    ASSERT_EQ(stored.size(), 2u);
    // value(0) gives an empty string for an empty list, so a missing file fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(stored[0]->at(QStringLiteral("Data Ref")).toString(), pictureFiles(first).value(0));
    EXPECT_EQ(stored[1]->at(QStringLiteral("Data Ref")).toString(), pictureFiles(first).value(0));
    CCDDocument reopened;
    ASSERT_TRUE(reopened.readFromPath(twice, nullptr));
    EXPECT_EQ(drawings(reopened), before);
    EXPECT_TRUE(drawsSomething(before[1]));
}
