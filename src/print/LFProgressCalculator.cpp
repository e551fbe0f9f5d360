// The time estimate of a Labelflash print.
#include "print/LFProgressCalculator.h"

#include "platform/Localization.h"
#include "print/LabelflashClock.h"

#include <algorithm>
#include <cmath>

namespace {
// The first minute count must fall below this to be shown, so an estimate of 100 minutes or more
// gives no text until it rounds to 99.
constexpr int initialMinutes = 100;
// With 600 s estimated and 200 s elapsed, 500 s remain; zero comes only after twice the estimate.
constexpr double clockShare = 0.5;
} // namespace

double LFProgressCalculator::nowSeconds()
{
    return LabelflashClock::shared().now().count() / 1000.0;
}

// Revolutions over rpm are minutes: 3000 at 600 rpm give 300 s. An rpm of 0 gives an estimate of 0
// and so no text.
LFProgressCalculator::LFProgressCalculator(long totalCount, long estimate, long revolutions, long rpm)
    : total(int(totalCount))
    , timeEstimate(int(estimate))
    , startSeconds(nowSeconds())
    , estimatedSeconds(rpm ? double(float(revolutions) / float(rpm) * 60.0f) : 0.0)
    , lastMinutesShown(initialMinutes)
{
}

double LFProgressCalculator::getTimeRemaining() const
{
    return std::max(0.0, estimatedSeconds - clockShare * (nowSeconds() - startSeconds));
}

QString LFProgressCalculator::getFuzzyEstimate()
{
    const double remaining = getTimeRemaining();
    QString text;
    if (remaining > 60.0) {
        // Rounds halves up: 150 s give 3 minutes.
        const int minutes = int(std::floor(remaining / 60.0 + 0.5));
        // A minute count already shown, or a higher one, gives a null string, so each count is
        // returned at most once.
        if (minutes >= lastMinutesShown)
            return QString();
        lastMinutesShown = minutes;
        text = QString::asprintf("%d", minutes) + Localization::text(" minutes");
    } else if (remaining > 50.0 && remaining < 60.0) {
        text = Localization::text("Less than 1 minute");
    } else {
        return QString();
    }
    return text + Localization::text(" remaining");
}
