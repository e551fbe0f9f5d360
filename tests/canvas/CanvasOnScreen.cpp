// A program that shows the canvas in its scroll view under the tool palette,
// over a disc with one red box, for the test on a virtual display. It ends
// after two minutes at the latest.
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CRadioMode.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTFilledBasicShape.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

// The document is declared before the window, so it is destroyed after the window and the widgets
// the layout gives to it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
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

    QWidget window;
    window.setWindowTitle(QStringLiteral("Tessaline Canvas"));
    auto* layout = new QVBoxLayout(&window);
    // Without margins or spacing the canvas starts directly under the palette, which is 32 high.
    // The screen test relies on this: its window row 32 + 260 is row 260 of the scroll view.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* palette = new CRadioMode;
    layout->addWidget(palette);
    auto* scroll = new CCDDocScrollView;
    scroll->setFixedSize(600, 600);
    layout->addWidget(scroll);
    window.show();
    scroll->docView()->setDocument(&document);
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, scroll->docView());
    // Tool 0 is the selection tool, which lets a drag move the box instead of drawing a new
    // object.
    palette->selectCellForTool(0);
    // The time limit ends the event loop normally, so the program still reaches the clean-up
    // below.
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    const int code = app.exec();
    // The shared router must let go of the view before the window destroys it on return.
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr);
    return code;
}
