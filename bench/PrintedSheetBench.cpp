// The printed sheet of 10 labels carrying 10 elements of 100 objects each:
// the preview (map and 150-dpi renderings), the 600-dpi print as bitmaps
// and as vectors (renderings and the page written as PDF), and the
// preview's redraw at two zooms; with the time of each and the peak memory
// of the process (resident set size, in kilobytes).
#include "document/AppTestProject.h"
#include "document/CCDDocument.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "print/PrintedSheet.h"
#include "print/SheetPDF.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

constexpr int kLabels = 10;
constexpr int kObjects = 100;
// In points: 120 / 25.4 * 72.
constexpr float kDisc = 340.15748f; // 120 mm

// The figure is a high-water mark for the whole process and never falls, so a benchmark that runs
// after a heavier one in the same process reports at least that earlier peak.
double peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);
}

// Two columns of five discs.
std::shared_ptr<CCDPaperFormat> tenDiscs()
{
    auto layout = std::make_shared<CCDPaperFormat>();
    layout->setId(QStringLiteral("Ten discs"));
    // Across, 30 is two margins and one gap of 10; down, 60 is two margins and four gaps of 10.
    // The label positions below use the same 10, so the two must change together.
    layout->setCustomPaperSize(NSMakeSize(2 * kDisc + 30, 5 * kDisc + 60));
    for (int i = 0; i < kLabels; ++i) {
        auto label = std::make_shared<CCDLabelFormat>();
        label->setLabelType(3);
        // Even labels go left and odd ones right: label 3 is in column 1, row 1, with x and y both
        // at 10 + 350.16 = 360.16.
        label->setX(10 + (i % 2) * (kDisc + 10));
        label->setY(10 + (i / 2) * (kDisc + 10));
        label->setWidth(kDisc);
        label->setHeight(kDisc);
        label->setHoleDiameter(41);
        layout->addLabel(label);
    }
    return layout;
}

CCDPrintInfo printInfoFor(const CCDPaperFormat& layout)
{
    CCDPrintInfo info;
    info.setPaperSize(layout.customPaperSize());
    return info;
}

void BM_PreviewSheet(benchmark::State& state)
{
    const auto document = makeProjectDocument(kLabels, kObjects);
    const auto layout = tenDiscs();
    for (auto _ : state) {
        // A new sheet for every iteration keeps its construction inside the timing. It is handed
        // plain pointers to the document and the layout, which are declared before the loop and so
        // outlive it.
        PrintedSheet sheet(nullptr, document.get(), printInfoFor(*layout), layout.get(), false, false, 600,
            PrintedSheet::viewModePreview);
        benchmark::DoNotOptimize(sheet.cachedImage(0));
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_PreviewSheet)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PrintSheet(benchmark::State& state)
{
    // The argument picks the output: 0 prints bitmaps, 1 prints vectors.
    const bool vector = state.range(0) != 0;
    const auto document = makeProjectDocument(kLabels, kObjects);
    const auto layout = tenDiscs();
    for (auto _ : state) {
        PrintedSheet sheet(nullptr, document.get(), printInfoFor(*layout), layout.get(), vector, false, 600,
            PrintedSheet::viewModePrint);
        benchmark::DoNotOptimize(printToPDF(sheet).size());
    }
    state.SetLabel(vector ? "vector" : "bitmap 600 dpi");
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_PrintSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewRedraw(benchmark::State& state)
{
    // The argument is a percentage: 50 gives 0.5 and 150 gives 1.5.
    const double zoom = state.range(0) / 100.0;
    const auto document = makeProjectDocument(kLabels, kObjects);
    const auto layout = tenDiscs();
    // Built before the loop, so the timing covers the redraw alone.
    PrintedSheet sheet(nullptr, document.get(), printInfoFor(*layout), layout.get(), false, false, 600,
        PrintedSheet::viewModePreview);
    QImage screen(int(sheet.printRect().width() * zoom), int(sheet.printRect().height() * zoom),
        QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new painter each time starts from an unscaled state; with one kept across iterations
        // the scale calls would multiply.
        QPainter painter(&screen);
        painter.scale(zoom, zoom);
        sheet.draw(&painter);
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_PreviewRedraw)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
