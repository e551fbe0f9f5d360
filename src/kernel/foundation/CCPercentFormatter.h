// The formatter of opacity and other fraction fields: 0.5 shows "50%",
// limited to 0 … 1 (0% … 100% typed).
#pragma once

#include "kernel/foundation/CCNumberFormatter.h"

class CCPercentFormatter : public CCNumberFormatter {
public:
    CCPercentFormatter();
};
