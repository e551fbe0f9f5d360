// The image editor on a real (virtual) display: the window shows the
// picture with its frame, the veil and the selection's outline; a real
// right click zooms to the selection and a click on Set ends the run with
// the selection kept.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QHash<QString, int> shellValues(const QString& path)
{
    QHash<QString, int> values;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            if (pair.size() == 2)
                values.insert(QString::fromLatin1(pair[0]), pair[1].toInt());
        }
    return values;
}

bool yellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 180 && qBlue(p) < 60;
}

int yellowIn(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            count += yellow(image.pixel(x, y));
    return count;
}

} // namespace

TEST(ImageEditorOnScreen, TheWindowShowsTheSelectionAndRealClicksZoomAndSet)
{
    TL_NEED_VIRTUAL_DISPLAY("the image editor");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_CANVAS_TEST_DIR "/image-editor-on-xvfb.sh"),
        { QStringLiteral(TL_IMAGE_EDITOR_ON_SCREEN), dir.path() }, ScreenImages::virtualDisplayEnvironment(dir.path()),
        dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QRect window = ScreenImages::windowGeometry(dir.filePath(QStringLiteral("window.txt")));
    const QHash<QString, int> at = shellValues(dir.filePath(QStringLiteral("view.txt")));
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    auto rect = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        return QRect(at.value(n + "X"), at.value(n + "Y"), at.value(n + "W"), at.value(n + "H"))
            .translated(window.topLeft());
    };
    const QRect picture = rect("PIC"), selection = rect("SEL"), port = rect("PORT");
    ASSERT_GT(picture.width(), 100) << run.log.toStdString();

    // The frame just outside the picture, the veil over the blue outside
    // the selection, the yellow square unveiled inside it and the white
    // outline on its edge.
    EXPECT_EQ(before.pixel(picture.left() - 1, picture.center().y()), qRgb(0, 0, 0));
    EXPECT_EQ(before.pixel(picture.center().x(), picture.bottom() + 1), qRgb(0, 0, 0));
    const QRgb veiled = before.pixel(picture.left() + 5, picture.top() + 5);
    EXPECT_NEAR(qRed(veiled), 58, 3);
    EXPECT_NEAR(qGreen(veiled), 68, 3);
    EXPECT_NEAR(qBlue(veiled), 138, 3);
    EXPECT_TRUE(yellow(before.pixel(selection.center())));
    const QRgb outline = before.pixel(selection.left(), selection.center().y());
    EXPECT_GT(qRed(outline), 200);
    EXPECT_GT(qBlue(outline), 200);

    // The right click zoomed to the selection: the square fills much more
    // of the visible area, the margin round the selection still veiled.
    EXPECT_GT(yellowIn(after, port), 2 * yellowIn(before, port));
    EXPECT_TRUE(yellow(after.pixel(port.center())));
    const QRgb margin = after.pixel(port.left() + 3, port.top() + 3);
    EXPECT_NEAR(qBlue(margin), 138, 3);

    QFile result(dir.filePath(QStringLiteral("result.txt")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << run.log.toStdString();
    EXPECT_EQ(result.readAll().trimmed(), QByteArray("set=1 selected=1 rect=400,200,400,400"));
}
