#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Turns the part `area` of a premultiplied image into a soft silhouette:
// the coverage (alpha) of what is drawn there, blurred like a drop shadow of
// the radius in pixels (a Gaussian whose radius covers about two standard
// deviations), in the given colour, whose own alpha scales the coverage.
// Pixels outside the area are left as they are; nothing happens for an
// image that is not ARGB32_Premultiplied.
void colourisedBlur(QImage& image, const QRect& area, double radius, const QColor& colour);
