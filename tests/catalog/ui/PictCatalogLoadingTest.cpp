/*
 * Checks when cells read their pictures, which version they read and what ends up on the screen. A
 * fill only assigns references; drawing a cell makes it load, so the tests fill, draw with grab()
 * and then look at the cells. What is read depends on the folder: clip art uses a ready thumbnail
 * if there is one, and a large file in a user folder is reduced and kept in the shared
 * CatalogPictureCache. The drawing tests compare single pixels with positions worked out from the
 * cell layout.
 */
#include "CatalogFolders.h"
#include "catalog/CatalogPictureCache.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PictureNames.h"
#include "support/TestSupport.h"
#include "widgets/CCScrollViewWithText.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A catalog in a scroll view showing exactly its first rows × 2 cells.
struct ShownCatalog {
    explicit ShownCatalog(int rows)
    {
        catalog = new CCDPictCatalog;
        catalog->attachToScrollView(&view);
        // Without a frame or a visible scroll bar the viewport is as large as the view, so the
        // size set below is exactly what the catalog gets. The hidden bar still scrolls when its
        // value is set.
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // 154 is the width of two columns. For 3 rows the height is 3 × 93 - 3 + 2.5 = 278.5, made
        // 279; the fourth row starts at 281.5 and stays out of sight.
        view.resize(154, int(rows * 93 - 3 + 2.5) + 1);
        view.show();
    }
    // Draws what the scroll view shows.
    QImage draw() { return view.grab().toImage(); }
    // Counts over the whole catalog, scrolled out of view or not. Asking a cell does not make it
    // load.
    int loadedCells() const
    {
        int n = 0;
        for (int i = 0; i < catalog->cellCount(); ++i)
            n += catalog->cellAtIndex(i)->isImageLoaded() ? 1 : 0;
        return n;
    }
    CCScrollViewWithText view;
    CCDPictCatalog* catalog;
};

// The caption is given but empty, which makes the catalog use the name without its extension;
// std::nullopt would mean no caption at all.
std::vector<CatalogItemDescriptor> items(const QStringList& names)
{
    std::vector<CatalogItemDescriptor> list;
    for (const QString& name : names)
        list.push_back({ name, QString(), nullptr });
    return list;
}

} // namespace

