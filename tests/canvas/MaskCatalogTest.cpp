// The mask catalog and the picture wells: the catalog filled from the mask
// folder's pictures that have thumbnails, the full-size masks behind its
// cells, and the custom mask well reading pasted and named pictures.
// Fixtures are made with ImageMagick's convert.
#include "MaskFixtures.h"

#include "canvas/CCDDocView.h"
#include "canvas/CCDMaskCatalog.h"
#include "canvas/CCMaskCell.h"
#include "canvas/CCMaskImageView.h"
#include "kernel/foundation/PictureImage.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace MaskFixtures;

// Tests the mask catalog and the picture wells against real files. Each test gets its own
// temporary library, filled by SetUp and reached through a user default that TearDown removes
// again. The catalog tests go from thumbnails in cells to the full-size mask of the chosen cell
// and back from a mask to its cell. The well tests feed in clipboard or named pictures and read
// back the resulting image, its name and its pixels.
class MaskCatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library.isValid());
        ASSERT_TRUE(makeMaskLibrary(library.path()));
    }
    void TearDown() override { forgetMaskLibrary(); }

    QString images(const QString& name) const { return MaskFixtures::images(library.path(), name); }
    QString thumbnails(const QString& name) const { return MaskFixtures::thumbnails(library.path(), name); }

    // Destroyed after TearDown, so the user default is gone before the folder it points to.
    QTemporaryDir library;
};

} // namespace

TEST_F(MaskCatalogTest, PicturesWithThumbnailsTakeCellsOfThreeColumnsAndEmptyRowsGo)
{
    CCDMaskCatalog catalog;
    EXPECT_EQ(catalog.property("tag").toInt(), 12);
    catalog.setup();
    // Seven pictures, one without thumbnail, a text file and a folder.
    ASSERT_EQ(catalog.cells().size(), size_t(6));
    // The six are m1 to m6. m7 has no thumbnail, and notes.txt stays out although notes.jpg
    // exists, while m6 counts because its unreadable full-size file is not needed for a cell. Six
    // cells in three columns make two rows.
    EXPECT_EQ(catalog.numberOfRows(), 2);
    EXPECT_EQ(catalog.numberOfColumns(), 3);
    for (size_t i = 0; i < catalog.cells().size(); ++i) {
        const CCMaskCell* cell = catalog.cells()[i];
        EXPECT_EQ(cell->size(), QSize(66, 65));
        // Cells follow the names in order, counted from 0: cell 0 is m1.png, cell 5 is m6.png.
        EXPECT_EQ(catalog.cellName(int(i)), QStringLiteral("m%1.png").arg(i + 1));
        EXPECT_EQ(cell->toolTip(), QStringLiteral("m%1").arg(i + 1));
        ASSERT_TRUE(cell->image());
        // Thumbnails are 8 × 8 and full-size files 24 × 24, so the size tells which one was
        // loaded.
        EXPECT_EQ(cell->image()->pixelSize(), QSize(8, 8)) << "the cell shows the thumbnail";
        // The image carries the name of the full-size .png, though its pixels come from the .jpg
        // thumbnail.
        EXPECT_EQ(cell->image()->name(), catalog.cellName(int(i)));
    }
    // 198 × 130, with no gaps between the cells.
    EXPECT_EQ(catalog.sizeHint(), QSize(3 * 66, 2 * 65));
    EXPECT_EQ(catalog.selectedIndex(), -1) << "the selection may be empty";

    // Filled once: a later picture does not appear.
    ASSERT_TRUE(greyPicture(images(QStringLiteral("m8.png")), 20));
    // With both its picture and its thumbnail present, m8 would qualify for a cell; only the
    // earlier fill keeps it out.
    ASSERT_TRUE(greyPicture(thumbnails(QStringLiteral("m8.jpg")), 20, QSize(8, 8)));
    catalog.setup();
    EXPECT_EQ(catalog.cells().size(), size_t(6));
}

