// The picture catalog: filling a 2,000-item clip-art category and drawing
// its first screen, scrolling through it, and the memory held after 20
// fills of user folders (custom thumbnails, kept in the 64-MiB cache) and
// 50 pages of web results served on 127.0.0.1.
#include "BenchMemory.h"
#include "catalog/CCGoogleSearch.h"
#include "catalog/CatalogPictureCache.h"
#include "catalog/ui/CCDPictCatalog.h"
#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PictureTestImages.h"
#include "kernel/foundation/UserDefaults.h"
#include "support/PictureServer.h"
#include "widgets/CCScrollViewWithText.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// Needs external linkage to take the place of BenchMain.cpp's weak declaration, so it stays
// outside the unnamed namespace below.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    return new QApplication(argc, argv);
}

namespace {

constexpr int kCategoryItems = 2000;
// 20 folders of 60 photos give 1,200 thumbnails for the cache to take in or drop.
constexpr int kFolderFills = 20;
constexpr int kFolderPictures = 60;
// 50 pages of 20 make 1,000 results, the number the "results" counter shows when each page arrives
// whole.
constexpr int kResultPages = 50;
constexpr int kResultsPerPage = 20;

QByteArray encoded(int width, int height, const QColor& colour, const char* format)
{
    return PictureTestImages::encoded(PictureTestImages::solid(width, height, colour), format);
}

void write(const QString& path, const QByteArray& bytes)
{
    // The parent folders are made first; mkpath also succeeds when they are there already, so
    // callers need not prepare any.
    QDir().mkpath(QFileInfo(path).path());
    PictureTestImages::writeFile(path, bytes);
}

// A content library of its own: a clip-art category with thumbnails, and
// user folders of photos.
struct Library {
    Library()
    {
        // Set before clipArtPath is asked for below, so that the pictures go into this temporary
        // folder and not into a real library.
        UserDefaults::setObject(QStringLiteral("FTSharedContentLibraryPath"), dir.path());
        const QByteArray art = encoded(400, 300, Qt::darkCyan, "png");
        const QByteArray thumbnail = encoded(64, 48, Qt::cyan, "jpg");
        for (int i = 0; i < kCategoryItems; ++i) {
            const QString name = QStringLiteral("art%1.png").arg(i);
            write(QDir(CAEnvironment::clipArtPath()).filePath(name), art);
            // A thumbnail shares its picture's base name but is always a JPEG: art7.png goes with
            // ThumbImages/art7.jpg.
            write(QDir(dir.filePath(QStringLiteral("ClipArt/ThumbImages"))).filePath(QStringLiteral("art%1.jpg").arg(i)), thumbnail);
            category.push_back({ name, QStringLiteral("Art %1").arg(i), nullptr });
        }
        const QByteArray photo = encoded(800, 600, Qt::darkYellow, "jpg");
        // Each folder holds the same 60 file names, which lets the one list in photos describe any
        // of them; only the folder path passed to changeBySearch differs.
        for (int f = 0; f < kFolderFills; ++f) {
            folders << dir.filePath(QStringLiteral("Folder%1").arg(f));
            for (int i = 0; i < kFolderPictures; ++i)
                write(QDir(folders.last()).filePath(QStringLiteral("photo%1.jpg").arg(i)), photo);
        }
        for (int i = 0; i < kFolderPictures; ++i)
            photos.push_back({ QStringLiteral("photo%1.jpg").arg(i), QString(), nullptr });
    }
    // Removes the folder with all its files when the library is destroyed, at the end of the
    // program.
    QTemporaryDir dir;
    std::vector<CatalogItemDescriptor> category;
    std::vector<CatalogItemDescriptor> photos;
    QStringList folders;
};

// The files are written on the first call only and then shared. The benchmarks call this before
// their loops, which keeps the writing out of the times.
Library& library()
{
    static Library made;
    return made;
}

struct ShownCatalog {
    ShownCatalog()
    {
        catalog = new CCDPictCatalog;
        catalog->attachToScrollView(&view);
        view.resize(250, 600);
    }
    // Grabbing the viewport paints just the part scrolled into view, at once and without waiting
    // for a paint event.
    void draw() { view.viewport()->grab(); }
    CCScrollViewWithText view;
    CCDPictCatalog* catalog;
};

void BM_FillAndFirstPaint(benchmark::State& state)
{
    Library& lib = library();
    for (auto _ : state) {
        // A new catalog for each pass, so no cells are left from the one before; making and
        // destroying it are part of the time.
        ShownCatalog shown;
        shown.catalog->changeBySearch(lib.category, CAEnvironment::clipArtPath());
        shown.draw();
        benchmark::DoNotOptimize(shown.catalog->cellAtIndex(0)->image());
    }
    state.counters["items"] = kCategoryItems;
}
BENCHMARK(BM_FillAndFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollThroughCategory(benchmark::State& state)
{
    Library& lib = library();
    ShownCatalog shown;
    shown.catalog->changeBySearch(lib.category, CAEnvironment::clipArtPath());
    QScrollBar* bar = shown.view.verticalScrollBar();
    int screens = 0;
    for (auto _ : state) {
        // Moves on by one viewport height at a time: with a maximum of 1500 and a height of 600 it
        // draws at 0, 600 and 1200.
        for (int value = 0; value <= bar->maximum(); value += shown.view.viewport()->height()) {
            bar->setValue(value);
            shown.draw();
            ++screens;
        }
        state.PauseTiming();
        // The way back to the top is not timed; the next pass needs to start there.
        bar->setValue(0);
        state.ResumeTiming();
    }
    // As a rate the count is divided by the time, so this reads as screens per second and not as a
    // total.
    state.counters["screens"] = benchmark::Counter(screens, benchmark::Counter::kIsRate);
}
// Both passes use the same catalog, so the second scrolls over cells that have been drawn before.
BENCHMARK(BM_ScrollThroughCategory)->Unit(benchmark::kMillisecond)->Iterations(2);

// Builds the text of one results page. Numbers run on across pages while sizes vary by position
// and page: item 4 of page 3 is result 64, with a picture of 104 by 83. Heights repeat every seven
// pages.
QByteArray resultsPage(const PictureServer& server, int page)
{
    QByteArray text;
    for (int i = 0; i < kResultsPerPage; ++i) {
        const QByteArray n = QByteArray::number(page * kResultsPerPage + i);
        text += "imgurl=http://pictures.example/r" + n + ".jpg&imgrefurl=http://site.example/" + n + "&<img src="
            + server.url(QStringLiteral("/img/%1x%2.png").arg(100 + i).arg(80 + page % 7)).toLatin1() + " >\n";
    }
    return text;
}

void BM_MemoryAfterFolderFillsAndResultPages(benchmark::State& state)
{
    Library& lib = library();
    PictureServer server;
    // Points the search at the local server; it must be set before the first search and is removed
    // at the end, so that it does not outlive the server.
    UserDefaults::setObject(CCGoogleSearch::hostSettingKey, server.url(QString()));
    for (auto _ : state) {
        ShownCatalog shown;
        for (const QString& folder : lib.folders) {
            shown.catalog->changeBySearch(lib.photos, folder);
            // Every cell drawn: a custom thumbnail each.
            shown.catalog->grab();
        }
        CCGoogleSearch search;
        int added = 0;
        bool ended = false;
        search.setClearAction([&](CCGoogleSearch* s) { shown.catalog->prepareMatrixWithSender(s); });
        search.setAddAction([&](CCGoogleSearch* s, CCGoogleSearchItem* item) {
            shown.catalog->DynamicAddImage(s, item);
            // The count runs on over all pages, so a page is complete at 20, 40, 60 and so on. The
            // stop action ends the wait as well, whichever comes first.
            if (++added % kResultsPerPage == 0)
                ended = true;
        });
        search.setStopAction([&](CCGoogleSearch*) { ended = true; });
        for (int page = 0; page < kResultPages; ++page) {
            // The reply is queued before the search that asks for it, and ended is cleared before
            // the search starts, so that an action firing early is not lost.
            server.addPage(QStringLiteral("/images"), resultsPage(server, page));
            ended = false;
            search.searchWithString(QStringLiteral("page %1").arg(page));
            QElapsedTimer clock;
            clock.start();
            // The replies arrive through the event loop, which has to be run by hand here. The
            // ten-second limit keeps a missing answer from hanging the program; the results
            // counter then falls short of 1,000.
            while (!ended && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            shown.draw();
        }
        state.counters["results"] = added;
    }
    // Read after the loop, when the catalogs are gone, so this is what the shared cache holds by
    // itself.
    const double cacheMiB = double(CatalogPictureCache::shared().bytesHeld()) / (1024.0 * 1024.0);
    state.counters["cache_MiB"] = cacheMiB;
    state.counters["cache_pictures"] = CatalogPictureCache::shared().count();
    // The peak is that of the whole process and never falls: benchmarks run earlier in the same
    // program count in it.
    state.counters["peak_MiB"] = peakKilobytes() / 1024.0;
    // Turns the cache's limit into a failure of the benchmark, so that a breach is reported as an
    // error and not just as a larger counter.
    if (CatalogPictureCache::shared().bytesHeld() > CatalogPictureCache::defaultMaximumBytes)
        state.SkipWithError("the catalog cache holds more than its 64-MiB limit");
    UserDefaults::removeObject(CCGoogleSearch::hostSettingKey);
}
BENCHMARK(BM_MemoryAfterFolderFillsAndResultPages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
