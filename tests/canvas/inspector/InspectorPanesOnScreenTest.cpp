// The Text pane on a real (virtual) display: it comes up beside the canvas
// showing the selected text's size, and a size typed with the real keyboard
// into its field makes the red text on the canvas bigger and stays in the
// field.
#include "support/ScreenImages.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool reddish(QRgb p)
{
    return qRed(p) > 180 && qGreen(p) < 110 && qBlue(p) < 110;
}

// The box of the reddish pixels inside the area.
QRect redBox(const QImage& image, const QRect& area)
{
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (reddish(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Dark pixels (text) inside the area.
int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

} // namespace

TEST(InspectorPanesOnScreen, ASizeTypedIntoTheTextPaneEnlargesTheSelectedText)
{
    TL_NEED_VIRTUAL_DISPLAY("the pane");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_INSPECTOR_TEST_DIR "/inspector-panes-on-xvfb.sh"),
        { QStringLiteral(TL_INSPECTOR_PANES_ON_SCREEN), dir.path() },
        ScreenImages::virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QRect pane = ScreenImages::windowGeometry(dir.filePath(QStringLiteral("pane.txt")));
    ASSERT_FALSE(pane.isEmpty()) << run.log.toStdString();
    QFile fieldFile(dir.filePath(QStringLiteral("field.txt")));
    ASSERT_TRUE(fieldFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> numbers = fieldFile.readAll().simplified().split(' ');
    ASSERT_EQ(numbers.size(), 4);
    const QRect field = QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt())
                            .translated(pane.topLeft());
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());

    // The pane is drawn: labels, controls and rules, not one colour.
    const ScreenImages::Colours colours = ScreenImages::coloursIn(before, pane);
    EXPECT_GE(colours.count, 8);
    EXPECT_LT(colours.commonest, 0.95);
    // The size field shows the text's size, and the typed one after.
    EXPECT_GT(darkPixels(before, field), 10) << "12.0 pt shown";
    EXPECT_GT(darkPixels(after, field), 10) << "36.0 pt shown";
    EXPECT_FALSE(ScreenImages::changedArea(before.copy(field), after.copy(field)).isEmpty());

    // The canvas window at the left: its red text three times as tall.
    const QRect canvas(0, 0, 540, 440);
    const QRect small = redBox(before, canvas);
    const QRect large = redBox(after, canvas);
    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(large.isEmpty()) << run.log.toStdString();
    EXPECT_GT(large.height(), 2 * small.height());
}
