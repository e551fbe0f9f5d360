// Adding objects one by one to a page of a design element, as a paste, an
// import or a catalog drop does: N plain basic shapes, and N shapes among
// which every tenth is a page-number field, so the revalidation of the
// field values that follows every add shows how its cost grows.
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/text/CDDVariant.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A shape that shows the page number, standing for the text fields.
class PageNumberShape : public CFTBoxField {
public:
    using CFTBoxField::CFTBoxField;
    textCategory GetTextCategory() const override { return tcPageNumber; }
    void SetValue(CDDVariant value) override { mnShown = value.getIntValue1(); }

private:
    int mnShown = 0;
};

// 250, 500, 1000, 2000 and 4000 objects.
void sizes(benchmark::internal::Benchmark* b)
{
    for (int n = 250; n <= 4000; n *= 2)
        b->Arg(n);
}

void addShapes(benchmark::State& state, int fieldEvery)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto element = std::make_unique<CFTCDDocument>();
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            const double x = i % 50 * 2.0;
            const double y = i / 50 * 1.5;
            CFTBoxField* shape = fieldEvery && i % fieldEvery == 0 ? new PageNumberShape(x, y, 8.0, 6.0, nullptr)
                                                                   : new CFTBoxField(x, y, 8.0, 6.0, nullptr);
            element->AddObject(shape, 0, false, false, 0, nullptr);
        }
        state.PauseTiming();
        element.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AddPlainShapes(benchmark::State& state)
{
    addShapes(state, 0);
}
BENCHMARK(BM_AddPlainShapes)->Apply(sizes)->Complexity()->Unit(benchmark::kMillisecond);

void BM_AddShapesWithPageNumbers(benchmark::State& state)
{
    addShapes(state, 10);
}
BENCHMARK(BM_AddShapesWithPageNumbers)->Apply(sizes)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace
