// The program with the canned music sheet as its music library, for the
// test on a virtual display: started like the application on a new
// document whose side panel shows the Import pane. The sheet's covers are
// its albums' colours. Arguments are the application's.
#include "CannedMusicSheet.h"

#include "app/CCDApplicationShell.h"
#include "app/WidgetPrompter.h"
#include "canvas/CCDFontManager.h"
#include "document/CCDMainController.h"
#include "formats/CCDPaperFormatLookup.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    CCDFontManager fontManager;
    FontManager::setSharedFontManager(&fontManager);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    WidgetPrompter prompter;
    Prompter::setShared(&prompter);
    CAEnvironment::registerDefaults();
    CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
    CCDImportSheetFactory::setMaker(ImportSourceTag::iTunes, [] { return std::make_unique<CannedMusicSheet>(); });
    CCDMainController& controller = CCDMainController::sharedController();
    CCDApplicationShell shell;
    shell.quitApplication = [] { QCoreApplication::quit(); };
    controller.applicationDidFinishLaunching({});
    const int status = app.exec();
    Prompter::setShared(nullptr);
    FontManager::setSharedFontManager(nullptr);
    return status;
}
