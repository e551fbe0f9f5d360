// The side panel on a virtual display: a click on the "Gallery" mode
// button shows the design pane, whose backgrounds gallery draws the stored
// preview of a saved document of the shared library.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

TEST(XvfbTest, TheGalleryModeButtonShowsTheBackgroundsOfTheSharedLibrary)
{
    if (xvfbRunPath().isEmpty())
        GTEST_SKIP() << "xvfb-run is missing: the program is not tried on a virtual display";
    ASSERT_TRUE(missingScreenTool().isEmpty())
        << missingScreenTool().toStdString() << " is missing (scripts/setup installs it)";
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
