// Saving a project of 45 design elements with 100 shapes each as a document
// package and opening it again, with the time of each and the peak memory
// of the process (resident set size, in kilobytes); and opening a flat file
// of about 200 MB whose pictures are stored inline. The files opened are
// written by a fresh run of this program.
#include "document/AppTestProject.h"
#include "document/CCDDocument.h"
#include "kernel/foundation/PictureImage.h"
#include "kernel/foundation/PropertyListIO.h"
#include "kernel/model/CFTCDDocument.h"
#include "kernel/model/CFTPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMemory.h"

#include <cstdio>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kElements = 45;
constexpr int kObjects = 100;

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
    // TL_BENCH_KEEP_ARCHIVE names a file that gets a copy of the saved
    // "doc.thread", for setting other property-list readers and writers
    // beside (bench/plistlib-yardstick.py).
    const QString keep = qEnvironmentVariable("TL_BENCH_KEEP_ARCHIVE");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path + QStringLiteral("/doc.thread"), keep);
    }
}
BENCHMARK(BM_SaveProjectPackage)->Unit(benchmark::kMillisecond);

// What a fresh run of this program writes when TL_BENCH_WRITE names it
// ("project:<path>" or "flat:<path>").
constexpr char kWriteVariable[] = "TL_BENCH_WRITE";

// Runs this program afresh to write the file, so that what making and
// saving it takes is not counted in the peak of the opening. Not a fork:
// a child forked from a process whose painter has started its worker
// threads (any save's previews) waits forever on threads it does not have.
bool writeInFreshProcess(const char* what, const QString& path)
{
    QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::string noBenchmark = "--benchmark_filter=^$";
    char* arguments[] = { self.data(), noBenchmark.data(), nullptr };
    QByteArray order = QByteArray(kWriteVariable) + '=' + what + ':' + QFile::encodeName(path);
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        environment.push_back(*e);
    environment.push_back(order.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.constData(), nullptr, nullptr, arguments, environment.data()) != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeProjectPackage(const QString& path)
{
    return writeInFreshProcess("project", path);
}

void BM_OpenProjectPackage(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.tldoc"));
    if (!writeProjectPackage(path)) {
        state.SkipWithError("the package could not be made");
        return;
    }
    state.counters["peak_rss_before_kB"] = peakKilobytes();
    // The first opening of the process also sets up what every later one
    // shares (formats, fonts): left out of the timing, kept in the peak.
    {
        CCDDocument first;
        first.readFromPath(path, nullptr);
    }
    for (auto _ : state) {
        CCDDocument document;
        if (!document.readFromPath(path, nullptr) || document.designElementsCount() != kElements)
            state.SkipWithError("the package did not read back");
    }
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_OpenProjectPackage)->Unit(benchmark::kMillisecond);

constexpr qint64 kFlatFileBytes = qint64(200) * 1000 * 1000;

// The array of the stored archive that holds the component dictionary with
// an inline picture.
ArchiveArrayRef arrayHoldingPicture(const ArchiveValue& value, const ArchiveArrayRef& parent = nullptr)
{
    if (const ArchiveDictionaryRef d = value.toDictionary()) {
        if (parent && d->count(QStringLiteral("Picture")) && d->at(QStringLiteral("Picture")).isData())
            return parent;
        for (const auto& [key, inner] : *d)
            if (ArchiveArrayRef found = arrayHoldingPicture(inner))
                return found;
    } else if (const ArchiveArrayRef a = value.toArray()) {
        for (const ArchiveValue& inner : *a)
            if (ArchiveArrayRef found = arrayHoldingPicture(inner, a))
                return found;
    }
    return nullptr;
}

// Writes a flat file of about kFlatFileBytes: one design element with as
// many copies of a 1-megapixel picture of noise (stored inline) as it
// takes.
bool writeLargeFlatFileHere(const QString& path)
{
    QImage noise(512, 512, QImage::Format_ARGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < noise.height(); ++y)
        random->fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
    CCDDocument document;
    auto* picture = new CFTPicture();
    picture->SetObjectData(PictureImage::fromBitmap(noise).get());
    picture->SetOrigin(10, 10);
    picture->SetSize(40, 40);
    document.designByIndex(0)->AddObject(picture, 0, false, false, 0, nullptr);
    const QByteArray one = document.documentDataForComponents(nullptr);
    ArchiveDictionaryRef root = archiveFromPropertyList(one);
    const ArchiveArrayRef list = root ? arrayHoldingPicture(ArchiveValue::dictionary(root)) : nullptr;
    if (!list || list->empty())
        return false;
    const ArchiveValue component = list->front();
    const qint64 copies = std::max<qint64>(1, kFlatFileBytes / one.size());
    for (qint64 i = 1; i < copies; ++i)
        list->push_back(component);
    QFile file(path);
    const QByteArray data = xmlPropertyListFromArchive(*root);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The same in a fresh run, so that what it takes is not counted in the
// peak of the reading.
bool writeLargeFlatFile(const QString& path)
{
    return writeInFreshProcess("flat", path);
}

void BM_OpenLargeFlatFileWithInlinePictures(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.tldoc"));
    if (!writeLargeFlatFile(path)) {
        state.SkipWithError("the flat file could not be made");
        return;
    }
    const double before = peakKilobytes();
    for (auto _ : state) {
        CCDDocument document;
        if (!document.readFromPath(path, nullptr))
            state.SkipWithError("the flat file did not read back");
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["peak_rss_before_kB"] = before;
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(BM_OpenLargeFlatFileWithInlinePictures)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The application of every run; a run told by TL_BENCH_WRITE writes its
// file and ends there.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv)
{
    auto* app = new QGuiApplication(argc, argv);
    const QByteArray order = qgetenv(kWriteVariable);
    if (order.isEmpty())
        return app;
    const qsizetype colon = order.indexOf(':');
    const QByteArray what = order.left(colon);
    const QString path = QFile::decodeName(order.mid(colon + 1));
    bool written = false;
    if (colon > 0 && what == "project")
        written = makeProjectDocument(kElements, kObjects)->writeToPath(path, false, nullptr);
    else if (colon > 0 && what == "flat")
        written = writeLargeFlatFileHere(path);
    std::fflush(nullptr);
    _exit(written ? 0 : 1);
}
