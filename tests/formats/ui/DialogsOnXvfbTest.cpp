// The formats dialogs on a virtual display: shown over a real window,
// driven with xdotool, photographed and checked on their pixels.
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The lines "key v1 v2 …" of a file, by key.
QHash<QString, QStringList> readFields(const QString& path)
{
    QHash<QString, QStringList> fields;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fields;
    for (const QByteArray& line : file.readAll().split('\n')) {
        QStringList words = QString::fromUtf8(line).split(QLatin1Char(' '));
        if (words.size() >= 2)
            fields.insert(words.takeFirst(), words);
    }
    return fields;
}

int distinctColours(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

bool whitePixel(QRgb p)
{
    return qRed(p) > 245 && qGreen(p) > 245 && qBlue(p) > 245;
}

bool darkGreyPixel(QRgb p)
{
    return std::abs(qRed(p) - 64) < 6 && std::abs(qGreen(p) - 64) < 6 && std::abs(qBlue(p) - 64) < 6;
}

// Shows the dialog ("custom" or "preset") under xvfb-run with a user of
// its own, driven by the script; false when the run failed.
bool runOnDisplay(const QString& dialog, const QTemporaryDir& dir, QString* log)
{
    if (ScreenImages::xvfbRunPath().isEmpty() || !ScreenImages::missingScreenTool().isEmpty())
        return false;
    const ScreenImages::ScreenRun run = ScreenImages::runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_FORMATS_UI_TEST_DIR "/dialog-on-xvfb.sh"), { QStringLiteral(TL_SHOW_DIALOGS), dir.path(), dialog },
        ScreenImages::virtualDisplayEnvironment(dir.path()), dir.path());
    *log = run.log;
    return run.exitCode == 0;
}

} // namespace

TEST(DialogsOnXvfb, TheCustomElementDialogIsDrawnAndAnswersClicksAndTyping)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString log;
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing";
    ASSERT_TRUE(runOnDisplay(QStringLiteral("custom"), dir, &log)) << log.toStdString();

    const auto result = readFields(dir.filePath(QStringLiteral("result.txt")));
    EXPECT_EQ(result.value(QStringLiteral("code")).value(0), QStringLiteral("2")) << log.toStdString();
    EXPECT_EQ(result.value(QStringLiteral("rectangular")).value(0), QStringLiteral("1"));
    EXPECT_NEAR(result.value(QStringLiteral("width")).value(0).toDouble(), 85 * 2.8346457481384277, 0.01);

    const auto widgets = readFields(dir.filePath(QStringLiteral("widgets.txt")));
    const QStringList p = widgets.value(QStringLiteral("preview"));
    ASSERT_EQ(p.size(), 4);
    const QRect preview(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt());
    EXPECT_GE(preview.width(), 150);
    EXPECT_GE(preview.height(), 150);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    // The preview shows the new disc in white on dark grey, its hole open:
    // the centre is ground, the ring white.
    const QPoint c = preview.center();
    EXPECT_TRUE(darkGreyPixel(before.pixel(c))) << "the hole";
    EXPECT_GT(ScreenImages::countPixels(before, preview, whitePixel), preview.width() * preview.height() / 5);
    EXPECT_GT(ScreenImages::countPixels(before, preview, darkGreyPixel), preview.width() * preview.height() / 5);
    // After the clicks the preview shows a card: white through the centre.
    EXPECT_TRUE(whitePixel(after.pixel(c))) << "the card has no hole";
    // The rest of the dialog is drawn: text, fields and buttons.
    const QRect dialogArea = preview.adjusted(-preview.width() - 40, -20, 40, preview.height() + 160);
    EXPECT_GE(distinctColours(before, dialogArea), 8);
}

