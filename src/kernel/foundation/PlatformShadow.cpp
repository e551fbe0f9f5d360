/*
 * Compares shadows field by field with exact equality, so a rounding difference already makes them
 * unequal.
 */
#include "kernel/foundation/PlatformShadow.h"

bool operator==(const PlatformShadow& a, const PlatformShadow& b)
{
    return a.offsetX == b.offsetX && a.offsetY == b.offsetY && a.blurRadius == b.blurRadius && a.color == b.color;
}

bool operator!=(const PlatformShadow& a, const PlatformShadow& b)
{
    return !(a == b);
}
