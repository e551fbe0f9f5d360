#pragma once

#include "kernel/foundation/KernelTypes.h"

// The rotation cursor for a handle seen at an angle (radians, flipped
// coordinates: y grows downward) from the centre of the object it turns:
// eight sectors of a quarter of pi each, centred on 0 (east), pi/4
// (south-east) and so on round to 7pi/4 (north-east). cuArrow when no sector
// matches (an angle that is not a number). An angle on the boundary of two
// sectors belongs to the one it opens.
cursorType lookRotateCursorByAngle(double angle);