TEST(DialogsOnXvfb, ThePresetSheetTakesATypedName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString log;
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing";
    ASSERT_TRUE(runOnDisplay(QStringLiteral("preset"), dir, &log)) << log.toStdString();
    QFile resultFile(dir.filePath(QStringLiteral("result.txt")));
    ASSERT_TRUE(resultFile.open(QIODevice::ReadOnly)) << log.toStdString();
    const QString result = QString::fromUtf8(resultFile.readAll());
    EXPECT_TRUE(result.contains(QStringLiteral("code 1"))) << result.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("name Disc for Ana"))) << result.toStdString();

    const auto widgets = readFields(dir.filePath(QStringLiteral("widgets.txt")));
    const QStringList name = widgets.value(QStringLiteral("name"));
    const QStringList ok = widgets.value(QStringLiteral("ok"));
    ASSERT_EQ(name.size(), 2);
    ASSERT_EQ(ok.size(), 2);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    ASSERT_FALSE(before.isNull());
    // The field shows its proposed name, the buttons their titles.
    const QPoint field(name[0].toInt(), name[1].toInt());
    EXPECT_GE(distinctColours(before, QRect(field - QPoint(120, 10), QSize(240, 20))), 3);
    const QPoint button(ok[0].toInt(), ok[1].toInt());
    EXPECT_GE(distinctColours(before, QRect(button - QPoint(30, 8), QSize(60, 16))), 3);
    EXPECT_GT(ok[1].toInt(), name[1].toInt()) << "the buttons lie below the field";
}

namespace {

QRect rectField(const QHash<QString, QStringList>& fields, const QString& key)
{
    const QStringList r = fields.value(key);
    return r.size() == 4 ? QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()) : QRect();
}

// The selection colour the program wrote ("selection r g b"); invalid
// without one.
QColor selectionColour(const QHash<QString, QStringList>& widgets)
{
    const QStringList c = widgets.value(QStringLiteral("selection"));
    return c.size() == 3 ? QColor(c[0].toInt(), c[1].toInt(), c[2].toInt()) : QColor();
}

bool nearColour(QRgb p, const QColor& colour)
{
    return std::abs(qRed(p) - colour.red()) < 8 && std::abs(qGreen(p) - colour.green()) < 8
        && std::abs(qBlue(p) - colour.blue()) < 8;
}

bool pinkPixel(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 170 && qBlue(p) > 90 && qBlue(p) < 170;
}

} // namespace

TEST(DialogsOnXvfb, ThePaperPanelFiltersBySearchAndHighlightsTheClickedLabel)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString log;
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing";
    ASSERT_TRUE(runOnDisplay(QStringLiteral("panel"), dir, &log)) << log.toStdString();
    const auto result = readFields(dir.filePath(QStringLiteral("result.txt")));
    EXPECT_EQ(result.value(QStringLiteral("code")).value(0), QStringLiteral("2")) << log.toStdString();
    EXPECT_EQ(result.value(QStringLiteral("rows")).value(0), QStringLiteral("1")) << "the typed search";
    EXPECT_EQ(result.value(QStringLiteral("label")), result.value(QStringLiteral("spine"))) << "the clicked label";

    const auto widgets = readFields(dir.filePath(QStringLiteral("widgets.txt")));
    const QRect preview = rectField(widgets, QStringLiteral("preview"));
    ASSERT_GE(preview.width(), 150) << "the sheet is drawn large enough to pick from";
    ASSERT_GE(preview.height(), 200);
    const QColor selection = selectionColour(widgets);
    ASSERT_TRUE(selection.isValid());
    auto isSelection = [&](QRgb p) { return nearColour(p, selection); };
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    // A white sheet with dark outlines; the clicked spine fills with the
    // selection colour.
    EXPECT_GT(ScreenImages::countPixels(before, preview, whitePixel), preview.width() * preview.height() / 2);
    EXPECT_GT(ScreenImages::countPixels(before, preview, [](QRgb p) { return qGray(p) < 120; }), 200);
    const QStringList spine = widgets.value(QStringLiteral("spine"));
    ASSERT_EQ(spine.size(), 2);
    const QPoint at(spine[0].toInt(), spine[1].toInt());
    EXPECT_FALSE(isSelection(before.pixel(at)));
    EXPECT_TRUE(isSelection(after.pixel(at)));
    // Before, the disc of the element's kind was the selected label; the
    // narrow spine now holds the selection alone.
    EXPECT_GT(ScreenImages::countPixels(before, preview, isSelection), 5000);
    EXPECT_GT(ScreenImages::countPixels(after, preview, isSelection), 200);
    EXPECT_LT(ScreenImages::countPixels(after, preview, isSelection), ScreenImages::countPixels(before, preview, isSelection) / 4);
    // The table lists the rows, with text.
    EXPECT_GE(distinctColours(before, rectField(widgets, QStringLiteral("table"))), 3);
}

