// Writes the ruler test's document: one design element holding one frame
// of flowing text with a red background on the ring of the disc.
// Argument: the package's path.
#include "document/CCDDocument.h"
#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDString.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextExt.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    CCDDocument document;
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(110, 30, 120, 40, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    const CDDColor red(1.0f, 0.0f, 0.0f, 1.0f);
    text->SetFilled(true);
    text->SetFillColor(&red);
    text->SetString(CDDString(QStringLiteral("Label")));
    document.designByIndex(0)->AddObject(text, 0, false, false, 0, nullptr);
    return document.writeToFileOfType(QString::fromLocal8Bit(argv[1]), CCDDocument::documentTypeName) ? 0 : 1;
}
