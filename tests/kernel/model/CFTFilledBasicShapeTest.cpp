/*
 * Checks a shape that can be filled with a picture: its settings, its drawing, its archive form
 * and its creation by the factory. The picture belongs to a separate picture component inside the
 * shape, and the getters show its settings only while the fill kind is picture. Drawing tests
 * paint onto a 200 by 200 canvas and probe single pixels, so the expected colours depend on the
 * frame set up by pictureShape. That frame runs from 50 to 150 both ways, with its centre at (100,
 * 100).
 */
#include "kernel/model/CFTFilledBasicShape.h"

#include "kernel/foundation/CDDArchive.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/model/CFTComponentFactory.h"
#include "kernel/model/CFTDefComponentBox.h"
#include "kernel/model/CFTGroup.h"
#include "kernel/model/CFTPicture.h"
#include "support/TestSupport.h"

#include "ArchiveRoundTrip.h"

#include "../foundation/DrawerCanvas.h"
#include "../foundation/PictureTestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace PictureTestImages;

namespace {

// A picture-filled shape of the kind showing the picture.
std::unique_ptr<CFTFilledBasicShape> pictureShape(compType kind, const std::shared_ptr<PictureImage>& image)
{
    // The order is fill kind first, then picture, since picture settings may be ignored under
    // another kind. The picture goes in as a raw pointer, and the tests here hold their shared_ptr
    // for as long as they use the shape.
    auto shape = std::make_unique<CFTFilledBasicShape>(50, 50, 100, 100, nullptr);
    shape->setType(kind);
    shape->SetFilled(true);
    shape->SetFillingType(fiPicture);
    shape->SetFillingPicture(image.get(), CDDString(QStringLiteral("p.png")));
    shape->SetFillingStyle(fmStretch);
    return shape;
}

} // namespace

TEST(CFTFilledBasicShape, PictureSettingsSurviveAnotherFillKind)
{
    std::shared_ptr<PictureImage> image = bitmap(10, 10);
    auto shape = pictureShape(ctRectangle, image);
    shape->setTintedImage(true);
    shape->SetMasked(true);
    shape->setMask(CDDPicture(bitmap(2, 2)));
    shape->SetTileScale(400);
    EXPECT_TRUE(shape->hasImage());
    EXPECT_EQ(shape->getContextMenu(), 3);

    // A solid fill hides the picture settings but does not erase them: the getters answer with
    // fixed values, such as 7621 for the tile scale, until the kind is changed back.
    shape->SetFillingType(fiSolid);
    EXPECT_FALSE(shape->IsMasked());
    EXPECT_FALSE(shape->isTintedImage());
    EXPECT_FLOAT_EQ(shape->GetTileScale(), 7621.0f);
    EXPECT_EQ(shape->getMask(), nullptr);
    EXPECT_FALSE(shape->hasImage());
    EXPECT_EQ(shape->GetFTFillingPicture(), nullptr);
    shape->SetMasked(false); // changes nothing while not a picture fill

    shape->SetFillingType(fiPicture);
    EXPECT_TRUE(shape->IsMasked());
    EXPECT_TRUE(shape->isTintedImage());
    EXPECT_FLOAT_EQ(shape->GetTileScale(), 400);
    EXPECT_EQ(shape->GetFillingPicture(), image.get());
    EXPECT_EQ(shape->GetFTFillingPicture(), shape->fillPicture());
    EXPECT_FLOAT_EQ(shape->GetImageOpacity(), 1.0f);
}

TEST(CFTFilledBasicShape, PictureFillIsClippedToTheOutlineAndStrokedOver)
{
    std::shared_ptr<PictureImage> image = bitmap(10, 10, Qt::green);
    auto shape = pictureShape(compType(17), image); // ellipse
    // Without a stroke only the fill can colour a pixel, so an alpha of 0 means that the picture
    // was clipped there.
    shape->SetStroked(false);
    DrawerCanvas canvas(200, 200, 1.0, true);
    shape->Draw(&canvas.drawer, false, nullptr, false, false, false);
    EXPECT_EQ(canvas.at(100, 100), QColor(Qt::green));
    // The point is 46 of 50 from the centre on both axes; 0.92 squared, taken twice, is about
    // 1.69, which is more than the 1 of the ellipse's edge.
    EXPECT_EQ(canvas.alpha(54, 54), 0); // outside the ellipse, inside the frame

    // Filled off: no picture.
    shape->SetFilled(false);
    DrawerCanvas empty(200, 200, 1.0, true);
    shape->Draw(&empty.drawer, false, nullptr, false, false, false);
    EXPECT_EQ(empty.alpha(100, 100), 0);
}

