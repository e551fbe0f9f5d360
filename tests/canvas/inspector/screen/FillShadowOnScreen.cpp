// A program that shows the canvas with one selected red box and the
// inspector panel beside it on its first pane, for the test of the Fill &
// Shadow pane on a virtual display. It writes where the panel's "Fill &
// Shadow" toolbar button, the pane's picture tab and its fill well are on
// the screen (global coordinates), and which pane shows, into the file of
// its first argument, again every quarter second; it ends after two
// minutes at the latest.
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDGraphicSubView.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/InspectorFunctions.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "kernel/view/CFTCDView.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

void writePlaces(const QString& path)
{
    CCDPropertiesController& inspector = CCDPropertiesController::sharedPropertiesController();
    QWidget* button = inspector.toolBar()->widgetForAction(inspector.toolBarItem(CCDPropertiesController::GraphicPane));
    CCDPropertiesSubView* pane = inspector.subView(CCDPropertiesController::GraphicPane);
    auto* tabs = pane->findChild<QTabWidget*>(QStringLiteral("_fillStyleTabView"));
    auto* well = pane->findChild<QWidget*>(QStringLiteral("_fillColorWell"));
    // Written whole beside the old one and put in its place, so the script
    // never reads a file half written.
    QSaveFile file(path);
    if (!button || !tabs || !well || !file.open(QIODevice::WriteOnly))
        return;
    const QPoint toolbar = button->mapToGlobal(button->rect().center());
    const QPoint tab = tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(1).center());
    const QPoint colour = well->mapToGlobal(well->rect().center());
    file.write(QStringLiteral("TOOLBAR_X=%1\nTOOLBAR_Y=%2\nTAB_X=%3\nTAB_Y=%4\nWELL_X=%5\nWELL_Y=%6\nSHOWN=%7\n")
                   .arg(toolbar.x())
                   .arg(toolbar.y())
                   .arg(tab.x())
                   .arg(tab.y())
                   .arg(colour.x())
                   .arg(colour.y())
                   .arg(inspector.activeSubViewTag())
                   .toUtf8());
    file.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    if (argc < 2)
        return 2;
    CCDDocument document;
    CFTCDDocument* element = document.ftDocument();
    element->setDocumentSize(120, 120);
    element->setOuterDiameter(120);
    element->setInnerDiameter(37);
    auto* shape = new CFTFilledBasicShape(10, 50, 30, 20, element->getDefComponentBox());
    const CDDColor red(QColor(Qt::red));
    shape->SetFilled(true);
    shape->SetFillingType(fiSolid);
    shape->SetFillColor(&red);
    shape->SetStroked(false);
    element->AddObject(shape, 0, false, false, 0, nullptr);

    CCDDocScrollView scroll;
    scroll.setWindowTitle(QStringLiteral("Tessaline Canvas"));
    scroll.resize(400, 400);
    scroll.move(20, 20);
    scroll.show();
    CCDDocView* canvas = scroll.docView();
    canvas->setDocument(&document);
    canvas->ftView()->select(shape);
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, canvas);
    setMainDocViewProvider([canvas] { return canvas; });

    CCDPropertiesController& inspector = CCDPropertiesController::sharedPropertiesController();
    inspector.propertiesTabChange(CCDPropertiesController::DocumentPane);
    inspector.window()->move(500, 20);
    inspector.showWindow();
    const QString places = QString::fromLocal8Bit(argv[1]);
    // The places move when the pane is switched: written again and again.
    QTimer placesTimer;
    QObject::connect(&placesTimer, &QTimer::timeout, &app, [places] { writePlaces(places); });
    placesTimer.start(250);
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    const int code = app.exec();
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr);
    setMainDocViewProvider(nullptr);
    return code;
}
