// The printed-sheet view on a virtual display: drawn with its red disc on
// the first label, and the element dragged with the mouse onto the second
// label is copied there; checked on screenshots.

#include "support/VirtualDisplay.h"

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
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty())
        GTEST_SKIP() << "xvfb-run is missing";
    for (const char* tool : { "xauth", "xdotool", "import" })
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is missing";
    QTemporaryDir dir;
    QProcess run;
    run.setProcessEnvironment(TestSupport::virtualDisplayEnvironment(dir.path()));
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(xvfbRun,
        { QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"), QStringLiteral("sh"),
            QStringLiteral(TL_PRINT_UI_TEST_DIR "/sheet-on-xvfb.sh"), QStringLiteral(TL_SHOW_SHEET), dir.path() });
    ASSERT_TRUE(run.waitForFinished(240000));
    QString log = QString::fromLocal8Bit(run.readAll());
    QFile programLog(dir.filePath(QStringLiteral("program.log")));
    if (programLog.open(QIODevice::ReadOnly))
        log += QString::fromLocal8Bit(programLog.readAll());
    ASSERT_EQ(run.exitCode(), 0) << log.toStdString();

    QFile widgets(dir.filePath(QStringLiteral("widgets.txt")));
    ASSERT_TRUE(widgets.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(widgets.readAll());
    const QPoint first = pointOf(text, QStringLiteral("first"));
    const QPoint second = pointOf(text, QStringLiteral("second"));
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    EXPECT_TRUE(isRed(before.pixel(first))) << log.toStdString();
    EXPECT_FALSE(isRed(before.pixel(second)));
    // The sheet is white around the discs; the disc's hole too.
    EXPECT_EQ(before.pixel(first + QPoint(0, 300)), qRgb(255, 255, 255));
    EXPECT_EQ(before.pixel(first + QPoint(0, 40)), qRgb(255, 255, 255));
    EXPECT_TRUE(isRed(after.pixel(first)));
    EXPECT_TRUE(isRed(after.pixel(second))) << log.toStdString();
}
