#include "CAEnvironment.h"
#include "CCDPaperFormatLookup.h"
#include "Localization.h"
#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    CAEnvironment::registerDefaults();
    CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());

    MainWindow window;
    window.show();
    return app.exec();
}
