// The circle text's editor sheet on a real (virtual) display: a double
// click opens it, typed keys show in it and on the canvas at once, and its
// "Close" button ends it with the typed text.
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

TEST(CircleTextEditorOnScreen, ADoubleClickOpensTheSheetAndTypingShowsAtOnce)
{
    if (ScreenImages::xvfbRunPath().isEmpty())
        GTEST_SKIP() << "xvfb-run is missing: the sheet is not tried on a virtual display";
    ASSERT_TRUE(ScreenImages::missingScreenTool().isEmpty())
        << ScreenImages::missingScreenTool().toStdString() << " is missing (scripts/setup installs it)";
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
    // The canvas outside the sheet changed as the keys were typed.
    const QRect right(sheet.right() + 1, window.y(), std::max(0, window.right() - sheet.right()), window.height());
    const QRect below(window.x(), sheet.bottom() + 1, window.width(), std::max(0, window.bottom() - sheet.bottom()));
    const QRect changedRight = ScreenImages::changedArea(before.copy(right), typed.copy(right));
    const QRect changedBelow = ScreenImages::changedArea(before.copy(below), typed.copy(below));
    EXPECT_FALSE(changedRight.isEmpty() && changedBelow.isEmpty()) << "the design shows the typed keys at once";
    // Closed: the sheet's area shows the canvas again.
    EXPECT_LT(darkPixels(closed, sheet), darkPixels(typed, sheet));
}
