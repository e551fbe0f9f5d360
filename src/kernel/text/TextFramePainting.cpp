/*
 * Draws the background, outline and knob rectangle of a frame, turned about the frame's centre.
 * fillAndStroke and strokeKnobRect save the painter, call rotateAbout, draw and restore;
 * rotateAbout itself restores nothing, so a direct caller must do its own saving.
 */
#include "kernel/text/TextFramePainting.h"

#include "kernel/foundation/CDDColor.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/foundation/CDDPen.h"

#include <QPainter>
#include <QPen>

#include <numbers>

namespace TextFramePainting {

void rotateAbout(QPainter* painter, const QRectF& frame, double angle)
{
    if (angle == 0)
        return;
    const QPointF centre = frame.center();
    // The painter's origin moves to the centre, turns there and moves back, so the centre stays
    // put; pi / 2 radians becomes 90 degrees.
    painter->translate(centre);
    painter->rotate(angle * 180.0 / std::numbers::pi);
    painter->translate(-centre);
}

void fillAndStroke(QPainter* painter, const QRectF& frame, const QRectF& area, double angle, const CDDColor* fill,
    const CDDColor* stroke, const CDDPen* pen)
{
    if (!painter || (!fill && !stroke))
        return;
    painter->save();
    rotateAbout(painter, frame, angle);
    if (fill && fill->getData())
        painter->fillRect(area, *fill->getData());
    if (stroke) {
        QPen line(stroke->getData() ? *stroke->getData() : QColor(Qt::black));
        if (pen)
            pen->set(line);
        painter->setPen(line);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area);
    }
    painter->restore();
}

void strokeKnobRect(QPainter* painter, const QRectF& frame, const QRectF& area, double angle, double deviceScale)
{
    if (!painter)
        return;
    painter->save();
    rotateAbout(painter, frame, angle);
    QPen knob(CDDDrawer::knobColor());
    // Undoes the device scale: at 2 the pen is 0.5 units wide. The scale must not be 0.
    knob.setWidthF(1.0 / deviceScale);
    painter->setPen(knob);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(area);
    painter->restore();
}

} // namespace TextFramePainting
