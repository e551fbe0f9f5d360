#include "kernel/foundation/PostScriptConverter.h"

#include "kernel/foundation/CAEnvironment.h"
#include "kernel/foundation/PrivateTempFolder.h"
#include "platform/DynamicLibrary.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <ghostscript/gserrors.h>
#include <ghostscript/iapi.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int gTimeLimitSeconds = PostScriptConverter::timeLimitSeconds;

// Swallows the interpreter's own output.
int GSDLLCALL quietOutput(void*, const char*, int length)
{
    return length;
}

int GSDLLCALL noInput(void*, char*, int)
{
    return 0;
}

// The interpreter's entry points. The library (and the many it pulls in)
// is opened with the first conversion, not at the program's start.
struct Interpreter {
    decltype(&gsapi_new_instance) newInstance = nullptr;
    decltype(&gsapi_set_stdio) setStdio = nullptr;
    decltype(&gsapi_set_arg_encoding) setArgEncoding = nullptr;
    decltype(&gsapi_init_with_args) initWithArgs = nullptr;
    decltype(&gsapi_exit) exit = nullptr;
    decltype(&gsapi_delete_instance) deleteInstance = nullptr;

    bool isComplete() const
    {
        return newInstance && setStdio && setArgEncoding && initWithArgs && exit && deleteInstance;
    }

    // The entry points, resolved once; incomplete when the library is
    // missing.
    static const Interpreter& shared()
    {
        static const Interpreter interpreter = resolved();
        return interpreter;
    }

private:
    static Interpreter resolved()
    {
        static DynamicLibrary library({ QStringLiteral("libgs.so.10"), QStringLiteral("libgs.so") });
        Interpreter entry;
        entry.newInstance = library.function<decltype(entry.newInstance)>("gsapi_new_instance");
        entry.setStdio = library.function<decltype(entry.setStdio)>("gsapi_set_stdio");
        entry.setArgEncoding = library.function<decltype(entry.setArgEncoding)>("gsapi_set_arg_encoding");
        entry.initWithArgs = library.function<decltype(entry.initWithArgs)>("gsapi_init_with_args");
        entry.exit = library.function<decltype(entry.exit)>("gsapi_exit");
        entry.deleteInstance = library.function<decltype(entry.deleteInstance)>("gsapi_delete_instance");
        return entry;
    }
};

// One run of the interpreter over the arguments; its answer code.
int runInterpreter(const Interpreter& gs, std::vector<const char*>& args)
{
    void* instance = nullptr;
    int code = gs.newInstance(&instance, nullptr);
    if (code < 0)
        return code;
    gs.setStdio(instance, noInput, quietOutput, quietOutput);
    gs.setArgEncoding(instance, GS_ARG_ENCODING_UTF8);
    code = gs.initWithArgs(instance, int(args.size()), const_cast<char**>(args.data()));
    const int exitCode = gs.exit(instance);
    if (code == 0 || code == gs_error_Quit)
        code = exitCode;
    gs.deleteInstance(instance);
    return code;
}

// The library offers no way to stop a running program from outside (its
// poll callback is never called in this build), so the interpreter runs in
// a child process, which is killed when its time is up. True when the child
// finished in time and the interpreter succeeded.
bool runInterpreterInTime(std::vector<const char*>& args)
{
    // The library is opened here, before the fork: the child only runs it.
    const Interpreter& gs = Interpreter::shared();
    if (!gs.isComplete()) {
        qWarning().noquote() << "EPS not converted: the PostScript interpreter library is missing";
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(runInterpreter(gs, args) >= 0 ? 0 : 1);
    if (child < 0) {
        qWarning().noquote() << "EPS not converted: no process for the interpreter:" << std::strerror(errno);
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR)
            return false;
        if (clock.elapsed() > qint64(gTimeLimitSeconds) * 1000) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            qWarning().noquote() << QStringLiteral("EPS conversion stopped after %1 seconds").arg(gTimeLimitSeconds);
            return false;
        }
        ::usleep(10000);
    }
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

void PostScriptConverter::setTimeLimitSeconds(int seconds)
{
    gTimeLimitSeconds = seconds > 0 ? seconds : timeLimitSeconds;
}

bool PostScriptConverter::looksLikePostScript(const QByteArray& data)
{
    static const QByteArray dosEps("\xC5\xD0\xD3\xC6", 4);
    return data.startsWith("%!") || data.startsWith(dosEps);
}

QByteArray PostScriptConverter::convertToPdf(const QByteArray& postScript)
{
    if (postScript.isEmpty() || !PrivateTempFolder::ensure(CAEnvironment::tempPath()))
        return {};
    const QString base = CAEnvironment::tempPath() + QLatin1Char('/') + CAEnvironment::tempFileGUID();
    const QString input = base + QStringLiteral(".eps");
    const QString output = base + QStringLiteral(".pdf");
    if (!writeFile(input, postScript)) {
        qWarning().noquote() << "EPS not converted: cannot write" << input;
        return {};
    }

    const QByteArray outputArg = "-sOutputFile=" + QFile::encodeName(output);
    const QByteArray inputArg = QFile::encodeName(input);
    std::vector<const char*> args = { "tessaline", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dQUIET", "-dEPSCrop",
        "-sDEVICE=pdfwrite", outputArg.constData(), "-f", inputArg.constData() };
    const bool converted = runInterpreterInTime(args);

    QByteArray pdf;
    QFile result(output);
    if (converted && result.open(QIODevice::ReadOnly))
        pdf = result.readAll();
    result.close();
    QFile::remove(input);
    QFile::remove(output);
    if (pdf.isEmpty())
        qWarning().noquote() << "EPS not converted to PDF";
    return pdf;
}
