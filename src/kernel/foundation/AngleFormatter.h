#pragma once

#include <QString>

#include <optional>

// The number format of angles in degrees: one decimal and the degree sign
// ("0.0°"), in the user's locale, limited to 0 … 359.9.
class AngleFormatter {
public:
    static constexpr double minimum = 0.0;
    static constexpr double maximum = 359.9;

    // The pattern, "0.0" followed by the degree sign.
    static QString format();

    QString stringForValue(double degrees) const;
    // The angle typed in the text (the degree sign optional); none for a
    // text that is no number or lies outside the limits.
    std::optional<double> valueForString(const QString& text) const;
};
