// The program's start as a whole process: from starting `tessaline` to its
// first drawn document window (`--quit-after-first-paint`), the first start
// and a start with the settings a first start left, beside an empty Qt
// Widgets window started and ended the same way, and beside a plain Qt main
// window (a menu bar, a tool bar, one line of text) drawn and ended the
// same way: what Qt itself takes for the least a document window shows. Wall time of the
// process from its start to its end; its processor time, peak memory and
// the shared libraries it loaded, as counters. The program starts without
// its new-document assistant (bench_assistant measures that). Runs on the
// platform the environment names (offscreen by default; under xvfb-run for
// a real display).
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakKilobytes = 0;
    // Processor time, user and system, of the process.
    double cpuSeconds = 0;
};

constexpr const char* kQuitAfterFirstPaint = "--quit-after-first-paint";
constexpr const char* kPlainMainWindow = "--plain-main-window";

// Starts the program with its one option (none when null) and waits for
// its end; its standard error goes to errorFile when one is named.
Run runToFirstPaint(const char* program, const char* option, const char* errorFile = nullptr)
{
    std::string path = program;
    std::string argument = option ? option : "";
    char* argv[] = { path.data(), option ? argument.data() : nullptr, nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (errorFile)
        posix_spawn_file_actions_addopen(&actions, 2, errorFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = double(usage.ru_maxrss);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The shared objects one start loads (linked or opened later), as the
// dynamic linker reports them: one link map for each.
double librariesLoaded(const char* program, const char* option)
{
    QTemporaryDir folder;
    const QByteArray log = QFile::encodeName(folder.filePath(QStringLiteral("linker.log")));
    qputenv("LD_DEBUG", "files");
    runToFirstPaint(program, option, log.constData());
    qunsetenv("LD_DEBUG");
    QFile file(QString::fromLocal8Bit(log));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return double(file.readAll().count("generating link map"));
}

// The program's settings in the run's own settings folder: the first
// window is the document's, with no new-document assistant before it, and
// the panels as a first start shows them.
bool startWithoutAssistant();

// Each run starts from the same settings (`prepare`, outside the timing):
// a run stores what it ends with, and an older build stored the inspector
// as closed after every run.
void measure(benchmark::State& state, const char* program, const char* option, bool (*prepare)() = nullptr)
{
    double peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        if (prepare && !prepare()) {
            state.SkipWithError("the program's settings cannot be written");
            return;
        }
        const Run run = runToFirstPaint(program, option);
        if (!run.ok) {
            state.SkipWithError("the program did not end after its first drawn window");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKilobytes);
        cpu += run.cpuSeconds;
    }
    state.counters["peak_MiB"] = peak / 1024;
    // On a loaded machine the processor time of the process varies less
    // than its wall time.
    state.counters["process_cpu_ms"] = 1000 * cpu / double(state.iterations());
    if (prepare)
        prepare();
    state.counters["libraries"] = librariesLoaded(program, option);
}

QString settingsPath()
{
    const QString folder = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (folder.isEmpty() || !QDir().mkpath(folder + QStringLiteral("/Quorvane Software")))
        return {};
    return folder + QStringLiteral("/Quorvane Software/Tessaline.conf");
}

bool writeSettings(const QByteArray& contents)
{
    const QString path = settingsPath();
    QFile settings(path);
    return !path.isEmpty() && settings.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && settings.write(contents) == contents.size();
}

bool startWithoutAssistant()
{
    return writeSettings("[General]\nFTAssistantStart=false\n");
}

// TL_START_PROGRAM names another build of the program to set beside
// (an older one, say).
const char* measuredProgram()
{
    static const QByteArray other = qgetenv("TL_START_PROGRAM");
    return other.isEmpty() ? TL_TESSALINE : other.constData();
}

// A first start: the settings hold only the assistant's switch, so the
// run stores its windows' frames and the side panel's choices.
void BM_StartToFirstDrawnWindow(benchmark::State& state)
{
    if (!startWithoutAssistant()) {
        state.SkipWithError("the program's settings cannot be written");
        return;
    }
    measure(state, measuredProgram(), kQuitAfterFirstPaint, &startWithoutAssistant);
}
BENCHMARK(BM_StartToFirstDrawnWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The settings as a first start left them: what most starts find.
QByteArray& settingsOfAnEarlierRun()
{
    static QByteArray contents;
    return contents;
}

bool startAsAfterAnEarlierRun()
{
    return writeSettings(settingsOfAnEarlierRun());
}

void BM_StartAgainToFirstDrawnWindow(benchmark::State& state)
{
    if (!startWithoutAssistant() || !runToFirstPaint(measuredProgram(), kQuitAfterFirstPaint).ok) {
        state.SkipWithError("the program's first start did not end after its first drawn window");
        return;
    }
    QFile settings(settingsPath());
    if (!settings.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the program's settings cannot be read");
        return;
    }
    settingsOfAnEarlierRun() = settings.readAll();
    measure(state, measuredProgram(), kQuitAfterFirstPaint, &startAsAfterAnEarlierRun);
}
BENCHMARK(BM_StartAgainToFirstDrawnWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EmptyQtWindow(benchmark::State& state)
{
    measure(state, TL_EMPTY_WINDOW, nullptr);
}
BENCHMARK(BM_EmptyQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor under any document window: Qt's own menu bar, tool bar and
// first text, with nothing of the program's.
void BM_PlainQtMainWindow(benchmark::State& state)
{
    measure(state, TL_EMPTY_WINDOW, kPlainMainWindow);
}
BENCHMARK(BM_PlainQtMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