TEST_F(MaskCatalogTest, AnEmptyMaskFolderGivesNoRows)
{
    // The thumbnails stay in place, which shows that they alone make no cells.
    QDir(images(QString())).removeRecursively();
    QDir().mkpath(images(QString()));
    CCDMaskCatalog catalog;
    catalog.setup();
    EXPECT_TRUE(catalog.cells().empty());
    EXPECT_EQ(catalog.numberOfRows(), 0);
    EXPECT_EQ(catalog.sizeHint().height(), 0);
}

TEST_F(MaskCatalogTest, TheChosenCellGivesItsFullSizeMaskRegisteredOnceOrLogsWhenItDoesNotLoad)
{
    CCDMaskCatalog catalog;
    catalog.setup();
    int actions = 0;
    catalog.setAction([&] { ++actions; });
    EXPECT_FALSE(catalog.maskImage()) << "no cell selected";

    // Index 1 is the second cell, m2.png. Choosing it also fires the action.
    catalog.chooseCell(1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(catalog.cells()[1]->state());
    const auto mask = catalog.maskImage();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->name(), QStringLiteral("FULLSIZE_m2.png"));
    // The same object comes back from the registry of named images, not an equal copy.
    EXPECT_EQ(PictureImage::imageNamed(QStringLiteral("FULLSIZE_m2.png")), mask);
    EXPECT_EQ(mask->pixelSize(), QSize(24, 24)) << "the full-size file, not the thumbnail";
    // Black, the grey level become opacity.
    const QColor pixel = mask->bitmap().pixelColor(5, 5);
    EXPECT_EQ(pixel.red(), 0);
    EXPECT_EQ(pixel.green(), 0);
    EXPECT_EQ(pixel.blue(), 0);
    // m2 was made with grey 40 · 2 = 80, and that level is now the alpha.
    EXPECT_EQ(pixel.alpha(), 80);
    EXPECT_EQ(catalog.maskImage(), mask) << "later requests reuse it";

    // The cell whose full-size file does not load: logged, nothing.
    catalog.chooseCell(5);
    // The capture has to exist before the request that logs. Cell 5 is m6.png, whose full-size
    // file holds plain text.
    TestSupport::LogCapture log;
    EXPECT_FALSE(catalog.maskImage());
    EXPECT_TRUE(log.contains(QStringLiteral("Can't load mask image 'm6.png'")));
}

TEST_F(MaskCatalogTest, ASelectionsMaskMarksItsCellByNameAndAnyOtherImageDeselectsAll)
{
    CCDMaskCatalog catalog;
    catalog.setup();
    catalog.chooseCell(2);
    const auto mask = catalog.maskImage();
    // The selection is moved away to cell 0, so that finding the mask of m3.png has to bring it
    // back to cell 2.
    catalog.chooseCell(0);
    EXPECT_TRUE(catalog.selectCellByImage(mask));
    EXPECT_EQ(catalog.selectedIndex(), 2);
    EXPECT_TRUE(catalog.cells()[2]->state());
    EXPECT_FALSE(catalog.cells()[0]->state());

    QImage plain(4, 4, QImage::Format_ARGB32);
    plain.fill(Qt::black);
    const auto other = PictureImage::fromBitmap(plain);
    // A failed match returns false and also clears the selection, here from 2 to -1.
    EXPECT_FALSE(catalog.selectCellByImage(other));
    EXPECT_EQ(catalog.selectedIndex(), -1);
    EXPECT_FALSE(catalog.cells()[2]->state());
    EXPECT_FALSE(catalog.selectCellByImage(nullptr));
}

