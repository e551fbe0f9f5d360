// The circle text's editor sheet on a real (virtual) display: a double
// click opens it, typed keys show in it, and its "Close" button ends it
// with the typed text in the design.
#include "support/ScreenImages.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

int darkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
    return count;
}

} // namespace

TEST(CircleTextEditorOnScreen, ADoubleClickOpensTheSheetAndCloseKeepsTheTypedText)
{
    TL_NEED_VIRTUAL_DISPLAY("the sheet");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CIRCLE_TEXT_TEST_DIR "/circle-text-on-xvfb.sh"),
        { QStringLiteral(TL_CIRCLE_TEXT_ON_SCREEN), dir.path() }, ScreenImages::virtualDisplayEnvironment(dir.path()),
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    EXPECT_TRUE(run.log.contains(QStringLiteral("ended 2 editing 0 text Hello World"))) << run.log.toStdString();

    const QRect window = ScreenImages::windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QRect sheet = ScreenImages::windowGeometry(dir.filePath(QStringLiteral("sheet.txt")));
    ASSERT_FALSE(window.isEmpty());
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_GE(sheet.width(), 300) << "the sheet is not cramped";
    EXPECT_GE(sheet.height(), 120);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage typed(dir.filePath(QStringLiteral("typed.png")));
    const QImage closed(dir.filePath(QStringLiteral("closed.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(typed.isNull());
    ASSERT_FALSE(closed.isNull());

    // The circle text is drawn: ink in the upper half of the canvas.
    const QRect upper(window.x(), window.y(), window.width(), window.height() / 2);
    EXPECT_GT(darkPixels(before, upper), 100);
    // The sheet shows the text and its button: many colours, dark ink.
    EXPECT_GT(ScreenImages::coloursIn(typed, sheet).count, 4);
    EXPECT_GT(darkPixels(typed, sheet), 100);
    // The sheet's own ground below its text view, gone once it closed.
    const QPoint ground(sheet.x() + 4, sheet.bottom() - 4);
    EXPECT_EQ(qGray(typed.pixel(ground)), qGray(QColor(0xef, 0xef, 0xef).rgb()));
    EXPECT_NE(qGray(closed.pixel(ground)), qGray(typed.pixel(ground)));
    // The design holds the typed words: more ink along the ring than before.
    EXPECT_GT(darkPixels(closed, upper), darkPixels(before, upper) * 3 / 2);
}
