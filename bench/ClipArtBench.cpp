// The shipped clip-art library (made by scripts/build-clipart, `make
// clipart`): showing the "Computer" category (1,968 pictures) in the
// clip-art browser, its file read the first time and from the cache after,
// with the first screen drawn; and full-text searches over the shipped
// index, the queries alone and the search filling the catalog. The library
// is the one of a build-tree run, or the folder in TL_CLIPART_LIBRARY.
#include "catalog/CCSwishIndexer.h"
#include "catalog/ui/CCDPictBrowserView.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "catalog/ui/CCSearchField.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/UserDefaults.h"
#include "widgets/CCScrollViewWithText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

// Looked up by its exact title in the category popup, so it must match the library's own spelling.
const QString kCategory = QStringLiteral("Computer");

// Chooses the library, the environment variable going before the build tree, and checks that its
// index exists. On false the state already carries the error, and the caller must return without
// entering its loop.
bool useShippedLibrary(benchmark::State& state)
{
    QString library = qEnvironmentVariable("TL_CLIPART_LIBRARY");
    if (library.isEmpty())
        library = QDir(QStringLiteral(TL_SOURCE_ROOT)).filePath(QStringLiteral("build/run/share/tessaline/content"));
    // Has to come before the check below, which asks for the index path of the library just set.
    UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), library);
    if (!QFileInfo::exists(CAEnvironment::clipArtIndexPath())) {
        state.SkipWithError("the shipped clip-art library is missing: run `make clipart`");
        return false;
    }
    return true;
}

int itemOf(CCDPictBrowserView& view, const QString& title)
{
    // Gives -1 when the popup has no such title.
    return view.categoryPopupButton()->findText(title);
}

// Picks the item, runs the popup's action by an explicit call and paints the view at once, so that
// the time measured includes the drawing.
void show(CCDPictBrowserView& view, int item)
{
    view.categoryPopupButton()->setCurrentIndex(item);
    view.categoryPopup();
    view.grab();
}

void BM_ShowComputerFirstTime(benchmark::State& state)
{
    if (!useShippedLibrary(state))
        return;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new browser view for each pass, made and searched for the category off the clock, so
        // the timed part meets the category as a view does that has not shown it yet.
        auto view = std::make_unique<CCDPictBrowserView>();
        view->resize(260, 600);
        const int item = itemOf(*view, kCategory);
        state.ResumeTiming();
        show(*view, item);
        // Taken while the view still exists, since the reset below destroys it.
        count = view->pictCatalog()->imagesCount();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["pictures"] = count;
}
BENCHMARK(BM_ShowComputerFirstTime)->Unit(benchmark::kMillisecond);

void BM_ShowComputerCached(benchmark::State& state)
{
    if (!useShippedLibrary(state))
        return;
    CCDPictBrowserView view;
    view.resize(260, 600);
    const int computer = itemOf(view, kCategory);
    // One showing ahead of the loop reads the category's file, so the timed ones find it in the
    // cache.
    show(view, computer);
    for (auto _ : state)
        show(view, computer);
    state.counters["pictures"] = view.pictCatalog()->imagesCount();
}
BENCHMARK(BM_ShowComputerCached)->Unit(benchmark::kMillisecond);

void BM_FullTextQueries(benchmark::State& state)
{
    if (!useShippedLibrary(state))
        return;
    // The index is opened once, outside the loop: only the queries are timed. A null indexer means
    // that the file exists but could not be opened.
    const auto indexer = CCSwishIndexer::initWithIndex(CAEnvironment::clipArtIndexPath());
    if (!indexer) {
        state.SkipWithError("the index does not open");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state)
        found = indexer->pathsForKeywords(QStringLiteral("red car")).size();
    // Shows that the query matched something; a time measured with zero hits would say little.
    state.counters["found"] = double(found);
}
BENCHMARK(BM_FullTextQueries)->Unit(benchmark::kMillisecond);

void BM_FullTextSearchShown(benchmark::State& state)
{
    if (!useShippedLibrary(state))
        return;
    CCDPictBrowserView view;
    view.resize(260, 600);
    // The words are set once and the same search is repeated in one view, each pass filling the
    // catalog again and drawing it.
    view.searchField()->setText(QStringLiteral("flag"));
    for (auto _ : state) {
        view.searchText(view.searchField());
        view.grab();
    }
    // The catalog's size after the last search, to be read beside the time, which includes filling
    // it.
    state.counters["pictures"] = view.pictCatalog()->imagesCount();
}
BENCHMARK(BM_FullTextSearchShown)->Unit(benchmark::kMillisecond);

} // namespace
