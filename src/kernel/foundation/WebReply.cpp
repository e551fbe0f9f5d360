// Opens the web module on the first download and sends the GET through it.
#include "kernel/foundation/WebReply.h"

#include "platform/DynamicLibrary.h"

#include <QCoreApplication>

namespace {

// The module of this build first, then the one beside an installed
// program.
QStringList moduleFiles()
{
    QStringList files { QStringLiteral(TL_WEB_MODULE) };
    if (QCoreApplication::instance())
        files << QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tessaline/libtessaline-web.so");
    return files;
}

} // namespace

std::unique_ptr<WebReply> WebReply::get(
    const QUrl& url, int timeoutMilliseconds, int maximumRedirects, Events events)
{
    static DynamicLibrary module(moduleFiles());
    static const auto send = module.function<TlWebGet>(tlWebGetSymbol);
    if (!send)
        return nullptr;
    return std::unique_ptr<WebReply>(send(url, timeoutMilliseconds, maximumRedirects, std::move(events)));
}
