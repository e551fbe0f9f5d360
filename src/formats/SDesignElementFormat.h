#pragma once

#include "kernel/foundation/FoldLine.h"
#include "kernel/foundation/KernelTypes.h"

#include <vector>

// The geometry of one kind of printed item. Lengths are points (1/72 inch).
struct _SDesignElementFormat {
    int type = dtMireltorDisc; // the kind, a documentType number
    double width = 0.0;                 // default width
    double height = 0.0;                // default height
    double cornerRadius = 0.0;          // corner radius of a rounded rectangle
    double outerDiameter = 0.0;         // outer diameter of a disc
    double innerDiameterSmall = 0.0;    // the smaller centre-hole diameter (kept, not used here)
    double innerDiameterLarge = 0.0;    // the centre hole; above 0.001 the format is a disc
    std::vector<_foldLine> foldLines;   // in file order
    double leftIndent = 0.0;
    double leftHeightIndent = 0.0;
    double rightIndent = 0.0;
    double rightHeightIndent = 0.0;
    double skewHeight = 0.0;
    double skewLength = 0.0;
    int units = 0;                      // display units (cardUnits: 0 mm, 1 in)
    bool horizontal = true;             // orientation flag, carried through every copy
    bool ellipse = false;               // the element is an ellipse
};
