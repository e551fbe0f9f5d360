#include "PostScriptConverter.h"

#include "CAEnvironment.h"
#include "PrivateTempFolder.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>

#include <ghostscript/gserrors.h>
#include <ghostscript/iapi.h>

#include <vector>

namespace {

QElapsedTimer gClock;

// Swallows the interpreter's own output.
int GSDLLCALL quietOutput(void*, const char*, int length)
{
    return length;
}

int GSDLLCALL noInput(void*, char*, int)
{
    return 0;
}

// Called by the interpreter now and then; a negative answer stops it.
int GSDLLCALL pollTime(void*)
{
    return gClock.elapsed() > PostScriptConverter::timeLimitSeconds * 1000 ? -1 : 0;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

} // namespace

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

    void* instance = nullptr;
    int code = gsapi_new_instance(&instance, nullptr);
    if (code >= 0) {
        gsapi_set_stdio(instance, noInput, quietOutput, quietOutput);
        gsapi_set_poll(instance, pollTime);
        gsapi_set_arg_encoding(instance, GS_ARG_ENCODING_UTF8);
        gClock.start();
        code = gsapi_init_with_args(instance, int(args.size()), const_cast<char**>(args.data()));
        const int exitCode = gsapi_exit(instance);
        if (code == 0 || code == gs_error_Quit)
            code = exitCode;
        gsapi_delete_instance(instance);
    }

    QByteArray pdf;
    QFile result(output);
    if (code >= 0 && result.open(QIODevice::ReadOnly))
        pdf = result.readAll();
    result.close();
    QFile::remove(input);
    QFile::remove(output);
    if (pdf.isEmpty())
        qWarning().noquote() << QStringLiteral("EPS not converted to PDF (code %1)").arg(code);
    return pdf;
}