TEST_F(MaskCatalogTest, AGreyPicturePastedIntoTheCustomWellBecomesAMaskIsShownAndSent)
{
    QTemporaryDir dir;
    const QString grey = dir.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(greyPicture(grey, 200, QSize(10, 6)));
    QFile file(grey);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), file.readAll());
    // The pixels come from the PNG data; this path only supplies the name checked below, and the
    // test creates no file there.
    data->setData(CCDDocView::dataReferenceMimeType, "/elsewhere/grey.png");
    // The clipboard takes ownership of data, which is why it is on the heap and not deleted here.
    QApplication::clipboard()->setMimeData(data);

    CCMaskImageView well;
    int actions = 0;
    well.setAction([&] { ++actions; });
    ASSERT_TRUE(well.takesCommand(QStringLiteral("paste:")));
    well.performCommand(QStringLiteral("paste:"), nullptr);
    EXPECT_EQ(actions, 1);
    const auto mask = well.maskImage();
    ASSERT_TRUE(mask);
    EXPECT_EQ(well.image(), mask) << "the well shows what it applies";
    EXPECT_EQ(well.property("maskImage").value<std::shared_ptr<PictureImage>>(), mask);
    EXPECT_EQ(mask->pixelSize(), QSize(10, 6));
    const QColor pixel = mask->bitmap().pixelColor(3, 3);
    EXPECT_EQ(QColor(pixel.red(), pixel.green(), pixel.blue()), QColor(Qt::black));
    // The file's grey level 200 has become the opacity of a black picture.
    EXPECT_EQ(pixel.alpha(), 200);
    EXPECT_EQ(mask->name(), QStringLiteral("PREFIX_MASK/elsewhere/grey.png"));

    // A file reference reads the file and names it as a mask file.
    QMimeData named;
    named.setData(CCDDocView::namedImageMimeType, ("PREFIX_FILE" + grey).toUtf8());
    ASSERT_TRUE(well.setImageFromPasteboard(&named));
    EXPECT_EQ(well.maskImage()->name(), QStringLiteral("PREFIX_MASK") + grey);
    EXPECT_EQ(well.maskImage()->bitmap().pixelColor(0, 0).alpha(), 200);

    // A web picture not downloaded yet: nothing registered, the well empties.
    QMimeData pending;
    pending.setData(CCDDocView::namedImageMimeType, "PREFIX_URL_NEED_LOAD http://127.0.0.1/x.png http://127.0.0.1/");
    EXPECT_FALSE(well.setImageFromPasteboard(&pending));
    EXPECT_FALSE(well.maskImage());

    // The selection's mask shown unconverted and marked; none unmarks and
    // keeps the last picture in view.
    EXPECT_TRUE(well.selectCellByImage(mask));
    EXPECT_TRUE(well.state());
    EXPECT_EQ(well.maskImage(), mask);
    EXPECT_FALSE(well.selectCellByImage(nullptr));
    EXPECT_FALSE(well.state());
    EXPECT_EQ(well.image(), mask);
    // Still the one from the paste: neither setImageFromPasteboard() nor selectCellByImage() fires
    // the action when called directly.
    EXPECT_EQ(actions, 1);
}

TEST_F(MaskCatalogTest, TheFillWellKeepsThePictureItselfNamedAsAFile)
{
    QTemporaryDir dir;
    const QString grey = dir.filePath(QStringLiteral("fill.png"));
    ASSERT_TRUE(greyPicture(grey, 90));
    CCDImageView well;
    QMimeData named;
    named.setData(CCDDocView::namedImageMimeType, ("PREFIX_FILE" + grey).toUtf8());
    ASSERT_TRUE(well.setImageFromPasteboard(&named));
    ASSERT_TRUE(well.maskImage());
    EXPECT_EQ(well.maskImage()->name(), QStringLiteral("PREFIX_FILE") + grey);
    // The pixels are still 8-bit grey, a format without an alpha channel, whereas a mask carries
    // its levels in alpha.
    EXPECT_EQ(well.maskImage()->bitmap().format(), QImage::Format_Grayscale8) << "not made into a mask";
    EXPECT_EQ(well.image(), well.maskImage());
}
