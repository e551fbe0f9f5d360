#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

TEST(SmartFieldEditorOnXvfb, TheSheetIsDrawnAndARowClickedOnScreenIsAccepted)
{
    TL_NEED_VIRTUAL_DISPLAY("the sheet");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1024x768x24"),
        QStringLiteral(TL_SHEET_SCRIPT_DIR "/smart-field-editor-on-xvfb.sh"), { QStringLiteral(TL_SHEET_HOST), dir.path() },
        environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QRect sheet = windowGeometry(dir.filePath(QStringLiteral("sheet.txt")));
    const QImage shown(dir.filePath(QStringLiteral("shown.png")));
    const QImage clicked(dir.filePath(QStringLiteral("clicked.png")));
    ASSERT_FALSE(shown.isNull());
    ASSERT_FALSE(clicked.isNull());
    // Room for the two tabs, the table and the buttons.
    EXPECT_GE(sheet.width(), 400);
    EXPECT_GE(sheet.height(), 300);

    // The sheet is drawn: text over a background of its own.
    const Colours drawn = coloursIn(shown, sheet);
    EXPECT_GE(drawn.count, 8);
    EXPECT_LT(drawn.commonest, 0.95);
    EXPECT_GT(drawn.commonest, 0.3);

    // The click selected a row inside the sheet: the change is a row wide
    // and a few lines high, the format field's new text included.
    const QRect change = changedArea(shown, clicked);
    ASSERT_FALSE(change.isEmpty()) << "clicking the row changed nothing on the screen";
    EXPECT_TRUE(sheet.adjusted(-2, -2, 2, 2).contains(change));
    EXPECT_GE(change.width(), sheet.width() / 3);

    QFile result(dir.filePath(QStringLiteral("result.txt")));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(result.readAll()).trimmed(), QStringLiteral("0 #a"));
}
