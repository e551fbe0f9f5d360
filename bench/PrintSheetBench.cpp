// The print command to the shown print sheet: a project of 20 elements of
// 20 objects each on a layout of 10 labels (the flow's start, the sheet's
// controls, the palette's previews and the printed sheet with its
// renderings), with the peak memory of the process (kilobytes).
#include "document/AppTestProject.h"
#include "document/CCDDocument.h"
#include "formats/CCDLabelFormat.h"
#include "formats/CCDPaperFormat.h"
#include "formats/CCDPaperFormatLookup.h"
#include "formats/CCDPaperFormats.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/model/CFTCDDocument.h"
#include "print/ui/CCDPrintViewController.h"
#include "print/ui/PrintFlow.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kElements = 20;
constexpr int kObjects = 20;
// A built-in layout of ten labels.
const QString kTenLabels = QStringLiteral("Avery 5997 Video Tape Face Labels");

double peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);
}

void BM_PrintCommandToShownSheet(benchmark::State& state)
{
    CAEnvironment::setPaperFormatLookup(CCDPaperFormatLookup::getShared());
    const auto layout = CCDPaperFormats::getShared()->paperFormatByIdOrNil(kTenLabels);
    if (!layout || layout->labelCount() == 0) {
        state.SkipWithError("no ten-label layout");
        return;
    }
    const auto label = layout->labelAtIndex(0);
    const auto document = makeProjectDocument(kElements, kObjects);
    for (int i = 0; i < document->designElementsCount(); ++i) {
        CFTCDDocument* element = document->designByIndex(i);
        element->setDocumentType(documentType(label->labelType()));
        element->setDocumentSize(label->width(), label->height());
        element->setLayoutID(CDDString(kTenLabels));
    }
    QWidget window;
    window.resize(900, 700);
    window.show();
    for (auto _ : state) {
        CCDPrintViewController* sheet = PrintFlow::printShowingPrintPanel(*document, &window);
        QApplication::processEvents();
        benchmark::DoNotOptimize(sheet);
        state.PauseTiming();
        if (sheet)
            sheet->window()->done(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_PrintCommandToShownSheet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The sheet is a widget: this program runs on a QApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}