TEST(CFTFilledBasicShape, ImageRotationOffKeepsThePictureUprightInATurnedShape)
{
    const double angle = 30.0 * std::numbers::pi / 180.0;
    // A point left of the centre and a little up, inside the star's
    // middle: red when the picture stands upright, blue once it turns with
    // the shape.
    const double a = -165.0 * std::numbers::pi / 180.0;
    // The offset is about (-14.5, -3.9), so the probed pixel is (86, 96), in the upper left
    // quarter of an upright picture. If the picture turns by 30 degrees, the same pixel lies at
    // -195 degrees in its own axes, which is the same as 165: still left, but now below the
    // centre, in the blue quarter.
    const int px = int(std::lround(100 + 15 * std::cos(a)));
    const int py = int(std::lround(100 + 15 * std::sin(a)));
    for (const auto& [rotate, expected] : { std::pair { false, QColor(Qt::red) }, std::pair { true, QColor(Qt::blue) } }) {
        std::shared_ptr<PictureImage> image = PictureImage::fromBitmap(quarters(100));
        auto shape = pictureShape(compType(30), image); // the five-point star
        shape->SetStroked(false);
        shape->SetAngle(angle);
        shape->SetImageRotate(rotate);
        DrawerCanvas canvas(200, 200, 1.0, true);
        shape->Draw(&canvas.drawer, false, nullptr, false, false, false);
        EXPECT_EQ(canvas.at(px, py), expected) << rotate;
        // The inner picture keeps the shape's angle in both cases, so switching rotation off
        // affects the drawing and not the stored angle.
        EXPECT_DOUBLE_EQ(shape->fillPicture()->GetAngle(), angle);
    }
}

TEST(CFTFilledBasicShape, ArchiveKeepsThePictureFillAndAcceptsOnlyPictures)
{
    std::shared_ptr<PictureImage> image = bitmap(8, 4, Qt::blue);
    auto shape = pictureShape(compType(30), image);
    // Fit and no rotation differ from what the factory sets, cover and rotation on, so a setting
    // lost in the archive would show.
    shape->SetFillingStyle(fmFit);
    shape->SetImageRotate(false);
    shape->setTintedImage(true);
    const CDDArchive archive = storedComponent(*shape);
    EXPECT_EQ(archive.GetValue("Class ID").toString(), QStringLiteral("Filled Square Field"));

    std::unique_ptr<CFTComponent> loaded(CFTComponent::SerializeFromArchive(readerOver(archive), nullptr, nullptr));
    auto* back = dynamic_cast<CFTFilledBasicShape*>(loaded.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetFillingStyle(), fmFit);
    EXPECT_FALSE(back->IsImageRotate());
    EXPECT_TRUE(back->isTintedImage());
    ASSERT_TRUE(back->fillPicture()->picture().image());
    // The sides differ in length, so a swapped width and height would be noticed.
    EXPECT_EQ(back->fillPicture()->picture().image()->size(), QSizeF(8, 4));

    // Anything but a picture under "FT Picture" is dropped.
    CFTFilledBasicShape other(nullptr);
    // Builds an otherwise valid shape archive and then replaces the picture entry with the archive
    // of another shape, so only that entry is foreign.
    CDDArchive foreign(true, ptOrdinary);
    other.Serialize(foreign, nullptr);
    CDDArchive group(true, ptOrdinary);
    CFTFilledBasicShape inner(nullptr);
    inner.Serialize(group, nullptr);
    foreign.SetData("FT Picture", group);
    CFTFilledBasicShape victim(nullptr);
    const CFTPicture* before = victim.fillPicture();
    // The capture has to exist before loading starts, or the message would be missed.
    TestSupport::LogCapture log;
    victim.Serialize(readerOver(foreign), nullptr);
    // The pointer is compared, not just the content: the shape must keep the very picture object
    // it had.
    EXPECT_EQ(victim.fillPicture(), before);
    EXPECT_TRUE(log.contains(QStringLiteral("holds no picture")));
}

TEST(CFTFilledBasicShape, FactoryUpgradesSquareFieldsWithTheirDefaults)
{
    CFTDefComponentBox defaults;
    // Both numbers must give the same class, which reports 20 for itself, so a component created
    // as 1 is no longer a 1 afterwards.
    for (int classID : { 1, 20 }) {
        std::unique_ptr<CFTComponent> made(CFTComponentFactory::create(classID, &defaults));
        auto* shape = dynamic_cast<CFTFilledBasicShape*>(made.get());
        ASSERT_TRUE(shape) << classID;
        EXPECT_EQ(shape->getClassID(), 20);
        EXPECT_TRUE(shape->IsImageRotate());
        EXPECT_EQ(shape->GetFillingStyle(), fmCover);
        // The inner picture component exists from the start, though it holds no image yet, so
        // callers can reach its settings.
        ASSERT_TRUE(shape->fillPicture());
        EXPECT_FALSE(shape->fillPicture()->picture().image());
    }
}

TEST(CFTFilledBasicShape, LinesDrawAsLinesEvenWithAPictureFill)
{
    std::shared_ptr<PictureImage> image = bitmap(10, 10, Qt::green);
    auto shape = pictureShape(compType(38), image);
    DrawerCanvas canvas(200, 200, 1.0, true);
    shape->Draw(&canvas.drawer, false, nullptr, false, false, false);
    // The stroke is left on here, as a line has nothing else to show. The centre is painted but
    // not green, and (140, 60), which a picture filling the frame would cover, stays empty.
    EXPECT_NE(canvas.at(100, 100), QColor(Qt::green));
    EXPECT_NE(canvas.alpha(100, 100), 0);
    EXPECT_EQ(canvas.alpha(140, 60), 0);
}
