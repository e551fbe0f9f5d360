#pragma once

#include "kernel/foundation/NSGeometry.h"

#include <QString>

// Geometry written to the log for debugging: one line each, numbers as
// "%10.6f". Each answers its argument.

NSRect debug_log(NSRect r, const QString& label);
NSSize debug_log(NSSize s);
NSPoint debug_log(NSPoint p);
float debug_log(float f);
int debug_log(int i);

// The line of a record of four reals x, y, width and height (SRect).
void debugLogSRect(double x, double y, double width, double height);

// A record of four reals x, y, width and height (SRect of the model).
template <class Rect>
auto debug_log(const Rect& r) -> decltype(double(r.x), double(r.y), double(r.width), double(r.height), Rect(r))
{
    debugLogSRect(r.x, r.y, r.width, r.height);
    return r;
}
