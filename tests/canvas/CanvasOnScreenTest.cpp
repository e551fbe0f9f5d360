// The canvas on a real (virtual) display: the window comes up with the
// palette and the disc drawn, and a drag with the real mouse moves the box.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QPoint windowOrigin(const QString& path)
{
    QFile file(path);
    int x = 0, y = 0;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("X="))
                x = line.mid(2).toInt();
            else if (line.startsWith("Y="))
                y = line.mid(2).toInt();
        }
    return QPoint(x, y);
}

bool reddish(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

} // namespace

TEST(CanvasOnScreen, TheCanvasIsDrawnAndARealDragMovesTheBox)
{
    TL_NEED_VIRTUAL_DISPLAY("the canvas");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CANVAS_TEST_DIR "/canvas-on-xvfb.sh"), { QStringLiteral(TL_CANVAS_ON_SCREEN), dir.path() },
        ScreenImages::virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QPoint origin = windowOrigin(dir.filePath(QStringLiteral("window.txt")));
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    // Window points: the ground, the disc's surface, the box before and
    // after the drag (it follows the mouse but for the kernel's first step).
    const auto pixel = [&](const QImage& image, int x, int y) { return image.pixel(origin + QPoint(x, y)); };
    EXPECT_EQ(qGray(pixel(before, 20, 32 + 20)), 238);
    EXPECT_EQ(pixel(before, 300, 32 + 260), qRgb(255, 255, 255));
    EXPECT_TRUE(reddish(pixel(before, 265, 332)));
    EXPECT_FALSE(reddish(pixel(before, 355, 332)));
    EXPECT_FALSE(reddish(pixel(after, 265, 332)));
    EXPECT_TRUE(reddish(pixel(after, 355, 332)));
    // The palette above the canvas is drawn: not one colour.
    QSet<QRgb> colours;
    for (int x = 0; x < 198; x += 3)
        colours.insert(pixel(before, x, 16));
    EXPECT_GE(colours.size(), 3);
}
