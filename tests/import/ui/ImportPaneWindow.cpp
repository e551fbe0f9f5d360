// The program with the canned music sheet as its music library, for the
// test on a virtual display: started like the application on a new
// document whose side panel shows the Import pane. The sheet's covers are
// its albums' colours. Once the pane shows it prints where its Import
// button and records view are on the screen ("btnImport X Y", "records X
// Y"), for the script's mouse. Arguments are the application's.
#include "CannedMusicSheet.h"

#include "app/CCDApplicationShell.h"
#include "app/WidgetPrompter.h"
#include "canvas/CCDFontManager.h"
#include "document/CCDMainController.h"
#include "formats/CCDPaperFormatLookup.h"
#include "import/ui/CCDImportSheetFactory.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/Localization.h"

#include "import/ui/CCDDragTextImageView.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Prints the middle of each named widget once all of them are visible.
void reportPlaces()
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll] {
        QWidget* button = nullptr;
        QWidget* records = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("btnImport") && widget->isVisible())
                button = widget;
            if (qobject_cast<CCDDragTextImageView*>(widget) && widget->isVisible())
                records = widget;
        }
        if (!button || !records)
            return;
        const QPoint b = button->mapToGlobal(button->rect().center());
        const QPoint r = records->mapToGlobal(QPoint(records->width() / 2, 30));
        std::printf("btnImport %d %d\nrecords %d %d\n", b.x(), b.y(), r.x(), r.y());
        std::fflush(stdout);
        poll->deleteLater();
    });
    poll->start(200);
}

} // namespace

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
    reportPlaces();
    const int status = app.exec();
    Prompter::setShared(nullptr);
    FontManager::setSharedFontManager(nullptr);
    return status;
}
