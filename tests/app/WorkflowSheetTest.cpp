// A workflow run from the window: its child process runs behind a progress
// sheet over the active window while the event loop goes on, and Stop (not
// a Return) ends a hanging one at once.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "app/WorkflowProgressSheet.h"
#include "document/AppTestSupport.h"
#include "document/CCDMainController.h"
#include "kernel/foundation/CAEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

using WorkflowSheetTest = AppTest;

// Builds a workflow as a folder holding an executable shell script named "run", made of the given
// lines under a #! line. Returns the folder, or an empty string when the script cannot be opened
// for writing.
QString workflow(const QString& folder, const QByteArray& script)
{
    QDir().mkpath(folder);
    QFile run(QDir(folder).filePath(QStringLiteral("run")));
    if (!run.open(QIODevice::WriteOnly))
        return {};
    run.write("#!/bin/sh\n" + script);
    run.close();
    run.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// Finds the sheet by type, object name and visibility. A sheet that is hidden but not yet deleted
// counts as gone, and null means none is showing.
QProgressDialog* shownSheet()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* sheet = qobject_cast<QProgressDialog*>(widget);
            sheet && sheet->isVisible() && sheet->objectName() == QLatin1String("workflowProgressSheet"))
            return sheet;
    return nullptr;
}

} // namespace

TEST_F(WorkflowSheetTest, AHangingWorkflowRunsBehindASheetWhoseStopEndsIt)
{
    CCDApplicationShell shell;
    shell.quitApplication = [] {};
    CCDMainController::sharedController().makeUntitledDocument();
    ASSERT_TRUE(shell.activeWindow());
    // With exec the sleep takes over the shell's process, so ending the child ends the sleep too
    // and leaves no orphan behind.
    const QString hanging = workflow(path(QStringLiteral("Hang.workflow")), "exec sleep 60\n");

    // The ticks advance only while events are delivered. At 20 ms the last 600 ms before the check
    // alone allow about 30, so asking for more than 10 leaves room for late timers.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    bool stopped = false;
    // Set up before processWorkflow, which does not return while the script hangs; the lambda runs
    // from the event loop turning inside that call. A failed ASSERT in it leaves only the lambda,
    // so the flag "stopped" tells the test whether Stop was reached.
    QTimer::singleShot(WorkflowProgressSheet::showDelayMilliseconds + 600, [&] {
        QProgressDialog* sheet = shownSheet();
        ASSERT_TRUE(sheet) << "no progress sheet";
        EXPECT_EQ(sheet->parentWidget(), shell.activeWindow());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->labelText(), QStringLiteral("Running the workflow “Hang”…"));
        QAbstractButton* stop = nullptr;
        for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
            if (button->text() == QStringLiteral("Stop"))
                stop = button;
        ASSERT_TRUE(stop);
        EXPECT_GT(ticks, 10) << "the event loop stood still";
        // A Return (the one that closed the export panel, say) leaves it
        // running.
        QTest::keyClick(stop, Qt::Key_Return);
        QTest::keyClick(sheet, Qt::Key_Return);
        EXPECT_FALSE(sheet->wasCanceled()) << "Return stopped the workflow";
        stopped = true;
        stop->click();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(CAEnvironment::sharedEnvironment().processWorkflow(hanging, { path(QStringLiteral("a.pdf")) }));
    EXPECT_TRUE(stopped);
    // Well below the script's 60 seconds, so a return caused by the sleep running out would fail
    // here.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(shownSheet());

    // A quick one ends before any sheet shows, with its own answer.
    const QString quick = workflow(path(QStringLiteral("Quick.workflow")), "exit 0\n");
    bool sheetShown = false;
    QTimer watcher;
    // The |= keeps a sighting: a sheet seen at one 10 ms poll still counts after it has gone.
    QObject::connect(&watcher, &QTimer::timeout, [&] { sheetShown |= shownSheet() != nullptr; });
    watcher.start(10);
    EXPECT_TRUE(CAEnvironment::sharedEnvironment().processWorkflow(quick, {}));
    EXPECT_FALSE(sheetShown);
}
