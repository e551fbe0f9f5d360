// The Labelflash progress window on a virtual display during a simulated
// burn: photographed with its status and Abort button, and the Abort
// button clicked with the mouse ends the print through the abort question,
// with the cache flushed and the disc ejected.

#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

bool isDark(QRgb p)
{
    return qGray(p) < 100;
}

} // namespace

TEST(LabelflashOnXvfb, TheProgressWindowShowsTheBurnAndItsAbortEndsIt)
{
    TL_NEED_VIRTUAL_DISPLAY("the progress window");
    QTemporaryDir dir;
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_PRINT_UI_TEST_DIR "/labelflash-on-xvfb.sh"), { QStringLiteral(TL_SHOW_LABELFLASH), dir.path() },
        ScreenImages::virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    const QString programLog = readText(dir.filePath(QStringLiteral("program.log")));

    const QStringList abortLine = readText(dir.filePath(QStringLiteral("widgets.txt"))).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(abortLine.size(), 3);
    const QPoint abort(abortLine[1].toInt(), abortLine[2].toInt());
    const QImage shot(dir.filePath(QStringLiteral("burning.png")));
    ASSERT_FALSE(shot.isNull());
    // The window lies on the black root: light around the button, with the
    // dark letters of "Abort" in the button and of "Status:" and
    // "Preparing to print..." in the top row.
    const QRgb window = shot.pixel(abort + QPoint(-150, 0));
    EXPECT_GT(qGray(window), 180) << run.log.toStdString();
    int buttonText = 0;
    for (int dx = -20; dx <= 20; ++dx)
        buttonText += isDark(shot.pixel(abort + QPoint(dx, 0))) ? 1 : 0;
    EXPECT_GT(buttonText, 2);
    int statusText = 0;
    const QPoint topLeft = abort + QPoint(-380, -90);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 300; ++x)
            statusText += isDark(shot.pixel(topLeft + QPoint(x, y))) ? 1 : 0;
    EXPECT_GT(statusText, 40);

    EXPECT_TRUE(programLog.contains(QStringLiteral("alert: Printing Alert / Abort Printing? / Yes|No"))) << programLog.toStdString();
    const QStringList closing = readText(dir.filePath(QStringLiteral("closing.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(closing.mid(0, 7), QStringList({ "35", "00", "1e", "1b", "55", "1e", "1b" })) << programLog.toStdString();
    ASSERT_FALSE(closing.isEmpty());
    EXPECT_LT(closing.last().mid(7).toInt(), 116675);
}
