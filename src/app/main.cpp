#include "app/MainWindow.h"
#include "app/WidgetPrompter.h"
#include "canvas/CCDFontManager.h"
#include "document/CCDMainController.h"
#include "formats/CCDPaperFormatLookup.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"
#include "print/DiscLabellingQuitDecision.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The application's font manager, before anything converts a font.
    CCDFontManager fontManager;
    FontManager::setSharedFontManager(&fontManager);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    const QScreen* screen = QGuiApplication::primaryScreen();
    CCDMainController::storeDefaultWindowFrames(screen ? screen->geometry().width() : 1280);
    WidgetPrompter prompter;
    Prompter::setShared(&prompter);

    // The files named on the command line are opened like the system's
    // open-document requests.
    QStringList files = QCoreApplication::arguments();
    files.removeFirst();
    CAEnvironment::registerDefaults();
    CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
    registerDiscLabellingQuitDeciders();
    CCDMainController& controller = CCDMainController::sharedController();
    controller.applicationDidFinishLaunching(files);

    MainWindow window;
    window.show();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&controller] { controller.applicationWillTerminate(); });
    const int status = app.exec();
    Prompter::setShared(nullptr);
    FontManager::setSharedFontManager(nullptr);
    return status;
}
