// Shows the printed-sheet view of two disc labels in its scroll area, the
// first carrying a red disc, for the virtual-display test; writes the
// screen points of both labels' rings into widgets.txt of the folder given
// as its argument and runs until it is ended.

#include "document/CCDDocument.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "print/PrintedSheet.h"
#include "print/ui/CCDPrintingView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTimer>

// Builds a document with one red element and a layout with two equal labels, then hands both by
// pointer to a view inside a scroll area. Once the event loop runs, a timer turns two fixed view
// positions into screen points and writes them out. The label positions, the hole size and those
// fixed points depend on each other, so they must change together.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    CCDDocument document;
    CFTCDDocument* element = document.designByIndex(0);
    element->setDocumentType(documentType(3));
    element->setDocumentSize(120, 120);
    element->setOuterDiameter(120);
    element->setInnerDiameter(41);
    // The box starts outside the 120-wide disc and ends beyond it, so the fill reaches the rim on
    // all sides.
    auto* box = new CFTBoxField(-10, -10, 140, 140, nullptr);
    const CDDColor red(QColor(255, 0, 0));
    box->SetFillColor(&red);
    box->SetFilled(true);
    box->SetStroked(false);
    element->AddObject(box, 0, true, false, 0, nullptr);

    CCDPaperFormat layout;
    layout.setId(QStringLiteral("Two discs"));
    layout.setCustomPaperSize(NSMakeSize(612, 792));
    for (float x : { 50.0f, 300.0f }) {
        auto label = std::make_shared<CCDLabelFormat>();
        label->setLabelType(3);
        label->setX(x);
        label->setY(50);
        label->setWidth(120);
        label->setHeight(120);
        label->setHoleDiameter(41);
        layout.addLabel(label);
    }
    CCDPrintInfo info;
    info.setPaperSize(NSMakeSize(612, 792));

    QScrollArea area;
    area.setWindowTitle(QStringLiteral("Printed Sheet"));
    area.resize(700, 500);
    // The scroll area takes ownership of the view. The view's document and layout are declared
    // before the area, so they outlive it when main returns.
    auto* view = new CCDPrintingView(nullptr, &document, info, &layout, false, false, 300, PrintedSheet::viewModePreview);
    area.setWidget(view);
    area.setAlignment(Qt::AlignCenter);
    area.move(0, 0);
    area.show();
    // Screen positions are read from the running event loop, after the window has been shown.
    QTimer::singleShot(500, [&] {
        QFile file(out + QStringLiteral("/widgets.txt"));
        if (!file.open(QIODevice::WriteOnly))
            return;
        // The first label's centre is 50 + 60 = 110 both ways. Height 70 is 40 above it, between
        // the hole's radius of 20.5 and the rim's 60. The second label lies 250 further right,
        // hence 360.
        const QPoint first = view->mapToGlobal(QPoint(110, 70));
        const QPoint second = view->mapToGlobal(QPoint(360, 70));
        file.write(QStringLiteral("first %1 %2\nsecond %3 %4\n")
                       .arg(first.x()).arg(first.y()).arg(second.x()).arg(second.y())
                       .toLatin1());
    });
    return app.exec();
}
