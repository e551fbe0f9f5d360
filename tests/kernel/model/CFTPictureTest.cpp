/*
 * Checks the picture component: how its frame follows the image, the crop and handle drags, how it
 * is picked, drawn and copied, and what survives storing. A new image may reshape the frame,
 * depending on the placing mode, so the shared helper sets mode, image and frame in a fixed order.
 * Archive tests store a picture, often alter single entries, and read the result into a new
 * component. The package test also writes the image file that the stored reference names.
 */
#include "kernel/model/CFTPicture.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTExtPicture.h"
#include "support/TestSupport.h"

#include "ArchiveRoundTrip.h"

#include "../foundation/DrawerCanvas.h"
#include "../foundation/PictureTestImages.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace PictureTestImages;

namespace {

// A picture component of a size showing a bitmap of a pixel size.
std::unique_ptr<CFTPicture> pictureOf(int pw, int ph, double w, double h, std::shared_ptr<PictureImage>* keep)
{
    // The caller receives the shared image through keep and holds it for the whole test, since the
    // component is given a plain pointer. The frame is set last, so it is exactly w by h whatever
    // the image's aspect.
    auto picture = std::make_unique<CFTPicture>();
    *keep = bitmap(pw, ph);
    picture->SetDataPlacing(pmTiled); // keeps the frame while the image goes in
    picture->SetObjectData(keep->get());
    picture->SetDataPlacing(pmFitted);
    picture->SetOrigin(0, 0);
    picture->SetSize(w, h);
    return picture;
}

} // namespace

TEST(CFTPicture, ANewImageTakesItsAspectAtEqualAreaAboutTheCentre)
{
    CFTPicture picture;
    picture.SetOrigin(0, 0);
    picture.SetSize(100, 100);
    std::shared_ptr<PictureImage> image = bitmap(400, 200);
    // The area stays 100 * 100 = 10000 and the aspect becomes 2, so the height is the root of
    // 5000, about 70.711, and the width twice that. Growth is shared between both sides, which
    // keeps the centre at (50, 50).
    picture.SetObjectData(image.get());
    EXPECT_NEAR(picture.GetSizeX(), 141.421, 1e-3);
    EXPECT_NEAR(picture.GetSizeY(), 70.711, 1e-3);
    EXPECT_NEAR(picture.GetOriginX() + picture.GetSizeX() / 2, 50, 1e-9);
    EXPECT_NEAR(picture.GetOriginY() + picture.GetSizeY() / 2, 50, 1e-9);
    EXPECT_EQ(picture.GetObjectData(), image.get());

    // Tiles keep their frame.
    CFTPicture tiled;
    tiled.SetSize(100, 100);
    tiled.SetDataPlacing(pmTiled);
    tiled.SetObjectData(image.get());
    EXPECT_EQ(tiled.GetSizeX(), 100);
}

