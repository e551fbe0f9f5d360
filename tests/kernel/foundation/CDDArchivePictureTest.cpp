/*
 * Checks how pictures pass through an archive: stored as image data, by catalogue name, or as file
 * records of a package, and then read back. A test usually stores with one CDDArchive and hands
 * its dictionary to a second, loading one through reading(), so no document file is needed. Which
 * form is used depends on the package type, two user settings and the image's name. Storing can
 * also change the picture's data reference and the template setting, so several tests look at
 * those as well.
 */
#include "OutsideTools.h"
#include "PictureTestImages.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDPicture.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PictureTestImages;

namespace {

// Both settings steer how pictures are stored. The fixture removes them before and after each
// test, so one test's choice neither reaches the next nor outlives the suite.
class ArchivePicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : { "FTSaveAsTemplate", "FTSavePlainTIFF" })
            UserDefaults::removeObject(QString::fromLatin1(key));
    }
    void TearDown() override { SetUp(); }

    // A loading archive over what the storing one wrote.
    static CDDArchive reading(const CDDArchive& stored, const QString& path = {})
    {
        // The first argument makes this a loading archive; the package type has to match the
        // storing one, since it decides where picture data is looked for.
        CDDArchive archive(false, stored.GetPackageType());
        archive.Attach(stored.GetDictionary());
        archive.SetArchivePath(CDDString(path));
        return archive;
    }

    // Answers null when the archive keeps no list or the index is past its end, so callers assert
    // the result before using it.
    static ArchiveDictionaryRef record(const CDDArchive& archive, size_t i)
    {
        const ArchiveArrayRef files = archive.GetPictureFileList();
        return files && i < files->size() ? (*files)[i].toDictionary() : nullptr;
    }
};

} // namespace

TEST_F(ArchivePicture, OrdinaryArchivesStoreImageDataAndSwitchTheTemplateSettingOff)
{
    std::shared_ptr<PictureImage> image = bitmap(6, 4, Qt::blue);
    // The name has the catalogue prefix, yet the image is stored as data because the template
    // setting is not on.
    image->setName(QStringLiteral("FULLSIZE_star.png"));
    CDDPicture picture(image);
    CDDArchive archive(true, ptOrdinary);
    // The answer is false although the value is stored, as the check of "Picture" below shows; it
    // must not be read as a failure.
    EXPECT_FALSE(archive.SetData("Picture", picture));
    // The setting ends up stored as an explicit false, which differs from the absent state that
    // SetUp() left.
    EXPECT_TRUE(UserDefaults::hasStoredValue("FTSaveAsTemplate"));
    EXPECT_FALSE(UserDefaults::boolForKey("FTSaveAsTemplate"));
    EXPECT_TRUE(archive.GetValue("Picture").isData());

    CDDPicture loaded;
    EXPECT_TRUE(reading(archive).GetData("Picture", loaded));
    ASSERT_TRUE(loaded.image());
    EXPECT_EQ(loaded.image()->size(), QSizeF(6, 4));
    EXPECT_EQ(loaded.image()->bitmap().pixelColor(1, 1), QColor(Qt::blue));

    // PDF pictures come back as PDF.
    CDDPicture vector(PictureImage::fromPdfData(pdf(30, 20, Qt::red)));
    archive.SetData("Vector", vector);
    CDDPicture back;
    EXPECT_TRUE(reading(archive).GetData("Vector", back));
    ASSERT_TRUE(back.image());
    EXPECT_EQ(back.image()->kind(), PictureImage::Kind::Pdf);
    EXPECT_EQ(back.image()->size(), QSizeF(30, 20));
}

