// Grey conversion, geometry, gradation patterns and de-interleave.
#include "print/LabelflashImageConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr double minimumRadius = 22.0;
constexpr double maximumRadius = 59.0;
constexpr double dataStartRadiusSquared = 576.0;
constexpr double dvdTrackPitch = 0.74;
constexpr double sectorLength = 5.1584;
constexpr double firstDataSector = 196608.0;
// 75 sectors a second × 98 frames × 60 seconds.
constexpr double framesPerMinuteAtSingleSpeed = 441000.0;

using Pattern24 = std::array<uint8_t, 24>;
using Pattern12 = std::array<uint8_t, 12>;

// Marks the bytes first to last, both included, and leaves spaces elsewhere. A last below first,
// as in (0, -1), gives all spaces; both ends must otherwise lie within the pattern.
template <size_t N>
std::array<uint8_t, N> run(int first, int last)
{
    std::array<uint8_t, N> pattern;
    pattern.fill(LabelflashSector::spaceByte);
    for (int i = first; i <= last; ++i)
        pattern[size_t(i)] = LabelflashSector::markByte;
    return pattern;
}

const std::array<Pattern24, 25>& evenTable()
{
    static const auto table = [] {
        std::array<Pattern24, 25> t;
        t[0] = run<24>(0, -1);
        // Level g marks g bytes around byte 12, growing to the left first: 1 marks 12, 2 marks 11
        // to 12, 3 marks 11 to 13, and 24 marks 0 to 23.
        for (int g = 1; g <= 24; ++g)
            t[size_t(g)] = run<24>(12 - g / 2, 12 + (g - 1) / 2);
        return t;
    }();
    return table;
}

const std::array<Pattern24, 31>& nonEvenTable()
{
    static const auto table = [] {
        // First and last marked byte of each level. The mark count does not rise steadily with the
        // level: level 4 marks four bytes and level 5 one, so no formula like that of the even
        // table fits.
        static const int runs[31][2] = { { 0, -1 }, { 12, 12 }, { 12, 13 }, { 12, 14 }, { 12, 15 }, { 11, 11 },
            { 10, 11 }, { 10, 12 }, { 10, 13 }, { 9, 13 }, { 9, 14 }, { 8, 14 }, { 8, 15 }, { 7, 15 }, { 7, 16 },
            { 6, 16 }, { 6, 17 }, { 5, 17 }, { 5, 18 }, { 4, 18 }, { 4, 19 }, { 3, 19 }, { 3, 20 }, { 2, 20 },
            { 2, 21 }, { 1, 21 }, { 1, 22 }, { 0, 22 }, { 2, 23 }, { 1, 23 }, { 0, 23 } };
        std::array<Pattern24, 31> t;
        for (size_t g = 0; g < t.size(); ++g)
            t[g] = run<24>(runs[g][0], runs[g][1]);
        return t;
    }();
    return table;
}

const std::array<Pattern12, 13>& evenDoubleTable()
{
    static const auto table = [] {
        // Here level g again marks g bytes, for example level 3 the bytes 5 to 7.
        static const int runs[13][2] = { { 0, -1 }, { 6, 6 }, { 5, 6 }, { 5, 7 }, { 4, 7 }, { 4, 8 }, { 3, 8 },
            { 3, 9 }, { 2, 9 }, { 1, 9 }, { 1, 10 }, { 0, 10 }, { 0, 11 } };
        std::array<Pattern12, 13> t;
        for (size_t g = 0; g < t.size(); ++g)
            t[g] = run<12>(runs[g][0], runs[g][1]);
        return t;
    }();
    return table;
}

} // namespace

const int DeIntlvTable[LabelflashSector::frameBytes] = { 145, 71, 725, 651, 1641, 1567, 2221, 2147, 331, 257, 911,
    837, 1827, 1753, 2407, 2333, 517, 443, 1097, 1023, 2013, 1939, 2593, 2519 };

