// Adding objects one by one to a page of a design element, as a paste, an
// import or a catalog drop does: N plain basic shapes, and N shapes among
// which every tenth is a page-number field, so the revalidation of the
// field values that follows every add shows how its cost grows.
#include "kernel/model/CFTBoxField.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/text/CDDVariant.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// The shapes are made, and the element with them destroyed, outside the
// timed part: what is timed is the adds alone, so that the cost of making
// and freeing thousands of objects (and the memory the heap takes from the
// system for them) does not hide how the cost of an add grows with N.
void addShapes(benchmark::State& state, int fieldEvery)
{
    const int count = int(state.range(0));
    std::vector<CFTBoxField*> shapes(size_t(count), nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        auto element = std::make_unique<CFTCDDocument>();
        for (int i = 0; i < count; ++i) {
            const double x = i % 50 * 2.0;
            const double y = i / 50 * 1.5;
            shapes[size_t(i)] = fieldEvery && i % fieldEvery == 0 ? new PageNumberShape(x, y, 8.0, 6.0, nullptr)
                                                                  : new CFTBoxField(x, y, 8.0, 6.0, nullptr);
        }
        state.ResumeTiming();
        for (CFTBoxField* shape : shapes)
            element->AddObject(shape, 0, false, false, 0, nullptr);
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
