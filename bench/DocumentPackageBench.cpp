// Saving a project of 45 design elements with 100 shapes each as a document
// package and opening it again, with the time of each and the peak memory
// of the process (resident set size, in kilobytes).
#include "document/AppTestProject.h"
#include "document/CCDDocument.h"

#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kElements = 45;
constexpr int kObjects = 100;

double peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);
}

void BM_SaveProjectPackage(benchmark::State& state)
{
    QTemporaryDir dir;
    auto document = makeProjectDocument(kElements, kObjects);
    const QString path = dir.filePath(QStringLiteral("Bench.tldoc"));
    for (auto _ : state) {
        QString error;
        if (!document->writeToPath(path, false, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_SaveProjectPackage)->Unit(benchmark::kMillisecond);

void BM_OpenProjectPackage(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.tldoc"));
    makeProjectDocument(kElements, kObjects)->writeToPath(path, false, nullptr);
    for (auto _ : state) {
        CCDDocument document;
        if (!document.readFromPath(path, nullptr) || document.designElementsCount() != kElements)
            state.SkipWithError("the package did not read back");
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_OpenProjectPackage)->Unit(benchmark::kMillisecond);

} // namespace
