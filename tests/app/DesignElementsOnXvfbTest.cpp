// The page strip on a virtual display: a document of five design elements
// shows a cell with its page picture for each, the first highlighted; a
// click on the fifth cell shows that element (the disc's red rectangle
// goes) and moves the highlight; a copy made from the Design Elements menu
// gets a sixth cell, highlighted.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

// "WxH+X+Y" as written by the script.
QRect boxFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> parts = file.readAll().trimmed().replace('x', '+').split('+');
    if (parts.size() != 4)
        return {};
    return QRect(parts[2].toInt(), parts[3].toInt(), parts[0].toInt(), parts[1].toInt());
}

// The highlight of the current cell.
constexpr QRgb kHighlight = 0x95BED8;

// The white pixels (the page pictures' paper) of the area.
int whiteIn(const QImage& image, const QRect& area)
{
    return pixelsOf(image, area, 0xFFFFFF);
}

int redIn(const QImage& image)
{
    return pixelsOf(image, image.rect(), 0xFF0000);
}

// The cells of the strip, 24 pixels each, from the one around the box.
QRect cellAt(const QRect& highlight, int offset)
{
    const QPoint centre = highlight.center();
    return QRect(centre.x() - 12 + offset * 24, centre.y() - 12, 24, 24);
}

} // namespace

TEST(XvfbTest, ThePageStripShowsTheElementsAndSwitchesOnAClick)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Pages.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document, QStringLiteral("pages") }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(),
        "FTAssistantStart=false\nFTPropertiesWindowVisible=false\nFTColorPanelVisible=false\n"
        "FTFontPanelVisible=false\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_APP_TEST_DIR "/design-elements-on-xvfb.sh"), { QStringLiteral(TL_TESSALINE), document, dir.path() },
        environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QImage first(dir.filePath(QStringLiteral("first.png")));
    const QImage fifth(dir.filePath(QStringLiteral("fifth.png")));
    const QImage copied(dir.filePath(QStringLiteral("copied.png")));
    ASSERT_FALSE(first.isNull() || fifth.isNull() || copied.isNull()) << run.log.toStdString();
    const QRect cell = boxFromFile(dir.filePath(QStringLiteral("cell.txt")));
    const QRect cellFifth = boxFromFile(dir.filePath(QStringLiteral("cell-fifth.txt")));
    ASSERT_FALSE(cell.isEmpty() || cellFifth.isEmpty()) << run.log.toStdString();

    // Five cells, each with its page picture; the right arrow after them.
    for (int i = 0; i < 5; ++i)
        EXPECT_GT(whiteIn(first, cellAt(cell, i)), 40) << "cell " << i;
    EXPECT_LT(whiteIn(first, cellAt(cell, 5)), 10) << "the arrow, no page";
    // The first element, the disc, is on the canvas with its rectangle.
    EXPECT_GT(redIn(first), 500);

    // The click: the business card (no rectangle), its cell highlighted.
    EXPECT_EQ(cellFifth.center().x() - cell.center().x(), 4 * 24);
    EXPECT_EQ(cellFifth.center().y(), cell.center().y());
    EXPECT_EQ(redIn(fifth), 0);
    EXPECT_GT(pixelsNear(first, cellAt(cell, 0), kHighlight, 24), 40);
    EXPECT_LT(pixelsNear(fifth, cellAt(cell, 0), kHighlight, 24), 5) << "the first cell is no longer highlighted";
    EXPECT_GT(pixelsNear(fifth, cellAt(cell, 4), kHighlight, 24), 40);

    // The copy: a sixth cell, with a picture, where the arrow was.
    EXPECT_GT(whiteIn(copied, cellAt(cell, 5)), 40);
    EXPECT_GT(pixelsNear(copied, cellAt(cell, 5), kHighlight, 24), 40);
    EXPECT_LT(pixelsNear(copied, cellAt(cell, 4), kHighlight, 24), 5);
    EXPECT_EQ(redIn(copied), 0);
}
