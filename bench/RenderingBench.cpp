// Rendering a design element through the off-screen rendering view: a
// 120 x 120 element (120 mm, 340.157 points a side) holding 200 basic
// shapes, written as one PDF page and drawn into a 600-dpi bitmap.
#include "kernel/model/CCRenderingView.h"
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The element with 200 shapes of assorted kinds, filled, outlined and
// turned, half of them in the background list.
std::unique_ptr<CFTCDDocument> makeElement()
{
    auto doc = std::make_unique<CFTCDDocument>();
    const CDDColor fill(0.2f, 0.5f, 0.8f, 0.8f);
    const CDDColor outline(0.1f, 0.1f, 0.1f, 1.0f);
    for (int i = 0; i < 200; ++i) {
        auto* shape = new CFTBoxField((i % 14) * 8.0 + 2.0, (i / 14) * 8.0 + 2.0, 10.0 + i % 5, 7.0 + i % 3, nullptr);
        shape->setType(compType(ctFirstBasicShape + i % 28));
        shape->SetFilled(true);
        shape->SetFillColor(&fill);
        shape->SetStrokeColor(&outline);
        shape->SetLineWidth(0.3);
        shape->SetAngle((i % 9) * 0.3);
        doc->AddObject(shape, 0, i % 2 == 0, false, 0, nullptr);
    }
    return doc;
}

std::unique_ptr<CCRenderingView> makeView(CFTCDDocument* doc)
{
    const double side = doc->getDocumentSizeX() * kPointsPerMillimetre;
    auto view = std::make_unique<CCRenderingView>(NSMakeRect(0, 0, side, side), doc, 0);
    view->setBounds(NSMakeRect(0, 0, doc->getDocumentSizeX(), doc->getDocumentSizeY()));
    return view;
}

void RenderElementToPDF(benchmark::State& state)
{
    auto doc = makeElement();
    auto view = makeView(doc.get());
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = view->dataWithPDF();
        bytes = size_t(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(RenderElementToPDF)->Unit(benchmark::kMillisecond);

void RenderElementTo600DpiBitmap(benchmark::State& state)
{
    auto doc = makeElement();
    auto view = makeView(doc.get());
    for (auto _ : state) {
        const QImage image = view->bitmapImageRep(600);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RenderElementTo600DpiBitmap)->Unit(benchmark::kMillisecond);

} // namespace
