/*
 * Writes geometry and numbers to the Qt debug log, and the debug_log functions return their
 * argument unchanged, so a call can wrap a value inside an expression.
 */
#include "kernel/foundation/DebugLog.h"

#include <QDebug>

void debugLogSRect(double x, double y, double width, double height)
{
    // The width of 10 is a minimum: 1.5 prints as "1.500000" with two spaces before it, and longer
    // numbers push the line wider. noquote keeps Qt from adding quotes and escapes.
    qDebug().noquote() << QString::asprintf(
        "(SRect (Origin (x %10.6f) (y %10.6f)) (Size (width %10.6f) (height %10.6f)))", x, y, width, height);
}

NSRect debug_log(NSRect r, const QString& label)
{
    qDebug().noquote() << label
            + QString::asprintf(": (NSRect (Origin (x %10.6f) (y %10.6f)) (Size (width %10.6f) (height %10.6f)))",
                                double(r.origin.x), double(r.origin.y), double(r.size.width), double(r.size.height));
    return r;
}

NSSize debug_log(NSSize s)
{
    qDebug().noquote() << QString::asprintf("(NSSize (width %10.6f) (height %10.6f))", double(s.width),
                                            double(s.height));
    return s;
}

NSPoint debug_log(NSPoint p)
{
    qDebug().noquote() << QString::asprintf("(NSPoint (x %10.6f) (y %10.6f))", double(p.x), double(p.y));
    return p;
}

float debug_log(float f)
{
    qDebug().noquote() << QString::asprintf("(float %f)", double(f));
    return f;
}

int debug_log(int i)
{
    qDebug().noquote() << QString::asprintf("(int %i)", i);
    return i;
}
