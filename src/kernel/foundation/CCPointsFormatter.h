// The formatter of fields always in points ("12.0 pt"), whatever the unit
// preference: font sizes and line widths. Minimum 0.
#pragma once

#include "kernel/foundation/CCNumberFormatter.h"

class CCPointsFormatter : public CCNumberFormatter {
public:
    CCPointsFormatter();
};
