/*
 * Builds a clip-art library, runs the browser window program on it through a shell script on a
 * virtual display, and judges the run afterwards by its log and two screenshots. Places in the
 * screenshots are worked out from the window's position in window.txt plus the offsets the program
 * prints for the catalog and the search field. Pictures are told apart by colour: the purple star
 * must show before the search and the red bird after it.
 */
#include "../ClipArtLibrary.h"
#include "support/ScreenImages.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

// "<word> <n> <n> …" of the program's log.
QList<int> logNumbers(const QString& log, const QString& word)
{
    // With MultilineOption "^" and "$" match at each line, so "field 10 20 230" gives 10, 20, 230
    // for the word "field". A missing line, or one with a minus sign, does not match and gives an
    // empty list, which the size checks in the test catch.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^%1 ([\\d ]+)$").arg(word),
        QRegularExpression::MultilineOption).match(log);
    QList<int> numbers;
    for (const QString& n : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        numbers << n.toInt();
    return numbers;
}

// Each channel is compared on its own, so the tolerance is not a sum over the three.
bool near(const QColor& seen, const QColor& expected, int tolerance)
{
    return std::abs(seen.red() - expected.red()) <= tolerance && std::abs(seen.green() - expected.green()) <= tolerance
        && std::abs(seen.blue() - expected.blue()) <= tolerance;
}

// Whether the area holds a pixel of about the colour.
bool holds(const QImage& image, const QRect& area, const QColor& colour)
{
    // QRect's bottom() and right() are the last row and column inside the area, hence "<=". Points
    // outside the image are skipped. The tolerance of 40 allows for softened edges but keeps the
    // test's colours apart: the blue of purple (0xc0) and of red (0x10) differ by 176.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && near(image.pixelColor(x, y), colour, 40))
                return true;
    return false;
}

} // namespace

TEST(ClipArtBrowserXvfbTest, TheBrowserShowsTheLibraryAndItsSearch)
{
    TL_NEED_VIRTUAL_DISPLAY("the browser");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("Quorvane Software"));
    QByteArray buildLog;
    ASSERT_EQ(ClipArtLibrary::buildLibrary(library, &buildLog), 0) << buildLog.toStdString();
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CATALOG_TEST_DIR "/clipart-browser-on-xvfb.sh"),
        { QStringLiteral(TL_CLIPART_BROWSER_WINDOW), library, dir.path() }, virtualDisplayEnvironment(dir.path()), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    // The variable is a prefix for two file names. The copies are made before the colour checks,
    // so they are there when one of those fails; QFile::copy does not replace a file that exists.
    if (qEnvironmentVariableIsSet("TL_KEEP_SCREENSHOTS")) {
        const QString keep = qEnvironmentVariable("TL_KEEP_SCREENSHOTS");
        QFile::copy(dir.filePath(QStringLiteral("shown.png")), keep + QStringLiteral("-shown.png"));
        QFile::copy(dir.filePath(QStringLiteral("searched.png")), keep + QStringLiteral("-searched.png"));
    }
    const QRect window = windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QList<int> catalog = logNumbers(run.log, QStringLiteral("catalog"));
    const QList<int> field = logNumbers(run.log, QStringLiteral("field"));
    // The program prints x and y for the catalog, and x, y and width for the field; the indexing
    // below relies on these counts.
    ASSERT_EQ(catalog.size(), 2) << run.log.toStdString();
    ASSERT_EQ(field.size(), 3) << run.log.toStdString();
    const QPoint origin = window.topLeft() + QPoint(catalog[0], catalog[1]);
    // The first cell's picture area: (2.5 + 5, 2.5 + 5), 64 × 67.
    const QRect firstPicture(origin + QPoint(8, 8), QSize(64, 67));

    const QImage shown(dir.filePath(QStringLiteral("shown.png")));
    ASSERT_FALSE(shown.isNull());
    // Five categories: the fifth, "Shapes", whose star is purple.
    EXPECT_TRUE(holds(shown, firstPicture, QColor(0xa0, 0x00, 0xc0)));
    // The second cell is empty.
    EXPECT_FALSE(holds(shown, QRect(origin + QPoint(85, 8), QSize(60, 60)), QColor(0xa0, 0x00, 0xc0)));
    // The search field: the white middle of its background with its border
    // line above; no view has the focus yet, so no placeholder.
    const QPoint fieldOrigin = window.topLeft() + QPoint(field[0], field[1]);
    // The same area serves both screenshots: a single colour means an empty field, and three or
    // more mean drawn text with its soft edges.
    const QRect textArea(fieldOrigin + QPoint(26, 4), QSize(70, 13));
    EXPECT_TRUE(near(shown.pixelColor(fieldOrigin + QPoint(field[2] - 40, 17)), Qt::white, 6));
    EXPECT_TRUE(near(shown.pixelColor(fieldOrigin + QPoint(field[2] / 2, 0)), QColor(142, 150, 164), 30));
    EXPECT_EQ(coloursIn(shown, textArea).count, 1);

    // The canvas of the window program prints the command and the selected cell's reference, so
    // this line shows that a click reached the star's cell.
    EXPECT_TRUE(run.log.contains(QStringLiteral("replaceImage: star.pdf"))) << run.log.toStdString();

    // "feather" finds the red bird.
    const QImage searched(dir.filePath(QStringLiteral("searched.png")));
    ASSERT_FALSE(searched.isNull());
    EXPECT_TRUE(holds(searched, firstPicture, QColor(0xd0, 0x10, 0x10)));
    // The star must be gone as well: the search replaces the category's pictures and does not add
    // to them.
    EXPECT_FALSE(holds(searched, firstPicture, QColor(0xa0, 0x00, 0xc0)));
    // The typed word in the field.
    EXPECT_GE(coloursIn(searched, textArea).count, 3);
}
