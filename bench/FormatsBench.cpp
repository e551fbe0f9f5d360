// Loading every shipped format resource: design elements, page sizes and
// paper layouts (the target is well under 100 ms); the outlines of a sheet
// of 100 labels of each kind at a sheet preview's scale, as a preview
// redraws them; the preview pictures of every kind.
#include "formats/CCDDesignElementFormat.h"
#include "formats/CCDLabelFormat.h"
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

// One kind's label, the size of its format, as a layout holds it.
static std::shared_ptr<CCDLabelFormat> labelOfKind(const CCDDesignElementFormat& format)
{
    return CCDLabelFormat::labelFormatWithDesignElementFormat(&format, false);
}

// Every shipped kind (discs, trimmed discs, cards, covers, booklets with
// folds, the envelope): 100 labels each at scale 0.25, as the sheet preview
// draws them.
static void SheetOutlinesAtPreviewScale(benchmark::State& state)
{
    constexpr double kPreviewScale = 0.25;
    constexpr int kLabelsPerSheet = 100;
    std::vector<std::shared_ptr<CCDLabelFormat>> labels;
    for (const auto& format : CCDDesignElementFormat::sharedDesignElementFormats())
        labels.push_back(labelOfKind(*format));
    for (auto _ : state) {
        for (const auto& label : labels)
            for (int i = 0; i < kLabelsPerSheet; ++i) {
                const QRectF rect(i % 10 * 40.0, i / 10 * 40.0, label->width() * kPreviewScale,
                    label->height() * kPreviewScale);
                benchmark::DoNotOptimize(CCDLabelFormat::labelSurfacePathForRect(rect, label.get(), kPreviewScale, 0));
            }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(labels.size()) * kLabelsPerSheet);
}
BENCHMARK(SheetOutlinesAtPreviewScale)->Unit(benchmark::kMillisecond);

// The label palette's pictures: one 64 × 48 preview of every kind.
static void PreviewPicturesOfEveryKind(benchmark::State& state)
{
    const auto& formats = CCDDesignElementFormat::sharedDesignElementFormats();
    for (auto _ : state)
        for (const auto& format : formats)
            benchmark::DoNotOptimize(CCDDesignElementFormat::createImageForDesignElementFormat(format.get(), QSize(64, 48)));
    state.SetItemsProcessed(state.iterations() * formats.size());
}
BENCHMARK(PreviewPicturesOfEveryKind)->Unit(benchmark::kMillisecond);
