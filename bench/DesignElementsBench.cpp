// Design elements at scale: duplicating an element of 500 objects (the
// archive round trip and the insertion), reshaping it to another format
// (every component of the page moved) and its undo, and the Design Element
// pane refreshing on a selection change with the inspector open.
#include "CanvasViewBed.h"
#include "canvas/CCDDocumentSubView.h"
#include "canvas/CCDPropertiesController.h"
#include "canvas/InspectorFunctions.h"
#include "formats/CCDDesignElementFormat.h"
#include "platform/UndoManager.h"
#include "platform/UndoScope.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_DuplicateElement500(benchmark::State& state)
{
    CanvasViewBed bed;
    CCDDocView* canvas = bed.canvas();
    UndoManager& undo = bed.document->undoManager();
    for (auto _ : state) {
        {
            UndoScope step(&undo);
            canvas->duplicateDesignElement(nullptr);
        }
        state.PauseTiming();
        undo.undo();
        undo.removeAllActions();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(bed.document->designElementsCount()) + " element(s) after");
}
BENCHMARK(BM_DuplicateElement500)->Unit(benchmark::kMillisecond);

void BM_ReshapeElement500(benchmark::State& state)
{
    CanvasViewBed bed;
    CCDDocView* canvas = bed.canvas();
    UndoManager& undo = bed.document->undoManager();
    const auto cover = CCDDesignElementFormat::designElementFormat(4);
    for (auto _ : state) {
        {
            UndoScope step(&undo);
            canvas->changeDesignElementFormat(cover.get(), QString());
        }
        undo.undo();
        undo.removeAllActions();
    }
}
BENCHMARK(BM_ReshapeElement500)->Unit(benchmark::kMillisecond);

void BM_DesignElementPaneOnSelectionChange(benchmark::State& state)
{
    CanvasViewBed bed;
    CCDDocView* canvas = bed.canvas();
    setMainDocViewProvider([canvas] { return canvas; });
    CCDPropertiesController& panel = CCDPropertiesController::sharedPropertiesController();
    panel.propertiesTabChange(0);
    panel.showWindow();
    QApplication::processEvents();
    bool all = false;
    for (auto _ : state) {
        all = !all;
        if (all)
            canvas->selectAll();
        else
            canvas->deselectAll();
        canvas->selectionChanged();
        QApplication::processEvents();
    }
    panel.performClose();
    setMainDocViewProvider({});
}
BENCHMARK(BM_DesignElementPaneOnSelectionChange)->Unit(benchmark::kMillisecond);

} // namespace

// The pane is a widget: this program runs on a QApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
