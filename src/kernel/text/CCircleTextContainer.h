// The text container of circle text: every line is as long as its ring.
#pragma once

#include "kernel/text/TextContainer.h"

// A container whose lines run along concentric ellipses: the line proposed
// at depth y (its rectangle's top) is as long as the ellipse with the radii
// (X radius - y, Y radius - y). The layout manager lays these lengths as
// ordinary lines, one below the other; the circle drawing then puts each
// line on its ring. The size stays 1,000,000 by 1,000,000 points and the
// line-fragment padding is 1.0.
//
// A line from a depth of the smaller radius on has no ring (on an ellipse
// the radii would cross zero and the perimeter grow again): it gets width
// 0, so the layout manager stops there.
class CCircleTextContainer : public TextContainer {
public:
    // Radii 200.0 by 200.0.
    explicit CCircleTextContainer(QSizeF size = QSizeF(kSide, kSide));

    double radiusX() const { return mRadiusX; }
    double radiusY() const { return mRadiusY; }
    // Sets both radii and the 1,000,000-point size again.
    void setRadiusX(double radiusX, double radiusY);

    // The proposed rectangle with only its width replaced by the length of
    // its ring (0 where there is none).
    QRectF lineFragmentRect(const QRectF& proposed) const override;
    // Also changes with the radii.
    quint64 revision() const override;

    // The length of the line at a depth below the outer ring of the radii:
    // 2 pi r on a circle; on an ellipse the perimeter summed in steps of
    // 0.001 radian over half the ellipse, doubled; 0 from a depth of the
    // smaller radius on.
    static double lineLength(double radiusX, double radiusY, double depth);

    static constexpr double kSide = 1e6;
    static constexpr double kDefaultRadius = 200.0;
    static constexpr double kPadding = 1.0;

private:
    double mRadiusX = kDefaultRadius;
    double mRadiusY = kDefaultRadius;
    quint64 mRadiusRevision = 0;
};
