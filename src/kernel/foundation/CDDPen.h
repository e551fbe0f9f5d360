#pragma once

#include <QVector>

class QPen;

// Line width and line style of an outline. Style 0 is solid, 1 to 23 are
// dash patterns in multiples of the width; any other style draws solid.
class CDDPen {
public:
    CDDPen();
    ~CDDPen();
    CDDPen(const CDDPen& other);
    CDDPen& operator=(const CDDPen& other);

    // The dash pattern of the style in points (dash and gap alternating,
    // starting with a dash, phase 0); empty for a solid line. The lengths are
    // computed in double and rounded to float, the precision the drawing
    // path takes them at.
    QVector<qreal> dashPattern() const;

    // Applies the width (as a float) and the dash pattern to a Qt pen. Qt
    // measures dashes in units of the pen width, so the pattern is divided by
    // it. A width of 0 (Qt's cosmetic pen) draws solid; a negative or
    // non-finite width is taken as 0. Cap and join are left to the caller
    // (Qt's default square cap lengthens every dash by the width).
    void set(QPen& pen) const;

    double mWidth = 1.0;
    int mStyle = 0;
};
