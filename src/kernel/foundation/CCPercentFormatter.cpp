// The percent formatter.
#include "kernel/foundation/CCPercentFormatter.h"

CCPercentFormatter::CCPercentFormatter()
{
    setFormat(QStringLiteral("0%"));
    setFactor(100.0);
    // The limits are in document units, so 1.0 stands for a typed 100%.
    setMinimum(0.0);
    setMaximum(1.0);
}
