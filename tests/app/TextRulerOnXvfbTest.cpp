// The ruler of the document window on a virtual display: while a text is
// edited it shows the markers of the edited paragraph over the text.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

TEST(XvfbTest, TheRulerShowsTheMarkersOfTheEditedText)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Text.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document, QStringLiteral("text") }), 0);
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(), "FTAssistantStart=false\n"));
    const ScreenRun run
        = runOnVirtualDisplay(QStringLiteral("1280x1024x24"), QStringLiteral(TL_APP_TEST_DIR "/text-ruler-on-xvfb.sh"),
            { QStringLiteral(TL_TESSALINE), document, dir.path() }, environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage editing(dir.filePath(QStringLiteral("editing.png")));
    ASSERT_FALSE(before.isNull() || editing.isNull());
    QFile frameFile(dir.filePath(QStringLiteral("frame.txt")));
    ASSERT_TRUE(frameFile.open(QIODevice::ReadOnly));
    // "WxH+X+Y"
    const QList<QByteArray> parts = frameFile.readAll().trimmed().replace('x', '+').split('+');
    ASSERT_EQ(parts.size(), 4);
    const QRect frame(parts[2].toInt(), parts[3].toInt(), parts[0].toInt(), parts[1].toInt());
    ASSERT_GE(frame.width(), 40) << run.log.toStdString();

    // The ruler: the band of its light grey nearest above the frame (rows
    // mostly of that grey over the frame's width).
    const QRgb rulerGrey = qRgb(240, 240, 240);
    auto rulerRow = [&](int y) {
        int grey = 0;
        for (int x = frame.left(); x <= frame.right(); ++x)
            grey += (before.pixel(x, y) & 0xFFFFFF) == (rulerGrey & 0xFFFFFF);
        return grey * 2 > frame.width();
    };
    int bottom = frame.top() - 1;
    while (bottom >= 0 && !rulerRow(bottom))
        --bottom;
    ASSERT_GE(bottom, 0) << "no ruler above the canvas";
    int top = bottom;
    while (top > 0 && rulerRow(top - 1))
        --top;
    const QRect band(0, top, before.width(), bottom - top + 1);
    EXPECT_GE(band.height(), 10);

    // Before the edit the ruler holds hash marks only; while editing, dark
    // marker pixels stand over the frame, and nowhere left of it.
    auto darkIn = [](const QImage& image, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += qGray(image.pixel(x, y)) < 60;
        return n;
    };
    const QRect overFrame(frame.left() - 6, band.top(), frame.width() + 12, band.height());
    EXPECT_EQ(darkIn(before, overFrame), 0);
    EXPECT_GT(darkIn(editing, overFrame), 20);
    const QRect changed = changedArea(before.copy(band), editing.copy(band));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_GE(changed.left(), frame.left() - 8) << "the markers start at the frame's left edge";
}
