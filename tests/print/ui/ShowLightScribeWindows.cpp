// The LightScribe windows on a virtual display, over the fake host library
// given as the first argument: a burn held in the library with the
// progress window up, then, once the burn has ended, the drive diagnostic.
// Writes the screen point of the Abort button ("abort X Y") and, once the
// diagnostic has read the drive, of its OK button ("ok X Y") into
// widgets.txt of the folder given second; answers the abort question "Yes"
// (logging it); quits once OK has closed the diagnostic, writing done.txt.

#include "AnsweringPrompter.h"
#include "FakeHostLibrary.h"

#include "document/CCBitmapImageRep.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/Prompter.h"
#include "print/CCDLightScribeDiagnosticController.h"
#include "print/CCDLightScribePrinting.h"
#include "print/LSLibrary.h"
#include "print/LightScribeControllerDevice.h"
#include "print/PrintSettings.h"
#include "print/ui/LightScribeDiagnosticWindow.h"
#include "print/ui/LightScribeProgressWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

void appendLine(const QString& path, const QString& line)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(line.toLatin1() + '\n');
}

QString centre(const char* name, const QPushButton* button)
{
    const QPoint at = button->mapToGlobal(button->rect().center());
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(at.x()).arg(at.y());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    if (argc < 3)
        return 2;
    const QString library = QString::fromLocal8Bit(argv[1]);
    const QString widgets = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("widgets.txt"));
    AnsweringPrompter prompter;
    Prompter::setShared(&prompter);

    FakeHostLibrary fake(library);
    fake.reset();
    fake.addDrive("TESSA LS-2 DRIVE", "Tessa", "LS-2");
    fake.setMediaVersion(0x0102);
    fake.hold(true);
    UserDefaults::setObject(PrintSettings::lightScribeLibraryPathKey, library);
    if (!LSLibrary::shared().LoadLightScribeLibrary())
        return 3;

    CCDLightScribePrinting& controller = CCDLightScribePrinting::sharedLightScribeController();
    LightScribeProgressWindow progress(controller);
    progress.move(200, 200);
    auto& diagnostic = CCDLightScribeDiagnosticController::lightScribeDiagnostic();
    LightScribeDiagnosticWindow diagnosticWindow(diagnostic);
    LightScribeControllerDevice device;

    QImage image = CCBitmapImageRep::newDrawingImage(300, 300, CCBitmapImageRep::Ground::White);
    const auto bitmap = CCBitmapImageRep::fromImage(image, 0);
    device.burn({}, *bitmap);

    enum class Step { Burning, Diagnostic, Done } step = Step::Burning;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        switch (step) {
        case Step::Burning:
            if (fake.prints() == 1 && progress.abortButton()->isEnabled() && progress.isVisible()) {
                appendLine(widgets, centre("abort", progress.abortButton()));
                step = Step::Diagnostic;
            }
            break;
        case Step::Diagnostic:
            if (controller.isProgressLaunching())
                break;
            step = Step::Done;
            // The diagnostic runs modally; its OK is reported once it has
            // read the drive, and its end quits.
            QTimer::singleShot(0, &app, [&] {
                QTimer ready;
                QObject::connect(&ready, &QTimer::timeout, &app, [&] {
                    if (diagnosticWindow.isVisible() && diagnosticWindow.okButton()->isEnabled()) {
                        appendLine(widgets, centre("ok", diagnosticWindow.okButton()));
                        ready.stop();
                    }
                });
                ready.start(100);
                diagnosticWindow.move(200, 200);
                device.runDiagnostic(0);
                appendLine(QFileInfo(widgets).dir().filePath(QStringLiteral("done.txt")), QStringLiteral("done"));
                app.quit();
            });
            break;
        case Step::Done:
            break;
        }
    });
    poll.start(100);
    const int code = app.exec();
    controller.setProgressView(nullptr);
    Prompter::setShared(nullptr);
    return code;
}
