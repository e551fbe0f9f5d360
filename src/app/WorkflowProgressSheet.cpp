// The progress sheet of a running workflow.
#include "app/WorkflowProgressSheet.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

bool WorkflowProgressSheet::waitForWorkflow(QProcess& process, const QString& workflowPath, QWidget* window)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QProgressDialog sheet(window);
    sheet.setLabelText(QCoreApplication::translate("WorkflowProgressSheet", "Running the workflow “%1”…")
                           .arg(QFileInfo(workflowPath).completeBaseName()));
    // Stop takes a click or Escape: a Return still on its way from the
    // panel that started the export does not stop the run.
    auto* stop = new QPushButton(QCoreApplication::translate("WorkflowProgressSheet", "Stop"));
    stop->setAutoDefault(false);
    sheet.setCancelButton(stop);
    sheet.setRange(0, 0);
    sheet.setMinimumWidth(360);
    sheet.setObjectName(QStringLiteral("workflowProgressSheet"));
    sheet.setWindowTitle(QCoreApplication::translate("WorkflowProgressSheet", "Workflow"));
    sheet.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    sheet.setAutoReset(false);
    sheet.setAutoClose(false);
    // Shown only when the run lasts: a quick workflow never flashes a sheet.
    sheet.setMinimumDuration(showDelayMilliseconds);
    sheet.setValue(0);
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &sheet, [&sheet] {
        if (!sheet.isVisible())
            sheet.show();
    });
    show.start(showDelayMilliseconds);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&sheet, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    // It may have ended while the sheet was made.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    const bool stopped = sheet.wasCanceled() && process.state() != QProcess::NotRunning;
    sheet.hide();
    return !stopped;
}
