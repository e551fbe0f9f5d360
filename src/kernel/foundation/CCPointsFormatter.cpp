// The points formatter.
#include "kernel/foundation/CCPointsFormatter.h"

CCPointsFormatter::CCPointsFormatter()
{
    // The factor stays 1.0, so display and document values are equal.
    setFormat(QStringLiteral("0.0 pt"));
    setMinimum(0.0);
}
