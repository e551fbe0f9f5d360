#pragma once

#include <sys/resource.h>

// The peak memory of the benchmark process so far: its largest resident set
// size, in kilobytes.
inline double peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss);
}