unsigned char GammaCorrection(unsigned char v, double gamma)
{
    // The cast drops the fraction: 128 with gamma 2 gives 64.25, so 64.
    return static_cast<unsigned char>(std::pow(v / 255.0, gamma) * 255.0);
}

unsigned char CalcMonoTone(const unsigned char* pixel, double gamma)
{
    // The weights add up to 1, which keeps the grey within a byte. It is cut to an integer before
    // the gamma: pure red gives 76.
    const auto grey = static_cast<unsigned char>(0.299 * pixel[2] + 0.587 * pixel[1] + 0.114 * pixel[0]);
    return GammaCorrection(grey, gamma);
}

double CalcGamma(double pitch)
{
    // Works in hundredths so that the cast cuts to two decimals: pitch 1 gives 1.5, pitch 2 gives
    // 1.15. The pitch must be above 0 for the logarithm; a negative result becomes 0.
    const double h = 100.0 * (1.5 - 0.5 * std::log(pitch));
    return (h < 0.0 ? 0u : static_cast<unsigned>(h)) / 100.0;
}

int CalcTracks(double inner, double outer, double pitch)
{
    return static_cast<int>((outer - inner) / pitch * 1000.0);
}

// The ring's area over the track pitch is the track's length, and that over the sector length is
// the sector count; 1000 reconciles millimetres with micrometres. Radius 24 gives 196608 itself,
// radius 25 gives 236935. On false the output is left untouched.
bool CalcStartSector(double inner, double outer, int* sector)
{
    if (!(inner < outer) || inner < minimumRadius || inner > maximumRadius || outer < minimumRadius
        || outer > maximumRadius)
        return false;
    *sector = static_cast<int>(1000.0 * M_PI * (inner * inner - dataStartRadiusSquared) / dvdTrackPitch / sectorLength
        + firstDataSector);
    return true;
}

double CalcFeedStepLength(char microStep, unsigned int division, double resolution)
{
    // The step is divided only for a microStep of 1 and a nonzero division: 100 with division 4
    // gives 25.
    return microStep == 1 && division ? resolution / division : resolution;
}

bool CalcEFMframes(double rev, double factor, unsigned int* frames)
{
    if (rev == 0.0)
        return false;
    *frames = static_cast<unsigned>(factor * framesPerMinuteAtSingleSpeed / rev);
    return true;
}

double CalcTimeReq(unsigned int a, unsigned int b)
{
    // Cut, not rounded, to two decimals: 10 over 3 gives 3.33. A divisor of 0 gives 0.
    return b ? std::trunc(double(a) / b * 100.0) / 100.0 : 0.0;
}

const uint8_t* GradEven(unsigned level)
{
    // Levels above the last use the full pattern. The pointer is into a static table, so it stays
    // valid and is not to be freed.
    return evenTable()[std::min<size_t>(level, 24)].data();
}

const uint8_t* GradNonEven(unsigned level)
{
    return nonEvenTable()[std::min<size_t>(level, 30)].data();
}

const uint8_t* GradEvenDouble(unsigned level)
{
    return evenDoubleTable()[std::min<size_t>(level, 12)].data();
}

void DeinterleaveSector(const uint8_t* in, uint8_t* out)
{
    using namespace LabelflashSector;
    constexpr int firstSubcode = dataBytes;
    constexpr int secondSubcode = bytes + dataBytes;
    for (int j = 0; j < dataBytes; ++j) {
        // k first counts data bytes only, as if the three sectors had no subcode between them.
        int k = j + DeIntlvTable[j % frameBytes];
        if (k >= firstSubcode)
            k += subcodeBytes;
        // Tests the already shifted k, so the order of the two steps matters. The last byte, j =
        // 2351, starts at 4870 and becomes 4966, then 5062, inside the third sector.
        if (k >= secondSubcode)
            k += subcodeBytes;
        out[j] = in[k];
    }
    std::memcpy(out + dataBytes, in + dataBytes, subcodeBytes);
}
