// The editing view over a full page: picking under the pointer, and a drag
// of one object across the page with snapping to all the others at every
// step (the snap tables are refilled and searched at each step).
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTCDDocumentController.h"
#include "kernel/view/CFTCDView.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 500;

struct Page {
    CFTCDDocumentController project;
    CFTCDDocument* element = new CFTCDDocument();
    CFTCDView view { &project };

    Page()
    {
        project.AddDocument(element);
        element->setDocumentType(dtMireltorCover);
        element->setDocumentSize(600, 600);
        for (int i = 0; i < kObjects; ++i) {
            auto* shape = new CFTBoxField(i % 25 * 24.0, i / 25 * 30.0, 20.0 + i % 3, 25.0 - i % 4, nullptr);
            shape->SetFilled(true);
            element->AddObject(shape, 0, false, false, 0, nullptr);
        }
        view.setScale(1.5);
    }
};

void BM_PickUnderPointer(benchmark::State& state)
{
    Page page;
    int i = 0;
    for (auto _ : state) {
        const double x = (i * 37) % 600;
        const double y = (i * 53) % 600;
        benchmark::DoNotOptimize(page.view.MouseLDown(x, y, 0));
        benchmark::DoNotOptimize(page.view.MouseUp(x, y, 0));
        page.view.clearInvalObjects();
        ++i;
    }
}
BENCHMARK(BM_PickUnderPointer);

void BM_DragWithSnapping(benchmark::State& state)
{
    Page page;
    CFTComponent* dragged = page.element->GetComponents(0, false, false, 0).front();
    page.view.select(dragged);
    for (auto _ : state) {
        // Grab the edge of the object and drag it 100 steps across the page.
        dragged->SetOrigin(0, 0);
        page.view.MouseLDown(0.5, 5, 0);
        if (page.view.getOperMode() != omPressedObject) {
            state.SkipWithError("the press did not grab the object");
            break;
        }
        for (int step = 0; step < 100; ++step)
            benchmark::DoNotOptimize(page.view.MouseMove(0.5 + step * 3.1, 5 + step * 2.3, 0));
        benchmark::DoNotOptimize(page.view.MouseUp(310.5, 235, 0));
        page.view.clearInvalObjects();
    }
}
BENCHMARK(BM_DragWithSnapping)->Unit(benchmark::kMillisecond);

} // namespace
