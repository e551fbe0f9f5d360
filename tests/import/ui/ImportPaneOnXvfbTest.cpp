// The Import pane on a real (virtual) display: the program with the canned
// music library, the pane's Import button clicked with the mouse, the
// sheet ended with Return; the pane then shows the records as text and the
// albums' covers, and a click on the records puts them into the design.
#include "CannedMusicSheet.h"

#include "support/ScreenImages.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

int darkIn(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += qGray(image.pixel(x, y)) < 90;
    return n;
}

// The pixels of the area in one of the albums' cover colours.
int coverPixelsIn(const QImage& image, const QRect& area)
{
    QList<QRgb> colours;
    for (int i = 0; i < 6; ++i)
        colours.append(QColor::fromHsv(i * 60, 200, 220).rgb() & 0xFFFFFF);
    int n = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += colours.contains(image.pixel(x, y) & 0xFFFFFF);
    return n;
}

int changedIn(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    const QRect inside = area.intersected(a.rect()).intersected(b.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// "NAME X Y" from the program's log.
QPoint placeIn(const QByteArray& log, const QByteArray& name)
{
    for (const QByteArray& line : log.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 3 && parts[0] == name)
            return QPoint(parts[1].toInt(), parts[2].toInt());
    }
    return QPoint(-1, -1);
}

} // namespace

TEST(ImportPaneOnXvfb, AnImportShowsRecordsAndCoversAndAClickPutsTheRecordsIntoTheDesign)
{
    TL_NEED_VIRTUAL_DISPLAY("the pane");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // No panels: on a display without a window manager they would come
    // up over the pane after the window's first paint.
    ASSERT_TRUE(writeProgramSettings(dir.path(),
        "FTAssistantStart=false\nFTImportMediaItemId=import\nFTPropertiesWindowVisible=false\n"
        "FTColorPanelVisible=false\nFTFontPanelVisible=false\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_IMPORT_UI_TEST_DIR "/import-pane-on-xvfb.sh"), { QStringLiteral(TL_IMPORT_PANE_WINDOW), dir.path() },
        virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    QFile logFile(dir.filePath(QStringLiteral("program.log")));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    const QByteArray log = logFile.readAll();
    const QRect window = windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    ASSERT_GT(window.width(), 600);
    const QPoint records = placeIn(log, "records") - window.topLeft();
    const QPoint button = placeIn(log, "btnImport") - window.topLeft();
    ASSERT_GT(records.x(), 0) << log.toStdString();

    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage sheet(dir.filePath(QStringLiteral("sheet.png")));
    const QImage pane(dir.filePath(QStringLiteral("pane.png")));
    const QImage clicked(dir.filePath(QStringLiteral("clicked.png")));
    ASSERT_FALSE(before.isNull() || sheet.isNull() || pane.isNull() || clicked.isNull());

    // The sheet lists the library's tracks.
    EXPECT_GT(darkIn(sheet, sheet.rect()), 500);

    // The records' first lines at the top of the records view: nothing
    // there before, text after.
    const QRect top(records.x() - 80, records.y() - 24, 160, 44);
    EXPECT_LT(darkIn(before, top), 5);
    EXPECT_GT(darkIn(pane, top), 40);
    // The covers in the side panel's column, below the records.
    const QRect column(0, records.y(), button.x() + 60, pane.height() - records.y());
    EXPECT_EQ(coverPixelsIn(before, column), 0);
    EXPECT_GT(coverPixelsIn(pane, column), 1000);

    // The click on the records: a text appears in the canvas, right of the
    // side panel.
    const QRect canvas(button.x() + 80, 60, pane.width() - button.x() - 100, pane.height() - 120);
    EXPECT_GT(changedIn(pane, clicked, canvas), 100);
    EXPECT_LT(changedIn(pane, clicked, column), 50);
}