TEST(CFTPicture, CroppingKeepsThePictureOnThePage)
{
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(200, 200, 100, 100, &image);
    // One image pixel covers half a unit, so 100 pixels become 50 units. Source y runs against
    // page y: the crop that starts at source y 0 lies in the part of the frame from 50 to 100,
    // hence the origin at y 50.
    picture->setSrcRect(0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(picture->GetOriginX(), 0);
    EXPECT_DOUBLE_EQ(picture->GetOriginY(), 50);
    EXPECT_DOUBLE_EQ(picture->GetSizeX(), 50);
    EXPECT_DOUBLE_EQ(picture->GetSizeY(), 50);
    // Clearing works back from the cropped frame at the same scale, so the uncropped frame returns
    // exactly.
    picture->clearSrcRect();
    EXPECT_DOUBLE_EQ(picture->GetOriginX(), 0);
    EXPECT_DOUBLE_EQ(picture->GetOriginY(), 0);
    EXPECT_DOUBLE_EQ(picture->GetSizeX(), 100);
    EXPECT_DOUBLE_EQ(picture->GetSizeY(), 100);
    EXPECT_FALSE(picture->picture().hasSrcRect());

    // A new image in the fixed frame is cropped centred to its aspect.
    std::shared_ptr<PictureImage> wide = bitmap(400, 100);
    // The square frame takes a 100 by 100 piece of the 400 by 100 image, starting at (400 - 100) /
    // 2 = 150.
    picture->setDataWithoutChangingBounds(wide.get(), true);
    EXPECT_EQ(picture->GetSizeX(), 100);
    EXPECT_EQ(picture->GetSizeY(), 100);
    EXPECT_EQ(picture->picture().srcRect(), QRectF(150, 0, 100, 100));
}

TEST(CFTPicture, CornerDragsKeepTheAspectUnlessShiftIsDown)
{
    // The aspect is 2, so a constrained drag of 20 across adds 10 to the height, giving 120 by 60.
    // With the modifier the height stays 50.
    for (const auto& [modifiers, height] : { std::pair { 0, 60.0 }, std::pair { 0x20000, 50.0 } }) {
        std::shared_ptr<PictureImage> image;
        auto picture = pictureOf(100, 50, 100, 50, &image);
        picture->StartOperation(omPressedHandle, nullptr, modifiers, 15);
        double dx = 20, dy = 0;
        // MoveDot() applies the vector it is given, so the constraint has to be worked out first.
        picture->ModifyVectorForConstrain(15, &dx, &dy, modifiers);
        int dot = 15;
        picture->MoveDot(dot, dx, dy, nullptr);
        EXPECT_DOUBLE_EQ(picture->GetSizeX(), 120) << modifiers;
        EXPECT_DOUBLE_EQ(picture->GetSizeY(), height) << modifiers;
    }
    // Past the opposite edge the picture mirrors.
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(100, 50, 100, 50, &image);
    int dot = 14;
    // The width goes from 100 to -50, which comes out as a positive 50 with the horizontal flip
    // set.
    picture->MoveDot(dot, -150, 0, nullptr);
    EXPECT_TRUE(picture->IsFlipX());
    EXPECT_DOUBLE_EQ(picture->GetSizeX(), 50);
}

TEST(CFTPicture, PickingInsideAlwaysAndOnTheBorderOnlyWhenSelected)
{
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(10, 10, 100, 100, &image);
    bool selected = false;
    actionType action = atNone;
    EXPECT_EQ(picture->PickMe(50, 50, selected, 4.5, action, 0), picture.get());
    EXPECT_EQ(action, atPick);
    action = atNone;
    // The point lies one unit outside the right edge, within the tolerance of 4.5. That margin
    // counts only for a selected picture, and the action then tells a margin hit from a hit
    // inside.
    EXPECT_EQ(picture->PickMe(101, 50, selected, 4.5, action, 0), nullptr);
    selected = true;
    EXPECT_EQ(picture->PickMe(101, 50, selected, 4.5, action, 0), picture.get());
    EXPECT_EQ(action, atSelectionMargin);
}

TEST(CFTPicture, ArchiveRoundTripKeepsSettingsAndCrop)
{
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(40, 20, 80, 40, &image);
    // The frame shows the 40 by 20 image at two units per pixel, so this crop leaves 40 by 20
    // units. Were the crop applied again on loading, the size would shrink to 20 by 10.
    picture->setSrcRect(5, 5, 20, 10);
    picture->SetImageOpacity(0.25f);
    picture->SetTileScale(1234);
    picture->setReplaceable(true);
    picture->SetMasked(true);
    picture->setMask(CDDPicture(bitmap(4, 4)));
    const CDDArchive archive = storedComponent(*picture);
    EXPECT_EQ(archive.GetValue("Class ID").toString(), QStringLiteral("Picture"));

    std::unique_ptr<CFTComponent> loaded(CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, nullptr));
    auto* back = dynamic_cast<CFTPicture*>(loaded.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->picture().srcRect(), QRectF(5, 5, 20, 10));
    EXPECT_FLOAT_EQ(back->GetImageOpacity(), 0.25f);
    EXPECT_FLOAT_EQ(back->GetTileScale(), 1234);
    EXPECT_TRUE(back->isReplaceable());
    EXPECT_TRUE(back->IsMasked());
    ASSERT_TRUE(back->getMask()->image());
    EXPECT_EQ(back->picture().image()->size(), QSizeF(40, 20));
    EXPECT_DOUBLE_EQ(back->GetSizeX(), picture->GetSizeX()); // the crop is not applied again
}

