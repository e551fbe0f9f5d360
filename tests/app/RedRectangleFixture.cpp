// Writes the window tests' document: one design element holding one red
// rectangle (no outline) on the ring of the disc, or with "text" after the
// package's path a frame of flowing text with a red background there; with
// "pages" four more elements follow the disc (a cover, a tray insert, a
// DVD cover and a business card), the disc staying current.
// Arguments: the package's path [text | pages].
#include "document/CCDDocument.h"
#include "formats/CCDDesignElementFormat.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextExt.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool text = argc == 3 && QByteArray(argv[2]) == "text";
    const bool pages = argc == 3 && QByteArray(argv[2]) == "pages";
    if (argc != 2 && !text && !pages)
        return 2;
    CCDDocument document;
    const CDDColor red(1.0f, 0.0f, 0.0f, 1.0f);
    CFTComponent* shape = nullptr;
    if (text) {
        auto* frame = new CFTTextExt();
        frame->InitWithOneTextBlockHavingOrigin(110, 30, 120, 40, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
        frame->SetString(CDDString(QStringLiteral("Label")));
        shape = frame;
    } else {
        shape = new CFTBoxField(150.0, 40.0, 40.0, 40.0, nullptr);
        shape->SetStroked(false);
    }
    shape->SetFilled(true);
    shape->SetFillColor(&red);
    document.designByIndex(0)->AddObject(shape, 0, false, false, 0, nullptr);
    if (pages) {
        for (int kind : { 4, 5, 10, 18 }) {
            auto* element = new CFTCDDocument();
            CCDDocument::setDesignElementFormat(CCDDesignElementFormat::designElementFormat(kind).get(), element, {});
            document.addDesignElement(element);
        }
        document.setDesignElementIndex(0);
    }
    return document.writeToFileOfType(QString::fromLocal8Bit(argv[1]), CCDDocument::documentTypeName) ? 0 : 1;
}
