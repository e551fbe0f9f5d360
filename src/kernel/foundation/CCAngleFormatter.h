// The formatter of angle fields whose value is in radians: the text shows
// degrees 0 … 359.9 with the degree sign ("270.0°" for −π/2), and a typed
// angle above 180 degrees is kept as a negative one (270 → −π/2, 180 → π).
// The pattern and the limits are those of the environment's degree format
// (AngleFormatter), which is drawn by `degreesFormatter`.
#pragma once

#include "kernel/foundation/CCNumberFormatter.h"

#include <memory>

class CCAngleFormatter : public CCNumberFormatter {
public:
    CCAngleFormatter();

    // Kept for the owner; formatting does not use it.
    double offset() const { return _offset; }
    void setOffset(double offset) { _offset = offset; }

    // A formatter of the degree format with degrees on both sides (the
    // fields whose value the pane converts itself, such as a rotation).
    static std::unique_ptr<CCNumberFormatter> degreesFormatter();

protected:
    // Radians to degrees, plus 360 when negative.
    double toDisplay(double radians) const override;
    // Degrees (less 360 above 180) to radians.
    double toDocument(double degrees) const override;
    // The limits are those of the degrees typed.
    std::optional<double> displayMinimum() const override;
    std::optional<double> displayMaximum() const override;

private:
    double _offset = 0.0;
};
