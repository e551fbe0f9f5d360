#pragma once

// The pause of a LightScribe burn raised for a scope, so that every exit
// of the scope lowers it again.

#include "print/PauseFlag.h"

class PauseScope {
public:
    explicit PauseScope(PauseFlag& flag)
        : mFlag(flag)
    {
        mFlag.raise();
    }
    ~PauseScope() { mFlag.lower(); }
    PauseScope(const PauseScope&) = delete;
    PauseScope& operator=(const PauseScope&) = delete;

private:
    PauseFlag& mFlag;
};