TEST_F(ArchivePicture, CatalogArtIsStoredByNameWhileSavingTemplates)
{
    UserDefaults::setObject("FTSaveAsTemplate", true);
    std::shared_ptr<PictureImage> star = bitmap(5, 5);
    star->setName(QStringLiteral("FULLSIZE_star.pdf"));
    CDDPicture picture(star);
    CDDArchive archive(true, ptOrdinary);
    archive.SetData("Picture", picture);
    // The prefix is cut off for storing: "FULLSIZE_star.pdf" becomes "star.pdf".
    EXPECT_EQ(archive.GetValue("Picture").toString(), QStringLiteral("star.pdf"));
    // Storing also updates the picture itself, whose data reference now holds the stored name.
    EXPECT_EQ(picture.getDataRef().getData(), QStringLiteral("star.pdf"));

    // Read back while the image is still in use: found by its name.
    CDDPicture loaded;
    EXPECT_TRUE(reading(archive).GetData("Picture", loaded));
    // Comparing pointers shows that the live image was found again and not decoded anew. `star`
    // keeps it alive until then.
    EXPECT_EQ(loaded.getData(), star);

    // Web and file pictures never go by name.
    for (const QString& name : { PictureNames::loadedName("http://a/b.png", "http://a"),
             PictureNames::filePrefix + QStringLiteral("/home/u/p.png") }) {
        std::shared_ptr<PictureImage> other = bitmap(2, 2);
        other->setName(name);
        CDDPicture web(other);
        archive.SetData("Web", web);
        EXPECT_TRUE(archive.GetValue("Web").isData()) << name.toStdString();
    }
}

TEST_F(ArchivePicture, UnknownOrUnsafeStoredNamesAreNotFound)
{
    CDDArchive archive(true, ptOrdinary);
    for (const char* name : { "star.pdf", "../x.png", "/etc/passwd" }) {
        // Setting the raw value skips SetData(), which makes it possible to store names that no
        // picture would produce.
        archive.SetValue("Picture", ArchiveValue::string(QString::fromLatin1(name)));
        // The picture starts with an image so that the test can tell "left alone" from "cleared"
        // after the failed read.
        CDDPicture picture(bitmap(1, 1));
        const std::shared_ptr<PictureImage> before = picture.getData();
        TestSupport::LogCapture log;
        EXPECT_FALSE(reading(archive).GetData("Picture", picture)) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("Picture %1 not found").arg(QString::fromLatin1(name)))) << name;
        EXPECT_EQ(picture.getData(), before) << name;
    }
    CDDPicture untouched;
    // A key that was not stored also answers false.
    EXPECT_FALSE(reading(archive).GetData("Absent", untouched));
}

TEST_F(ArchivePicture, PackageArchivesRecordPictureFilesAsLzwOrPlainTiff)
{
    QTemporaryDir dir;
    for (bool plain : { false, true }) {
        UserDefaults::setObject("FTSavePlainTIFF", plain);
        CDDPicture picture(bitmap(8, 8, Qt::green));
        CDDArchive archive(true, ptPackage);
        archive.SetData("Picture", picture);
        // In a package nothing is stored under the picture's own key; the data goes to the
        // archive's picture file list.
        EXPECT_TRUE(archive.GetValue("Picture").isNone());
        const ArchiveDictionaryRef file = record(archive, 0);
        ASSERT_TRUE(file);
        // The record pairs a file name in "dataRef", such as "si42-7.tif" in run 42, with the
        // bytes in "data".
        const QString name = file->at("dataRef").toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^si%1-\\d+\\.tif$").arg(CAEnvironment::runNumber()))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        EXPECT_EQ(picture.getDataRef().getData(), name);
        const QString path = dir.filePath(name);
        writeFile(path, file->at("data").toData());
        // The compression is checked only where the tiffinfo tool is installed; the checks above
        // run everywhere.
        if (OutsideTools::available("tiffinfo")) {
            const OutsideTools::Result info = OutsideTools::run("tiffinfo", { path });
            EXPECT_EQ(info.exitCode, 0);
            EXPECT_EQ(info.output.contains("Compression Scheme: LZW"), !plain) << info.output.constData();
            EXPECT_EQ(info.output.contains("Compression Scheme: None"), plain) << info.output.constData();
        }
    }
}

