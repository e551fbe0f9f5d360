// A program that shows a canvas with one selected red text and the
// inspector panel on its Text pane beside it, for the test on a virtual
// display. It writes where the pane's size field lies (panel window
// coordinates) into the folder given as its argument, and ends after two
// minutes at the latest.
#include "canvas/CCDDocScrollView.h"
#include "canvas/CCDDocView.h"
#include "canvas/CCDFontManager.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/CCDTextSubView.h"
#include "canvas/CCNumberField.h"
#include "canvas/InspectorFunctions.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/AttributeSet.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTTextBlock.h"
#include "kernel/model/CFTTextExt.h"
#include "kernel/text/CDDTextBlock.h"
#include "kernel/text/TextStorage.h"
#include "kernel/view/CFTCDView.h"
#include "platform/CommandRouter.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

// Everything is built on the stack and shown before the event loop starts; from then on two timers
// do the work, one reporting the field and one ending the program. The canvas window keeps to the
// left and the panel to the right, so a screenshot can be searched by area.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before anything reads stored settings, since Qt derives their default location from
    // these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaline"));
    Localization::install();
    // Without an argument the result goes to the current folder.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    CCDFontManager fonts;
    // Installed before the text and the Text pane exist, so neither can meet a missing font
    // manager.
    FontManager::setSharedFontManager(&fonts);

    CCDDocument document;
    CFTCDDocument* element = document.ftDocument();
    element->setDocumentSize(200, 120);
    element->setOuterDiameter(120);
    element->setInnerDiameter(37);
    auto* text = new CFTTextExt();
    text->InitWithOneTextBlockHavingOrigin(10, 10, 180, 60, 0, false, nullptr, false, 0, 0, 0, nullptr, 0);
    element->AddObject(text, 0, false, false, 0, nullptr);
    AttributeSet red;
    red.font = QFont(QStringLiteral("DejaVu Sans"));
    red.font->setPointSizeF(12);
    red.foregroundColor = QColor(Qt::red);
    // The text is plain red so that its pixels can be told from the rest of the canvas, and its
    // height measured before and after a size change.
    text->GetTextBlock()->getContents()->setAttributedString(AttributedString(QStringLiteral("HHHH"), red));

    CCDDocScrollView scroll;
    scroll.setWindowTitle(QStringLiteral("Tessaline Canvas"));
    scroll.resize(500, 400);
    // At the origin and 500 wide, the canvas window ends left of x = 560, where the panel goes, so
    // neither covers the other.
    scroll.move(0, 0);
    scroll.show();
    CCDDocView* canvas = scroll.docView();
    canvas->setDocument(&document);
    canvas->ftView()->select(text);
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, canvas);

    // The panel finds its canvas through this provider, so it is set before the panel is first
    // asked for.
    setMainDocViewProvider([canvas] { return canvas; });
    CCDPropertiesController& inspector = CCDPropertiesController::sharedPropertiesController();
    inspector.propertiesTabChange(CCDPropertiesController::TextPane);
    inspector.showWindow();
    inspector.window()->move(560, 0);
    auto* pane = static_cast<CCDTextSubView*>(inspector.subView(CCDPropertiesController::TextPane));

    // Half a second lets the windows be laid out first, as the field's position is final only
    // then. Capturing by reference is sound because exec() below keeps these locals alive.
    QTimer::singleShot(500, &app, [&] {
        QWidget* field = pane->textSizeTextField();
        // Relative to the panel window, not the screen: a reader has to add the panel's own
        // position.
        const QRect where(field->mapTo(inspector.window(), QPoint(0, 0)), field->size());
        QFile file(QDir(out).filePath(QStringLiteral("field.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("%1 %2 %3 %4\n")
                           .arg(where.x())
                           .arg(where.y())
                           .arg(where.width())
                           .arg(where.height())
                           .toUtf8());
    });
    // Ends the program even if nobody closes it, so a stuck run cannot hold up the test for ever.
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    const int code = app.exec();
    // The shared panel and router outlive main's locals, so they let go of the canvas and the font
    // manager before those are destroyed.
    inspector.performClose();
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr);
    FontManager::setSharedFontManager(nullptr);
    return code;
}
