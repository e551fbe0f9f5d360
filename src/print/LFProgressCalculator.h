#pragma once

// The time estimate of a Labelflash print: the seconds its revolutions take
// at the drive's speed, counted down at half the clock's pace, and the
// fuzzy text shown ("5 minutes remaining", "Less than 1 minute remaining"),
// whose minutes only go down.

#include <QString>

class LFProgressCalculator {
public:
    LFProgressCalculator() = default;
    LFProgressCalculator(long total, long estimate, long revolutions, long rpm);

    int current = 0;
    int total = 0;
    int timeEstimate = 0;
    double startSeconds = 0.0;
    double estimatedSeconds = 0.0;
    int lastMinutesShown = 100;

    double getTimeRemaining() const;
    // The text for the remaining time, null when there is none to show.
    QString getFuzzyEstimate();

    // Seconds of the Labelflash clock.
    static double nowSeconds();
};
