// The LightScribe windows on a virtual display over the fake host library:
// the progress window photographed during a burn with its status and
// Abort button, Abort clicked with the mouse ending the burn through the
// abort question; then the diagnostic window photographed with the drive's
// names and media version, and its OK clicked closing it.

#include "FakeHostLibrary.h"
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

QPoint pointOf(const QString& widgets, const QString& name)
{
    for (const QString& line : widgets.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() == 3 && parts[0] == name)
            return { parts[1].toInt(), parts[2].toInt() };
    }
    return { -1, -1 };
}

// Dark pixels (text) in the area.
int darkPixels(const QImage& shot, const QRect& area)
{
    int n = 0;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += qGray(shot.pixel(x, y)) < 100;
    return n;
}

} // namespace

TEST(LightScribeOnXvfb, TheProgressWindowAndTheDiagnosticOnScreen)
{
    TL_NEED_VIRTUAL_DISPLAY("the LightScribe windows");
    QTemporaryDir dir;
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_PRINT_UI_TEST_DIR "/lightscribe-on-xvfb.sh"),
        { QStringLiteral(TL_SHOW_LIGHTSCRIBE), FakeHostLibrary::path(), dir.path() },
        ScreenImages::virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    const QString programLog = readText(dir.filePath(QStringLiteral("program.log")));
    const QString widgets = readText(dir.filePath(QStringLiteral("widgets.txt")));

    // The progress window on the black root: light around the button, the
    // dark letters of "Abort" in it and of "Status:" and "Detecting
    // Media..." in the top row.
    const QPoint abort = pointOf(widgets, QStringLiteral("abort"));
    ASSERT_NE(abort, QPoint(-1, -1)) << widgets.toStdString();
    const QImage burning(dir.filePath(QStringLiteral("burning.png")));
    ASSERT_FALSE(burning.isNull());
    EXPECT_GT(qGray(burning.pixel(abort + QPoint(-150, 0))), 180) << run.log.toStdString();
    EXPECT_GT(darkPixels(burning, QRect(abort - QPoint(20, 6), QSize(41, 13))), 2);
    EXPECT_GT(darkPixels(burning, QRect(abort + QPoint(-380, -90), QSize(300, 50))), 40);
    EXPECT_TRUE(programLog.contains(QStringLiteral("alert: Printing Alert / Abort Printing? / Yes|No")))
        << programLog.toStdString();

    // The diagnostic: a light window with the four rows of text above OK.
    const QPoint ok = pointOf(widgets, QStringLiteral("ok"));
    ASSERT_NE(ok, QPoint(-1, -1)) << widgets.toStdString();
    const QImage diagnostic(dir.filePath(QStringLiteral("diagnostic.png")));
    ASSERT_FALSE(diagnostic.isNull());
    EXPECT_GT(qGray(diagnostic.pixel(ok + QPoint(-150, 0))), 180);
    EXPECT_GT(darkPixels(diagnostic, QRect(ok - QPoint(15, 6), QSize(31, 13))), 2);
    const QRect rows(ok.x() - 400, ok.y() - 170, 400, 140);
    EXPECT_GT(darkPixels(diagnostic, rows), 300);
    // Each of the four rows holds text.
    for (int row = 0; row < 4; ++row)
        EXPECT_GT(darkPixels(diagnostic, QRect(rows.x(), rows.y() + row * 35, rows.width(), 35)), 20) << row;
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("done.txt"))));
}
