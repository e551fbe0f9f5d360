// The shared live-link service.
#include "platform/LiveLinkService.h"

#include "platform/ExchangeFileLiveLinkService.h"

namespace {

// Returns a reference so that setShared can assign through it; null means that no service is
// installed.
LiveLinkService*& installed()
{
    static LiveLinkService* service = nullptr;
    return service;
}

} // namespace

LiveLinkService::~LiveLinkService() = default;

LiveLinkService& LiveLinkService::shared()
{
    if (LiveLinkService* service = installed())
        return *service;
    // Built only when first needed, with exchange folders in the system's temporary location.
    static ExchangeFileLiveLinkService exchange;
    return exchange;
}

void LiveLinkService::setShared(LiveLinkService* service)
{
    installed() = service;
}
