// A window showing the clip-art browser over a content library (the folder
// given as the argument), for the test on a virtual display. It prints
// where the catalog and the search field lie in the window, and each
// command a click on a cell sends the canvas with the cell's reference.
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCSearchField.h"
#include "kernel/foundation/UserDefaults.h"
#include "platform/CommandRouter.h"
#include "widgets/CCScrollViewWithText.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

namespace {

class PrintingCanvas : public CommandResponder {
public:
    bool takesCommand(const QString& id) const override
    {
        return id == CCDPictCatalog::replaceImageCommand || id == CCDPictCatalog::replaceBasicShapeCommand;
    }
    void performCommand(const QString& id, QObject* sender) override
    {
        auto* catalog = qobject_cast<CCDPictCatalog*>(sender);
        const QString reference = catalog && catalog->selectedCell() ? catalog->selectedCell()->imageRef() : QString();
        std::printf("%s %s\n", qPrintable(id), qPrintable(reference));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), QString::fromLocal8Bit(argv[1]));
    UserDefaults::removeObject(CCDPictBrowserView::categoryIndexKey);
    UserDefaults::removeObject(QStringLiteral("FTClipartViewItemId"));

    PrintingCanvas canvas;
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, &canvas);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaline Clip Art"));
    auto* browser = new CCDPictBrowserView;
    window.setCentralWidget(browser);
    window.resize(260, 460);
    window.move(40, 40);
    window.show();
    QTimer::singleShot(300, [&] {
        const QPoint catalog = browser->scrollView()->viewport()->mapTo(&window, QPoint(0, 0));
        const QPoint field = browser->searchField()->mapTo(&window, QPoint(0, 0));
        std::printf("catalog %d %d\nfield %d %d %d\nscroll %d %d\n", catalog.x(), catalog.y(), field.x(), field.y(),
            browser->searchField()->width(), browser->scrollView()->verticalScrollBar()->value(),
            browser->scrollView()->verticalScrollBar()->maximum());
        std::fflush(stdout);
    });
    const int result = app.exec();
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr);
    return result;
}
