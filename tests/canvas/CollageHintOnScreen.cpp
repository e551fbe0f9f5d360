// A program that shows a canvas window and, over it, the collage hint as
// its window-modal dialog, for the test on a virtual display. It prints
// the hint's code and whether the hint is still due when the hint ends,
// and ends after two minutes at the latest.
#include "canvas/CCDCollageAlertController.h"
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "document/CCDDocument.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    CCDDocument document;
    CCDDocScrollView scroll;
    scroll.setWindowTitle(QStringLiteral("Tessaline Canvas"));
    scroll.resize(600, 600);
    scroll.show();
    scroll.docView()->setDocument(&document);
    CCDCollageAlertController& hint = CCDCollageAlertController::collageAlert();
    hint.showDialogAtStartupCheck(false);
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    QTimer::singleShot(500, [&] {
        const int code = hint.runSheet(scroll.docView());
        std::printf("code=%d due=%d\n", code, hint.showDialogAtStartupCheck() ? 1 : 0);
        std::fflush(stdout);
        app.quit();
    });
    return app.exec();
}
