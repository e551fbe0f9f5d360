#pragma once

// A rectangle of four reals (origin and size), used for cursor rectangles.
struct SRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};