TEST_F(ArchivePicture, PackageArchivesTakeTheTemporaryCopyAsItIs)
{
    ASSERT_TRUE(QDir().mkpath(CAEnvironment::tempPath()));
    const QByteArray bytes = encoded(solid(3, 3, Qt::red));
    // Puts a ready file in the temp folder under the name that the picture's data reference ends
    // in.
    writeFile(QDir(CAEnvironment::tempPath()).filePath("photo-copy.png"), bytes);
    CDDPicture picture(bitmap(3, 3));
    // Only the last component matters: the folder "/somewhere" need not exist, since the copy is
    // looked up by name in the temp folder.
    picture.setDataRef(CDDString(QStringLiteral("/somewhere/photo-copy.png")));
    CDDArchive archive(true, ptPackage);
    archive.SetData("Picture", picture);
    const ArchiveDictionaryRef file = record(archive, 0);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->at("dataRef").toString(), QStringLiteral("photo-copy.png"));
    // Identical bytes mean that the temporary file was taken over and the image was not encoded
    // again.
    EXPECT_EQ(file->at("data").toData(), bytes);

    // A picture without an image records its prefetched copy, or logs.
    CDDPicture empty;
    // With no image to encode, the temporary copy is the only source of data for this record.
    empty.setDataRef(CDDString(QStringLiteral("photo-copy.png")));
    archive.SetData("Empty", empty);
    ASSERT_TRUE(record(archive, 1));
    CDDPicture lost;
    // Here neither an image nor a temporary copy exists, so the loss is reported in the log.
    lost.setDataRef(CDDString(QStringLiteral("gone.png")));
    TestSupport::LogCapture log;
    archive.SetData("Lost", lost);
    EXPECT_TRUE(log.contains(QStringLiteral("error saving image data 'gone.png' from prefetch data")));
}

TEST_F(ArchivePicture, LiveLinkDataTravelsBesideThePicture)
{
    CDDPicture picture(bitmap(2, 2));
    picture.setLiveLinkData({ { QStringLiteral("item"), QStringLiteral("k1") } });
    CDDArchive archive(true, ptOrdinary);
    archive.SetData("Picture", picture);
    CDDPicture loaded;
    reading(archive).GetData("Picture", loaded);
    EXPECT_EQ(loaded.liveLinkData().value("item").toString(), QStringLiteral("k1"));

    QTemporaryDir dir;
    CDDArchive package(true, ptPackage);
    package.SetData("Picture", picture);
    const ArchiveArrayRef files = package.GetPictureFileList();
    // One picture with link data takes two records: the image first, then the link data as an XML
    // file.
    ASSERT_EQ(files->size(), 2u);
    const ArchiveDictionaryRef link = (*files)[1].toDictionary();
    EXPECT_TRUE(link->at("dataRef").toString().endsWith(".xml"));
    // The loading package reads this file from its archive path, so it has to be on disk. The
    // image file is not written, which is why only the link data is checked afterwards.
    writeFile(dir.filePath(link->at("dataRef").toString()), link->at("data").toData());
    CDDPicture fromPackage;
    reading(package, dir.path()).GetData("Picture", fromPackage);
    EXPECT_EQ(fromPackage.liveLinkData().value("item").toString(), QStringLiteral("k1"));
}

TEST_F(ArchivePicture, StoredNamesLoadFromTheClipArtLibraryAndStayRegistered)
{
    QTemporaryDir library;
    QDir(library.path()).mkpath("ClipArt/Images");
    writeFile(library.filePath("ClipArt/Images/cat.png"), encoded(solid(7, 5, Qt::red)));
    writeFile(library.filePath("ClipArt/Images/dog.hpi"), container(encoded(solid(4, 4, Qt::blue)), {}));
    // Makes the temporary folder the shared library, below which ClipArt/Images is searched for
    // stored names.
    UserDefaults::setObject("FTSharedContentLibraryPath", library.path());
    CDDArchive archive(true, ptOrdinary);
    archive.SetValue("Picture", ArchiveValue::string("cat.png"));
    CDDPicture picture;
    EXPECT_TRUE(reading(archive).GetData("Picture", picture));
    ASSERT_TRUE(picture.image());
    // Loading puts the prefix back, so "cat.png" is registered as "FULLSIZE_cat.png".
    EXPECT_EQ(picture.image()->name(), QStringLiteral("FULLSIZE_cat.png"));
    // A later lookup by that name yields the same object as the picture holds, not a second copy.
    EXPECT_EQ(PictureImage::imageNamed("FULLSIZE_cat.png"), picture.getData());

    std::shared_ptr<PictureImage> dog = CAEnvironment::loadFullSizedImage("dog.hpi");
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->size(), QSizeF(4, 4));
    EXPECT_FALSE(CAEnvironment::loadFullSizedImage("../ClipArt/Images/cat.png"));
    // SetUp() does not clear this key, so the test has to remove it itself.
    UserDefaults::removeObject("FTSharedContentLibraryPath");
}
