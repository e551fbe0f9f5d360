// Where one glyph of a circle text was drawn.
#pragma once

// One record per drawn glyph of a circle text. The glyph's box is the
// rectangle spanned from (x, y) by (width, height) and turned by angle
// about (x, y); with the negated width and the half turn added to the angle
// it is exactly the area the glyph was drawn in.
struct FTAGlyphLocation {
    double x = 0.0; // the baseline origin on its ring, page coordinates,
    double y = 0.0; // after the component's rotation about the frame centre
    double width = 0.0; // the glyph's bounding width, negated
    double height = 0.0; // the glyph's bounding height
    double angle = 0.0; // the glyph's drawing rotation plus pi
};
