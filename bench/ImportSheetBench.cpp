// The import sheets and the records view: one keystroke in the search
// field of a music sheet of 20,000 tracks (the filter and the rebuilt,
// redrawn table), and laying out 400 records in the Import pane's records
// view. The sheet is the tests' canned music library.
#include "import/CCDLaunchScriptController.h"
#include "import/DataFormatExpansion.h"
#include "import/ui/CCDDragTextImageView.h"
#include "import/ui/CCDImportRecordsTableView.h"
#include "import/ui/ImportSheetDelegate.h"
#include "import/ui/CannedMusicSheet.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

constexpr int kTracks = 20000;
constexpr int kRecords = 400;

struct IgnoringDelegate : ImportSheetDelegate {
    void directoryImportSheetDidEnd(QWidget*, int, CCDImportDialogController*) override {}
};

// Waits until the sheet has read its library.
void awaitImported(const CannedMusicSheet& sheet)
{
    while (!sheet.isImported() || CCDLaunchScriptController::sharedLaunchScriptController().isProgressLaunching()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// One keystroke: "Song 1" typed one letter at a time, then cleared, so
// every step filters the whole library and the table is drawn again.
void BM_FilterKeystroke20000Tracks(benchmark::State& state)
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    IgnoringDelegate delegate;
    CannedMusicSheet sheet(kTracks);
    sheet.beginSheetModalForWindow(&window, &delegate);
    awaitImported(sheet);
    QLineEdit* field = sheet.searchField();
    const QString typed = QStringLiteral("Song 1");
    int step = 0;
    for (auto _ : state) {
        const int k = step++ % (typed.size() + 1);
        const QString text = k == typed.size() ? QString() : typed.left(k + 1);
        field->setText(text);
        sheet.recordsTable()->viewport()->repaint();
        benchmark::DoNotOptimize(sheet.recordsTable()->records().count());
    }
    state.counters["shown"] = double(sheet.recordsTable()->records().count());
    sheet.btnOK();
}
BENCHMARK(BM_FilterKeystroke20000Tracks)->Unit(benchmark::kMillisecond);

// The records text of 400 tracks set into the view, laid out and drawn.
void BM_LayOut400Records(benchmark::State& state)
{
    QVariantList list;
    for (int i = 0; i < kRecords; ++i)
        list.append(CannedMusicSheet::track(i));
    const AttributedString text = DataFormatExpansion::formatList(list, QStringLiteral("#SA\t-\t#SN\t(#SD)"), QStringLiteral("\n"));
    CCDDragTextImageView view;
    view.resize(240, 320);
    view.show();
    for (auto _ : state) {
        view.setDataText(text, QStringLiteral("#SA\t-\t#SN\t(#SD)"), QStringLiteral("\n"));
        benchmark::DoNotOptimize(view.getContSizeY());
        view.repaint();
    }
    state.counters["lines"] = double(view.lineCount());
}
BENCHMARK(BM_LayOut400Records)->Unit(benchmark::kMillisecond);

} // namespace
