// Redrawing a page as the canvas does: N mixed objects (texts, pictures,
// gradients, shadows) on a 1000 x 1000 point element drawn into a 1-Mpx
// image at 100 %, once with nothing changed since the last redraw and once
// after one text frame moved.
#include "MixedObjects.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/PageRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kSide = 1000.0;
constexpr int kRows = 50;

struct Page {
    std::unique_ptr<CFTCDDocument> element = std::make_unique<CFTCDDocument>();
    QImage image { int(kSide), int(kSide), QImage::Format_ARGB32_Premultiplied };

    explicit Page(int count, bool shadows = true)
    {
        element->setDocumentType(dtMireltorCover);
        element->setDocumentSize(kSide, kSide);
        // Cells of 100 x 20 points whatever the count: fewer objects fill
        // fewer rows of the page.
        MixedObjects::add(element.get(), count, kRows);
        if (!shadows)
            for (bool back : { false, true })
                for (CFTComponent* c : element->GetComponents(0, back, false, 0))
                    c->SetHasShadow(false);
        redraw();
    }

    void redraw()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PageRenderer::draw(&painter, PageRenderer::pageLists(*element, 0), NSMakeSize(kSide, kSide),
            { .forScreen = true, .container = element.get() });
    }
};


void redrawUnchanged(benchmark::State& state, bool shadows)
{
    Page page(int(state.range(0)), shadows);
    for (auto _ : state) {
        page.redraw();
        benchmark::DoNotOptimize(page.image.constBits());
    }
    state.SetComplexityN(state.range(0));
}

void BM_RedrawUnchanged(benchmark::State& state)
{
    redrawUnchanged(state, true);
}
BENCHMARK(BM_RedrawUnchanged)->Arg(125)->Arg(250)->Arg(500)->Complexity()->Unit(benchmark::kMillisecond);

// The same page with every shadow off: what the shadows cost.
void BM_RedrawUnchangedWithoutShadows(benchmark::State& state)
{
    redrawUnchanged(state, false);
}
BENCHMARK(BM_RedrawUnchangedWithoutShadows)->Arg(125)->Arg(250)->Arg(500)->Complexity()->Unit(benchmark::kMillisecond);

void BM_RedrawAfterMovingOne(benchmark::State& state)
{
    Page page(int(state.range(0)));
    // The second object is a text frame.
    CFTComponent* moved = page.element->GetComponents(0, false, false, 0).at(1);
    double d = 1.0;
    for (auto _ : state) {
        moved->Move(d, d, nullptr);
        d = -d;
        page.redraw();
        benchmark::DoNotOptimize(page.image.constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RedrawAfterMovingOne)->Arg(125)->Arg(250)->Arg(500)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