TEST(DialogsOnXvfb, TheCalibrationPageShowsTheDesignAndMovesItWithTheTypedOffset)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString log;
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing";
    ASSERT_TRUE(runOnDisplay(QStringLiteral("calibration"), dir, &log)) << log.toStdString();
    const auto result = readFields(dir.filePath(QStringLiteral("result.txt")));
    EXPECT_EQ(result.value(QStringLiteral("code")).value(0), QStringLiteral("1")) << log.toStdString();
    EXPECT_DOUBLE_EQ(result.value(QStringLiteral("x")).value(0).toDouble(), 0.5);

    const auto widgets = readFields(dir.filePath(QStringLiteral("widgets.txt")));
    const QRect page = rectField(widgets, QStringLiteral("page"));
    ASSERT_GE(page.width(), 400) << "the page has the room of the dialog";
    ASSERT_GE(page.height(), 400);
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    // The white page with the half-tone red design in view.
    EXPECT_GT(ScreenImages::countPixels(before, page, pinkPixel), 5000);
    EXPECT_GT(ScreenImages::countPixels(before, page, whitePixel), 5000);
    // The new offset moves the design: the dialog still shows it, and the
    // page changed along the design's edge, not all over.
    EXPECT_GT(ScreenImages::countPixels(after, page, pinkPixel), 5000);
    const QRect changed = ScreenImages::changedArea(before.copy(page), after.copy(page));
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_LT(changed.width(), page.width());
}

TEST(DialogsOnXvfb, TheLayoutEditorMovesALabelDraggedByTheMouse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString log;
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is missing";
    ASSERT_TRUE(runOnDisplay(QStringLiteral("editor"), dir, &log)) << log.toStdString();
    const auto result = readFields(dir.filePath(QStringLiteral("result.txt")));
    const auto widgets = readFields(dir.filePath(QStringLiteral("widgets.txt")));
    EXPECT_EQ(result.value(QStringLiteral("stored")).value(0), QStringLiteral("1")) << "OK stored the layout";
    // 60 pixels right and 40 down at the editor's zoom.
    const double zoom = widgets.value(QStringLiteral("zoom")).value(0).toDouble();
    ASSERT_GT(zoom, 0);
    const QStringList start = widgets.value(QStringLiteral("start"));
    ASSERT_EQ(start.size(), 2);
    EXPECT_NEAR(result.value(QStringLiteral("x")).value(0).toDouble() - start[0].toDouble(), 60 / zoom, 1.5 / zoom);
    EXPECT_NEAR(result.value(QStringLiteral("y")).value(0).toDouble() - start[1].toDouble(), 40 / zoom, 1.5 / zoom);

    const QRect sheet = rectField(widgets, QStringLiteral("sheet"));
    ASSERT_GE(sheet.width(), 250) << "the sheet is shown large enough to work on";
    const QColor selection = selectionColour(widgets);
    ASSERT_TRUE(selection.isValid());
    auto isSelection = [&](QRgb p) { return nearColour(p, selection); };
    const QImage before(dir.filePath(QStringLiteral("before.png")));
    const QImage after(dir.filePath(QStringLiteral("after.png")));
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    const QStringList l = widgets.value(QStringLiteral("label"));
    ASSERT_EQ(l.size(), 2);
    const QPoint was(l[0].toInt(), l[1].toInt());
    const QPoint now = was + QPoint(60, 40);
    // A white sheet; the selected label in the selection colour, first
    // where it was, then where it was dragged.
    EXPECT_GT(ScreenImages::countPixels(before, sheet, whitePixel), sheet.width() * sheet.height() / 3);
    EXPECT_TRUE(isSelection(before.pixel(was)));
    EXPECT_FALSE(isSelection(before.pixel(now + QPoint(40, 30))));
    EXPECT_TRUE(isSelection(after.pixel(now + QPoint(40, 30))));
    EXPECT_TRUE(whitePixel(after.pixel(was - QPoint(40, 30)))) << "the old place is paper again";
    // The guide from the left edge and its distance: dark pixels left of
    // the label at its mid-height.
    EXPECT_GT(ScreenImages::countPixels(after, QRect(sheet.left() + 2, now.y() - 20, 70, 30),
                  [](QRgb p) { return qGray(p) < 100; }),
        20);
    // The rest of the page is drawn: fields, palette, buttons.
    EXPECT_GE(distinctColours(before, QRect(0, 0, 1280, 1024)), 8);
}
