#pragma once

#include <QRectF>

class CDDColor;
class CDDPen;
class QPainter;

// The painting that every text frame shares around its glyphs: each step
// turns the painter by the frame's angle (radians) about the centre of the
// frame rectangle for its own duration.
namespace TextFramePainting {

// Turns the painter by the angle about the rectangle's centre.
void rotateAbout(QPainter* painter, const QRectF& frame, double angle);
// Fills the area with the fill colour (when given and it holds a colour),
// then strokes it with the stroke colour (black when it holds none) and the
// pen (when given), for a given stroke colour.
void fillAndStroke(QPainter* painter, const QRectF& frame, const QRectF& area, double angle, const CDDColor* fill,
    const CDDColor* stroke, const CDDPen* pen);
// Strokes the area in the knob colour, one device pixel wide.
void strokeKnobRect(QPainter* painter, const QRectF& frame, const QRectF& area, double angle, double deviceScale);

} // namespace TextFramePainting
