/*
 * Gives rendering tests a component whose drawing can be checked from two sides: by the state it
 * recorded and by the pixels it left. A test has a PaintedBox drawn into an image, reads its "saw"
 * fields for what the drawer and the caller handed over, and samples the image with isColour and
 * isEmptyAt. The "saw" fields hold the latest drawing only, while the two counters run on for the
 * object's life.
 */
#pragma once

#include "../foundation/DrawerCanvas.h"
#include "kernel/foundation/CDDDrawer.h"
#include "kernel/model/CFTComponent.h"
#include "kernel/model/CFTComponentsInterface.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>

// A component that fills its frame, turned about its centre, with one
// colour and records what each drawing handed it.
class PaintedBox : public CFTComponent {
public:
    PaintedBox(double x, double y, double w, double h, QColor colour)
        : CFTComponent(x, y, w, h)
        , mColour(colour)
    {
    }

    void Draw(CDDDrawer* drawer, bool, const CFTComponentsInterface* container, bool, bool flag5, bool) override
    {
        ++draws;
        sawContainer = container;
        sawScreen = drawer->mbScreen;
        sawScale = drawer->mdScale;
        sawGlyphPaths = drawer->mbGlyphPaths;
        sawFlag5 = flag5;
        // Taken at drawing time, so a test can tell a SetValue before the drawing from a later
        // one; -1 means never drawn.
        valuesWhenDrawn = values;
        QPainterPath path = CDDDrawer::PathRect(GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY());
        const CDDColor fill(mColour);
        drawer->StrokeAndFillFigure(&path, GetOriginX(), GetOriginY(), GetSizeX(), GetSizeY(), GetAngle(), nullptr,
            nullptr, &fill, false, false);
    }

    // Stands for a page-number field, so the element validates it.
    textCategory GetTextCategory() const override { return fieldCategory; }
    // Counts the call and drops the value.
    void SetValue(CDDVariant) override { ++values; }
    using CFTComponent::SetValue;

    QColor mColour;
    textCategory fieldCategory = tcNone;
    int draws = 0;
    int values = 0;
    int valuesWhenDrawn = -1;
    const CFTComponentsInterface* sawContainer = nullptr;
    bool sawScreen = true;
    double sawScale = 0.0;
    bool sawGlyphPaths = false;
    bool sawFlag5 = false;
};

// The tolerance holds for each channel, alpha included: with 8, a red of 200 accepts 192 to 208.
inline bool isColour(const QImage& image, double x, double y, QColor colour, int tolerance = 8)
{
    const QColor c = image.pixelColor(int(std::floor(x)), int(std::floor(y)));
    return std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
        && std::abs(c.blue() - colour.blue()) <= tolerance && std::abs(c.alpha() - colour.alpha()) <= tolerance;
}

inline bool isEmptyAt(const QImage& image, double x, double y)
{
    return image.pixelColor(int(std::floor(x)), int(std::floor(y))).alpha() == 0;
}
