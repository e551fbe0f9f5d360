#pragma once

// What the canvas tells the things that drag objects into it (the picture
// catalogs' basic shapes): found on the command chain's canvas.

#include "kernel/foundation/KernelTypes.h"

#include <QSizeF>

class CFTComponent;

class CCDropProperties {
public:
    virtual ~CCDropProperties() = default;
    // The active design element's default settings for new objects; null
    // without a kernel view.
    virtual CFTComponent* getDefComponent() const = 0;
    // The default size of a new shape of that kind, from the design
    // element's size.
    virtual QSizeF getComponentSizeByComponentType(compType kind) const = 0;
    // A length in points as long on the canvas at its zoom.
    virtual double getPointAfterConvertation(double length) const = 0;
};
