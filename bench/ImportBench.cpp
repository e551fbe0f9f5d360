// The import's hot paths: reading the tags of 2,000 MP3 files (the time
// and the peak memory of the process, resident set size in kilobytes) and
// expanding data formats over 400 records.
#include "import/AudioFixtures.h"
#include "import/AudioTagReader.h"
#include "import/DataFormatExpansion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMemory.h"

namespace {

constexpr int kMp3Files = 2000;
constexpr int kRecords = 400;

// A folder of tagged MP3 files: text frames, a cover and 20 kB of audio.
struct Mp3Folder {
    // Deletes the folder and its files when the struct is destroyed, so the paths are valid only
    // as long as the struct lives.
    QTemporaryDir dir;
    QStringList paths;

    Mp3Folder()
    {
        using namespace AudioFixtures;
        const QByteArray cover = pngBytes(64, 64);
        for (int i = 0; i < kMp3Files; ++i) {
            // Titles are all different, while artists repeat every 37 files and albums every 11;
            // the cover is the same picture in each file.
            const QByteArray frames = frame(3, "TIT2", textData(0, QStringLiteral("Track %1").arg(i)))
                + frame(3, "TPE1", textData(1, QStringLiteral("Artist %1").arg(i % 37)))
                + frame(3, "TALB", textData(0, QStringLiteral("Album %1").arg(i % 11)))
                + frame(3, "TRCK", textData(0, "3/12")) + frame(3, "TCON", textData(0, "(17)"))
                + frame(3, "APIC", apicData(cover));
            const QString path = dir.filePath(QStringLiteral("%1.mp3").arg(i));
            QFile file(path);
            // The last argument alternates between 100 for odd files and -1 for even ones, so the
            // set mixes two kinds of audio data. The file is closed at the end of each pass,
            // before anything reads it.
            if (file.open(QIODevice::WriteOnly))
                file.write(id3v2(3, frames) + mpegAudio("\xff\xfb\x90\x64", 20000, i % 2 ? 100 : -1));
            paths.append(path);
        }
    }
};

void ReadMp3Tags(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; being
    // static, the 2000 files are written only once.
    static const Mp3Folder folder;
    for (auto _ : state)
        for (const QString& path : folder.paths)
            benchmark::DoNotOptimize(getDataFromID3Tag(path));
    // One iteration reads the whole folder, so the reported time is for all files together.
    state.counters["files"] = kMp3Files;
    // A peak never falls again, so this also covers whatever the process did before, including
    // writing the files.
    state.counters["peak_rss_kB"] = peakKilobytes();
}
BENCHMARK(ReadMp3Tags)->Unit(benchmark::kMillisecond);

// Records as the expansion takes them, keyed by field name. Seconds are padded to two digits:
// record 65 is "Track 65" by "Artist 28" on "Album 10", lasting "3:05".
QVariantList tracks()
{
    QVariantList list;
    for (int i = 0; i < kRecords; ++i)
        list.append(QVariantMap { { "Name", QStringLiteral("Track %1").arg(i) },
            { "Artist", QStringLiteral("Artist %1").arg(i % 37) }, { "Album", QStringLiteral("Album %1").arg(i % 11) },
            { "Total Time", QStringLiteral("3:%1").arg(i % 60, 2, 10, QLatin1Char('0')) } });
    return list;
}

// The list is built outside the loop, so only the expansion of a numbered line with title and
// duration is timed.
void ExpandNumberedTitles(benchmark::State& state)
{
    const QVariantList list = tracks();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DataFormatExpansion::formatList(list, QStringLiteral("#NO.\t#SN\t(#SD)"), QStringLiteral("\n")));
}
BENCHMARK(ExpandNumberedTitles)->Unit(benchmark::kMillisecond);

// Artists cycle with 37 and albums with 11, so a pair would first repeat after 407 records: all
// 400 pairs differ, and neighbouring records never share an artist.
void ExpandGroupedArtistsAndAlbums(benchmark::State& state)
{
    const QVariantList list = tracks();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            DataFormatExpansion::formatList(list, QStringLiteral("#GP#SA - #SL"), QStringLiteral("\n")));
}
BENCHMARK(ExpandGroupedArtistsAndAlbums)->Unit(benchmark::kMillisecond);

} // namespace
