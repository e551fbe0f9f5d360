#pragma once

// Anything that offers snap lines: components, the design element and the
// layout guideline. Per axis it offers values to snap from (the objects being
// dragged) and values to snap to, and the extent of a drawn snap line.
class CFTSnapObject {
public:
    virtual ~CFTSnapObject();

    // Each array getter answers how many values it offers and writes them
    // when the pointer is not null.
    virtual int getXSnapArrayFrom(float* values) const = 0;
    virtual int getYSnapArrayFrom(float* values) const = 0;
    virtual int getXSnapArrayTo(float* values) const = 0;
    virtual int getYSnapArrayTo(float* values) const = 0;
    virtual float getMinSnapXFrom() const = 0;
    virtual float getMaxSnapXFrom() const = 0;
    virtual float getMinSnapYFrom() const = 0;
    virtual float getMaxSnapYFrom() const = 0;
    virtual float getMinSnapXTo() const = 0;
    virtual float getMaxSnapXTo() const = 0;
    virtual float getMinSnapYTo() const = 0;
    virtual float getMaxSnapYTo() const = 0;
};
