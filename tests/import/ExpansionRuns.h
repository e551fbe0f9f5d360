#pragma once

#include "kernel/foundation/AttributedString.h"

#include <QString>

#include <utility>
#include <vector>

// The runs of an expanded text as (characters, data-field tag) pairs, 0 for
// untagged text; fails the calling test when a run holds any attribute but
// "FTTextTag".
std::vector<std::pair<QString, int>> tagRuns(const AttributedString& text);
