#pragma once

#include <QColor>

#include <optional>

class QPainter;

// A colour with value semantics. It may hold no colour at all (setData with
// a null pointer), which draws nothing and answers opacity 0. A new colour is
// white.
class CDDColor {
public:
    CDDColor();
    // A calibrated RGB colour; components are limited to 0..1.
    CDDColor(float red, float green, float blue, float alpha);
    explicit CDDColor(const QColor& color);
    // A copy of the colour; no colour for a null pointer.
    explicit CDDColor(const QColor* color);
    CDDColor(const CDDColor& other);
    ~CDDColor();

    CDDColor& operator=(const CDDColor& other);
    // Equal when both hold no colour, or both hold the same colour (same
    // colour model and components).
    bool operator==(const CDDColor& other) const;
    bool operator!=(const CDDColor& other) const;

    // The colour, owned by this object; null when there is none.
    const QColor* getData() const;
    // Replaces the colour by a copy of the given one; its own colour changes
    // nothing, a null pointer leaves no colour.
    void setData(const QColor* color);

    float getOpacity() const;
    // The same colour with the given alpha (0..1); no colour stays none.
    void setOpacity(float alpha);
    void setRGBA(float red, float green, float blue, float alpha);

    // Makes the colour the painter's stroke (pen) and fill (brush) colour.
    // Nothing happens without a painter or without a colour.
    void set(QPainter* context) const;

    // Assigns the other colour; nothing for a null pointer.
    void copy(const CDDColor* other);

    static CDDColor propertyLockedLayoutGuidelineColor();
    static CDDColor propertyUnlockedLayoutGuidelineColor();

private:
    std::optional<QColor> mColor;
};
