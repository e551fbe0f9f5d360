// The Labelflash reader and de-interleaver on one thread: sectors composed
// from a 300-dpi label bitmap (levels of each image track, the passes) and
// de-interleaved, per second, against the 3543.75 sectors a second a drive
// takes at speed factor 47.25 (75 sectors a second at single speed). The
// counter "margin" is how many times faster than the drive they are.
#include "print/CLlsp.h"
#include "print/LabelflashImageConversion.h"
#include "print/LabelflashPrintPlan.h"
#include "print/LabelflashSectorComposer.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr double driveSectorsPerSecond = 47.25 * 75.0;
constexpr int labelPixels = 1370; // 116 mm at 300 dpi

void BM_LabelflashReaderAndDeinterleaver(benchmark::State& state)
{
    CLlsp page;
    page.setData(LLSPdefault);
    LabelflashPrintPlan plan;
    LabelflashPrintPlan::Request request;
    request.overwriteCount = 14;
    plan.make(page, request);
    QImage image(labelPixels, labelPixels, QImage::Format_ARGB32);
    image.fill(QColor(90, 140, 200));
    const LabelflashSectorComposer::Pixels pixels { image.constBits(), image.width(), image.height(),
        int(image.bytesPerLine()), image.depth() };
    LabelflashSectorComposer composer;
    composer.setGradBMPOptions(pixels);
    composer.makeDrawData(pixels, plan.gamma);
    composer.setGeometry(plan, 25.0, 58.0, 14, true);

    std::vector<unsigned> levels;
    std::vector<uint8_t> window(3 * LabelflashSector::bytes);
    std::vector<uint8_t> out(LabelflashSector::bytes);
    size_t filled = 0;
    int64_t sectors = 0;
    int track = 0;
    for (auto _ : state) {
        composer.levelsOfTrack(track, levels);
        track = (track + 1) % plan.trackCluster;
        for (unsigned pass = 0; pass < 14; ++pass) {
            composer.composePass(levels, [&](const uint8_t* sector) {
                // Keep the last three sectors, as the ring gives them.
                std::memmove(window.data(), window.data() + LabelflashSector::bytes, 2 * LabelflashSector::bytes);
                std::memcpy(window.data() + 2 * LabelflashSector::bytes, sector, LabelflashSector::bytes);
                if (++filled >= 3) {
                    DeinterleaveSector(window.data(), out.data());
                    benchmark::DoNotOptimize(out.data());
                }
                ++sectors;
                return true;
            });
        }
    }
    state.counters["sectors_per_second"] = benchmark::Counter(double(sectors), benchmark::Counter::kIsRate);
    state.counters["margin"] = benchmark::Counter(double(sectors) / driveSectorsPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabelflashReaderAndDeinterleaver)->Unit(benchmark::kMillisecond);

} // namespace
