// The printed-sheet view on a virtual display: drawn with its red disc on
// the first label, and the element dragged with the mouse onto the second
// label is copied there; checked on screenshots.

#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

QPoint pointOf(const QString& widgets, const QString& name)
{
    for (const QString& line : widgets.split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 3 && f.at(0) == name)
            return { f.at(1).toInt(), f.at(2).toInt() };
    }
    return { -1, -1 };
}

} // namespace

TEST(SheetOnXvfb, TheSheetIsDrawnAndAMouseDragCopiesAnElement)
{
    TL_NEED_VIRTUAL_DISPLAY("the printed sheet");
    QTemporaryDir dir;
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_PRINT_UI_TEST_DIR "/sheet-on-xvfb.sh"), { QStringLiteral(TL_SHOW_SHEET), dir.path() },
        ScreenImages::virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    QFile widgets(dir.filePath(QStringLiteral("widgets.txt")));
    ASSERT_TRUE(widgets.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(widgets.readAll());
    const QPoint first = pointOf(text, QStringLiteral("first"));
    const QPoint second = pointOf(text, QStringLiteral("second"));
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    EXPECT_TRUE(isRed(before.pixel(first))) << run.log.toStdString();
    EXPECT_FALSE(isRed(before.pixel(second)));
    // The sheet is white around the discs; the disc's hole too.
    EXPECT_EQ(before.pixel(first + QPoint(0, 300)), qRgb(255, 255, 255));
    EXPECT_EQ(before.pixel(first + QPoint(0, 40)), qRgb(255, 255, 255));
    EXPECT_TRUE(isRed(after.pixel(first)));
    EXPECT_TRUE(isRed(after.pixel(second))) << run.log.toStdString();
}
