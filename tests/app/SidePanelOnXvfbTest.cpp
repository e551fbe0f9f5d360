// The side panel on a virtual display: a click on the "Gallery" mode
// button shows the design pane, whose backgrounds gallery draws the stored
// preview of a saved document of the shared library; Smart Shapes shows
// whole cells at the panel's first width and at its least.
#include "BlueShapesLibrary.h"
#include "catalog/ui/CCatalogTabView.h"
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

// The runs of pure blue along the row y left of x = right: where each
// starts and how wide it is.
QList<QPair<int, int>> blueRuns(const QImage& image, int y, int right)
{
    QList<QPair<int, int>> runs;
    for (int x = 0; x < std::min(right, image.width()); ++x) {
        if ((image.pixel(x, y) & 0xFFFFFF) != 0x0000FF)
            continue;
        if (!runs.isEmpty() && runs.last().first + runs.last().second == x)
            ++runs.last().second;
        else
            runs.append({ x, 1 });
    }
    return runs;
}

// The first row of the picture with pure blue left of x = right; -1 for none.
int firstBlueRow(const QImage& image, int right)
{
    for (int y = 0; y < image.height(); ++y)
        if (!blueRuns(image, y, right).isEmpty())
            return y;
    return -1;
}

} // namespace

TEST(XvfbTest, TheGalleryModeButtonShowsTheBackgroundsOfTheSharedLibrary)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("library"));
    const QString background = library + QStringLiteral("/Tessaline/Backgrounds/Red.tldoc");
    ASSERT_TRUE(QDir().mkpath(library + QStringLiteral("/Tessaline/Backgrounds")));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { background }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(),
        "FTAssistantStart=false\nFTImportMediaItemId=import\nFTDesignViewItemId=backgrounds\n"
        "FTSharedContentLibraryPath="
            + library.toUtf8() + "\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_APP_TEST_DIR "/side-panel-on-xvfb.sh"), { QStringLiteral(TL_TESSALINE), dir.path() },
        environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull() || after.isNull());
    QFile starFile(dir.filePath(QStringLiteral("star.txt")));
    ASSERT_TRUE(starFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> parts = starFile.readAll().trimmed().replace('x', '+').split('+');
    ASSERT_EQ(parts.size(), 4);
    const QRect star(parts[2].toInt(), parts[3].toInt(), parts[0].toInt(), parts[1].toInt());
    ASSERT_GE(star.width(), 8) << "no clip-art mode button drawn\n" << run.log.toStdString();

    // The side panel: the column left of the canvas, below the toolbar.
    const QRect panel(0, star.bottom() + 20, 200, before.height() - star.bottom() - 40);
    EXPECT_EQ(pixelsOf(before, panel, 0xFF0000), 0) << "the import pane shows no gallery";
    EXPECT_GT(pixelsOf(after, panel, 0xFF0000), 10) << "the background's preview is drawn in the gallery";
    EXPECT_EQ(pixelsOf(after, QRect(panel.right() + 40, panel.top(), 200, panel.height()), 0xFF0000), 0);

    // The gallery's button is the one on now: its middle turned blue.
    const QPoint gallery(star.center().x() - 33 - 12, star.center().y() - 10);
    const QColor was(before.pixel(gallery));
    const QColor now(after.pixel(gallery));
    EXPECT_GT(now.blue() - now.red(), 40) << now.name().toStdString();
    EXPECT_LT(std::abs(was.blue() - was.red()), 20) << was.name().toStdString();
}

TEST(XvfbTest, SmartShapesShowWholeCellsAtThePanelsFirstAndLeastWidth)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("library"));
    ASSERT_TRUE(BlueShapesLibrary::write(library, 12));
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(),
        "FTAssistantStart=false\nFTImportMediaItemId=clipart\nFTClipartViewItemId=smart shapes\n"
        "FTSharedContentLibraryPath="
            + library.toUtf8() + "\n"));
    // The panel starts at the window's left edge; its divider follows it.
    const int first = CCatalogTabView::widthShowingColumns(3);
    const int least = CCatalogTabView::widthShowingColumns(2);
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_APP_TEST_DIR "/smart-shapes-on-xvfb.sh"),
        { QStringLiteral(TL_TESSALINE), dir.path(), QString::number(first), QString::number(least - 40) }, environment,
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const struct {
        const char* picture;
        int panelWidth;
        int columns;
    } shots[] = { { "first.png", first, 3 }, { "narrow.png", least, 2 } };
    for (const auto& shot : shots) {
        const QImage image(dir.filePath(QString::fromLatin1(shot.picture)));
        ASSERT_FALSE(image.isNull()) << shot.picture;
        // Only the panel and a strip right of it: the floating panels may
        // stand over the window's right part.
        const int scanned = shot.panelWidth + 30;
        const int top = firstBlueRow(image, scanned);
        ASSERT_GE(top, 0) << shot.picture << " shows no shape\n" << run.log.toStdString();
        // Every shape of the first row whole, the last one left of the
        // panel's right edge, nothing of them beyond it.
        const QList<QPair<int, int>> runs = blueRuns(image, top + 30, scanned);
        ASSERT_EQ(runs.size(), shot.columns) << shot.picture;
        for (const auto& [x, width] : runs)
            EXPECT_EQ(width, BlueShapesLibrary::shapeSide) << shot.picture << " shape at x " << x;
        EXPECT_LT(runs.last().first + runs.last().second, shot.panelWidth) << shot.picture;
    }
}
