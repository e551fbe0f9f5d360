#pragma once

#include "kernel/foundation/CDDString.h"

#include <optional>

// An address format as the address fields see it: the country code whose
// line spacing the fields take ("us", "ca", ...), none for a format
// without one.
class CAddressFormat {
public:
    CAddressFormat() = default;
    explicit CAddressFormat(const CDDString& countryCode)
        : mCountryCode(countryCode)
    {
    }

    // The format's country code; null when it has none.
    const CDDString* getCountryCode() const { return mCountryCode ? &*mCountryCode : nullptr; }

private:
    std::optional<CDDString> mCountryCode;
};
