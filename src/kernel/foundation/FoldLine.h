#pragma once

// One fold line of a design element or label. Lengths are millimetres, or a
// fraction of the side when the size type is 1.
struct _foldLine {
    double size = 0.0;      // a length in millimetres, or a fraction (size type 1)
    int type = 0;           // 1: a vertical fold (a line at an x position); else horizontal
    int sizeType = 0;       // 1: one line at size × side from the smaller edge
    double position = 0.0;  // -1: a pair centred; -2: a pair at both edges; else mm from the larger edge
};

inline bool operator==(const _foldLine& a, const _foldLine& b)
{
    return a.size == b.size && a.type == b.type && a.sizeType == b.sizeType && a.position == b.position;
}

// One computed fold segment in points, from (x1, y1) to (x2, y2). A segment
// with x1 = x2 is vertical, one with y1 = y2 horizontal.
struct _foldLineCoordinates {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};
