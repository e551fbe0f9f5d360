// The workflow's progress sheet on a virtual display: File ▸ Save To… a
// PDF while the PDF options name a workflow that hangs shows the sheet
// over the document's window, and its Stop button ends the workflow's
// process and takes the sheet away.
#include "document/CCDExportOptions.h"
#include "support/ScreenImages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ScreenImages;

TEST(XvfbTest, StopOnTheWorkflowsProgressSheetEndsTheHangingWorkflow)
{
    TL_NEED_VIRTUAL_DISPLAY("the program");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString document = dir.filePath(QStringLiteral("Red.tldoc"));
    ASSERT_EQ(QProcess::execute(QStringLiteral(TL_RED_RECTANGLE_FIXTURE), { document }), 0);
    const QProcessEnvironment environment = virtualDisplayEnvironment(dir.path());

    // The workflow among the user's PDF services: it notes its process and
    // hangs.
    const QString workflow
        = dir.filePath(QStringLiteral("XDG_DATA_HOME/Quorvane Software/Tessaline/PDF Services/Hang.workflow"));
    ASSERT_TRUE(QDir().mkpath(workflow));
    QFile run(QDir(workflow).filePath(QStringLiteral("run")));
    ASSERT_TRUE(run.open(QIODevice::WriteOnly));
    run.write(
        "#!/bin/sh\necho $$ > '" + QFile::encodeName(dir.filePath(QStringLiteral("started"))) + "'\nexec sleep 120\n");
    run.close();
    run.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        QSettings settings(
            dir.filePath(QStringLiteral("XDG_CONFIG_HOME/Quorvane Software/Tessaline.conf")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("FTAssistantStart"), false);
        settings.setValue(CCDExportOptions::pdfOptionsKey,
            QVariantMap { { QStringLiteral("PDFFilterName"), QStringLiteral("Hang") },
                { QStringLiteral("PDFFilterPath"), QStringLiteral("Hang.workflow") } });
    }

    const ScreenRun screen
        = runOnVirtualDisplay(QStringLiteral("1280x1024x24"), QStringLiteral(TL_APP_TEST_DIR "/workflow-on-xvfb.sh"),
            { QStringLiteral(TL_TESSALINE), document, dir.path() }, environment, dir.path());
    ASSERT_EQ(screen.exitCode, 0) << screen.log.toStdString();

    // The PDF was written before the workflow ran.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("Red.pdf"))).size(), 0);
    const QRect sheet = windowGeometry(dir.filePath(QStringLiteral("sheet.txt")));
    ASSERT_GE(sheet.width(), 150) << screen.log.toStdString();
    const QImage running(dir.filePath(QStringLiteral("running.png")));
    const QImage stopped(dir.filePath(QStringLiteral("stopped.png")));
    ASSERT_FALSE(running.isNull() || stopped.isNull());
    // The sheet is drawn (a label and a button on it, more than one
    // colour), and after Stop its place shows what lies behind it.
    EXPECT_GT(coloursIn(running, sheet).count, 4);
    EXPECT_FALSE(changedArea(running, stopped).intersected(sheet).isEmpty());
    QFile open(dir.filePath(QStringLiteral("open.txt")));
    ASSERT_TRUE(open.open(QIODevice::ReadOnly));
    EXPECT_TRUE(open.readAll().trimmed().isEmpty()) << "the sheet is still up";
    QFile process(dir.filePath(QStringLiteral("process.txt")));
    ASSERT_TRUE(process.open(QIODevice::ReadOnly));
    EXPECT_EQ(process.readAll().trimmed(), QByteArray("ended")) << "the workflow still runs";
}
