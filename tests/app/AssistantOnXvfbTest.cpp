// The new-document assistant on a virtual display: at the first start it
// comes up over a template library with the chosen template's preview and
// the page strip drawn, and its Finish (Return) makes the first document
// from that template.
#include "support/ScreenImages.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

namespace {

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

} // namespace

TEST(XvfbTest, TheAssistantShowsTheTemplatesPreviewsAndItsFinishMakesTheDocument)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("library"));
    const QString templates = library + QStringLiteral("/Tessaline/Templates 2");
    for (const char* folder : { "DVD", "General" })
        ASSERT_TRUE(QDir().mkpath(templates + QLatin1Char('/') + QLatin1String(folder)));
    // "All" lists DVD first: its one template is chosen at the start.
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { templates + "/DVD/Red square.tldoc" }), 0);
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { templates + "/General/Label.tldoc", "text" }), 0);
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { templates + "/General/another.tldoc" }), 0);
    const QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());
    ASSERT_TRUE(writeProgramSettings(dir.path(), "FTSharedContentLibraryPath=" + library.toUtf8() + "\n"));
    const ScreenRun run = runOnVirtualDisplay(QStringLiteral("1280x1024x24"),
        QStringLiteral(TL_APP_TEST_DIR "/assistant-on-xvfb.sh"), { QStringLiteral(TL_TESSALINE), dir.path() },
        environment, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QImage assistant(dir.filePath(QStringLiteral("assistant.png")));
    ASSERT_FALSE(assistant.isNull());
    const int w = assistant.width();
    const int h = assistant.height();
    // The left third holds the category pop-up and the template table, the
    // rest the preview with its page strip below.
    const QRect left(0, 0, w / 3, h);
    const QRect preview(w / 3, 0, w - w / 3, h);
    EXPECT_EQ(countPixels(assistant, left, isRed), 0);
    EXPECT_GT(countPixels(assistant, preview, isRed), 400) << "the red square of the chosen template, drawn large";
    // Below it the page strip: the element's cell, drawn dark on the light
    // ground, in the band above the buttons.
    const QRect strip(w / 3, h * 86 / 100, w / 3, h * 6 / 100);
    EXPECT_GT(countPixels(assistant, strip, [](QRgb p) { return qGray(p) < 120; }), 10) << "the page strip's cell";
    // The step picture's blue circle in the top left.
    EXPECT_GT(countPixels(assistant, QRect(0, 0, w / 3, 80),
                  [](QRgb p) { return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) > 90 && qGreen(p) < 130; }),
        100);

    const QImage document(dir.filePath(QStringLiteral("document.png")));
    ASSERT_FALSE(document.isNull());
    EXPECT_GT(countPixels(document, document.rect(), isRed), 100) << "the new document holds the template's square";
}
