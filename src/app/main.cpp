#include "app/AfterFirstPaint.h"
#include "app/CCDApplicationShell.h"
#include "app/FirstPaintQuit.h"
#include "app/FontSetUpThread.h"
#include "app/LaunchOptions.h"
#include "app/WidgetPrompter.h"
#include "canvas/CCDFontManager.h"
#include "document/CCDMainController.h"
#include "formats/CCDPaperFormatLookup.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"
#include "platform/ScriptingBridge.h"
#include "widgets/ToolBarExtensionStyle.h"
#include "print/DiscLabellingQuitDecision.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>

#include <memory>
#include <optional>

namespace {

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
}

QStringList rawArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    // Usage and version are answered without a window system, so that they
    // work on a terminal with no display. Anything else waits until the
    // application has taken its own options (-platform, -style, …) out.
    if (LaunchOptions::asksForUsageOrVersion(rawArguments(argc, argv))) {
        QCoreApplication terminal(argc, argv);
        nameApplication();
        return LaunchOptions::parse(QCoreApplication::arguments()).answerOnTerminal();
    }

    // Started before the application, ended before it goes (the thread
    // fills the application's font database).
    std::optional<FontSetUpThread> fontSetUp(std::in_place);
    QApplication app(argc, argv);
    const auto endFontSetUp = qScopeGuard([&fontSetUp] { fontSetUp.reset(); });
    fontSetUp->applicationMade();
    // Before the first tool bar: its images are read without loading
    // every image-format plug-in.
    ToolBarExtensionStyle::install();
    // The last document window quits through the quit decision, not Qt.
    app.setQuitOnLastWindowClosed(false);
    // The application's font manager, before anything converts a font.
    CCDFontManager fontManager;
    FontManager::setSharedFontManager(&fontManager);
    nameApplication();
    const LaunchOptions options = LaunchOptions::parse(QCoreApplication::arguments());
    if (options.request() != LaunchOptions::Request::Run)
        return options.answerOnTerminal();
    Localization::install();
    const QScreen* screen = QGuiApplication::primaryScreen();
    CCDMainController::storeDefaultWindowFrames(screen ? screen->geometry().width() : 1280);
    WidgetPrompter prompter;
    Prompter::setShared(&prompter);

    // The documents named on the command line are opened like the system's
    // open-document requests.
    CAEnvironment::registerDefaults();
    CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
    // The image-filter plug-in, when there is one, comes from the program's
    // own plug-in folder.
    CAEnvironment::setCIFPlugInFactory(
        [] { return CAEnvironment::createCIFPlugInInstance(CCDMainController::builtInPlugInsPath()); });
    registerDiscLabellingQuitDeciders();
    CCDMainController& controller = CCDMainController::sharedController();
    // Every document opened from here on gets its window.
    CCDApplicationShell shell;
    std::unique_ptr<FirstPaintQuit> firstPaintQuit;
    if (options.quitsAfterFirstPaint())
        firstPaintQuit = std::make_unique<FirstPaintQuit>();
    // Script commands from the session, answered once the first window
    // (the document's, or the assistant's at the start, which answers them
    // while it runs) has been drawn: loading the bus library, connecting
    // and taking the service name (2-5 ms) need not come before it.
    AfterFirstPaint::callAfterAnyWindow([] { ScriptingBridge::shared().start(); });
    controller.applicationDidFinishLaunching(options.files());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&controller] { controller.applicationWillTerminate(); });
    const int status = app.exec();
    ScriptingBridge::shared().stop();
    Prompter::setShared(nullptr);
    FontManager::setSharedFontManager(nullptr);
    return status;
}
