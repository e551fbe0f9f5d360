#pragma once

#include <QPainterPath>

class CCDCustomElement;

// The outline of a custom design element, as its dialog shows it: the
// element's kind and lengths (points), and the path they make.
struct _CCDCustomElementRepresentation {
    bool _isRectangular = false;
    double _width = 0.0;
    double _height = 0.0;
    double _outerDiameter = 0.0;
    double _innerDiameter = 0.0;
    double _holeDiameter = 0.0;
    double _cornerRadius = 0.0;

    // Takes the element's kind and lengths.
    void setElement(const CCDCustomElement& element);

    // The outline with the origin at the bottom left and y upwards; `width`
    // and `height` receive its extent. A rectangle whose outer diameter lies
    // strictly between its sides has its short ends cut by that circle; a
    // corner radius of 0 or above the shorter side gives a plain rectangle;
    // a circle is as wide as its outer diameter. A hole smaller than the
    // shape is a second circle run against the outline, so that it stays
    // open when filled. The inner diameter is not drawn.
    QPainterPath getElementPath(double& width, double& height) const;
};
