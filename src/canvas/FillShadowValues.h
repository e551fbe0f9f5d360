#pragma once

// The conversions of the Fill & Shadow pane between what the kernel keeps
// and what its controls show, and the sample images of its outline-pattern
// menu.

#include <QImage>

namespace FillShadowValues {

// The kernel's outline patterns: styles 0 (solid) to 23.
constexpr int kLineStyleCount = 24;
// The pattern sample: a 1-point black line across the middle.
constexpr int kLineStyleImageWidth = 96;
constexpr int kLineStyleImageHeight = 16;
constexpr double kLineStyleImageLineY = 8.5;

// The outline-width slider's whole positions: position n is the width
// 2^(n − 1) × 0.25 points (1 → 0.25, 2 → 0.5, 3 → 1, 4 → 2 …).
double lineWidthForSliderPosition(int position);
// The position nearest a width, round(log2(width × 4)) + 1 (3 points → 5),
// held within [minimum, maximum]; the minimum for a width that is not a
// positive finite number.
int sliderPositionForLineWidth(double width, int minimum, int maximum);

// The shadow angle the pane shows, in degrees 0 … 360, for the kernel's
// offset angle in radians (which counts from straight down, turning the
// other way): a = π/2 − stored, 0 within 1e-6, else a + 2π when not
// positive; so a stored π/2 shows 0, a stored 0 shows 90, π shows 270.
// The canvas's shadow-angle action does the reverse.
double shadowAngleShown(double storedRadians);

// The gradient angle the pane shows in degrees, for the kernel's angle in
// turns (0.25 → 90). The canvas's gradient-angle action divides by 360.
double gradientAngleShown(double storedTurns);

// The sample of an outline pattern: a 96 × 16 image, transparent but for
// a horizontal black line 1 point wide in the style, from (0, 8.5) to
// (96, 8.5), drawn by the kernel's drawer.
QImage getImageWithLineStyle(int style);

} // namespace FillShadowValues
