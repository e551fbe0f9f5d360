// The Fill & Shadow pane on a real (virtual) display: a click on the
// panel's toolbar shows it with the selected box's red in its fill well,
// and a click on the picture tab turns the page.
#include "support/ScreenImages.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QPoint place(const QString& path, const char* x, const char* y)
{
    QFile file(path);
    QPoint p(-1, -1);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith(QByteArray(x) + '='))
                p.setX(line.mid(int(qstrlen(x)) + 1).toInt());
            else if (line.startsWith(QByteArray(y) + '='))
                p.setY(line.mid(int(qstrlen(y)) + 1).toInt());
        }
    return p;
}

bool reddish(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
}

} // namespace

TEST(FillShadowOnScreen, AToolbarClickShowsThePaneWithTheFillColourAndATabClickTurnsThePage)
{
    TL_NEED_VIRTUAL_DISPLAY("the pane");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_INSPECTOR_TEST_DIR "/fill-shadow-on-xvfb.sh"),
        { QStringLiteral(TL_FILL_SHADOW_ON_SCREEN), dir.path() }, ScreenImages::virtualDisplayEnvironment(dir.path()),
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    QFile title(dir.filePath(QStringLiteral("title.txt")));
    ASSERT_TRUE(title.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(title.readAll()).trimmed(), QStringLiteral("Fill & Shadow"));

    const QString places = dir.filePath(QStringLiteral("pane-places.txt"));
    const QPoint well = place(places, "WELL_X", "WELL_Y");
    EXPECT_EQ(place(places, "SHOWN", "SHOWN").x(), 2);
    const QImage pane(dir.filePath(QStringLiteral("pane.png")));
    const QImage tab(dir.filePath(QStringLiteral("tab.png")));
    ASSERT_FALSE(pane.isNull());
    ASSERT_FALSE(tab.isNull());
    ASSERT_TRUE(pane.rect().contains(well)) << well.x() << "," << well.y();
    // The well shows the box's red; the picture page has no well there.
    EXPECT_TRUE(reddish(pane.pixel(well)));
    EXPECT_FALSE(reddish(tab.pixel(well)));
    // Beside the well: the pane is drawn, not one colour.
    const ScreenImages::Colours colours
        = ScreenImages::coloursIn(pane, QRect(well - QPoint(100, 60), QSize(200, 200)));
    EXPECT_GE(colours.count, 3);
}
