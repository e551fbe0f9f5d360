// A window showing a filled picture catalog, for the test on a virtual
// display: twelve clip-art pictures of known colours in a content library
// of its own (the folder given as the argument). A click on a cell prints
// the command the canvas would get and the cell's reference.
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/PictureTestImages.h"
#include "kernel/foundation/UserDefaults.h"
#include "kernel/foundation/CAEnvironment.h"
#include "platform/CommandRouter.h"
#include "widgets/CCScrollViewWithText.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

#include <cstdio>

namespace {

class PrintingCanvas : public CommandResponder {
public:
    bool takesCommand(const QString& id) const override { return id == CCDPictCatalog::replaceImageCommand; }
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
    const QString library = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("library"));
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library);
    QDir().mkpath(CAEnvironment::clipArtPath());
    std::vector<CatalogItemDescriptor> items;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("art%1.png").arg(i);
        const QColor colour = QColor::fromHsv(i * 30, 220, 230);
        PictureTestImages::writeFile(QDir(CAEnvironment::clipArtPath()).filePath(name),
            PictureTestImages::encoded(PictureTestImages::solid(120, 90, colour)));
        items.push_back({ name, QStringLiteral("Picture %1").arg(i), nullptr });
    }

    PrintingCanvas canvas;
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, &canvas);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaline Catalog"));
    auto* view = new CCScrollViewWithText;
    view->setFrameShape(QFrame::NoFrame);
    auto* catalog = new CCDPictCatalog;
    catalog->setAction(CCDPictCatalog::replaceImageCommand);
    catalog->attachToScrollView(view);
    window.setCentralWidget(view);
    window.resize(260, 420);
    window.move(40, 40);
    catalog->changeBySearch(items, CAEnvironment::clipArtPath());
    window.show();
    const int result = app.exec();
    CommandRouter::shared().setResponder(CommandRouter::Slot::Canvas, nullptr);
    return result;
}
