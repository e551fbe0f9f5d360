// The collage hint on a real (virtual) display: it comes up over the
// canvas window with its text, and ticking its box with the mouse turns it
// off.
#include "support/ScreenImages.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QRect geometryIn(const QString& path)
{
    QFile file(path);
    int x = 0, y = 0, w = 0, h = 0;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("X="))
                x = line.mid(2).toInt();
            else if (line.startsWith("Y="))
                y = line.mid(2).toInt();
            else if (line.startsWith("WIDTH="))
                w = line.mid(6).toInt();
            else if (line.startsWith("HEIGHT="))
                h = line.mid(7).toInt();
        }
    return QRect(x, y, w, h);
}

} // namespace

TEST(CollageHintOnScreen, TheHintShowsItsTextAndItsTickedBoxTurnsItOff)
{
    TL_NEED_VIRTUAL_DISPLAY("the hint");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CANVAS_TEST_DIR "/collage-hint-on-xvfb.sh"),
        { QStringLiteral(TL_COLLAGE_HINT_ON_SCREEN), dir.path() }, ScreenImages::virtualDisplayEnvironment(dir.path()),
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    QFile log(dir.filePath(QStringLiteral("program.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray said = log.readAll();
    EXPECT_TRUE(said.contains("code=1 due=0")) << said.toStdString();

    const QRect hint = geometryIn(dir.filePath(QStringLiteral("hint.txt")));
    ASSERT_GT(hint.width(), 300);
    ASSERT_GT(hint.height(), 80);
    const QImage screen(dir.filePath(QStringLiteral("hint.png")));
    ASSERT_FALSE(screen.isNull());
    // The message is drawn: dark text pixels over the light ground in the
    // upper half of the hint.
    int dark = 0;
    QSet<QRgb> colours;
    for (int y = hint.top(); y < hint.top() + hint.height() / 2; ++y)
        for (int x = hint.left(); x < hint.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            colours.insert(p);
            dark += qGray(p) < 100;
        }
    EXPECT_GT(dark, 100);
    EXPECT_GE(colours.size(), 3);
}
