// Transforms of many components at once, as a multiple selection or a large
// group sees them: move, rotation about a point, scaling through the corner
// points, and the drawn extent.
#include "kernel/model/CFTComponent.h"
#include "kernel/model/FTComponentsGeometry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class BenchComponent : public CFTComponent {
public:
    BenchComponent(double x, double y, double w, double h)
        : CFTComponent(x, y, w, h)
    {
    }
};

constexpr int kCount = 10000;

// The two vectors run in the same order: owned keeps the components alive, list lends out plain
// pointers that stay valid as long as this struct does.
struct Components {
    std::vector<std::unique_ptr<CFTComponent>> owned;
    std::vector<CFTComponent*> list;

    Components()
    {
        owned.reserve(kCount);
        list.reserve(kCount);
        for (int i = 0; i < kCount; ++i) {
            // A grid of 100 columns and 100 rows, 12 by 9 apart; the division is an integer one.
            // For i = 250: column 50, row 2, so x = 600, y = 18, width 15 and height 6.
            auto c = std::make_unique<BenchComponent>(i % 100 * 12.0, i / 100 * 9.0, 10.0 + i % 7, 6.0 + i % 5);
            c->SetAngle((i % 13) * 0.1);
            // The pointer has to be taken before the move below, which leaves c null.
            list.push_back(c.get());
            owned.push_back(std::move(c));
        }
    }
};

void BM_Move(benchmark::State& state)
{
    Components cs;
    double d = 1.0;
    for (auto _ : state) {
        for (CFTComponent* c : cs.list)
            c->Move(d, -d, nullptr);
        // Turning the offset round each pass keeps the components from drifting away however many
        // iterations run.
        d = -d;
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Move);

void BM_RotateAboutPoint(benchmark::State& state)
{
    Components cs;
    for (auto _ : state) {
        // The turns add up: nothing takes them back between passes.
        for (CFTComponent* c : cs.list)
            c->Rotate(0.01, 600.0, 450.0);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RotateAboutPoint);

void BM_RotatePointsOfComponents(benchmark::State& state)
{
    Components cs;
    for (auto _ : state)
        benchmark::DoNotOptimize(FTRotatePointsOfComponents(cs.list, 0.01, FTMakePoint(600.0, 450.0)));
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RotatePointsOfComponents);

void BM_ScalePointsOfComponents(benchmark::State& state)
{
    Components cs;
    bool grow = true;
    for (auto _ : state) {
        // The factors 1.25 and 0.8 are reciprocal, so over two passes they multiply to 1 on both
        // axes and the sizes neither explode nor vanish in a long run.
        const double k = grow ? 1.25 : 0.8;
        benchmark::DoNotOptimize(FTScalePointsOfComponents(cs.list, k, 1.0 / k, FTMakePoint(600.0, 450.0)));
        grow = !grow;
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_ScalePointsOfComponents);

void BM_GetDrawRect(benchmark::State& state)
{
    Components cs;
    for (auto _ : state) {
        double sum = 0.0;
        for (const CFTComponent* c : cs.list) {
            double x1, y1, x2, y2;
            c->GetDrawRect(&x1, &y1, &x2, &y2, false, false);
            // All four results go into the sum, so none of them counts as unused.
            sum += x2 - x1 + y2 - y1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_GetDrawRect);

} // namespace

