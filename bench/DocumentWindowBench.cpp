// The document window: opening a window over a document until its canvas
// has drawn once, and a resize of the window with the split view's layout
// and the canvas's refit.
#include "app/CCDApplicationShell.h"
#include "app/CCDMainWindowController.h"
#include "document/CCDDocument.h"
#include "document/CCDMainController.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// Counts the canvas's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void BM_OpenWindowToFirstDrawnCanvas(benchmark::State& state)
{
    CCDApplicationShell shell;
    shell.quitApplication = [] {};
    CCDMainController& controller = CCDMainController::sharedController();
    for (auto _ : state) {
        CCDDocument* document = controller.makeUntitledDocument();
        CCDMainWindowController* window = shell.windowForDocument(document);
        PaintCounter counter;
        window->canvasArea().canvas()->installEventFilter(&counter);
        // The window comes up and draws: its first paint of the canvas.
        window->grab();
        benchmark::DoNotOptimize(counter.paints);
        state.PauseTiming();
        window->canvasArea().canvas()->removeEventFilter(&counter);
        controller.closeDocument(document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowToFirstDrawnCanvas)->Unit(benchmark::kMillisecond);

void BM_ResizeWithLayoutAndRefit(benchmark::State& state)
{
    CCDApplicationShell shell;
    shell.quitApplication = [] {};
    CCDDocument* document = CCDMainController::sharedController().makeUntitledDocument();
    CCDMainWindowController* window = shell.windowForDocument(document);
    window->show();
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // Back and forth between two sizes: every step lays the split view
        // out and fits the page again.
        window->resize(step % 2 ? QSize(854, 636) : QSize(1100, 800));
        window->canvasArea().canvas()->repaint();
        ++step;
    }
    CCDMainController::sharedController().closeDocument(document);
}
BENCHMARK(BM_ResizeWithLayoutAndRefit)->Unit(benchmark::kMillisecond);

} // namespace
