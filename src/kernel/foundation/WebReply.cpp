// Opens the web module on the first download and sends the GET through it.
#include "kernel/foundation/WebReply.h"

#include "platform/DynamicLibrary.h"

std::unique_ptr<WebReply> WebReply::get(
    const QUrl& url, int timeoutMilliseconds, int maximumRedirects, Events events)
{
    static DynamicLibrary module(
        DynamicLibrary::programModuleFiles(QStringLiteral(TL_WEB_MODULE), QStringLiteral("libtessaline-web.so")));
    static const auto send = module.function<TlWebGet>(tlWebGetSymbol);
    if (!send)
        return nullptr;
    return std::unique_ptr<WebReply>(send(url, timeoutMilliseconds, maximumRedirects, std::move(events)));
}
