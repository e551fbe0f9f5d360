/*
 * Prepares the process for fuzzing and aborts it when a checked property fails, which the fuzzer
 * sees as a crash.
 */
#include "FuzzSupport.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

} // namespace

void prepareFuzzing()
{
    static QGuiApplication* app = nullptr;
    if (app)
        return;
    // Must be set before the application is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they must last as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    app = new QGuiApplication(argc, argv);
    qInstallMessageHandler(quiet);
}

void fuzzCheck(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "Fuzz property broken: %s\n", what);
        std::abort();
    }
}
