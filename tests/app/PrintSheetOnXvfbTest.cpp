// The print sheet on a virtual display: Ctrl+P on the document window
// shows the sheet over the window with the red design drawn in its palette
// and on the printed sheet; a real click on Cancel takes it away.

#include "support/ScreenImages.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

int redPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

} // namespace

TEST(XvfbTest, CtrlPShowsThePrintSheetOverTheWindowAndCancelTakesItAway)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Red.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(), "FTAssistantStart=false\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_APP_TEST_DIR "/print-sheet-on-xvfb.sh"), { QStringLiteral(TL_TESSALINE), document, dir.path() },
        environment, dir.path());
    QFile log(dir.filePath(QStringLiteral("program.log")));
    const QString programLog = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << programLog.toStdString();

    const QRect window = windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QRect sheet = windowGeometry(dir.filePath(QStringLiteral("sheet.txt")));
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage shown(dir.filePath(QStringLiteral("sheet.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull() || shown.isNull() || after.isNull());
    // The sheet: a window of its own of a useful size, over the document
    // window.
    EXPECT_GE(sheet.width(), 700);
    EXPECT_GE(sheet.height(), 500);
    EXPECT_TRUE(window.intersects(sheet));
    // Drawn: controls over its ground, and the red design twice (palette
    // cell and the printed sheet's label).
    EXPECT_GE(coloursIn(shown, sheet).count, 6);
    const QRect left(sheet.left(), sheet.top(), sheet.width() / 3, sheet.height());
    const QRect right(sheet.left() + sheet.width() / 3, sheet.top(), sheet.width() * 2 / 3, sheet.height());
    EXPECT_GT(redPixels(shown, left), 50) << "no design in the palette";
    EXPECT_GT(redPixels(shown, right), 200) << "no design on the printed sheet";
    EXPECT_FALSE(changedArea(before, shown).isEmpty());
    // Cancel took it away: where the sheet stood the screen is the window
    // again.
    const QRect gone = changedArea(before, after) & sheet;
    EXPECT_LT(double(gone.width()) * gone.height(), 0.2 * sheet.width() * sheet.height());
}
