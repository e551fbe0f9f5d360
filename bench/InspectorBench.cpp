// The inspector at scale: rebuilding each pane from a selection of 500
// objects, and a 100-step drag of them with the panel open (the panel only
// marks itself stale per step and rebuilds once per event-loop pass).
#include "CanvasViewBed.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/CCDPropertiesSubView.h"
#include "canvas/InspectorFunctions.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

// The bed's 500 boxes selected, its canvas the inspector's main canvas.
class InspectorBed : public CanvasViewBed {
public:
    InspectorBed()
    {
        canvas()->selectAll();
        QApplication::processEvents();
        CCDDocView* shown = canvas();
        setMainDocViewProvider([shown] { return shown; });
    }
    ~InspectorBed() { setMainDocViewProvider({}); }
};

void send(QWidget* target, QEvent::Type type, QPointF p)
{
    QMouseEvent event(type, p, target->mapToGlobal(p), Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void BM_PaneRebuild500(benchmark::State& state)
{
    InspectorBed bed;
    CCDPropertiesSubView* pane = CCDPropertiesController::sharedPropertiesController().subView(int(state.range(0)));
    state.SetLabel(pane->displayName().toStdString());
    for (auto _ : state)
        pane->updateWithView(bed.canvas());
}
BENCHMARK(BM_PaneRebuild500)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_DragWithPanelOpen100(benchmark::State& state)
{
    InspectorBed bed;
    CCDPropertiesController& panel = CCDPropertiesController::sharedPropertiesController();
    panel.propertiesTabChange(int(state.range(0)));
    panel.showWindow();
    QApplication::processEvents();
    CCDDocView* canvas = bed.canvas();
    const QPointF grab = canvas->canvasPointFromDesign(QPointF(15, 16));
    for (auto _ : state) {
        send(canvas, QEvent::MouseButtonPress, grab);
        for (int step = 1; step <= 100; ++step) {
            send(canvas, QEvent::MouseMove, grab + QPointF(step % 2 ? 3 : 0, 0));
            QApplication::processEvents();
        }
        send(canvas, QEvent::MouseButtonRelease, grab);
        QApplication::processEvents();
    }
    panel.performClose();
}
BENCHMARK(BM_DragWithPanelOpen100)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

// The inspector is a widget: this program runs on a QApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
