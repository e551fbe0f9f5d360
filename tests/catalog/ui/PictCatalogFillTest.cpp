/*
 * Checks how a catalog turns a list of picture descriptors into a grid of cells, and how that grid
 * is measured, refitted and hit-tested. Apart from the last test, which checks a static function,
 * each test makes a CatalogFolders, puts pictures in it and hands their descriptors with the base
 * folder to changeBySearch. The pictures have to be on disk before the fill, because an item whose
 * file is missing is dropped. Cells are then read back by row and column, or by an index that
 * counts along the rows.
 */
#include "CatalogFolders.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "support/TestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

// The catalog tests drive widgets.
QGuiApplication* tlMakeTestApplication(int& argc, char** argv)
{
    // Widgets need a QApplication; a plain QGuiApplication would abort at the first one. It keeps
    // the reference to argc, so the caller's argc and argv must outlive it.
    return new QApplication(argc, argv);
}

namespace {

// Writes a 20 × 20 picture for each name and returns the matching descriptors in the same order.
// The descriptors hold the bare name, so the same folder must be given to changeBySearch.
std::vector<CatalogItemDescriptor> files(const QString& folder, const QStringList& names)
{
    std::vector<CatalogItemDescriptor> items;
    for (const QString& name : names) {
        CatalogFolders::png(QDir(folder).filePath(name), 20, 20);
        items.push_back({ name, QStringLiteral("Caption ") + name, nullptr });
    }
    return items;
}

} // namespace

TEST(PictCatalogFill, SevenItemsInTwoColumnsGiveFourRowsAndAnEmptyLastCell)
{
    CatalogFolders folders;
    CCDPictCatalog catalog;
    // A catalog that was never filled has one row, unlike one filled with nothing, which has none
    // (see the end of this test).
    EXPECT_EQ(catalog.numberOfRows(), 1);
    EXPECT_EQ(catalog.numberOfColumns(), 2);
    EXPECT_EQ(catalog.property("tag").toInt(), 2);
    const QStringList names { "1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png" };
    catalog.changeBySearch(files(folders.user(), names), folders.user());
    // Rows are rounded up: 7 items in 2 columns need 4 rows, so there are 8 cells, while
    // imagesCount counts the items alone.
    EXPECT_EQ(catalog.numberOfRows(), 4);
    EXPECT_EQ(catalog.imagesCount(), 7);
    // Row 3, column 1 is index 3 × 2 + 1 = 7, one past the last item. The cell exists but holds
    // nothing.
    CCDPictCell* last = catalog.cellAtRow(3, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->imageRef().isNull());
    EXPECT_EQ(last->image(), nullptr);
    EXPECT_TRUE(last->isEmpty());
    // Files of another folder than the clip art keep their full path.
    EXPECT_EQ(catalog.cellAtRow(0, 0)->imageRef(), PictureNames::filePrefix + QDir(folders.user()).filePath("1.png"));
    EXPECT_EQ(catalog.cellAtRow(0, 0)->parentCatalog(), &catalog);
    // Cells 74 × 90 with 3 between, 2.5 in; the frame 2.5 larger.
    EXPECT_EQ(catalog.cellFrameAtRow(0, 0), QRectF(2.5, 2.5, 74, 90));
    // The step is 77 across and 93 down: x = 2.5 + 77, y = 2.5 + 3 × 93.
    EXPECT_EQ(catalog.cellFrameAtRow(3, 1), QRectF(79.5, 281.5, 74, 90));
    // Two columns take 2 × 77 - 3 + 2.5 = 153.5 and four rows 4 × 93 - 3 + 2.5 = 371.5, both
    // rounded up to whole pixels.
    EXPECT_EQ(catalog.size(), QSize(154, 372));

    // A refill with fewer items drops the rows after them.
    catalog.changeBySearch(files(folders.user(), { "1.png", "2.png", "3.png" }), folders.user());
    EXPECT_EQ(catalog.numberOfRows(), 2);
    // This cell held 4.png before, so the refill must also empty the cells it keeps but does not
    // use.
    EXPECT_TRUE(catalog.cellAtRow(1, 1)->isEmpty());
    catalog.changeBySearch(nullptr, folders.user());
    EXPECT_EQ(catalog.numberOfRows(), 0);
    EXPECT_EQ(catalog.imagesCount(), 0);
}

