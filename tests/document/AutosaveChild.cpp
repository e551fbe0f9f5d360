// One more running instance for the autosave tests: makes the number of
// edited untitled documents named on the command line, waits for a line on
// its input, then autosaves them all in one autosave round and ends
// without quitting (its copies stay listed in the autosave index).
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2)
        return 2;
    const int count = args.at(1).toInt();
    CCDMainController& controller = CCDMainController::sharedController();
    for (int i = 0; i < count; ++i)
        controller.makeUntitledDocument()->markEdited();
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;
    controller.autosaveDocuments();
    return 0;
}
