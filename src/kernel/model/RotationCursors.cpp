#include "kernel/model/RotationCursors.h"

#include "kernel/foundation/FTGeometry.h"

#include <array>
#include <numbers>

cursorType lookRotateCursorByAngle(double angle)
{
    constexpr double kStep = std::numbers::pi / 4.0;
    constexpr double kHalf = std::numbers::pi / 8.0;
    // In the order of the sector centres 0, pi/4, ... 7pi/4.
    constexpr std::array<cursorType, 8> kBySector
        = { cuRotateE, cuRotateSE, cuRotateS, cuRotateSW, cuRotateW, cuRotateNW, cuRotateN, cuRotateNE };
    for (size_t i = 0; i < kBySector.size(); ++i) {
        const double centre = double(i) * kStep;
        try {
            if (FTCounterClockwiseAngels(centre - kHalf, angle, centre + kHalf))
                return kBySector[i];
        } catch (const FTCounterClockwiseAngelsTwoAngleEqualsException&) {
            // The angle lies on a boundary: the sector it opens takes it.
            if (anglesEqual(angle, centre - kHalf))
                return kBySector[i];
        }
    }
    return cuArrow;
}