TEST(PictCatalogFill, MissingFilesAndNamesOutsideTheFolderAreLeftOut)
{
    CatalogFolders folders;
    CCDPictCatalog catalog;
    std::vector<CatalogItemDescriptor> items = files(folders.user(), { "a.png", "b.png", "c.png" });
    // Removed after its descriptor was made, so the list still names it.
    QFile::remove(QDir(folders.user()).filePath("b.png"));
    // The file really exists, so the two items below are refused for where it lies and not because
    // it is missing. One climbs out with a relative path, the other gives an absolute one.
    CatalogFolders::png(folders.dir.filePath("outside.png"), 4, 4);
    items.push_back({ QStringLiteral("../outside.png"), QString(), nullptr });
    items.push_back({ folders.dir.filePath("outside.png"), QString(), nullptr });
    TestSupport::LogCapture log;
    catalog.changeBySearch(items, folders.user());
    EXPECT_EQ(catalog.imagesCount(), 2);
    // The items left close up: c.png moves to index 1, where b.png would have been.
    EXPECT_TRUE(catalog.cellAtIndex(1)->imageRef().endsWith(QStringLiteral("/c.png")));
    EXPECT_TRUE(catalog.cellAtIndex(2) == nullptr || catalog.cellAtIndex(2)->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Catalog item '../outside.png' is not inside its folder; left out")));
    EXPECT_TRUE(log.contains(QStringLiteral("Catalog item '%1' is not inside its folder; left out").arg(folders.dir.filePath("outside.png"))));
    // Nothing is said of the missing file.
    EXPECT_FALSE(log.contains(QStringLiteral("b.png")));
}

TEST(PictCatalogFill, CaptionsReferencesAndHandedInPictures)
{
    CatalogFolders folders;
    CatalogFolders::png(QDir(folders.clipArt()).filePath("Animals/cat.png"), 8, 8);
    CatalogFolders::png(QDir(folders.clipArt()).filePath("dog.png"), 8, 8);
    std::shared_ptr<PictureImage> first = PictureTestImages::bitmap(5, 5);
    std::shared_ptr<PictureImage> second = PictureTestImages::bitmap(6, 6);
    // The address in the name keeps it from meeting a picture registered earlier in the same
    // process, which would change the names expected below.
    const QString x = QStringLiteral("x-%1").arg(quintptr(first.get()));
    std::vector<CatalogItemDescriptor> items {
        { QStringLiteral("Animals/cat.png"), QString(), nullptr },
        { QStringLiteral("dog.png"), std::nullopt, nullptr },
        { x, QStringLiteral("First"), first },
        { x, QStringLiteral("Second"), second },
    };
    CCDPictCatalog catalog;
    catalog.changeBySearch(items, folders.clipArt());
    ASSERT_EQ(catalog.imagesCount(), 4);
    // Clip-art names stay names; an empty hint is the name without its
    // extension, folders kept; no hint, no caption.
    EXPECT_EQ(catalog.cellAtIndex(0)->imageRef(), QStringLiteral("Animals/cat.png"));
    EXPECT_EQ(catalog.cellAtIndex(0)->imageHint(), QStringLiteral("Animals/cat"));
    EXPECT_EQ(catalog.cellAtIndex(1)->imageHint(), QString());
    // Handed-in pictures: no reference, loaded, registered under free names.
    EXPECT_TRUE(catalog.cellAtIndex(2)->imageRef().isNull());
    // Nothing has been drawn yet, so the fill itself marks a handed-in picture as loaded.
    EXPECT_TRUE(catalog.cellAtIndex(2)->isImageLoaded());
    EXPECT_EQ(first->name(), PictureNames::fullSizePrefix + x);
    // Both items ask for the same name. The first takes it, so the second gets a 1 appended
    // instead of replacing it.
    EXPECT_EQ(second->name(), PictureNames::fullSizePrefix + x + QStringLiteral("1"));
    EXPECT_EQ(catalog.cellAtIndex(3)->image(), second);
    EXPECT_EQ(catalog.cellAtIndex(3)->imageHint(), QStringLiteral("Second"));
}

TEST(PictCatalogFill, ABasicShapesFillMakesEveryLaterToolTipTheBareFileName)
{
    CatalogFolders folders;
    CCDPictCatalog catalog;
    catalog.changeBySearch(files(folders.user(), { "photo.png" }), folders.user());
    EXPECT_EQ(catalog.toolTipFormat(), 0);
    catalog.changeBySearch(files(folders.shapes(), { "Circle.png" }), folders.shapes());
    EXPECT_EQ(catalog.toolTipFormat(), 1);
    catalog.changeBySearch(files(folders.user(), { "photo.png" }), folders.user());
    // The format is not set back by a fill from another folder; it stays 1 for the life of this
    // catalog.
    EXPECT_EQ(catalog.toolTipFormat(), 1);
    catalog.grab();
    // In format 1 both the caption "Caption photo.png" and the extension are left out.
    EXPECT_EQ(catalog.cellAtIndex(0)->toolTip(), QStringLiteral("photo"));
}

TEST(PictCatalogGeometry, ColumnsFollowTheWidth)
{
    struct Case {
        double width;
        double oldWidth;
        int columnsBefore;
        bool live;
        int columns;
    };
    // The limits are shares of the 77-point column step. When growing, a further column needs more
    // than half a step left over (38.5): 193 - 2 × 77 = 39 gives a third. When shrinking, 0.4 of a
    // step (30.8) is enough: 185 - 154 = 31 keeps the third. There is at least one column, even at
    // width 0.
    const std::vector<Case> cases {
        { 154, 100, 1, false, 2 },
        { 193, 154, 2, false, 3 }, // 39 > 38.5
        { 192, 154, 2, false, 2 }, // 38 < 38.5
        { 185, 200, 3, false, 3 }, // shrinking: 31 > 30.8
        { 184, 200, 3, false, 2 }, // 30 < 30.8
        { 60, 100, 2, false, 1 },
        { 0, 100, 2, false, 1 },
        // Live: a shrink never adds columns, a growth never removes one.
        { 260, 300, 2, true, 2 },
        { 170, 160, 3, true, 3 },
        { 50, 160, 3, true, 1 },
    };
    CatalogFolders folders;
    std::vector<CatalogItemDescriptor> items;
    for (int i = 0; i < 12; ++i)
        items.push_back({ QStringLiteral("%1.png").arg(i), QString(), nullptr });
    // Called for the files it writes; its descriptors are dropped, as the uncaptioned items above
    // are the ones used.
    files(folders.user(), [&] { QStringList n; for (auto& i : items) n << i.name; return n; }());
    for (const Case& c : cases) {
        CCDPictCatalog catalog;
        catalog.changeBySearch(items, folders.user());
        // Brings the catalog to the starting column count: a whole number of steps leaves no
        // remainder, and the old width 0 makes it a growth that is not live.
        catalog.fitMatrixWithSize(QSizeF(c.columnsBefore * 77.0, 100), QSizeF(0, 100), false);
        ASSERT_EQ(catalog.numberOfColumns(), c.columnsBefore) << c.width;
        const double answered = catalog.fitMatrixWithSize(QSizeF(c.width, 300), QSizeF(c.oldWidth, 300), c.live);
        EXPECT_EQ(answered, c.width);
        EXPECT_EQ(catalog.numberOfColumns(), c.columns) << c.width << " from " << c.oldWidth;
        EXPECT_EQ(catalog.numberOfRows(), (12 + c.columns - 1) / c.columns) << c.width;
        // The items keep their order.
        EXPECT_TRUE(catalog.cellAtIndex(5)->imageRef().endsWith(QStringLiteral("/5.png")));
    }
}

TEST(PictCatalogGeometry, HitTestMovesPointsBackByTheMargin)
{
    CatalogFolders folders;
    CCDPictCatalog catalog;
    catalog.changeBySearch(files(folders.user(), { "a.png", "b.png", "c.png" }), folders.user());
    int r = -1;
    int c = -1;
    EXPECT_TRUE(catalog.getRow(&r, &c, QPointF(2.5, 2.5)));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // Less the margin this is (77.5, 93.5), just past one step each way. With three items that
    // cell is empty, yet it is still hit.
    EXPECT_TRUE(catalog.getRow(&r, &c, QPointF(80, 96)));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 1);
    // Less the 2.5 margin, the misses are x = -0.5, x = 75.5 (gap from 74 to 77), y = 91.5 (gap
    // from 90 to 93) and y = 197.5 (the second row ends at 183).
    EXPECT_FALSE(catalog.getRow(&r, &c, QPointF(2, 40))); // the margin
    EXPECT_FALSE(catalog.getRow(&r, &c, QPointF(78, 40))); // between the columns
    EXPECT_FALSE(catalog.getRow(&r, &c, QPointF(40, 94))); // between the rows
    EXPECT_FALSE(catalog.getRow(&r, &c, QPointF(40, 200))); // below the last row
}

TEST(PictCatalogGeometry, ImageRectKeepsProportionsAtTheContainersOrigin)
{
    // The smaller of the two scales wins: 64 / 200 = 0.32 against 67 / 100 = 0.67, so the height
    // is 32.
    EXPECT_EQ(CCDPictCell::imageRectForImage(QSizeF(200, 100), QRectF(0, 0, 64, 67)), QRectF(0, 0, 64, 32));
    EXPECT_EQ(CCDPictCell::imageRectForImage(QSizeF(100, 200), QRectF(0, 0, 64, 67)), QRectF(0, 0, 33.5, 67));
    // This function also enlarges, here by 2, and does not centre: the spare height stays below.
    EXPECT_EQ(CCDPictCell::imageRectForImage(QSizeF(10, 10), QRectF(4, 5, 20, 40)), QRectF(4, 5, 20, 20));
    // A side of zero gives an empty rectangle at the origin instead of a division by zero.
    EXPECT_EQ(CCDPictCell::imageRectForImage(QSizeF(0, 10), QRectF(4, 5, 20, 40)), QRectF(4, 5, 0, 0));
}
