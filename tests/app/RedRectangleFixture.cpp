// Writes the window test's document: one design element holding one red
// rectangle (no outline) on the ring of the disc. Argument: the package's
// path.
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    CCDDocument document;
    auto* rectangle = new CFTBoxField(150.0, 40.0, 40.0, 40.0, nullptr);
    const CDDColor red(1.0f, 0.0f, 0.0f, 1.0f);
    rectangle->SetFilled(true);
    rectangle->SetFillColor(&red);
    rectangle->SetStroked(false);
    document.designByIndex(0)->AddObject(rectangle, 0, false, false, 0, nullptr);
    return document.writeToFileOfType(QString::fromLocal8Bit(argv[1]), CCDDocument::documentTypeName) ? 0 : 1;
}