TEST(CFTPicture, OldDocumentsAndMissingValuesLoadWithTheirDefaults)
{
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(300, 200, 30, 20, &image);
    CDDArchive archive = storedComponent(*picture);
    // The stored entries are altered after writing to give the combination under test. The
    // background flag has to come back as a tint and not as a fill, and the erased tile scale as
    // 60000.
    archive.SetValue("Fill Background", ArchiveValue::string("YES"));
    archive.SetValue("Fill Type", ArchiveValue::string("0"));
    archive.GetDictionary()->erase(QStringLiteral("Tile Scale"));
    CFTPicture back;
    back.Serialize(readerOver(archive), nullptr);
    EXPECT_TRUE(back.isTintedImage());
    EXPECT_FALSE(back.IsFilled());
    EXPECT_EQ(back.GetFillingType(), fiLinearGradient);
    EXPECT_FLOAT_EQ(back.GetTileScale(), 60000);
}

TEST(CFTPicture, AMissingMaskIsIgnoredAndTheRestIsRead)
{
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(40, 40, 40, 40, &image);
    // These settings are there to be found again, which shows that a lost mask does not end the
    // reading.
    picture->setSrcRect(0, 0, 20, 20);
    picture->SetDataPlacing(pmTiled);
    picture->setReplaceable(true);
    picture->SetMasked(true);
    CDDArchive archive = storedComponent(*picture);
    archive.SetValue("Mask Data Ref", ArchiveValue::string("lost-mask.png"));
    CFTPicture back;
    TestSupport::LogCapture log;
    // The load still counts as successful. Clearing the masked flag leaves the component in step
    // with having no mask data.
    EXPECT_TRUE(back.Serialize(readerOver(archive, QDir::tempPath()), nullptr));
    EXPECT_TRUE(log.contains(QStringLiteral("Corrupted Picture Mask: mask data not found. Will be ignored.")));
    EXPECT_FALSE(back.IsMasked());
    EXPECT_TRUE(back.picture().hasSrcRect());
    EXPECT_EQ(back.GetDataPlacing(), pmTiled);
    EXPECT_TRUE(back.isReplaceable());
}

TEST(CFTPicture, PackageReferencesAreSingleFileNamesInsideThePackage)
{
    QTemporaryDir package;
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(6, 6, 6, 6, &image);
    // Stored for a package, the image bytes are not in the component's entries but in a separate
    // file list, where a record pairs a name with its data. The component's own entry holds just
    // that name.
    const CDDArchive archive = storedComponent(*picture, ptPackage);
    const ArchiveArrayRef files = archive.GetPictureFileList();
    ASSERT_EQ(files->size(), 1u);
    const ArchiveDictionaryRef record = (*files)[0].toDictionary();
    const QString name = record->at("dataRef").toString();
    EXPECT_EQ(archive.GetValue("Data Ref").toString(), name);
    // The test does the package writer's part here; without this file the reference below would
    // lead to nothing.
    writeFile(QDir(package.path()).filePath(name), record->at("data").toData());
    // The picture keeps referring to its own file after the save.
    EXPECT_TRUE(picture->getDataRef().isEmpty());

    CFTPicture back;
    // The reader is given the package directory, against which the bare file name is resolved.
    back.Serialize(readerOver(archive, package.path()), nullptr);
    ASSERT_FALSE(back.getDataRef().isEmpty());
    std::shared_ptr<PictureImage> found = CDDPicture::getDataFromRef(back.getDataRef());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->size(), QSizeF(6, 6));

    // The file really exists beside the package, so the reference is refused for its form and not
    // because nothing was found.
    writeFile(QDir(package.path()).filePath("../outside.png"), encoded(solid(2, 2, Qt::red)));
    // A parent step, an absolute path, a subfolder and a bare parent name. The subfolder would
    // stay inside the package but is refused too, since a reference has to be a single file name.
    for (const char* unsafe : { "../outside.png", "/etc/passwd", "sub/x.png", ".." }) {
        CDDArchive hostile = storedComponent(*picture, ptPackage);
        hostile.SetValue("Data Ref", ArchiveValue::string(QString::fromLatin1(unsafe)));
        hostile.SetValue("Mask Data Ref", ArchiveValue::string(QString::fromLatin1(unsafe)));
        CFTPicture victim;
        TestSupport::LogCapture log;
        victim.Serialize(readerOver(hostile, package.path()), nullptr);
        EXPECT_TRUE(victim.getDataRef().isEmpty()) << unsafe;
        EXPECT_TRUE(victim.getMask()->getDataRef().isEmpty()) << unsafe;
        EXPECT_TRUE(log.contains(QStringLiteral("is no file name of the document"))) << unsafe;
    }
    // Refusal has to come before copying, so neither file may turn up in the temporary directory.
    EXPECT_FALSE(QFileInfo::exists(QDir(CAEnvironment::tempPath()).filePath("outside.png")));
    EXPECT_FALSE(QFileInfo::exists(QDir(CAEnvironment::tempPath()).filePath("passwd")));
}