TEST(PictCatalogLoading, OnlyTheCellsDrawnReadTheirPictures)
{
    CatalogFolders folders;
    // Encoded once and written 500 times, as the files need to differ only in name.
    const QByteArray png = PictureTestImages::encoded(PictureTestImages::solid(10, 10, Qt::blue));
    QStringList names;
    for (int i = 0; i < 500; ++i) {
        names << QStringLiteral("art%1.png").arg(i);
        PictureTestImages::writeFile(QDir(folders.clipArt()).filePath(names.last()), png);
    }
    ShownCatalog shown(3);
    shown.catalog->changeBySearch(items(names), folders.clipArt());
    // The counts below hold for two columns only, so the test ends here if the viewport came out
    // differently.
    ASSERT_EQ(shown.catalog->numberOfColumns(), 2) << shown.view.viewport()->width() << " " << shown.view.width();
    // The fill alone reads no picture.
    EXPECT_EQ(shown.loadedCells(), 0);
    shown.draw();
    EXPECT_EQ(shown.loadedCells(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(shown.catalog->cellAtIndex(i)->isImageLoaded()) << i;
    // Scrolled to the end: the last cells load, those between do not.
    shown.view.verticalScrollBar()->setValue(shown.view.verticalScrollBar()->maximum());
    shown.draw();
    EXPECT_TRUE(shown.catalog->cellAtIndex(499)->isImageLoaded());
    // Index 250 is in row 125 of 250, passed over by the jump from the top to the end.
    EXPECT_FALSE(shown.catalog->cellAtIndex(250)->isImageLoaded());
    // The 6 cells of the first drawing plus at most four rows of two at the end: 6 + 8 = 14.
    EXPECT_LE(shown.loadedCells(), 14);
}

TEST(PictCatalogLoading, ClipArtReadsItsThumbnailElseTheFileAtFullSize)
{
    CatalogFolders folders;
    // a.pdf has a thumbnail of the same base name with the extension jpg, b.pdf has none. The
    // sizes differ so that the checks can tell which file was read.
    CatalogFolders::pdf(QDir(folders.clipArt()).filePath("a.pdf"), 300, 200, Qt::red);
    CatalogFolders::jpeg(QDir(folders.thumbnails()).filePath("a.jpg"), 60, 40, Qt::green);
    CatalogFolders::pdf(QDir(folders.clipArt()).filePath("b.pdf"), 100, 50, Qt::blue);
    ShownCatalog shown(1);
    shown.catalog->changeBySearch({ { "a.pdf", QStringLiteral("Apple"), nullptr }, { "b.pdf", QStringLiteral("Boat"), nullptr } },
        folders.clipArt());
    shown.draw();
    const CCDPictCell& a = *shown.catalog->cellAtIndex(0);
    const CCDPictCell& b = *shown.catalog->cellAtIndex(1);
    ASSERT_TRUE(a.isImageLoaded());
    ASSERT_TRUE(b.isImageLoaded());
    EXPECT_TRUE(a.image()->isBitmap());
    EXPECT_EQ(a.image()->pixelSize(), QSize(60, 40));
    // A thumbnail is registered under the plain name and a full-size picture under a prefixed one,
    // so the two versions of one file never answer for each other.
    EXPECT_EQ(a.image()->name(), QStringLiteral("a.pdf"));
    EXPECT_FALSE(b.image()->isBitmap());
    EXPECT_EQ(b.image()->name(), QStringLiteral("FULLSIZE_b.pdf"));
    // Tool tips: caption and file, with the pixels for a full-size picture.
    EXPECT_EQ(a.toolTip(), QStringLiteral("Apple\na.pdf"));
    EXPECT_EQ(b.toolTip(), QStringLiteral("Boat\nb.pdf\n100x50 pixels"));
}

TEST(PictCatalogLoading, AUserFolderFileIsReducedOnceAndARefillReadsNothing)
{
    CatalogFolders folders;
    const QString big = CatalogFolders::png(QDir(folders.user()).filePath("big.png"), 300, 150, Qt::darkGreen);
    ShownCatalog shown(1);
    shown.catalog->changeBySearch(items({ "big.png" }), folders.user());
    shown.draw();
    const CCDPictCell& cell = *shown.catalog->cellAtIndex(0);
    ASSERT_TRUE(cell.isImageLoaded());
    const QString reference = PictureNames::filePrefix + big;
    EXPECT_EQ(cell.image()->name(), reference + QStringLiteral("CustomThumnail"));
    // Reduced to the cell's width of 74 with its proportions kept: 150 × 74 / 300 = 37.
    EXPECT_EQ(cell.image()->pixelSize(), QSize(74, 37));
    EXPECT_EQ(cell.toolTip(), QStringLiteral("big\nbig.png"));
    // Held here so that the refill can be compared with this very object.
    const std::shared_ptr<PictureImage> thumbnail = cell.image();
    EXPECT_NE(CatalogPictureCache::shared().find(thumbnail->name()), nullptr);

    // The file turns unreadable: the refill still shows the kept thumbnail.
    PictureTestImages::writeFile(big, "not a picture");
    // A second catalog has no cells from before, so the picture it shows must come from the shared
    // cache.
    ShownCatalog again(1);
    TestSupport::LogCapture log;
    again.catalog->changeBySearch(items({ "big.png" }), folders.user());
    again.draw();
    EXPECT_TRUE(again.catalog->cellAtIndex(0)->isImageLoaded());
    EXPECT_EQ(again.catalog->cellAtIndex(0)->image(), thumbnail);
    // A failed reading would log this message, so its absence shows that the overwritten file did
    // no harm to the refill.
    EXPECT_FALSE(log.contains(QStringLiteral("No ClipArt image reference")));
}

TEST(PictCatalogLoading, CellsKeepTheirPicturesWhileTheKnobIsDraggedAndLoadAtItsRelease)
{
    CatalogFolders folders;
    QStringList first;
    QStringList second;
    for (int i = 0; i < 6; ++i) {
        first << QStringLiteral("one%1.png").arg(i);
        second << QStringLiteral("two%1.png").arg(i);
        CatalogFolders::png(QDir(folders.clipArt()).filePath(first.last()), 10, 10);
        CatalogFolders::png(QDir(folders.clipArt()).filePath(second.last()), 10, 10);
    }
    ShownCatalog shown(3);
    // Holding the knob delays loading only when this is off.
    shown.catalog->setAllowLoadingWhileScroll(false);
    shown.catalog->changeBySearch(items(first), folders.clipArt());
    // Loads the first set, so that the cells have pictures to keep.
    shown.draw();
    const std::shared_ptr<PictureImage> before = shown.catalog->cellAtIndex(0)->image();
    ASSERT_NE(before, nullptr);

    // Stands for a user holding the knob; no mouse events are needed.
    shown.catalog->scroller()->setSliderDown(true);
    ASSERT_TRUE(shown.catalog->isTrackingScrollerKnob());
    shown.catalog->changeBySearch(items(second), folders.clipArt());
    shown.draw();
    // The first rows' cells show what they held; none loads.
    EXPECT_FALSE(shown.catalog->cellAtIndex(0)->isImageLoaded());
    // The cell already refers to two0.png but still shows one0.png. isImageLoaded speaks of the
    // new reference, so it is false although image() is not null.
    EXPECT_EQ(shown.catalog->cellAtIndex(0)->image(), before);
    EXPECT_EQ(shown.loadedCells(), 0);

    shown.catalog->scroller()->setSliderDown(false);
    // The pictures are checked after a new drawing, since loading happens as cells are drawn.
    shown.draw();
    EXPECT_EQ(shown.loadedCells(), 6);
    EXPECT_EQ(shown.catalog->cellAtIndex(0)->image()->name(), QStringLiteral("FULLSIZE_two0.png"));

    // Allowed to load while scrolling (the default), cells load at once.
    shown.catalog->setAllowLoadingWhileScroll(true);
    shown.catalog->scroller()->setSliderDown(true);
    shown.catalog->changeBySearch(items(first), folders.clipArt());
    shown.draw();
    EXPECT_EQ(shown.loadedCells(), 6);
    shown.catalog->scroller()->setSliderDown(false);
}

TEST(PictCatalogLoading, AnUnreadablePictureIsLoggedAndTriedAgainAtTheNextDrawing)
{
    CatalogFolders folders;
    const QString bad = QDir(folders.user()).filePath("bad.png");
    // The file must exist, or the fill would drop the item; it fails only when its content is
    // read.
    PictureTestImages::writeFile(bad, "garbage");
    ShownCatalog shown(1);
    shown.catalog->changeBySearch(items({ "bad.png" }), folders.user());
    {
        // Capturing begins after the fill, so the message is shown to come from the drawing.
        TestSupport::LogCapture log;
        shown.draw();
        EXPECT_TRUE(log.contains(QStringLiteral("No ClipArt image reference '%1' found").arg(PictureNames::filePrefix + bad)));
    }
    EXPECT_FALSE(shown.catalog->cellAtIndex(0)->isImageLoaded());
    CatalogFolders::png(bad, 12, 12);
    // No refill in between: the failed cell keeps its reference and was not marked as loaded, so
    // the next drawing reads the file again.
    shown.draw();
    EXPECT_TRUE(shown.catalog->cellAtIndex(0)->isImageLoaded());
}

TEST(PictCatalogDrawing, BackdropPictureAndCaptionAreWhereTheyBelong)
{
    CatalogFolders folders;
    CatalogFolders::png(QDir(folders.clipArt()).filePath("wide.png"), 200, 100, QColor(0, 200, 0));
    CatalogFolders::png(QDir(folders.clipArt()).filePath("tall.png"), 8, 8, QColor(0, 0, 200));
    for (const bool twin : { false, true }) {
        CCDPictCatalog catalog(nullptr, twin ? CCDPictCatalog::Variant::Twin : CCDPictCatalog::Variant::Standard);
        catalog.changeBySearch({ { "wide.png", QStringLiteral("W"), nullptr },
                                   { "tall.png", QStringLiteral("A caption far too long for one cell"), nullptr } },
            folders.clipArt());
        // The pixels are read at layout coordinates, which holds when the screen has one pixel per
        // point.
        const QImage shot = catalog.grab().toImage();
        const QColor green(0, 200, 0);
        // The 200 × 100 picture fills the area's width (64) and is centred
        // in its height: area top 7.5, height 67 (twin 65).
        const double areaHeight = twin ? 65 : 67;
        // The picture is 64 × 32 after scaling, so its top is at 7.5 + (67 - 32) / 2 = 25, or 24
        // in the twin. The samples lie 3 pixels off the edges, clear of any smoothing.
        const double top = 7.5 + (areaHeight - 32) / 2;
        EXPECT_EQ(shot.pixelColor(40, int(top) + 3), green) << twin;
        EXPECT_EQ(shot.pixelColor(9, int(top) + 3), green) << twin;
        EXPECT_NE(shot.pixelColor(40, int(top) - 3), green) << twin;
        EXPECT_NE(shot.pixelColor(40, int(top + 32) + 3), green) << twin;
        // The backdrop from (3, 3), at its size.
        EXPECT_NE(shot.pixelColor(20, 5), shot.pixelColor(1, 1)) << twin;
        // A small picture is not scaled up: 8 × 8 in the middle of its area.
        const QColor blue(0, 0, 200);
        // Left edge of the second cell, 5 to its picture area and half of that area's 64: 116. The
        // other sample is 6 to the right, outside the 4 that half the picture covers.
        const int middle = int(79.5 + 5 + 32);
        EXPECT_EQ(shot.pixelColor(middle, int(7.5 + areaHeight / 2)), blue) << twin;
        EXPECT_NE(shot.pixelColor(middle + 6, int(7.5 + areaHeight / 2)), blue) << twin;

        // Captions: a narrow one centred in the 15-point line at the bottom,
        // a wide one from x + 3 to the right edge.
        auto inked = [&](const QRect& area) {
            QRect found;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(shot.pixel(x, y)) < 140)
                        found |= QRect(x, y, 1, 1);
            return found;
        };
        const QRect narrow = inked(QRect(3, 78, 73, 14));
        ASSERT_FALSE(narrow.isEmpty()) << twin;
        // The middle of the first cell is 2.5 + 74 / 2 = 39.5; the 3 allows for the shape of the
        // letter.
        EXPECT_NEAR(narrow.center().x(), 2.5 + 37, 3) << twin;
        const QRect wide = inked(QRect(80, 78, 73, 14));
        ASSERT_FALSE(wide.isEmpty()) << twin;
        // The text starts at x + 3, and 3 more are allowed for the first letter's side bearing.
        EXPECT_LE(wide.left(), 79.5 + 3 + 3) << twin;
        EXPECT_GE(wide.right(), 79.5 + 60) << twin;
        EXPECT_LE(wide.right(), 79.5 + 74) << twin;
    }
}

TEST(PictCatalogDrawing, ToolTipFormats)
{
    CatalogFolders folders;
    CatalogFolders::png(QDir(folders.clipArt()).filePath("plain.png"), 30, 20);
    CCDPictCatalog catalog;
    catalog.changeBySearch({ { "plain.png", std::nullopt, nullptr } }, folders.clipArt());
    catalog.grab();
    // Without a caption the line with the file name is missing too; the pixel size remains as the
    // picture is at full size.
    EXPECT_EQ(catalog.cellAtIndex(0)->toolTip(), QStringLiteral("30x20 pixels"));
    CatalogFolders::png(QDir(folders.shapes()).filePath("5-Point Star.png"), 30, 20);
    catalog.changeBySearch({ { "5-Point Star.png", QStringLiteral("Star"), nullptr } }, folders.shapes());
    catalog.grab();
    // From the shapes folder the bare file name is used and the caption "Star" ignored.
    EXPECT_EQ(catalog.cellAtIndex(0)->toolTip(), QStringLiteral("5-Point Star"));
}

TEST(PictCatalogDrawing, TheHintShowsOnlyOverAnEmptyCatalog)
{
    CatalogFolders folders;
    CatalogFolders::png(QDir(folders.clipArt()).filePath("x.png"), 10, 10);
    ShownCatalog shown(3);
    // Before the first fill the grid has one row but holds no item, and that counts as empty.
    EXPECT_TRUE(shown.view.isContentEmpty());
    shown.catalog->changeBySearch(items({ "x.png" }), folders.clipArt());
    EXPECT_FALSE(shown.view.isContentEmpty());
    shown.catalog->clearMatrix();
    EXPECT_TRUE(shown.view.isContentEmpty());
}
