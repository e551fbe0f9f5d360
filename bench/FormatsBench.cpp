// Loading every shipped format resource: design elements, page sizes and
// paper layouts (the target is well under 100 ms).
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDPageSizeFormats.h"
#include "formats/CCDPaperFormats.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

static void LoadShippedFormats(benchmark::State& state)
{
    for (auto _ : state) {
        CCDDesignElementFormat::releaseDesignElementFormats();
        CCDPageSizeFormats::releaseSharedPageSizeFormats();
        benchmark::DoNotOptimize(CCDDesignElementFormat::sharedDesignElementFormats().size());
        benchmark::DoNotOptimize(CCDPageSizeFormats::sharedPageSizeFormats());
        CCDPaperFormats registry;
        benchmark::DoNotOptimize(registry.paperCount());
    }
}
BENCHMARK(LoadShippedFormats)->Unit(benchmark::kMillisecond);
