#pragma once

// The error a LightScribe wrapper raises when the host library answers a
// status other than 1; it carries that status.

#include "print/LightScribeTypes.h"

namespace LightScribe {

class LSException {
public:
    explicit LSException(LSError status)
        : mStatus(status)
    {
    }
    LSError status() const { return mStatus; }

private:
    LSError mStatus;
};

// Raises LSException unless the status is 1.
inline void check(LSError status)
{
    if (status != statusOk)
        throw LSException(status);
}

} // namespace LightScribe
