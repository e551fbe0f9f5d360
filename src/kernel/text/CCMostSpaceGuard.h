#pragma once

#include <vector>

class CDDWrappingPath;

// Holds the most-space outlines that one line fit resolves to a side and
// sets them back to most space when replaced and when it goes out of scope,
// so no way out of the fit leaves a shared outline resolved.
class CCMostSpaceGuard {
public:
    CCMostSpaceGuard() = default;
    ~CCMostSpaceGuard();
    CCMostSpaceGuard(const CCMostSpaceGuard&) = delete;
    CCMostSpaceGuard& operator=(const CCMostSpaceGuard&) = delete;

    // Restores the outlines held so far and holds these instead.
    void reset(std::vector<CDDWrappingPath*> paths);
    // Sets the held outlines back to most space now (they stay held).
    void restore();
    const std::vector<CDDWrappingPath*>& paths() const;

private:
    std::vector<CDDWrappingPath*> mPaths;
};
