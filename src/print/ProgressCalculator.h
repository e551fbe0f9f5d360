#pragma once

// The time estimate of a LightScribe burn: the library's own estimate,
// blended with the pace so far as the label advances, and its fuzzy text
// ("3 minutes remaining", "Less than 1 minute remaining"). Seconds of the
// disc-labelling clock (`LabelflashClock`); single precision, as the
// burn's figures are.

#include <QString>

#include <cstdint>

class ProgressCalculator {
public:
    int32_t current = 0;
    int32_t total = 0;
    // The library's estimate of the whole burn, in seconds.
    int32_t timeEstimate = 0;
    // When the label's first progress was shown.
    int32_t startTime = 0;

    static int32_t nowSeconds();

    // Seconds left. Needs a total and a current above 0 (else the pace
    // cannot be told and the library's estimate counts alone).
    int getTimeRemaining() const;
    QString getFuzzyEstimate() const;
};