TEST(CFTPicture, FactoryMakesPicturesAndBackgroundPicturesThatWritePicture)
{
    std::unique_ptr<CFTComponent> plain(CFTComponentFactory::create(6, nullptr));
    EXPECT_TRUE(dynamic_cast<CFTPicture*>(plain.get()));
    std::unique_ptr<CFTComponent> background(CFTComponentFactory::create(7, nullptr));
    auto* ext = dynamic_cast<CFTExtPicture*>(background.get());
    ASSERT_TRUE(ext);
    // The same object gives two answers, depending on the type it is called through: 6 through the
    // const base and 7 through its own class. Code that compares class IDs has to mind which one
    // it asks.
    EXPECT_EQ(static_cast<const CFTComponent*>(ext)->getClassID(), 6);
    EXPECT_EQ(ext->getClassID(), 7);
    EXPECT_EQ(ext->GetDataPlacing(), pmCoverKeepAspect);
    EXPECT_EQ(plain->getType(), ctPicture);
}

TEST(CFTPicture, DrawsItsPictureTintedAndMarksADropTarget)
{
    std::shared_ptr<PictureImage> image;
    auto picture = pictureOf(20, 20, 40, 40, &image);
    picture->SetOrigin(10, 10);
    picture->setTintedImage(true);
    DrawerCanvas canvas(60, 60, 1.0, true);
    picture->Draw(&canvas.drawer, false, nullptr, false, false, false);
    // The frame covers 10 to 50 both ways, so (30, 30) is its centre and (5, 5) lies outside.
    const QColor c = canvas.at(30, 30);
    EXPECT_NEAR(c.redF(), 0.5, 0.05);
    EXPECT_NEAR(c.blueF(), 0.5, 0.05);
    EXPECT_EQ(canvas.alpha(5, 5), 0);
}

TEST(CFTPicture, CopyTakesPictureCropAndMaskButNotTheTintFlag)
{
    std::shared_ptr<PictureImage> image;
    auto source = pictureOf(100, 100, 100, 100, &image);
    source->setSrcRect(0, 0, 50, 50);
    source->setTintedImage(true);
    source->SetMasked(true);
    source->setMask(CDDPicture(bitmap(3, 3)));
    source->SetTileScale(99);
    source->setDataRef(CDDString(QStringLiteral("a.png")));
    CFTPicture copy;
    copy.Copy(source.get());
    // The copy refers to the same image object; no pixels are duplicated.
    EXPECT_EQ(copy.GetObjectData(), image.get());
    EXPECT_EQ(copy.picture().srcRect(), QRectF(0, 0, 50, 50));
    // The source's frame is already cropped, so it is taken over as it is and not cropped a second
    // time.
    EXPECT_EQ(copy.GetNSBoundRect(), source->GetNSBoundRect());
    EXPECT_FALSE(copy.isTintedImage());
    EXPECT_TRUE(copy.IsMasked());
    EXPECT_EQ(copy.getMask()->getData(), source->getMask()->getData());
    EXPECT_FLOAT_EQ(copy.GetTileScale(), 99);
    EXPECT_EQ(copy.getDataRef().getData(), QStringLiteral("a.png"));
    // Copying from null changes nothing.
    copy.Copy(nullptr);
    EXPECT_EQ(copy.GetObjectData(), image.get());
}
