// The inspector on a virtual display: shown from the keyboard beside a
// document window with a selection, without taking the focus, and
// switched to its Geometry pane by a click on its toolbar.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

int darkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += qGray(image.pixel(x, y)) < 80;
    return n;
}

} // namespace

TEST(XvfbTest, TheInspectorShowsBesideTheDocumentAndSwitchesPaneOnAClick)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Inspector.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(), "FTAssistantStart=false\nFTPropertiesSelectedSheet=0\nFTPropertiesWindowVisible=false\n"));
    const ScreenRun run
        = runOnVirtualDisplay(QStringLiteral("1280x1024x24"), QStringLiteral(TL_APP_TEST_DIR "/inspector-on-xvfb.sh"),
            { QStringLiteral(TL_TESSALINE), document, dir.path() }, environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QRect window = windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QRect panel = windowGeometry(dir.filePath(QStringLiteral("panel.txt")));
    const QRect switched = windowGeometry(dir.filePath(QStringLiteral("panel-after.txt")));
    ASSERT_FALSE(window.isEmpty() || panel.isEmpty() || switched.isEmpty()) << run.log.toStdString();
    // Beside the document window, not over it.
    EXPECT_FALSE(window.intersects(panel)) << run.log.toStdString();
    // The switch keeps the top-left corner and fits the new pane.
    EXPECT_EQ(switched.topLeft(), panel.topLeft());
    EXPECT_NE(switched.height(), panel.height());

    QFile title(dir.filePath(QStringLiteral("title.txt")));
    ASSERT_TRUE(title.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(title.readAll()).trimmed(), "Geometry") << run.log.toStdString();

    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull() || after.isNull());
    // The toolbar's icons are drawn (their blue), in both pictures.
    const QRect toolbar(panel.left(), panel.top(), panel.width(), 34);
    const QRgb iconBlue = qRgb(46, 112, 210);
    EXPECT_GT(pixelsNear(before, toolbar, iconBlue), 100);
    EXPECT_GT(pixelsNear(after, toolbar, iconBlue), 100);
    // The Design Element pane and then the Geometry pane with the selected
    // rectangle's values: both hold dark text, and the click changed it.
    const QRect firstPane(panel.left(), panel.top() + 34, panel.width(), panel.height() - 34);
    const QRect belowToolbar(switched.left(), switched.top() + 34, switched.width(), switched.height() - 34);
    EXPECT_GT(darkPixels(before, firstPane), 300);
    EXPECT_GT(darkPixels(after, belowToolbar), 300);
    const QRect changed = changedArea(before.copy(firstPane & belowToolbar), after.copy(firstPane & belowToolbar));
    EXPECT_GT(changed.width() * changed.height(), (firstPane & belowToolbar).width() * 40);
    // The document window keeps its picture: the rectangle is still there
    // (red) after the click in the panel.
    EXPECT_GT(pixelsNear(after, window, qRgb(255, 0, 0)), 100);
    EXPECT_TRUE(coloursIn(after, belowToolbar).count > 10);
}
