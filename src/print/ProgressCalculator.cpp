// The time estimate of a LightScribe burn.
#include "print/ProgressCalculator.h"

#include "platform/Localization.h"
#include "print/LabelflashClock.h"

#include <cmath>

namespace {
// Below this many seconds the text says less than a minute.
constexpr int lessThanAMinute = 61;
} // namespace

int32_t ProgressCalculator::nowSeconds()
{
    return int32_t(LabelflashClock::shared().now().count() / 1000);
}

// With an estimate of 600, 200 seconds elapsed and 50 of 200 done, f is 0.25 and the pace projects
// 800, so t is 600 × 0.75 + 800 × 0.25 = 650 and 450 seconds remain.
int ProgressCalculator::getTimeRemaining() const
{
    const int32_t elapsed = nowSeconds() - startTime;
    const float f = total > 0 ? float(current) / float(total) : 0.0f;
    const float projected = f > 0.0f ? float(elapsed) / f : float(timeEstimate);
    float t;
    // With no estimate, or one already used up, the projection decides alone.
    if (timeEstimate == 0 || timeEstimate - elapsed <= 0)
        t = projected;
    else if (f > 0.0f)
        t = float(timeEstimate) * (1.0f - f) + f * projected;
    else
        t = float(timeEstimate);
    // Converting a float beyond int's range is undefined, so such a value gives way to the
    // estimate.
    if (!std::isfinite(t) || std::fabs(t) > 1e9f)
        t = float(timeEstimate);
    return int(t) - elapsed;
}

QString ProgressCalculator::getFuzzyEstimate() const
{
    const int remaining = getTimeRemaining();
    QString text;
    // An overrun, being negative, lands here too. Above, seconds round to the nearest minute: 89
    // give 1, 90 give 2.
    if (remaining < lessThanAMinute)
        text = Localization::text("Less than 1 minute");
    else
        text = QString::asprintf("%d", int(std::floor(remaining / 60.0 + 0.5))) + Localization::text(" minutes");
    return text + Localization::text(" remaining");
}
