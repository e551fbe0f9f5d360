// The one entry point of every benchmark program: headless unless a
// platform is named, with settings kept in a folder of the run's own so a
// benchmark never touches the user's preferences.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

// A benchmark program that drives widgets defines this to make a
// QApplication; all others run on a QGuiApplication.
QGuiApplication* tlMakeBenchApplication(int& argc, char** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    const std::unique_ptr<QGuiApplication> app(
        tlMakeBenchApplication ? tlMakeBenchApplication(argc, argv) : new QGuiApplication(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
