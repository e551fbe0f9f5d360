#include "support/ScreenImages.h"

#include <QColor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

TEST(CatalogXvfbTest, AFilledCatalogIsDrawnAndAClickSendsItsCommand)
{
    TL_NEED_VIRTUAL_DISPLAY("the catalog");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CATALOG_TEST_DIR "/catalog-on-xvfb.sh"), { QStringLiteral(TL_CATALOG_WINDOW), dir.path() },
        virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    if (qEnvironmentVariableIsSet("TL_KEEP_SCREENSHOTS"))
        QFile::copy(dir.filePath(QStringLiteral("filled.png")), qEnvironmentVariable("TL_KEEP_SCREENSHOTS"));

    const QRect window = windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QImage filled(dir.filePath(QStringLiteral("filled.png")));
    ASSERT_FALSE(filled.isNull());
    ASSERT_GE(window.width(), 200);

    // Each of the first visible cells shows its picture's colour in the
    // middle of its picture area: cell (r, c) at (2.5 + 77c, 2.5 + 93r).
    for (int i = 0; i < 6; ++i) {
        const int r = i / 3;
        const int c = i % 3;
        const QPoint middle = window.topLeft() + QPoint(int(2.5 + 77 * c + 37), int(2.5 + 93 * r + 5 + 33));
        const QColor expected = QColor::fromHsv(i * 30, 220, 230);
        const QColor seen = filled.pixelColor(middle);
        EXPECT_NEAR(seen.red(), expected.red(), 8) << "cell " << i;
        EXPECT_NEAR(seen.green(), expected.green(), 8) << "cell " << i;
        EXPECT_NEAR(seen.blue(), expected.blue(), 8) << "cell " << i;
        // The caption line below the picture has text on the backdrop.
        const QRect caption(window.left() + int(2.5 + 77 * c) + 3, window.top() + int(2.5 + 93 * r) + 76, 68, 13);
        EXPECT_GE(coloursIn(filled, caption).count, 3) << "cell " << i;
    }
    // Between the columns the scroll view's background shows.
    const QColor between = filled.pixelColor(window.topLeft() + QPoint(78, 40));
    EXPECT_NEAR(between.red(), 212, 3);
    EXPECT_NEAR(between.blue(), 228, 3);

    EXPECT_TRUE(run.log.contains(QStringLiteral("replaceImage: art4.png"))) << run.log.toStdString();
}
